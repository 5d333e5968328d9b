#pragma once

#include "controls/widgets/edits/sComboBox.h"

#include <QString>

#include <functional>
#include <vector>

class TsOrvaImageList;

// The text of the colour box's entry that asks for any other colour.
inline constexpr const char* CustomColorText = "Custom...";

// A colour with the name the colour box shows for it.
struct TsNamedColor
{
    TColor Color;
    QString Name;
};

// The standard colours, in the order the colour box lists them.
const std::vector<TsNamedColor>& StandardColors();
// A colour as a colour value's text: "$00BBGGRR".
QString HexName(TColor color);

// The skinned colour box: a combo box of colours, each item a swatch with
// its name (when ShowColorName), and the entry "Custom..." that asks the
// dialogs service for another colour.
class TsColorBox : public TsCustomComboBox
{
    Q_OBJECT

public:
    explicit TsColorBox(QWidget* parent = nullptr);

    TColor Selected() const;
    void SetSelected(TColor value);
    bool ShowColorName() const { return showColorName_; }
    void SetShowColorName(bool value);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value);
    // The colours listed before "Custom...", as OnGetColors leaves them.
    const std::vector<TsNamedColor>& Colors() const { return colors_; }
    // Lists the colours again (the standard ones, then OnGetColors).
    void FillColors();

    TColor DefaultColorColor = 0;
    TColor NoneColorColor = 0;
    // May change the list of colours before it is shown.
    std::function<void(std::vector<TsNamedColor>& colors)> OnGetColors;
    // A colour was chosen.
    std::function<void()> OnChange;

private:
    void AddColorItem(int index, const TsNamedColor& color);
    void Chosen(int index);
    int IndexOfColor(TColor color) const;

    std::vector<TsNamedColor> colors_;
    bool showColorName_ = true;
    int itemHeight_ = 16;
    int lastIndex_ = -1;
};

// One item of TsComboBoxEx: a caption and the image shown before it.
struct TsComboItem
{
    QString Caption;
    int ImageIndex = -1;
};

// The skinned combo box with images: each item takes its image from Images.
class TsComboBoxEx : public TsCustomComboBox
{
    Q_OBJECT

public:
    explicit TsComboBoxEx(QWidget* parent = nullptr);

    const TsOrvaImageList* Images() const { return images_; }
    void SetImages(const TsOrvaImageList* value);
    // The items as Qt lists them.
    int AddItem(const TsComboItem& item);
    TsComboItem ItemEx(int index) const;

private:
    QIcon IconOf(int imageIndex) const;

    const TsOrvaImageList* images_ = nullptr;
};
