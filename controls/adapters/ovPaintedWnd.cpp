/*
 * Skinned painting for Qt widgets: push and tool buttons, check and radio boxes, group boxes,
 * frames, sliders, scroll bars, size grips, progress bars, status bars, tab bars and tab widgets.
 * Each adapter's PaintCache builds a cache bitmap: it prepares the cache, paints over the parent's
 * background at OffsetInParent, draws its glyphs and text, dims it when disabled, and finally
 * clears BackgroundDirty. PaintWindow then shows that cache through ShowCache. Some PaintCache
 * methods return early while BackgroundDirty is false, and event handlers set it again when the
 * layout changes. Container adapters create adapters for their child widgets and keep them in
 * children_.
 */
#include "controls/adapters/ovPaintedWnd.h"

#include "controls/core/SkinCommands.h"
#include "controls/core/ovGlowEffect.h"
#include "controls/adapters/ovScrollBar.h"
#include "controls/looks/sTabScrollArrow.h"
#include "controls/adapters/ovSliderStyle.h"
#include "controls/looks/sControlLook.h"
#include "controls/looks/sSliderLook.h"
#include "graphics/ovFastAccess.h"
#include "graphics/sGraphUtils.h"
#include "render/BitmapImage.h"
#include "render/sBitmapCopy.h"
#include "render/sFocusRect.h"
#include "render/sMaskPaint.h"
#include "render/sSectionPaint.h"
#include "render/sSkinText.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QChildEvent>
#include <QFrame>
#include <QGroupBox>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QStyleOptionToolButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {

// Buttons show their mnemonic marks as underlines, not as text.
std::string CaptionText(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
    return shown.replace(QLatin1Char('\x01'), QLatin1Char('&')).toLatin1().toStdString();
}

// A disabled button: 60 % of the parent's background over it, or 40 % of
// it over the parent's colour.
void DimDisabled(TBitmap& cache, const BackgroundRef& beneath, TPoint P)
{
    if (beneath.Ready && beneath.Bmp) {
        const int x = beneath.X + P.X, y = beneath.Y + P.Y;
        BlendBitmapKeyed(cache, 0, 0, 0xFFFFFFFF, 0.4, TRect{x, y, x + cache.Width(), y + cache.Height()},
                         *beneath.Bmp);
    } else {
        TintBitmap(cache, beneath.FillColor, clFuchsia, 0.4);
    }
}

TPoint PointOf(QPoint p)
{
    return TPoint{p.x(), p.y()};
}

TRect RectOf(const QRect& r)
{
    return TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

// A section painted into rect of the cache over what the cache shows there;
// returns the section found (-1: nothing painted).
int PaintSectionInto(TBitmap& cache, const TRect& rect, const std::string& section, TsSkinManager* skin, int state)
{
    TBitmap piece = NewBitmap24(rect.Width(), rect.Height());
    if (piece.Empty())
        return -1;
    const int found = PaintSectionByName(piece, section, "", &cache, clFuchsia, rect, skin, state);
    CopyBitmapRect(cache, rect, piece, TRect{0, 0, rect.Width(), rect.Height()});
    return found;
}

} // namespace

// ---- push buttons

int TovBtnWnd::ButtonState() const
{
    // Returns 2 for pressed or checked, 1 for hot and 0 for normal or disabled. Pressed and
    // checked are tested first, so a checked button reports 2 even when it is disabled.
    auto* button = qobject_cast<QAbstractButton*>(Window());
    if (!button)
        return 0;
    if (button->isDown() || (button->isCheckable() && button->isChecked()))
        return 2;
    if (!button->isEnabled())
        return 0;
    if (button->hasFocus() || IsHotWindow() || button->underMouse())
        return 1;
    auto* push = qobject_cast<QPushButton*>(button);
    // The default push button reports hot even without focus or the mouse.
    return push && push->isDefault() ? 1 : 0;
}

void TovBtnWnd::PaintCache()
{
    QWidget* window = Window();
    TsCommonData& data = *CommonData;
    TBitmap& cache = PrepareAdapterCache();
    const int state = ButtonState();
    // While the button is pressed, all glows are hidden.
    if (state == 2)
        HideAllGlows();
    const BackgroundRef beneath = ParentBackgroundOf(window);
    const TPoint P = PointOf(OffsetInParent);
    const TRect whole{0, 0, window->width(), window->height()};
    const TRect dropDown = DropDownRect();
    // When there is a drop-down part, the body ends where it begins, so the two are painted as
    // separate items.
    const TRect body = dropDown.Width() > 0 ? TRect{0, 0, dropDown.Left, whole.Bottom} : whole;
    PaintControlItem(data, beneath, true, true, cache, P, body, state);
    RepairAdapterCorners(data, state, *this);
    if (dropDown.Width() > 0)
        PaintDropDown(cache, beneath, dropDown, state);
    // Content is written after the frame and the drop-down, and dimming comes last so that it
    // covers everything drawn before it.
    PaintContent(cache, state, body);
    if (!window->isEnabled())
        DimDisabled(cache, beneath, P);
    // Clearing the flag marks the cache as matching the current look.
    data.BackgroundDirty = false;
}

