#pragma once

#include "controls/adapters/ovCtrlAdapter.h"
#include "controls/core/Alignment.h"
#include "controls/core/sCommonData.h"
#include "controls/form/TitleButtons.h"
#include "platform/FormStyle.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLayout;
class TFormComposer;
class TFormMover;
class QMdiSubWindow;
class QMenuBar;
class QShortcut;
class TsMDIForm;
class TsSystemMenu;

enum TsGripMode : std::uint8_t { gmNone, gmRightBottom };
enum TsResizeMode : std::uint8_t { rmStandard, rmBorder };

// The picture at the left of the title; sizes of 0 follow the caption height.
struct TsTitleIcon
{
    TBitmap Glyph;
    int Height = 0;
    int Width = 0;
};

// Which standard title buttons and system menu items a form offers and enables.
struct TsFormButtons
{
    bool CloseShown = false;
    bool MaxShown = false;
    bool MinShown = false;
    bool HelpShown = false;
    bool MaxEnabled = false;
    bool RestoreEnabled = false;
    bool MinEnabled = false;
    bool MoveEnabled = false;
    bool SizeShown = false;
    bool SizeEnabled = false;
    bool RestoreShown = false;
};

// The rule for a form in a state: border style, border icons, whether it
// had a system menu, maximized and minimized, and whether it is an MDI child.
TsFormButtons FormButtonsOf(TFormBorderStyle style, TBorderIcons icons, bool hadSystemMenu, bool maximized,
                            bool minimized, bool mdiChild = false);

// The title icon's side for a caption height: below 9 none, up to 16 eight,
// up to 27 sixteen, above that 32.
int TitleIconSizeFor(int captionHeight);

// The menu bar of a form (a main window's menu widget, else a direct child
// menu bar), or nullptr.
QMenuBar* FormMenuBar(const QWidget* form);

// Single and sizeable frames: the big title button set, window animations of forms.
bool IsNormalFrameStyle(TFormBorderStyle style);

// The form skinning: a top-level widget holding one wears the skin whole.
// The provider makes the window frameless, reserves the frame and title
// bands with the form's contents margins, composes the whole window into one
// window-sized image (frame, title bar with icon, caption and buttons, menu
// bar band, grip, client background), clips the window to the frame's corner
// shape, hit-tests itself, runs the title buttons and the system menu, and
// moves and sizes the window (the window manager's move and resize where it
// takes them, its own otherwise). Children of the form lie in window
// coordinates, so the form's image serves them at offset (0, 0). Without a
// skin the window gets its system frame back. The provider owns the skin's
// life cycle and the form's events; it hands composing to TFormComposer, the
// title buttons to TTitleButtons and the mouse on the frame to TFormMover.
class TsSkinProvider : public QObject
{
    Q_OBJECT

public:
    // adoptsListedControls false: the form's plain controls are adapted by
    // someone else (a standard dialog's children are adopted by class).
    // drawsFrame false: the window manager's frame stays from the start, as
    // SetDrawNonClientArea(false) would leave it.
    explicit TsSkinProvider(QWidget* form, bool adoptsListedControls = true, bool drawsFrame = true);
    ~TsSkinProvider() override;

    // The provider of a form, or nullptr.
    static TsSkinProvider* Of(const QWidget* form);

    QWidget* Form() const { return form_; }

    TAlignment CaptionAlignment = taLeftJustify;
    bool DrawNonClientArea() const { return drawNonClientArea_; }
    void SetDrawNonClientArea(bool value);
    TsCommonData SkinData;
    TsGripMode GripMode = gmNone;
    bool MakeSkinMenu = false;
    const std::string& MenuLineSkin() const { return menuLineSkin_; }
    void SetMenuLineSkin(const std::string& value) { menuLineSkin_ = value; }
    TsResizeMode ResizeMode = rmStandard;
    bool ScreenSnap = false;
    int SnapBuffer = 10;
    bool ShowAppIcon = true;
    std::vector<std::unique_ptr<TsTitleButton>> TitleButtons;
    TsTitleButton& AddTitleButton();
    TsTitleIcon TitleIcon;
    const std::string& TitleSkin() const { return titleSkin_; }
    void SetTitleSkin(const std::string& value);
    bool UseGlobalColor() const { return useGlobalColor_; }
    void SetUseGlobalColor(bool value);
    TAddItemEvent OnSkinItem;

    bool FormActive = true;

