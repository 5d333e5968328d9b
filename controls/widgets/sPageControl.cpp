/*
 * Paints a skinned page control and its parts into bitmaps and shows them on screen. TsPageControl
 * keeps a cached image of its body, and TsTabBar composes its tabs over that image, drawing the
 * active tab last. Each close button and scroll arrow then cuts what lies beneath it out of the
 * bar's last picture. Every part first tries to draw at the screen's device pixels over the device
 * picture beneath it, and falls back to a 1x picture. TsTabBar::paintEvent therefore refreshes
 * lastImage_ and lastDevice_ before the bar's buttons paint from them. PageChangeHooks holds one
 * shared pair of callbacks that is run around page changes made by mouse.
 */
#include "controls/widgets/sPageControl.h"

#include "controls/core/ControlKinds.h"
#include "controls/adapters/ovMainWnd.h"
#include "controls/core/DevicePaint.h"
#include "graphics/sGraphUtils.h"
#include "render/sBitmapCopy.h"
#include "render/sSectionPaint.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyleOption>
#include <QStyleOptionTabWidgetFrame>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

// How much higher (further from the body) the active tab stands than the others.
constexpr int ActiveTabRaise = 2;

// What lies beneath a child in an image of its parent made at ratio.
TBitmap ImageBeneath(const TBitmap& parentImage, const QWidget& child, double ratio = 1.0)
{
    // The child's rectangle in its parent's coordinates, converted by DeviceRect at ratio, so that
    // at ratio 1 it is the child's own geometry.
    const TRect place = DeviceRect(TRect{child.x(), child.y(), child.x() + child.width(), child.y() + child.height()},
                                   ratio);
    // A fresh bitmap the size of the converted rectangle, filled with the parent's pixels at that
    // place.
    TBitmap image = NewBitmap24(place.Width(), place.Height());
    CopyBitmapRect(image, TRect{0, 0, place.Width(), place.Height()}, parentImage, place);
    return image;
}

// A one-line caption centred in rect (logical) of an image made at ratio;
// returns the rectangle the text takes.
TRect WriteCentredCaption(TBitmap& image, const QWidget& widget, const QString& text, bool enabled, bool hot,
                          int section, bool customFont, TsSkinManager* skin, const TRect& rect, double ratio = 1.0)
{
    // The canvas starts from the skin's general font colour; WriteSkinText draws with it in the
    // section and state given.
    TsTextCanvas canvas{image, widget.font(), ColorToRGB(skin->GlobalFontColor()), ratio};
    WriteSkinText(canvas, CaptionBytes(text), enabled, hot, section, customFont, skin,
                  Qt::AlignCenter | Qt::TextSingleLine, rect);
    // The returned rectangle is worked out from the caption's measured size, centred in rect. For
    // a 40x20 rect at 0,0 and text measuring 24x14, it is {8,3,32,17}.
    const QSize size = MeasureCaption(&widget, text, false, 0);
    const int left = rect.Left + (rect.Width() - size.width()) / 2;
    const int top = rect.Top + (rect.Height() - size.height()) / 2;
    return TRect{left, top, left + size.width(), top + size.height()};
}

// Shows widget's picture painted at the screen's device pixels over what
// its parent's device picture shows beneath it (kept in *shown when asked);
// false, with nothing shown, where the 1x picture is to be shown instead.
bool ShowAtDevicePixels(QWidget& widget, const TsControlSkin& control, const TBitmap* parentDevice,
                        const std::function<void(const TControlCanvas&)>& paint, TBitmap* shown = nullptr)
{
    // The device picture is only used when the parent's device picture exists and is not empty,
    // and DeviceSkin gives a manager for this ratio; otherwise the caller falls back to its 1x
    // path.
    const double ratio = widget.devicePixelRatioF();
    TsSkinManager* device = parentDevice && !parentDevice->Empty() ? DeviceSkin(control.ActiveManager(), ratio) : nullptr;
    if (!device)
        return false;
    // beneath stays unchanged as the background reference, while image, a copy of it, takes the
    // painting.
    TBitmap beneath = ImageBeneath(*parentDevice, widget, ratio);
    TBitmap image = beneath;
    const TDeviceControlSkin skin(control, device);
    paint(TControlCanvas{image, skin, MakeBackgroundRef(&beneath, 0, 0), TPoint{}, ratio});
    QPainter painter(&widget);
    DrawDeviceBitmap(painter, QPoint(), image, ratio);
    // Only the device picture is handed back; on the false path *shown is left as it was.
    if (shown)
        *shown = std::move(image);
    return true;
}

} // namespace

