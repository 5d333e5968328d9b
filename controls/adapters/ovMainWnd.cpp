/*
 * Ties each skinned widget to its adapter through a side table and an event filter, and carries
 * the adapter from install to release. Install registers the adapter and starts filtering; each
 * filtered event goes to AdapterProc, which tracks hover, hands skin commands to HandleSkinCommand
 * and, while the skin is active, applies the look at the first paint. PaintShownCache either keeps
 * a picture of the widget's own or finds, paints and shares one in the shared paint cache, plus a
 * device-pixel copy when the screen ratio is not 1. Palette and style changes are held in
 * TTampered holders so that RestoreLook can give back what the program had. Release and Abandon
 * both go through Disconnect, which acts once.
 */
#include "controls/adapters/ovMainWnd.h"

#include "controls/adapters/ovPaintedParts.h"
#include "controls/core/DevicePaint.h"
#include "controls/core/PaintCache.h"
#include "controls/adapters/ovPictureKey.h"
#include "controls/core/SkinCommands.h"
#include "controls/adapters/ovAdapterStyle.h"
#include "controls/core/sSkinBroadcast.h"
#include "graphics/sGraphUtils.h"
#include "render/BitmapImage.h"
#include "render/sDevicePictures.h"
#include "render/sBitmapCopy.h"
#include "render/sMaskPaint.h"
#include "render/sSkinPalette.h"

#include <QApplication>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>

#include <cstring>

namespace {

// The "OVSBSC" link from a widget to its adapter.
QHash<const QWidget*, TovMainWnd*>& AdapterTable()
{
    // Keyed by the widget's address, so Disconnect can remove the entry through key_ even after
    // window_ has become null.
    static QHash<const QWidget*, TovMainWnd*> table;
    return table;
}

// Set through SetAdapterStyleInApplicationStyle and read by TakeAdapterStyle to decide whether a
// style needs to be set on each widget.
bool adapterStyleInApplicationStyle = false;

// A shown child of window lies over a pixel where the corners differ from
// shared: it would read the shared pixel there as its background.
bool ChildOverCorners(const QWidget& window, const TCornerPatches& corners, const TBitmap& shared)
{
    for (const QObject* object : window.children()) {
        const auto* child = qobject_cast<const QWidget*>(object);
        if (!child || child->isWindow() || child->isHidden())
            continue;
        for (const TCornerPatch& corner : corners) {
            // The corner areas are in the shared picture's coordinates; a child that misses an
            // area gives an empty intersection, and the row loop then runs zero times.
            const QRect area(corner.Area.Left, corner.Area.Top, corner.Area.Width(), corner.Area.Height());
            const QRect under = child->geometry() & area;
            // Rows are compared as 24-bit pixels, three bytes each: corner rows are indexed from
            // the corner's own top-left, shared rows from the picture's origin. For a corner at
            // x=10 and a child starting at x=12, the comparison starts at corner byte 6 and shared
            // byte 36.
            for (int y = under.top(); y <= under.bottom(); ++y)
                if (std::memcmp(corner.Pixels.ScanLine(y - area.top()) + 3 * (under.left() - area.left()),
                                shared.ScanLine(y) + 3 * under.left(), std::size_t(3 * under.width()))
                    != 0)
                    return true;
        }
    }
    return false;
}

} // namespace

TColor TColorOf(const QColor& color)
{
    // Alpha is dropped: only the red, green and blue parts reach the skin colour.
    return RGBColor(std::uint8_t(color.red()), std::uint8_t(color.green()), std::uint8_t(color.blue()));
}

QList<QPointer<QWidget>> GuardedChildWidgets(const QWidget* container)
{
    QList<QPointer<QWidget>> children;
    // Top-level children are left out; a QPointer entry turns null if an earlier adoption deletes
    // that child.
    for (QObject* child : container->children())
        if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
            children.append(static_cast<QWidget*>(child));
    return children;
}

QPoint OffsetInParentOf(const QWidget* window)
{
    QWidget* parent = window->isWindow() ? nullptr : window->parentWidget();
    if (!parent)
        return QPoint();
    // The parent packs its client offset into one answer: x in the low 16 bits and y in the next
    // 16 bits, each read as signed. An answer of 0xFFFE0003 is the offset (3, -2), so a child at
    // (10, 10) ends up at (7, 12).
    const std::intptr_t offset = SendSkinCommand(parent, SkinCmdGetClientOffset, 0);
    return window->pos() - QPoint(std::int16_t(offset & 0xFFFF), std::int16_t((offset >> 16) & 0xFFFF));
}

