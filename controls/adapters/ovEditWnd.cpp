/*
 * Skins Qt scrolling widgets: edits and item views, their header sections and table corner button,
 * combo boxes with their drop-down list, spin boxes and MDI areas, plus free helpers for the combo
 * box's button. Most adapters draw into the shared cache through PaintCache and PaintPicture,
 * describe their inputs with PictureKey so a change of input gives a different key, and show the
 * picture in PaintWindow. TovEditWnd::Install creates child adapters for a tree's or table's
 * headers and a table's corner button. A combo box adapts its drop-down only once Qt has built the
 * list's container. Mouse events in AdapterProc update the hot, pressed and cursor state the
 * painters read, then ask for a repaint.
 */
#include "controls/adapters/ovEditWnd.h"

#include "controls/adapters/ovPaintedParts.h"
#include "controls/adapters/ovPictureKey.h"
#include "controls/core/DevicePaint.h"
#include "controls/core/ControlKinds.h"
#include "controls/core/PaintCache.h"
#include "controls/core/SkinCommands.h"
#include "controls/core/ovGlowEffect.h"
#include "graphics/sGraphUtils.h"
#include "render/BitmapImage.h"
#include "render/sBitmapCopy.h"
#include "render/sMaskPaint.h"
#include "render/sSectionPaint.h"
#include "render/sSkinText.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionSpinBox>

#include <algorithm>
#include <typeinfo>

namespace {

// Asks the box's own style where the up or down half lies, with an option filled as the box would
// fill it (all sub-controls, its frame flag and button symbols), so the rectangle follows the
// current style and settings; it is in widget coordinates.
QRect SpinHalf(const QAbstractSpinBox& box, QStyle::SubControl half)
{
    QStyleOptionSpinBox option;
    option.initFrom(&box);
    option.subControls = QStyle::SC_All;
    option.frame = box.hasFrame();
    option.buttonSymbols = box.buttonSymbols();
    return box.style()->subControlRect(QStyle::CC_SpinBox, &option, half, &box);
}

} // namespace

void TovBaseWnd::PaintCache()
{
    // The frame picture first, then RepairAdapterCorners touches up the corners in state 1 when
    // hot and 0 otherwise.
    PaintAdapterCache(*CommonData, Window(), InDialog);
    RepairAdapterCorners(*CommonData, CommonData->IsHot() ? 1 : 0, *this);
}

bool TovBaseWnd::PictureKey(TPaintKey& key) const
{
    const TsCommonData& data = *CommonData;
    QWidget* window = Window();
    // Focus on either the adapter's data or the window, or the mouse inside, gives state 1, so
    // hovering or focusing yields a different key and so a fresh picture.
    const bool lit = data.HasFocus() || window->hasFocus() || data.MouseInside();
    // The dynamic class name goes into the key, so subclasses with equal inputs never share a
    // picture.
    AddControlInputs(key, typeid(*this).name(), data, *window, lit ? 1 : 0);
    key.Add(data.IsHot()).Add(InDialog).Add(window->parentWidget() != nullptr).Add(data.OwnerColor());
    // A change of the palette's base colour changes the key too.
    key.Add(window->palette().color(QPalette::Base).rgba());
    return true;
}

bool TovBaseWnd::PaintWindow(QPaintEvent& event)
{
    // The corner is painted only when ShowCache reports it is not suspended; the same flag is
    // returned.
    const bool suspended = ShowCache(event, false, false);
    if (!suspended)
        PaintCorner(event);
    return suspended;
}

const char* TovHeaderPartWnd::SectionIn(const TsSkinManager* skin)
{
    // && binds tighter than ?:, so "BUTTON" is chosen only for a present skin that lacks
    // "COLHEADER"; a null skin gives "COLHEADER".
    return skin && skin->SectionIndexOf("COLHEADER") < 0 ? "BUTTON" : "COLHEADER";
}

