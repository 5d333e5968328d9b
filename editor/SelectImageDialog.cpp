/*
 * A modal dialog for choosing a rectangle of a skin picture, with the options that go with it, and
 * turning them into an image value for border, texture or glyph mode. TSelectViewport is a scroll
 * area that hands its painting, resizing, scrolling, mouse and wheel events to TFormSelectImage,
 * which keeps the selection in image pixels (selection_) and in scaled view pixels
 * (viewSelection_). SetToolImage has to come before LoadMasterValue or LoadFileValue, because the
 * selection, scroll ranges and default widths are derived from the picture. The view is drawn from
 * a cached scaled copy that is only re-rendered when cacheDirty_ is set. The animated frame and
 * the draggable border guides are painted over that copy on every repaint. After ShowModal,
 * MasterValue or FileValue read the result back and SaveSettings stores the scale and window
 * state.
 */
#include "editor/SelectImageDialog.h"
#include "editor/document/Latin1Text.h"
#include "editor/widgets/NamedWidget.h"

#include "editor/document/PictureFiles.h"
#include "editor/document/TSkinDocument.h"
#include "editor/preview/TStretchPreview.h"
#include "graphics/PixelRows.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "render/BitmapImage.h"
#include "skinfiles/TMemIniFile.h"
#include "skinfiles/sStoreUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QToolButton>

#include <algorithm>

namespace {

// The settings-file section that holds Scale and WindowState.
const char* const settingsSection = "Selection";
// Screen pixels per image pixel when no scale is stored.
constexpr int defaultScale = 4;
// Screen pixels added to the scrollable extent past the scaled picture's right and bottom edges.
constexpr int scrollMargin = 25;
constexpr int frameTextureSize = 60;
// animationCounter_ counts up to this value and then starts again at 0.
constexpr int animationSteps = 60;
// The sComboBox1 index of the only fill type that allows a mask; every other fill type disables
// and clears the mask box.
constexpr int discreteTiled = 10;

// A soft-edged yellow diamond on blue: shifted by one pixel per tick it
// visibly crawls along the selection's ring.
QImage FrameTexture()
{
    QImage texture(frameTextureSize, frameTextureSize, QImage::Format_RGB32);
    const int centre = frameTextureSize / 2;
    for (int y = 0; y < frameTextureSize; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(texture.scanLine(y));
        for (int x = 0; x < frameTextureSize; ++x) {
            // The distance is the sum of the x and y offsets, so the lines of equal colour form
            // diamonds.
            const int distance = std::abs(x - centre) + std::abs(y - centre);
            // With the centre at 30, the colour is full yellow up to a distance of 22, half at 26
            // ((30−26)·255/8 = 127) and gone at 30.
            const int yellow = std::clamp((centre - distance) * 255 / 8, 0, 255);
            // The blue channel falls as yellow rises, so each pixel lies between pure yellow and
            // pure blue.
            row[x] = qRgb(yellow, yellow, 255 - yellow);
        }
    }
    return texture;
}

// The opaque view's rows seen as an image: drawn onto a window they are copied
// without conversion or blending.
QImage OpaqueImage(const TBitmap& view)
{
    QImage image = BitmapImage(view);
    // reinterpretAsFormat avoids a copy when the bit layout already fits and returns false
    // otherwise; only then is the image converted.
    return image.reinterpretAsFormat(QImage::Format_RGB32) ? image : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

TSelectViewport::TSelectViewport(TFormSelectImage& form) : form_(form)
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    // Because the viewport is marked opaque and does not fill its background, each paint must
    // cover it whole, which PaintViewport does with the full-size cache.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::CrossCursor);
    // Tracking passes moves without a pressed button to ViewportMouseMove, which applies a pending
    // re-snap.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    horizontalScrollBar()->setSingleStep(48);
    verticalScrollBar()->setSingleStep(46);
}

void TSelectViewport::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    form_.PaintViewport(painter);
}

void TSelectViewport::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    form_.ViewportResized();
}

// The base class is not called, so the viewport contents are not shifted; the form redraws from
// the cache at the new position instead.
void TSelectViewport::scrollContentsBy(int, int) { form_.ViewportScrolled(); }

void TSelectViewport::mousePressEvent(QMouseEvent* event) { form_.ViewportMouseDown(event); }

void TSelectViewport::mouseMoveEvent(QMouseEvent* event) { form_.ViewportMouseMove(event); }

void TSelectViewport::mouseReleaseEvent(QMouseEvent* event) { form_.ViewportMouseUp(event); }

void TSelectViewport::wheelEvent(QWheelEvent* event) { form_.ViewportWheel(event); }