void TovAdapterDeleter::operator()(TovMainWnd* adapter) const
{
    // Release runs before delete, while the object is still of its most derived type, so
    // overridden RestoreLook versions are reached; the destructor's own Release then finds it
    // disconnected.
    adapter->Release();
    delete adapter;
}

TovMainWnd* AdapterOf(const QWidget* window)
{
    // nullptr for a widget without an installed adapter, including one whose adapter has
    // disconnected.
    return AdapterTable().value(window, nullptr);
}

void SetAdapterStyleInApplicationStyle(bool inApplicationStyle)
{
    adapterStyleInApplicationStyle = inApplicationStyle;
}

bool DrawsWithAdapterStyle(const QWidget* widget)
{
    // A style set on a widget reaches all it holds, its popups too.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // Walks up from the widget. An adapter wearing the adapter style through the application's
        // style answers yes; the first widget with a style of its own ends the walk with no, since
        // that style is what its descendants inherit.
        if (const TovMainWnd* adapter = AdapterOf(w); adapter && adapter->WearsAdapterStyleOfApplication())
            return true;
        if (w->testAttribute(Qt::WA_SetStyle))
            return false;
    }
    return false;
}

TovMainWnd::TovMainWnd(QWidget* window, const std::string& section, TsSkinManager* manager,
                       TsCommonData* commonData)
    : Manager(manager), CommonData(commonData), window_(window), key_(window)
{
    // Without a shared common data, the adapter makes and owns one for the widget, bound to the
    // given manager. With a shared one, a missing manager is taken from it.
    if (!CommonData) {
        ownCommonData_ = std::make_unique<TsCommonData>(window, true);
        CommonData = ownCommonData_.get();
        OwnsCommonData = true;
        CommonData->SetSkinManager(manager);
    } else if (!Manager) {
        Manager = CommonData->SkinManager();
    }
    // A section already chosen (anything but empty or UNKNOWN) wins over the adapter's default;
    // then only the indexes into the current skin are refreshed.
    if (CommonData->SkinSection().empty() || CommonData->SkinSection() == "UNKNOWN")
        CommonData->SetSkinSection(section);
    else
        CommonData->UpdateIndexes();
}

TovMainWnd::~TovMainWnd()
{
    Release();
}

void TovMainWnd::Install(bool)
{
    // The program's colours are taken before anything is changed, so that SetWindowPalette and
    // FollowApplicationPalette have them to keep.
    RememberLook();
    // Forces ApplySkinLook at the next skinned paint or in ApplyLookBeforeShow.
    LookApplied = false;
    RefreshWindowInfo();
    // The table entry and the filter come first, so that skin commands and the paint asked for
    // below already reach this adapter.
    AdapterTable().insert(key_, this);
    window_->installEventFilter(this);
    // The widget may go first: from then on nothing of it is touched.
    connect(window_, &QObject::destroyed, this, [this] { Abandon(); });
    if (IsSkinnedNow())
        window_->update();
}

void TovMainWnd::Release()
{
    // The application is going and its widgets with it: giving them their
    // looks back would reach for a style that may be gone already.
    if (QCoreApplication::closingDown()) {
        Abandon();
        return;
    }
    // A second Release, or a Release after Abandon, stops here without touching the widget.
    if (!Disconnect())
        return;
    RestoreLook();
    window_->update();
}

void TovMainWnd::Abandon()
{
    Disconnect();
    window_ = nullptr;
}

bool TovMainWnd::Disconnect()
{
    // Acts once: later calls return false, which callers use to skip restoring the look.
    if (Uninstalled)
        return false;
    Uninstalled = true;
    // Removed only while the entry still points here, so that a newer adapter on the same widget
    // keeps its link.
    if (AdapterTable().value(key_) == this)
        AdapterTable().remove(key_);
    // A glow shown for the widget is hidden even when the widget is already gone.
    if (CommonData && CommonData->GlowHandle() >= 0)
        CommonData->HideOwnGlow();
    // With the widget gone there is no filter or connection to remove and no look to restore.
    if (!window_)
        return false;
    window_->removeEventFilter(this);
    disconnect(window_, nullptr, this, nullptr);
    return true;
}