bool TovHeaderPartWnd::HandleSkinCommand(SkinCommandEvent& command)
{
    const bool newSkin = command.SubCommand == SkinCmdSetSkin || command.SubCommand == SkinCmdRefresh;
    // Only for a new or refreshed skin, and only when the command's manager is the active one, is
    // the section chosen again, before the base handler runs.
    if (newSkin && ManagerIn(command) == CommonData->ActiveManager())
        CommonData->SetSkinSection(SectionIn(CommonData->ActiveManager()));
    return TovMainWnd::HandleSkinCommand(command);
}

void TovHeaderWnd::Install(bool refreshFrame)
{
    TovMainWnd::Install(refreshFrame);
    // Without tracking, MouseMove would arrive only with a button held, and hot_ could not follow
    // the mouse.
    Window()->setMouseTracking(true);
}

void TovHeaderWnd::PaintCache()
{
    // PrepareAdapterCache gives the bitmap the canvas wraps; CachePainted comes after the picture
    // is complete.
    PaintPicture(CacheCanvas(PrepareAdapterCache()));
    CommonData->CachePainted();
}

void TovHeaderWnd::PaintPicture(const TControlCanvas& canvas)
{
    // The adapter's window is the header's viewport, so its parent is the QHeaderView; for any
    // other parent nothing is painted, not even the background.
    auto* header = qobject_cast<QHeaderView*>(Window()->parentWidget());
    if (!header)
        return;
    FillBeneathHeader(canvas, *header);
    const QSize size = Window()->size();
    const bool horizontal = header->orientation() == Qt::Horizontal;
    // Visual positions give the order shown; each is mapped to its logical index, and hidden
    // sections are skipped.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        // Example, horizontal: a section at viewport position -30, 100 wide, in a 200×24 viewport
        // gives full {-30,0,70,24}, clipped to {0,0,70,24}; a section scrolled wholly off has no
        // width left and is skipped.
        const int from = header->sectionViewportPosition(logical), to = from + header->sectionSize(logical);
        const TRect full = horizontal ? TRect{from, 0, to, size.height()} : TRect{0, from, size.width(), to};
        const TRect rect{std::max(full.Left, 0), std::max(full.Top, 0), std::min(full.Right, size.width()),
                         std::min(full.Bottom, size.height())};
        if (rect.Width() > 0 && rect.Height() > 0)
            PaintHeaderSection(canvas, *header, logical, rect);
    }
}

void TovHeaderWnd::FillBeneathHeader(const TControlCanvas& canvas, const QHeaderView& header) const
{
    // The adapter sits on the viewport; what shows beneath is the header's parent.
    const QPoint at = header.isWindow() ? QPoint() : OffsetInParentOf(&header);
    // At ratio 1 the parent's background is copied straight in at the offset; otherwise
    // DeviceBackground builds a scaled copy in held, declared before beneath and in scope through
    // the fill, which is then drawn at the origin.
    if (canvas.Ratio == 1.0) {
        FillFromParentBackground(canvas.Bitmap, ParentBackgroundOf(&header), PointOf(at));
        return;
    }
    TBitmap held;
    const BackgroundRef beneath = DeviceBackground(ParentBackgroundOf(&header), at, Window()->size(), canvas.Ratio, held);
    FillFromParentBackground(canvas.Bitmap, beneath, TPoint{0, 0});
}

void TovHeaderWnd::PaintHeaderSection(const TControlCanvas& canvas, const QHeaderView& header, int logical,
                                      const TRect& rect) const
{
    // Pressed (2) wins over hot (1), so a section both hot and pressed paints pressed.
    const int state = logical == pressed_ ? 2 : logical == hot_ ? 1 : 0;
    const TRect place = canvas.Place(rect);
    TsSkinManager* skin = &canvas.Pictures();
    TBitmap image = NewBitmap24(place.Width(), place.Height());
    // The section is drawn into a fresh image over what the canvas shows, from "COLHEADER", else
    // "BUTTON"; found goes on to the text writer.
    const int found = PaintSectionByName(image, "COLHEADER", "BUTTON", &canvas.Bitmap, clFuchsia, place, skin, state);
    const QString text = header.model() ? header.model()->headerData(logical, header.orientation()).toString()
                                        : QString();
    // The arrow is drawn first so its logical width can shorten the text rectangle: a 100-wide
    // section with an 8-wide glyph gets arrowWidth 12 and text from 4 to 86.
    const int arrowWidth = PaintSortArrow(canvas, image, header, logical, state);
    TsTextCanvas writer{image, header.font(), clBlack, canvas.Ratio};
    WriteSectionText(writer, text.toLatin1().toStdString(), header.isEnabled(), skin, state != 0, found,
                     Qt::AlignLeft | Qt::AlignVCenter, TRect{4, 0, rect.Width() - 2 - arrowWidth, rect.Height()});
    // The finished section image replaces the canvas pixels at place.
    CopyBitmapRect(canvas.Bitmap, place, image, TRect{0, 0, place.Width(), place.Height()});
}

