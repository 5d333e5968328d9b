#pragma once

#include "graphics/TBitmap.h"
#include "graphics/TColor.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QString;
class TsButton;
class TsColorsPanel;
class TsEdit;
class TsSkinProvider;
class TsSpinEdit;
class TsTrackBar;

// "#RRGGBB" for a colour, as designers write it.
QString HtmlColorText(TColor color);
// A colour from "RRGGBB" or "#RRGGBB" (hex digits of either case, spaces
// around ignored); nothing for any other text.
std::optional<TColor> ParseHtmlColor(const QString& text);

// The skinned colour dialog: opened with a start colour, it offers the
// standard colours, the colours chosen last, red, green and blue by track bar
// or number, and the colour as "#RRGGBB"; a swatch shows the start colour
// beside the new one (a click on the start colour takes it back). OK keeps
// the new colour among the recent ones. With a picture to pick from, an
// eyedropper button opens it enlarged and takes the colour of the pixel
// clicked there.
class TsColorDialogForm : public QDialog
{
    Q_OBJECT

public:
    explicit TsColorDialogForm(QWidget* parent = nullptr);

    TColor StartColor() const { return startColor_; }
    // The colour the dialog opens with; it is the chosen colour too until the user changes it.
    void SetStartColor(TColor value);
    TColor Color() const { return color_; }
    void SetColor(TColor value);

    // The colours chosen last, most recent first (shared by every colour dialog of the program).
    static constexpr int RecentCount = 8;
    static std::array<TColor, RecentCount>& RecentColors();
    // The picture the eyedropper picks from, asked for when a dialog opens
    // and again when the eyedropper is used (the master bitmap of the skin
    // being edited); no function, or an empty picture, and there is no eyedropper.
    static std::function<TBitmap()>& PickSource();

    TsSkinProvider* Provider;
    TsColorsPanel* StandardPanel;
    TsColorsPanel* RecentPanel;
    std::array<TsTrackBar*, 3> ChannelBars;   // red, green, blue
    std::array<TsSpinEdit*, 3> ChannelEdits; // red, green, blue
    TsEdit* HtmlEdit;
    TsColorsPanel* Swatch; // start colour, new colour
    TsButton* PickButton; // hidden without a picture to pick from
    TsButton* OkButton;
    TsButton* CancelButton;

    void accept() override;

private:
    void MakeControls();
    void LayOut();
    void TakeFromPanel(const TsColorsPanel& panel);
    void TakeChannel(int channel, int value);
    void TakeHtmlText();
    void PickFromPicture();
    // Shows color_ in every control without their change handlers taking it back.
    void ShowColor();

    TColor startColor_ = clBlack;
    TColor color_ = clBlack;
    bool showing_ = false;
};
