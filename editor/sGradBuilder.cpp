/*
 * A dialog that edits a gradient as a list of GradientStep values. Directions 0 and 1 use colour
 * markers on a vertical strip, and direction 2 uses five colour buttons for the corners and
 * centre. steps_ holds the result: PointsToData rebuilds it from markers or buttons, DataToPoints
 * rebuilds markers or buttons from it and then calls PointsToData, and SetDirection switches modes
 * through DataToPoints. The event filter paints both preview boxes from steps_ and routes strip
 * and marker mouse events. EditGradient parses the stored text, runs the dialog, and writes back
 * the formatted steps, "N/A" on Clear, or nothing.
 */
#include "editor/sGradBuilder.h"

#include "graphics/TBitmap.h"
#include "graphics/sGradient.h"
#include "platform/Dialogs.h"
#include "render/BitmapImage.h"
#include "render/QtColor.h"
#include "skinfiles/sGradientData.h"
#include "skinfiles/sStoreUtils.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The strip is 220 pixels tall and a marker 6, so markers travel 214 pixels, or 2.14 pixels per
// percent. A marker at y 107 stands at 50 %.
constexpr int StripWidth = 29;
constexpr int StripHeight = 220;
constexpr int PointHeight = 6;
constexpr int PointLeft = 5;
// Strip pixels per percent of the painted length: the markers' whole travel,
// from the first marker's top to the last one's, is 100 %. (Any other scale
// turns a stored 100 into another number when the builder is only opened.)
constexpr double PixelsPerPercent = (StripHeight - PointHeight) / 100.0;
constexpr TColor clBtnShadow = 0xFF000010;

// How the box of a direction is edited.
QString HintFor(int direction)
{
    return direction == 2 ? QStringLiteral("Click a corner or the centre to choose its colour.")
                          : QStringLiteral("Click the strip to add a stop, drag a stop to move it, double-click it to "
                                           "change its colour; right-click a middle stop to delete it.");
}

int RoundToInt(double value)
{
    // std::nearbyint rounds to the nearest integer under the current rounding mode, which by
    // default sends halves to even.
    return int(std::nearbyint(value));
}

} // namespace

TGradPoint::TGradPoint(QWidget* strip, TColor color, int top) : QFrame(strip), color_(ColorToRGB(color))
{
    // A marker spans the strip less PointLeft on each side (29 − 10 = 19 pixels). Its top is a y
    // within the strip.
    setGeometry(PointLeft, top, strip->width() - 2 * PointLeft, PointHeight);
    setCursor(Qt::SizeVerCursor);
    show();
}

void TGradPoint::SetColor(TColor color)
{
    color_ = ColorToRGB(color);
    update();
}

void TGradPoint::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(color_));
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

TGradBuilder::TGradBuilder(QWidget* parent) : QDialog(parent)
{
    setObjectName("GradBuilder");
    setWindowTitle("Gradient builder");
    setFixedSize(297, 376);
    CreateWidgets();
    // Starting from two end markers gives steps_ a default before SetData: white at 0 and the
    // other colour at 214, which yields one 100 % step and a closing 0 % step.
    MakeEndPoints();
    PointsToData();
}

QWidget* TGradBuilder::NewPaintBox(QWidget* parent, int width, int height)
{
    auto* box = new QWidget(parent);
    box->resize(width, height);
    // The boxes paint nothing themselves, and eventFilter answers their paint events.
    box->installEventFilter(this);
    return box;
}