TFormSelectImage::TFormSelectImage(const QString& settingsFileName, QWidget* parent)
    : QDialog(parent), settingsFileName_(settingsFileName)
{
    setObjectName(QStringLiteral("FormSelectImage"));
    setWindowTitle(QStringLiteral("Image selection for property"));
    setSizeGripEnabled(true);
    // Image1 is the texture of the brush that DrawFrame paints the selection ring with.
    Image1 = FrameTexture();

    QHBoxLayout* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    QVBoxLayout* picture = new QVBoxLayout;
    sScrollBox1 = Named(new TSelectViewport(*this), "sScrollBox1");
    StretchPreview = Named(new TStretchPreview, "StretchPreview");
    picture->addWidget(sScrollBox1, 1);
    picture->addWidget(StretchPreview);
    layout->addLayout(picture, 1);
    layout->addWidget(CreateControls());
    // After the controls' own handlers, which may still correct a width.
    for (QSpinBox* edit : {WL, WT, WR, WB, sSpinEdit1})
        connect(edit, &QSpinBox::valueChanged, this, [this] { ShowStretchPreview(); });
    for (QCheckBox* box : {sCheckBox1, sCheckBox3, sCheckBox4, sCheckBox5})
        connect(box, &QCheckBox::toggled, this, [this] { ShowStretchPreview(); });
    resize(710, 638);
    setMinimumSize(580, 550);

    Timer1 = Named(new QTimer(this), "Timer1");
    // The 30 ms ticks drive the frame animation. The timer starts in FormShow and on mouse
    // release, and stops during a selection drag and when ShowModal returns.
    Timer1->setInterval(30);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // A scroll made with a scroll bar leaves the view to be snapped to whole
    // cells at the next mouse movement.
    for (QScrollBar* bar : {sScrollBox1->horizontalScrollBar(), sScrollBox1->verticalScrollBar()})
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] { refreshPending_ = true; });

    const TMemIniFile settings(FileNameBytes(settingsFileName_));
    // The handler is connected only after scale_ has been taken from the slider, so this first
    // setValue does not rescale. SetScale divides by the old scale_.
    sTrackBar1->setValue(settings.ReadInteger(settingsSection, "Scale", defaultScale));
    scale_ = sTrackBar1->value();
    connect(sTrackBar1, &QSlider::valueChanged, this, [this] { sTrackBar1Change(); });
    // A tool window that comes back minimized would look like a hang.
    if (settings.ReadInteger(settingsSection, "WindowState", 0) == 2)
        setWindowState(Qt::WindowMaximized);
}

TFormSelectImage::~TFormSelectImage() = default;

void TFormSelectImage::SetToolImage(const TBitmap& picture)
{
    // toolImage_ supplies the picture size for the scroll ranges, the whole-picture selection and
    // the file value.
    toolImage_ = Bitmap24Of(picture);
    // The stretched preview blends the picture by its own alpha, if it has one.
    previewPicture_ = std::make_shared<TBitmap>(picture);
    // viewImage_ is what the view paints, scaled, into the cache.
    viewImage_ = OverCheckerboard(picture);
    // Each new picture starts with an empty selection.
    SetSelection({});
    UpdateRanges();
    InvalidateView();
}

// Reading and writing values.