void TovBtnWnd::WriteCaption(TBitmap& cache, int state, TRect area)
{
    auto* button = qobject_cast<QAbstractButton*>(Window());
    // Without a QAbstractButton the adapter's WindowText is used.
    const std::string text = button ? CaptionText(button->text()) : WindowText;
    if (text.empty())
        return;
    const int flags = Qt::AlignHCenter | Qt::TextWordWrap | Qt::TextExpandTabs;
    const QSize size = QFontMetrics(Window()->font())
                           .boundingRect(QRect(0, 0, area.Width(), area.Height()), flags, QString::fromLatin1(text))
                           .size();
    const int pushed = state == 2 ? 1 : 0;
    // The measured text block is centred in area and moves down-right by 1 pixel when pressed. For
    // example, area width 100 and text width 40 give left = area.Left + 30, or 31 when pressed.
    const int left = area.Left + (area.Width() - size.width()) / 2 + pushed;
    const int top = area.Top + (area.Height() - size.height()) / 2 + pushed;
    const TRect rect{left, top, left + size.width(), top + size.height()};
    TsTextCanvas canvas{cache, Window()->font(), clBlack};
    const TsCommonData& data = *CommonData;
    WriteSkinText(canvas, text, Window()->isEnabled(), state != 0, data.SectionIndex, data.CustomFont(),
                  data.ActiveManager(), flags, rect);
    // The focus rectangle lies one pixel outside the text block, not around the whole button.
    if (Window()->isEnabled() && Window()->hasFocus() && data.Section()->ShowFocus)
        DrawFocusRect(cache, TRect{rect.Left - 1, rect.Top - 1, rect.Right + 1, rect.Bottom + 1});
}

void TovBtnWnd::PaintContent(TBitmap& cache, int state, TRect area)
{
    WriteCaption(cache, state, area);
}

TRect TovBtnWnd::DropDownRect() const
{
    auto* button = qobject_cast<QToolButton*>(Window());
    const bool hasMenu = button && (button->menu() || (button->defaultAction() && button->defaultAction()->menu()));
    // The rectangle stays empty unless a QToolButton has a menu, either its own or one on its
    // default action, and uses MenuButtonPopup mode. An empty result makes PaintCache paint the
    // whole button as one body.
    if (!hasMenu || button->popupMode() != QToolButton::MenuButtonPopup)
        return {};
    QStyleOptionToolButton option;
    option.initFrom(button);
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    option.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
    // The style is asked where it would place the menu arrow, and the result is clipped to the
    // button.
    const QRect part = button->style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, button);
    return part.isEmpty() ? TRect{} : RectOf(part.intersected(button->rect()));
}

void TovBtnWnd::PaintDropDown(TBitmap& cache, const BackgroundRef& beneath, const TRect& part, int buttonState)
{
    // The drop-down part is pressed while its menu shows; a pressed body
    // leaves it hot.
    auto* button = static_cast<QToolButton*>(Window());
    // Called only when DropDownRect is not empty, so the widget is a QToolButton and one of the
    // two menus exists.
    QMenu* menu = button->menu() ? button->menu() : button->defaultAction()->menu();
    // For example, buttonState 2 with the menu hidden gives 1.
    const int state = menu->isVisible() ? 2 : std::min(buttonState, 1);
    // The offset follows the part, so the parent's background lines up under it.
    const TPoint P{OffsetInParent.x() + part.Left, OffsetInParent.y() + part.Top};
    PaintControlItem(*CommonData, beneath, true, true, cache, P, part, state);
    const TsSkinManager& skin = *CommonData->ActiveManager();
    // The glyph state is 1 for an enabled button and 0 for a disabled one.
    PaintCentredGlyph(cache, part, skin.StdIndexes.ScrollBtnBottomGlyph, state, button->isEnabled() ? 1 : 0, skin);
}

bool TovBtnWnd::PaintWindow(QPaintEvent& event)
{
    return ShowCache(event, true, true);
}

