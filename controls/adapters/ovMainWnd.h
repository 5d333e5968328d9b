#pragma once

#include "controls/core/DevicePaint.h"
#include "controls/core/Tampered.h"
#include "controls/core/sCommonData.h"
#include "controls/looks/sControlLook.h"
#include "render/QtColor.h"

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QStyle>

#include <functional>
#include <memory>
#include <string>

class QPaintEvent;
class TPaintKey;
class TovMainWnd;

// Adapters are freed through Release first, so that the most derived
// adapter still gives its widget back.
struct TovAdapterDeleter
{
    void operator()(TovMainWnd* adapter) const;
};
template <class T>
using TovAdapterPtr = std::unique_ptr<T, TovAdapterDeleter>;

// The adapter a control keeps for itself as a member. Reset while the
// control lives, the adapter gives the control its look back; going with the
// control (the member destroyed in the control's destructor) it only lets
// go, since restoring a look on a widget being destroyed would work on parts
// already gone.
template <class T>
class TovOwnedAdapter
{
public:
    TovOwnedAdapter() = default;
    ~TovOwnedAdapter()
    {
        if (ptr_)
            ptr_->Abandon();
    }
    TovOwnedAdapter(const TovOwnedAdapter&) = delete;
    TovOwnedAdapter& operator=(const TovOwnedAdapter&) = delete;

    TovAdapterPtr<T>& Ptr() { return ptr_; }
    T* get() const { return ptr_.get(); }
    T* operator->() const { return ptr_.get(); }
    explicit operator bool() const { return bool(ptr_); }

private:
    TovAdapterPtr<T> ptr_;
};

// A window adapter: skins a plain Qt widget from the outside. It watches the
// widget's events (an event filter stands for the replaced window
// procedure), keeps a TsCommonData for it, paints it from a skin section and
// answers the skin command message on its behalf. Returning false from
// AdapterProc passes the event on to the widget. Where the widget draws its
// own content over the adapter's cache it wears the shared adapter style,
// which leaves out the native frame and panel.
//
// Adapters are made with Create<T>(), which runs the virtual set-up after
// construction, and are owned by whoever made them. An adapter releases
// itself when its widget is destroyed and never touches it afterwards.
class TovMainWnd : public QObject
{
public:
    template <class T, class... Extra>
    static TovAdapterPtr<T> Create(QWidget* window, bool refreshFrame, const std::string& section,
                                     TsSkinManager* manager, TsCommonData* commonData, Extra&&... extra)
    {
        TovAdapterPtr<T> adapter(new T(window, section, manager, commonData, std::forward<Extra>(extra)...));
        static_cast<TovMainWnd*>(adapter.get())->Install(refreshFrame);
        static_cast<TovMainWnd*>(adapter.get())->ApplyLookBeforeShow();
        return adapter;
    }

    ~TovMainWnd() override;

    // Stores what the adapter changes on the widget, to restore it later.
    virtual void RememberLook();
    virtual void RestoreLook();
    // Pushes the skin's look into the widget.
    virtual void ApplySkinLook();
    // Pushes the look at once into a widget that will show with its window
    // but has not yet: taken at its first paint instead, the style change
    // would make Qt lay out an item view a second time. Others take the look
    // when they first paint.
    void ApplyLookBeforeShow();
    // The adapter's handling of one event of its widget; true: not passed on.
    virtual bool AdapterProc(QEvent* event);

    // Gives the widget back: no more events seen, its look restored.
    void Release();
    // Lets go of a widget that is being destroyed: no more events seen, and
    // nothing of its half-destroyed look touched.
    void Abandon();
    QWidget* Window() const { return window_; }
    // The adapter paints: a common data with a valid section of a manager
    // whose skin is active.
    bool IsSkinnedNow() const;
    // The widget wears the shared adapter style through the application's style.
    bool WearsAdapterStyleOfApplication() const { return styleOfApplication_; }
    // The widget's palette is the adapter's (the skin's colours over the
    // program's), not the program's own.
    bool WearsSkinColors() const { return palette_.Tampered(); }
    // The application's palette went from before to after: the colours the
    // program took from it for the widget follow, and the skin's look is
    // pushed again over them.
    void FollowApplicationPalette(const QPalette& before, const QPalette& after);

