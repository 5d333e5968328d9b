/*
 * Keeps an integer position that the two repeating buttons or the edit's Up and Down keys move.
 * Each step writes the number into the associated edit, enables or disables the buttons at the
 * limits and emits Changed. The button sections follow ButtonSkin or the orientation and are set
 * again whenever either one changes.
 */
#include "controls/widgets/edits/sUpDown.h"

#include <QKeyEvent>
#include <QLocale>

TsUpDown::TsUpDown(QWidget* parent) : TsSpinButton(parent)
{
    connect(this, &TsSpinButton::UpClick, this, [this] { Step(1); });
    connect(this, &TsSpinButton::DownClick, this, [this] { Step(-1); });
    resize(17, 21);
    UpdateSections();
    UpdateAccess();
}

void TsUpDown::SetOrientation(Qt::Orientation value)
{
    TsSpinButton::SetOrientation(value);
    UpdateSections();
}

void TsUpDown::SetButtonSkin(const std::string& value)
{
    buttonSkin_ = value;
    UpdateSections();
}

void TsUpDown::UpdateSections()
{
    if (!buttonSkin_.empty())
        SetButtonSections(buttonSkin_, buttonSkin_);
    else if (Orientation() == Qt::Vertical)
        SetButtonSections("SCROLLBTNTOP", "SCROLLBTNBOTTOM");
    else
        SetButtonSections("SCROLLBTNRIGHT", "SCROLLBTNLEFT");
}

void TsUpDown::SetPosition(int value)
{
    // If Max is below Min the range collapses to Min, e.g. Min 10, Max 5, value 7 gives 10; this
    // path neither asks OnChangingEx nor emits Changed.
    position_ = std::clamp(value, Min, std::max(Min, Max));
    ShowPosition();
    UpdateAccess();
}

void TsUpDown::Step(int direction)
{
    // The sum is taken in long long so it cannot overflow int. E.g. position 98, Increment 5, Max
    // 100: wanted is 103, which clamps to 100, or wraps to Min with Wrap.
    const long long wanted = position_ + static_cast<long long>(direction) * Increment;
    int next = int(std::clamp<long long>(wanted, Min, Max));
    if (wanted > Max && Wrap)
        next = Min;
    else if (wanted < Min && Wrap)
        next = Max;
    // A step that lands on the current position, as at a limit without Wrap, does nothing and
    // OnChangingEx is not asked.
    if (next == position_ || (OnChangingEx && !OnChangingEx(next, direction)))
        return;
    position_ = next;
    ShowPosition();
    UpdateAccess();
    emit Changed(position_);
}

void TsUpDown::SetAssociate(QLineEdit* edit)
{
    if (associate_)
        associate_->removeEventFilter(this);
    associate_ = edit;
    if (!edit)
        return;
    edit->installEventFilter(this);
    if (edit->parentWidget() == parentWidget()) {
        // The up-down is placed only when it shares the edit's parent: it takes the edit's height
        // and sits flush right or left of it.
        const int x = AlignButton == udRight ? edit->x() + edit->width() : edit->x() - width();
        setGeometry(x, edit->y(), width(), edit->height());
    }
    ShowPosition();
}

void TsUpDown::ShowPosition()
{
    if (!associate_)
        return;
    QLocale locale;
    // With Thousands off, group separators are dropped, so 1000 shows as "1000" rather than in the
    // locale's grouped form.
    locale.setNumberOptions(Thousands ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    associate_->setText(locale.toString(position_));
}

void TsUpDown::UpdateAccess()
{
    // With ShowInaccessibility and no Wrap, the button toward a reached limit is disabled; with
    // Wrap both buttons stay enabled.
    const bool limited = ShowInaccessibility && !Wrap;
    UpButton().setEnabled(!limited || position_ < Max);
    DownButton().setEnabled(!limited || position_ > Min);
}

bool TsUpDown::eventFilter(QObject* watched, QEvent* event)
{
    // The event's type first: a dying edit still passes its last events here.
    if (event->type() == QEvent::KeyPress && ArrowKeys && watched == associate_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // The key is consumed so the edit does not act on it as well.
            return true;
        }
    }
    return TsSpinButton::eventFilter(watched, event);
}
