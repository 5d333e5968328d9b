/*
 * Skins tab widgets, their tab bars and the bars' scroll arrows. A tab widget's adapter paints the
 * page area from a section chosen by tab position. When it adopts children it wraps the tab bar,
 * the bar's scroll arrows and the page stack in adapters of their own. The tab bar adapter paints
 * inactive tabs first and the current tab last in state 2. It also tracks the tab under the
 * pointer itself and repaints the bar when that tab changes.
 */
#include "controls/adapters/ovTabWnd.h"

#include "controls/adapters/ovPaintedParts.h"
#include "controls/looks/sTabScrollArrow.h"
#include "graphics/sGraphUtils.h"
#include "render/sBitmapCopy.h"
#include "render/sSectionPaint.h"
#include "render/sSkinText.h"
#include <QPaintEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

// ---- tab bars

std::string TovTabControlWnd::TabSection() const
{
    auto* bar = qobject_cast<QTabBar*>(Window());
    // A window that is not a QTabBar is treated as top-facing. Triangular shapes share the
    // sections of the rounded ones.
    switch (bar ? bar->shape() : QTabBar::RoundedNorth) {
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth: return "TABBOTTOM";
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest: return "TABLEFT";
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast: return "TABRIGHT";
    default: return "TABTOP";
    }
}

void TovTabControlWnd::PaintTab(const TControlCanvas& canvas, int index, int state)
{
    auto* bar = static_cast<QTabBar*>(Window());
    // Only the part of a tab inside the bar is painted, and a tab scrolled wholly out of view is
    // skipped.
    const QRect r = bar->tabRect(index).intersected(bar->rect());
    if (r.isEmpty())
        return;
    const TRect rect = RectOf(r), place = canvas.Place(rect);
    // Each tab is drawn in a bitmap of its own, section first and caption over it, then copied
    // into the canvas at its place.
    TBitmap tab = NewBitmap24(place.Width(), place.Height());
    TsSkinManager* skin = &canvas.Pictures();
    const int found = PaintSectionByName(tab, TabSection(), "", &canvas.Bitmap, clFuchsia, place, skin, state);
    const int pressed = state == 2 ? 0 : 1; // the current tab's text sits higher
    TsTextCanvas writer{tab, bar->font(), clBlack, canvas.Ratio};
    WriteSectionText(writer, CaptionText(bar->tabText(index)), bar->isTabEnabled(index), skin, state != 0, found,
                     Qt::AlignCenter, TRect{0, pressed, rect.Width(), rect.Height()});
    CopyBitmapRect(canvas.Bitmap, place, tab, TRect{0, 0, place.Width(), place.Height()});
}

void TovTabControlWnd::PaintCache()
{
    PaintPicture(CacheCanvas(PrepareAdapterCache()));
    CommonData->CachePainted();
}

void TovTabControlWnd::PaintPicture(const TControlCanvas& canvas)
{
    auto* bar = qobject_cast<QTabBar*>(Window());
    FillFromParentBackground(canvas.Bitmap, canvas.Beneath, canvas.Origin);
    if (!bar)
        return;
    // Inactive tabs come first so that the current tab, painted last, lies over its neighbours.
    // Only an inactive tab can show as hot. A bar with no current tab (index -1) paints only
    // inactive ones.
    for (int i = 0; i < bar->count(); ++i)
        if (i != bar->currentIndex())
            PaintTab(canvas, i, i == hotTab_ ? 1 : 0);
    if (bar->currentIndex() >= 0)
        PaintTab(canvas, bar->currentIndex(), 2);
}

bool TovTabControlWnd::AdapterProc(QEvent* event)
{
    auto* bar = qobject_cast<QTabBar*>(Window());
    if (bar && (event->type() == QEvent::MouseMove || event->type() == QEvent::HoverMove
                || event->type() == QEvent::Leave)) {
        // Leaving the bar clears the hot tab. A move takes the tab under the pointer, which is -1
        // over empty space.
        const int hot = event->type() == QEvent::Leave
            ? -1
            : bar->tabAt(static_cast<QSinglePointEvent*>(event)->position().toPoint());
        // The bar is repainted only when the hot tab actually changes, not on every move.
        if (hot != hotTab_) {
            hotTab_ = hot;
            bar->update();
        }
    }
    return TovMainWnd::AdapterProc(event);
}

bool TovTabControlWnd::PaintWindow(QPaintEvent& event)
{
    // Painted afresh each time: the current and hot tabs change without a word to the cache.
    return ShowCache(event, true, true);
}

void TovTabScrollWnd::PaintCache()
{
    PaintPicture(CacheCanvas(PrepareAdapterCache()));
    CommonData->CachePainted();
}

