/*
 * Skins a top-level window or an MDI sub-window from a QObject child of it. The provider filters
 * the form's events, answers skin commands that arrive as events, and fronts three helpers: a
 * TFormComposer for the window image, a TTitleButtons for the title buttons, and a TFormMover for
 * hit tests, hovering and dragging. The skin's frame is drawn by making the window frameless and
 * putting the frame sizes into the contents margins of the form, or of a sub-window's layout. The
 * margins the form had first are saved so RemoveSkin can give them back. PrepareSkin followed by
 * RefreshSkin sets a skin up, and the set, refresh and remove commands replay these steps for the
 * provider's own manager. A form holding an MDI area gets a TsMDIForm, and a sub-window passes its
 * changes up to its parent's provider.
 */
#include "controls/form/sSkinProvider.h"

#include "controls/core/ControlKinds.h"
#include "controls/core/SkinCommands.h"
#include "controls/form/FormComposer.h"
#include "controls/form/FormMover.h"
#include "controls/form/sMDIForm.h"
#include "controls/form/sSystemMenu.h"
#include "controls/form/sWindowAnimation.h"
#include "controls/menus/ovMenuStyle.h"
#include "engine/sSkinManager.h"
#include "platform/SystemMetrics.h"
#include "render/QtColor.h"

#include <QCoreApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Qt should not fill what the form paints whole. A window says so without
// calling itself opaque: Qt paints an opaque window that asked for a repaint
// on its own and then again under its children's repaints, so a skin switch
// would paint it twice. A sub-window is opaque, so its area is not painted under it.
Qt::WidgetAttribute OpaqueAttribute(const QWidget& form)
{
    return form.isWindow() ? Qt::WA_NoSystemBackground : Qt::WA_OpaquePaintEvent;
}

// The image a skinned window's menu bar lies on, for the menus' style.
std::optional<TsFormImage> FormImageOf(QWidget* window, double ratio)
{
    TsSkinProvider* provider = FormSkinOf(window);
    if (!provider || !provider->Skinned())
        return std::nullopt;
    // Only a skinned provider's image is handed out; a ratio other than 1.0 also passes the
    // composer's device image for that ratio, else nullptr.
    return TsFormImage{provider->SkinData.CacheBitmap.get(), provider->SkinData.ActiveManager(),
                       ratio != 1.0 ? provider->Composer().DeviceImage(ratio) : nullptr};
}

// A minimized MDI child shows its title this wide.
constexpr int MinimizedMdiChildWidth = 160;

// A menu bar whose actions are all hidden counts as empty, so its band gets no height.
bool HasVisibleItem(const QMenuBar* bar)
{
    const QList<QAction*> actions = bar->actions();
    return std::any_of(actions.begin(), actions.end(), [](const QAction* a) { return a->isVisible(); });
}

} // namespace

// Only bsSingle and bsSizeable are normal frames: they decide the app icon, the min and max
// buttons by icons, and the form-show animation.
bool IsNormalFrameStyle(TFormBorderStyle style)
{
    return style == bsSingle || style == bsSizeable;
}

TsFormButtons FormButtonsOf(TFormBorderStyle style, TBorderIcons icons, bool hadSystemMenu, bool maximized,
                            bool minimized, bool mdiChild)
{
    // Every button's showing hangs on hadSystemMenu: without it close, min, max, help and restore
    // are all hidden. Example: a bsDialog window in normal state with a system menu and biMaximize
    // shows close but neither max nor min, since it is no normal frame, and MaxEnabled is false. A
    // minimized window shows min and max whatever its style.
    TsFormButtons b;
    const bool normalFrame = IsNormalFrameStyle(style);
    const bool normalState = !maximized && !minimized;
    b.CloseShown = hadSystemMenu;
    b.MaxShown = b.CloseShown && (minimized || mdiChild || (normalFrame && (icons & biMaximize)));
    b.MinShown = b.CloseShown && (minimized || mdiChild || (normalFrame && (icons & biMinimize)));
    b.HelpShown = b.CloseShown && (icons & biHelp);
    b.MaxEnabled = (icons & biMaximize) && (mdiChild || (!maximized && normalFrame));
    b.RestoreEnabled = ((icons & biMaximize) && !normalState) || minimized;
    b.MinEnabled = (icons & biMinimize) && !minimized;
    b.MoveEnabled = !maximized;
    // SizeShown covers every MDI child and all styles but bsNone, bsDialog and bsToolWindow;
    // SizeEnabled excludes only bsSingle and the minimized state, so the two are decided apart.
    b.SizeShown = mdiChild || (style != bsNone && style != bsDialog && style != bsToolWindow);
    b.SizeEnabled = style != bsSingle && !minimized;
    b.RestoreShown = b.CloseShown && (mdiChild || normalFrame);
    return b;
}

