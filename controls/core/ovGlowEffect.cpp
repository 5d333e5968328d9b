#include "controls/core/ovGlowEffect.h"

#include "engine/sSkinManager.h"
#include "graphics/sGraphUtils.h"
#include "platform/WindowSystem.h"
#include "render/BitmapImage.h"
#include "render/sBitmapCopy.h"
#include "render/sControlPaint.h"
#include "render/sMaskPaint.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

#include <cstdlib>
#include <string>

namespace {

// The layer: a window of its own that shows its premultiplied image as it is,
// or, where a client cannot place windows (Wayland), a child of the owner
// window blended over its controls. It takes no input either way.
class TGlowWindow : public QWidget
{
public:
    TGlowWindow(QWidget* ownerWindow, TBitmap image, bool stayOnTop, bool inside)
        : QWidget(ownerWindow, inside ? Qt::Widget
                                      : Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
                                            | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint
                                            | (stayOnTop ? Qt::WindowStaysOnTopHint : Qt::Widget))
        , image_(std::move(image))
    {
        setAttribute(Qt::WA_TranslucentBackground, !inside);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    const TBitmap& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (isWindow())
            painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, BitmapImage(image_, TImageAlpha::Premultiplied));
    }

private:
    TBitmap image_;
};

#if QT_CONFIG(xcb)
// The screen number of the X display ("host:display.screen").
int DisplayScreen()
{
    const char* display = std::getenv("DISPLAY");
    const std::string name = display ? display : "";
    const auto colon = name.rfind(':');
    const auto dot = name.find('.', colon == std::string::npos ? 0 : colon);
    return dot == std::string::npos ? 0 : std::atoi(name.c_str() + dot + 1);
}

// A compositing manager owns the selection _NET_WM_CM_S<screen>.
bool X11HasCompositor()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const std::string selection = "_NET_WM_CM_S" + std::to_string(DisplayScreen());
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, std::uint16_t(selection.size()), selection.c_str()),
                              nullptr);
    if (!atom)
        return false;
    const xcb_atom_t name = atom->atom;
    std::free(atom);
    if (name == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, name), nullptr);
    if (!owner)
        return false;
    const bool owned = owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}
#endif

// How much of the layer to cut from one side and the other when only part
// of the control shows: band widths first and second, the clip's near and
// far edges, the control's size.
struct TCrop
{
    int Near = 0;
    int Far = 0;
};

TCrop CropOf(int size, int layer, int first, int second, int margin, int clipNear, int clipFar)
{
    TCrop crop;
    crop.Near = clipNear != 0 ? first + clipNear - margin : 0;
    const int clipSize = clipFar - clipNear;
    if (clipFar == size)
        crop.Far = 0;
    else if (crop.Near != 0)
        crop.Far = layer - crop.Near - clipSize;
    else
        crop.Far = size + second - clipSize - margin;
    return crop;
}

// On Wayland a glow is drawn inside its window: none without one, nor for a
// control that fills its window (all of its glow would lie outside).
bool GlowsInside(const TRect& rect, const QWidget* ownerWindow)
{
    if (!ownerWindow)
        return false;
    const QRect control(rect.Left, rect.Top, rect.Width(), rect.Height());
    return !control.contains(QRect(ownerWindow->mapToGlobal(QPoint(0, 0)), ownerWindow->size()));
}

} // namespace

TovGlowEffect::TovGlowEffect(TsSkinManager* manager)
    : OwnerManager(manager ? manager : TsSkinManager::DefaultManager())
{
}

TovGlowEffect::~TovGlowEffect()
{
    // Hidden at once, freed later: the layer is a child of its form, and a
    // glow is often hidden from inside an event of that form (a resize
    // during show), while Qt still walks the form's children.
    if (GlowWindow) {
        GlowWindow->hide();
        GlowWindow->deleteLater();
    }
}

