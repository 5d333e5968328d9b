/*
 * Keeps one control's skin state: the section it wears, the indexes that section resolves to in
 * the active manager, and the background picture it paints (its own bitmap, or a shared picture
 * with corner patches). SetSkinSection or SetSkinManager lead to UpdateIndexes, which then calls
 * UpdateCacheFlags. Loaded picks a default section for the control. Controls talk to each other
 * through skin command events: children ask their parent whether it is busy, what colour it has,
 * and what background lies behind them. HandleMessage routes those commands and also the Qt move,
 * resize, focus and mouse events. A static registry of live states feeds the cache byte count.
 */
#include "controls/core/sCommonData.h"

#include "controls/core/ControlKinds.h"
#include "controls/core/PaintCache.h"
#include "controls/core/SkinCommands.h"
#include "controls/core/ovGlowEffect.h"
#include "engine/sSkinManager.h"
#include "render/QtColor.h"
#include "graphics/sGraphUtils.h"
#include "render/sBitmapCopy.h"
#include "render/sMaskPaint.h"

#include <QApplication>
#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <optional>
#include <unordered_set>
#include <utility>

namespace {

// True when kind lies in any inclusive [First, Last] range. An empty range list gives false.
template <class Ranges>
bool InRanges(int kind, const Ranges& ranges)
{
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [kind](const TKindRange& r) { return kind >= r.First && kind <= r.Last; });
}

// Each char goes through unsigned char first, because toupper is undefined for negative values
// other than EOF.
std::string UpperCase(std::string text)
{
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The section values of a state: the normal ones for 0, the hot ones otherwise.
struct TStateLook
{
    TColor C;
    int T;
    int IP;
    int GP;
};

// Fills C, T, IP and GP from the section's colour (through ColorToRGB), transparency, image
// percent and gradient percent, in that order.
TStateLook LookOf(const TsGeneralData& section, int state)
{
    if (state == 0)
        return {ColorToRGB(section.Color), section.Transparency, section.ImagePercent, section.GradientPercent};
    return {ColorToRGB(section.HotColor), section.HotTransparency, section.HotImagePercent, section.HotGradientPercent};
}

// The Visible flag of a control: shown, or to be shown with its parent.
bool IsShownFlag(const QWidget* widget)
{
    // isVisibleTo(parent) is true for a control that would show once its parent shows. A control
    // without a parent falls back to isVisible.
    return widget->parentWidget() ? widget->isVisibleTo(widget->parentWidget()) : widget->isVisible();
}

bool IsSubCommand(const QEvent* event)
{
    return event->type() == SkinCommandEvent::EventType();
}

// Every control's skin state, for the cache bytes query. Never destroyed: a
// program may free widgets after the static objects of the style are gone.
std::unordered_set<const TsCommonData*>& LiveSkinStates()
{
    // The constructor inserts each state and the destructor erases it, so the set holds exactly
    // the states that exist.
    static auto* states = new std::unordered_set<const TsCommonData*>;
    return *states;
}

} // namespace

bool IsNoHotKind(int kind)
{
    return InRanges(kind, NoHotKinds);
}

bool IsNoGlowKind(int kind)
{
    return InRanges(kind, NoGlowKinds);
}

bool IsFrameRedrawKind(int kind)
{
    return InRanges(kind, FrameRedrawKinds);
}

// The first entry whose ranges contain kind wins. An unmatched kind gives "", which DefaultSection
// then replaces with the class name.
const char* DefaultSectionOfKind(int kind)
{
    for (const TKindSection& entry : KindSections())
        if (InRanges(kind, entry.Kinds))
            return entry.Section;
    return "";
}

// clFuchsia marks "no colour": a null widget returns it, and a skinned control asked for its
// colour gets it as the default answer. The recursion climbs parents that show through and stops
// at a null parent.
TColor ParentColorOf(QWidget* control)
{
    if (!control)
        return clFuchsia;
    if (SendSkinCommand(control, SkinCmdIsSkinned, 0) == 1)
        return TColor(SendSkinCommand(control, SkinCmdGetColor, clFuchsia));
    return ShowsParentThrough(control) ? ParentColorOf(control->parentWidget()) : WidgetColor(control);
}

// Without withCache the bitmap is created later, by PrepareCache.
TsCommonData::TsCommonData(QObject* owner, bool withCache) : TsControlSkin(owner)
{
    if (withCache)
        CacheBitmap = std::make_unique<TBitmap>();
    LiveSkinStates().insert(this);
}

TsCommonData::~TsCommonData()
{
    // Set first so that IsSkinned, IsHot, Invalidate and NotifyOwnerOfManager treat the state as
    // gone while the glow is hidden.
    destroying_ = true;
    HideOwnGlow();
    LiveSkinStates().erase(this);
}

