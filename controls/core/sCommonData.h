#pragma once

#include "controls/core/CornerPatches.h"
#include "engine/sSkinCommand.h"
#include "render/sControlPaint.h"

#include <QList>
#include <QPointer>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QEvent;
class SkinCommandEvent;

// The kind sets that decide which controls show hot state, glow and an
// immediate frame redraw; kinds above 255 belong to none.
bool IsNoHotKind(int kind);
bool IsNoGlowKind(int kind);
bool IsFrameRedrawKind(int kind);
// The section a control of this kind wears when it names none; "" for kinds
// that take their class name.
const char* DefaultSectionOfKind(int kind);

// Whether TsCommonData::Invalidate asks the owner to paint again or leaves
// that to the caller (which repaints anyway, or is inside a paint).
enum class TRepaint { Ask, Leave };

// Every skinned control's skin state: it ties the control to a manager and a
// section, keeps the resolved indices and the cache bitmap, tracks hot,
// focus and dirty state, and answers the skin command message for the
// control (HandleMessage). The control calls HandleMessage from its event()
// after handling the sub-commands that are its own.
class TsCommonData : public TsControlSkin
{
public:
    // owner: the control (or a form's skinning object); withCache makes an
    // empty cache bitmap at once.
    TsCommonData(QObject* owner, bool withCache);
    ~TsCommonData();
    TsCommonData(const TsCommonData&) = delete;
    TsCommonData& operator=(const TsCommonData&) = delete;

    // Stored upper case; "" stores "UNKNOWN".
    void SetSkinSection(const std::string& value);
    // The default manager is stored as none.
    void SetSkinManager(TsSkinManager* value);
    void SetCustomColor(bool value);
    bool CustomFont() const { return customFont_; }
    void SetCustomFont(bool value);

    // The glow layer shown for the control, or -1.
    int GlowHandle() const { return glowHandle_; }
    bool PaintSuspended() const { return paintSuspended_; }
    // The control's paint waits (or no longer waits) for its parent's.
    void SuspendPaint(bool suspended) { paintSuspended_ = suspended; }
    bool FollowsParent() const { return followsParent_; }
    bool PartlyHidden() const { return partlyHidden_; }
    // One of the TControlKind codes (stored as the number the kind tables use).
    int ControlKind() const { return controlKind_; }
    void SetControlKind(int kind) { controlKind_ = kind; }
    bool HasFocus() const { return hasFocus_; }
    bool MouseInside() const { return mouseInside_; }
    // For adapters that follow the pointer's enter and leave themselves.
    void SetPointerInside(bool inside) { mouseInside_ = inside; }
    // The state board and tests show a control hot or focused without moving
    // the pointer or the focus; the next real event replaces it.
    void PreviewHot() { mouseInside_ = true; }
    void PreviewFocused() { hasFocus_ = true; }
    // Bit 0: plain background, no cache bitmap needed.
    std::uint16_t CacheFlags() const { return cacheFlags_; }
    // What the background follows: 4 texture, 2 height, 1 width.
    std::uint16_t BackgroundDependency() const { return backgroundDependency_; }
    // A fade frame to show instead of the cache during one synchronous repaint.
    const TBitmap* ShownFrame() const { return shownFrame_; }
    void ShowFrame(const TBitmap* frame) { shownFrame_ = frame; }
    // The cache no longer shows the control's present look: the only way to
    // mark it so, the next paint rebuilds it.
    void Invalidate(TRepaint repaint = TRepaint::Ask);
    bool BackgroundDirty() const { return backgroundDirty_; }
    // The cache was just painted from the present look.
    void CachePainted() { backgroundDirty_ = false; }