// A function-local static, so every caller shares one set of hooks, created on the first call.
TsPageChangeHooks& PageChangeHooks()
{
    static TsPageChangeHooks hooks;
    return hooks;
}

TsTabSheet::TsTabSheet(QWidget* parent) : TsSkinnedControl(KindCode(TControlKind::TabSheet), parent)
{
    FinishConstruction();
}

void TsTabSheet::PaintCache(TBitmap& cache)
{
    // The sheet's cache holds its whole skin item over its parent's background, state 0.
    PaintControlItem(SkinData, ParentBackgroundOf(this), true, true, cache, PositionInParent(this), WholeOf(*this),
                     0);
    if (!isEnabled())
        PaintDisabledLook(cache, DisabledKind, this);
}

bool TsTabSheet::HandleOwnCommand(SkinCommandEvent& command)
{
    // Only while unskinned does the sheet pass its children's background commands on to the
    // parent; a skinned sheet answers them itself.
    return !Skinned() && PassBackgroundThrough(command, this, parentWidget());
}

TsTabBtn::TsTabBtn(TsPageControl* page, QWidget* parent) : QAbstractButton(parent), page_(page)
{
    // No focus, so clicking the close button never takes focus from the tab bar.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    resize(sizeHint());
}

// 2 while pressed, 1 while hovered, 0 otherwise; Paint uses this as the skin state and treats
// anything above 0 as hot.
int TsTabBtn::StateIndex() const
{
    if (isDown())
        return 2;
    return underMouse() ? 1 : 0;
}

void TsTabBtn::Paint(const TControlCanvas& canvas) const
{
    TsSkinManager* skin = &canvas.Pictures();
    const int state = StateIndex();
    const TRect whole = canvas.Place(WholeOf(*this));
    int section = -1;
    if (!page_->CloseBtnSkin.empty())
        section = PaintSectionByName(canvas.Bitmap, page_->CloseBtnSkin, page_->CloseBtnSkin, canvas.Beneath.Bmp,
                                     clFuchsia, whole, skin, state);
    // section stays -1 when no CloseBtnSkin is named, or when the skin has no such section; only
    // then is a glyph looked for.
    if (section < 0) {
        const int global = skin->SectionIndexOf("GLOBALINFO");
        int glyph = skin->MaskIndexOf(global, "GLOBALINFO", "SICONCLOSE");
        if (!skin->IsValidMask(glyph))
            glyph = skin->MaskIndexOf(global, "GLOBALINFO", "BICONCLOSE");
        if (skin->IsValidMask(glyph)) {
            PaintFittedGlyph(canvas.Bitmap, whole, skin->MaskArray[std::size_t(glyph)], state, isEnabled(), flNone);
            return;
        }
    }
    // The "X" is reached only when neither the named section nor a glyph drew the button. A found
    // section without a glyph also gets it, written over the section in the section's text style.
    WriteCentredCaption(canvas.Bitmap, *this, QStringLiteral("X"), isEnabled(), state > 0, section, false, skin,
                        WholeOf(*this), canvas.Ratio);
}

void TsTabBtn::paintEvent(QPaintEvent*)
{
    // A skinned button copies its background out of the tab bar's last picture. It tries the
    // device picture first, and where that is empty it uses the 1x one.
    if (page_->Skinned()) {
        const auto* bar = qobject_cast<const TsTabBar*>(parentWidget());
        const auto paint = [this](const TControlCanvas& canvas) { Paint(canvas); };
        if (ShowAtDevicePixels(*this, page_->SkinData, bar ? &bar->LastDevice() : nullptr, paint))
            return;
        // When the parent is not a TsTabBar there is no picture to cut from, so the button paints
        // over a blank bitmap.
        TBitmap beneath = bar ? ImageBeneath(bar->LastImage(), *this) : NewBitmap24(width(), height());
        TBitmap image = beneath;
        paint(TControlCanvas{image, page_->SkinData, MakeBackgroundRef(&beneath, 0, 0), TPoint{}});
        ShowBitmap(this, image);
        return;
    }
    // Without a skin the style's own tab-close indicator is drawn, marked sunken when pressed and
    // raised when hovered.
    QStyleOption option;
    option.initFrom(this);
    if (isDown())
        option.state |= QStyle::State_Sunken;
    if (underMouse())
        option.state |= QStyle::State_Raised | QStyle::State_MouseOver;
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_IndicatorTabClose, &option, &painter, this);
}