void TsCommonData::SetSkinSection(const std::string& value)
{
    // An empty name becomes "UNKNOWN". Names are compared in upper case, so setting "edit" over
    // "EDIT" changes nothing and sends no notice.
    const std::string name = value.empty() ? std::string("UNKNOWN") : UpperCase(value);
    if (name == skinSection_)
        return;
    skinSection_ = name;
    const TsSkinManager* skin = ActiveManager();
    if (!skin || skin->SectionArray.empty())
        SectionIndex = -1;
    else
        UpdateIndexes();
    NotifyOwnerOfManager();
}

void TsCommonData::SetSkinManager(TsSkinManager* value)
{
    // The default manager is stored as nullptr, so choosing it while none is set is a no-op.
    if (value == TsSkinManager::DefaultManager())
        value = nullptr;
    if (value == skinManager_)
        return;
    skinManager_ = value;
    if (ActiveManager())
        UpdateIndexes();
    else
        SectionIndex = -1;
    NotifyOwnerOfManager();
}

void TsCommonData::SetCustomColor(bool value)
{
    if (value == CustomColor)
        return;
    CustomColor = value;
    // Edit fields re-read their palette. TakeEditColors leaves the base colour alone while
    // CustomColor is set.
    if (IsEditField() && IsSkinned())
        TakeEditColors(true);
    Invalidate();
}

void TsCommonData::SetCustomFont(bool value)
{
    if (value == customFont_)
        return;
    customFont_ = value;
    Invalidate();
}

bool TsCommonData::IsSkinned(bool checkActive) const
{
    const TsSkinManager* skin = ActiveManager();
    // Skinned needs a manager, a section index that the manager accepts, an owner object, and a
    // state that is not being destroyed. checkActive also requires the skin to be active.
    if (!skin || SectionIndex < 0 || destroying_ || !ownerObject_ || !skin->IsValidSection(SectionIndex))
        return false;
    return !checkActive || skin->SkinData.Active;
}

void TsCommonData::UpdateIndexes()
{
    Invalidate(TRepaint::Leave);
    const TsSkinManager* skin = ActiveManager();
    // A control inside a window looks up only what it wears itself; a form's
    // skinning draws its section with the frame's other parts.
    std::optional<TsSkinModel::TOwnLookups> own;
    if (skin && ownerControl_ && !ownerControl_->isWindow())
        own.emplace(*skin);
    SectionIndex = skin ? skin->SectionIndexOf(skinSection_) : -1;
    // Both are rebuilt from scratch. When no section resolves, the early return below leaves them
    // at 0.
    backgroundDependency_ = 0;
    cacheFlags_ = 0;
    const TsGeneralData* section = Section();
    if (!section) {
        TextureIndex = HotTextureIndex = -1;
        return;
    }
    // The bits collect what the background depends on: 4 for an image, and the first gradient's
    // mode maps 0 to 2, 1 to 1 and 2 to 3. For example, an image with mode 1 gives 4 | 1 = 5.
    // Other modes add nothing.
    if (section->ImagePercent != 0)
        backgroundDependency_ |= 4;
    if (section->GradientPercent != 0 && !section->GradientArray.empty()) {
        static constexpr std::uint16_t byMode[3] = {2, 1, 3};
        const int mode = section->GradientArray.front().Mode;
        if (mode >= 0 && mode <= 2)
            backgroundDependency_ |= byMode[mode];
    }
    BorderMaskIndex = section->BorderIndex;
    TextureIndex = skin->TextureIndexOf(SectionIndex, skinSection_, "PATTERN");
    HotTextureIndex = skin->TextureIndexOf(SectionIndex, skinSection_, "HOTPATTERN");
    UpdateCacheFlags(false);
}

void TsCommonData::UpdateCacheFlags(bool recursive)
{
    // Only bit 1 is recomputed here. It is set for a container that draws no cache of its own, and
    // other bits are kept.
    cacheFlags_ &= std::uint16_t(~1u);
    if (IsContainer() && !NeedsCache())
        cacheFlags_ |= 1;
    // Children receive argument 1, which makes HandleSkinCommand recompute them recursively, so
    // the whole subtree is refreshed. The parent goes first because a fully transparent child's
    // NeedsCache reads the parent's bit 1.
    if (recursive)
        SendToChildren(SkinCmdCacheFlags, 1);
}

bool TsCommonData::NeedsCache() const
{
    if (!IsSkinned())
        return false;
    const TsSkinManager& skin = *ActiveManager();
    // A border whose left plus right or top plus bottom widths exceed 30 needs a cache. For
    // example, 16 + 16 = 32 does, while 15 + 15 does not.
    if (skin.IsValidMask(BorderMaskIndex)
        && (skin.MaskWL(BorderMaskIndex) + skin.MaskWR(BorderMaskIndex) > 30
            || skin.MaskWT(BorderMaskIndex) + skin.MaskWB(BorderMaskIndex) > 30))
        return true;
    const TsGeneralData& section = *Section();
    // A fully transparent control needs its own cache only when it has no parent, or when the
    // parent does not have bit 1 set.
    if (section.Transparency == 100) {
        QWidget* parent = OwnerParent();
        return !parent || (SendSkinCommand(parent, SkinCmdCacheFlags, 0) & 1) == 0;
    }
    if (section.Transparency > 0)
        return true;
    return section.ImagePercent != 0 || section.GradientPercent != 0;
}