void TovMainWnd::RememberLook()
{
    // Reset first, so that colours from an earlier install do not stay.
    programColors_ = QPalette();
    CopyColorsSetIn(programColors_, window_->palette());
}

void TovMainWnd::RestoreLook()
{
    // Style first, then palette; clearing LookApplied makes a skin turned on again push the look
    // anew.
    TakeAdapterStyle(false);
    LookApplied = false;
    // The kept palette is set back only while the widget still exists.
    palette_.GiveBack([this](const QPalette& palette) {
        if (window_)
            window_->setPalette(palette);
    });
}

void TovMainWnd::FollowApplicationPalette(const QPalette& before, const QPalette& after)
{
    // Nothing changes when the program's own colours are not touched by the application palette's
    // change.
    if (!FollowPaletteChange(programColors_, before, after))
        return;
    // The kept colours are amended so that a later restore gives back the new ones, and the skin
    // look is pushed again at the next paint.
    palette_.Amend(programColors_);
    LookApplied = false;
    if (window_)
        window_->update();
}

bool TovMainWnd::ProgramColored(QPalette::ColorRole role) const
{
    // Only the Active group is looked at.
    return programColors_.isBrushSet(QPalette::Active, role);
}

void TovMainWnd::SetWindowColor(QPalette::ColorRole role, TColor color)
{
    // The colour goes into every colour group.
    SetWindowColor(QPalette::All, role, color);
}

void TovMainWnd::SetWindowColor(QPalette::ColorGroup group, QPalette::ColorRole role, TColor color)
{
    // Built on the palette the widget wears now, so colours the adapter set earlier stay along
    // with the new one.
    QPalette palette = window_->palette();
    palette.setColor(group, role, ToQColor(color));
    SetWindowPalette(palette);
}

void TovMainWnd::SetWindowPalette(const QPalette& palette)
{
    QPalette worn = palette;
    // Colours the program set on the widget stay over the skin's, and text is adjusted to stay
    // readable on them; palette_ keeps the program's colours before the widget is changed.
    KeepColorsSetIn(worn, programColors_);
    KeepTextReadable(worn, programColors_);
    palette_.Keep(programColors_);
    window_->setPalette(worn);
}

void TovMainWnd::SetTextColors(const TsFontColors& colors, QPalette::ColorRole role)
{
    // With a custom font on the common data, the widget's text colour is left alone.
    if (!CommonData->CustomFont())
        SetWindowColor(role, colors[1]);
}

void TovMainWnd::ApplySkinLook()
{
    // The colours are worked out again from the program's own: what the
    // look before pinned (the last skin's text colours) must not stay.
    palette_.GiveBack([this](const QPalette& palette) { window_->setPalette(palette); });
    // The style follows the reset palette: adapters whose widget draws content over the cache take
    // the adapter style, others give it back.
    TakeAdapterStyle(UsesAdapterStyle());
    LookApplied = true;
}

void TovMainWnd::ApplyLookBeforeShow()
{
    // Only for a hidden widget that will show with its window and is not yet dressed; any other
    // widget gets its look in AdapterProc at its first skinned paint.
    if (window_ && !LookApplied && IsSkinnedNow() && !window_->isVisible()
        && window_->isVisibleTo(window_->window()))
        ApplySkinLook();
}

void TovMainWnd::TakeAdapterStyle(bool take)
{
    if (!window_)
        return;
    // True when the application's style already does the adapter style's work, this adapter's
    // style is the shared one, and the widget has no style of its own.
    const bool byApplication = adapterStyleInApplicationStyle && AdapterStyle() == SharedAdapterStyle()
        && window_->style() == QApplication::style();
    // Taking under the application style, or dropping a style worn that way: only the flag
    // changes, with a repaint when it flips. For example, take=false while the flag is set ends
    // here and never touches style_.
    if (take ? byApplication : styleOfApplication_) {
        if (styleOfApplication_ != take)
            window_->update();
        styleOfApplication_ = take;
        return;
    }
    // Already in the asked state: nothing is kept twice or given back twice.
    if (take == style_.Tampered())
        return;
    if (take) {
        // Only a style set on the widget itself is kept; nullptr is kept when it inherits one.
        style_.Keep(window_->testAttribute(Qt::WA_SetStyle) ? window_->style() : nullptr);
        window_->setStyle(AdapterStyle());
    } else {
        style_.GiveBack([this](const QPointer<QStyle>& style) { window_->setStyle(style); });
    }
}