int TovHeaderWnd::SortArrowGlyph(const QHeaderView& header, int logical) const
{
    // -1 when no indicator is shown or another section is sorted; PaintSortArrow tests the index
    // with IsValidMask.
    if (!header.isSortIndicatorShown() || header.sortIndicatorSection() != logical)
        return -1;
    const TsStdIndexes& s = CommonData->ActiveManager()->StdIndexes;
    return header.sortIndicatorOrder() == Qt::AscendingOrder ? s.ScrollBtnTopGlyph : s.ScrollBtnBottomGlyph;
}

int TovHeaderWnd::PaintSortArrow(const TControlCanvas& canvas, TBitmap& image, const QHeaderView& header, int logical,
                                 int state) const
{
    const int glyphIndex = SortArrowGlyph(header, logical);
    if (!canvas.Pictures().IsValidMask(glyphIndex))
        return 0;
    // The arrow sits at the section's right end, the caption before it.
    const int width = StateWidth(canvas.Pictures().MaskArray[std::size_t(glyphIndex)]);
    // The glyph's right edge lies SortArrowMargin logical pixels, converted to device pixels,
    // inside the image's right edge; it is centred over the full height.
    const int right = image.Width() - DevicePixels(SortArrowMargin, canvas.Ratio);
    PaintCentredGlyph(image, TRect{right - width, 0, right, image.Height()}, glyphIndex, state,
                      header.isEnabled() ? 1 : 0, canvas.Pictures());
    // The returned width is logical (glyph width plus margin), as the caller's text rectangle is
    // in logical pixels.
    return StateWidth(CommonData->ActiveManager()->MaskArray[std::size_t(glyphIndex)]) + SortArrowMargin;
}

bool TovHeaderWnd::PaintWindow(QPaintEvent& event)
{
    // Marking the cache stale first makes PaintShownCache redraw it for every paint event before
    // DrawCache shows it.
    CommonData->Invalidate(TRepaint::Leave);
    PaintShownCache();
    DrawCache(event, Window());
    return true;
}

bool TovHeaderWnd::AdapterProc(QEvent* event)
{
    auto* header = qobject_cast<QHeaderView*>(Window()->parentWidget());
    const QEvent::Type type = event->type();
    if (header && (type == QEvent::MouseMove || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
                   || type == QEvent::Leave)) {
        // Leave carries no position, so nothing is under the mouse; otherwise logicalIndexAt gives
        // the section at the event's viewport point, -1 outside all sections.
        const int under = type == QEvent::Leave
            ? -1
            : header->logicalIndexAt(static_cast<QSinglePointEvent*>(event)->position().toPoint());
        // With Highlight off, hot_ stays -1.
        hot_ = Highlight ? under : -1;
        // A press records the section and a release or leave clears it; moves leave pressed_ as it
        // was, so a drag across sections keeps the section first pressed.
        if (type == QEvent::MouseButtonPress)
            pressed_ = under;
        else if (type == QEvent::MouseButtonRelease || type == QEvent::Leave)
            pressed_ = -1;
        // Every handled event repaints, and the event still goes on to the base handler.
        Window()->update();
    }
    return TovMainWnd::AdapterProc(event);
}

void TovTableCornerWnd::PaintCache()
{
    PaintPicture(CacheCanvas(PrepareAdapterCache()));
    CommonData->CachePainted();
}