void TovGlowEffect::Show(const TRect& rect, const TRect& clip, QWidget* ownerWindow)
{
    if (GlowWindow || !OwnerManager || !OwnerManager->IsValidMask(GlowMaskIndex))
        return;
    const TsSkinManager& skin = *OwnerManager;
    const int L = skin.MaskWL(GlowMaskIndex), T = skin.MaskWT(GlowMaskIndex);
    const int R = skin.MaskWR(GlowMaskIndex), B = skin.MaskWB(GlowMaskIndex);
    const int M = GlowMargin;
    const int W = rect.Width() + L + R - 2 * M, H = rect.Height() + T + B - 2 * M;
    if (W <= 0 || H <= 0)
        return;
    TBitmap layer = NewBitmap32(W, H);
    PaintBorderMask(layer, TRect{0, 0, W, H}, false, false, 0, skin.MaskArray[std::size_t(GlowMaskIndex)],
                    NoBackground);
    TCrop x, y;
    if (clip.Width() != rect.Width() || clip.Height() != rect.Height()) {
        x = CropOf(rect.Width(), W, L, R, M, clip.Left, clip.Right);
        y = CropOf(rect.Height(), H, T, B, M, clip.Top, clip.Bottom);
    }
    const int width = W - x.Near - x.Far, height = H - y.Near - y.Far;
    if (width <= 0 || height <= 0)
        return;
    if (x.Near != 0 || y.Near != 0) {
        TBitmap part = NewBitmap32(width, height);
        CopyBitmapRect(part, TRect{0, 0, width, height}, layer, TRect{x.Near, y.Near, x.Near + width, y.Near + height});
        layer = std::move(part);
    }
    const bool stayOnTop = ownerWindow && (ownerWindow->windowFlags() & Qt::WindowStaysOnTopHint);
    const bool inside = ownerWindow && OnWayland();
    GlowWindow = new TGlowWindow(ownerWindow, std::move(layer), stayOnTop, inside);
    const QPoint topLeft(rect.Left + M + x.Near - L, rect.Top + M + y.Near - T);
    GlowWindow->setGeometry(QRect(inside ? ownerWindow->mapFromGlobal(topLeft) : topLeft, QSize(width, height)));
    GlowWindow->show();
    if (inside)
        GlowWindow->raise();
}

std::vector<std::unique_ptr<TovGlowEffect>>& GlowList()
{
    static std::vector<std::unique_ptr<TovGlowEffect>> list;
    return list;
}

int CreateGlow(const TRect& rect, const TRect& clip, const std::string& sectionName, TsSkinManager* manager,
               QWidget* ownerWindow, int margin, const std::string& glowKey, const void* owner)
{
    if (!HasLayeredWindows() || (OnWayland() && !GlowsInside(rect, ownerWindow)))
        return -1;
    // Layers without an owner window must go before the application does.
    static const bool freedOnQuit =
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { HideAllGlows(); });
    (void)freedOnQuit;
    auto glow = std::make_unique<TovGlowEffect>(manager);
    if (!glow->OwnerManager)
        return -1;
    glow->GlowMaskIndex = glow->OwnerManager->MaskIndexExact(sectionName, glowKey + "0");
    if (glow->GlowMaskIndex < 0)
        return -1;
    glow->GlowMargin = margin;
    glow->Owner = owner;
    glow->Show(rect, clip, ownerWindow);
    GlowList().push_back(std::move(glow));
    return int(GlowList().size()) - 1;
}

void HideGlow(int handle, const void* owner)
{
    auto& list = GlowList();
    if (handle < 0 || std::size_t(handle) >= list.size() || !list[std::size_t(handle)])
        return;
    if (owner && list[std::size_t(handle)]->Owner != owner)
        return;
    list[std::size_t(handle)].reset();
}

void HideAllGlows()
{
    GlowList().clear();
}

bool HasLayeredWindows()
{
#if QT_CONFIG(xcb)
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return X11HasCompositor();
#endif
    return true;
}
