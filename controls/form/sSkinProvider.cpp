#include "controls/form/sSkinProvider.h"

#include "controls/core/ControlKinds.h"
#include "controls/core/SkinCommands.h"
#include "controls/core/ovGlowEffect.h"
#include "controls/form/sMDIForm.h"
#include "controls/widgets/sSkinnedControl.h"
#include "controls/form/sSystemMenu.h"
#include "controls/form/sWindowAnimation.h"
#include "controls/menus/ovMenuStyle.h"
#include "engine/sSkinManager.h"
#include "graphics/sGraphUtils.h"
#include "platform/SystemMetrics.h"
#include "render/BitmapImage.h"
#include "render/sBitmapCopy.h"
#include "render/sMaskPaint.h"
#include "render/sSectionPaint.h"
#include "render/sSkinText.h"

#include <QApplication>
#include <QLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QWhatsThis>
#include <QWindow>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// The image a skinned window's menu bar lies on, for the menus' style.
std::optional<TsFormImage> FormImageOf(QWidget* window)
{
    const TsSkinProvider* provider = FormSkinOf(window);
    if (!provider || !provider->Skinned())
        return std::nullopt;
    return TsFormImage{provider->SkinData.CacheBitmap.get(), provider->SkinData.ActiveManager()};
}

constexpr int MissingGlyphSize = 21;
// The size of the corner areas of a sizing frame along each edge.
constexpr int SizingCornerLength = 16;
// A minimized MDI child shows its title this wide.
constexpr int MinimizedMdiChildWidth = 160;

bool IsNormalFrameStyle(TFormBorderStyle style)
{
    return style == bsSingle || style == bsSizeable;
}

bool IsSizeableStyle(TFormBorderStyle style)
{
    return style == bsSizeable || style == bsSizeToolWin;
}

bool IsStandardButton(int code)
{
    return code == HTCLOSE || code == HTMAXBUTTON || code == HTMINBUTTON || code == HTHELP;
}

bool IsMdiButton(int code)
{
    return code == HTMDICLOSE || code == HTMDIRESTORE || code == HTMDIMINIMIZE;
}

bool IsSizingCode(int code)
{
    return code >= HTLEFT && code <= HTBOTTOMRIGHT;
}

// The window manager takes window placement from clients only on X11-like
// platforms; a Wayland compositor places windows itself.
bool ClientMayPlaceWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

Qt::Edges EdgesOf(int code)
{
    switch (code) {
    case HTLEFT: return Qt::LeftEdge;
    case HTRIGHT: return Qt::RightEdge;
    case HTTOP: return Qt::TopEdge;
    case HTTOPLEFT: return Qt::TopEdge | Qt::LeftEdge;
    case HTTOPRIGHT: return Qt::TopEdge | Qt::RightEdge;
    case HTBOTTOM: return Qt::BottomEdge;
    case HTBOTTOMLEFT: return Qt::BottomEdge | Qt::LeftEdge;
    case HTBOTTOMRIGHT: return Qt::BottomEdge | Qt::RightEdge;
    default: return {};
    }
}

Qt::CursorShape CursorOf(int code)
{
    switch (code) {
    case HTLEFT:
    case HTRIGHT: return Qt::SizeHorCursor;
    case HTTOP:
    case HTBOTTOM: return Qt::SizeVerCursor;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return Qt::SizeFDiagCursor;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return Qt::SizeBDiagCursor;
    default: return Qt::ArrowCursor;
    }
}

bool HasVisibleItem(const QMenuBar* bar)
{
    const QList<QAction*> actions = bar->actions();
    return std::any_of(actions.begin(), actions.end(), [](const QAction* a) { return a->isVisible(); });
}

TSize GlyphSizeOf(const TsMaskData* mask)
{
    if (!mask)
        return TSize{MissingGlyphSize, MissingGlyphSize};
    return TSize{StateWidth(*mask), StateHeight(*mask)};
}

int AlignmentFlag(TAlignment alignment, Qt::LayoutDirection direction)
{
    const bool rightToLeft = direction == Qt::RightToLeft;
    switch (alignment) {
    case taRightJustify: return rightToLeft ? Qt::AlignLeft : Qt::AlignRight;
    case taCenter: return Qt::AlignHCenter;
    default: return rightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    }
}

// Draws a 32-bit picture by its alpha at (x, y), any other with the colour of
// its bottom-left pixel as the transparent colour.
void DrawButtonGlyph(TBitmap& image, const TBitmap& glyph, int x, int y)
{
    if (glyph.Empty())
        return;
    if (glyph.PixelFormat() == TPixelFormat::pf32bit) {
        CopyBlendedPiece(TRect{x, y, x + glyph.Width(), y + glyph.Height()}, TRect{0, 0, glyph.Width(), glyph.Height()},
                         image, false, MakeBackgroundRef(&image, 0, 0), glyph);
        return;
    }
    const std::uint8_t* p = glyph.ScanLine(glyph.Height() - 1);
    CopyKeyedBitmap(image, glyph, x, y, RGBColor(p[2], p[1], p[0]));
}

// The title buttons drawn for a skin without title button pictures: 9 x 9
// shapes centred in the button, in the caption's colour.
using TPlainShape = std::array<const char*, 9>;
constexpr TPlainShape PlainClose{"XX.....XX", "XXX...XXX", ".XXX.XXX.", "..XXXXX..", "...XXX...",
                                 "..XXXXX..", ".XXX.XXX.", "XXX...XXX", "XX.....XX"};
constexpr TPlainShape PlainMaximize{"XXXXXXXXX", "XXXXXXXXX", "X.......X", "X.......X", "X.......X",
                                    "X.......X", "X.......X", "X.......X", "XXXXXXXXX"};
constexpr TPlainShape PlainRestore{"..XXXXXXX", "..XXXXXXX", "..X.....X", "XXXXXXX.X", "XXXXXXX.X",
                                   "X.....XXX", "X.....X..", "X.....X..", "XXXXXXX.."};
constexpr TPlainShape PlainMinimize{".........", ".........", ".........", ".........", ".........",
                                    ".........", ".........", "XXXXXXXXX", "XXXXXXXXX"};
constexpr TPlainShape PlainHelp{"..XXXXX..", ".XX...XX.", ".XX...XX.", "......XX.", "....XXX..",
                                "...XX....", "...XX....", ".........", "...XX...."};
constexpr int PlainShapeSize = 9;
// How much of the caption colour tints a hot and a pressed plain button.
constexpr int PlainHotTint = 80, PlainPressedTint = 60;

// Fills the shape's runs of marks with color, its top-left at (x, y).
void PaintPlainShape(TBitmap& image, const TPlainShape& shape, int x, int y, TColor color)
{
    for (int row = 0; row < PlainShapeSize; ++row) {
        const std::string_view line = shape[std::size_t(row)];
        for (std::size_t start = line.find('X'); start != std::string_view::npos;) {
            const std::size_t end = std::min(line.find('.', start), line.size());
            FillRectColor(image, TRect{x + int(start), y + row, x + int(end), y + row + 1}, color);
            start = line.find('X', end);
        }
    }
}

// The application style's menu-button icon, loaded once per style and kept
// on it: reading it from its file for every window image cost more than the
// whole title.
QIcon StandardTitleIcon()
{
    constexpr const char* Cached = "vespiraTitleIcon";
    QStyle* style = QApplication::style();
    QVariant icon = style->property(Cached);
    if (!icon.isValid()) {
        icon = QVariant::fromValue(style->standardIcon(QStyle::SP_TitleBarMenuButton));
        style->setProperty(Cached, icon);
    }
    return icon.value<QIcon>();
}

// A window's icon, else the style's, drawn into rect of the image.
void PaintWindowIcon(TBitmap& image, const QWidget& window, const QRect& rect)
{
    QIcon icon = window.windowIcon();
    if (icon.isNull())
        icon = StandardTitleIcon();
    QImage view = BitmapImage(image);
    QPainter painter(&view);
    icon.paint(&painter, rect);
}

// A key of a small picture's size, format and pixels.
std::size_t ContentKey(const TBitmap& bitmap)
{
    if (bitmap.Empty())
        return 0;
    const auto* bytes = reinterpret_cast<const char*>(bitmap.ScanLine(0));
    return qHashMulti(0, bitmap.Width(), bitmap.Height(), int(bitmap.PixelFormat()),
                      qHashBits(bytes, std::size_t(bitmap.Stride()) * std::size_t(bitmap.Height())));
}

} // namespace

TsFormButtons FormButtonsOf(TFormBorderStyle style, TBorderIcons icons, bool hadSystemMenu, bool maximized,
                            bool minimized, bool mdiChild)
{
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
    b.SizeShown = mdiChild || (style != bsNone && style != bsDialog && style != bsToolWindow);
    b.SizeEnabled = style != bsSingle && !minimized;
    b.RestoreShown = b.CloseShown && (mdiChild || normalFrame);
    return b;
}

QMenuBar* FormMenuBar(const QWidget* form)
{
    if (!form)
        return nullptr;
    if (auto* window = qobject_cast<const QMainWindow*>(form))
        return qobject_cast<QMenuBar*>(window->menuWidget());
    return form->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
}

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