void TovTableCornerWnd::PaintPicture(const TControlCanvas& canvas)
{
    FillFromParentBackground(canvas.Bitmap, canvas.Beneath, canvas.Origin);
    auto* button = qobject_cast<QAbstractButton*>(Window());
    // 2 while the button is held down, 1 with the mouse inside, else 0.
    const int state = button && button->isDown() ? 2 : CommonData->MouseInside() ? 1 : 0;
    const TRect whole{0, 0, canvas.Bitmap.Width(), canvas.Bitmap.Height()};
    TBitmap image = NewBitmap24(whole.Width(), whole.Height());
    // A fresh image painted over the canvas bitmap, then copied back whole.
    PaintSectionByName(image, "COLHEADER", "BUTTON", &canvas.Bitmap, clFuchsia, whole, &canvas.Pictures(), state);
    CopyBitmapRect(canvas.Bitmap, whole, image, whole);
}

bool TovTableCornerWnd::PaintWindow(QPaintEvent& event)
{
    // Rebuilt on every paint, as for the header sections.
    CommonData->Invalidate(TRepaint::Leave);
    PaintShownCache();
    DrawCache(event, Window());
    return true;
}

void TovEditWnd::Install(bool refreshFrame)
{
    // The base install comes first; the child adapters are created after it.
    TovBaseWnd::Install(refreshFrame);
    QList<QHeaderView*> headers;
    QAbstractButton* corner = nullptr;
    // A tree has one header; a table has two, plus its corner button, taken as the first
    // QAbstractButton among its direct children.
    if (auto* tree = qobject_cast<QTreeView*>(Window())) {
        headers = {tree->header()};
    } else if (auto* table = qobject_cast<QTableView*>(Window())) {
        headers = {table->horizontalHeader(), table->verticalHeader()};
        corner = table->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    }
    // The section is chosen once here from the active skin; HandleSkinCommand chooses it again for
    // later skins.
    const char* section = TovHeaderPartWnd::SectionIn(CommonData->ActiveManager());
    for (QHeaderView* header : headers)
        headers_.push_back(Create<TovHeaderWnd>(header->viewport(), false, section, Manager, nullptr));
    if (corner)
        corner_ = Create<TovTableCornerWnd>(corner, false, section, Manager, nullptr);
}

void TovEditWnd::RememberLook()
{
    TovBaseWnd::RememberLook();
    // An absent property yields an invalid QVariant, which later makes RestoreLook and
    // ApplySkinLook leave FocusColor alone.
    savedFocusColor_ = Window()->property("FocusColor");
}

void TovEditWnd::RestoreLook()
{
    TovBaseWnd::RestoreLook();
    if (Window() && savedFocusColor_.isValid())
        Window()->setProperty("FocusColor", savedFocusColor_);
}

TColor TovEditWnd::SkinBaseColor() const
{
    // The effective colour for state 1 when hot, 0 otherwise.
    return CommonData->EffectiveColor(CommonData->IsHot() ? 1 : 0);
}

TColor TovEditWnd::SkinTextColor() const
{
    // The section's hot font colour at index 1.
    return CommonData->Section()->HotFontColor[1];
}

void TovEditWnd::ApplySkinLook()
{
    TovBaseWnd::ApplySkinLook();
    QPalette palette = Window()->palette();
    // The skin sets only what the program left to it: the base colour unless CustomColor, the text
    // colours unless a custom font.
    const bool ownColor = !CommonData->CustomColor, ownFont = !CommonData->CustomFont();
    if (ownColor) {
        const TColor color = SkinBaseColor();
        palette.setColor(QPalette::Base, ToQColor(color));
        // FocusColor is rewritten only on widgets that had it when the look was remembered.
        if (savedFocusColor_.isValid())
            Window()->setProperty("FocusColor", ToQColor(color));
    }
    if (ownFont) {
        palette.setColor(QPalette::Text, ToQColor(SkinTextColor()));
        palette.setColor(QPalette::WindowText, ToQColor(SkinTextColor()));
        // Disabled text as skinned captions show it.
        const TColor disabled = DisabledTextColor(SkinTextColor(), CommonData->ActiveManager()->GlobalColor());
        palette.setColor(QPalette::Disabled, QPalette::Text, ToQColor(disabled));
    }
    // The palette is set only when something in it changed, but the cache is always marked stale.
    if (ownColor || ownFont)
        SetWindowPalette(palette);
    CommonData->Invalidate(TRepaint::Leave);
}