TsTabBar::TsTabBar(TsPageControl* page) : QTabBar(page), page_(page)
{
    setMouseTracking(true);
    // Hooks the bar's direct QToolButton children, so that eventFilter can paint them as skinned
    // scroll arrows.
    for (QToolButton* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        button->installEventFilter(this);
}

TRect TsTabBar::TabPaintRect(int index, bool active) const
{
    const QRect t = tabRect(index);
    // Qt's right and bottom are inclusive; TRect's are exclusive, hence the +1.
    TRect r{t.left(), t.top(), t.right() + 1, t.bottom() + 1};
    if (page_->TabStyle() != tsTabs || active)
        return r;
    // Other tabs stand lower than the active one and end at the body's edge.
    const TRect body = page_->BodyRect();
    // The body rectangle is in page-control coordinates, and this offset moves it into the bar's
    // coordinates.
    const QPoint at = mapTo(page_, QPoint());
    switch (page_->tabPosition()) {
    case QTabWidget::North:
        // With tabs on top, a tab from 0 to 20 over a body starting at bar y 22 becomes {top 2,
        // bottom 20}. It lies 2 pixels below the active tab and never crosses into the body. The
        // other cases mirror this on their own side.
        return TRect{r.Left, r.Top + ActiveTabRaise, r.Right, std::min(r.Bottom, body.Top - at.y())};
    case QTabWidget::South:
        return TRect{r.Left, std::max(r.Top, body.Bottom - at.y()), r.Right, r.Bottom - ActiveTabRaise};
    case QTabWidget::West:
        return TRect{r.Left + ActiveTabRaise, r.Top, std::min(r.Right, body.Left - at.x()), r.Bottom};
    case QTabWidget::East:
        return TRect{std::max(r.Left, body.Right - at.x()), r.Top, r.Right - ActiveTabRaise, r.Bottom};
    }
    return r;
}

void TsTabBar::PaintTab(const TControlCanvas& canvas, int index, bool active) const
{
    const TRect r = TabPaintRect(index, active);
    // Empty or hidden tabs are skipped and left out of paintOrder_.
    if (r.Width() <= 0 || r.Height() <= 0 || !isTabVisible(index))
        return;
    paintOrder_.push_back(index);
    TsSkinManager* skin = &canvas.Pictures();
    // The active tab always takes state 2, even while hovered; the hot tab gets 1.
    const int state = active ? 2 : index == hot_ ? 1 : 0;
    const std::string name = page_->TabSection(index);
    int section = -1;
    if (!name.empty()) {
        const TRect place = canvas.Place(r);
        // The section is drawn into its own bitmap with the canvas as its background, then copied
        // in. This limits the section to the tab's place.
        TBitmap tab = NewBitmap24(place.Width(), place.Height());
        section = PaintSectionByName(tab, name, name, &canvas.Bitmap, clFuchsia, place, skin, state);
        CopyBitmapRect(canvas.Bitmap, place, tab, TRect{0, 0, place.Width(), place.Height()});
    }
    // The caption is still written when no section was found; section -1 then gives it the skin's
    // general look.
    PaintTabCaption(canvas, index, CaptionArea(index, r), section, state);
}

// The tab's rectangle less its close button.
TRect TsTabBar::CaptionArea(int index, const TRect& tab) const
{
    const QWidget* button = tabButton(index, QTabBar::RightSide);
    if (!button || !button->isVisible())
        return tab;
    const QRect b = button->geometry();
    TRect area = tab;
    // Horizontal tabs lose everything from one pixel before the button's left edge, but never so
    // much that the area turns negative.
    if (!Vertical())
        area.Right = std::max(area.Left, b.left() - 1);
    else if (b.center().y() > (tab.Top + tab.Bottom) / 2)
        area.Bottom = std::max(area.Top, b.top() - 1);
    else
        area.Top = std::min(area.Bottom, b.bottom() + 2);
    return area;
}

bool TsTabBar::Vertical() const
{
    return page_->tabPosition() == QTabWidget::West || page_->tabPosition() == QTabWidget::East;
}

// The caption centred on one line; tabs at the left read upwards, at the
// right downwards. A turned caption is written on the area turned level
// and turned back, so the background comes back as it was.
void TsTabBar::PaintTabCaption(const TControlCanvas& canvas, int index, const TRect& area, int section,
                               int state) const
{
    if (area.Width() <= 0 || area.Height() <= 0)
        return;
    const bool west = page_->tabPosition() == QTabWidget::West;
    const TRect place = canvas.Place(area);
    // The area is copied out so that the caption can be written level even on a vertical tab.
    TBitmap level = NewBitmap24(place.Width(), place.Height());
    CopyBitmapRect(level, TRect{0, 0, place.Width(), place.Height()}, canvas.Bitmap, place);
    if (Vertical())
        level = RotatedQuarter(level, west);
    // The area turned level, in logical pixels.
    const TRect levelArea{0, 0, Vertical() ? area.Height() : area.Width(), Vertical() ? area.Width() : area.Height()};
    const TRect caption = WriteCentredCaption(level, *this, tabText(index), isEnabled() && isTabEnabled(index),
                                              state > 0, section, page_->SkinData.CustomFont(), &canvas.Pictures(),
                                              levelArea, canvas.Ratio);
    // Focus dots go only round the active tab's caption, while the bar has focus and ShowFocus is
    // set.
    if (state == 2 && hasFocus() && page_->ShowFocus)
        PaintFocusDots(level, canvas.Place(InflatedRect(caption, 1)));
    // Turning back the opposite way restores the area's orientation before it is copied back over
    // the tab.
    if (Vertical())
        level = RotatedQuarter(level, !west);
    CopyBitmapRect(canvas.Bitmap, place, level, TRect{0, 0, place.Width(), place.Height()});
}

void TsTabBar::PaintTabs(const TControlCanvas& canvas) const
{
    // paintOrder_ is rebuilt on every pass. The current tab comes last so that it overlaps its
    // neighbours; with no current tab (-1) only the loop runs.
    paintOrder_.clear();
    const int current = currentIndex();
    for (int i = 0; i < count(); ++i)
        if (i != current)
            PaintTab(canvas, i, false);
    if (current >= 0)
        PaintTab(canvas, current, true);
}

TBitmap TsTabBar::Compose() const
{
    // The bar's place cut from the page control's cached image, which is rebuilt first if out of
    // date. The tabs are painted over it, using it as their own background.
    TBitmap image = ImageBeneath(page_->Image(), *this);
    PaintTabs(TControlCanvas{image, page_->SkinData, MakeBackgroundRef(&image, 0, 0), TPoint{}});
    return image;
}

void TsTabBar::paintEvent(QPaintEvent* event)
{
    // Unskinned bars paint as plain QTabBars and leave lastImage_ and lastDevice_ untouched.
    if (!page_->Skinned()) {
        QTabBar::paintEvent(event);
        return;
    }
    // The 1x picture is what the bar's buttons read their background from.
    lastImage_ = Compose();
    // Cleared first, so that if the device path fails it stays empty, and the bar's buttons then
    // take their background from lastImage_.
    lastDevice_ = TBitmap();
    const TBitmap* beneath = page_->DevicePicture();
    if (!ShowAtDevicePixels(*this, page_->SkinData, beneath, [this](const TControlCanvas& canvas) { PaintTabs(canvas); },
                            &lastDevice_))
        ShowBitmap(this, lastImage_);
}

void TsTabBar::mouseMoveEvent(QMouseEvent* event)
{
    // tabAt gives -1 between or beyond the tabs, which clears the hot tab.
    const int under = tabAt(event->position().toPoint());
    // Repaints only when the hot tab really changes, not on every move.
    if (under != hot_) {
        hot_ = under;
        update();
    }
    QTabBar::mouseMoveEvent(event);
}

void TsTabBar::leaveEvent(QEvent* event)
{
    hot_ = -1;
    update();
    QTabBar::leaveEvent(event);
}

void TsTabBar::mousePressEvent(QMouseEvent* event)
{
    const int before = currentIndex();
    const int target = tabAt(event->position().toPoint());
    // Hooks run only for a left press on a different tab of a skinned control.
    const bool changing = page_->Skinned() && event->button() == Qt::LeftButton && target >= 0 && target != before;
    const TsPageChangeHooks& hooks = PageChangeHooks();
    // Prepare runs before Qt handles the press, while the old page is still showing.
    if (changing && hooks.Prepare)
        hooks.Prepare(page_);
    QTabBar::mousePressEvent(event);
    // Animate runs only if the press really changed the current tab.
    if (changing && currentIndex() != before && hooks.Animate)
        hooks.Animate(page_);
}

bool TsTabBar::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QToolButton*>(watched);
    // While skinned, the paint event is swallowed after the arrow is drawn, so Qt never paints the
    // button itself.
    if (button && event->type() == QEvent::Paint && page_->Skinned()) {
        PaintScrollButton(*button);
        return true;
    }
    return QTabBar::eventFilter(watched, event);
}

