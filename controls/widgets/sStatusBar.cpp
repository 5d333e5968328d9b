/*
 * Paints a status bar from its skin section, splits it into panel rectangles from left to right
 * and, for each panel, frames it with the section's panel mask or draws a divider at its right
 * edge. It then writes the panel's text shortened with an ellipsis to fit, or hands owner-drawn
 * panels to OnDrawPanel. In simple mode, or with no panels, one rectangle covers the bar and shows
 * the current message, or SimpleText when there is none.
 */
#include "controls/widgets/sStatusBar.h"

#include "controls/core/ControlKinds.h"
#include "render/sMaskPaint.h"
#include "render/sSectionPaint.h"

#include <algorithm>

namespace {

constexpr int TextPadding = 2;

} // namespace

TsStatusBar::TsStatusBar(QWidget* parent) : TsSkinnedControl(KindCode(TControlKind::StatusBar), parent)
{
    connect(this, &QStatusBar::messageChanged, this, [this] { SkinData.Invalidate(); });
    FinishConstruction();
}

void TsStatusBar::PanelsChanged()
{
    SkinData.Invalidate();
    update();
}

std::vector<TRect> TsStatusBar::PanelRects() const
{
    if (SimplePanel || Panels.empty())
        return {TRect{0, 0, width(), height()}};
    std::vector<TRect> rects;
    int left = 0;
    for (std::size_t i = 0; i < Panels.size(); ++i) {
        const bool last = i + 1 == Panels.size();
        // Negative widths count as zero, and each right edge is capped at the bar's width; the
        // last panel always stretches to the right edge. Widths 50 and 80 on a 200-wide bar give 0
        // to 50 and 50 to 200.
        const int right = last ? width() : std::min(left + std::max(Panels[i].Width, 0), width());
        rects.push_back(TRect{left, 0, right, height()});
        left = right;
    }
    return rects;
}

int TsStatusBar::DividerWidth() const
{
    const TsSkinManager* skin = SkinData.ActiveManager();
    const int section = skin->SectionIndexOf("DIVIDER");
    const int mask = section < 0 ? -1 : skin->MaskIndexOf(section, "DIVIDER", "BORDERSMASK");
    // The divider is at least 2 pixels wide, also when the skin has no divider mask.
    return skin->IsValidMask(mask) ? std::max(2, MaskFrameWidth(skin->MaskArray[std::size_t(mask)])) : 2;
}

namespace {

TRect TextArea(const TRect& r)
{
    return TRect{r.Left + TextPadding, r.Top, r.Right - TextPadding, r.Bottom};
}

} // namespace

std::string TsStatusBar::FittedText(int index) const
{
    const std::vector<TRect> rects = PanelRects();
    if (index < 0 || index >= int(rects.size()))
        return {};
    const QString message = currentMessage();
    const QString text = IsSimple() ? (message.isEmpty() ? SimpleText : message) : Panels[std::size_t(index)].Text;
    TBitmap none;
    // The canvas sits over an empty bitmap and serves only to measure the text against the width.
    const TsTextCanvas canvas{none, font(), clBlack};
    return FitTextWithEllipsis(canvas, CaptionBytes(text), TextArea(rects[std::size_t(index)]).Width());
}

void TsStatusBar::PaintCache(TBitmap& cache)
{
    TsSkinManager* skin = SkinData.ActiveManager();
    const TPoint P = PositionInParent(this);
    PaintControlItem(SkinData, ParentBackgroundOf(this), true, true, cache, P, TRect{0, 0, width(), height()}, 0);
    const int panelMask = skin->MaskIndexOf(SkinData.SectionIndex, SkinData.SkinSection(), "STATUSPANELMASK");
    const int divider = skin->SectionIndexOf("DIVIDER");
    const std::vector<TRect> rects = PanelRects();
    // Masks and dividers take their background from the cache just painted, so they blend over the
    // bar's section rather than over the parent.
    const BackgroundRef self = MakeBackgroundRef(&cache, 0, 0);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const TRect& r = rects[i];
        if (skin->IsValidMask(panelMask))
            PaintBorderMask(cache, r, true, true, 0, skin->MaskArray[std::size_t(panelMask)], self);
        else if (divider >= 0 && i + 1 < rects.size()) {
            const int w = DividerWidth();
            const TRect line{r.Right - w, r.Top, r.Right, r.Bottom};
            PaintSectionToDC(divider, "DIVIDER", self, skin, cache, TPoint{line.Left, line.Top}, line, 0, true);
        }
        // Owner-drawn panels get no text; without an OnDrawPanel handler they show only their
        // frame.
        if (!IsSimple() && Panels[i].OwnerDraw) {
            if (OnDrawPanel)
                OnDrawPanel(cache, int(i), r);
            continue;
        }
        TsTextCanvas canvas = CanvasOf(cache, this);
        // Indexed by the alignment value: left, right and centre, in that order.
        static constexpr int horizontal[3] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
        const TAlignment alignment = IsSimple() ? taLeftJustify : Panels[i].Alignment;
        WriteSkinText(canvas, FittedText(int(i)), isEnabled(), false, SkinData.SectionIndex, SkinData.CustomFont(),
                      SkinData.ActiveManager(), horizontal[alignment] | Qt::AlignVCenter | Qt::TextSingleLine,
                      TextArea(r));
    }
    // The disabled look is painted over everything, the text included.
    if (!isEnabled())
        PaintDisabledLook(cache, DisabledKind, this);
}