bool TovEditWnd::SkinDresses() const
{
    const auto* area = qobject_cast<QAbstractScrollArea*>(Window());
    // A base brush set explicitly on the viewport counts as the program's own colour.
    const bool viewportColored = area && area->viewport()->palette().isBrushSet(QPalette::Active, QPalette::Base);
    return TovBaseWnd::SkinDresses() && !ProgramColored(QPalette::Base) && !viewportColored;
}

bool TovEditWnd::AdapterProc(QEvent* event)
{
    // Only on enter and leave while skinned: entering shows the glow for plain adapted controls
    // only; leaving hides every glow, whatever the kind.
    if (IsSkinnedNow() && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        const bool entered = event->type() == QEvent::Enter;
        if (entered && CommonData->ControlKind() == KindCode(TControlKind::AdaptedControl))
            CommonData->ShowGlow(false, Window());
        else if (!entered)
            HideAllGlows();
    }
    return TovBaseWnd::AdapterProc(event);
}

// In dialogs too: the text takes the section's hot colour, so the field must.
TColor TovTreeViewWnd::SkinBaseColor() const
{
    // The same colour hot or not, unlike the edit's state-dependent EffectiveColor.
    return CommonData->Section()->HotColor;
}

bool TovComboListWnd::AdapterProc(QEvent* event)
{
    // The look is applied at the first show while skinned, when it has not been applied yet.
    if (event->type() == QEvent::Show && IsSkinnedNow() && !LookApplied)
        ApplySkinLook();
    return TovEditWnd::AdapterProc(event);
}

TColor TovComboListWnd::SkinBaseColor() const
{
    // The section's plain colour, and the plain (not hot) font colour for the text.
    return ColorToRGB(CommonData->Section()->Color);
}

TColor TovComboListWnd::SkinTextColor() const
{
    return CommonData->Section()->FontColor[1];
}

QComboBox* TovComboBoxWnd::Combo() const
{
    // Null when the window is not a QComboBox; callers check.
    return qobject_cast<QComboBox*>(Window());
}

void TovComboBoxWnd::Install(bool refreshFrame)
{
    TovEditWnd::Install(refreshFrame);
    // The drop-down may already exist at install; otherwise ChildPolished brings it later.
    AdaptDropDown();
}

bool TovComboBoxWnd::AdapterProc(QEvent* event)
{
    // Qt makes the drop-down when it is first needed; it is polished before it shows.
    if (event->type() == QEvent::ChildPolished)
        AdaptDropDown();
    return TovEditWnd::AdapterProc(event);
}

void TovComboBoxWnd::AdaptDropDown()
{
    QComboBox* combo = Combo();
    if (list_ || !combo)
        return;
    // Asking for the view would make the drop-down of every combo box at start.
    const QObjectList& children = combo->children();
    // The container is found by class name among the combo box's children; only then is view()
    // asked for, and its adapter wears "EDIT".
    if (std::any_of(children.begin(), children.end(),
                    [](const QObject* child) { return child->inherits("QComboBoxPrivateContainer"); }))
        list_ = Create<TovComboListWnd>(combo->view(), false, "EDIT", Manager, nullptr);
}

TRect TovComboBoxWnd::ButtonRect() const
{
    // Default ratio 1, so the result is in the widget's logical pixels.
    return ComboButtonRect(*CommonData, Window()->size());
}

int TovComboBoxWnd::ButtonState() const
{
    // 2 while the drop-down list is visible, else 1 when hot, else 0.
    if (list_ && list_->Window() && list_->Window()->isVisible())
        return 2;
    return CommonData->IsHot() || IsHotWindow() ? 1 : 0;
}