    bool InDialog = false;
    std::string WindowText;
    QPoint OffsetInParent;
    QPointer<TsSkinManager> Manager;
    TsCommonData* CommonData = nullptr;
    bool SelfSending = false;
    bool LookApplied = false;
    bool Uninstalled = false;
    bool OwnsCommonData = false;
    // The widget is a skinned control that answers the skin command message
    // itself: the adapter only follows skin changes and passes them on.
    bool WindowAnswers = false;

    TovMainWnd(QWidget* window, const std::string& section, TsSkinManager* manager, TsCommonData* commonData);

protected:
    // The rest of the virtual constructor: remember the look, subclass.
    virtual void Install(bool refreshFrame);
    // Repaints the cache of the common data when it is dirty.
    virtual void PaintCache();
    // Everything PaintCache paints from, for an adapter whose picture the
    // widgets that look alike share; false (the default): the widget keeps
    // a cache of its own.
    virtual bool PictureKey(TPaintKey& key) const;
    // PaintCache through the shared pictures: a dirty cache takes the picture
    // of a widget that looks alike, else is painted and offered to others.
    void PaintShownCache();
    // The picture painted at the screen's device pixels (ratio above or below
    // 1) into device; false: the adapter has none and the 1x cache is shown
    // enlarged.
    virtual bool PaintDevice(TBitmap& device, double ratio);
    // The widget's picture on a canvas (by default PaintCache's), for
    // adapters that paint it so: at 1x into their cache and at the screen's
    // device pixels by one code path.
    virtual void PaintPicture(const TControlCanvas& canvas);
    // PaintPicture paints the picture: PaintDevice paints it at device pixels.
    virtual bool PaintsOnCanvas() const { return false; }
    // The 1x canvas over the widget's cache, over what lies beneath it.
    TControlCanvas CacheCanvas(TBitmap& cache) const;
    // PaintDevice for an adapter that paints its picture on a canvas: device
    // becomes the widget's size at ratio, painted by paint with the skin's
    // device copy over what lies beneath enlarged; false without a device skin.
    bool PaintOnDeviceCanvas(TBitmap& device, double ratio, const std::function<void(const TControlCanvas&)>& paint);
    // Draws the widget's surface; true when the widget must not paint itself.
    virtual bool PaintWindow(QPaintEvent& event);
    // The widget keeps drawing its content over the cache with the adapter style.
    virtual bool UsesAdapterStyle() const { return false; }
    // The skin has all the adapter paints the widget with (its section, for
    // most); else the widget keeps its own look: its style draws it with the
    // palette the skin implies.
    virtual bool SkinDresses() const;
    // The style worn then: the shared adapter style, unless the adapter
    // places the widget's parts itself.
    virtual QStyle* AdapterStyle() const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Sub-commands of the skin command message; true when answered here.
    virtual bool HandleSkinCommand(SkinCommandEvent& command);
    void RefreshWindowInfo();
    // The cache sized to the widget, the widget's place refreshed.
    TBitmap& PrepareAdapterCache();
    // Shows the cache, repainted first when dirty (or always with
    // repaintFirst); returns coversWidget, or true when painting is suspended
    // (then nothing is drawn, by the widget either).
    bool ShowCache(QPaintEvent& event, bool repaintFirst, bool coversWidget);
    // Copies the common data's cache onto the widget at (x, y).
    void DrawCache(QPaintEvent& event, QWidget* target, QPoint at = {});
    void ReportHot(bool inside);
    bool IsHotWindow() const;
    // Colours pushed into the widget's palette; RestoreLook gives the
    // program's own colours back.
    void SetWindowColor(QPalette::ColorRole role, TColor color);
    void SetWindowColor(QPalette::ColorGroup group, QPalette::ColorRole role, TColor color);
    // Several colours in one change: each palette change reaches all the
    // widget's children. Colours the program gave the widget itself stay,
    // and the skin's text colours stay readable on them.
    void SetWindowPalette(const QPalette& palette);
    // A skin text colour as the widget's text: element 1 of the colours.
    void SetTextColors(const TsFontColors& colors, QPalette::ColorRole role);
    // The program set the role's active colour on the widget itself, before
    // the adapter took it.
    bool ProgramColored(QPalette::ColorRole role) const;

private:
    // The own cache just painted, shared: with the widgets of the same key
    // but for their own corners, else with those of the same exact key.
    void ShareOwnPicture(const TPaintKey& key, const TPaintKey& exact);
    // The device picture for the shared picture under key, found or painted.
    void ShowDevicePicture(TPaintKey key);
    // The same for a widget that keeps a picture of its own.
    void ShowOwnDevicePicture();