void TovBitBtnWnd::PaintContent(TBitmap& cache, int state, TRect area)
{
    auto* button = qobject_cast<QAbstractButton*>(Window());
    const QIcon icon = button ? button->icon() : QIcon();
    // Without an icon, only the caption is written.
    if (icon.isNull()) {
        TovBtnWnd::PaintContent(cache, state, area);
        return;
    }
    const QSize iconSize = button->iconSize();
    const bool textShown = !button->text().isEmpty()
        && !(qobject_cast<QToolButton*>(button)
             && static_cast<QToolButton*>(button)->toolButtonStyle() == Qt::ToolButtonIconOnly);
    const int gap = textShown ? 4 : 0;
    const int textWidth = textShown ? QFontMetrics(button->font()).horizontalAdvance(button->text()) : 0;
    const int pushed = state == 2 ? 1 : 0;
    // Icon, gap and text are centred as one block. For example, area width 100, icon 16, gap 4 and
    // text 40 give left = area.Left + 20.
    const int left = area.Left + (area.Width() - iconSize.width() - gap - textWidth) / 2 + pushed;
    const int top = area.Top + (area.Height() - iconSize.height()) / 2 + pushed;
    // "NumGlyphs" gives the number of frames side by side in the icon's pixmap, and values below 1
    // count as 1.
    const int glyphs = std::max(1, button->property("NumGlyphs").toInt());
    if (glyphs > 1) {
        PaintGlyphFrame(cache, icon.pixmap(QSize(iconSize.width() * glyphs, iconSize.height()), 1.0), glyphs,
                        state == 2 ? std::min(glyphs, 4) - 1 : 0, TPoint{left, top});
    } else {
        // A single icon is drawn straight onto the cache through a QImage view, in Disabled mode
        // when the button is disabled.
        QImage view = BitmapImage(cache, TImageAlpha::Premultiplied);
        QPainter painter(&view);
        const QIcon::Mode mode = button->isEnabled() ? QIcon::Normal : QIcon::Disabled;
        painter.drawPixmap(left, top, icon.pixmap(iconSize, button->devicePixelRatio(), mode));
    }
    if (textShown)
        WriteCaption(cache, state, TRect{left + iconSize.width() + gap - pushed, area.Top, area.Right, area.Bottom});
}

void TovBitBtnWnd::PaintGlyphFrame(TBitmap& cache, const QPixmap& strip, int glyphs, int frame, TPoint at)
{
    // The strip is made 24-bit; its first pixel is the key colour.
    TBitmap glyph = NewBitmap24(strip.width(), strip.height());
    if (glyph.Empty())
        return;
    {
        // The painter lives in its own block so that it finishes before the pixels are read below.
        QImage view = BitmapImage(glyph, TImageAlpha::Premultiplied);
        QPainter painter(&view);
        painter.drawPixmap(0, 0, strip);
    }
    TovFast24 pixels;
    pixels.BindBitmap(&glyph);
    const int width = glyph.Width() / glyphs;
    // Each frame is the strip's width divided by glyphs. For example, a 64-pixel strip with 4
    // glyphs gives frames 16 wide, and frame 1 gives Left 16 and Right 31.
    const TRect source{frame * width, 0, frame * width + width - 1, glyph.Height() - 1};
    CopyKeyedPiece(cache, glyph, at.X, at.Y, false, MakeBackgroundRef(&cache, 0, 0), pixels.ReadPixel(0, 0), source);
}

// ---- check boxes

int TovCheckBoxWnd::CheckGlyph() const
{
    // Radio buttons are checked first. Any other widget that is not a QCheckBox returns -1.
    const TsStdIndexes& s = CommonData->ActiveManager()->StdIndexes;
    if (auto* radio = qobject_cast<QRadioButton*>(Window()))
        return radio->isChecked() ? s.RadioChecked : s.RadioUnchecked;
    auto* box = qobject_cast<QCheckBox*>(Window());
    if (!box)
        return -1;
    switch (box->checkState()) {
    case Qt::Checked: return s.CheckBoxChecked;
    case Qt::PartiallyChecked: return s.CheckBoxGrayed;
    default: return s.CheckBoxUnchecked;
    }
}

