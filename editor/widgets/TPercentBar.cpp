#include "editor/widgets/TPercentBar.h"

#include "controls/widgets/sTrackBar.h"
#include "editor/widgets/ResetButton.h"
#include "editor/widgets/TFocusedWheel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QToolButton>

namespace {

// The bar's slider, skinned as the editor's other track bars, telling when a
// mouse button goes down on it and when it comes up (after the slider has
// handled it).
class TBarSlider : public TsTrackBar
{
public:
    TBarSlider(std::function<void()> pressed, std::function<void()> released)
        : TsTrackBar(Qt::Horizontal), pressed_(std::move(pressed)), released_(std::move(released))
    {
    }

protected:
    // Down before the slider handles the press: its first page step is
    // already part of the drag.
    void mousePressEvent(QMouseEvent* event) override
    {
        const bool first = !down_;
        if (first) {
            down_ = true;
            pressed_();
        }
        TsTrackBar::mousePressEvent(event);
        if (first && !event->isAccepted()) {
            down_ = false;
            released_();
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        TsTrackBar::mouseReleaseEvent(event);
        if (down_ && event->buttons() == Qt::NoButton) {
            down_ = false;
            released_();
        }
    }

private:
    std::function<void()> pressed_;
    std::function<void()> released_;
    bool down_ = false;
};

} // namespace

TPercentBar::TPercentBar(const QString& key, QWidget* parent) : QWidget(parent), key_(key)
{
    TrackBar = new TBarSlider([this] { Pressed(); }, [this] { Released(); });
    TrackBar->setRange(0, 100);
    TrackBar->setPageStep(10);
    TrackBar->setToolTip(key);
    TFocusedWheel::Install(TrackBar);
    Label = new QLabel(QStringLiteral("0%"));
    Label->setMinimumWidth(Label->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 4);
    Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CheckReset = NewResetButton(key);
    QHBoxLayout* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(TrackBar, 1);
    layout->addWidget(Label);
    layout->addWidget(CheckReset);
    setFocusProxy(TrackBar);

    connect(TrackBar, &QSlider::valueChanged, this, [this](int position) { PositionChanged(position); });
    connect(CheckReset, &QToolButton::clicked, this, [this] {
        if (OnReset)
            OnReset();
    });
}

int TPercentBar::Position() const { return TrackBar->value(); }

void TPercentBar::SetPosition(int position)
{
    if (position == TrackBar->value())
        PositionChanged(position);
    else
        TrackBar->setValue(position);
}

void TPercentBar::Pressed()
{
    pressed_ = true;
    // The window is watched only while pressed: a modal window takes the
    // mouse release away from the bar.
    window()->installEventFilter(this);
}

void TPercentBar::Released()
{
    pressed_ = false;
    window()->removeEventFilter(this);
    if (OnRelease)
        OnRelease();
}

bool TPercentBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowBlocked && pressed_) {
        // The bar's own release handling ends the drag (or the paging)
        // without moving it.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QPointF(), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(TrackBar, &release);
    }
    return QWidget::eventFilter(watched, event);
}

int TPercentBar::Snapped(int position)
{
    if (position > 42 && position < 58)
        return 50;
    if (position < 8)
        return 0;
    if (position > 92)
        return 100;
    return position;
}

void TPercentBar::PositionChanged(int position)
{
    const int snapped = Snapped(position);
    if (snapped != position) {
        // The bar's own change signal brings the snapped position back here.
        TrackBar->setValue(snapped);
        return;
    }
    Label->setText(QString::number(position) + QLatin1Char('%'));
    if (OnChange)
        OnChange();
    CheckReset->setEnabled(position != 0);
}