void TsCommonData::PrepareCache()
{
    // Dropping the shared picture and corners makes CacheImage return the control's own bitmap
    // again.
    sharedPicture_.reset();
    ownCorners_.clear();
    if (!CacheBitmap)
        CacheBitmap = std::make_unique<TBitmap>();
    const int width = ownerControl_ ? ownerControl_->width() : 0, height = ownerControl_ ? ownerControl_->height() : 0;
    // The bitmap is reallocated only when the size or format changes, so repeated calls at the
    // same size keep its pixels. A state without a control gets a 0 x 0 bitmap.
    if (CacheBitmap->Width() != width || CacheBitmap->Height() != height
        || CacheBitmap->PixelFormat() != TPixelFormat::pf24bit)
        *CacheBitmap = NewBitmap24(width, height);
}

void TsCommonData::DefaultSection()
{
    // A section chosen earlier is only resolved again, not replaced.
    if (!skinSection_.empty()) {
        UpdateIndexes();
        return;
    }
    // The kind's default section comes first, then the owner's class name, which SetSkinSection
    // upper-cases.
    std::string name = DefaultSectionOfKind(controlKind_);
    if (name.empty() && ownerObject_)
        name = ownerObject_->metaObject()->className();
    SetSkinSection(name);
}

void TsCommonData::Loaded()
{
    DefaultSection();
    if (!IsSkinned() || !OwnerParent())
        return;
    NotifyForm();
    if (IsEditField())
        TakeEditColors(true);
}

void TsCommonData::Invalidate(TRepaint repaint)
{
    // The background is always marked dirty. A repaint is queued only for TRepaint::Ask, and only
    // for a living control that has a parent.
    backgroundDirty_ = true;
    if (repaint == TRepaint::Ask && ownerControl_ && !destroying_ && ownerControl_->parentWidget())
        ownerControl_->update();
}

void TsCommonData::BeginUpdate()
{
    paintSuspended_ = true;
    // The update state is a single flag with no nesting count, so one EndUpdate clears it however
    // many BeginUpdate calls came before.
    SendSkinCommand(ownerControl_ ? ownerControl_.data() : ownerObject_.data(), SkinCmdBeginUpdate, 0);
}

void TsCommonData::EndUpdate()
{
    paintSuspended_ = false;
    SendSkinCommand(ownerControl_ ? ownerControl_.data() : ownerObject_.data(), SkinCmdEndUpdate, 0);
}

bool TsCommonData::IsPaintSuspended() const
{
    // Without a manager nothing is suspended, even when the flag is set.
    if (!ActiveManager())
        return false;
    if (paintSuspended_)
        return true;
    QWidget* parent = OwnerParent();
    // The parent's busy answer also sets its childrenWaiting_, so the parent calls this control
    // back later through ReleaseWaitingChildren.
    return parent && SendSkinCommand(parent, SkinCmdIsBusy, 0) == 1;
}

bool TsCommonData::SkipsPaint(QWidget* surface)
{
    if (!IsPaintSuspended())
        return false;
    // Each surface is recorded once. MakeUpSkippedPaint repaints it after the parent finishes.
    if (!skippedSurfaces_.contains(surface))
        skippedSurfaces_.append(surface);
    return true;
}

void TsCommonData::ReleaseWaitingChildren(QWidget* container)
{
    // Acts only when some child asked while this control was busy and it is now neither dirty nor
    // suspended. The ParentUpdated command sent here becomes MakeUpSkippedPaint in each child.
    if (!childrenWaiting_ || backgroundDirty_ || paintSuspended_)
        return;
    childrenWaiting_ = false;
    SendToChildWidgets(container, SkinCmdParentUpdated, 0);
}

void TsCommonData::MakeUpSkippedPaint()
{
    // update(), not repaint(): the parent is still in its paint.
    for (const QPointer<QWidget>& surface : std::exchange(skippedSurfaces_, {}))
        if (surface)
            surface->update();
}

bool TsCommonData::IsHot() const
{
    if (!ownerControl_ || !ownerControl_->isEnabled() || destroying_)
        return false;
    // Focus makes any kind hot, but the mouse makes only kinds that are not in the no-hot ranges
    // hot.
    if (hasFocus_ || ownerControl_->hasFocus())
        return true;
    return mouseInside_ && !IsNoHotKind(controlKind_);
}

bool TsCommonData::IsTransparent() const
{
    const TsGeneralData* section = Section();
    return section && section->Transparency > 0;
}

