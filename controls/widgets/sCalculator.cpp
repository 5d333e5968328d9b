/*
 * Implements a popup calculator: a grid of TsButtons over a read-only display, where each click or
 * typed key goes through Press. Press runs a left-to-right calculator over entry_ (the shown
 * text), accumulator_, pending_ (the waiting operator) and fresh_ (the next digit starts a new
 * entry). Start loads a value and clears the pending operation. "OK" applies it, passes the result
 * to OnResult and hides the popup.
 */
#include "controls/widgets/sCalculator.h"

#include "controls/widgets/sButton.h"
#include "controls/widgets/edits/sEdit.h"

#include <QKeyEvent>

namespace {

constexpr int KeySize = 26;
constexpr int Gap = 3;
// Null cells stay empty; "OK" sits in the last row and spans three key widths.
const char* const Keys[5][4] = {{"7", "8", "9", "/"}, {"4", "5", "6", "*"}, {"1", "2", "3", "-"},
                                {"0", ".", "=", "+"}, {"C", "OK", nullptr, nullptr}};

} // namespace

TsCalculatorPopup::TsCalculatorPopup(QWidget* owner) : TsPanel(owner)
{
    setWindowFlags(Qt::Popup);
    display_ = new TsEdit(this);
    display_->setReadOnly(true);
    display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display_->setFocusPolicy(Qt::NoFocus);
    // 4 keys and 5 gaps: 4 * 26 + 5 * 3 = 119 pixels.
    const int width = 4 * KeySize + 5 * Gap;
    display_->setGeometry(Gap, Gap, width - 2 * Gap, 22);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 4; ++col) {
            const char* key = Keys[row][col];
            if (!key)
                continue;
            auto* button = new TsButton(QString::fromLatin1(key), this);
            // The key text is the object name, which Key() looks up with findChild.
            button->setObjectName(QString::fromLatin1(key));
            button->setFocusPolicy(Qt::NoFocus);
            // The span sets the width: "OK" is 3 * 26 + 2 * 3 = 84 pixels wide.
            const int span = QString::fromLatin1(key) == "OK" ? 3 : 1;
            button->setGeometry(Gap + col * (KeySize + Gap), 28 + row * (KeySize + Gap),
                                span * KeySize + (span - 1) * Gap, KeySize);
            connect(button, &QPushButton::clicked, this, [this, key] { Press(QString::fromLatin1(key)); });
        }
    // Height 28 + 5 * 29 + 3 = 176 pixels: display area, five rows, bottom gap.
    resize(width, 28 + 5 * (KeySize + Gap) + Gap);
}

TsButton* TsCalculatorPopup::Key(const QString& key) const
{
    return findChild<TsButton*>(key);
}

void TsCalculatorPopup::Start(double value)
{
    accumulator_ = 0;
    pending_ = QChar();
    // 15 significant digits keep the shown value close to the double.
    entry_ = QString::number(value, 'g', 15);
    fresh_ = true;
    ShowEntry();
}

double TsCalculatorPopup::Entered() const
{
    return entry_.toDouble();
}

// The pending operation is done with what was entered.
void TsCalculatorPopup::Apply()
{
    const double entered = Entered();
    switch (pending_.unicode()) {
    case '+': accumulator_ += entered; break;
    case '-': accumulator_ -= entered; break;
    case '*': accumulator_ *= entered; break;
    // Division by zero gives 0 instead of an infinity.
    case '/': accumulator_ = entered != 0 ? accumulator_ / entered : 0; break;
    // With no pending operator, the accumulator simply takes the entry.
    default: accumulator_ = entered; break;
    }
    entry_ = QString::number(accumulator_, 'g', 15);
    pending_ = QChar();
}

void TsCalculatorPopup::Press(const QString& key)
{
    if (key.size() == 1 && (key[0].isDigit() || key == ".")) {
        // The first digit after an operator or result replaces the entry; a leading "." starts
        // from "0".
        if (fresh_)
            entry_ = key == "." ? QStringLiteral("0") : QString();
        // A second "." in one entry is ignored.
        if (key != "." || !entry_.contains('.'))
            entry_ += key;
        fresh_ = false;
    } else if (key == "C") {
        Start(0);
    } else if (key == "=" || key == "OK") {
        Apply();
        fresh_ = true;
        if (key == "OK") {
            if (OnResult)
                OnResult(Entered());
            hide();
        }
    } else if (key.size() == 1 && QStringLiteral("+-*/").contains(key)) {
        // Chains apply as they go: in "2 + 3 *", the "*" applies the pending "+" (accumulator 5)
        // and then waits. Two operators in a row only replace the pending one.
        if (!fresh_ || pending_.isNull())
            Apply();
        pending_ = key[0];
        fresh_ = true;
    }
    ShowEntry();
}

void TsCalculatorPopup::ShowEntry()
{
    display_->setText(entry_);
}

// The keyboard works the keypad; Enter is "OK", Escape closes.
void TsCalculatorPopup::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Press(QStringLiteral("OK"));
    else if (event->key() == Qt::Key_Escape)
        hide();
    else if (!text.isEmpty() && QStringLiteral("0123456789.+-*/=").contains(text[0]))
        Press(text.left(1));
    else
        TsPanel::keyPressEvent(event);
}