QMenuBar* FormMenuBar(const QWidget* form)
{
    if (!form)
        return nullptr;
    // A main window's menu is its menu widget, and only when that is a QMenuBar; any other form
    // counts only a direct QMenuBar child.
    if (auto* window = qobject_cast<const QMainWindow*>(form))
        return qobject_cast<QMenuBar*>(window->menuWidget());
    return form->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
}

// Caption heights map to icon sizes in steps: below 9 no icon, 9 to 16 gives 8, 17 to 27 gives 16,
// above 27 gives 32; a caption of 22 gets a 16-pixel icon.
int TitleIconSizeFor(int captionHeight)
{
    if (captionHeight < 9)
        return 0;
    if (captionHeight <= 16)
        return 8;
    if (captionHeight <= 27)
        return 16;
    return 32;
}

TsSkinProvider::TsSkinProvider(QWidget* form, bool adoptsListedControls, bool drawsFrame)
    : QObject(form), SkinData(this, true), drawNonClientArea_(drawsFrame), adoptsListedControls_(adoptsListedControls),
      composer_(std::make_unique<TFormComposer>(*this)), titleButtons_(std::make_unique<TTitleButtons>(*this)),
      mover_(std::make_unique<TFormMover>(*this))
{
    SkinData.SetSkinSection("FORM");
    SkinData.SetControlKind(KindCode(TControlKind::Form));
    // Menu bars find their window's image through whichever form is skinned first.
    static const bool menuBarsFindForms = (SetFormImageSource(FormImageOf), true);
    Q_UNUSED(menuBarsFindForms);
    if (!form || Of(form) != this)
        return; // a form has one provider: a second one works without a form
    form_ = form;
    // Frameless and opaque states the application set itself are remembered, so ApplyFrameless and
    // ApplyOpaque never change or undo them.
    framelessByApplication_ = form->windowFlags() & Qt::FramelessWindowHint;
    opaqueByApplication_ = form->testAttribute(OpaqueAttribute(*form));
    // Hover events feed the mover's HoverAt and the clearing of the hot title button in
    // eventFilter.
    form->setAttribute(Qt::WA_Hover);
    form->installEventFilter(this);
    if (!IsMdiChild()) { // a child's Alt+Space would be the parent's
        shortcut_ = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), form);
        shortcut_->setContext(Qt::WindowShortcut);
        connect(shortcut_, &QShortcut::activated, this, [this] {
            if (Skinned())
                ShowSystemMenu(mover_->SystemMenuPoint());
        });
    }
    TsSkinManager::RegisterSkinnedForm(form);
    const TsSkinManager* manager = SkinData.ActiveManager();
    // With the skin already active the form is set up at once; otherwise a later SkinCmdSetSkin
    // from its manager does it.
    if (manager && manager->SkinData.Active) {
        PrepareSkin();
        RefreshSkin();
    }
}