bool TsCommonData::FollowsParentBackground() const
{
    // Unskinned, tab-sheet, control-less and hidden controls, and controls told to follow, always
    // take their parent's background.
    if (followsParent_ || !IsSkinned() || controlKind_ == KindCode(TControlKind::TabSheet)
        || !ownerControl_ || !IsShownFlag(ownerControl_))
        return true;
    // A disabled or partly transparent control follows unless its parent answers 0 to the
    // transparency query.
    if (!ownerControl_->isEnabled() || Section()->Transparency > 0) {
        QWidget* parent = OwnerParent();
        return !parent || SendSkinCommand(parent, SkinCmdIsTransparent, 0) != 0;
    }
    return false;
}

TColor TsCommonData::EffectiveColor(int state) const
{
    if (!IsSkinned())
        return OwnerColor();
    const TStateLook look = LookOf(*Section(), state);
    // An opaque section gives its own colour, or the owner's colour when CustomColor is set.
    if (look.T == 0)
        return CustomColor ? OwnerColor() : look.C;
    const TColor parent = ParentColor();
    if (look.T >= 100)
        return parent;
    // The mix factor is T / 100, so T = 40 gives 0.4. A state without a control mixes with factor
    // 0.
    return MixColor(ColorToRGB(parent), look.C, ownerControl_ ? look.T / 100.0 : 0.0);
}

BackgroundRef TsCommonData::BackgroundForChildren() const
{
    // A skinned control with a parent passes its parent's answer on. Otherwise children get a
    // plain fill of the normal-state colour.
    if (IsSkinned() && OwnerParent()) {
        BackgroundRequest request;
        request.Asker = ownerControl_;
        RequestParentBackground(request, OwnerParent(), false);
        return BackgroundOfAnswer(request);
    }
    BackgroundRef colour;
    colour.FillColor = EffectiveColor(0);
    return colour;
}

void TsCommonData::AnswerBackgroundRequest(BackgroundRequest& request, int state, QWidget* window) const
{
    // Kind 1 answers with a colour (and may also carry Bmp), and kind 2 answers with a picture.
    if (!IsSkinned() || CustomColor) {
        request.Kind = 1;
        request.Color = OwnerColor();
        return;
    }
    const TsSkinManager& skin = *ActiveManager();
    const TStateLook look = LookOf(*Section(), state);
    // An opaque section with no image or gradient is a plain colour. It is filled straight into
    // the request's DC when asked to draw.
    if (look.T == 0 && look.IP <= 0 && look.GP <= 0) {
        request.Kind = 1;
        request.Bmp = AnsweredPicture();
        request.Color = EffectiveColor(state);
        if (request.DrawIt && request.DC)
            FillRectColor(*request.DC, request.Area, request.Color);
        return;
    }
    const int border = BorderMaskIndex;
    // Thin means both the horizontal and the vertical border sums are at most 24: 12 + 12 passes,
    // 13 + 12 does not. A missing mask counts as thin.
    const bool thin = !skin.IsValidMask(border)
        || (skin.MaskWL(border) + skin.MaskWR(border) <= 24 && skin.MaskWT(border) + skin.MaskWB(border) < 25);
    if (look.T == 100 && thin) {
        if (QWidget* parent = OwnerParent()) {
            AskParentBackground(parent, request);
            // A picture answer from the parent is in the parent's coordinates, so the control's
            // position is added. A control at (10, 5) with offset (0, 0) reads from (10, 5).
            if (request.Kind == 2) {
                request.OffsetX += ownerControl_->x();
                request.OffsetY += ownerControl_->y();
            }
        } else if (QWidget* windowParent = window ? window->parentWidget() : nullptr) {
            // With no control parent, the window's parent is asked only for the background, not to
            // draw it.
            request.DrawIt = false;
            AskParentBackground(windowParent, request);
        } else {
            request.Kind = 1;
            request.Color = skin.GlobalColor();
        }
        return;
    }
    const TBitmap* picture = CacheImage();
    if (!picture || picture->Empty()) {
        request.Kind = 1;
        // With no cache to give, a partly transparent control answers clFuchsia, and a fully
        // transparent one answers its parent's colour.
        request.Color = look.T != 100 ? clFuchsia : ParentColor();
        return;
    }
    request.Kind = 2;
    if (request.DrawIt && request.DC) {
        const TRect& a = request.Area;
        const TRect from{request.OffsetX, request.OffsetY, request.OffsetX + a.Width(), request.OffsetY + a.Height()};
        // With corner patches, a patched copy from WholePicture is read, so the corners show in
        // the copied area.
        CopyBitmapRect(*request.DC, a, ownCorners_.empty() ? *picture : WholePicture(), from);
        return;
    }
    request.Bmp = AnsweredPicture();
    // The caller gets the whole picture, so the offsets are reset to its origin.
    request.OffsetX = request.OffsetY = 0;
}