void TFormSelectImage::LoadMasterValue(std::string_view value)
{
    // An empty value matches no prefix, so only texture mode changes anything, by clearing the
    // mask box.
    const char first = value.empty() ? '\0' : value.front();
    std::optional<TsImageValue> legacy;
    // A "#" value is parsed up front for every mode. If it cannot be parsed, EConvertError is
    // thrown with the value.
    if (first == '#') {
        legacy = ParseLegacyValue(value);
        if (!legacy)
            throw EConvertError(Quoted(value) + " is not a valid image value", std::string(value));
    }
    switch (Mode) {
    case smBorder:
        // A "^" value is read only when it is longer than 47 characters; a shorter one changes
        // nothing.
        if (first == '^' && value.size() > 47) {
            const TsImageValue image = ParseBorderValue(value);
            SetSelection({image.Left, image.Top, image.Right, image.Bottom});
            sSpinEdit1->setValue(image.ImageCount);
            sCheckBox1->setChecked(image.MaskType == 1);
            sCheckBox3->setChecked(image.StretchMode & bfStretch);
            sCheckBox4->setChecked(image.StretchMode & bfActiveOnly);
            sCheckBox5->setChecked(image.StretchMode & bfFillCenter);
            // Per-side widths are used when any of them is nonzero, then one BorderWidth for all
            // four sides, then defaults. This runs after the selection, count and mask are set,
            // because SetDefaultBorderWidths divides by them.
            if (image.WL != 0 || image.WT != 0 || image.WR != 0 || image.WB != 0)
                SetBorderWidths(image.WL, image.WT, image.WR, image.WB);
            else if (image.BorderWidth != 0)
                SetBorderWidths(image.BorderWidth, image.BorderWidth, image.BorderWidth, image.BorderWidth);
            else
                SetDefaultBorderWidths();
            // The equal-sides box is ticked exactly when all four widths match.
            SetAllEdgesByWidths();
        } else if (legacy) {
            SetLegacyValue(*legacy);
            // A legacy value carries no stretch flags, so stretching is turned off.
            sCheckBox3->setChecked(false);
            if (legacy->BorderWidth != 0)
                SetBorderWidths(legacy->BorderWidth, legacy->BorderWidth, legacy->BorderWidth, legacy->BorderWidth);
            else
                SetDefaultBorderWidths();
            SetAllEdgesByWidths();
        }
        break;
    case smTexture:
        sCheckBox1->setChecked(false);
        if (first == '~' && value.size() > 22) {
            const TsImageValue image = ParseTextureValue(value);
            SetSelection({image.Left, image.Top, image.Right, image.Bottom});
            {
                const QSignalBlocker quiet(sComboBox1);
                // The list is indexed by fill type; one it does not hold reads as tiled.
                const bool listed = image.StretchMode >= 0 && image.StretchMode < sComboBox1->count();
                // The index is set with signals blocked, so sComboBox1Change does not run here.
                sComboBox1->setCurrentIndex(listed ? image.StretchMode : ftTiled);
            }
            sCheckBox1->setChecked(image.MaskType == 1);
        } else if (legacy) {
            SetLegacyValue(*legacy);
        }
        break;
    case smGlyph:
        if (first == '@' && value.size() > 23) {
            const TsImageValue image = ParseGlyphValue(value);
            SetSelection({image.Left, image.Top, image.Right, image.Bottom});
            sSpinEdit1->setValue(image.ImageCount);
            sCheckBox1->setChecked(image.MaskType == 1);
        } else if (legacy) {
            SetLegacyValue(*legacy);
        }
        break;
    }
}

void TFormSelectImage::SetLegacyValue(const TsImageValue& image)
{
    SetSelection({image.Left, image.Top, image.Right, image.Bottom});
    sSpinEdit1->setValue(image.ImageCount);
    sCheckBox1->setChecked(image.MaskType == 1);
}

TsImageValue TFormSelectImage::SelectedImage() const
{
    TsImageValue image;
    image.Left = selection_.Left;
    image.Top = selection_.Top;
    image.Right = selection_.Right;
    image.Bottom = selection_.Bottom;
    image.MaskType = MaskFlag();
    return image;
}

TsImageValue TFormSelectImage::BorderImage() const
{
    TsImageValue image = SelectedImage();
    image.WL = WL->value();
    image.WT = WT->value();
    image.WR = WR->value();
    image.WB = WB->value();
    image.ImageCount = StateCount();
    // The three check boxes become bit flags; LoadMasterValue tests the same bits to tick them
    // again.
    image.StretchMode = (sCheckBox3->isChecked() ? bfStretch : 0) | (sCheckBox4->isChecked() ? bfActiveOnly : 0)
                        | (sCheckBox5->isChecked() ? bfFillCenter : 0);
    // The engine reads this as the width of all four bands when they are 0.
    image.BorderWidth = 1;
    return image;
}

std::string TFormSelectImage::MasterValue() const
{
    TsImageValue image = SelectedImage();
    switch (Mode) {
    case smBorder:
        return FormatBorderValue(BorderImage());
    case smTexture:
        image.StretchMode = sComboBox1->currentIndex(); // the list is indexed by fill type
        return FormatTextureValue(image);
    default:
        image.ImageCount = StateCount();
        return FormatGlyphValue(image);
    }
}

void TFormSelectImage::LoadFileValue(const TsFileImageValue& file)
{
    // fileImage_ makes ShowStretchPreview build the preview from the file form.
    fileImage_ = true;
    // A file value always covers the whole picture.
    SetSelection({0, 0, toolImage_.Width(), toolImage_.Height()});
    sSpinEdit1->setValue(file.ImageCount);
    // A masked picture keeps the mask in the lower half of an even height.
    sCheckBox1->setChecked(file.MaskType == 1 && toolImage_.Height() % 2 == 0);
    if (!ShowBorderWidths)
        return;
    // Without stored bands the current widths stay. If they are all zero, defaults are computed
    // from the whole picture.
    if (file.HasBands)
        SetBorderWidths(file.WL, file.WT, file.WR, file.WB);
    if (WL->value() == 0 && WT->value() == 0 && WR->value() == 0 && WB->value() == 0)
        SetDefaultBorderWidths();
    SetAllEdgesByWidths();
}

