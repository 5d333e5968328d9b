#pragma once

#include "engine/sSkinCommand.h"
#include "render/sControlPaint.h"

#include <QList>
#include <QPointer>

#include <cstdint>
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

    int GlowHandle = -1;
    bool PaintSuspended = false;
    bool FollowsParent = false;
    bool BackgroundDirty = true;
    bool PartlyHidden = true;
    int ControlKind = 0;
    bool HasFocus = false;
    bool MouseInside = false;
    std::uint16_t CacheFlags = 0; // bit 0: plain background, no cache bitmap needed
    std::uint16_t BackgroundDependency = 0; // 4 texture, 2 height, 1 width
    // A fade frame to show instead of the cache during one synchronous repaint.
    const TBitmap* ShownFrame = nullptr;

    bool IsSkinned(bool checkActive = false) const;
    void UpdateIndexes();
    void UpdateCacheFlags(bool recursive);
    bool NeedsCache() const;
    void PrepareCache();
    void DefaultSection();
    void Loaded();
    void Invalidate();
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

private:
    bool HandleSkinCommand(SkinCommandEvent& command);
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

    bool customFont_ = false;
    bool destroying_ = false;
    bool childrenWaiting_ = false;
    // A scrolling control skips its frame and its viewport apart.
    QList<QPointer<QWidget>> skippedSurfaces_;
};

// Sends a skin command to each child widget of parent that is not a window.
void SendToChildWidgets(QWidget* parent, int subCommand, int argument);

// A control's colour as its children see it: a skinned control's answer to
// SkinCmdGetColor, any other widget's own colour, clFuchsia for none.
TColor ParentColorOf(QWidget* control);