void TGradBuilder::CreateWidgets()
{
    linearBox_ = new QGroupBox(" Linear (faster) ", this);
    linearBox_->setObjectName("sGroupBox1");
    linearBox_->setGeometry(8, 4, 281, 254);
    auto* paintPanel = new QFrame(linearBox_);
    paintPanel->setObjectName("PaintPanel");
    paintPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    paintPanel->setGeometry(12, 20, 221, 224);
    paintBox1_ = NewPaintBox(paintPanel, 217, 220);
    paintBox1_->setObjectName("PaintBox1");
    paintBox1_->move(2, 2);
    strip_ = new QFrame(linearBox_);
    strip_->setObjectName("Panel2");
    static_cast<QFrame*>(strip_)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    strip_->setGeometry(240, 22, StripWidth, StripHeight);
    strip_->installEventFilter(this);

    trianglesBox_ = new QGroupBox(" Triangles ", this);
    trianglesBox_->setObjectName("sGroupBox2");
    trianglesBox_->setGeometry(8, 4, 281, 254);
    paintBox2_ = NewPaintBox(trianglesBox_, 239, 201);
    paintBox2_->setObjectName("PaintBox2");
    paintBox2_->move(21, 30);
    // Tags 0 top-left, 1 centre, 2 top-right, 3 bottom-right, 4 bottom-left.
    const QPoint places[5] = {{3, 14}, {132, 122}, {262, 14}, {262, 233}, {3, 233}};
    const char* names[5] = {"sColorSelect1", "sColorSelect5", "sColorSelect2", "sColorSelect4", "sColorSelect3"};
    // Five colour slots, indexed by tag, start white. In direction 2 the first five steps' Color1
    // mirrors them.
    selectorColors_.assign(5, clWhite);
    for (int tag = 0; tag < 5; ++tag) {
        auto* selector = new QPushButton(trianglesBox_);
        selector->setObjectName(names[tag]);
        selector->setGeometry(places[tag].x(), places[tag].y(), 16, 16);
        selector->installEventFilter(this);
        // A cancelled colour dialog returns nothing and leaves the slot unchanged.
        connect(selector, &QPushButton::clicked, this, [this, tag] {
            if (const auto color = AppDialogs().SelectColor(SelectorColor(tag)))
                TrianglesToData(tag, TColor(*color));
        });
        selectors_.push_back(selector);
    }

    const char* captions[3] = {"Vertical", "Horizontal", "Diagonal"};
    for (int tag = 0; tag < 3; ++tag) {
        auto* radio = new QRadioButton(captions[tag], this);
        radio->setObjectName(QString("sRadioButton%1").arg(tag + 1));
        radio->setGeometry(8 + tag * 95, 266, 90, 20);
        connect(radio, &QRadioButton::clicked, this, [this, tag] { SetDirection(tag); });
        directions_.push_back(radio);
    }
    // Vertical is checked and the triangles box hidden, so GetDirection reads 0 until SetDirection
    // runs.
    directions_[0]->setChecked(true);
    trianglesBox_->hide();
    hint_ = new QLabel(this);
    hint_->setObjectName("Hint");
    hint_->setWordWrap(true);
    hint_->setGeometry(8, 288, 281, 44);
    hint_->setText(HintFor(0));

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("sButton1");
    ok->setDefault(true);
    ok->setGeometry(8, 342, 85, 25);
    connect(ok, &QPushButton::clicked, this, [this] { Finish(mrOK); });
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("BitBtn1");
    cancel->setGeometry(106, 342, 85, 25);
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(mrCancel); });
    auto* clear = new QPushButton("Clear", this);
    clear->setObjectName("sButton2");
    clear->setGeometry(204, 342, 85, 25);
    connect(clear, &QPushButton::clicked, this, [this] {
        if (AppDialogs().Confirm("Are you sure that want to clear a current gradient information??"))
            Finish(mrClear);
    });

    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName("PopupMenu1");
    changeColor_ = popupMenu_->addAction("Change color", this, [this] { ChooseColor(current_); });
    popupMenu_->setDefaultAction(changeColor_);
    delete_ = popupMenu_->addAction("Delete", this, [this] { DeleteCurrentPoint(); });
}