QStyle* TovMainWnd::AdapterStyle() const
{
    return SharedAdapterStyle();
}

bool TovMainWnd::IsSkinnedNow() const
{
    const TsSkinManager* skin = CommonData ? CommonData->ActiveManager() : nullptr;
    // Needs all of these: a live widget, a manager from the common data, that manager and its skin
    // data both active, and SkinDresses.
    return window_ && skin && skin->Active() && skin->SkinData.Active && SkinDresses();
}

bool TovMainWnd::SkinDresses() const
{
    return CommonData->IsSkinned();
}

bool TovMainWnd::IsHotWindow() const
{
    const TsSkinManager* skin = CommonData ? CommonData->ActiveManager() : nullptr;
    // The manager holds one hot window, so at most one widget per manager counts as hot.
    return skin && window_ && skin->HotWindow() == window_;
}

void TovMainWnd::RefreshWindowInfo()
{
    // A window, or a widget that is gone, sits at (0, 0).
    OffsetInParent = window_ ? OffsetInParentOf(window_) : QPoint();
}

TBitmap& TovMainWnd::PrepareAdapterCache()
{
    RefreshWindowInfo();
    CommonData->PrepareCache();
    return *CommonData->CacheBitmap;
}

void TovMainWnd::ReportHot(bool inside)
{
    TsSkinManager* skin = CommonData ? CommonData->ActiveManager() : nullptr;
    if (!skin || !window_)
        return;
    // A disabled widget never becomes hot. Leaving clears the hot window only when it is this
    // widget, so a neighbour already entered keeps it.
    if (inside && window_->isEnabled() && !IsHotWindow())
        skin->SetHotWindow(window_);
    else if (!inside && IsHotWindow())
        skin->SetHotWindow(nullptr);
}

bool TovMainWnd::eventFilter(QObject* watched, QEvent* event)
{
    // Events of other objects, and any event after Disconnect, pass through untouched.
    if (watched != window_ || Uninstalled)
        return false;
    return AdapterProc(event);
}

bool TovMainWnd::AdapterProc(QEvent* event)
{
    // These run whether or not the skin is active, so hover and size stay tracked for when it
    // turns on.
    switch (event->type()) {
    case QEvent::Resize:
        CommonData->Invalidate(TRepaint::Leave);
        break;
    case QEvent::Enter:
    case QEvent::MouseMove:
    case QEvent::HoverMove:
        ReportHot(true);
        break;
    case QEvent::Leave:
        ReportHot(false);
        break;
    default:
        break;
    }
    // Skin commands are handled before the skinned check, so SkinCmdSetSkin can dress a widget
    // while the skin is off.
    if (event->type() == SkinCommandEvent::EventType())
        return HandleSkinCommand(*static_cast<SkinCommandEvent*>(event));
    if (!IsSkinnedNow())
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        // The look is applied at the first skinned paint after install or after a skin change.
        if (!LookApplied)
            ApplySkinLook();
        return PaintWindow(*static_cast<QPaintEvent*>(event));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
        // Focus and enable changes only invalidate the cache and ask for a repaint; the event
        // still reaches the widget.
        CommonData->HandleMessage(event);
        CommonData->Invalidate(TRepaint::Leave);
        window_->update();
        return false;
    case QEvent::Enter:
    case QEvent::Leave:
        CommonData->SetPointerInside(event->type() == QEvent::Enter);
        CommonData->Invalidate(TRepaint::Leave);
        window_->update();
        return false;
    case QEvent::Move:
    case QEvent::Show:
        CommonData->Invalidate(TRepaint::Leave);
        return false;
    default:
        return false;
    }
}