void TovComboBoxWnd::PaintCache()
{
    TsCommonData& data = *CommonData;
    PaintPicture(CacheCanvas(PrepareAdapterCache()));
    // Corner repair comes after the picture and before CachePainted.
    RepairAdapterCorners(data, data.IsHot() || IsHotWindow() ? 1 : 0, *this);
    data.CachePainted();
}

void TovComboBoxWnd::PaintPicture(const TControlCanvas& canvas)
{
    QWidget* window = Window();
    TsCommonData& data = *CommonData;
    const int state = data.IsHot() || IsHotWindow() ? 1 : 0;
    PaintControlItem(canvas.Skin, canvas.Beneath, true, true, canvas.Bitmap, canvas.Origin,
                     canvas.Place(TRect{0, 0, window->width(), window->height()}), state);
    // Inside the frame's bands as the canvas's picture has them.
    const QSize shown(canvas.Bitmap.Width(), canvas.Bitmap.Height());
    // The button is placed in device pixels from the bitmap's size and the ratio; ButtonRect below
    // is logical and only bounds the text.
    PaintComboButton(canvas.Bitmap, ComboButtonRect(canvas.Skin, shown, canvas.Ratio), ButtonState(),
                     window->isEnabled(), canvas.Pictures());
    const TRect button = ButtonRect();
    QComboBox* combo = Combo();
    if (combo && !combo->isEditable()) {
        TsTextCanvas writer{canvas.Bitmap, window->font(), clBlack, canvas.Ratio};
        // Only non-editable combos get text here. It is inset 3 and ends 3 left of the button but
        // never before 3: width 120 with button left 100 gives {3,3,97,h-3}.
        const TRect text{3, 3, std::max(3, button.Left - 3), window->height() - 3};
        WriteSkinText(writer, combo->currentText().toLatin1().toStdString(), window->isEnabled(), state != 0,
                      data.SectionIndex, data.CustomFont(), &canvas.Pictures(), Qt::AlignLeft | Qt::AlignVCenter,
                      text);
    }
}

bool TovComboBoxWnd::PictureKey(TPaintKey& key) const
{
    QWidget* window = Window();
    const QComboBox* combo = Combo();
    // A missing combo counts as editable, so the ternary below never reads text from a null
    // pointer.
    const bool editable = !combo || combo->isEditable();
    AddControlInputs(key, typeid(*this).name(), *CommonData, *window, CommonData->IsHot() || IsHotWindow() ? 1 : 0);
    AddTextInputs(key, editable ? QString() : combo->currentText(), window->font());
    // Button state, editability and dialog placement go into the key beside the text and font.
    key.Add(ButtonState()).Add(editable).Add(InDialog);
    return true;
}

bool TovComboBoxWnd::PaintWindow(QPaintEvent& event)
{
    // Painted afresh each time: its text and button change without a word to the cache.
    return ShowCache(event, true, true);
}

bool TovComboBoxWnd::SkinDresses() const
{
    const TsSkinManager* skin = CommonData->ActiveManager();
    // The combo glyph must be a valid mask in the active skin.
    return TovEditWnd::SkinDresses() && skin->IsValidMask(skin->StdIndexes.ComboBoxGlyph);
}

bool TovSpinWnd::AdapterProc(QEvent* event)
{
    // The cursor is kept in widget coordinates, each change followed by an update; Leave moves it
    // to (-1,-1), which neither half contains.
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::HoverMove:
        cursor_ = static_cast<QSinglePointEvent*>(event)->position().toPoint();
        Window()->update();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        pressed_ = event->type() == QEvent::MouseButtonPress;
        cursor_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        Window()->update();
        break;
    case QEvent::Leave:
        cursor_ = QPoint(-1, -1);
        Window()->update();
        break;
    default:
        break;
    }
    return TovEditWnd::AdapterProc(event);
}

int TovSpinWnd::HalfState(const QRect& half) const
{
    auto* box = qobject_cast<QAbstractSpinBox*>(Window());
    // 0 for a non-spin box, a disabled or read-only box, or a cursor outside the half; else 2
    // while pressed, 1 on hover. Held and dragged out, the half shows 0.
    if (!box || !box->isEnabled() || box->isReadOnly() || !half.contains(cursor_))
        return 0;
    return pressed_ ? 2 : 1;
}

