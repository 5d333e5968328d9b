/*
 * Paints a tool button in one of five styles: separator and divider show only the parent's
 * background, the divider adding a centred divider picture; the other styles paint the
 * glyph-button look. The drop-down style gives its right-hand part to a separate item with its own
 * state, driven by a flag that the menu's show and hide signals set. With no skin glyph,
 * AfterPaint draws the Qt icon onto the widget at the place recorded while painting the cache.
 */
#include "controls/widgets/sSpeedButton.h"

#include "controls/core/ControlKinds.h"
#include "render/sMaskPaint.h"

#include <QMenu>

TsSpeedButton::TsSpeedButton(QWidget* parent) : TsSkinnedControl(KindCode(TControlKind::SpeedButton), parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FinishConstruction();
}

int TsSpeedButton::StateIndex() const
{
    // Down set from code counts as pressed alongside Qt's own down and checked states, so a
    // check-style button keeps the pressed look while checked.
    if (Down || isDown() || isChecked())
        return 2;
    return SkinData.IsHot() ? 1 : 0;
}

int TsSpeedButton::DropDownState() const
{
    // The drop-down part ignores isDown and isChecked: it looks pressed only while Down is set or
    // its menu is open, else it follows the button's hot state.
    if (Down || menuShown_)
        return 2;
    return SkinData.IsHot() ? 1 : 0;
}

void TsSpeedButton::SetButtonStyle(TToolButtonStyle value)
{
    buttonStyle_ = value;
    setCheckable(value == tbsCheck);
    // MenuButtonPopup gives Qt its separate arrow area for the drop-down style; every other style
    // keeps the delayed popup.
    setPopupMode(value == tbsDropDown ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
    SkinData.Invalidate();
}

void TsSpeedButton::SetDropdownMenu(QMenu* menu)
{
    // Cuts the old menu's connections so its show and hide no longer change menuShown_.
    if (dropdownMenu_)
        disconnect(dropdownMenu_, nullptr, this, nullptr);
    dropdownMenu_ = menu;
    setMenu(menu);
    if (!menu)
        return;
    connect(menu, &QMenu::aboutToShow, this, [this] {
        menuShown_ = true;
        SkinData.Invalidate();
    });
    connect(menu, &QMenu::aboutToHide, this, [this] {
        menuShown_ = false;
        SkinData.Invalidate();
    });
}

void TsSpeedButton::PaintCache(TBitmap& cache)
{
    switch (buttonStyle_) {
    case tbsSeparator:
        PaintParentBackground(cache, this);
        return;
    case tbsDivider:
        PaintParentBackground(cache, this);
        PaintDivider(cache);
        return;
    default:
        break;
    }
    const bool dropDown = buttonStyle_ == tbsDropDown;
    // The main item leaves the last DropDownPartWidth pixels to the arrow part, clamped at zero: a
    // 10-pixel-wide button gets an empty main item.
    const TRect client{0, 0, dropDown ? std::max(width() - DropDownPartWidth, 0) : width(), height()};
    const TRect glyph = PaintGlyphButton(cache, this, SkinData, Look, client, StateIndex(), false, DisabledKind).Glyph;
    // Recorded for AfterPaint, which paints the Qt icon into this place after the cache has been
    // shown.
    iconPlace_ = QRect(glyph.Left, glyph.Top, glyph.Width(), glyph.Height());
    if (dropDown)
        PaintDropDownPart(cache, ParentBackgroundOf(this));
}

void TsSpeedButton::AfterPaint()
{
    const bool hasGlyph = !Look.Glyph.Empty() || (Look.Images && Look.Images->IsValidIndex(Look.ImageIndex));
    if (hasGlyph || Look.IconRoom.isEmpty() || icon().isNull() || iconPlace_.isEmpty())
        return;
    QPainter painter(this);
    icon().paint(&painter, iconPlace_, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

// The border picture of section "DIVIDER", one frame wide, centred.
void TsSpeedButton::PaintDivider(TBitmap& cache) const
{
    const TsSkinManager* skin = SkinData.ActiveManager();
    const int section = skin->SectionIndexOf("DIVIDER");
    const int mask = section < 0 ? -1 : skin->MaskIndexOf(section, "DIVIDER", "BORDERSMASK");
    if (!skin->IsValidMask(mask))
        return;
    const TsMaskData& picture = skin->MaskArray[std::size_t(mask)];
    const int w = std::min(MaskFrameWidth(picture), cache.Width());
    // Centred: a 30-pixel cache and a 4-pixel frame give left 13, so the divider spans 13 to 17.
    const int left = (cache.Width() - w) / 2;
    PaintBorderMask(cache, TRect{left, 0, left + w, cache.Height()}, true, false, 0, picture,
                    ParentBackgroundOf(this));
}

// The drop-down part as a second item in its own state, the skin's combo-box
// arrow centred in it.
void TsSpeedButton::PaintDropDownPart(TBitmap& cache, const BackgroundRef& background) const
{
    const TRect part{std::max(width() - DropDownPartWidth, 0), 0, width(), height()};
    const int state = DropDownState();
    TPoint P = PositionInParent(this);
    // The position in the parent is shifted by the part's left edge so that the parent's
    // background lines up under the part.
    P.X += part.Left;
    PaintControlItem(SkinData, background, true, true, cache, P, part, state);
    const TsSkinManager* skin = SkinData.ActiveManager();
    const int arrow = skin->StdIndexes.ComboBoxGlyph;
    if (!skin->IsValidMask(arrow))
        return;
    const TsMaskData& glyph = skin->MaskArray[std::size_t(arrow)];
    const TPoint at{part.Left + (part.Width() - MaskFrameWidth(glyph)) / 2,
                    (part.Height() - MaskFrameHeight(glyph)) / 2};
    // The arrow is painted in the part's state, not the button's.
    PaintGlyphMask(cache, at, state, NoBackground, glyph, isEnabled() ? 1 : 0);
}