bool TovMainWnd::HandleSkinCommand(SkinCommandEvent& command)
{
    TsCommonData& data = *CommonData;
    // own: the command comes from the manager that dresses this widget. Other managers' commands
    // are still passed on to the children.
    const bool own = ManagerIn(command) == data.ActiveManager();
    // A widget that answers for itself only has its look state updated, and the command still
    // reaches it.
    if (WindowAnswers) {
        if (command.SubCommand == SkinCmdRemoveSkin && own)
            RestoreLook();
        else if (command.SubCommand == SkinCmdSetSkin || command.SubCommand == SkinCmdRefresh)
            LookApplied = false;
        return false;
    }
    switch (command.SubCommand) {
    case SkinCmdSetSkin:
        if (own)
            FollowSkinChange();
        ForwardToChildren(command);
        return true;
    case SkinCmdRemoveSkin:
        if (own) {
            RestoreLook();
            data.HandleMessage(&command);
            window_->update();
        }
        ForwardToChildren(command);
        return true;
    case SkinCmdRefresh:
        if (own) {
            data.SuspendPaint(false);
            FollowSkinChange();
        }
        ForwardToChildren(command);
        return true;
    case SkinCmdStopFading:
        ForwardToChildren(command);
        return true;
    case SkinCmdIsSkinned:
        // Installed adapters answer for their widget also while the skin is
        // off, so that the next skin reaches them.
        Answer(command, 1);
        return true;
    default:
        break;
    }
    // The rest needs an active skin; unknown sub-commands then go to the common data.
    if (!IsSkinnedNow())
        return false;
    switch (command.SubCommand) {
    case SkinCmdParentUpdated:
        // Held-back painting is checked again, and a repaint is asked for only when painting has
        // just been released.
        if (data.PaintSuspended()) {
            data.SuspendPaint(data.IsPaintSuspended());
            if (!data.PaintSuspended())
                window_->update();
        }
        data.MakeUpSkippedPaint();
        return true;
    case SkinCmdIsBusy:
        Answer(command, data.PaintSuspended());
        return true;
    case SkinCmdPrepareCache:
        // Painted now, as asked (a fade about to start): a shared picture is looked up again.
        if (data.ShowsShared())
            data.Invalidate(TRepaint::Leave);
        PaintShownCache();
        return true;
    case SkinCmdGetBackground:
        if (BackgroundRequest* request = BackgroundRequestIn(command)) {
            PaintShownCache();
            // Children read the answer as their background: one over an own corner reads the widget's own pixels.
            if (!data.OwnCorners().empty() && ChildOverCorners(*window_, data.OwnCorners(), *data.CacheImage()))
                data.KeepWholePicture();
            // State 1 is answered while the widget is hot.
            data.AnswerBackgroundRequest(*request, data.IsHot() ? 1 : 0, window_);
        }
        return true;
    default:
        return data.HandleMessage(&command);
    }
}

void TovMainWnd::FollowSkinChange()
{
    CommonData->UpdateIndexes();
    // A skin without the widget's section leaves it to its own look: nothing
    // of the skin before (its text colours, its style) stays on it.
    if (!SkinDresses())
        RestoreLook();
    // Whether dressed or given back, the widget repaints; the look is pushed at that paint when
    // the skin dresses it.
    LookApplied = false;
    window_->update();
}

void TovMainWnd::ForwardToChildren(SkinCommandEvent& command)
{
    if (window_)
        BroadcastSkinCommand(window_, command);
}

void TovMainWnd::PaintCache()
{
    // InDialog is the flat mode: a plain base colour in a border-colour frame instead of the
    // section.
    PaintAdapterCache(*CommonData, window_, InDialog);
}

void TovMainWnd::PaintPicture(const TControlCanvas& canvas)
{
    PaintAdapterPicture(canvas, *CommonData, *window_, InDialog);
}

bool TovMainWnd::PictureKey(TPaintKey&) const
{
    return false;
}

void TovMainWnd::PaintShownCache()
{
    TsCommonData& data = *CommonData;
    // Children ask for the background at each of their paints.
    if (!data.BackgroundDirty() && data.ShowsShared())
        return;
    TPaintKey key;
    const auto paintOwn = [this, &data] { PaintOwnCache(data, [this] { PaintCache(); }); };
    // Without a key the widget keeps its own cache; its device picture is remade only when the
    // cache was dirty or none exists yet.
    if (!PictureKey(key)) {
        // Read before paintOwn, which may repaint the cache and mark it painted.
        const bool dirty = data.BackgroundDirty();
        paintOwn();
        if (dirty || !devicePicture_)
            ShowOwnDevicePicture();
        return;
    }
    // A device picture of the widget's own is dropped; ShowDevicePicture below finds or paints the
    // shared one.
    devicePicture_.reset();
    // With the background beneath: a picture found under it is this widget's to the last pixel.
    TPaintKey exact = key;
    AddBackgroundBeneath(exact, *window_);
    if (std::shared_ptr<const TBitmap> picture = TPaintCache::Shared().Find(exact)) {
        data.ShowShared(std::move(picture));
    } else {
        // Invalidated so that paintOwn repaints even when the cache looked clean while it was
        // showing a shared picture.
        data.Invalidate(TRepaint::Leave);
        paintOwn();
        ShareOwnPicture(key, exact);
    }
    ShowDevicePicture(std::move(exact));
}