void TGradBuilder::Finish(TResult result)
{
    result_ = result;
    // Only OK accepts. Clear also rejects, but leaves mrClear in result_ for EditGradient.
    done(result == mrOK ? QDialog::Accepted : QDialog::Rejected);
}

// Closing by the title bar or Escape keeps the gradient: it counts as Cancel.
void TGradBuilder::reject()
{
    result_ = mrCancel;
    QDialog::reject();
}

void TGradBuilder::MakeEndPoints()
{
    // Called only on an empty list, so the top marker becomes points_[0] and the bottom one
    // points_[1]. PointsToData, DeleteCurrentPoint and PointEvent rely on this order.
    auto* first = AddPoint(clWhite, 0);
    first->setObjectName("FirstPoint");
    auto* last = AddPoint(clBtnShadow, StripHeight - PointHeight);
    last->setObjectName("LastPoint");
}

TGradPoint* TGradBuilder::AddPoint(TColor color, int top)
{
    auto* point = new TGradPoint(strip_, color, top);
    point->installEventFilter(this);
    points_.push_back(point);
    return point;
}

void TGradBuilder::ClearPoints()
{
    // current_ and dragOffset_ are reset because they could refer to a deleted marker.
    for (TGradPoint* point : points_)
        delete point;
    points_.clear();
    current_ = nullptr;
    dragOffset_ = -1;
}

void TGradBuilder::SetData(const TsGradArray& steps)
{
    input_ = steps;
    // Fewer than two steps keep the default gradient, but input_ is still stored because showEvent
    // reads the direction from it.
    if (steps.size() < 2)
        return;
    steps_ = steps;
    SetDirection(steps.front().Mode);
}

std::string TGradBuilder::GetDataString() const
{
    return FormatGradientData(steps_);
}

int TGradBuilder::GetDirection() const
{
    if (directions_[0]->isChecked())
        return 0;
    return directions_[1]->isChecked() ? 1 : 2;
}

void TGradBuilder::SetDirection(int direction)
{
    direction = std::clamp(direction, 0, 2);
    // An out-of-range mode from the data is clamped to 0 or 2.
    directions_[std::size_t(direction)]->setChecked(true);
    // The two boxes share their place: only the one in use is shown, so that
    // their titles never overlap.
    linearBox_->setVisible(direction != 2);
    trianglesBox_->setVisible(direction == 2);
    hint_->setText(HintFor(direction));
    if (direction != 2 && points_.empty())
        MakeEndPoints();
    // Every step takes the new mode before markers or buttons are rebuilt from steps_.
    for (GradientStep& step : steps_)
        step.Mode = direction;
    DataToPoints();
}

void TGradBuilder::PointsToData()
{
    const int direction = GetDirection();
    if (direction == 2) {
        // In direction 2 only Color1 of the first five steps follows the buttons, and their
        // percentages stay as they were.
        for (std::size_t i = 0; i < std::min<std::size_t>(steps_.size(), 5); ++i)
            steps_[i].Color1 = selectorColors_[i];
        paintBox2_->update();
        return;
    }
    steps_.clear();
    if (points_.size() < 2)
        return;
    TGradPoint* const last = points_[1];
    TGradPoint* current = points_.front();
    // Example with markers at y 0, 107 and 214: first to middle is 107 / 2.14 = 50 %, and middle
    // to last is 50 %. No marker lies below the last one, so next falls back to it and a closing 0
    // % step is added. There are as many steps as markers.
    for (std::size_t i = 0; i < points_.size(); ++i) {
        TGradPoint* next = nullptr;
        for (TGradPoint* p : points_)
            if (p->y() > current->y() && (!next || p->y() <= next->y()))
                next = p; // the nearest below; of equal ones the later made
        if (!next)
            next = last;
        const int percent = std::clamp(RoundToInt((next->y() - current->y()) / PixelsPerPercent), 0, 100);
        steps_.push_back(GradientStep{current->Color(), next->Color(), std::uint32_t(percent), direction, 0});
        current = next;
    }
    paintBox1_->update();
}