QPoint SnappedPosition(const QRect& rect, const QRect& workArea, int buffer)
{
    QPoint p = rect.topLeft();
    if (p == QPoint(0, 0))
        return p;
    const auto snap = [buffer](int& value, int edge, int size) {
        if (std::abs(value + size - edge) < buffer)
            value = edge - size;
    };
    const int right = workArea.x() + workArea.width();
    const int bottom = workArea.y() + workArea.height();
    snap(p.rx(), right, rect.width());
    snap(p.ry(), bottom, rect.height());
    snap(p.rx(), workArea.x(), 0);
    snap(p.ry(), workArea.y(), 0);
    return p;
}

TsSkinProvider::TsSkinProvider(QWidget* form, bool adoptsListedControls)
    : QObject(form), SkinData(this, true), adoptsListedControls_(adoptsListedControls)
{
    SkinData.SetSkinSection("FORM");
    SkinData.SetControlKind(KindCode(TControlKind::Form));
    // Menu bars find their window's image through whichever form is skinned first.
    static const bool menuBarsFindForms = (SetFormImageSource(FormImageOf), true);
    Q_UNUSED(menuBarsFindForms);
    if (!form || Of(form) != this)
        return; // a form has one provider: a second one works without a form
    form_ = form;
    framelessByApplication_ = form->windowFlags() & Qt::FramelessWindowHint;
    form->setAttribute(Qt::WA_Hover);
    form->installEventFilter(this);
    if (!IsMdiChild()) { // a child's Alt+Space would be the parent's
        shortcut_ = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), form);
        shortcut_->setContext(Qt::WindowShortcut);
        connect(shortcut_, &QShortcut::activated, this, [this] {
            if (Skinned())
                ShowSystemMenu(SystemMenuPoint());
        });
    }
    TsSkinManager::RegisterSkinnedForm(form);
    const TsSkinManager* manager = SkinData.ActiveManager();
    if (manager && manager->SkinData.Active) {
        PrepareSkin();
        RefreshSkin();
    }
}

TsSkinProvider::~TsSkinProvider()
{
    if (glowHandle_ >= 0)
        HideGlow(glowHandle_, this);
    if (drag_.Active && form_)
        form_->releaseMouse();
    delete rubberBand_;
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
        delete shortcut_;
        delete systemMenu_;
        RemoveSkin();
    }
    mdiForm_.reset();
    if (IsMdiChild())
        if (TsSkinProvider* parent = Of(form_->window()); parent && parent != this)
            parent->MdiChildChanged();
}