void TovCheckBoxWnd::PaintCache()
{
    QWidget* window = Window();
    TsCommonData& data = *CommonData;
    TBitmap& cache = PrepareAdapterCache();
    // Check boxes have only normal and hot states here, never pressed.
    const int state = data.IsHot() || IsHotWindow() ? 1 : 0;
    const BackgroundRef beneath = ParentBackgroundOf(window);
    const TPoint P = PointOf(OffsetInParent);
    FillFromParentBackground(cache, beneath, P);
    PaintControlItem(data, beneath, true, false, cache, P, TRect{0, 0, window->width(), window->height()}, state);
    const TsSkinManager* skin = data.ActiveManager();
    const int glyphIndex = CheckGlyph();
    int textLeft = 2;
    // When no valid mask is found, for example -1 from CheckGlyph, no glyph is painted and the
    // text starts at x = 2.
    if (skin->IsValidMask(glyphIndex)) {
        const TsMaskData& glyph = skin->MaskArray[std::size_t(glyphIndex)];
        // The glyph sits at the left edge, centred vertically; the text starts 4 pixels past its
        // width.
        const TPoint at{0, (cache.Height() - StateHeight(glyph)) / 2};
        PaintGlyphMask(cache, at, state, MakeBackgroundRef(&cache, 0, 0), glyph, window->isEnabled() ? 1 : 0);
        textLeft = StateWidth(glyph) + 4;
    }
    auto* button = qobject_cast<QAbstractButton*>(window);
    const std::string text = button ? CaptionText(button->text()) : WindowText;
    TsTextCanvas canvas{cache, window->font(), clBlack};
    const TRect textRect{textLeft, 0, cache.Width(), cache.Height()};
    WriteSkinText(canvas, text, window->isEnabled(), state != 0, data.SectionIndex, data.CustomFont(),
                  data.ActiveManager(), Qt::AlignLeft | Qt::AlignVCenter, textRect);
    // The focus rectangle surrounds the measured single-line text with a 1-pixel margin, centred
    // vertically like the text.
    if (window->isEnabled() && window->hasFocus() && !text.empty() && data.Section()->ShowFocus) {
        const int width = QFontMetrics(window->font()).horizontalAdvance(QString::fromLatin1(text));
        const int height = QFontMetrics(window->font()).height();
        const int top = (cache.Height() - height) / 2;
        DrawFocusRect(cache, TRect{textLeft - 1, top - 1, textLeft + width + 1, top + height + 1});
    }
    if (!window->isEnabled())
        DimDisabled(cache, beneath, P);
    data.BackgroundDirty = false;
}

bool TovCheckBoxWnd::PaintWindow(QPaintEvent& event)
{
    // The parent is asked to prepare its cache before this box shows its own.
    SendSkinCommand(Window()->parentWidget(), SkinCmdPrepareCache, 0);
    return ShowCache(event, true, true);
}

// ---- group boxes

void TovGroupBoxWnd::ApplySkinLook()
{
    TovMainWnd::ApplySkinLook();
    // The title colour follows the section's font colour.
    SetTextColors(CommonData->Section()->FontColor, QPalette::WindowText);
}

void TovGroupBoxWnd::PaintCache()
{
    TsCommonData& data = *CommonData;
    // The cache is rebuilt only after something has marked it dirty.
    if (!data.BackgroundDirty)
        return;
    QWidget* window = Window();
    TBitmap& cache = PrepareAdapterCache();
    const BackgroundRef beneath = ParentBackgroundOf(window);
    const TPoint P = PointOf(OffsetInParent);
    FillFromParentBackground(cache, beneath, P);
    // The frame starts half-way down the title, as the widget draws it.
    const int top = CaptionHeight() / 2;
    // For example, a caption 14 pixels high gives top = 7. P moves down by the same amount so that
    // the parent's background stays aligned.
    PaintControlItem(data, beneath, true, true, cache, TPoint{P.X, P.Y + top},
                     TRect{0, top, window->width(), window->height()}, data.IsHot() ? 1 : 0);
    data.BackgroundDirty = false;
}

bool TovGroupBoxWnd::PaintWindow(QPaintEvent& event)
{
    return ShowCache(event, false, false);
}

int TovGroupBoxWnd::CaptionHeight() const
{
    auto* box = qobject_cast<QGroupBox*>(Window());
    // An empty title takes no height, so the frame starts at the top.
    return box && !box->title().isEmpty() ? QFontMetrics(box->font()).height() : 0;
}

bool TovGroupBoxWnd::AdapterProc(QEvent* event)
{
    // The form adopts what is placed in the box later.
    if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(event)->child()->isWidgetType()
        && IsSkinnedNow()) {
        QWidget* form = Window()->window();
        // When the box is itself the top-level window, nothing is sent.
        if (form != Window())
            TellControlChanged(form, Window());
    }
    return TovMainWnd::AdapterProc(event);
}

bool TovGroupBoxWnd::HandleSkinCommand(SkinCommandEvent& command)
{
    if (command.SubCommand == SkinCmdGetManager && IsSkinnedNow()) {
        // While skinned, this sub-command is answered with the caption height and is not passed on
        // to TovMainWnd.
        Answer(command, CaptionHeight());
        return true;
    }
    return TovMainWnd::HandleSkinCommand(command);
}

// ---- panels