int TsCommonData::MaxBorderWidth() const
{
    const TsSkinManager* skin = ActiveManager();
    // A border mask flagged bfActiveOnly counts as no border. Otherwise the widest of the four
    // sides is returned.
    if (!skin || !skin->IsValidMask(BorderMaskIndex)
        || (skin->MaskArray[std::size_t(BorderMaskIndex)].StretchMode & bfActiveOnly))
        return 0;
    const int i = BorderMaskIndex;
    return std::max({skin->MaskWL(i), skin->MaskWT(i), skin->MaskWR(i), skin->MaskWB(i)});
}

void TsCommonData::ShowGlow(bool hideOnly, QWidget* window)
{
    TsSkinManager* skin = ActiveManager();
    const TsGeneralData* section = Section();
    if (!skin || !skin->AllowGlowing() || !section || section->GlowCount < 1)
        return;
    QWidget* subject = ownerControl_ ? ownerControl_.data() : window;
    // A held left button hides the glow, as does leaving, a disabled control, or hideOnly while a
    // glow is already shown. A window asking on its own (no control) skips this check.
    const bool pressed = QGuiApplication::mouseButtons() & Qt::LeftButton;
    // Kinds without glow and disabled controls never glow, whoever asks.
    const bool shows = !IsNoGlowKind(controlKind_) && (!ownerControl_ || ownerControl_->isEnabled());
    if (ownerControl_ && (!shows || !mouseInside_ || pressed || (hideOnly && glowHandle_ >= 0))) {
        HideOwnGlow();
        return;
    }
    // A control sits on a form; a form's title button stands for itself.
    if (!subject || (ownerControl_ && subject->isWindow()))
        return;
    // rect is in global coordinates, while clip is the visible region's bounding box in the
    // subject's own coordinates.
    const QPoint origin = subject->mapToGlobal(QPoint(0, 0));
    const TRect rect{origin.x(), origin.y(), origin.x() + subject->width(), origin.y() + subject->height()};
    const QRect visible = subject->visibleRegion().boundingRect();
    const TRect clip{visible.left(), visible.top(), visible.left() + visible.width(), visible.top() + visible.height()};
    HideOwnGlow(); // one layer per control
    glowHandle_ = CreateGlow(rect, clip, skinSection_, skin, subject->window(), section->GlowMargin, "GLOW", this);
}

void TsCommonData::HideOwnGlow()
{
    // The handle is reset even when no glow was shown, so repeated calls are harmless.
    if (glowHandle_ >= 0)
        HideGlow(glowHandle_, this);
    glowHandle_ = -1;
}

const TBitmap* TsCommonData::ScreenImage() const
{
    // A frame set as shown overrides the cache.
    return shownFrame_ ? shownFrame_ : CacheImage();
}

const TBitmap* TsCommonData::CacheImage() const
{
    // The shared picture wins over the own bitmap. The result can be null when the state has
    // neither.
    return sharedPicture_ ? sharedPicture_.get() : CacheBitmap.get();
}

TBitmap* TsCommonData::AnsweredPicture() const
{
    // Whoever asks for the background only reads it (the request's type is
    // the one children paint into their own caches with).
    return const_cast<TBitmap*>(CacheImage());
}

void TsCommonData::ShowShared(std::shared_ptr<const TBitmap> picture, TCornerPatches corners)
{
    sharedPicture_ = std::move(picture);
    ownCorners_ = std::move(corners);
    // The own bitmap is emptied while a shared picture stands in for it. The corners are laid over
    // that picture by WholePicture.
    if (CacheBitmap)
        *CacheBitmap = TBitmap();
    CachePainted();
}

TBitmap TsCommonData::TakeOwnCache()
{
    // The own pixels are moved out and an empty bitmap is left behind. Without a cache bitmap the
    // result is empty.
    return CacheBitmap ? std::exchange(*CacheBitmap, TBitmap()) : TBitmap();
}

TBitmap TsCommonData::WholePicture() const
{
    const TBitmap* picture = CacheImage();
    if (!picture)
        return TBitmap();
    TBitmap whole = *picture;
    ApplyCornerPatches(whole, ownCorners_);
    return whole;
}

void TsCommonData::KeepWholePicture()
{
    if (ownCorners_.empty())
        return;
    // Folding the corners into one new shared picture lets later background requests copy from it
    // directly, with no patching.
    sharedPicture_ = std::make_shared<const TBitmap>(WholePicture());
    ownCorners_.clear();
}

void TsCommonData::DropPictures()
{
    // Called on Hide and RemoveSkin. The cache pointer stays, but the next paint must rebuild the
    // picture.
    sharedPicture_.reset();
    ownCorners_.clear();
    if (CacheBitmap)
        *CacheBitmap = TBitmap();
}