void TovMainWnd::ShareOwnPicture(const TPaintKey& key, const TPaintKey& exact)
{
    TsCommonData& data = *CommonData;
    TBitmap painted = data.TakeOwnCache();
    if (painted.Empty())
        return;
    TPaintCache& store = TPaintCache::Shared();
    // Device pictures are made from the 1x one as it is: those stay under the exact key.
    if (window_->devicePixelRatioF() == 1.0) {
        // At 1x, a picture stored under the looser key is reused when it differs from this one
        // only in corner patches; the widget then keeps just those corners.
        std::shared_ptr<const TBitmap> alike = store.Find(key);
        if (!alike) {
            data.ShowShared(store.Keep(key, data.ActiveManager(), std::move(painted)));
            return;
        }
        std::optional<TCornerPatches> corners = CornerPatchesBetween(painted, *alike);
        if (corners) {
            data.ShowShared(std::move(alike), std::move(*corners));
            return;
        }
    }
    // Otherwise the painted picture is stored under the exact key, which includes the background
    // beneath.
    data.ShowShared(store.Keep(exact, data.ActiveManager(), std::move(painted)));
}

bool TovMainWnd::PaintDevice(TBitmap& device, double ratio)
{
    // An adapter that does not paint on a canvas has no device picture, and DrawCache draws the 1x
    // cache instead.
    return PaintsOnCanvas()
        && PaintOnDeviceCanvas(device, ratio, [this](const TControlCanvas& canvas) { PaintPicture(canvas); });
}

TControlCanvas TovMainWnd::CacheCanvas(TBitmap& cache) const
{
    return TControlCanvas{cache, *CommonData, BeneathOf(*window_, *CommonData), PointOf(OffsetInParent)};
}

bool TovMainWnd::PaintOnDeviceCanvas(TBitmap& device, double ratio,
                                     const std::function<void(const TControlCanvas&)>& paint)
{
    // Without a section, no device picture.
    return CommonData->Section()
        && PaintDevicePicture(device, *CommonData, BeneathOf(*window_, *CommonData), OffsetInParent, window_->size(),
                              ratio, paint);
}

void TovMainWnd::ShowDevicePicture(TPaintKey key)
{
    // The 1x picture stays what children read their background from.
    const double ratio = window_->devicePixelRatioF();
    if (ratio == 1.0)
        return;
    TPaintCache& store = TPaintCache::Shared();
    // The device picture is stored under the same key plus a marker, next to the 1x one.
    key.Add("device");
    // A device picture already made for a widget that looks alike is reused.
    if ((devicePicture_ = store.Find(key)))
        return;
    if (TBitmap device; PaintDevice(device, ratio) && !device.Empty())
        devicePicture_ = store.Keep(key, CommonData->ActiveManager(), std::move(device));
}

void TovMainWnd::ShowOwnDevicePicture()
{
    devicePicture_.reset();
    const double ratio = window_->devicePixelRatioF();
    // Kept by this adapter only, not in the shared store.
    if (TBitmap device; ratio != 1.0 && PaintDevice(device, ratio) && !device.Empty())
        devicePicture_ = std::make_shared<const TBitmap>(std::move(device));
}

bool TovMainWnd::PaintWindow(QPaintEvent&)
{
    return false;
}

bool TovMainWnd::ShowCache(QPaintEvent& event, bool repaintFirst, bool coversWidget)
{
    // While painting is skipped, nothing is drawn and true keeps the widget from painting too.
    if (CommonData->SkipsPaint(window_))
        return true;
    if (repaintFirst)
        CommonData->Invalidate(TRepaint::Leave);
    PaintShownCache();
    DrawCache(event, window_);
    return coversWidget;
}