void TGradBuilder::DataToPoints()
{
    const std::size_t n = steps_.size();
    ClearPoints();
    if (GetDirection() == 2) {
        SelectorsFromSteps();
    } else {
        MakeEndPoints();
        // The end markers take the first step's start colour and the last step's end colour.
        if (n > 0) {
            points_[0]->SetColor(steps_.front().Color1);
            points_[1]->SetColor(steps_.back().Color2);
        }
        // Each marker at its whole share so far, rounded once: rounding each
        // step and adding would carry the error over to the later steps.
        // Shares past 100 % leave the markers on the last one.
        double share = 0;
        // With steps of 50, 50 and 0 %, one middle marker is made, at round(50 × 2.14) = 107. The
        // first and last steps need no marker of their own.
        for (std::size_t i = 1; i + 1 < n; ++i) {
            share = std::min(share + steps_[i - 1].Percent, 100.0);
            AddPoint(steps_[i].Color1, RoundToInt(share * PixelsPerPercent));
        }
    }
    // steps_ is derived again from the markers just placed, so steps_ and the strip agree.
    PointsToData();
}

void TGradBuilder::SelectorsFromSteps()
{
    for (std::size_t tag = 0; tag < 5; ++tag) {
        // A slot beyond the steps repeats the previous slot's colour, and the first slot falls
        // back to 0. The style sheet shows the colour on the button.
        TColor color = tag < steps_.size() ? ColorToRGB(steps_[tag].Color1) : tag > 0 ? selectorColors_[tag - 1] : 0;
        selectorColors_[tag] = color;
        selectors_[tag]->setStyleSheet(QString("background-color: %1").arg(ToQColor(color).name()));
    }
}

TColor TGradBuilder::SelectorColor(int tag) const
{
    return selectorColors_[std::size_t(tag)];
}

void TGradBuilder::TrianglesToData(int tag, TColor color)
{
    if (steps_.size() < 5)
        steps_.resize(5);
    steps_[std::size_t(tag)].Color1 = ColorToRGB(color);
    selectorColors_[std::size_t(tag)] = ColorToRGB(color);
    const TColor topLeft = SelectorColor(0), centre = SelectorColor(1), topRight = SelectorColor(2),
                 bottomRight = SelectorColor(3), bottomLeft = SelectorColor(4);
    const int direction = GetDirection();
    // The slots are chained top-left → centre → top-right → bottom-right → bottom-left at 24 %
    // each, with a closing 0 % step. DataToPoints then repaints the buttons from these steps.
    steps_ = {{topLeft, centre, 24, direction, 0},
              {centre, topRight, 24, direction, 0},
              {topRight, bottomRight, 24, direction, 0},
              {bottomRight, bottomLeft, 24, direction, 0},
              {bottomLeft, bottomLeft, 0, direction, 0}};
    DataToPoints();
}

void TGradBuilder::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    PointsToData();
    // On showing, the direction is set again from the first input step's mode, with negatives read
    // as 0. Without two input steps the dialog opens vertical.
    SetDirection(input_.size() >= 2 ? std::max(input_.front().Mode, 0) : 0);
}

void TGradBuilder::PaintPreview(QWidget* box)
{
    QPainter painter(box);
    PaintGradientPreview(painter, box->rect(), steps_);
}

void PaintGradientPreview(QPainter& painter, const QRect& rect, const TsGradArray& steps)
{
    if (rect.isEmpty())
        return;
    // The gradient is rendered at the rectangle's exact size, so the preview is not scaled.
    TBitmap bitmap(rect.width(), rect.height());
    PaintGradient(bitmap, TRect{0, 0, bitmap.Width(), bitmap.Height()}, steps);
    painter.drawImage(rect.topLeft(), BitmapImage(std::as_const(bitmap)));
}