bool TsCommonData::HandleMessage(QEvent* event)
{
    // Skin commands return whether they were answered. Every other event returns false, so the
    // control's own handling goes on.
    if (IsSubCommand(event))
        return HandleSkinCommand(*static_cast<SkinCommandEvent*>(event));
    switch (event->type()) {
    case QEvent::Move:
        if (FollowsParentBackground()) {
            Invalidate(TRepaint::Leave);
            // Argument 1 makes the control's own ParentChanged repaint it and pass the change on
            // to its children.
            SendSkinCommand(ownerControl_, SkinCmdParentChanged, 0, 1);
        }
        HideOwnGlow();
        break;
    case QEvent::Resize:
        if (IsSkinned()) {
            Invalidate(TRepaint::Leave);
            // Only gradients depend on size here, so only then are children told that their
            // parent's background changed.
            if (Section()->GradientPercent > 0)
                SendToChildren(SkinCmdParentChanged, 1);
        }
        HideOwnGlow();
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        FocusChanged(event->type() == QEvent::FocusIn);
        break;
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
    case QEvent::EnabledChange:
        // Font and enabled changes clear the hot state. It builds up again from the next focus or
        // mouse event.
        mouseInside_ = hasFocus_ = false;
        if (ownerControl_ && !ownerControl_->isEnabled())
            HideOwnGlow();
        break;
    case QEvent::ChildAdded:
        // Only widget children concern the form.
        if (static_cast<QChildEvent*>(event)->child()->isWidgetType())
            NotifyForm();
        break;
    case QEvent::Show:
        if (CacheBitmap) {
            paintSuspended_ = false;
            Invalidate(TRepaint::Leave);
        }
        break;
    case QEvent::Hide:
        DropPictures();
        break;
    case QEvent::Enter:
        MouseEntered();
        break;
    case QEvent::Leave:
        MouseLeft();
        break;
    default:
        break;
    }
    return false;
}

bool TsCommonData::HandleSkinCommand(SkinCommandEvent& command)
{
    const int argument = command.Argument;
    switch (command.SubCommand) {
    case SkinCmdIsSkinned:
        // The answer is always 1: a control holding this state is handled by skinning, whether or
        // not a section is resolved.
        Answer(command, 1);
        return true;
    case SkinCmdIsBusy: {
        const bool busy = backgroundDirty_ || paintSuspended_;
        // Remembers that someone asked while this control was busy, so ReleaseWaitingChildren
        // calls them back.
        childrenWaiting_ = childrenWaiting_ || busy;
        Answer(command, busy);
        return true;
    }
    case SkinCmdIsPartlyHidden:
        Answer(command, partlyHidden_);
        return true;
    case SkinCmdIsTransparent:
        Answer(command, TransparencyAnswer());
        return true;
    case SkinCmdGetColor:
        if (!ownerObject_)
            return false;
        Answer(command, ColorForChildren());
        return true;
    case SkinCmdGetSection:
        // The index is shifted by one, so 0 means not skinned.
        Answer(command, IsSkinned() ? SectionIndex + 1 : 0);
        return true;
    case SkinCmdGetSkinData:
        AnswerSkinData(command, this);
        return true;
    case SkinCmdCacheFlags:
        // Argument 1 asks for a recursive recompute, not for the flags, so the command stays
        // unanswered.
        if (argument == 1) {
            UpdateCacheFlags(true);
            return false;
        }
        Answer(command, cacheFlags_);
        return true;
    case SkinCmdGetApplication:
        AnswerApplication(command);
        return true;
    case SkinCmdGetManager:
        // Only containers hand out their manager. Other controls leave the command unanswered.
        if (!IsContainer())
            return false;
        AnswerManager(command, ActiveManager());
        return true;
    default:
        ApplySkinCommand(command);
        // Commands handled there are never reported as answered.
        return false;
    }
}

void TsCommonData::ApplySkinCommand(SkinCommandEvent& command)
{
    const int argument = command.Argument;
    switch (command.SubCommand) {
    case SkinCmdSetSkin:
        // Skin changes act only when the command names this state's active manager.
        if (IsOwnManager(ManagerIn(command))) {
            UpdateIndexes();
            UpdateCacheFlags(false);
        }
        break;
    case SkinCmdRemoveSkin:
        if (IsOwnManager(ManagerIn(command)))
            RemoveSkin();
        break;
    case SkinCmdRefresh:
        if (IsOwnManager(ManagerIn(command)))
            RefreshSkin();
        break;
    case SkinCmdSetSuspended:
        paintSuspended_ = argument == 1;
        break;
    case SkinCmdParentUpdated:
        MakeUpSkippedPaint();
        break;
    case SkinCmdSetFollowsParent:
        followsParent_ = argument == 1;
        break;
    case SkinCmdTransparentDirty:
        if (IsTransparent() && argument == 1)
            Invalidate(TRepaint::Leave);
        break;
    case SkinCmdBackgroundDirty:
        Invalidate(TRepaint::Leave);
        break;
    case SkinCmdParentChanged:
        ParentChanged(argument);
        break;
    case SkinCmdSetPartlyHidden:
        partlyHidden_ = true;
        break;
    case SkinCmdGetBackground:
        if (BackgroundRequest* request = BackgroundRequestIn(command))
            AnswerBackgroundRequest(*request, IsHot() ? 1 : 0, nullptr);
        break;
    default:
        break;
    }
}