void TovSpinWnd::PaintHalf(const TControlCanvas& canvas, const QRect& half, int state, int glyphIndex)
{
    if (half.isEmpty())
        return;
    TsSkinManager& skin = canvas.Pictures();
    const TRect shown = canvas.Place(RectOf(half));
    const TRect place{0, 0, shown.Width(), shown.Height()};
    TBitmap image = NewBitmap24(place.Width(), place.Height());
    // What the canvas shows under the half is copied in first, so the section is drawn over the
    // frame; the glyph is always drawn enabled; the result is copied back.
    CopyBitmapRect(image, place, canvas.Bitmap, shown);
    PaintSectionByName(image, "SPEEDBUTTON_SMALL", "BUTTON", &image, clFuchsia, place, &skin, state);
    PaintCentredGlyph(image, place, glyphIndex, state, 1, skin);
    CopyBitmapRect(canvas.Bitmap, shown, image, place);
}

void TovSpinWnd::PaintCache()
{
    // The halves must come after the edit's frame, drawn onto the same cache bitmap.
    TovEditWnd::PaintCache();
    PaintHalves(CacheCanvas(*CommonData->CacheBitmap));
}

void TovSpinWnd::PaintPicture(const TControlCanvas& canvas)
{
    TovEditWnd::PaintPicture(canvas);
    PaintHalves(canvas);
}

void TovSpinWnd::PaintHalves(const TControlCanvas& canvas)
{
    auto* box = qobject_cast<QAbstractSpinBox*>(Window());
    // A box with no buttons has no halves to paint.
    if (!box || box->buttonSymbols() == QAbstractSpinBox::NoButtons)
        return;
    const TsStdIndexes& s = canvas.Pictures().StdIndexes;
    const QRect up = SpinHalf(*box, QStyle::SC_SpinBoxUp), down = SpinHalf(*box, QStyle::SC_SpinBoxDown);
    PaintHalf(canvas, up, HalfState(up), s.ScrollBtnTopGlyph);
    PaintHalf(canvas, down, HalfState(down), s.ScrollBtnBottomGlyph);
}

bool TovSpinWnd::PictureKey(TPaintKey& key) const
{
    TovEditWnd::PictureKey(key);
    auto* box = qobject_cast<QAbstractSpinBox*>(Window());
    if (!box)
        return true;
    const QRect up = SpinHalf(*box, QStyle::SC_SpinBoxUp), down = SpinHalf(*box, QStyle::SC_SpinBoxDown);
    // Symbols, both halves' states and their geometry go into the key, so hover, press or a layout
    // change gives a new picture.
    key.Add(box->buttonSymbols()).Add(HalfState(up)).Add(HalfState(down));
    for (const QRect& half : {up, down})
        key.Add(half.left()).Add(half.top()).Add(half.width()).Add(half.height());
    return true;
}

bool TovSpinWnd::PaintWindow(QPaintEvent& event)
{
    // Same ShowCache flags as the combo box.
    return ShowCache(event, true, true);
}

bool TovSpinWnd::SkinDresses() const
{
    if (!TovEditWnd::SkinDresses())
        return false;
    auto* box = qobject_cast<QAbstractSpinBox*>(Window());
    const TsSkinManager& skin = *CommonData->ActiveManager();
    const TsStdIndexes& glyphs = skin.StdIndexes;
    // A box without buttons needs no arrow glyphs; otherwise both scroll-button glyphs must be
    // valid masks.
    return (box && box->buttonSymbols() == QAbstractSpinBox::NoButtons)
        || (skin.IsValidMask(glyphs.ScrollBtnTopGlyph) && skin.IsValidMask(glyphs.ScrollBtnBottomGlyph));
}

void TovMDIWnd::Install(bool refreshFrame)
{
    TovBaseWnd::Install(refreshFrame);
    // The filter routes the viewport's events to eventFilter below.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(Window()))
        area->viewport()->installEventFilter(this);
}

