#pragma once

#include "controls/widgets/sPanel.h"

#include <QString>

#include <functional>

class TsButton;
class TsEdit;

// The small calculator a numeric edit shows under itself: a skinned keypad
// of digits, the four operations, "=", "C" and "OK" over a display. "OK"
// hands the result over and closes it; a click elsewhere closes it too.
class TsCalculatorPopup : public TsPanel
{
    Q_OBJECT

public:
    explicit TsCalculatorPopup(QWidget* owner);

    // Starts over with value in the display.
    void Start(double value);
    // One key of the keypad: a digit, ".", "+", "-", "*", "/", "=", "C" or "OK".
    void Press(const QString& key);
    QString Display() const { return entry_; }
    TsButton* Key(const QString& key) const;

    std::function<void(double)> OnResult;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    double Entered() const;
    void Apply();
    void ShowEntry();

    TsEdit* display_ = nullptr;
    QString entry_;
    double accumulator_ = 0;
    QChar pending_;
    bool fresh_ = true;
};