void TsTabBar::PaintScrollButton(QToolButton& button)
{
    const bool vertical = Vertical();
    const auto paint = [&button, vertical](const TControlCanvas& canvas) {
        PaintTabScrollArrow(canvas, button, vertical);
    };
    // Like the close buttons, the arrow first tries the bar's device picture.
    if (ShowAtDevicePixels(button, page_->SkinData, &lastDevice_, paint))
        return;
    TBitmap image = NewBitmap24(button.width(), button.height());
    // At 1x the whole bar picture is the background, with the button's position as the origin into
    // it.
    paint(TControlCanvas{image, page_->SkinData, MakeBackgroundRef(&lastImage_, 0, 0), TPoint{button.x(), button.y()}});
    ShowBitmap(&button, image);
}

TsPageControl::TsPageControl(QWidget* parent) : TsSkinnedControl(KindCode(TControlKind::PageControl), parent), tabs_(new TsTabBar(this))
{
    // The custom bar has to be set before any tab is added to the control.
    setTabBar(tabs_);
    // The page stack is a plain widget between the sheets and the body.
    if (auto* stack = findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
        stack->installEventFilter(this);
    // A page change moves the active tab and can change the body, so the cache is dropped and the
    // bar repainted.
    connect(this, &QTabWidget::currentChanged, this, [this] {
        SkinData.Invalidate();
        tabs_->update();
    });
    // Called last, once tabs_ and the filters exist.
    FinishConstruction();
}

std::string TsPageControl::BodySection() const
{
    const std::string& own = SkinData.SkinSection();
    // A custom section is used as it is; only "PAGECONTROL" is swapped for a position variant.
    if (own != "PAGECONTROL")
        return own;
    static const char* const byPosition[] = {"PAGECONTROL", "PAGECONTROLBOTTOM", "PAGECONTROLLEFT",
                                             "PAGECONTROLRIGHT"};
    // Indexed by Qt's TabPosition (North 0, South 1, West 2, East 3), so tabs at West try
    // "PAGECONTROLLEFT" and fall back to "PAGECONTROL" when the skin lacks it.
    const std::string positioned = byPosition[tabPosition()];
    const TsSkinManager* skin = SkinData.ActiveManager();
    return skin && skin->SectionIndexOf(positioned) >= 0 ? positioned : own;
}

TRect TsPageControl::BodyRect() const
{
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    const QRect pane = style()->subElementRect(QStyle::SE_TabWidgetTabPane, &option, this);
    // The style's tab pane, converted to exclusive right and bottom edges.
    return TRect{pane.left(), pane.top(), pane.right() + 1, pane.bottom() + 1};
}

std::string TsPageControl::TabSection(int index) const
{
    const auto* sheet = qobject_cast<const TsTabSheet*>(widget(index));
    std::vector<std::string> candidates;
    // The sheet's own TabSkin comes first in every style.
    if (sheet && !sheet->TabSkin.empty())
        candidates.push_back(sheet->TabSkin);
    static const char* const byPosition[] = {"TABTOP", "TABBOTTOM", "TABLEFT", "TABRIGHT"};
    switch (tabStyle_) {
    case tsTabs:
        // For tabs at the bottom with no TabSkin, this tries "TABBOTTOM", then "TABTOP", then
        // "BUTTON".
        candidates.push_back(byPosition[tabPosition()]);
        candidates.push_back("TABTOP");
        break;
    case tsButtons:
        // The button style with no ButtonSkin falls straight through to "BUTTON".
        if (sheet && !sheet->ButtonSkin.empty())
            candidates.push_back(sheet->ButtonSkin);
        break;
    case tsFlatButtons:
        candidates.push_back("TOOLBUTTON");
        break;
    }
    candidates.push_back("BUTTON");
    const TsSkinManager* skin = SkinData.ActiveManager();
    for (const std::string& name : candidates)
        if (skin && skin->SectionIndexOf(name) >= 0)
            return name;
    // Empty when there is no active skin manager or the skin has none of the candidates; PaintTab
    // then draws no section.
    return {};
}

const TBitmap& TsPageControl::Image()
{
    EnsureCache();
    return *SkinData.CacheBitmap;
}

void TsPageControl::SetTabStyle(TTabStyle value)
{
    // The tab sections and the inactive tabs' places depend on the style, so both the cache and
    // the bar are refreshed.
    tabStyle_ = value;
    SkinData.Invalidate();
    tabs_->update();
}

void TsPageControl::SetShowCloseBtns(bool value)
{
    showCloseBtns_ = value;
    UpdateCloseButtons();
}

void TsPageControl::PaintCache(TBitmap& cache)
{
    PaintPicture(CacheCanvas(cache));
}

void TsPageControl::PaintPicture(const TControlCanvas& canvas)
{
    // The parent's background fills the whole image first, so the corners around the body and
    // behind the tabs show through.
    FillFromParentBackground(canvas.Bitmap, canvas.Beneath, canvas.Origin);
    TsSkinManager* skin = &canvas.Pictures();
    const std::string body = BodySection();
    const TRect place = canvas.Place(BodyRect());
    // Only the body rectangle gets the section; the tab bar paints its tabs over this image.
    PaintSectionItem(skin->SectionIndexOf(body), body, canvas.Beneath, -1, -1, skin, canvas.Bitmap,
                     canvas.Under(place), place, 0, true);
    if (!isEnabled())
        PaintDisabledLook(canvas, DisabledKind, this);
}

void TsPageControl::SkinChanged()
{
    tabs_->update();
}

void TsPageControl::tabInserted(int index)
{
    // Qt's own handling runs first, so the new tab exists before buttons are given out.
    QTabWidget::tabInserted(index);
    UpdateCloseButtons();
    SkinData.Invalidate();
}

void TsPageControl::UpdateCloseButtons()
{
    for (int i = 0; i < count(); ++i) {
        const auto* sheet = qobject_cast<const TsTabSheet*>(widget(i));
        // Pages that are not TsTabSheets always get a button while close buttons are on.
        const bool wanted = showCloseBtns_ && (!sheet || sheet->UseCloseBtn);
        QWidget* present = tabs_->tabButton(i, QTabBar::RightSide);
        // Buttons are only added to empty slots and only TsTabBtn ones are removed, so calling
        // this again changes nothing, and buttons set by others are kept.
        if (wanted && !present) {
            auto* button = new TsTabBtn(this, tabs_);
            connect(button, &QAbstractButton::clicked, this, &TsPageControl::CloseButtonClicked);
            tabs_->setTabButton(i, QTabBar::RightSide, button);
        } else if (!wanted && qobject_cast<TsTabBtn*>(present)) {
            tabs_->setTabButton(i, QTabBar::RightSide, nullptr);
            // Deleted later rather than now, because it may be the sender of a click still being
            // handled.
            present->deleteLater();
        }
    }
}

void TsPageControl::CloseButtonClicked()
{
    // The index is looked up at click time, since tabs may have moved since the button was made.
    for (int i = 0; i < count(); ++i)
        if (tabs_->tabButton(i, QTabBar::RightSide) == sender()) {
            emit OnCloseBtnClick(i);
            return;
        }
}

bool TsPageControl::eventFilter(QObject* watched, QEvent* event)
{
    // Only commands to direct children of this control, such as the page stack, are passed
    // through, and only while skinned.
    if (event->type() == SkinCommandEvent::EventType() && Skinned() && watched->parent() == this
        && PassBackgroundThrough(*static_cast<SkinCommandEvent*>(event), static_cast<QWidget*>(watched), this))
        return true;
    return TsSkinnedControl::eventFilter(watched, event);
}