const char* TovPanelWnd::SectionOfFrame(const QWidget& widget)
{
    auto* frame = qobject_cast<const QFrame*>(&widget);
    // No frame maps to "CHECKBOX". A plain shadow, or any other shadow, maps to "PANEL_LOW". A
    // mid-line turns sunken and raised frames into "GROUPBOX".
    if (!frame || frame->frameShape() == QFrame::NoFrame)
        return "CHECKBOX";
    const bool inner = frame->midLineWidth() > 0;
    switch (frame->frameShadow()) {
    case QFrame::Sunken: return inner ? "GROUPBOX" : "PANEL_LOW";
    case QFrame::Raised: return inner ? "GROUPBOX" : "PANEL";
    default: return "PANEL_LOW";
    }
}

void TovPanelWnd::Install(bool refreshFrame)
{
    // The section is set before the base Install, so installation already uses the frame's
    // section.
    CommonData->SetSkinSection(SectionOfFrame(*Window()));
    TovMainWnd::Install(refreshFrame);
}

void TovPanelWnd::ApplySkinLook()
{
    TovMainWnd::ApplySkinLook();
    // The frame may have changed since install, so the section is chosen again and the cache is
    // marked dirty.
    CommonData->SetSkinSection(SectionOfFrame(*Window()));
    CommonData->BackgroundDirty = true;
}

bool TovPanelWnd::PaintWindow(QPaintEvent& event)
{
    return ShowCache(event, false, true);
}

// ---- size grips

// ---- sliders and stand-alone scroll bars

void TovSliderWnd::PaintCache()
{
    auto* slider = qobject_cast<QSlider*>(Window());
    // The cache is prepared even for a widget that is not a QSlider.
    TBitmap& cache = PrepareAdapterCache();
    if (!slider)
        return;
    TsSliderLook(*slider, *CommonData, true, TsSliderLook::DefaultThumbLength)
        .Paint(cache, PointOf(OffsetInParent), CommonData->IsHot() ? 1 : 0);
    if (!slider->isEnabled())
        PaintDisabledLook(cache, dkBlended, slider);
    CommonData->BackgroundDirty = false;
}

bool TovSliderWnd::PaintWindow(QPaintEvent& event)
{
    return ShowCache(event, true, true);
}

QStyle* TovSliderWnd::AdapterStyle() const
{
    return SkinnedSliderStyle();
}

// The bar paints itself through the style it wears.
bool TovScrollBarWnd::PaintWindow(QPaintEvent&)
{
    return false;
}

QStyle* TovScrollBarWnd::AdapterStyle() const
{
    return SkinnedBarStyle();
}

void TovSizerWnd::PaintCache()
{
    QWidget* window = Window();
    TsCommonData& data = *CommonData;
    TBitmap& cache = PrepareAdapterCache();
    FillFromParentBackground(cache, ParentBackgroundOf(window), PointOf(OffsetInParent));
    const TsSkinManager* skin = data.ActiveManager();
    // The grip picture comes from the "GRIPIMAGE" entry of the global info section.
    const int index = skin->MaskIndexOf(skin->StdIndexes.GlobalInfo, "GLOBALINFO", "GRIPIMAGE");
    if (skin->IsValidMask(index)) {
        const TsMaskData& grip = skin->MaskArray[std::size_t(index)];
        // The grip is anchored at the bottom-right corner. A grip larger than the cache is clamped
        // to 0.
        const TPoint at{std::max(0, cache.Width() - StateWidth(grip)), std::max(0, cache.Height() - StateHeight(grip))};
        PaintGlyphMask(cache, at, 0, MakeBackgroundRef(&cache, 0, 0), grip, 1);
    }
    data.BackgroundDirty = false;
}

bool TovSizerWnd::PaintWindow(QPaintEvent& event)
{
    return ShowCache(event, true, true);
}

// ---- progress bars

TRect TovGaugeWnd::DonePart(const TRect& inner, int minimum, int maximum, int value, bool vertical)
{
    // The range is computed in 64 bits so that maximum - minimum and width * done cannot overflow
    // int. A range of zero or less gives an empty rectangle.
    const std::int64_t range = std::int64_t(maximum) - minimum;
    if (range <= 0)
        return TRect{inner.Left, inner.Top, inner.Left, inner.Top};
    // Values outside the range are clamped. For example, width 200 with minimum 0, maximum 100 and
    // value 30 gives a part 60 wide, and value 150 fills it.
    const std::int64_t done = std::clamp<std::int64_t>(std::int64_t(value) - minimum, 0, range);
    if (vertical)
        return TRect{inner.Left, inner.Bottom - int(inner.Height() * done / range), inner.Right, inner.Bottom};
    return TRect{inner.Left, inner.Top, inner.Left + int(inner.Width() * done / range), inner.Bottom};
}