    std::shared_ptr<const TBitmap> devicePicture_;

    // Stops watching the widget; false when there was nothing to let go of.
    bool Disconnect();
    // A skin was set or refreshed: the look is pushed again at the next
    // paint, or given back when the skin has no section for the widget.
    void FollowSkinChange();
    void ForwardToChildren(SkinCommandEvent& command);
    void TakeAdapterStyle(bool take);

    QPointer<QWidget> window_;
    const QWidget* key_ = nullptr; // the side-table key, valid after the widget is gone
    std::unique_ptr<TsCommonData> ownCommonData_;
    TTampered<QPointer<QStyle>> style_;
    bool styleOfApplication_ = false;
    QPalette programColors_; // the colours the program set on the widget itself
    TTampered<QPalette> palette_;
};

// The adapter of a widget (the "OVSBSC" link), or nullptr.
TovMainWnd* AdapterOf(const QWidget* window);

// Whether the application's style does for adapted widgets what the shared
// adapter style does (the style plugin's does): then no style is set on each
// widget, since a style change makes Qt lay out an item view again at once
// and make a combo box's drop-down.
void SetAdapterStyleInApplicationStyle(bool inApplicationStyle);
// A widget that would wear the shared adapter style: an adapted widget that
// wears it through the application's style, or a widget inside one that has
// no style of its own.
bool DrawsWithAdapterStyle(const QWidget* widget);

// Repaints an adapter's cache when it is dirty: the section over the
// parent's background at the widget's place, in state 1 while focused or
// hot; flatMode with a skin BorderColor: the widget's own base colour (the
// skin's, once the adapter applied its look) in a one-pixel frame of that colour.
void PaintAdapterCache(TsCommonData& data, QWidget* window, bool flatMode);
// The same picture on a canvas.
void PaintAdapterPicture(const TControlCanvas& canvas, const TsCommonData& data, const QWidget& window, bool flatMode);

// What lies beneath a widget: its parent's background, or for a window its own colour.
BackgroundRef BeneathOf(const QWidget& window, const TsCommonData& data);

// The key-colour corners of the border picture show the parent's background
// again (not for adapters in dialogs).
void RepairAdapterCorners(TsCommonData& data, int state, const TovMainWnd& adapter);

// The cache takes what lies beneath its widget: the parent's bitmap at P,
// else the parent's colour.
void FillFromParentBackground(TBitmap& cache, const BackgroundRef& beneath, TPoint P);

// A Qt colour as the skin's (ToQColor goes the other way).
TColor TColorOf(const QColor& color);

// The child widgets of container that are not windows, guarded: adopting
// one may delete another.
QList<QPointer<QWidget>> GuardedChildWidgets(const QWidget* container);

// The widget's place in its parent's client area (the parent's answer to
// SkinCmdGetClientOffset taken off); (0, 0) for a window.
QPoint OffsetInParentOf(const QWidget* window);