void TovTabScrollWnd::PaintPicture(const TControlCanvas& canvas)
{
    // Over what the bar's adapter answers as its background there.
    auto* arrow = qobject_cast<QToolButton*>(Window());
    // An arrow is painted only when its parent is a tab bar and a skin is active. The bar's shape
    // only decides whether the arrows are drawn for a vertical bar.
    auto* bar = arrow ? qobject_cast<QTabBar*>(arrow->parentWidget()) : nullptr;
    if (!bar || !CommonData->ActiveManager())
        return;
    const QTabBar::Shape shape = bar->shape();
    const bool vertical = shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast
                          || shape == QTabBar::TriangularWest || shape == QTabBar::TriangularEast;
    PaintTabScrollArrow(canvas, *arrow, vertical);
}

bool TovTabScrollWnd::PaintWindow(QPaintEvent& event)
{
    return ShowCache(event, false, true);
}

// ---- tab widgets

std::string TovPageControlWnd::BodySection() const
{
    auto* tabs = qobject_cast<QTabWidget*>(Window());
    // A tab widget with no pages wears CHECKBOX. A section other than PAGECONTROL is used as
    // given, and only PAGECONTROL gets a variant by tab position.
    if (tabs && tabs->count() == 0)
        return "CHECKBOX";
    if (CommonData->SkinSection() != "PAGECONTROL")
        return CommonData->SkinSection();
    switch (tabs ? tabs->tabPosition() : QTabWidget::North) {
    case QTabWidget::South: return "PAGECONTROLBOTTOM";
    case QTabWidget::West: return "PAGECONTROLLEFT";
    case QTabWidget::East: return "PAGECONTROLRIGHT";
    default: return "PAGECONTROL";
    }
}

void TovPageControlWnd::PaintCache()
{
    TsCommonData& data = *CommonData;
    if (!data.BackgroundDirty() || !qobject_cast<QTabWidget*>(Window()))
        return;
    PaintPicture(CacheCanvas(PrepareAdapterCache()));
    data.CachePainted();
}

void TovPageControlWnd::PaintPicture(const TControlCanvas& canvas)
{
    auto* tabs = qobject_cast<QTabWidget*>(Window());
    FillFromParentBackground(canvas.Bitmap, canvas.Beneath, canvas.Origin);
    if (!tabs)
        return;
    QRect body = tabs->rect();
    // The body is the widget's rectangle without the side where a visible tab bar sits. A North
    // bar ending at y 24 leaves the body from 25 down. With no visible bar the body is the whole
    // widget.
    const QRect bar = tabs->tabBar()->isVisible() ? tabs->tabBar()->geometry() : QRect();
    switch (tabs->tabPosition()) {
    case QTabWidget::South: body.setBottom(bar.isEmpty() ? body.bottom() : bar.top() - 1); break;
    case QTabWidget::West: body.setLeft(bar.isEmpty() ? 0 : bar.right() + 1); break;
    case QTabWidget::East: body.setRight(bar.isEmpty() ? body.right() : bar.left() - 1); break;
    default: body.setTop(bar.isEmpty() ? 0 : bar.bottom() + 1); break;
    }
    PaintSectionInto(canvas.Bitmap, canvas.Place(RectOf(body)), BodySection(), &canvas.Pictures(), 0);
}

bool TovPageControlWnd::PaintWindow(QPaintEvent& event)
{
    return ShowCache(event, false, true);
}

void TovPageControlWnd::AdoptChild(QWidget* child)
{
    if (qobject_cast<QTabBar*>(child)) {
        Keep(Create<TovTabControlWnd>(child, false, "PAGECONTROL", Manager, nullptr));
        // Only the bar's direct children whose names start with "Scroll" are taken as its scroll
        // arrows.
        for (QToolButton* arrow : child->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
            if (arrow->objectName().startsWith(QLatin1String("Scroll")))
                Keep(Create<TovTabScrollWnd>(arrow, false, "BUTTON", Manager, nullptr));
    } else if (auto* stack = qobject_cast<QStackedWidget*>(child)) {
        // The stack gets a page adapter. So does each page unless the skin command answers 1,
        // meaning the page is skinned already.
        Keep(Create<TovPageWnd>(stack, false, "CHECKBOX", Manager, nullptr));
        for (int i = 0; i < stack->count(); ++i)
            if (SendSkinCommand(stack->widget(i), SkinCmdIsSkinned, 0) != 1)
                Keep(Create<TovPageWnd>(stack->widget(i), false, "CHECKBOX", Manager, nullptr));
    }
}