bool TsCommonData::IsOwnManager(const TsSkinManager* named) const
{
    // A manager being destroyed is already none here: its controls follow the default.
    return named == ActiveManager();
}

void TsCommonData::RemoveSkin()
{
    // Clearing the section index makes IsSkinned false. Painting stays suspended until RefreshSkin
    // or a Show clears it.
    BorderMaskIndex = SectionIndex = TextureIndex = HotTextureIndex = -1;
    paintSuspended_ = true;
    DropPictures();
    if (IsEditField())
        TakeEditColors(false);
}

void TsCommonData::RefreshSkin()
{
    // A refresh marks the background dirty, lifts suspension, and reapplies edit colours and the
    // form notice only while skinned.
    Invalidate(TRepaint::Leave);
    paintSuspended_ = false;
    if (IsSkinned()) {
        if (IsEditField())
            TakeEditColors(true);
        NotifyForm();
    }
    UpdateCacheFlags(false);
}

// Edit fields show the section's colours, or the window colours without a skin.
void TsCommonData::TakeEditColors(bool fromSkin)
{
    if (!ownerControl_)
        return;
    QPalette palette = ownerControl_->palette();
    const QPalette standard = QApplication::palette(ownerControl_);
    const TsGeneralData* section = fromSkin ? Section() : nullptr;
    // CustomColor keeps the control's base colour, and customFont_ keeps its text colour. Text
    // takes the section's FontColor[1].
    if (!CustomColor)
        palette.setColor(QPalette::Base, section ? ToQColor(section->Color) : standard.color(QPalette::Base));
    if (!customFont_)
        palette.setColor(QPalette::Text, section ? ToQColor(section->FontColor[1]) : standard.color(QPalette::Text));
    ownerControl_->setPalette(palette);
    ownerControl_->update();
}

void TsCommonData::NotifyForm()
{
    QWidget* form = ownerControl_ ? ownerControl_->window() : nullptr;
    // A control that is its own window has no form to tell.
    if (form && form != ownerControl_)
        TellControlChanged(form, ownerControl_.data());
}

void TsCommonData::NotifyOwnerOfManager()
{
    // The control sends itself Refresh or RemoveSkin with the active manager. ApplySkinCommand
    // then acts because IsOwnManager matches.
    if (!ownerControl_ || destroying_ || !ownerControl_->parentWidget())
        return;
    SendManagerCommand(ownerControl_, IsSkinned() ? SkinCmdRefresh : SkinCmdRemoveSkin, ActiveManager());
}

void TsCommonData::ParentChanged(int argument)
{
    const bool follows = FollowsParentBackground();
    if (follows)
        Invalidate(TRepaint::Leave);
    // Argument 1 repaints this control whether or not it follows. Children are sent 0, so they
    // only invalidate and pass the change further down while they follow.
    if (argument == 1 && ownerControl_)
        ownerControl_->update();
    if (follows)
        SendToChildren(SkinCmdParentChanged, 0);
}

void TsCommonData::SendToChildren(int subCommand, int argument)
{
    SendToChildWidgets(ownerControl_, subCommand, argument);
}

