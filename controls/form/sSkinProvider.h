#pragma once

#include "controls/adapters/ovCtrlAdapter.h"
#include "controls/core/Alignment.h"
#include "controls/core/sCommonData.h"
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

class QMdiSubWindow;
class QMenuBar;
class QRubberBand;
class QShortcut;
class TsMDIForm;
class TsSystemMenu;

enum TsGripMode : std::uint8_t { gmNone, gmRightBottom };
enum TsResizeMode : std::uint8_t { rmStandard, rmBorder };

// What a point of a skinned window is (the system's codes where it has them).
enum TsHitCode : int {
    HTNOWHERE = 0,
    HTCLIENT = 1,
    HTCAPTION = 2,
    HTSYSMENU = 3,
    HTMINBUTTON = 8,
    HTMAXBUTTON = 9,
    HTLEFT = 10,
    HTRIGHT = 11,
    HTTOP = 12,
    HTTOPLEFT = 13,
    HTTOPRIGHT = 14,
    HTBOTTOM = 15,
    HTBOTTOMLEFT = 16,
    HTBOTTOMRIGHT = 17,
    HTCLOSE = 20,
    HTHELP = 21,
    HTMDICLOSE = 101, // the buttons of an MDI parent's maximized child
    HTMDIRESTORE = 102,
    HTMDIMINIMIZE = 103,
    HTUSERBUTTON = 1000, // + the extra button's index
};

// One title button's look and place.
struct TitleButtonInfo
{
    int State = 0; // 0 normal, 1 hot, 2 pressed
    int GlyphIndex = -1;
    TRect Rect; // window coordinates, set when the title is painted
    bool Big = false;
};

class TsTitleButton;
// A mouse button on an extra title button: the button, which mouse button,
// the modifiers and the position in window coordinates.
using TsTitleButtonEvent =
    std::function<void(TsTitleButton& button, Qt::MouseButton mouseButton, Qt::KeyboardModifiers shift, int x, int y)>;

// An application-defined title button.
class TsTitleButton
{
public:
    bool Enabled = true;
    TBitmap Glyph;
    std::string Name;
    bool UseSkinData = true; // drawn over the skin's "TITLEBUTTON" picture
    TsTitleButtonEvent OnMouseDown;
    TsTitleButtonEvent OnMouseUp;
    TitleButtonInfo Info;
    int BackgroundIndex = -1;
};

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

// Snaps rect's top-left to the edges of workArea within buffer pixels:
// right, bottom, left, top in that order. A position of (0, 0) is kept.
QPoint SnappedPosition(const QRect& rect, const QRect& workArea, int buffer);

// The form skinning: a top-level widget holding one wears the skin whole.
// The provider makes the window frameless, reserves the frame and title
// bands with the form's contents margins, composes the whole window into one
// window-sized image (frame, title bar with icon, caption and buttons, menu
// bar band, grip, client background), clips the window to the frame's corner
// shape, hit-tests itself, runs the title buttons and the system menu, and
// moves and sizes the window (the window manager's move and resize where it
// takes them, its own otherwise). Children of the form lie in window
// coordinates, so the form's image serves them at offset (0, 0). Without a
// skin the window gets its system frame back.
class TsSkinProvider : public QObject
{
    Q_OBJECT

public:
    // adoptsListedControls false: the form's plain controls are adapted by
    // someone else (a standard dialog's children are adopted by class).
    explicit TsSkinProvider(QWidget* form, bool adoptsListedControls = true);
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
    TitleButtonInfo ButtonClose, ButtonMax, ButtonMin, ButtonHelp;
    // The maximized MDI child's buttons in the menu bar band.
    TitleButtonInfo MdiClose, MdiRestore, MdiMinimize;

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
    // An MDI child's state or activation changed: the menu band follows.
    void MdiChildChanged();
    bool UsesBigSet() const { return bigSet_; }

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
    int TitleButtonsWidth() const { return titleButtonsWidth_; }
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
    TsSystemMenu* SystemMenu() const;
    // The button a hit code names, or nullptr.
    TitleButtonInfo* ButtonOf(int code);
    // The window command of a title button, as its release sends it.
    void RunSystemCommand(int command);

    // Starts moving or sizing by the hit code (window manager first).
    void StartMoveOrSize(int hitCode, QPoint globalPosition);
    bool OwnDragActive() const { return drag_.Active; }