void TovGaugeWnd::PaintCache()
{
    auto* bar = qobject_cast<QProgressBar*>(Window());
    TsCommonData& data = *CommonData;
    TBitmap& cache = PrepareAdapterCache();
    const TRect whole{0, 0, cache.Width(), cache.Height()};
    // The frame is painted even for a widget that is not a QProgressBar, which then gets no
    // progress part.
    PaintControlItem(data, ParentBackgroundOf(Window()), true, true, cache, PointOf(OffsetInParent), whole, 0);
    if (!bar) {
        data.BackgroundDirty = false;
        return;
    }
    const bool vertical = bar->orientation() == Qt::Vertical;
    // The inner area is the whole cache minus the section's border bands.
    const TRect bands = BorderBands(data, 1);
    const TRect inner{bands.Left, bands.Top, whole.Right - bands.Right, whole.Bottom - bands.Bottom};
    const TRect done = DonePart(inner, bar->minimum(), bar->maximum(), bar->value(), vertical);
    // At 0 % the part is empty, and no section is painted.
    if (done.Width() > 0 && done.Height() > 0)
        PaintSectionInto(cache, done, vertical ? "PROGRESSV" : "PROGRESSH", data.ActiveManager(), 0);
    const QString text = bar->isTextVisible() ? bar->text() : QString();
    if (!text.isEmpty()) {
        TsTextCanvas canvas{cache, bar->font(), clBlack};
        // The text is centred over the whole bar, not just the done part.
        WriteSkinText(canvas, text.toLatin1().toStdString(), bar->isEnabled(), false, data.SectionIndex,
                      data.CustomFont(), data.ActiveManager(), Qt::AlignCenter | Qt::TextSingleLine, whole);
    }
    data.BackgroundDirty = false;
}

bool TovGaugeWnd::PaintWindow(QPaintEvent& event)
{
    return ShowCache(event, true, true);
}

// ---- containers

void TovContainerWnd::Install(bool refreshFrame)
{
    // Children that already exist are adopted after the base install, and separate top-level
    // windows are skipped. Later children arrive through ChildPolished.
    TovMainWnd::Install(refreshFrame);
    for (QObject* child : Window()->children())
        if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
            AdoptChild(static_cast<QWidget*>(child));
}

void TovContainerWnd::Keep(TovAdapterPtr<TovMainWnd> child)
{
    // Adapters that have been uninstalled are dropped first, so the list keeps only live ones.
    std::erase_if(children_, [](const TovAdapterPtr<TovMainWnd>& kept) { return kept->Uninstalled; });
    children_.push_back(std::move(child));
}

bool TovContainerWnd::AdapterProc(QEvent* event)
{
    if (event->type() == QEvent::ChildPolished) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        // A child that already has an adapter is left alone, so polishing the same child twice
        // does not create a second one.
        if (child->isWidgetType() && !AdapterOf(static_cast<QWidget*>(child)))
            AdoptChild(static_cast<QWidget*>(child));
    }
    return TovMainWnd::AdapterProc(event);
}

void TovContainerWnd::ApplySkinLook()
{
    TovMainWnd::ApplySkinLook();
    SetTextColors(CommonData->Section()->FontColor, QPalette::WindowText);
}

bool TovContainerWnd::PaintWindow(QPaintEvent& event)
{
    return ShowCache(event, false, false);
}

void TovToolBarVCLWnd::AdoptChild(QWidget* child)
{
    // The tool bar's own extension button is not skinned.
    if (qobject_cast<QToolButton*>(child) && child->objectName() != QLatin1String("qt_toolbar_ext_button"))
        Keep(Create<TovBitBtnWnd>(child, false, "TOOLBUTTON", Manager, nullptr));
}

void TovStatusBarWnd::AdoptChild(QWidget* child)
{
    if (qobject_cast<QSizeGrip*>(child))
        Keep(Create<TovSizerWnd>(child, false, "CHECKBOX", Manager, nullptr));
}

void TovStatusBarWnd::PaintCache()
{
    // Panels are painted only while the cache is dirty, because the base cache is rebuilt at the
    // same time.
    if (!CommonData->BackgroundDirty)
        return;
    TovContainerWnd::PaintCache();
    PaintPanels(*CommonData->CacheBitmap);
}

