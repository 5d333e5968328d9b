/*
 * Paints a skinned group box into its cache in order: parent background, frame, caption plate and
 * title, then the disabled look. The frame starts from half the caption plate's height.
 * CaptionRect places the plate according to CaptionLayout and the layout direction, and PaintCache
 * uses it both for the frame offset and for the caption.
 */
#include "controls/widgets/sGroupBox.h"

#include "controls/core/ControlKinds.h"
#include "graphics/sGraphUtils.h"
#include "render/sSectionPaint.h"

#include <QFontMetrics>

#include <algorithm>

TsGroupBox::TsGroupBox(QWidget* parent) : TsSkinnedControl(KindCode(TControlKind::GroupBox), parent)
{
    FinishConstruction();
}

TsGroupBox::TsGroupBox(const QString& title, QWidget* parent) : TsSkinnedControl(KindCode(TControlKind::GroupBox), title, parent)
{
    FinishConstruction();
}

TRect TsGroupBox::CaptionRect() const
{
    const QFontMetrics metrics(font());
    const int w = metrics.horizontalAdvance(title());
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    // Example: width 200, title 50 pixels wide. Top-left gives x 6, top-right gives 200 - 50 - 14
    // = 136, centred gives (200 - 60) / 2 = 70, and the plate is 58 wide.
    int x = 6;
    switch (CaptionLayout) {
    case clTopLeft:
        x = rightToLeft ? width() - w - 14 : 6;
        break;
    case clTopCenter:
        x = (width() - w - 10) / 2;
        break;
    case clTopRight:
        x = rightToLeft ? 6 : width() - w - 14;
        break;
    }
    // A box narrower than its caption keeps the plate at 0 and caps its width at the box width.
    x = std::max(x, 0);
    const int plateWidth = std::min(w + 8, width());
    return TRect{x, CaptionYOffset, x + plateWidth, CaptionYOffset + metrics.height()};
}

void TsGroupBox::PaintCaptionPlate(TBitmap& cache, const TRect& plate, const BackgroundRef& parent) const
{
    TsSkinManager* skin = SkinData.ActiveManager();
    TPoint P = PositionInParent(this);
    P.X += plate.Left;
    P.Y += plate.Top;
    // An explicit CaptionSkin wins; otherwise "CHECKBOX" is used only over a parent whose
    // background is ready.
    const std::string name = !CaptionSkin.empty() ? CaptionSkin : parent.Ready ? "CHECKBOX" : "";
    const int index = name.empty() ? -1 : skin->SectionIndexOf(name);
    // When the section is found it is painted in state 1 while the box has focus. Otherwise the
    // plate is filled with the parent's colour, or with the box's own colour when the parent
    // reports clFuchsia.
    if (index >= 0)
        PaintSectionToDC(index, name, parent, skin, cache, P, plate, hasFocus() ? 1 : 0, true);
    else
        FillRectColor(cache, plate, ParentColorOf(parentWidget()) != clFuchsia ? ParentColorOf(parentWidget())
                                                                              : WidgetColor(this));
}

void TsGroupBox::PaintCache(TBitmap& cache)
{
    const BackgroundRef parent = ParentBackgroundOf(this);
    PaintParentBackground(cache, this);
    const TRect plate = CaptionRect();
    // A negative CaptionYOffset starts the frame at the top; otherwise half the plate height, e.g.
    // 8 for a 16-pixel font.
    const int frameTop = CaptionYOffset < 0 ? 0 : plate.Height() / 2;
    const TPoint P = PositionInParent(this);
    // The parent position is shifted by frameTop as well, so the frame's background lines up with
    // the parent.
    PaintControlItem(SkinData, parent, true, true, cache, TPoint{P.X, P.Y + frameTop},
                     TRect{0, frameTop, width(), height()}, StateIndex());
    if (!title().isEmpty()) {
        PaintCaptionPlate(cache, plate, parent);
        TsTextCanvas canvas = CanvasOf(cache, this);
        WriteSkinText(canvas, CaptionBytes(title()), true, false, SkinData.SectionIndex, SkinData.CustomFont(),
                      SkinData.ActiveManager(), Qt::AlignCenter | Qt::TextSingleLine, plate);
    }
    if (!isEnabled())
        PaintDisabledLook(cache, DisabledKind, this);
}