    // The code of the hot or pressed title button (0: none).
    int HotButton() const { return hotButton_; }
    bool Pressed() const { return pressed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TsSystemMenu;

    bool HandleSkinCommand(SkinCommandEvent& command);
    bool IsOwnManager(const TsSkinManager* named) const;
    void ApplySkinLook();
    void RemoveSkin();
    void RefreshSkin();
    void ApplyFrameless(bool frameless);
    void ApplyMargins();
    void ApplyFormColor();
    void ResolveTitleGlyphs();
    void ResolveExtraButtonPictures();
    void MarkDirty(bool full);

    // Composition steps.
    // True when the title paints every pixel of the top band over whatever the frame left there.
    bool TitleHidesFrameBand(int imageHeight) const;
    // Saves the frame's top band for title-only rebuilds, unless the title hides all of it.
    void KeepFrameBand(const TBitmap& image, bool titleHidesBand);
    void ForgetBands();
    // The frame layer with the client's background painted only in the given areas.
    void PaintFrameLayer(TBitmap& image, const std::vector<TRect>& backgroundAreas);
    // The frame and the client are painted as one skinned item over the whole image.
    bool FramePaintedAsItem() const;
    const TsMaskData* GripPicture() const;
    void PaintGrip(TBitmap& image);
    void PaintTitleLayer(TBitmap& image);
    void PaintTitleIcon(TBitmap& image);
    void PaintTitleBar(TBitmap& image);
    void PaintMenuBand(TBitmap& image);
    void PaintMdiChildIcon(TBitmap& image, QMdiSubWindow* child);
    void LayoutMdiButtons();
    void PaintMdiArea(TBitmap& image);
    void ResolveMdiGlyphs(const std::function<int(const char*)>& global);
    QMdiSubWindow* MaximizedMdiChild() const;
    void UpdateFormActive();
    void MdiStateChanged();
    void LayoutTitleButtons();
    void PaintTitleButtons(TBitmap& image);
    void PaintButtonGlyph(TBitmap& image, int code);
    void PaintPlainButton(TBitmap& image, int code, bool dim);
    void PaintCaption(TBitmap& image);
    const TsMaskData* PictureOfButton(int code) const;
    bool ButtonEnabled(int code) const;
    TColor ClientColor() const;
    // The form's own background is painted the same whether it is active or not.
    bool LooksAlikeInBothStates() const;
    bool FrameLayerCoversImage(int width, int height) const;
    int FormState() const { return FormActive ? 1 : 0; }
    int TitleSectionIndex() const;
    // The section whose font colours the caption takes: the title's, else
    // the form's, else the global one.
    int CaptionSectionIndex() const;
    std::vector<TRect> CornerRects() const;

    void PaintWindow(const QRegion& damaged);
    bool HandleMouse(QEvent* event);
    void HoverAt(QPoint windowPoint);
    void SetHotButton(int code);
    void ShowButtonGlow(int code);
    int SystemHitTest(QPoint windowPoint) const;
    void UpdateCursor(int code);
    void PressButton(int code, QMouseEvent* event);
    void ReleaseButton(QMouseEvent* event);
    void DoubleClick(int code);
    QPoint SystemMenuPoint() const;
    void FormShown();

    // The provider's own moving and sizing where the window manager takes none.
    struct TOwnDrag
    {
        bool Active = false;
        int HitCode = 0;
        QPoint StartMouse;
        QRect StartRect;
        QRect CurrentRect;
    };
    void BeginOwnDrag(int hitCode, QPoint globalPosition);
    void MoveOwnDrag(QPoint globalPosition);
    void EndOwnDrag();
    void PlaceWindow(const QRect& rect);

    QPointer<QWidget> form_;
    bool drawNonClientArea_ = true;
    std::string menuLineSkin_;
    std::string titleSkin_;
    bool useGlobalColor_ = true;
    bool hadSystemMenu_ = false;
    bool framelessByApplication_ = false;
    bool madeFrameless_ = false;
    bool fullRebuild_ = true;
    int composedState_ = -1; // the form's state when its whole image was last painted
    bool regionDirty_ = true;
    bool bigSet_ = true;
    // The skin has no title button pictures: plain ones are drawn instead.
    bool plainButtons_ = false;
    int closeGlyph_ = -1, maxGlyph_ = -1, restoreGlyph_ = -1, minGlyph_ = -1, helpGlyph_ = -1;
    int titleButtonIndex_ = -1;
    int titleButtonsWidth_ = 0;
    int hotButton_ = 0;
    bool pressed_ = false;
    int glowHandle_ = -1;
    TBitmap buttonStrip_;
    TRect buttonStripRect_;
    // The frame's top band as the last full build left it (empty when the title hides it), and its size.
    TBitmap titleBand_;
    QSize titleBandSize_;
    // The top band as composed and what it was composed from: a rebuild
    // from the same inputs copies it instead of painting the title, its
    // buttons and shaping the caption again.
    struct TTitleInputs
    {
        int Width = 0, Height = 0, ShortHeight = 0;
        QString Title, Font, TitleSkin;
        bool Active = false, Enabled = false, Icon = false, DrawNonClient = false, CustomColor = false;
        int WindowState = 0, Flags = 0, Style = 0, Alignment = 0, Direction = 0, IconWidth = 0, IconHeight = 0;
        TColor Client = 0;
        std::uint64_t IconKey = 0;
        std::vector<std::size_t> Buttons; // states, enabled flags and glyph contents
        bool operator==(const TTitleInputs&) const = default;
    };
    TTitleInputs TitleInputs() const;
    // What the frame and client layer is painted from, beside the skin
    // itself (a skin event forgets it).
    struct TFrameInputs
    {
        int Width = 0, Height = 0, State = 0, Style = 0, TopBand = 0, MenuBand = 0, Grip = 0;
        bool Maximized = false, SkinsFrame = false, CustomColor = false;
        TColor Client = 0;
        bool operator==(const TFrameInputs&) const = default;
    };
    TFrameInputs FrameInputs() const;
    std::optional<TFrameInputs> composedFrame_;
    void ForgetTitle();
    struct TComposedTitle
    {
        TTitleInputs Inputs;
        TBitmap Band;
        TBitmap Strip; // the button strip saved while composing it
        TRect StripRect;
    };
    TComposedTitle composedTitles_[2]; // the latest first
    TBitmap menuBand_; // the menu bar band before the MDI child's buttons
    int mdiCloseGlyph_ = -1, mdiRestoreGlyph_ = -1, mdiMinGlyph_ = -1;
    std::unique_ptr<TsMDIForm> mdiForm_;
    QMargins savedMargins_;
    bool marginsSaved_ = false;
    QPointer<TsSystemMenu> systemMenu_;
    std::unique_ptr<TovCtrlAdapter> adapter_;
    bool adoptsListedControls_ = true;
    TOwnDrag drag_;
    QPointer<QRubberBand> rubberBand_;
    QPointer<QShortcut> shortcut_;
    QImage screen_; // the image in the screen's format, converted once per rebuild
};