void TovStatusBarWnd::PaintPanels(TBitmap& cache)
{
    std::vector<QRect> panels;
    for (QObject* child : Window()->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow() && !widget->isHidden() && !qobject_cast<QSizeGrip*>(widget))
            panels.push_back(widget->geometry());
    }
    // Panels are ordered by left edge so that each divider lands between neighbours.
    std::sort(panels.begin(), panels.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    TsSkinManager* skin = CommonData->ActiveManager();
    const int frameIndex = skin->MaskIndexOf(CommonData->SectionIndex, CommonData->SkinSection(), "STATUSPANELMASK");
    const BackgroundRef under = MakeBackgroundRef(&cache, 0, 0);
    for (std::size_t i = 0; i < panels.size(); ++i) {
        // A panel is its widget with the one-pixel item frame around it;
        // the picture frames it shrunk by 1: the widget's own place.
        if (skin->IsValidMask(frameIndex))
            PaintBorderMask(cache, RectOf(panels[i]), false, true, 0, skin->MaskArray[std::size_t(frameIndex)], under);
        if (i + 1 < panels.size()) {
            const QRect& next = panels[i + 1];
            // The divider fills the gap between panels. For example, right() 99 and a next left()
            // of 110 give a divider from 101 to 109, reaching from one pixel above the next panel
            // to one below it.
            const int left = panels[i].right() + 2, right = next.left() - 1;
            if (right > left)
                PaintSectionInto(cache, TRect{left, next.top() - 1, right, next.bottom() + 2}, "DIVIDER", skin, 0);
        }
    }
}

bool TovStatusBarWnd::AdapterProc(QEvent* event)
{
    // A new layout or a removed child moves the panels, so the cache must be rebuilt.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::ChildRemoved)
        CommonData->BackgroundDirty = true;
    return TovContainerWnd::AdapterProc(event);
}

// ---- tab bars

std::string TovTabControlWnd::TabSection() const
{
    auto* bar = qobject_cast<QTabBar*>(Window());
    // A widget that is not a QTabBar is treated as a top bar.
    switch (bar ? bar->shape() : QTabBar::RoundedNorth) {
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth: return "TABBOTTOM";
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest: return "TABLEFT";
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast: return "TABRIGHT";
    default: return "TABTOP";
    }
}

void TovTabControlWnd::PaintTab(TBitmap& cache, int index, int state)
{
    auto* bar = static_cast<QTabBar*>(Window());
    // Tabs scrolled partly out of view are clipped, and hidden ones are skipped.
    const QRect r = bar->tabRect(index).intersected(bar->rect());
    if (r.isEmpty())
        return;
    const TRect rect = RectOf(r);
    TBitmap tab = NewBitmap24(rect.Width(), rect.Height());
    TsSkinManager* skin = CommonData->ActiveManager();
    const std::string section = TabSection();
    // The tab is painted into its own bitmap over the cache there. The index of the section it
    // found picks the text look.
    const int found = PaintSectionByName(tab, section, "", &cache, clFuchsia, rect, skin, state);
    const int pressed = state == 2 ? 0 : 1; // the current tab's text sits higher
    TsTextCanvas canvas{tab, bar->font(), clBlack};
    WriteSectionText(canvas, CaptionText(bar->tabText(index)), bar->isTabEnabled(index), skin, state != 0, found,
                     Qt::AlignCenter, TRect{0, pressed, rect.Width(), rect.Height()});
    CopyBitmapRect(cache, rect, tab, TRect{0, 0, rect.Width(), rect.Height()});
}

void TovTabControlWnd::PaintCache()
{
    auto* bar = qobject_cast<QTabBar*>(Window());
    TsCommonData& data = *CommonData;
    PrepareAdapterCache();
    FillFromParentBackground(*data.CacheBitmap, ParentBackgroundOf(Window()), PointOf(OffsetInParent));
    if (!bar)
        return;
    // Other tabs are painted first and the current tab last, so its picture lies over its
    // neighbours. Each tab is hot only when it is the one under the mouse.
    for (int i = 0; i < bar->count(); ++i)
        if (i != bar->currentIndex())
            PaintTab(*data.CacheBitmap, i, i == hotTab_ ? 1 : 0);
    if (bar->currentIndex() >= 0)
        PaintTab(*data.CacheBitmap, bar->currentIndex(), 2);
    data.BackgroundDirty = false;
}

bool TovTabControlWnd::AdapterProc(QEvent* event)
{
    auto* bar = qobject_cast<QTabBar*>(Window());
    if (bar && (event->type() == QEvent::MouseMove || event->type() == QEvent::HoverMove
                || event->type() == QEvent::Leave)) {
        // Leaving the bar clears the hot tab. Outside any tab, tabAt gives -1.
        const int hot = event->type() == QEvent::Leave
            ? -1
            : bar->tabAt(static_cast<QSinglePointEvent*>(event)->position().toPoint());
        // The bar is repainted only when the hot tab changes.
        if (hot != hotTab_) {
            hotTab_ = hot;
            bar->update();
        }
    }
    return TovMainWnd::AdapterProc(event);
}