bool TovMDIWnd::eventFilter(QObject* watched, QEvent* event)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(Window());
    // Events of any other object go to the base filter.
    if (!area || watched != area->viewport())
        return TovBaseWnd::eventFilter(watched, event);
    // Returning false lets the viewport paint itself: for non-paint events, when not skinned and
    // after uninstalling.
    if (event->type() != QEvent::Paint || !IsSkinnedNow() || Uninstalled)
        return false;
    QWidget* viewport = area->viewport();
    // The picture is rebuilt at viewport size on each paint, from "MDIAREA", with the adapter's
    // section and effective colour 0 as fallbacks.
    area_ = NewBitmap24(viewport->width(), viewport->height());
    const TRect whole{0, 0, viewport->width(), viewport->height()};
    PaintSectionByName(area_, "MDIAREA", CommonData->SkinSection(), nullptr, CommonData->EffectiveColor(0), whole,
                       CommonData->ActiveManager(), 0);
    QPainter painter(viewport);
    // Drawing is clipped to the event's region; returning true keeps the viewport from painting
    // over it.
    painter.setClipRegion(static_cast<QPaintEvent*>(event)->region());
    DrawBitmap(painter, QPoint(0, 0), area_, TImageAlpha::Premultiplied);
    return true;
}

TRect ComboButtonRect(const TsControlSkin& data, QSize size, double ratio)
{
    const TsSkinManager* skin = data.ActiveManager();
    const int border = data.BorderMaskIndex;
    // Border bands come from the mask only with a skin and a valid border mask; otherwise 2 device
    // pixels each.
    const bool framed = skin && skin->IsValidMask(border);
    const int band = DevicePixels(2, ratio);
    const int wt = framed ? skin->MaskWT(border) : band, wr = framed ? skin->MaskWR(border) : band;
    const int wb = framed ? skin->MaskWB(border) : band;
    const int right = size.width() - wr;
    // Example at ratio 1, width 200, right band 3, if DefaultArrowLength() gives 16: right 197,
    // left 181. The left edge is never below 0.
    return TRect{std::max(0, right - DevicePixels(DefaultArrowLength(), ratio)), wt, right, size.height() - wb};
}

void PaintComboButton(TBitmap& cache, const TRect& button, int state, bool enabled, TsSkinManager& skin)
{
    // An empty button paints nothing, glyph included.
    if (button.Width() <= 0 || button.Height() <= 0)
        return;
    const TsStdIndexes& s = skin.StdIndexes;
    // With "COMBOBTN", its item is drawn with mask and patterns over the cache itself. Otherwise
    // "BUTTON" is drawn into a copy, copied back only when found (>= 0), so a skin with neither
    // leaves the cache as it was.
    if (skin.IsValidSection(s.ComboBtn)) {
        PaintItemByIndex(s.ComboBtn, s.ComboBtnMask, s.ComboBtnPattern, &skin, cache, TPoint{button.Left, button.Top},
                         button, state, true, MakeBackgroundRef(&cache, 0, 0), "COMBOBTN", s.ComboBtnHotPattern);
    } else {
        TBitmap image = NewBitmap24(button.Width(), button.Height());
        const TRect place{0, 0, button.Width(), button.Height()};
        CopyBitmapRect(image, place, cache, button);
        if (PaintSectionByName(image, "BUTTON", "BUTTON", &image, clFuchsia, place, &skin, state) >= 0)
            CopyBitmapRect(cache, button, image, place);
    }
    // The glyph is painted in every case, centred, enabled or not.
    PaintCentredGlyph(cache, button, s.ComboBoxGlyph, state, enabled ? 1 : 0, skin);
}

void AttachEditAdapter(TsCommonData& data, TovAdapterPtr<TovEditWnd>& adapter)
{
    // Edits and tree views both attach in the "EDIT" section.
    AttachControlAdapter(data, adapter, "EDIT");
}

void AttachTreeAdapter(TsCommonData& data, TovAdapterPtr<TovTreeViewWnd>& adapter)
{
    AttachControlAdapter(data, adapter, "EDIT");
}