TsSkinProvider::~TsSkinProvider()
{
    // The helpers built over this provider are stopped first, even when no form was ever taken.
    titleButtons_->Reset();
    mover_.reset(); // a drag of its own ends with it
    if (!form_)
        return;
    form_->removeEventFilter(this);
    TsSkinManager::UnregisterSkinnedForm(form_);
    // While the application goes, its forms go too: nothing is given back.
    if (QCoreApplication::closingDown())
        return;
    // A form that deletes its children has taken this provider out of its
    // list already; a form that lives on gets its system frame back.
    if (form_->children().contains(this)) {
        // The shortcut is the form's child, so on a form that lives on it would outlast the
        // provider if not deleted here.
        delete shortcut_;
        delete systemMenu_;
        RemoveSkin();
    }
    mdiForm_.reset();
    // The parent's provider is told once this one's MDI state is gone, so its menu bar corners
    // follow the children that remain.
    if (IsMdiChild())
        if (TsSkinProvider* parent = Of(form_->window()); parent && parent != this)
            parent->MdiChildChanged();
}

TsSkinProvider* TsSkinProvider::Of(const QWidget* form)
{
    // Only a direct child counts, so a provider on some inner widget is never taken for the form's
    // own.
    return form ? form->findChild<TsSkinProvider*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

TsTitleButton& TsSkinProvider::AddTitleButton()
{
    // A new button changes the title's layout: its pictures are resolved again and the cached
    // title is dropped before a full rebuild is marked.
    TitleButtons.push_back(std::make_unique<TsTitleButton>());
    titleButtons_->ResolveExtraPictures();
    composer_->ForgetTitle();
    composer_->MarkDirty(true);
    return *TitleButtons.back();
}

void TsSkinProvider::SetDrawNonClientArea(bool value)
{
    if (value == drawNonClientArea_)
        return;
    drawNonClientArea_ = value;
    if (Skinned())
        RefreshSkin();
}

void TsSkinProvider::SetTitleSkin(const std::string& value)
{
    if (value == titleSkin_)
        return;
    titleSkin_ = value;
    composer_->ForgetTitle();
    composer_->MarkDirty(true);
    if (form_)
        form_->update();
}

void TsSkinProvider::SetUseGlobalColor(bool value)
{
    if (value == useGlobalColor_)
        return;
    useGlobalColor_ = value;
    ApplyFormColor();
}

bool TsSkinProvider::Skinned() const
{
    return form_ && SkinData.IsSkinned();
}

bool TsSkinProvider::SkinsFrame() const
{
    return Skinned() && drawNonClientArea_;
}

TFormBorderStyle TsSkinProvider::BorderStyle() const
{
    return FormBorderStyleOf(form_, framelessByApplication_);
}

TBorderIcons TsSkinProvider::BorderIcons() const
{
    // A sub-window made frameless holds no other hint: its own still count.
    if (madeFrameless_ && IsMdiChild())
        return FormBorderIconsOf(programFlags_);
    return FormBorderIconsOf(form_);
}

TsFormButtons TsSkinProvider::Buttons() const
{
    const bool maximized = form_ && form_->isMaximized();
    const bool minimized = form_ && form_->isMinimized();
    return FormButtonsOf(BorderStyle(), BorderIcons(), hadSystemMenu_, maximized, minimized, IsMdiChild());
}

bool TsSkinProvider::IsMdiChild() const
{
    return qobject_cast<const QMdiSubWindow*>(form_.data()) != nullptr;
}

bool TsSkinProvider::IsMaximizedMdiChild() const
{
    return IsMdiChild() && form_->isMaximized();
}

int TsSkinProvider::CaptionHeight() const
{
    // Zero when the skin draws no frame, the form has no border or caption, or it is a maximized
    // sub-window; tool-window styles take the small caption height, all others the normal one.
    if (!SkinsFrame() || BorderStyle() == bsNone || IsMaximizedMdiChild() || !FormHasCaption(form_))
        return 0;
    const TFormBorderStyle style = BorderStyle();
    return style == bsToolWindow || style == bsSizeToolWin ? SystemMetrics::SmallCaptionHeight
                                                            : SystemMetrics::CaptionHeight;
}

int TsSkinProvider::FrameSizeX() const
{
    if (!SkinsFrame() || IsMaximizedMdiChild())
        return 0;
    // bsDialog takes the sizing frame inside an MDI area and the fixed one elsewhere; any style
    // not named, such as bsSingle, takes the fixed frame.
    switch (BorderStyle()) {
    case bsNone: return 0;
    case bsDialog: return IsMdiChild() ? SystemMetrics::SizingFrameSize : SystemMetrics::FixedFrameSize;
    case bsSizeable:
    case bsSizeToolWin: return SystemMetrics::SizingFrameSize;
    default: return SystemMetrics::FixedFrameSize;
    }
}

int TsSkinProvider::FrameSizeY() const
{
    return FrameSizeX();
}

int TsSkinProvider::MenuHeight() const
{
    const QMenuBar* bar = form_ ? FormMenuBar(form_) : nullptr;
    // Any menu bar gives one less than the system menu bar height, whether or not the bar is
    // shown.
    return bar ? SystemMetrics::MenuBarHeight - 1 : 0;
}

int TsSkinProvider::MenuBandHeight() const
{
    const QMenuBar* bar = form_ ? FormMenuBar(form_) : nullptr;
    // Zero unless the bar is shown and has a visible item; the band is then the bar's own height,
    // not MenuHeight.
    if (!bar || bar->isHidden() || !HasVisibleItem(bar) || MenuHeight() <= 0)
        return 0;
    return bar->height();
}

bool TsSkinProvider::IconShown() const
{
    return ShowAppIcon && IsNormalFrameStyle(BorderStyle());
}

int TsSkinProvider::TitleIconWidth() const
{
    // A size set in TitleIcon wins; zero means the size follows the caption height.
    return TitleIcon.Width != 0 ? TitleIcon.Width : TitleIconSizeFor(CaptionHeight());
}

int TsSkinProvider::TitleIconHeight() const
{
    return TitleIcon.Height != 0 ? TitleIcon.Height : TitleIconSizeFor(CaptionHeight());
}

QPoint TsSkinProvider::ClientOrigin() const
{
    // Children lie in window coordinates, so the client area starts right of the frame and below
    // both the top band and the menu band.
    return QPoint(FrameSizeX(), TopBandHeight() + MenuBandHeight());
}

// ---------------------------------------------------------------- skin state

bool TsSkinProvider::IsOwnManager(const TsSkinManager* named) const
{
    return named == SkinData.ActiveManager();
}

void TsSkinProvider::PrepareSkin()
{
    if (!form_ || !SkinData.ActiveManager())
        return;
    SkinData.UpdateIndexes();
    // The skin counts as active when the manager's skin is on or this form is already skinned;
    // only then do the system menu and the MDI helper count.
    const bool active = SkinData.ActiveManager()->SkinData.Active || SkinData.IsSkinned();
    hadSystemMenu_ = active && (BorderIcons() & biSystemMenu);
    // The MDI helper is made once, on the first active preparation of a form that holds an MDI
    // area.
    if (!mdiForm_ && active)
        if (QMdiArea* area = TsMDIForm::AreaOf(form_))
            mdiForm_ = std::make_unique<TsMDIForm>(this, area);
    ResolvePictures();
    ApplyFormColor();
    composer_->MarkDirty(true);
}

void TsSkinProvider::ResolvePictures()
{
    composer_->ForgetTitle();
    titleButtons_->ResolvePictures();
    titleButtons_->ResolveExtraPictures();
}

void TsSkinProvider::ApplyFormColor()
{
    if (!form_)
        return;
    TColor color = TColor(0xFF00000F); // button face
    // The window colour becomes the manager's global colour only with useGlobalColor_ on, the form
    // skinned and no custom colour. With it on in any other case the fixed colour is set, and with
    // it off the palette is left untouched.
    if (useGlobalColor_ && Skinned() && !SkinData.CustomColor)
        color = SkinData.ActiveManager()->GlobalColor();
    else if (!useGlobalColor_)
        return;
    QPalette palette = form_->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    form_->setPalette(palette);
}

void TsSkinProvider::ApplyFrameless(bool frameless)
{
    // Nothing changes for a form the application made frameless, or when the state is already as
    // asked; the flags kept on going frameless are what a sub-window gets back.
    if (!form_ || framelessByApplication_ || frameless == madeFrameless_)
        return;
    const bool visible = form_->isVisible();
    madeFrameless_ = frameless;
    if (frameless)
        programFlags_ = form_->windowFlags();
    // Qt drops a sub-window's other hints when it is made frameless: they are given back whole.
    if (!frameless && IsMdiChild())
        form_->setWindowFlags(programFlags_);
    else
        form_->setWindowFlag(Qt::FramelessWindowHint, frameless);
    // Changing window flags hides a widget in Qt, so a form that was visible is shown again.
    if (visible)
        form_->show();
}

void TsSkinProvider::ApplyOpaque(bool painted)
{
    // An attribute the application set itself is never taken away.
    if (form_ && !opaqueByApplication_)
        form_->setAttribute(OpaqueAttribute(*form_), painted);
}

QLayout* TsSkinProvider::SubWindowLayout() const
{
    return IsMdiChild() ? form_->layout() : nullptr;
}

QMargins TsSkinProvider::FrameMargins() const
{
    QLayout* layout = SubWindowLayout();
    // The frame goes into a sub-window's layout margins when it has a layout, else into the form's
    // own margins.
    return layout ? layout->contentsMargins() : form_->contentsMargins();
}

QMargins TsSkinProvider::OuterMargins() const
{
    // Everything between the form's edge and its contents: the form's margins plus its layout's,
    // when it is a sub-window.
    QLayout* layout = SubWindowLayout();
    return form_->contentsMargins() + (layout ? layout->contentsMargins() : QMargins());
}

void TsSkinProvider::SetFrameMargins(const QMargins& margins)
{
    // A sub-window sets its own margins to those of its frame whenever it
    // lays itself out (none while frameless): the skin's frame goes into its
    // layout's margins, which its size hints count too.
    if (QLayout* layout = SubWindowLayout())
        layout->setContentsMargins(margins);
    else
        form_->setContentsMargins(margins);
}

void TsSkinProvider::ApplyMargins()
{
    if (!form_)
        return;
    // The first call keeps the margins the form had before the skin; RemoveSkin restores them.
    if (!marginsSaved_) {
        savedMargins_ = FrameMargins();
        marginsSaved_ = true;
    }
    const int x = FrameSizeX();
    // A sub-window without a layout has only its own margins, those of its frame.
    const QMargins own = IsMdiChild() && !SubWindowLayout() ? QMargins() : savedMargins_;
    // Example: saved margins of 2 on each side, frame size 4 and top band 30 give 6 left, 32 top,
    // 6 right and 6 bottom.
    const QMargins wanted = own + QMargins(x, TopBandHeight(), x, FrameSizeY());
    // Margins are set only when they differ, so the ContentsRectChange this raises finds them
    // right and goes no further.
    if (FrameMargins() != wanted)
        SetFrameMargins(wanted);
}

void TsSkinProvider::ApplySkinLook()
{
    // A sub-window that has its size keeps the size of what it holds when
    // its frame changes; one not sized yet takes its size hint, which counts
    // the frame, when it is shown.
    const bool keepInside = IsMdiChild() && form_ && (form_->isVisible() || form_->testAttribute(Qt::WA_Resized))
        && !(form_->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
    // Example: a sub-window 300 by 200 with outer margins of 6 on each side holds 288 by 188; once
    // the frame changes it is resized to hold 288 by 188 again.
    const QSize inside = keepInside ? form_->size().shrunkBy(OuterMargins()) : QSize();
    ApplyFrameless(SkinsFrame());
    ApplyOpaque(Skinned());
    ApplyMargins();
    if (keepInside && form_->size().shrunkBy(OuterMargins()) != inside)
        form_->resize(inside.grownBy(OuterMargins()));
    composer_->MarkDirty(true);
    composer_->MarkRegionDirty();
    if (form_)
        form_->update();
}

void TsSkinProvider::RefreshSkin()
{
    if (!form_)
        return;
    // Listed controls are adopted only by a provider made to adopt them. The adapter is made once,
    // and each refresh drops its dead entries before walking the controls again.
    if (Skinned() && adoptsListedControls_) {
        if (!adapter_) {
            adapter_ = std::make_unique<TovCtrlAdapter>(form_, SkinData.SkinManager());
            adapter_->OnSkinItem = OnSkinItem;
        }
        adapter_->RemoveDead();
        adapter_->WalkControls();
    }
    // Cached bands are dropped on every refresh, since frame sizes and colours may have changed.
    composer_->ForgetBands();
    ApplyFormColor();
    ApplySkinLook();
    if (mdiForm_)
        mdiForm_->Refresh(Skinned());
}

void TsSkinProvider::RemoveSkin()
{
    // The adapter, the cached bands and the title buttons go even while the application closes;
    // only the form's own state is left as it is then.
    adapter_.reset();
    composer_->ForgetBands();
    titleButtons_->Reset();
    // While the application goes, its forms go too: nothing is given back.
    if (!form_ || QCoreApplication::closingDown())
        return;
    hadSystemMenu_ = false;
    SetFrameMargins(savedMargins_); // before the frame: a sub-window sets its frame's margins with it
    ApplyFrameless(false);
    ApplyOpaque(false);
    // Any mask and cursor left on the form are cleared, and the window colour is put back to the
    // fixed one when the global colour was in use.
    form_->clearMask();
    form_->unsetCursor();
    if (useGlobalColor_) {
        QPalette palette = form_->palette();
        palette.setColor(QPalette::Window, ToQColor(TColor(0xFF00000F)));
        form_->setPalette(palette);
    }
    if (mdiForm_)
        mdiForm_->Refresh(false);
    form_->update();
}

void TsSkinProvider::RepaintNonClient()
{
    composer_->MarkDirty(true);
    if (form_)
        form_->update();
}

// Every case returns true, so the command event stops here; any other sub-command goes to
// SkinData, whose answer decides.
bool TsSkinProvider::HandleSkinCommand(SkinCommandEvent& command)
{
    switch (command.SubCommand) {
    case SkinCmdSetSkin:
        // Set, remove and refresh act only when the command names this provider's own manager, but
        // the command is taken either way.
        if (IsOwnManager(ManagerIn(command))) {
            PrepareSkin();
            ApplySkinLook();
        }
        return true;
    case SkinCmdRemoveSkin:
        if (IsOwnManager(ManagerIn(command))) {
            // SkinData handles the removal before the form's own state is given back.
            SkinData.HandleMessage(&command);
            RemoveSkin();
        }
        return true;
    case SkinCmdRefresh:
        if (IsOwnManager(ManagerIn(command))) {
            SkinData.UpdateIndexes();
            ResolvePictures();
            RefreshSkin();
        }
        return true;
    case SkinCmdGetFormSkin:
        AnswerFormSkin(command, this);
        return true;
    case SkinCmdIsSkinned:
        Answer(command, 1);
        return true;
    case SkinCmdGetBackground:
        if (BackgroundRequest* asked = BackgroundRequestIn(command)) {
            // A dirty background is rebuilt first, so the answer matches what is shown. The
            // composer's pieces answer when they can, else SkinData answers. A kind 2 request that
            // is not to be drawn gets the whole cached form image at offset zero.
            if (SkinData.BackgroundDirty() && Skinned() && !SkinData.IsPaintSuspended())
                BuildFormImage();
            BackgroundRequest& request = *asked;
            if (composer_->AnswerFromPieces(request))
                return true;
            // In the look the form shows: an active form's look may differ from its normal one.
            SkinData.AnswerBackgroundRequest(request, FormState(), nullptr);
            if (request.Kind == 2 && !request.DrawIt) {
                if (SkinData.CacheBitmap->Empty())
                    BuildFormImage();
                request.Bmp = SkinData.CacheBitmap.get();
                request.OffsetX = request.OffsetY = 0; // children lie in window coordinates
            }
        }
        return true;
    case SkinCmdCacheFlags:
        Answer(command, SkinData.CacheFlags());
        return true;
    case SkinCmdGetApplication:
        AnswerApplication(command);
        return true;
    case SkinCmdGetClientOffset:
        Answer(command, 0); // children lie in window coordinates
        return true;
    default:
        return SkinData.HandleMessage(&command);
    }
}

// ---------------------------------------------------------------- the parts' fronts

const TBitmap& TsSkinProvider::WindowImage()
{
    return composer_->Image();
}

void TsSkinProvider::BuildFormImage()
{
    composer_->Build();
}

TRect TsSkinProvider::KeptClientArea() const
{
    return composer_->KeptClientArea();
}

const QImage& TsSkinProvider::ScreenImage()
{
    return composer_->ScreenImage();
}

QRegion TsSkinProvider::WindowRegion()
{
    return composer_->Region();
}

void TsSkinProvider::UpdateWindowRegion()
{
    composer_->UpdateRegion();
}

QMdiSubWindow* TsSkinProvider::MaximizedMdiChild() const
{
    // Only when the skin draws the frame and a menu band exists to carry the child's icon and
    // buttons.
    return mdiForm_ && SkinsFrame() && MenuBandHeight() > 0 ? mdiForm_->MaximizedChild() : nullptr;
}

bool TsSkinProvider::UsesBigSet() const
{
    return titleButtons_->UsesBigSet();
}

int TsSkinProvider::TitleButtonsWidth() const
{
    return titleButtons_->Width();
}

int TsSkinProvider::MdiButtonsWidth() const
{
    return titleButtons_->MdiWidth();
}

TitleButtonInfo* TsSkinProvider::ButtonOf(int code)
{
    return titleButtons_->InfoOf(code);
}

const TitleButtonInfo* TsSkinProvider::ButtonOf(int code) const
{
    return std::as_const(*titleButtons_).InfoOf(code);
}

void TsSkinProvider::RepaintTitleButton(int code)
{
    titleButtons_->Repaint(code);
}

int TsSkinProvider::HotButton() const
{
    return titleButtons_->Hot();
}

bool TsSkinProvider::Pressed() const
{
    return titleButtons_->Pressed();
}

int TsSkinProvider::HitTestTitle(QPoint windowPoint)
{
    return mover_->HitTest(windowPoint);
}

bool TsSkinProvider::HandleMouseOf(QWidget* from, QEvent* event)
{
    return mover_->HandleMouseOf(from, event);
}

void TsSkinProvider::StartMoveOrSize(int hitCode, QPoint globalPosition)
{
    mover_->StartMoveOrSize(hitCode, globalPosition);
}

bool TsSkinProvider::OwnDragActive() const
{
    return mover_->State() != TFormMover::TState::Idle;
}

void TsSkinProvider::RunSystemCommand(int command)
{
    if (!form_)
        return;
    // Only close, minimize and maximize are run here; maximize restores a form that is maximized
    // or minimized instead.
    switch (command) {
    case HTCLOSE: form_->close(); break;
    case HTMINBUTTON: form_->showMinimized(); break;
    case HTMAXBUTTON:
        if (form_->isMaximized() || form_->isMinimized())
            form_->showNormal();
        else
            form_->showMaximized();
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- system menu

// Made when first wanted: most windows never open it, and building its items
// for each would add to every window's first show.
TsSystemMenu* TsSkinProvider::SystemMenu()
{
    if (!systemMenu_ && form_)
        systemMenu_ = new TsSystemMenu(this);
    return systemMenu_;
}

void TsSkinProvider::ShowSystemMenu(QPoint globalPosition)
{
    if (!Skinned())
        return;
    TsSystemMenu* menu = SystemMenu();
    if (!menu)
        return;
    // The menu is refreshed on each opening, and skin items are made on it only when MakeSkinMenu
    // is set.
    menu->Refresh();
    if (MakeSkinMenu)
        menu->MakeSkinItems();
    menu->popup(globalPosition);
}

// ---------------------------------------------------------------- events

void TsSkinProvider::UpdateFormActive()
{
    // A sub-window's activity is read from its window state, a top-level form's from Qt's active
    // window.
    FormActive = IsMdiChild() ? bool(form_->windowState() & Qt::WindowActive) : form_->isActiveWindow();
}

void TsSkinProvider::MdiStateChanged()
{
    // Once the sub-window has taken its new state: a resize sent in the
    // middle of the change makes it take its old state back.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!form_ || !Skinned())
                return;
            ApplyMargins();
            if (form_->isMinimized()) { // without its frame it would have no size: it keeps its title
                const int height = TopBandHeight() + FrameSizeY();
                const QRect r = form_->geometry();
                // Example: a minimized child at y 100, 40 high, with top band 24 and frame 4
                // becomes 28 high at y 112, keeping its bottom edge, and 160 wide.
                form_->setGeometry(r.x(), r.y() + r.height() - height, MinimizedMdiChildWidth, height);
            }
        },
        Qt::QueuedConnection);
    // The parent is told at once; its own reaction is queued inside TsMDIForm::ChildChanged.
    if (TsSkinProvider* parent = Of(form_->window()); parent && parent != this)
        parent->MdiChildChanged();
}

void TsSkinProvider::MdiChildChanged()
{
    if (mdiForm_)
        mdiForm_->ChildChanged();
}

void TsSkinProvider::FormShown()
{
    // Only a skinned top-level window animates; normal frames use the form-show effect, every
    // other style the dialog-show one.
    if (!form_ || !SkinsFrame() || form_->parentWidget())
        return;
    const TsSkinManager* skin = SkinData.ActiveManager();
    const TovWindowAnimation& entry = IsNormalFrameStyle(BorderStyle()) ? skin->AnimEffects.FormShow
                                                                        : skin->AnimEffects.DialogShow;
    if (!entry.Active)
        return;
    const QPointer<QWidget> form(form_);
    const int time = entry.Time;
    PrepareAnimation(form_);
    // The animation runs queued, after the show is over, and only if the form still exists and is
    // still visible.
    QMetaObject::invokeMethod(
        this,
        [form, time] {
            if (form && form->isVisible())
                AnimateControl(form, time);
        },
        Qt::QueuedConnection);
}

bool TsSkinProvider::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != form_)
        return false;
    // Skin commands are answered before the skinned check, so a form can be asked about and set up
    // before its skin is on.
    if (event->type() == SkinCommandEvent::EventType())
        return HandleSkinCommand(*static_cast<SkinCommandEvent*>(event));
    if (!Skinned())
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        if (SkinData.IsPaintSuspended()) { // what Qt would have filled beneath
            QPainter(form_).fillRect(static_cast<QPaintEvent*>(event)->rect(), form_->palette().window());
            return true;
        }
        composer_->Paint(static_cast<QPaintEvent*>(event)->region());
        SkinData.ReleaseWaitingChildren(form_);
        break; // what the form paints itself shows over the image
    case QEvent::Resize:
        // Size and state changes mark the image with MarkDirty(true) and mark the region too;
        // activation and title changes call MarkDirty(false) and only repaint.
        composer_->MarkDirty(true);
        composer_->MarkRegionDirty();
        break;
    case QEvent::WindowStateChange:
        composer_->MarkDirty(true);
        composer_->MarkRegionDirty();
        if (IsMdiChild()) { // a sub-window's activation comes as a state
            UpdateFormActive();
            MdiStateChanged();
        }
        break;
    case QEvent::ContentsRectChange:
        if (marginsSaved_) // a sub-window sets its frame's margins again on its own
            ApplyMargins();
        break;
    case QEvent::ActivationChange:
        UpdateFormActive();
        composer_->MarkDirty(false);
        form_->update();
        break;
    case QEvent::WindowTitleChange:
    case QEvent::ModifiedChange:
    case QEvent::WindowIconChange:
    case QEvent::EnabledChange:
        composer_->MarkDirty(false);
        form_->update();
        break;
    case QEvent::Show:
        FormShown();
        break;
    case QEvent::HoverMove:
        mover_->HoverAt(static_cast<QHoverEvent*>(event)->position().toPoint());
        break;
    case QEvent::HoverLeave:
        // A hot button being held pressed stays hot when the mouse leaves.
        if (!titleButtons_->Pressed())
            titleButtons_->SetHot(0);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // Presses, releases, double clicks and moves go to the mover, whose answer decides whether
        // the form still sees them.
        return mover_->HandleMouse(event);
    default:
        break;
    }
    return false;
}