std::string TFormSelectImage::FileValue(const std::string& fileName, int kind) const
{
    return FormatFileValue(FileImage(fileName, kind));
}

TsFileImageValue TFormSelectImage::FileImage(const std::string& fileName, int kind) const
{
    TsFileImageValue file;
    file.FileName = fileName;
    file.ImageCount = StateCount();
    file.MaskType = MaskFlag();
    file.Kind = kind;
    file.WL = WL->value();
    file.WT = WT->value();
    file.WR = WR->value();
    file.WB = WB->value();
    // The widths count as bands only when their sum is above zero.
    file.HasBands = file.WL + file.WT + file.WR + file.WB > 0;
    return file;
}

void TFormSelectImage::ShowStretchPreview()
{
    // A preview exists only in border mode with widths shown, and only after a picture has been
    // given.
    if (Mode != smBorder || !ShowBorderWidths || !previewPicture_)
        return;
    // File images go through FileEngineImageValue together with the picture's size.
    if (fileImage_)
        StretchPreview->ShowPicture(previewPicture_,
                                    FileEngineImageValue(FileImage({}, 0), toolImage_.Width(), toolImage_.Height()));
    else if (MasterValue().empty()) // a field too wide for its syntax: the window gives no value
        StretchPreview->ShowNothing();
    else
        StretchPreview->ShowPicture(previewPicture_, EngineImageValue(BorderImage()));
}

int TFormSelectImage::StateCount() const { return sSpinEdit1->value(); }

int TFormSelectImage::MaskFlag() const { return sCheckBox1->isChecked() ? 1 : 0; }

void TFormSelectImage::SetBorderWidths(int left, int top, int right, int bottom)
{
    {
        // Signals are blocked so that the four sets do not each run their valueChanged handlers,
        // the preview among them; one preview follows instead.
        const QSignalBlocker quietLeft(WL), quietTop(WT), quietRight(WR), quietBottom(WB);
        WL->setValue(left);
        WT->setValue(top);
        WR->setValue(right);
        WB->setValue(bottom);
    }
    ShowStretchPreview();
}

void TFormSelectImage::SetDefaultBorderWidths()
{
    // The defaults are a third of one state's width and a third of the image height, which is half
    // the selection when masked. A 96×40 selection with 2 states and a mask gives 96/6 = 16 and
    // 40/6 = 6.
    const int horizontal = selection_.Width() / (3 * StateCount());
    const int vertical = selection_.Height() / (3 * (MaskFlag() + 1));
    SetBorderWidths(horizontal, vertical, horizontal, vertical);
}

void TFormSelectImage::SetAllEdgesByWidths()
{
    sCheckBox2->setChecked(WL->value() == WT->value() && WT->value() == WR->value() && WR->value() == WB->value());
}

// Showing and closing.

void TFormSelectImage::ShowModal()
{
    // Accepted reads false unless it is set while the dialog is open.
    Accepted = false;
    AppDialogs().ExecWindow(*this);
    // The timer stops once the window closes, so the frame no longer animates a hidden dialog.
    Timer1->stop();
}

void TFormSelectImage::SaveSettings() const
{
    TMemIniFile settings(FileNameBytes(settingsFileName_));
    settings.WriteInteger(settingsSection, "Scale", sTrackBar1->value());
    // 2 means maximized, 1 minimized and 0 normal; the constructor restores only 2.
    settings.WriteInteger(settingsSection, "WindowState", isMaximized() ? 2 : isMinimized() ? 1 : 0);
    // A file that cannot be written is reported through WarnNotWritten and is not thrown.
    if (const TResult<> saved = settings.UpdateFile(); !saved)
        WarnNotWritten(settingsFileName_, saved);
}

void TFormSelectImage::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when the window is
    // restored, so only a show made by the program resets the view.
    if (!event->spontaneous())
        FormShow();
}