TsSkinProvider* TsSkinProvider::Of(const QWidget* form)
{
    return form ? form->findChild<TsSkinProvider*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

TsTitleButton& TsSkinProvider::AddTitleButton()
{
    TitleButtons.push_back(std::make_unique<TsTitleButton>());
    ResolveExtraButtonPictures();
    ForgetTitle();
    MarkDirty(true);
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
    ForgetTitle();
    MarkDirty(true);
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
    return bar ? SystemMetrics::MenuBarHeight - 1 : 0;
}

int TsSkinProvider::MenuBandHeight() const
{
    const QMenuBar* bar = form_ ? FormMenuBar(form_) : nullptr;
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
    return TitleIcon.Width != 0 ? TitleIcon.Width : TitleIconSizeFor(CaptionHeight());
}

int TsSkinProvider::TitleIconHeight() const
{
    return TitleIcon.Height != 0 ? TitleIcon.Height : TitleIconSizeFor(CaptionHeight());
}

QPoint TsSkinProvider::ClientOrigin() const
{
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
    const bool active = SkinData.ActiveManager()->SkinData.Active || SkinData.IsSkinned();
    hadSystemMenu_ = active && (BorderIcons() & biSystemMenu);
    if (!systemMenu_)
        systemMenu_ = new TsSystemMenu(this);
    if (!mdiForm_ && active)
        if (QMdiArea* area = TsMDIForm::AreaOf(form_))
            mdiForm_ = std::make_unique<TsMDIForm>(this, area);
    ResolveTitleGlyphs();
    ResolveExtraButtonPictures();
    ApplyFormColor();
    ForgetTitle();
    MarkDirty(true);
}

void TsSkinProvider::ResolveTitleGlyphs()
{
    ForgetTitle();
    const TsSkinManager* skin = SkinData.ActiveManager();
    closeGlyph_ = maxGlyph_ = restoreGlyph_ = minGlyph_ = helpGlyph_ = -1;
    mdiCloseGlyph_ = mdiRestoreGlyph_ = mdiMinGlyph_ = -1;
    plainButtons_ = false;
    if (!skin || !SkinData.IsSkinned())
        return;
    const int global = skin->StdIndexes.GlobalInfo;
    const auto global_ = [&](const char* key) { return skin->MaskIndexOf(global, "GLOBALINFO", key); };
    bigSet_ = IsNormalFrameStyle(BorderStyle()) || global_("SICONCLOSE") < 0;
    const char* prefix = bigSet_ ? "BICON" : "SICON";
    const auto glyph = [&](const char* name) { return global_((std::string(prefix) + name).c_str()); };
    closeGlyph_ = glyph("CLOSE");
    maxGlyph_ = glyph("MAX");
    minGlyph_ = glyph("MIN");
    helpGlyph_ = glyph("HELP");
    if (helpGlyph_ < 0)
        helpGlyph_ = global_("BICONHELP");
    restoreGlyph_ = global_("BICONNORM");
    if (restoreGlyph_ < 0)
        restoreGlyph_ = skin->MaskIndexOf(SkinData.SectionIndex, SkinData.SkinSection(), "BICONNORM");
    ResolveMdiGlyphs(global_);
    // Without them a window would show a title bar it cannot be closed from.
    plainButtons_ = closeGlyph_ < 0;
    titleButtonIndex_ = global_("TITLEBUTTON");
    if (titleButtonIndex_ < 0)
        titleButtonIndex_ = skin->MaskIndexOf(SkinData.SectionIndex, SkinData.SkinSection(), "TITLEBUTTON");
    for (TitleButtonInfo* info : {&ButtonClose, &ButtonMax, &ButtonMin, &ButtonHelp})
        info->Big = bigSet_;
}

void TsSkinProvider::ResolveMdiGlyphs(const std::function<int(const char*)>& global)
{
    if (global("SICONCLOSE") < 0) {
        mdiCloseGlyph_ = closeGlyph_;
        mdiRestoreGlyph_ = restoreGlyph_;
        mdiMinGlyph_ = minGlyph_;
        return;
    }
    mdiCloseGlyph_ = global("SICONCLOSE");
    mdiMinGlyph_ = global("SICONMIN");
    mdiRestoreGlyph_ = global("SICONNORM");
    if (mdiRestoreGlyph_ < 0)
        mdiRestoreGlyph_ = restoreGlyph_;
}

void TsSkinProvider::ResolveExtraButtonPictures()
{
    for (auto& button : TitleButtons)
        button->BackgroundIndex = button->UseSkinData ? titleButtonIndex_ : -1;
}

void TsSkinProvider::ApplyFormColor()
{
    if (!form_)
        return;
    TColor color = TColor(0xFF00000F); // button face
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
    if (!form_ || framelessByApplication_ || frameless == madeFrameless_)
        return;
    const bool visible = form_->isVisible();
    madeFrameless_ = frameless;
    form_->setWindowFlag(Qt::FramelessWindowHint, frameless);
    if (visible)
        form_->show();
}

QLayout* TsSkinProvider::SubWindowLayout() const
{
    return IsMdiChild() ? form_->layout() : nullptr;
}

QMargins TsSkinProvider::FrameMargins() const
{
    QLayout* layout = SubWindowLayout();
    return layout ? layout->contentsMargins() : form_->contentsMargins();
}

QMargins TsSkinProvider::OuterMargins() const
{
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
    if (!marginsSaved_) {
        savedMargins_ = FrameMargins();
        marginsSaved_ = true;
    }
    const int x = FrameSizeX();
    // A sub-window without a layout has only its own margins, those of its frame.
    const QMargins own = IsMdiChild() && !SubWindowLayout() ? QMargins() : savedMargins_;
    const QMargins wanted = own + QMargins(x, TopBandHeight(), x, FrameSizeY());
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
    const QSize inside = keepInside ? form_->size().shrunkBy(OuterMargins()) : QSize();
    ApplyFrameless(SkinsFrame());
    ApplyMargins();
    if (keepInside && form_->size().shrunkBy(OuterMargins()) != inside)
        form_->resize(inside.grownBy(OuterMargins()));
    MarkDirty(true);
    regionDirty_ = true;
    if (form_)
        form_->update();
}

void TsSkinProvider::RefreshSkin()
{
    if (!form_)
        return;
    if (Skinned() && adoptsListedControls_) {
        if (!adapter_) {
            adapter_ = std::make_unique<TovCtrlAdapter>(form_, SkinData.SkinManager());
            adapter_->OnSkinItem = OnSkinItem;
        }
        adapter_->RemoveDead();
        adapter_->WalkControls();
    }
    ForgetBands();
    ApplyFormColor();
    ApplySkinLook();
    if (mdiForm_)
        mdiForm_->Refresh(Skinned());
}

void TsSkinProvider::RemoveSkin()
{
    adapter_.reset();
    ForgetBands();
    if (glowHandle_ >= 0)
        HideGlow(glowHandle_, this);
    glowHandle_ = -1;
    hotButton_ = 0;
    pressed_ = false;
    // While the application goes, its forms go too: nothing is given back.
    if (!form_ || QCoreApplication::closingDown())
        return;
    hadSystemMenu_ = false;
    SetFrameMargins(savedMargins_); // before the frame: a sub-window sets its frame's margins with it
    ApplyFrameless(false);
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

void TsSkinProvider::MarkDirty(bool full)
{
    SkinData.Invalidate(TRepaint::Leave);
    if (full)
        fullRebuild_ = true;
    screen_ = QImage();
}

void TsSkinProvider::RepaintNonClient()
{
    MarkDirty(true);
    if (form_)
        form_->update();
}

bool TsSkinProvider::HandleSkinCommand(SkinCommandEvent& command)
{
    switch (command.SubCommand) {
    case SkinCmdSetSkin:
        if (IsOwnManager(ManagerIn(command))) {
            PrepareSkin();
            ApplySkinLook();
        }
        return true;
    case SkinCmdRemoveSkin:
        if (IsOwnManager(ManagerIn(command))) {
            SkinData.HandleMessage(&command);
            RemoveSkin();
        }
        return true;
    case SkinCmdRefresh:
        if (IsOwnManager(ManagerIn(command))) {
            SkinData.UpdateIndexes();
            ResolveTitleGlyphs();
            ResolveExtraButtonPictures();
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
            if (SkinData.BackgroundDirty() && Skinned() && !SkinData.IsPaintSuspended())
                BuildFormImage();
            BackgroundRequest& request = *asked;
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

// ---------------------------------------------------------------- composition

int TsSkinProvider::TitleSectionIndex() const
{
    const TsSkinManager* skin = SkinData.ActiveManager();
    return skin ? skin->SectionIndexOf(titleSkin_.empty() ? "FORMTITLE" : titleSkin_) : -1;
}

int TsSkinProvider::CaptionSectionIndex() const
{
    const TsSkinManager* skin = SkinData.ActiveManager();
    if (!skin)
        return -1;
    for (const int index : {TitleSectionIndex(), int(SkinData.SectionIndex), int(skin->StdIndexes.GlobalInfo)})
        if (skin->IsValidSection(index))
            return index;
    return -1;
}

TColor TsSkinProvider::ClientColor() const
{
    const TsGeneralData* section = SkinData.Section();
    if (!section || SkinData.CustomColor)
        return SkinData.OwnerColor();
    return FormActive ? section->HotColor : section->Color;
}

bool TsSkinProvider::LooksAlikeInBothStates() const
{
    const TsGeneralData* s = SkinData.Section();
    if (!s || SkinData.CustomColor)
        return true; // one colour in both states
    return s->Color == s->HotColor && s->Transparency == s->HotTransparency
        && s->ImagePercent == s->HotImagePercent && s->GradientPercent == s->HotGradientPercent
        && (s->GradientPercent == 0 || s->GradientData == s->HotGradientData)
        && SkinData.TextureIndex == SkinData.HotTextureIndex;
}

// True when the frame layer puts every pixel of the image without reading what was there before: the
// client colour is a real one (the key colour skips the fills) and no texture the form's section may take
// is a masked picture, which is blended over what lies beneath. An image under two pixels in either
// direction is too small for a gradient to paint.
bool TsSkinProvider::FrameLayerCoversImage(int width, int height) const
{
    const TsSkinManager* skin = SkinData.ActiveManager();
    const TsGeneralData* section = SkinData.Section();
    if (!Skinned() || !section || section->SectionName != SkinData.SkinSection() || SkinData.CustomColor
        || ClientColor() == clFuchsia || width < 2 || height < 2)
        return false;
    for (const int index : {SkinData.TextureIndex, SkinData.HotTextureIndex, section->PatternIndex,
                            section->HotPatternIndex})
        if (index == TsGeneralData::Unresolved
            || (skin->IsValidMask(index) && skin->MaskArray[std::size_t(index)].MaskType != 0))
            return false;
    return true;
}

const TBitmap& TsSkinProvider::WindowImage()
{
    if (SkinData.BackgroundDirty() || SkinData.CacheBitmap->Empty())
        BuildFormImage();
    return *SkinData.CacheBitmap;
}

void TsSkinProvider::BuildFormImage()
{
    if (!form_)
        return;
    TBitmap& image = *SkinData.CacheBitmap;
    const int W = std::max(form_->width(), 1);
    const int H = std::max(form_->height(), 1);
    const TsSkinManager* skin = SkinData.ActiveManager();
    const bool skinned = Skinned();
    const int frameIndex = skinned ? SkinData.BorderMaskIndex : -1;
    const bool singleState = !skin || !skin->IsValidMask(frameIndex) || skin->MaskArray[std::size_t(frameIndex)].ImageCount <= 1;
    LayoutTitleButtons();
    LayoutMdiButtons();
    // The rest of the image keeps the state it was painted in: a client whose look follows the activation
    // is painted again.
    const bool sameClient = composedState_ == FormState() || LooksAlikeInBothStates();
    // A full rebuild from the inputs of the last one would paint the frame and client as they are.
    const bool sameFrame = composedFrame_ && *composedFrame_ == FrameInputs();
    const bool titleHidesBand = TitleHidesFrameBand(H);
    const bool bandKept = titleBandSize_ == QSize(W, TopBandHeight()) && (titleHidesBand || !titleBand_.Empty());
    const bool titleOnly = (sameFrame || (!fullRebuild_ && singleState && sameClient)) && bandKept
        && image.Width() == W && image.Height() == H && CaptionHeight() > 0;
    if (titleOnly) {
        if (!titleHidesBand)
            CopyBitmapRect(image, TRect{0, 0, W, titleBand_.Height()}, titleBand_, TRect{0, 0, W, titleBand_.Height()});
        PaintTitleLayer(image);
        PaintMenuBand(image); // its look and the MDI child's buttons follow the activation too
    } else {
        // The last image's memory is reused; what the frame layer would not cover starts out black. Client
        // pixels it would paint the same stay where they are.
        const TRect whole{0, 0, W, H};
        const TRect kept = KeptClientArea();
        const bool keeps = kept.Width() > 0;
        if (keeps)
            image.SetSizeKeepingRows(W, H);
        else
            image.SetSizeForOverwrite(W, H, TPixelFormat::pf24bit);
        const std::vector<TRect> areas = keeps ? AreasAround(whole, kept) : std::vector<TRect>{whole};
        if (!FrameLayerCoversImage(W, H))
            for (const TRect& area : areas)
                FillRectColor(image, area, clBlack);
        composedState_ = FormState();
        composedFrame_.reset();
        if (skinned) {
            PaintFrameLayer(image, areas);
            PaintGrip(image);
            if (TopBandHeight() > 0) { // the band before the title, for title-only rebuilds
                KeepFrameBand(image, titleHidesBand);
                if (!mdiForm_) // the MDI area and the child's buttons are painted over the frame
                    composedFrame_ = FrameInputs();
            }
            PaintTitleLayer(image);
            PaintMenuBand(image);
            PaintMdiArea(image);
        }
    }
    if (fullRebuild_)
        regionDirty_ = true;
    fullRebuild_ = false;
    SkinData.CachePainted();
    screen_ = QImage();
}

bool TsSkinProvider::TitleHidesFrameBand(int imageHeight) const
{
    const TsSkinManager* skin = SkinData.ActiveManager();
    return skin && CaptionHeight() > 0 && SkinsFrame() && TopBandHeight() <= imageHeight
        && SectionLookIsOpaque(*skin, TitleSectionIndex(), TopBandHeight());
}

void TsSkinProvider::KeepFrameBand(const TBitmap& image, bool titleHidesBand)
{
    const int W = image.Width();
    titleBandSize_ = QSize(W, TopBandHeight());
    if (titleHidesBand) { // nothing of it will show
        titleBand_ = TBitmap();
        return;
    }
    titleBand_.SetSizeForOverwrite(W, TopBandHeight(), TPixelFormat::pf24bit);
    CopyBitmapRect(titleBand_, TRect{0, 0, W, TopBandHeight()}, image, TRect{0, 0, W, TopBandHeight()});
}

void TsSkinProvider::ForgetBands()
{
    titleBand_ = TBitmap();
    titleBandSize_ = QSize();
    ForgetTitle();
}

TRect TsSkinProvider::KeptClientArea() const
{
    const TBitmap& image = *SkinData.CacheBitmap;
    if (!form_ || !Skinned() || !composedFrame_ || !FramePaintedAsItem() || image.Empty())
        return {};
    // Only the size may differ from the composition the image holds.
    TFrameInputs now = FrameInputs();
    const TFrameInputs& then = *composedFrame_;
    if (then.Width != image.Width() || then.Height != image.Height())
        return {};
    const int W = std::max(now.Width, 1), H = std::max(now.Height, 1);
    now.Width = then.Width;
    now.Height = then.Height;
    if (!(now == then))
        return {};
    // Below the title and the menu band, and clear of the grip at either size.
    TRect limit{0, TopBandHeight() + MenuBandHeight(), std::min(W, image.Width()), std::min(H, image.Height())};
    if (const TsMaskData* grip = GripPicture()) {
        limit.Right -= StateWidth(*grip) + FrameSizeX();
        limit.Bottom -= StateHeight(*grip) + FrameSizeY();
    }
    return ControlItemKeptArea(SkinData, FormState(), TRect{0, 0, image.Width(), image.Height()}, TRect{0, 0, W, H},
                               limit);
}

bool TsSkinProvider::FramePaintedAsItem() const
{
    return !SkinData.CustomColor && SkinsFrame() && BorderStyle() != bsNone && !IsMaximizedMdiChild();
}

void TsSkinProvider::PaintFrameLayer(TBitmap& image, const std::vector<TRect>& backgroundAreas)
{
    const TRect whole{0, 0, image.Width(), image.Height()};
    BackgroundRef background;
    background.FillColor = ClientColor();
    if (FramePaintedAsItem()) {
        PaintControlItemIn(SkinData, background, true, image, TPoint{0, 0}, whole, FormState(), backgroundAreas);
    } else if (SkinData.CustomColor) {
        const int band = FrameSizeY() + CaptionHeight() + MenuBandHeight() + 1;
        FillRectColor(image, TRect{0, 0, whole.Right, band}, ClientColor());
        TRect client;
        PaintControlFrame(image, whole, FrameSizeY(), client, FormState(), SkinData, ClientColor());
    } else {
        PaintControlBackground(SkinData, background, FormState(), image, TPoint{0, 0}, whole);
    }
}

const TsMaskData* TsSkinProvider::GripPicture() const
{
    const TsSkinManager* skin = SkinData.ActiveManager();
    if (GripMode != gmRightBottom || form_->isMaximized())
        return nullptr;
    const int grip = skin->MaskIndexOf(skin->StdIndexes.GlobalInfo, "GLOBALINFO", "GRIPIMAGE");
    return skin->IsValidMask(grip) ? &skin->MaskArray[std::size_t(grip)] : nullptr;
}

void TsSkinProvider::PaintGrip(TBitmap& image)
{
    const TsMaskData* picture = GripPicture();
    if (!picture)
        return;
    const TsMaskData& mask = *picture;
    const TPoint at{image.Width() - StateWidth(mask) - FrameSizeX(), image.Height() - StateHeight(mask) - FrameSizeY()};
    PaintGlyphMask(image, at, 0, MakeBackgroundRef(&image, 0, 0), mask, 1);
}

TsSkinProvider::TTitleInputs TsSkinProvider::TitleInputs() const
{
    TTitleInputs in;
    in.Width = form_->width();
    in.Height = TopBandHeight();
    // A window barely taller than its title has its bottom frame and grip reaching into the band.
    in.ShortHeight = form_->height() < 3 * in.Height ? form_->height() : 0;
    in.Title = FormShownTitle(form_);
    in.Font = form_->font().key();
    in.TitleSkin = QString::fromStdString(titleSkin_);
    in.Active = FormActive;
    in.Enabled = form_->isEnabled();
    in.Icon = IconShown();
    in.DrawNonClient = drawNonClientArea_;
    in.CustomColor = SkinData.CustomColor;
    in.WindowState = int(form_->windowState() & ~Qt::WindowActive);
    in.Flags = int(form_->windowFlags());
    in.Style = int(BorderStyle());
    in.Alignment = int(CaptionAlignment);
    in.Direction = int(form_->layoutDirection());
    in.Client = ClientColor();
    in.IconWidth = TitleIcon.Width;
    in.IconHeight = TitleIcon.Height;
    in.IconKey = TitleIcon.Glyph.Empty() ? form_->windowIcon().cacheKey() : ContentKey(TitleIcon.Glyph);
    for (const TitleButtonInfo* info : {&ButtonClose, &ButtonMax, &ButtonMin, &ButtonHelp})
        in.Buttons.push_back(std::size_t(info->State));
    for (const auto& button : TitleButtons)
        in.Buttons.insert(in.Buttons.end(),
                          {std::size_t(button->Info.State), std::size_t(button->Enabled), ContentKey(button->Glyph)});
    return in;
}

TsSkinProvider::TFrameInputs TsSkinProvider::FrameInputs() const
{
    TFrameInputs in;
    in.Width = form_->width();
    in.Height = form_->height();
    in.State = FormState();
    in.Style = int(BorderStyle());
    in.TopBand = TopBandHeight();
    in.MenuBand = MenuBandHeight();
    in.Grip = int(GripMode);
    in.Maximized = form_->isMaximized();
    in.SkinsFrame = SkinsFrame();
    in.CustomColor = SkinData.CustomColor;
    in.Client = ClientColor();
    return in;
}

void TsSkinProvider::ForgetTitle()
{
    composedFrame_.reset();
    for (TComposedTitle& composed : composedTitles_)
        composed.Band = TBitmap();
}

void TsSkinProvider::PaintTitleLayer(TBitmap& image)
{
    if (CaptionHeight() <= 0 || !SkinsFrame())
        return;
    const int W = image.Width();
    const TRect band{0, 0, W, TopBandHeight()};
    TTitleInputs inputs = TitleInputs();
    for (TComposedTitle& composed : composedTitles_)
        if (!composed.Band.Empty() && composed.Inputs == inputs) {
            CopyBitmapRect(image, band, composed.Band, band);
            buttonStrip_ = composed.Strip;
            buttonStripRect_ = composed.StripRect;
            return;
        }
    const int titleIndex = TitleSectionIndex();
    if (titleIndex >= 0) {
        const std::string name = titleSkin_.empty() ? "FORMTITLE" : titleSkin_;
        PaintSectionItem(titleIndex, name, MakeBackgroundRef(&image, 0, 0), -1, -1, SkinData.ActiveManager(), image,
                         TPoint{0, 0}, TRect{0, 0, W, TopBandHeight()}, FormState(), true);
    }
    PaintTitleIcon(image);
    PaintTitleBar(image);
    buttonStripRect_ = TRect{std::max(W - 1 - (titleButtonsWidth_ + FrameSizeX() + 10), 0), 0, std::max(W - 1, 0),
                             TopBandHeight()};
    buttonStrip_ = TBitmap(std::max(buttonStripRect_.Width(), 1), std::max(buttonStripRect_.Height(), 1));
    CopyBitmapRect(buttonStrip_, TRect{0, 0, buttonStrip_.Width(), buttonStrip_.Height()}, image, buttonStripRect_);
    PaintTitleButtons(image);
    PaintCaption(image);
    // Kept beside the one before it: a window going inactive and active again flips between two.
    std::swap(composedTitles_[0], composedTitles_[1]);
    TComposedTitle& composed = composedTitles_[0];
    composed.Band.SetSizeForOverwrite(W, band.Bottom, TPixelFormat::pf24bit);
    CopyBitmapRect(composed.Band, band, image, band);
    composed.Strip = buttonStrip_;
    composed.StripRect = buttonStripRect_;
    composed.Inputs = std::move(inputs);
}

void TsSkinProvider::PaintTitleIcon(TBitmap& image)
{
    if (!IconShown())
        return;
    const int left = FrameSizeX() + SkinData.ActiveManager()->SkinData.TitleIconLeft;
    if (!TitleIcon.Glyph.Empty()) {
        const int side = TitleIconSizeFor(TopBandHeight() - 2);
        const int w = TitleIcon.Width != 0 ? TitleIcon.Width : side;
        const int h = TitleIcon.Width != 0 ? TitleIcon.Height : side;
        const int top = (CaptionHeight() + FrameSizeY() - h) / 2;
        if (TitleIcon.Glyph.PixelFormat() == TPixelFormat::pf32bit) {
            DrawButtonGlyph(image, TitleIcon.Glyph, left, top);
            return;
        }
        TBitmap sized(std::max(w, 1), std::max(h, 1));
        StretchCopy(sized, TRect{0, 0, sized.Width(), sized.Height()}, TitleIcon.Glyph,
                    TRect{0, 0, TitleIcon.Glyph.Width(), TitleIcon.Glyph.Height()});
        CopyKeyedBitmap(image, sized, left, top, clFuchsia);
        return;
    }
    const int w = TitleIconWidth();
    const int h = TitleIconHeight();
    if (w <= 0 || h <= 0)
        return;
    PaintWindowIcon(image, *form_, QRect(left, (CaptionHeight() + FrameSizeY() - h) / 2, w, h));
}

void TsSkinProvider::PaintTitleBar(TBitmap& image)
{
    const TsSkinManager* skin = SkinData.ActiveManager();
    const int bar = skin->MaskIndexOf(SkinData.SectionIndex, SkinData.SkinSection(), "TITLEBAR");
    if (!Buttons().CloseShown || !skin->IsValidMask(bar))
        return;
    const TsMaskData& mask = skin->MaskArray[std::size_t(bar)];
    const int ends = mask.Bmp ? 2 * (mask.Bmp->Width() / 9) : 2 * (mask.R.Width() / std::max(mask.ImageCount * 3, 1));
    const int W = image.Width();
    PaintBorderMask(image, TRect{W - (titleButtonsWidth_ + ends), 0, W, TopBandHeight()}, true, false, FormState(),
                    mask, MakeBackgroundRef(&image, 0, 0));
}

void TsSkinProvider::PaintMenuBand(TBitmap& image)
{
    const int band = MenuBandHeight();
    if (band <= 0 || !SkinsFrame())
        return;
    const TsSkinManager* skin = SkinData.ActiveManager();
    std::string name = menuLineSkin_;
    if (name.empty() || skin->SectionIndexOf(name) < 0)
        name = "MENULINE";
    const int index = skin->SectionIndexOf(name);
    const TRect rect{0, TopBandHeight(), image.Width(), TopBandHeight() + band};
    if (index >= 0)
        PaintSectionItem(index, name, MakeBackgroundRef(&image, 0, 0), -1, -1, SkinData.ActiveManager(), image,
                         TPoint{rect.Left, rect.Top}, rect, FormState(), true);
    QMdiSubWindow* child = MaximizedMdiChild();
    if (!child)
        return;
    PaintMdiChildIcon(image, child);
    menuBand_ = TBitmap(rect.Width(), rect.Height());
    CopyBitmapRect(menuBand_, TRect{0, 0, rect.Width(), rect.Height()}, image, rect);
    for (int code : {HTMDIMINIMIZE, HTMDIRESTORE, HTMDICLOSE})
        PaintButtonGlyph(image, code);
}

QMdiSubWindow* TsSkinProvider::MaximizedMdiChild() const
{
    return mdiForm_ && SkinsFrame() && MenuBandHeight() > 0 ? mdiForm_->MaximizedChild() : nullptr;
}

void TsSkinProvider::PaintMdiChildIcon(TBitmap& image, QMdiSubWindow* child)
{
    const int side = MenuHeight() - 2;
    if (side <= 0)
        return;
    PaintWindowIcon(image, *child, QRect(FrameSizeX() + 1, TopBandHeight() + 1, side, side));
}

int TsSkinProvider::MdiButtonsWidth() const
{
    return 3 * GlyphSizeOf(PictureOfButton(HTMDICLOSE)).Width + 3;
}

void TsSkinProvider::LayoutMdiButtons()
{
    for (TitleButtonInfo* info : {&MdiClose, &MdiRestore, &MdiMinimize})
        info->Rect = TRect{};
    const QMdiSubWindow* child = MaximizedMdiChild();
    const TsSkinProvider* childProvider = Of(child);
    if (!child || !childProvider || !(childProvider->BorderIcons() & biSystemMenu))
        return;
    const TSize glyph = GlyphSizeOf(PictureOfButton(HTMDICLOSE));
    const int w = glyph.Width, h = glyph.Height;
    const int right = form_->width() - FrameSizeX();
    const int top = TopBandHeight() + MenuBandHeight() - (MenuHeight() - h) / 2 - h - 1;
    const auto place = [&](TitleButtonInfo& info, int left) { info.Rect = TRect{left, top, left + w, top + h}; };
    place(MdiMinimize, right - 3 * w - 3);
    place(MdiRestore, right - 2 * w - 2);
    place(MdiClose, right - w - 1);
    if (!childProvider->Buttons().MinEnabled)
        MdiMinimize.Rect = TRect{}; // not drawn while the child cannot be minimized
}

void TsSkinProvider::PaintMdiArea(TBitmap& image)
{
    TsSkinManager* skin = SkinData.ActiveManager();
    const int index = mdiForm_ ? skin->SectionIndexOf("MDIAREA") : -1;
    const QRect client = index >= 0 ? mdiForm_->ClientRect() : QRect();
    if (client.isEmpty())
        return;
    const TRect rect{client.left(), client.top(), client.right() + 1, client.bottom() + 1};
    PaintSectionItem(index, "MDIAREA", MakeBackgroundRef(&image, 0, 0), -1, -1, skin, image, TPoint{rect.Left, rect.Top},
                     rect, FormState(), true);
}

const TsMaskData* TsSkinProvider::PictureOfButton(int code) const
{
    const TsSkinManager* skin = SkinData.ActiveManager();
    if (!skin)
        return nullptr;
    int index = -1;
    const bool maximized = form_ && form_->isMaximized();
    const bool minimized = form_ && form_->isMinimized();
    switch (code) {
    case HTCLOSE: index = closeGlyph_; break;
    case HTMAXBUTTON: index = maximized ? restoreGlyph_ : maxGlyph_; break;
    case HTMINBUTTON: index = minimized ? restoreGlyph_ : minGlyph_; break;
    case HTHELP: index = helpGlyph_; break;
    case HTMDICLOSE: index = mdiCloseGlyph_; break;
    case HTMDIRESTORE: index = mdiRestoreGlyph_; break;
    case HTMDIMINIMIZE: index = mdiMinGlyph_; break;
    default:
        if (code >= HTUSERBUTTON && code - HTUSERBUTTON < int(TitleButtons.size()))
            index = TitleButtons[std::size_t(code - HTUSERBUTTON)]->BackgroundIndex;
        break;
    }
    return skin->IsValidMask(index) ? &skin->MaskArray[std::size_t(index)] : nullptr;
}

bool TsSkinProvider::ButtonEnabled(int code) const
{
    const TsFormButtons b = Buttons();
    const bool maximized = form_ && form_->isMaximized();
    const bool minimized = form_ && form_->isMinimized();
    switch (code) {
    case HTMAXBUTTON: return maximized ? b.RestoreEnabled : b.MaxEnabled;
    case HTMINBUTTON: return minimized ? b.RestoreEnabled : b.MinEnabled;
    case HTMDIRESTORE:
    case HTMDIMINIMIZE: {
        const TsSkinProvider* child = Of(MaximizedMdiChild());
        const TsFormButtons c = child ? child->Buttons() : TsFormButtons{};
        return code == HTMDIRESTORE ? c.RestoreEnabled : c.MinEnabled;
    }
    default:
        if (code >= HTUSERBUTTON)
            return code - HTUSERBUTTON < int(TitleButtons.size()) && TitleButtons[std::size_t(code - HTUSERBUTTON)]->Enabled;
        return true;
    }
}

TitleButtonInfo* TsSkinProvider::ButtonOf(int code)
{
    switch (code) {
    case HTCLOSE: return &ButtonClose;
    case HTMAXBUTTON: return &ButtonMax;
    case HTMINBUTTON: return &ButtonMin;
    case HTHELP: return &ButtonHelp;
    case HTMDICLOSE: return &MdiClose;
    case HTMDIRESTORE: return &MdiRestore;
    case HTMDIMINIMIZE: return &MdiMinimize;
    default:
        if (code >= HTUSERBUTTON && code - HTUSERBUTTON < int(TitleButtons.size()))
            return &TitleButtons[std::size_t(code - HTUSERBUTTON)]->Info;
        return nullptr;
    }
}

void TsSkinProvider::LayoutTitleButtons()
{
    for (TitleButtonInfo* info : {&ButtonClose, &ButtonMax, &ButtonMin, &ButtonHelp})
        info->Rect = TRect{};
    for (auto& button : TitleButtons)
        button->Info.Rect = TRect{};
    titleButtonsWidth_ = 0;
    const TsSkinManager* skin = SkinData.ActiveManager();
    if (!form_ || !skin || CaptionHeight() <= 0)
        return;
    const TsSkinData& data = skin->SkinData;
    const bool normalFrame = IsNormalFrameStyle(BorderStyle());
    const int S = normalFrame ? data.TitleIconSpacing : 0;
    const int W = form_->width();
    const int CH = CaptionHeight();
    const int FY = FrameSizeY();
    const auto topFor = [&](int h) {
        if (bigSet_ && data.TitleIconVAlign == 1)
            return form_->isMaximized() ? FY - 1 : 0;
        const bool lift = h < 16 && (bigSet_ || normalFrame);
        return (CH + FY - h) / 2 + (lift ? 2 : 0);
    };
    int x = W - FrameSizeX() - S - data.TitleIconRight;
    titleButtonsWidth_ = data.TitleIconRight;
    const TsFormButtons b = Buttons();
    if (b.CloseShown) {
        const std::pair<int, bool> order[] = {
            {HTCLOSE, true}, {HTMAXBUTTON, b.MaxShown}, {HTMINBUTTON, b.MinShown}, {HTHELP, b.HelpShown}};
        for (const auto& [code, shown] : order) {
            const TsMaskData* picture = PictureOfButton(code);
            const bool restorePicture = (code == HTMAXBUTTON && form_->isMaximized())
                || (code == HTMINBUTTON && form_->isMinimized());
            if (!shown || (restorePicture && !picture && !plainButtons_))
                continue;
            const TSize size = GlyphSizeOf(picture);
            TitleButtonInfo& info = *ButtonOf(code);
            info.Rect = TRect{x - size.Width, topFor(size.Height), x, topFor(size.Height) + size.Height};
            titleButtonsWidth_ += size.Width + S;
            x = info.Rect.Left - S;
        }
    }
    if (TitleButtons.empty())
        return;
    x -= 8;
    titleButtonsWidth_ += 8;
    const TsMaskData* background = skin->IsValidMask(titleButtonIndex_) ? &skin->MaskArray[std::size_t(titleButtonIndex_)]
                                                                       : nullptr;
    const TSize backgroundSize = GlyphSizeOf(background);
    for (auto& button : TitleButtons) {
        const int width = std::max(button->Glyph.Width() + 2, backgroundSize.Width);
        const int top = topFor(backgroundSize.Height);
        button->Info.Rect = TRect{x - width, top, x, top + backgroundSize.Height};
        titleButtonsWidth_ += width + S;
        x = button->Info.Rect.Left - S;
    }
}

void TsSkinProvider::PaintButtonGlyph(TBitmap& image, int code)
{
    TitleButtonInfo* info = ButtonOf(code);
    if (!info || info->Rect.Width() <= 0)
        return;
    const bool enabled = ButtonEnabled(code);
    const bool extra = code >= HTUSERBUTTON;
    // A button in use keeps its look on an inactive form; an extra one also when disabled.
    const bool dim = extra ? info->State == 0 && (!FormActive || !enabled)
                           : !enabled || (info->State == 0 && !FormActive);
    const TPoint at{info->Rect.Left, info->Rect.Top};
    if (const TsMaskData* picture = PictureOfButton(code))
        PaintGlyphMask(image, at, info->State, MakeBackgroundRef(&image, 0, 0), *picture, dim ? 2 : 1);
    else if (plainButtons_ && !extra)
        PaintPlainButton(image, code, dim);
    if (!extra)
        return;
    const TBitmap& glyph = TitleButtons[std::size_t(code - HTUSERBUTTON)]->Glyph;
    const int shift = info->State == 2 ? 1 : 0;
    DrawButtonGlyph(image, glyph, info->Rect.Left + (info->Rect.Width() - glyph.Width()) / 2 + shift,
                    info->Rect.Top + (info->Rect.Height() - glyph.Height()) / 2 + shift);
}

void TsSkinProvider::PaintPlainButton(TBitmap& image, int code, bool dim)
{
    const TsSkinManager* skin = SkinData.ActiveManager();
    const int index = CaptionSectionIndex();
    if (!skin->IsValidSection(index))
        return;
    const TsGeneralData& section = skin->SectionArray[std::size_t(index)];
    // Dimmed as a disabled caption is.
    const TColor color = dim ? DisabledColor(section, section.Color)
                             : ColorToRGB(FormActive ? section.HotFontColor[1] : section.FontColor[1]);
    const bool maximized = form_->isMaximized(), minimized = form_->isMinimized();
    const TPlainShape* shape = &PlainClose;
    if (code == HTMDIRESTORE || (code == HTMAXBUTTON && maximized) || (code == HTMINBUTTON && minimized))
        shape = &PlainRestore;
    else if (code == HTMAXBUTTON)
        shape = &PlainMaximize;
    else if (code == HTMINBUTTON || code == HTMDIMINIMIZE)
        shape = &PlainMinimize;
    else if (code == HTHELP)
        shape = &PlainHelp;
    const TitleButtonInfo& info = *ButtonOf(code);
    const TRect& r = info.Rect;
    if (info.State > 0) // the tint's rectangle includes its right column and bottom row
        TintRect(image, TRect{r.Left, r.Top, r.Right - 1, r.Bottom - 1},
                 info.State == 2 ? PlainPressedTint : PlainHotTint, color);
    const int shift = info.State == 2 ? 1 : 0;
    PaintPlainShape(image, *shape, r.Left + (r.Width() - PlainShapeSize) / 2 + shift,
                    r.Top + (r.Height() - PlainShapeSize) / 2 + shift, color);
}

void TsSkinProvider::PaintTitleButtons(TBitmap& image)
{
    for (int code : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON, HTHELP})
        PaintButtonGlyph(image, code);
    for (std::size_t i = 0; i < TitleButtons.size(); ++i)
        PaintButtonGlyph(image, HTUSERBUTTON + int(i));
}

void TsSkinProvider::PaintCaption(TBitmap& image)
{
    const QString title = FormShownTitle(form_);
    if (title.isEmpty())
        return;
    QFont font = form_->font();
    font.setBold(true);
    font.setPixelSize(SystemMetrics::CaptionFontPixelSize);
    TsTextCanvas canvas{image, font, clBlack};
    const int left = (IconShown() ? TitleIconWidth() : 0) + FrameSizeX()
        + SkinData.ActiveManager()->SkinData.TitleIconLeft + 4;
    TRect rect{left, FrameSizeY(), image.Width() - titleButtonsWidth_ - 6, CaptionHeight()};
    if (rect.Width() <= 0)
        return;
    const int textHeight = QFontMetrics(font).height();
    rect.Top += (rect.Height() - textHeight) / 2;
    rect.Bottom = rect.Top + textHeight;
    const std::string text = FitTextWithEllipsis(canvas, CaptionBytes(title), rect.Width());
    const int format = AlignmentFlag(CaptionAlignment, form_->layoutDirection()) | Qt::TextSingleLine
        | Qt::AlignVCenter;
    WriteSectionText(canvas, text, form_->isEnabled(), SkinData.SkinManager(), FormActive, CaptionSectionIndex(),
                     format, rect);
}

// ---------------------------------------------------------------- region

std::vector<TRect> TsSkinProvider::CornerRects() const
{
    std::vector<TRect> rects;
    const TsSkinManager* skin = SkinData.ActiveManager();
    const int W = form_->width();
    const int frame = SkinData.BorderMaskIndex;
    if (skin->IsValidMask(frame)) {
        const TsMaskData& mask = skin->MaskArray[std::size_t(frame)];
        CollectMaskRegion(rects, W, mask, false, 0);
        CollectMaskRegion(rects, W, mask, true, form_->height() - skin->MaskWB(frame));
    }
    const int titleIndex = TitleSectionIndex();
    if (titleIndex >= 0 && CaptionHeight() > 0) {
        const int titleMask = skin->SectionArray[std::size_t(titleIndex)].BorderIndex;
        if (skin->IsValidMask(titleMask))
            CollectMaskRegion(rects, W, skin->MaskArray[std::size_t(titleMask)], false, 0);
    }
    return rects;
}

QRegion TsSkinProvider::WindowRegion()
{
    if (!SkinsFrame() || IsMaximizedMdiChild() || (BorderStyle() == bsNone && !form_->isMinimized()))
        return QRegion();
    const QRect whole(0, 0, form_->width(), form_->height());
    if (form_->isMaximized())
        return QRegion(whole.adjusted(FrameSizeX(), FrameSizeY(), -FrameSizeX(), -FrameSizeY()));
    QRegion region(whole);
    for (const TRect& r : CornerRects())
        region -= QRect(r.Left, r.Top, r.Width(), r.Height());
    return region;
}

void TsSkinProvider::UpdateWindowRegion()
{
    if (!form_)
        return;
    regionDirty_ = false;
    const QRegion region = WindowRegion();
    if (region.isEmpty() || region == QRegion(form_->rect()))
        form_->clearMask();
    else
        form_->setMask(region);
}

// ---------------------------------------------------------------- painting

const QImage& TsSkinProvider::ScreenImage()
{
    const TBitmap& image = WindowImage();
    if (screen_.isNull())
        screen_ = OpaqueCopy(image);
    return screen_;
}

void TsSkinProvider::PaintWindow(const QRegion& damaged)
{
    const TBitmap& image = WindowImage();
    if (regionDirty_)
        UpdateWindowRegion();
    // Only the damaged part is converted, band by band: a whole-window copy in
    // the screen's format would be fresh memory at every start.
    QPainter painter(form_);
    painter.setClipRegion(damaged);
    DrawBitmap(painter, QPoint(0, 0), image);
}

void TsSkinProvider::RepaintTitleButton(int code)
{
    TitleButtonInfo* info = ButtonOf(code);
    if (!info || !form_ || SkinData.CacheBitmap->Empty() || info->Rect.Width() <= 0)
        return;
    TBitmap& image = *SkinData.CacheBitmap;
    const TRect& r = info->Rect;
    // A button's place before it was drawn: the saved title strip, or the menu band for the MDI child's.
    const bool inMenuBand = IsMdiButton(code);
    const TBitmap& saved = inMenuBand ? menuBand_ : buttonStrip_;
    const TPoint origin = inMenuBand ? TPoint{0, TopBandHeight()} : TPoint{buttonStripRect_.Left, buttonStripRect_.Top};
    CopyBitmapRect(image, r, saved, TRect{r.Left - origin.X, r.Top - origin.Y, r.Right - origin.X, r.Bottom - origin.Y});
    PaintButtonGlyph(image, code);
    const QRect changed(r.Left, r.Top, r.Width(), r.Height());
    if (!screen_.isNull()) // only the button's pixels change on the screen's copy
        QPainter(&screen_).drawImage(changed.topLeft(), BitmapImage(std::as_const(image)), changed);
    form_->update(changed);
    ShowButtonGlow(code);
}

void TsSkinProvider::ShowButtonGlow(int code)
{
    TsSkinManager* skin = SkinData.ActiveManager();
    const TitleButtonInfo* info = ButtonOf(code);
    const TsSkinData& data = skin->SkinData;
    int count = 0, margin = 0;
    if (code == HTCLOSE)
        count = data.CloseGlowCount, margin = data.CloseGlowMargin;
    else if (code == HTMAXBUTTON)
        count = data.MaxGlowCount, margin = data.MaxGlowMargin;
    else if (code == HTMINBUTTON)
        count = data.MinGlowCount, margin = data.MinGlowMargin;
    const TsMaskData* picture = PictureOfButton(code);
    if (info && info->State == 1 && count > 0 && picture && skin->AllowGlowing() && form_->isWindow()) {
        if (glowHandle_ >= 0)
            HideGlow(glowHandle_, this);
        const QPoint at = form_->mapToGlobal(QPoint(info->Rect.Left, info->Rect.Top));
        const TRect onScreen{at.x(), at.y(), at.x() + info->Rect.Width(), at.y() + info->Rect.Height()};
        glowHandle_ = CreateGlow(onScreen, TRect{0, 0, onScreen.Width(), onScreen.Height()}, "GLOBALINFO", skin, form_,
                                 margin, picture->PropertyName + "GLOW", this);
    } else if (glowHandle_ >= 0 && (!info || info->State != 1)) {
        HideGlow(glowHandle_, this);
        glowHandle_ = -1;
    }
}

// ---------------------------------------------------------------- hit testing

int TsSkinProvider::SystemHitTest(QPoint p) const
{
    const int W = form_->width(), H = form_->height();
    if (!QRect(0, 0, W, H).contains(p))
        return HTNOWHERE;
    const int fx = FrameSizeX(), fy = FrameSizeY();
    if (IsSizeableStyle(BorderStyle()) && !form_->isMaximized() && fx > 0) {
        const bool left = p.x() < fx, right = p.x() >= W - fx, top = p.y() < fy, bottom = p.y() >= H - fy;
        const bool nearLeft = p.x() < SizingCornerLength, nearRight = p.x() >= W - SizingCornerLength;
        const bool nearTop = p.y() < SizingCornerLength, nearBottom = p.y() >= H - SizingCornerLength;
        if ((top && nearLeft) || (left && nearTop))
            return HTTOPLEFT;
        if ((top && nearRight) || (right && nearTop))
            return HTTOPRIGHT;
        if ((bottom && nearLeft) || (left && nearBottom))
            return HTBOTTOMLEFT;
        if ((bottom && nearRight) || (right && nearBottom))
            return HTBOTTOMRIGHT;
        if (left)
            return HTLEFT;
        if (right)
            return HTRIGHT;
        if (top)
            return HTTOP;
        if (bottom)
            return HTBOTTOM;
    }
    if (p.y() < TopBandHeight() && CaptionHeight() > 0)
        return HTCAPTION;
    return HTCLIENT;
}

int TsSkinProvider::HitTestTitle(QPoint p)
{
    if (!Skinned())
        return HTNOWHERE;
    if (CaptionHeight() <= 0 || !drawNonClientArea_)
        return SystemHitTest(p);
    if (SkinData.BackgroundDirty())
        BuildFormImage();
    const TsSkinManager* skin = SkinData.ActiveManager();
    const TSize glyph = GlyphSizeOf(PictureOfButton(HTCLOSE));
    const int c = skin->SkinData.TitleIconVAlign == 1 && bigSet_ ? 1 : (CaptionHeight() + FrameSizeY() - glyph.Height) / 2;
    int code = HTNOWHERE;
    if (p.y() >= c && p.y() < c + glyph.Height) {
        code = HTCAPTION;
        const int iconLeft = FrameSizeX();
        if (IconShown() && p.x() >= iconLeft && p.x() < iconLeft + TitleIconWidth()) {
            code = HTSYSMENU;
        } else {
            const auto inside = [&](const TitleButtonInfo& info) {
                return info.Rect.Width() > 0 && p.x() >= info.Rect.Left && p.x() < info.Rect.Right;
            };
            const bool minimized = form_->isMinimized();
            const TsFormButtons b = Buttons();
            if (inside(ButtonClose))
                code = HTCLOSE;
            else if (inside(ButtonMax))
                code = (b.MaxEnabled || b.RestoreEnabled) && !minimized ? HTMAXBUTTON : HTCAPTION;
            else if (inside(ButtonMin))
                code = b.MinEnabled || minimized ? HTMINBUTTON : HTCAPTION;
            else if (inside(ButtonHelp))
                code = HTHELP;
            for (std::size_t i = 0; code == HTCAPTION && i < TitleButtons.size(); ++i)
                if (inside(TitleButtons[i]->Info))
                    code = TitleButtons[i]->Enabled ? HTUSERBUTTON + int(i) : HTCAPTION;
        }
    } else {
        const int grip = skin->MaskIndexOf(skin->StdIndexes.GlobalInfo, "GLOBALINFO", "GRIPIMAGE");
        if (GripMode == gmRightBottom && skin->IsValidMask(grip)) {
            const TsMaskData& mask = skin->MaskArray[std::size_t(grip)];
            if (p.x() >= form_->width() - StateWidth(mask) - FrameSizeX()
                && p.y() >= form_->height() - StateHeight(mask) - FrameSizeY())
                code = HTBOTTOMRIGHT;
        }
        for (const int mdi : {HTMDICLOSE, HTMDIRESTORE, HTMDIMINIMIZE}) {
            const TRect& r = ButtonOf(mdi)->Rect;
            if (code == HTNOWHERE && r.Width() > 0 && p.x() >= r.Left && p.x() < r.Right && p.y() >= r.Top
                && p.y() < r.Bottom)
                code = mdi;
        }
    }
    if (code == HTNOWHERE || code == HTCAPTION) {
        SetHotButton(0);
        return SystemHitTest(p);
    }
    if (code != HTSYSMENU && code != HTBOTTOMRIGHT)
        SetHotButton(code);
    else
        SetHotButton(0);
    return code;
}

void TsSkinProvider::SetHotButton(int code)
{
    if (code == hotButton_)
        return;
    pressed_ = false; // a move onto another code cancels a pending press
    const int previous = hotButton_;
    hotButton_ = code;
    if (TitleButtonInfo* old = ButtonOf(previous)) {
        old->State = 0;
        RepaintTitleButton(previous);
    }
    if (TitleButtonInfo* hot = ButtonOf(code)) {
        hot->State = 1;
        RepaintTitleButton(code);
    }
}

// ---------------------------------------------------------------- mouse

QPoint TsSkinProvider::SystemMenuPoint() const
{
    return form_->mapToGlobal(QPoint(FrameSizeX(), FrameSizeY() + (IconShown() ? TitleIconHeight() : CaptionHeight())));
}

void TsSkinProvider::UpdateCursor(int code)
{
    if (IsSizingCode(code))
        form_->setCursor(CursorOf(code));
    else
        form_->unsetCursor();
}

void TsSkinProvider::HoverAt(QPoint p)
{
    if (drag_.Active)
        return;
    UpdateCursor(HitTestTitle(p));
}

void TsSkinProvider::PressButton(int code, QMouseEvent* event)
{
    TitleButtonInfo* info = ButtonOf(code);
    hotButton_ = code;
    info->State = 2;
    pressed_ = true;
    RepaintTitleButton(code);
    if (code >= HTUSERBUTTON) {
        TsTitleButton& button = *TitleButtons[std::size_t(code - HTUSERBUTTON)];
        if (button.OnMouseDown)
            button.OnMouseDown(button, event->button(), event->modifiers(), event->position().toPoint().x(),
                               event->position().toPoint().y());
    }
}

void TsSkinProvider::ReleaseButton(QMouseEvent* event)
{
    const int code = hotButton_;
    const QPointer<QObject> alive(this);
    const bool inside = HitTestTitle(event->position().toPoint()) == code;
    if (!pressed_ || !inside) {
        pressed_ = false;
        return;
    }
    pressed_ = false;
    if (TitleButtonInfo* info = ButtonOf(code)) {
        info->State = 1;
        RepaintTitleButton(code);
    }
    switch (code) {
    case HTHELP: QWhatsThis::enterWhatsThisMode(); break;
    case HTMINBUTTON:
        MarkDirty(true);
        RunSystemCommand(form_->isMinimized() ? HTMAXBUTTON : HTMINBUTTON);
        break;
    case HTMAXBUTTON:
        if (form_->isMaximized() ? Buttons().RestoreEnabled : Buttons().MaxEnabled)
            RunSystemCommand(HTMAXBUTTON);
        break;
    case HTCLOSE: RunSystemCommand(HTCLOSE); break;
    case HTMDICLOSE:
    case HTMDIRESTORE:
    case HTMDIMINIMIZE:
        if (TsSkinProvider* child = Of(MaximizedMdiChild()))
            child->RunSystemCommand(code == HTMDICLOSE ? HTCLOSE : code == HTMDIRESTORE ? HTMAXBUTTON : HTMINBUTTON);
        break;
    default:
        if (code >= HTUSERBUTTON && code - HTUSERBUTTON < int(TitleButtons.size())) {
            TsTitleButton& button = *TitleButtons[std::size_t(code - HTUSERBUTTON)];
            if (button.OnMouseUp)
                button.OnMouseUp(button, event->button(), event->modifiers(), event->position().toPoint().x(),
                                 event->position().toPoint().y());
        }
        break;
    }
    if (alive)
        SetHotButton(0);
}

void TsSkinProvider::RunSystemCommand(int command)
{
    if (!form_)
        return;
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

void TsSkinProvider::DoubleClick(int code)
{
    if (drag_.Active) {
        drag_.CurrentRect = drag_.StartRect; // cancelled
        EndOwnDrag();
        if (ResizeMode == rmBorder)
            return;
    }
    if (code == HTSYSMENU) {
        form_->close();
        return;
    }
    const TsFormButtons b = Buttons();
    if (code == HTCAPTION && (b.MaxEnabled || b.RestoreEnabled))
        RunSystemCommand(HTMAXBUTTON);
}

bool TsSkinProvider::HandleMouseOf(QWidget* from, QEvent* event)
{
    if (!form_ || !Skinned())
        return false;
    if (event->type() == QEvent::HoverLeave) {
        if (!pressed_)
            SetHotButton(0);
        return false;
    }
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick
        && type != QEvent::MouseMove)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    QMouseEvent moved(type, from->mapTo(form_, mouse->position()), mouse->scenePosition(), mouse->globalPosition(),
                      mouse->button(), mouse->buttons(), mouse->modifiers());
    return HandleMouse(&moved);
}

bool TsSkinProvider::HandleMouse(QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint p = mouse->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        if (drag_.Active) { // a move or size started from the system menu ends with a click
            EndOwnDrag();
            return true;
        }
        if (auto* child = qobject_cast<QMdiSubWindow*>(form_.data()); child && child->mdiArea())
            child->mdiArea()->setActiveSubWindow(child); // its frame is ours: the press no longer reaches it
        const int code = HitTestTitle(p);
        if (mouse->button() == Qt::RightButton)
            return code == HTCAPTION || code == HTSYSMENU;
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (code == HTSYSMENU) {
            SetHotButton(0);
            ShowSystemMenu(SystemMenuPoint());
            return true;
        }
        if (IsStandardButton(code) || IsMdiButton(code) || code >= HTUSERBUTTON) {
            PressButton(code, mouse);
            return true;
        }
        if ((code == HTCAPTION || IsSizingCode(code)) && !form_->isMaximized()) {
            StartMoveOrSize(code, mouse->globalPosition().toPoint());
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        if (drag_.Active && mouse->button() == Qt::LeftButton) {
            EndOwnDrag();
            return true;
        }
        if (mouse->button() == Qt::RightButton) {
            const int code = HitTestTitle(p);
            if (code != HTCAPTION && code != HTSYSMENU)
                return false;
            ShowSystemMenu(mouse->globalPosition().toPoint());
            return true;
        }
        if (mouse->button() == Qt::LeftButton && pressed_) {
            ReleaseButton(mouse);
            return true;
        }
        return false;
    case QEvent::MouseButtonDblClick: {
        if (mouse->button() != Qt::LeftButton)
            return false;
        const int code = HitTestTitle(p);
        if (code == HTSYSMENU || code == HTCAPTION || drag_.Active) {
            DoubleClick(code);
            return true;
        }
        return false;
    }
    case QEvent::MouseMove:
        if (drag_.Active) {
            MoveOwnDrag(mouse->globalPosition().toPoint());
            return true;
        }
        HoverAt(p);
        return false;
    default: return false;
    }
}

// ---------------------------------------------------------------- moving and sizing

void TsSkinProvider::StartMoveOrSize(int hitCode, QPoint globalPosition)
{
    if (!form_ || form_->isMaximized())
        return;
    if (ResizeMode == rmStandard) {
        QWindow* window = form_->windowHandle();
        const bool taken = window
            && (hitCode == HTCAPTION ? window->startSystemMove() : window->startSystemResize(EdgesOf(hitCode)));
        if (taken)
            return;
    }
    BeginOwnDrag(hitCode, globalPosition);
}

void TsSkinProvider::BeginOwnDrag(int hitCode, QPoint globalPosition)
{
    drag_.Active = true;
    drag_.HitCode = hitCode;
    drag_.StartMouse = globalPosition;
    drag_.StartRect = form_->geometry();
    drag_.CurrentRect = drag_.StartRect;
    form_->grabMouse(hitCode == HTCAPTION ? QCursor(Qt::ArrowCursor) : QCursor(CursorOf(hitCode)));
    if (ResizeMode == rmBorder) {
        rubberBand_ = new QRubberBand(QRubberBand::Rectangle);
        rubberBand_->setGeometry(drag_.CurrentRect);
        rubberBand_->show();
    }
}

void TsSkinProvider::MoveOwnDrag(QPoint globalPosition)
{
    const QPoint delta = globalPosition - drag_.StartMouse;
    QRect r = drag_.StartRect;
    if (drag_.HitCode == HTCAPTION) {
        r.moveTopLeft(r.topLeft() + delta);
        if (ScreenSnap && ClientMayPlaceWindows() && form_->isWindow())
            if (const QScreen* screen = form_->screen())
                r.moveTopLeft(SnappedPosition(r, screen->availableGeometry(), SnapBuffer));
    } else {
        const Qt::Edges edges = EdgesOf(drag_.HitCode);
        const QSize minimum = form_->minimumSize().expandedTo(QSize(1, 1));
        if (edges & Qt::LeftEdge)
            r.setLeft(std::min(r.left() + delta.x(), r.right() + 1 - minimum.width()));
        if (edges & Qt::RightEdge)
            r.setRight(std::max(r.right() + delta.x(), r.left() + minimum.width() - 1));
        if (edges & Qt::TopEdge)
            r.setTop(std::min(r.top() + delta.y(), r.bottom() + 1 - minimum.height()));
        if (edges & Qt::BottomEdge)
            r.setBottom(std::max(r.bottom() + delta.y(), r.top() + minimum.height() - 1));
    }
    drag_.CurrentRect = r;
    if (rubberBand_)
        rubberBand_->setGeometry(r);
    else
        PlaceWindow(r);
}

void TsSkinProvider::EndOwnDrag()
{
    if (!drag_.Active)
        return;
    drag_.Active = false;
    form_->releaseMouse();
    if (rubberBand_) {
        delete rubberBand_;
        PlaceWindow(drag_.CurrentRect);
    }
}

void TsSkinProvider::PlaceWindow(const QRect& rect)
{
    if (rect.size() == form_->size())
        form_->move(rect.topLeft());
    else
        form_->setGeometry(rect);
}

// ---------------------------------------------------------------- system menu

TsSystemMenu* TsSkinProvider::SystemMenu() const
{
    return systemMenu_;
}

void TsSkinProvider::ShowSystemMenu(QPoint globalPosition)
{
    if (!systemMenu_ || !Skinned())
        return;
    systemMenu_->Refresh();
    if (MakeSkinMenu)
        systemMenu_->MakeSkinItems();
    systemMenu_->popup(globalPosition);
}

// ---------------------------------------------------------------- events

void TsSkinProvider::UpdateFormActive()
{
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
                form_->setGeometry(r.x(), r.y() + r.height() - height, MinimizedMdiChildWidth, height);
            }
        },
        Qt::QueuedConnection);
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
    if (event->type() == SkinCommandEvent::EventType())
        return HandleSkinCommand(*static_cast<SkinCommandEvent*>(event));
    if (!Skinned())
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        if (SkinData.IsPaintSuspended())
            return true;
        PaintWindow(static_cast<QPaintEvent*>(event)->region());
        SkinData.ReleaseWaitingChildren(form_);
        break; // what the form paints itself shows over the image
    case QEvent::Resize:
        MarkDirty(true);
        regionDirty_ = true;
        break;
    case QEvent::WindowStateChange:
        MarkDirty(true);
        regionDirty_ = true;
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
        MarkDirty(false);
        form_->update();
        break;
    case QEvent::WindowTitleChange:
    case QEvent::ModifiedChange:
    case QEvent::WindowIconChange:
    case QEvent::EnabledChange:
        MarkDirty(false);
        form_->update();
        break;
    case QEvent::Show:
        FormShown();
        break;
    case QEvent::HoverMove:
        HoverAt(static_cast<QHoverEvent*>(event)->position().toPoint());
        break;
    case QEvent::HoverLeave:
        if (!pressed_)
            SetHotButton(0);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return HandleMouse(event);
    default:
        break;
    }
    return false;
}