void TovMainWnd::DrawCache(QPaintEvent& event, QWidget* target, QPoint at)
{
    const TBitmap* cache = CommonData->CacheImage();
    if (!cache || cache->Empty())
        return;
    QPainter painter(target);
    painter.setClipRegion(event.region());
    const double ratio = target->devicePixelRatioF();
    // The device picture is used only when its size equals the cache's size in device pixels at
    // the target's ratio; one made for another ratio falls back to the 1x cache.
    if (devicePicture_ && devicePicture_->Width() == DevicePixels(cache->Width(), ratio)
        && devicePicture_->Height() == DevicePixels(cache->Height(), ratio))
        DrawDeviceBitmap(painter, at, *devicePicture_, ratio);
    else {
        DrawBitmap(painter, at, *cache, TImageAlpha::Premultiplied);
        // Own corners go over a shared picture, bringing back this widget's pixels where it
        // differs.
        for (const TCornerPatch& corner : CommonData->OwnCorners())
            DrawBitmap(painter, at + QPoint(corner.Area.Left, corner.Area.Top), corner.Pixels,
                       TImageAlpha::Premultiplied);
    }
}

void PaintAdapterCache(TsCommonData& data, QWidget* window, bool flatMode)
{
    if (!data.BackgroundDirty() || !window)
        return;
    if (!data.CacheBitmap)
        data.CacheBitmap = std::make_unique<TBitmap>();
    TBitmap& cache = *data.CacheBitmap;
    // The cache is remade as a 24-bit bitmap when the size or the format differs; otherwise it is
    // painted over in place.
    if (cache.Width() != window->width() || cache.Height() != window->height()
        || cache.PixelFormat() != TPixelFormat::pf24bit)
        cache = NewBitmap24(window->width(), window->height());
    PaintAdapterPicture(TControlCanvas{cache, data, BeneathOf(*window, data), PointOf(OffsetInParentOf(window))}, data,
                        *window, flatMode);
    data.CachePainted();
}

void PaintAdapterPicture(const TControlCanvas& canvas, const TsCommonData& data, const QWidget& window, bool flatMode)
{
    const TsSkinManager& skin = canvas.Pictures();
    const TRect whole = canvas.Place(TRect{0, 0, window.width(), window.height()});
    // A BorderColor of clFuchsia means the skin has no flat border, so the section is painted
    // instead.
    if (flatMode && skin.SkinData.BorderColor != clFuchsia) {
        // The window colour under the skin: what the adapter gave the widget
        // (an edit's skin colour), not the plain palette's, which a dark skin
        // would show as a white field.
        const int line = DevicePixels(1, canvas.Ratio);
        FillRectColor(canvas.Bitmap, whole, TColorOf(window.palette().color(QPalette::Base)));
        FillFrameColor(canvas.Bitmap, whole, skin.SkinData.BorderColor, line, line, line, line);
    } else if (data.Section()) {
        // A window (no parent) is never lit; a child is lit while it or the common data has focus,
        // or while the pointer is inside.
        const bool lit = window.parentWidget() && (data.HasFocus() || window.hasFocus() || data.MouseInside());
        PaintControlItem(canvas.Skin, canvas.Beneath, true, !flatMode, canvas.Bitmap, canvas.Origin, whole,
                         lit ? 1 : 0);
    }
}

BackgroundRef BeneathOf(const QWidget& window, const TsCommonData& data)
{
    if (window.parentWidget())
        return ParentBackgroundOf(&window);
    // A window has no parent picture: Ready is false, so the bitmap is never read and the owner
    // colour fills the cache.
    return BackgroundRef{nullptr, -99, -99, data.OwnerColor(), false};
}

void FillFromParentBackground(TBitmap& cache, const BackgroundRef& beneath, TPoint P)
{
    const TRect whole{0, 0, cache.Width(), cache.Height()};
    // The source is the widget's spot in the parent's bitmap: beneath's offset plus P. With
    // beneath at (5, 5), P at (10, 20) and a 30x10 cache, it is (15, 25)-(45, 35). Without a ready
    // bitmap the fill colour is used, and clFuchsia leaves the cache untouched.
    if (beneath.Ready && beneath.Bmp)
        CopyBitmapRect(cache, whole, *beneath.Bmp,
                       TRect{beneath.X + P.X, beneath.Y + P.Y, beneath.X + P.X + cache.Width(),
                             beneath.Y + P.Y + cache.Height()});
    else if (beneath.FillColor != clFuchsia)
        FillRectColor(cache, whole, beneath.FillColor);
}

void RepairAdapterCorners(TsCommonData& data, int state, const TovMainWnd& adapter)
{
    // Adapters in a dialog keep their corners as painted.
    if (!adapter.InDialog)
        RestoreCacheCorners(data, state, 15);
}