void TFormSelectImage::FormShow()
{
    GroupBorder->setVisible(Mode == smBorder && ShowBorderWidths);
    GroupBorderOptions->setVisible(Mode != smTexture);
    GroupTex->setVisible(Mode == smTexture);
    StretchPreview->setVisible(Mode == smBorder && ShowBorderWidths);
    ShowStretchPreview();
    // The mask can be used in every mode except texture, and in texture mode only for the discrete
    // tiled fill.
    sCheckBox1->setEnabled(Mode != smTexture || sComboBox1->currentIndex() == discreteTiled);
    if (!isMaximized()) {
        // The dialog is centred on its screen unless it is maximized.
        if (const QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
    }
    refreshPending_ = true;
    // Rescaling at the same scale recomputes viewSelection_ and the ranges now that the viewport
    // has its size, and rounds the scroll position to whole cells.
    SetScale(scale_);
    ScrollToSelection();
    InvalidateView();
    Timer1->start();
}

// The view.

QPoint TFormSelectImage::ScrollPosition() const
{
    return {sScrollBox1->horizontalScrollBar()->value(), sScrollBox1->verticalScrollBar()->value()};
}

void TFormSelectImage::SetScrollPosition(int x, int y)
{
    sScrollBox1->horizontalScrollBar()->setValue(x);
    sScrollBox1->verticalScrollBar()->setValue(y);
}

void TFormSelectImage::sTrackBar1Change() { SetScale(sTrackBar1->value()); }

// Keeps the image pixel at the top left of the view; the positions become
// whole multiples of the new scale.
void TFormSelectImage::SetScale(int scale)
{
    // Scroll x 37 at scale 4 is pixel 9, so at scale 6 the view scrolls to 54.
    const QPoint pixel(ScrollPosition().x() / scale_, ScrollPosition().y() / scale_);
    scale_ = scale;
    UpdateViewSelection();
    UpdateRanges();
    SetScrollPosition(pixel.x() * scale_, pixel.y() * scale_);
    InvalidateView();
}

void TFormSelectImage::UpdateRanges()
{
    const QSize view = sScrollBox1->viewport()->size();
    QScrollBar* horizontal = sScrollBox1->horizontalScrollBar();
    QScrollBar* vertical = sScrollBox1->verticalScrollBar();
    // The maximum is the scaled width plus the margin minus the view, never below 0. A 100-pixel
    // picture at scale 4 in a 300-pixel view scrolls from 0 to 125.
    horizontal->setRange(0, std::max(0, toolImage_.Width() * scale_ + scrollMargin - view.width()));
    horizontal->setPageStep(view.width());
    vertical->setRange(0, std::max(0, toolImage_.Height() * scale_ + scrollMargin - view.height()));
    vertical->setPageStep(view.height());
}

void TFormSelectImage::ScrollToSelection()
{
    const QSize view = sScrollBox1->viewport()->size();
    QPoint position = ScrollPosition();
    // The view scrolls only when the selection starts beyond one view's extent, and then places
    // that start half a view in; otherwise the position is kept.
    if (view.height() < selection_.Top * scale_)
        position.setY(selection_.Top * scale_ - view.height() / 2);
    if (view.width() < selection_.Left * scale_)
        position.setX(selection_.Left * scale_ - view.width() / 2);
    SetScrollPosition(position.x(), position.y());
}

void TFormSelectImage::UpdateViewSelection()
{
    // viewSelection_ holds the top-left corners of the first and last selected cells. Pixels 2 to
    // 5 (Right 5, exclusive) at scale 4 give 8 and 16, and FrameRect adds one cell to reach the
    // full span.
    viewSelection_ = {selection_.Left * scale_, selection_.Top * scale_, (selection_.Right - 1) * scale_,
                      (selection_.Bottom - 1) * scale_};
}

void TFormSelectImage::InvalidateView()
{
    // The flag makes the next paint re-render the scaled picture; update() on its own would only
    // repaint the old cache.
    cacheDirty_ = true;
    sScrollBox1->viewport()->update();
}

void TFormSelectImage::ViewportResized()
{
    UpdateRanges();
    InvalidateView();
}

void TFormSelectImage::ViewportScrolled() { InvalidateView(); }

void TFormSelectImage::PaintViewport(QPainter& painter)
{
    const QSize size = sScrollBox1->viewport()->size();
    // A resized viewport gets a new cache, which must be rendered.
    if (cache_.Width() != size.width() || cache_.Height() != size.height()) {
        cache_ = TBitmap(size.width(), size.height(), TPixelFormat::pf32bit);
        cacheDirty_ = true;
    }
    if (cacheDirty_) {
        const QPoint scroll = ScrollPosition();
        PaintScaledView(viewImage_, scale_, scroll.x(), scroll.y(), cache_);
        cacheDirty_ = false;
    }
    // The frame and guides are drawn over the cache on every paint, so animation repaints need no
    // re-render.
    painter.drawImage(0, 0, OpaqueImage(cache_));
    DrawFrame(painter);
    if (GuidesShown())
        DrawGuides(painter);
    // The button whose checked state makes drags scroll the view is enabled only when there is
    // room to scroll.
    sSpeedButton2->setEnabled(sScrollBox1->horizontalScrollBar()->maximum() > 0
                              || sScrollBox1->verticalScrollBar()->maximum() > 0);
}

// The ring of the outermost selected pixels on screen; empty for an empty selection.
QRect TFormSelectImage::FrameRect(const TRect& view) const
{
    const QPoint scroll = ScrollPosition();
    return QRect(view.Left - scroll.x(), view.Top - scroll.y(), view.Right - view.Left + scale_,
                 view.Bottom - view.Top + scale_);
}

void TFormSelectImage::DrawFrame(QPainter& painter) const
{
    const QRect frame = FrameRect(viewSelection_);
    // An empty selection gives a zero-sized ring, and nothing is drawn.
    if (frame.width() <= 0 || frame.height() <= 0)
        return;
    const int s = scale_;
    // Moving the brush origin back by the counter shifts the texture by one pixel per tick.
    painter.setBrushOrigin(frame.left() - animationCounter_, frame.top() - animationCounter_);
    const QBrush texture(Image1);
    // Each band is one cell thick. The side bands fit between the top and bottom bands, so the
    // corners are painted once.
    painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), s), texture);
    painter.fillRect(QRect(frame.left(), frame.bottom() + 1 - s, frame.width(), s), texture);
    painter.fillRect(QRect(frame.left(), frame.top() + s, s, frame.height() - 2 * s), texture);
    painter.fillRect(QRect(frame.right() + 1 - s, frame.top() + s, s, frame.height() - 2 * s), texture);
}