    bool IsSkinned(bool checkActive = false) const;
    void UpdateIndexes();
    void UpdateCacheFlags(bool recursive);
    bool NeedsCache() const;
    void PrepareCache();
    void DefaultSection();
    void Loaded();
    void BeginUpdate();
    void EndUpdate();
    bool IsPaintSuspended() const;
    // IsPaintSuspended before painting surface (the owner or its viewport):
    // when suspended, the skipped paint is made up once the parent says it
    // painted (SkinCmdParentUpdated). Qt may paint an opaque child before its
    // parent in one flush, and the parent's paint leaves the child out.
    bool SkipsPaint(QWidget* surface);
    // After container painted: the children told to wait for it (SkinCmdIsBusy)
    // are sent SkinCmdParentUpdated, unless it is still busy.
    void ReleaseWaitingChildren(QWidget* container);
    // SkinCmdParentUpdated: a paint skipped while the parent was busy is asked for again.
    void MakeUpSkippedPaint();
    bool IsHot() const;
    bool IsTransparent() const;
    bool FollowsParentBackground() const;
    TColor EffectiveColor(int state) const;
    BackgroundRef BackgroundForChildren() const;
    void AnswerBackgroundRequest(BackgroundRequest& request, int state, QWidget* window) const;
    int MaxBorderWidth() const;
    // Shows the control's glow layer while the mouse is over it, or hides it.
    // window stands for the control when there is no owner control.
    void ShowGlow(bool hideOnly, QWidget* window);
    void HideOwnGlow();
    // The common handling of events and skin commands; true when the event
    // is fully handled (the result-bearing sub-commands).
    bool HandleMessage(QEvent* event);
    // What the control shows on screen: the fade frame while one is shown, else the cache.
    const TBitmap* ScreenImage() const;
    // The control's present picture: the one it shares with other controls
    // that look alike, else its own cache (null when it has none).
    const TBitmap* CacheImage() const;
    // Shows picture, kept with the controls that look alike, with the
    // control's own corners laid over it, instead of an own cache, whose
    // memory is let go. The cache counts as painted.
    void ShowShared(std::shared_ptr<const TBitmap> picture, TCornerPatches corners = {});
    // Where the control's picture differs from the shared one it shows.
    const TCornerPatches& OwnCorners() const { return ownCorners_; }
    // The picture as the control shows it, its own corners included, as a copy.
    TBitmap WholePicture() const;
    // The shared picture with the own corners laid over it becomes a picture
    // of the control alone, shown without corners.
    void KeepWholePicture();
    // The own cache as painted, handed over (to be shared): the control keeps none.
    TBitmap TakeOwnCache();
    bool ShowsShared() const { return sharedPicture_ != nullptr; }
    // Bytes of the pictures the owner keeps beside the cache (a window's pieces), told by the owner.
    std::size_t BytesBeside() const { return bytesBeside_; }
    void SetBytesBeside(std::size_t bytes) { bytesBeside_ = bytes; }

private:
    bool HandleSkinCommand(SkinCommandEvent& command);
    TBitmap* AnsweredPicture() const;
    void DropPictures();
    void ApplySkinCommand(SkinCommandEvent& command);
    bool IsOwnManager(const TsSkinManager* named) const;
    void RemoveSkin();
    void RefreshSkin();
    void TakeEditColors(bool fromSkin);
    void NotifyForm();
    void NotifyOwnerOfManager();
    void ParentChanged(int argument);
    void SendToChildren(int subCommand, int argument);
    TColor ColorForChildren() const;
    std::intptr_t TransparencyAnswer() const;
    TColor ParentColor() const;
    QWidget* OwnerParent() const;
    bool IsContainer() const;
    bool IsEditField() const;
    void MouseEntered();
    void MouseLeft();
    void FocusChanged(bool received);

    int glowHandle_ = -1;
    bool paintSuspended_ = false;
    bool followsParent_ = false;
    bool backgroundDirty_ = true;
    bool partlyHidden_ = true;
    int controlKind_ = 0;
    bool hasFocus_ = false;
    bool mouseInside_ = false;
    std::uint16_t cacheFlags_ = 0;
    std::uint16_t backgroundDependency_ = 0;
    const TBitmap* shownFrame_ = nullptr;
    std::shared_ptr<const TBitmap> sharedPicture_;
    TCornerPatches ownCorners_;
    std::size_t bytesBeside_ = 0;
    bool customFont_ = false;
    bool destroying_ = false;
    bool childrenWaiting_ = false;
    // A scrolling control skips its frame and its viewport apart.
    QList<QPointer<QWidget>> skippedSurfaces_;
};

// The bytes of the pictures the controls of the process keep: those shared
// through the paint cache (counted once, also after the store let them go
// while a control still shows one) and the controls' own caches, with what
// they keep beside them.
struct TCacheBytes
{
    std::size_t Shared = 0;
    std::size_t Own = 0;
    std::size_t Total() const { return Shared + Own; }
};
TCacheBytes CacheBytesInUse();

// Runs paint, which paints the control's cache: what it looks up of the
// section it wears is its own, not that section drawn as a part.
template <typename Paint>
void PaintOwnCache(const TsCommonData& control, Paint paint)
{
    std::optional<TsSkinModel::TOwnLookups> own;
    if (const TsSkinManager* skin = control.ActiveManager())
        own.emplace(*skin, control.SectionIndex);
    paint();
}

// Sends a skin command to each child widget of parent that is not a window.
void SendToChildWidgets(QWidget* parent, int subCommand, int argument);

// A control's colour as its children see it: a skinned control's answer to
// SkinCmdGetColor, any other widget's own colour, clFuchsia for none.
TColor ParentColorOf(QWidget* control);
