#pragma once

#include "graphics/TBitmap.h"
#include "graphics/TRect.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class TsSkinManager;

// A glow: a soft halo around a control, shown as a separate top-level layer
// window (frameless, translucent, click-through, never focused) over the
// form, blended by the per-pixel alpha of a glow picture of the skin. On
// Wayland, where a client cannot place a window, the layer is a child of the
// form instead and shows only what falls inside the form.
class TovGlowEffect
{
public:
    explicit TovGlowEffect(TsSkinManager* manager);
    ~TovGlowEffect();
    TovGlowEffect(const TovGlowEffect&) = delete;
    TovGlowEffect& operator=(const TovGlowEffect&) = delete;

    // Makes and shows the layer around rect (the control on the screen),
    // cropped to clip (the control's visible part in its own coordinates).
    void Show(const TRect& rect, const TRect& clip, QWidget* ownerWindow);

    TsSkinManager* OwnerManager = nullptr;
    int GlowMaskIndex = -1;
    int GlowMargin = 0;
    const void* Owner = nullptr; // who asked for it, so a stale handle cannot hide another's glow
    // Owned by this glow, and by the owner window as its parent, so that it
    // never outlives the form it shines over.
    QPointer<QWidget> GlowWindow;
};

// Every glow on the screen; a handle is an index into it. A hidden glow
// leaves an empty slot: the list only empties when all glows are hidden.
std::vector<std::unique_ptr<TovGlowEffect>>& GlowList();

// A glow of the picture sectionName / glowKey + "0" around rect; its handle,
// or -1 when there is no picture or the screen cannot show layers.
int CreateGlow(const TRect& rect, const TRect& clip, const std::string& sectionName, TsSkinManager* manager,
               QWidget* ownerWindow, int margin, const std::string& glowKey, const void* owner = nullptr);
// Frees the glow in that slot (with owner given: only when it is owner's).
void HideGlow(int handle, const void* owner = nullptr);
void HideAllGlows();

// True when translucent top-level windows are composed over what lies below:
// an X server shows them as black boxes unless a compositing manager runs.
bool HasLayeredWindows();