    bool Skinned() const;
    // Skinned and painting the frame itself.
    bool SkinsFrame() const;
    TFormBorderStyle BorderStyle() const;
    TBorderIcons BorderIcons() const;
    TsFormButtons Buttons() const;
    bool HadSystemMenu() const { return hadSystemMenu_; }
    // The form is a sub-window of an MDI area.
    bool IsMdiChild() const;
    // A maximized MDI child shows no frame or title: its icon and buttons
    // are in the parent's menu bar band.
    bool IsMaximizedMdiChild() const;
    // The MDI side of a form holding an MDI area (nullptr otherwise).
    TsMDIForm* MDIForm() const { return mdiForm_.get(); }
    // The maximized MDI child whose icon and buttons the menu band shows, or nullptr.
    QMdiSubWindow* MaximizedMdiChild() const;
    // An MDI child's state or activation changed: the menu band follows.
    void MdiChildChanged();
    bool UsesBigSet() const;
    // 1 while the form is active, else 0: the state its image is painted in.
    int FormState() const { return FormActive ? 1 : 0; }

    int CaptionHeight() const;
    int FrameSizeX() const;
    int FrameSizeY() const;
    int MenuHeight() const;
    // Height of the menu bar band under the title (0 without a menu bar).
    int MenuBandHeight() const;
    int TopBandHeight() const { return FrameSizeY() + CaptionHeight(); }
    int TitleIconWidth() const;
    int TitleIconHeight() const;
    bool IconShown() const;
    int TitleButtonsWidth() const;
    // Room of a maximized MDI child's three buttons at the menu bar's end.
    int MdiButtonsWidth() const;
    QPoint ClientOrigin() const;

    void PrepareSkin();
    void RepaintNonClient();
    // Composes the window image when it is out of date.
    void BuildFormImage();
    // The window image, composed first when out of date.
    const TBitmap& WindowImage();
    // The part of the window image, in the form's present size, that the next
    // composition leaves in place because it would paint it the same (client
    // pixels across a change of size); empty when it paints everything.
    TRect KeptClientArea() const;
    // The window image in the screen's format, as the window shows it.
    const QImage& ScreenImage();
    // Mouse events of a widget standing in for a part of the window (the
    // menu bar's corners) are handled as the window's own at that place.
    bool HandleMouseOf(QWidget* from, QEvent* event);
    // The region the window is clipped to (none when it is not clipped).
    QRegion WindowRegion();
    void UpdateWindowRegion();

    // What the point (window coordinates) is; hot title buttons follow it.
    int HitTestTitle(QPoint windowPoint);
    void RepaintTitleButton(int code);
    void ShowSystemMenu(QPoint globalPosition);
    // The form's system menu, made the first time it is asked for; nullptr
    // once the form is gone.
    TsSystemMenu* SystemMenu();
    // The button a hit code names, or nullptr.
    TitleButtonInfo* ButtonOf(int code);
    const TitleButtonInfo* ButtonOf(int code) const;
    // The window command of a title button, as its release sends it.
    void RunSystemCommand(int command);

    // Starts moving or sizing by the hit code (window manager first).
    void StartMoveOrSize(int hitCode, QPoint globalPosition);

    bool OwnDragActive() const;
    // The code of the hot or pressed title button (0: none).
    int HotButton() const;
    bool Pressed() const;

    TFormComposer& Composer() { return *composer_; }
    TTitleButtons& TitleBarButtons() { return *titleButtons_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool HandleSkinCommand(SkinCommandEvent& command);
    bool IsOwnManager(const TsSkinManager* named) const;
    void ApplySkinLook();
    void RemoveSkin();
    void RefreshSkin();
    void ResolvePictures();
    void ApplyFrameless(bool frameless);
    // While the window image covers the whole form, Qt fills no background under it.
    void ApplyOpaque(bool painted);
    void ApplyMargins();
    // The margins that hold the skin's frame: a sub-window's layout's, else the form's own.
    QLayout* SubWindowLayout() const;
    QMargins FrameMargins() const;
    void SetFrameMargins(const QMargins& margins);
    // All that lies between the form's edge and its contents.
    QMargins OuterMargins() const;
    void ApplyFormColor();
    void UpdateFormActive();
    void FormShown();
    // A sub-window's state changed: its margins and minimized size follow.
    void MdiStateChanged();

    QPointer<QWidget> form_;
    bool drawNonClientArea_ = true;
    std::string menuLineSkin_;
    std::string titleSkin_;
    bool useGlobalColor_ = true;
    bool hadSystemMenu_ = false;
    bool framelessByApplication_ = false;
    bool madeFrameless_ = false;
    bool opaqueByApplication_ = false;
    Qt::WindowFlags programFlags_; // the form's, from before it was made frameless
    std::unique_ptr<TsMDIForm> mdiForm_;
    QMargins savedMargins_;
    bool marginsSaved_ = false;
    QPointer<TsSystemMenu> systemMenu_;
    std::unique_ptr<TovCtrlAdapter> adapter_;
    bool adoptsListedControls_ = true;
    QPointer<QShortcut> shortcut_;
    std::unique_ptr<TFormComposer> composer_;
    std::unique_ptr<TTitleButtons> titleButtons_;
    std::unique_ptr<TFormMover> mover_;
};