void SendToChildWidgets(QWidget* parent, int subCommand, int argument)
{
    if (!parent)
        return;
    // Top-level child windows are skipped. The children are copied into QPointers first, because
    // handling a command can add or delete children, and deleted ones are skipped.
    QList<QPointer<QWidget>> children;
    for (QObject* child : parent->children())
        if (child && child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
            children.append(static_cast<QWidget*>(child));
    for (const QPointer<QWidget>& child : children)
        if (child)
            SendSkinCommand(child, subCommand, 0, argument);
}

TColor TsCommonData::ColorForChildren() const
{
    if (!IsSkinned())
        return OwnerColor();
    const TsGeneralData& section = *Section();
    // Opaque gives the section colour. Fully transparent gives the parent's answer, or its widget
    // colour when that answer is clFuchsia. Otherwise each channel mixes parent P and colour C.
    const TColor C = ColorToRGB(section.Color);
    const int T = section.Transparency;
    if (T == 0)
        return C;
    QWidget* parent = OwnerParent();
    if (T == 100) {
        if (!parent)
            return OwnerColor();
        const TColor answer = ParentColorOf(parent);
        return answer == clFuchsia ? WidgetColor(parent) : answer;
    }
    const TColor P = parent ? ParentColorOf(parent) : OwnerColor();
    const int w = T * 255 / 100;
    // T = 50 gives w = 127. A parent red of 200 and section red of 100 give (127 * 100 + 100 *
    // 256) / 256 = 149.
    auto channel = [w](int p, int c) { return std::uint8_t(std::clamp((w * (p - c) + c * 256) / 256, 0, 255)); };
    return RGBColor(channel(GetRValue(P), GetRValue(C)), channel(GetGValue(P), GetGValue(C)),
                    channel(GetBValue(P), GetBValue(C)));
}

std::intptr_t TsCommonData::TransparencyAnswer() const
{
    const TsGeneralData* section = Section();
    QWidget* parent = OwnerParent();
    if (section && section->Transparency == 100 && parent)
        return SendSkinCommand(parent, SkinCmdIsTransparent, 0) & 0x7F;
    // An image or gradient always makes the control report 1.
    if (section && section->GradientPercent + section->ImagePercent > 0)
        return 1;
    return FollowsParentBackground();
}

// The colour beneath the control: its parent's as children see it, else the
// answer of a form's skinning object's window parent, else the button face.
TColor TsCommonData::ParentColor() const
{
    if (ownerControl_)
        return ParentColorOf(ownerControl_->parentWidget());
    QWidget* form = ownerObject_ ? qobject_cast<QWidget*>(ownerObject_->parent()) : nullptr;
    if (form && form->parentWidget())
        return TColor(SendSkinCommand(form->parentWidget(), SkinCmdGetColor, clFuchsia));
    return 0xFF00000F;
}

QWidget* TsCommonData::OwnerParent() const
{
    // A window has no owner parent even when it has a parent widget, so it never asks that parent
    // for colours or backgrounds.
    return ownerControl_ && !ownerControl_->isWindow() ? ownerControl_->parentWidget() : nullptr;
}

// Panels, scrolling containers, page controls, and forms' skinning objects.
bool TsCommonData::IsContainer() const
{
    // Without a control, any owner object counts as a container.
    if (!ownerControl_)
        return ownerObject_ != nullptr;
    return InRanges(controlKind_, ContainerKinds);
}

bool TsCommonData::IsEditField() const
{
    // Edit fields are the kinds whose default section is "EDIT".
    return std::string_view(DefaultSectionOfKind(controlKind_)) == "EDIT";
}

void TsCommonData::MouseEntered()
{
    if (!IsNoHotKind(controlKind_))
        mouseInside_ = true;
    if (!ownerControl_)
        return;
    if (TsSkinManager* skin = ActiveManager())
        skin->SetHotWindow(ownerControl_);
    // Push buttons and no-glow kinds do not glow on entry.
    if (!IsNoGlowKind(controlKind_) && !IsPushButtonKind(controlKind_))
        ShowGlow(false, nullptr);
    if (IsFrameRedrawKind(controlKind_)) {
        Invalidate(TRepaint::Leave);
        ownerControl_->update();
    }
}

void TsCommonData::MouseLeft()
{
    if (!IsNoHotKind(controlKind_))
        mouseInside_ = false;
    if (!IsNoGlowKind(controlKind_) && !IsPushButtonKind(controlKind_)) {
        // Every glow is hidden, so the handle is cleared directly instead of through HideOwnGlow.
        HideAllGlows();
        glowHandle_ = -1;
    }
    // Frame kinds are redrawn on leave only while they are visible.
    if (ownerControl_ && IsFrameRedrawKind(controlKind_) && ownerControl_->isVisible()) {
        Invalidate(TRepaint::Leave);
        ownerControl_->update();
    }
}

void TsCommonData::FocusChanged(bool received)
{
    // Controls that never take focus ignore focus events.
    if (!ownerControl_ || ownerControl_->focusPolicy() == Qt::NoFocus)
        return;
    Invalidate(TRepaint::Leave);
    hasFocus_ = received;
    // Gaining focus always repaints a frame kind. Losing it repaints only a visible one.
    if (IsFrameRedrawKind(controlKind_) && (received || ownerControl_->isVisible()))
        ownerControl_->update();
}

TCacheBytes CacheBytesInUse()
{
    TCacheBytes bytes;
    std::unordered_set<const TBitmap*> counted;
    // Shared pictures are counted once by address, so a picture held both by the paint cache and
    // by several states adds its bytes once.
    auto shared = [&](const TBitmap& picture) {
        if (counted.insert(&picture).second)
            bytes.Shared += PictureBytes(picture);
    };
    TPaintCache::Shared().ForEach(shared);
    for (const TsCommonData* state : LiveSkinStates()) {
        if (state->ShowsShared())
            shared(*state->CacheImage());
        for (const TCornerPatch& corner : state->OwnCorners())
            bytes.Own += PictureBytes(corner.Pixels);
        if (state->CacheBitmap)
            bytes.Own += PictureBytes(*state->CacheBitmap);
        // Own bytes are the corner patches, the own cache bitmap and whatever BytesBeside reports,
        // counted per state.
        bytes.Own += state->BytesBeside();
    }
    return bytes;
}