bool TovTabControlWnd::PaintWindow(QPaintEvent& event)
{
    return ShowCache(event, false, true);
}

void TovTabScrollWnd::PaintCache()
{
    auto* arrow = qobject_cast<QToolButton*>(Window());
    auto* bar = arrow ? qobject_cast<QTabBar*>(arrow->parentWidget()) : nullptr;
    TsSkinManager* skin = CommonData->ActiveManager();
    if (!bar || !skin)
        return;
    // Over what the bar's adapter shows there, when it has painted.
    const TovMainWnd* barAdapter = AdapterOf(bar);
    // The bar adapter's cache is used as the backdrop only when it exists and is not empty;
    // otherwise nullptr is passed.
    const TBitmap* beneath = barAdapter && barAdapter->CommonData ? barAdapter->CommonData->CacheBitmap.get() : nullptr;
    const QTabBar::Shape shape = bar->shape();
    const bool vertical = shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast
                          || shape == QTabBar::TriangularWest || shape == QTabBar::TriangularEast;
    // The arrow image replaces the whole cache.
    PrepareAdapterCache() = TabScrollArrowImage(*arrow, beneath && !beneath->Empty() ? beneath : nullptr, *skin, vertical);
    CommonData->BackgroundDirty = false;
}

bool TovTabScrollWnd::PaintWindow(QPaintEvent& event)
{
    return ShowCache(event, false, true);
}

// ---- tab widgets

std::string TovPageControlWnd::BodySection() const
{
    auto* tabs = qobject_cast<QTabWidget*>(Window());
    // A tab widget with no pages is painted as a plain "CHECKBOX" body.
    if (tabs && tabs->count() == 0)
        return "CHECKBOX";
    // A section other than "PAGECONTROL" is kept as given, and the tab position is ignored.
    if (CommonData->SkinSection() != "PAGECONTROL")
        return CommonData->SkinSection();
    switch (tabs ? tabs->tabPosition() : QTabWidget::North) {
    case QTabWidget::South: return "PAGECONTROLBOTTOM";
    case QTabWidget::West: return "PAGECONTROLLEFT";
    case QTabWidget::East: return "PAGECONTROLRIGHT";
    default: return "PAGECONTROL";
    }
}

void TovPageControlWnd::PaintCache()
{
    auto* tabs = qobject_cast<QTabWidget*>(Window());
    TsCommonData& data = *CommonData;
    // The cache is left as it is unless it is dirty.
    if (!data.BackgroundDirty || !tabs)
        return;
    TBitmap& cache = PrepareAdapterCache();
    FillFromParentBackground(cache, ParentBackgroundOf(tabs), PointOf(OffsetInParent));
    QRect body = tabs->rect();
    const QRect bar = tabs->tabBar()->isVisible() ? tabs->tabBar()->geometry() : QRect();
    switch (tabs->tabPosition()) {
    // The body is the widget minus the strip the visible tab bar takes on its side. A hidden bar
    // leaves the whole widget as the body.
    case QTabWidget::South: body.setBottom(bar.isEmpty() ? body.bottom() : bar.top() - 1); break;
    case QTabWidget::West: body.setLeft(bar.isEmpty() ? 0 : bar.right() + 1); break;
    case QTabWidget::East: body.setRight(bar.isEmpty() ? body.right() : bar.left() - 1); break;
    default: body.setTop(bar.isEmpty() ? 0 : bar.bottom() + 1); break;
    }
    PaintSectionInto(cache, RectOf(body), BodySection(), data.ActiveManager(), 0);
    data.BackgroundDirty = false;
}

bool TovPageControlWnd::PaintWindow(QPaintEvent& event)
{
    return ShowCache(event, false, true);
}

void TovPageControlWnd::AdoptChild(QWidget* child)
{
    if (qobject_cast<QTabBar*>(child)) {
        Keep(Create<TovTabControlWnd>(child, false, "PAGECONTROL", Manager, nullptr));
        // Only the bar's direct QToolButton children named "Scroll..." get arrow adapters.
        for (QToolButton* arrow : child->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
            if (arrow->objectName().startsWith(QLatin1String("Scroll")))
                Keep(Create<TovTabScrollWnd>(arrow, false, "BUTTON", Manager, nullptr));
    } else if (auto* stack = qobject_cast<QStackedWidget*>(child)) {
        Keep(Create<TovPageWnd>(stack, false, "CHECKBOX", Manager, nullptr));
        for (int i = 0; i < stack->count(); ++i)
            if (SendSkinCommand(stack->widget(i), SkinCmdIsSkinned, 0) != 1)
                Keep(Create<TovPageWnd>(stack->widget(i), false, "CHECKBOX", Manager, nullptr));
    }
}
