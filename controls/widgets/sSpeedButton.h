#pragma once

#include "controls/widgets/sBitBtn.h"

#include <QMenu>
#include <QPointer>
#include <QToolButton>

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

// The width of a drop-down speed button's arrow part.
inline constexpr int DropDownPartWidth = 16;

// The skinned speed button: a tool button that never takes the focus, with
// the glyph look of the bit button and the tool-button kinds (check,
// drop-down part with its menu, separator, divider). With Look.IconRoom set
// and no glyph, its Qt icon is painted over the cache at the screen's
// density, sharp at any scale.
class TsSpeedButton : public TsSkinnedControl<QToolButton>
{
    Q_OBJECT

public:
    explicit TsSpeedButton(QWidget* parent = nullptr);

    int StateIndex() const override;
    // The state of the drop-down part: 2 while Down or its menu shows.
    int DropDownState() const;

    TToolButtonStyle ButtonStyle() const { return buttonStyle_; }
    void SetButtonStyle(TToolButtonStyle value);
    QMenu* DropdownMenu() const { return dropdownMenu_; }
    void SetDropdownMenu(QMenu* menu);

    TsGlyphLook Look;
    bool Down = false;

protected:
    void PaintCache(TBitmap& cache) override;
    void AfterPaint() override;
    bool HeldDown() const override { return Down; }

private:
    void PaintDivider(TBitmap& cache) const;
    void PaintDropDownPart(TBitmap& cache, const BackgroundRef& background) const;

    TToolButtonStyle buttonStyle_ = tbsButton;
    QPointer<QMenu> dropdownMenu_;
    bool menuShown_ = false;
    QRect iconPlace_;
};