bool TFormSelectImage::GuidesShown() const
{
    // Guides need an enabled WL and a selection at least 2 pixels in each direction.
    return WL->isEnabled() && selection_.Width() > 1 && selection_.Height() > 1;
}

TFormSelectImage::TGuides TFormSelectImage::Guides() const
{
    const QPoint scroll = ScrollPosition();
    const int s = scale_;
    TGuides g;
    g.Left = viewSelection_.Left - scroll.x();
    g.Top = viewSelection_.Top - scroll.y();
    // StateWidth is one state's share of the inclusive view span. With cells 0 to 88 at scale 4
    // and 3 states it is 29, and ImageHeight halves when the picture is masked.
    g.StateWidth = (viewSelection_.Right - viewSelection_.Left) / StateCount();
    g.ImageHeight = (viewSelection_.Bottom - viewSelection_.Top) / (MaskFlag() + 1);
    // At holds the left, top, right and bottom guide positions. With Left 0, StateWidth 60, WR 3
    // and scale 4, the right guide lies at 60 − 8 = 52.
    g.At = {g.Left + WL->value() * s, g.Top + WT->value() * s, g.Left + g.StateWidth - (WR->value() - 1) * s,
            g.Top + g.ImageHeight - (WB->value() - 1) * s};
    return g;
}

// Blue lines at the border widths of the first state, red dashes between the states.
void TFormSelectImage::DrawGuides(QPainter& painter) const
{
    const TGuides g = Guides();
    const int extra = 4 * scale_;
    painter.setPen(QColor(0, 0, 255));
    for (int y : {g.At[1], g.At[3]})
        painter.drawLine(g.Left - extra, y, g.Left + g.StateWidth + extra, y);
    for (int x : {g.At[0], g.At[2]})
        painter.drawLine(x, g.Top - extra, x, g.Top + g.ImageHeight + extra);
    painter.setPen(QPen(QColor(255, 0, 0), 1, Qt::DashLine));
    // The state boundaries run over the full height, mask half included.
    for (int state = 1; state < StateCount(); ++state) {
        const int x = g.Left + state * g.StateWidth;
        painter.drawLine(x, g.Top - extra, x, g.Top + g.ImageHeight * (MaskFlag() + 1) + extra);
    }
}

int TFormSelectImage::GuideAt(const QPoint& point) const
{
    if (!GuidesShown())
        return -1;
    // A guide is hit within 3 screen pixels, and only inside its line's extent, which reaches 4
    // cells past the state.
    constexpr int reach = 3;
    const TGuides g = Guides();
    const int extra = 4 * scale_;
    const bool besideState = point.x() >= g.Left - extra && point.x() <= g.Left + g.StateWidth + extra;
    const bool besideImage = point.y() >= g.Top - extra && point.y() <= g.Top + g.ImageHeight + extra;
    for (int guide = 0; guide < 4; ++guide) {
        // Even guides (left and right) are vertical and are compared on x; odd ones on y. The
        // first match, in the order left, top, right, bottom, wins.
        const bool vertical = guide % 2 == 0;
        if ((vertical ? besideImage : besideState) && std::abs((vertical ? point.x() : point.y()) - g.At[guide]) <= reach)
            return guide;
    }
    return -1;
}