void TGradBuilder::ChooseColor(TGradPoint* point)
{
    if (!point)
        return;
    // Setting current_ makes a later Delete from the menu refer to this marker.
    current_ = point;
    if (const auto color = AppDialogs().SelectColor(point->Color())) {
        point->SetColor(TColor(*color));
        PointsToData();
    }
}

void TGradBuilder::DeleteCurrentPoint()
{
    // The end markers cannot be removed, because PointsToData needs points_[0] and points_[1].
    if (!current_ || current_ == points_[0] || current_ == points_[1])
        return;
    points_.erase(std::find(points_.begin(), points_.end(), current_));
    delete current_;
    current_ = nullptr;
    PointsToData();
}

bool TGradBuilder::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && (watched == paintBox1_ || watched == paintBox2_)) {
        PaintPreview(static_cast<QWidget*>(watched));
        return true;
    }
    if (watched == strip_)
        return StripEvent(event);
    // Only markers still in points_ are handled, and anything else falls through to the base
    // filter.
    if (auto* point = qobject_cast<TGradPoint*>(watched))
        if (std::find(points_.begin(), points_.end(), point) != points_.end())
            return PointEvent(point, event);
    return QDialog::eventFilter(watched, event);
}

// A click on the strip beside the markers adds a white one there.
bool TGradBuilder::StripEvent(QEvent* event)
{
    // A press on a marker is consumed by PointEvent, so only presses on the bare strip add a
    // marker.
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The pointer's y is clamped to 0..214 so the new marker stays on the strip.
    const int top = std::clamp(int(mouse->position().y()), 0, StripHeight - PointHeight);
    AddPoint(clWhite, top);
    PointsToData();
    return true;
}

bool TGradBuilder::PointEvent(TGradPoint* point, QEvent* event)
{
    const bool endPoint = point == points_[0] || point == points_[1];
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        current_ = point;
        // dragOffset_ records where within the marker the press landed. Only a left press on a
        // middle marker starts a drag, and -1 means none.
        dragOffset_ = mouse->button() == Qt::LeftButton && !endPoint ? int(mouse->position().y()) : -1;
        return true;
    }
    case QEvent::MouseMove: {
        if (dragOffset_ < 0 || point != current_)
            return true;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int pointer = point->mapToParent(mouse->position().toPoint()).y();
        // Example: a marker pressed 2 pixels below its top with the pointer at strip y 110 moves
        // to top 108.
        const int top = std::clamp(pointer - dragOffset_, 0, StripHeight - PointHeight);
        if (top != point->y()) {
            point->move(PointLeft, top);
            PointsToData();
        }
        return true;
    }
    // The release rebuilds steps_ once more, even after a press without a drag.
    case QEvent::MouseButtonRelease:
        dragOffset_ = -1;
        PointsToData();
        return true;
    case QEvent::MouseButtonDblClick:
        dragOffset_ = -1;
        ChooseColor(point);
        return true;
    case QEvent::ContextMenu:
        current_ = point;
        // Delete is disabled for the two end markers.
        delete_->setEnabled(!endPoint);
        popupMenu_->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default:
        return false;
    }
}

bool EditGradient(QWidget* parent, QString& data)
{
    TsGradArray steps;
    try {
        // Gradient text is numbers and separators only.
        ParseGradientData(data.toStdString(), steps);
    } catch (const EConvertError&) {
        steps.clear(); // a damaged value opens as no gradient
    }
    TGradBuilder builder(parent);
    builder.SetData(steps);
    AppDialogs().ExecWindow(builder);
    // OK writes the formatted steps, and Clear writes "N/A". Cancel, Escape or the title bar leave
    // data as it was and return false.
    switch (builder.Result()) {
    case TGradBuilder::mrOK:
        data = QString::fromStdString(builder.GetDataString());
        return true;
    case TGradBuilder::mrClear:
        data = QStringLiteral("N/A");
        return true;
    default:
        return false;
    }
}