void TFormSelectImage::DragGuide(int guide, const QPoint& point)
{
    const TGuides g = Guides();
    const int s = scale_;
    QSpinBox* const boxes[4] = {WL, WT, WR, WB};
    // These are the inverse of Guides: with Left 0, StateWidth 60 and scale 4, a pointer at x 52
    // gives a right width of 8/4 + 1 = 3.
    const int widths[4] = {(point.x() - g.Left) / s, (point.y() - g.Top) / s,
                           (g.Left + g.StateWidth - point.x()) / s + 1, (g.Top + g.ImageHeight - point.y()) / s + 1};
    // Widths never go below 0. setValue emits valueChanged, so the connected handlers, the preview
    // among them, follow the drag.
    boxes[guide]->setValue(std::max(0, widths[guide]));
}

void TFormSelectImage::RepaintFrame()
{
    QWidget* view = sScrollBox1->viewport();
    // With guides shown, the whole view is repainted because the guides reach beyond the ring.
    // Otherwise only the old and new rings are repainted, which erases the old one.
    if (GuidesShown())
        view->update();
    else
        view->update(QRegion(FrameRect(previousViewSelection_)) + QRegion(FrameRect(viewSelection_)));
    previousViewSelection_ = viewSelection_;
}

void TFormSelectImage::Timer1Timer()
{
    // The counter runs from 0 to 60 and then starts again.
    if (++animationCounter_ > animationSteps)
        animationCounter_ = 0;
    RepaintFrame();
}

// The selection.

void TFormSelectImage::SetSelection(const TRect& selection)
{
    selection_ = selection;
    UpdateViewSelection();
    ShowSelectionInEdits();
    // Programmatic changes of the selection come through here, while DragTo sets selection_
    // itself.
    ShowStretchPreview();
}

QSpinBox* TFormSelectImage::SelectionEdit(int tag)
{
    // The tag must be 0 to 3, for left, top, right and bottom.
    QSpinBox* const edits[] = {sSpinEdit2, sSpinEdit3, sSpinEdit4, sSpinEdit5};
    return edits[tag];
}

void TFormSelectImage::ShowSelectionInEdits()
{
    // updatingEdits_ keeps SelectionEditChange from feeding these values back as edits.
    updatingEdits_ = true;
    SelectionEdit(0)->setValue(selection_.Left);
    SelectionEdit(1)->setValue(selection_.Top);
    SelectionEdit(2)->setValue(selection_.Right);
    SelectionEdit(3)->setValue(selection_.Bottom);
    updatingEdits_ = false;
    LabelWidth->setText(QStringLiteral("W : %1").arg(selection_.Width()));
    LabelHeight->setText(QStringLiteral("H : %1").arg(selection_.Height()));
}

void TFormSelectImage::SelectionEditChange(int tag)
{
    if (updatingEdits_)
        return;
    // A pointer to member picks the edge for the tag, so one handler serves all four edits.
    int TRect::*const edges[] = {&TRect::Left, &TRect::Top, &TRect::Right, &TRect::Bottom};
    TRect selection = selection_;
    selection.*edges[tag] = SelectionEdit(tag)->value();
    SetSelection(selection);
    UpdateRanges();
    InvalidateView();
}

// The top left of the cell under a viewport position, in scaled pixels (also
// while a scroll position is not yet a whole number of cells).
QPoint TFormSelectImage::CellAt(const QPoint& position) const
{
    const QPoint scroll = ScrollPosition();
    // Positions left of or above the viewport count as 0. At scale 4, scroll 37 and x 10, 47/4 =
    // 11 gives cell 44.
    return {scale_ * ((scroll.x() + std::max(0, position.x())) / scale_),
            scale_ * ((scroll.y() + std::max(0, position.y())) / scale_)};
}

// The selection spans the cell where the drag started and the cell under the pointer.
void TFormSelectImage::DragTo(const QPoint& position)
{
    const QPoint cell = CellAt(position);
    // The corners are ordered, so a drag works in any direction.
    viewSelection_ = {std::min(anchorCell_.x(), cell.x()), std::min(anchorCell_.y(), cell.y()),
                      std::max(anchorCell_.x(), cell.x()), std::max(anchorCell_.y(), cell.y())};
    // Cells are turned back into pixel edges with an exclusive right and bottom: cells 8 to 16 at
    // scale 4 give pixels 2 to 5 and Right 5.
    selection_ = {viewSelection_.Left / scale_, viewSelection_.Top / scale_, viewSelection_.Right / scale_ + 1,
                  viewSelection_.Bottom / scale_ + 1};
    ShowSelectionInEdits();
    ShowStretchPreview();
    RepaintFrame();
}

void TFormSelectImage::ViewportMouseDown(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    sScrollBox1->setFocus();
    dragging_ = true;
    lastMouse_ = event->position().toPoint();
    // A guide under the pointer takes precedence over selecting and scrolling; draggedGuide_ keeps
    // it for the moves that follow.
    if ((draggedGuide_ = GuideAt(lastMouse_)) >= 0)
        return;
    if (sSpeedButton1->isChecked()) {
        // The frame stops animating while a selection is dragged.
        Timer1->stop();
        previousViewSelection_ = viewSelection_;
        anchorCell_ = CellAt(event->position().toPoint());
        DragTo(event->position().toPoint());
    }
    lastMouse_ = event->position().toPoint();
}

void TFormSelectImage::ViewportMouseMove(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) {
        // With no button pressed, a scroll made with a scroll bar is snapped to whole cells here.
        if (refreshPending_ && !(event->buttons() & Qt::LeftButton)) {
            refreshPending_ = false;
            SetScale(scale_);
        }
        return;
    }
    if (draggedGuide_ >= 0) {
        DragGuide(draggedGuide_, position);
        return;
    }
    const QPoint scroll = ScrollPosition();
    if (sSpeedButton2->isChecked()) {
        const QPoint moved = position - lastMouse_;
        // In scroll mode the view moves against the pointer, so the picture follows the hand.
        SetScrollPosition(scroll.x() - moved.x(), scroll.y() - moved.y());
        lastMouse_ = position;
        return;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        // The view follows the pointer, and the selection grows with the view.
        const QPoint moved = position - lastMouse_;
        // On each axis the view follows only once the pointer is at or past the selection's start.
        // The previous pointer position then lies over a cell further on, so the selection grows.
        const bool pastLeft = scroll.x() + position.x() >= viewSelection_.Left;
        const bool pastTop = scroll.y() + position.y() >= viewSelection_.Top;
        SetScrollPosition(scroll.x() + (pastLeft ? moved.x() : 0), scroll.y() + (pastTop ? moved.y() : 0));
        DragTo(lastMouse_);
    } else {
        DragTo(position);
    }
    lastMouse_ = position;
}

void TFormSelectImage::ViewportMouseUp(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = false;
    draggedGuide_ = -1;
    // The frame animation starts again once the button is released.
    Timer1->start();
}

void TFormSelectImage::ViewportWheel(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    // A vertical delta takes precedence; a horizontal one is used only when it is the only one.
    const int steps = delta.y() != 0 ? delta.y() : delta.x();
    if (steps == 0)
        return;
    // Each event moves 8 cells whatever its size; turning the wheel forward scrolls up or left.
    const int distance = (steps > 0 ? -8 : 8) * scale_;
    const QPoint scroll = ScrollPosition();
    if (event->modifiers() & Qt::ControlModifier)
        SetScrollPosition(scroll.x() + distance, scroll.y());
    else
        SetScrollPosition(scroll.x(), scroll.y() + distance);
    event->accept();
}

// Options.

void TFormSelectImage::BorderWidthChange(QSpinBox* edit)
{
    // Changes are applied only while the dialog is showing.
    if (!isVisible())
        return;
    // The room is one state's width or one image height, less one pixel.
    const int w = selection_.Width() / StateCount() - 1;
    const int h = selection_.Height() / (MaskFlag() + 1) - 1;
    const bool horizontal = edit == WL || edit == WR;
    int width = edit->value();
    // With equal sides, the width is halved to fit both directions. With w 39, h 19 and 12
    // requested, 19 < 24 gives 9 for all four sides.
    if (sCheckBox2->isChecked()) {
        const auto keepWithin = [&width](int room) {
            if (room < 2 * width)
                width = room / 2;
        };
        keepWithin(horizontal ? w : h);
        keepWithin(horizontal ? h : w);
        SetBorderWidths(width, width, width, width);
    } else {
        // A single side is capped at the room, and the opposite side shrinks so that both fit:
        // with room 39, WL 30 and WR 15, WR becomes 9.
        const int room = horizontal ? w : h;
        QSpinBox* opposite = edit == WL ? WR : edit == WR ? WL : edit == WT ? WB : WT;
        width = std::min(width, room);
        // Signals are blocked so that these corrections do not call this handler again.
        const QSignalBlocker quietEdit(edit), quietOpposite(opposite);
        edit->setValue(width);
        if (width + opposite->value() > room)
            opposite->setValue(room - width);
    }
    // The view is repainted so that the guides show the new widths.
    sScrollBox1->viewport()->update();
}

void TFormSelectImage::sComboBox1Change()
{
    const bool maskAllowed = sComboBox1->currentIndex() == discreteTiled;
    sCheckBox1->setEnabled(maskAllowed);
    if (!maskAllowed)
        sCheckBox1->setChecked(false);
}

// The border guides show while a width control has the focus.
bool TFormSelectImage::eventFilter(QObject* watched, QEvent* event)
{
    // Every focus change repaints the view, so the guides are redrawn.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        sScrollBox1->viewport()->update();
    // The event is never consumed here; the base class decides.
    return QDialog::eventFilter(watched, event);
}
