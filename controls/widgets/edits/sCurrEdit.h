#pragma once

#include "controls/widgets/sCalculator.h"
#include "controls/widgets/edits/sCustomComboEdit.h"

#include <QPointer>

// value written by a display format: up to three sections split by ";"
// (positive; negative; zero). In a section "0" is a digit always written,
// "#" a digit written when there is one, "." the decimal point, "," asks for
// "," between thousands, text in quotes and any other character is copied;
// a literal between integer digits is written only once a digit came
// before it, so leading separators never show. Without a negative section
// the first one is used with a minus sign; the zero section is used when
// the value rounds to zero. An empty format writes the number as it is.
QString FormatFloat(const QString& format, double value);

// A numeric combo edit: Value within MinValue and MaxValue (when they
// differ), rounded to DecimalPlaces, shown with DisplayFormat while not
// focused and as a plain number while being edited; its button shows a
// small calculator.
class TsCustomNumEdit : public TsCustomComboEdit
{
    Q_OBJECT

public:
    double Value() const { return value_; }
    void SetValue(double value);
    double MinValue() const { return minValue_; }
    void SetMinValue(double value);
    double MaxValue() const { return maxValue_; }
    void SetMaxValue(double value);
    int DecimalPlaces() const { return decimalPlaces_; }
    void SetDecimalPlaces(int value);
    const QString& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& value);

    bool BeepOnError = true;
    // Leaving the edit with a value outside the range beeps (the value is kept within it anyway).
    bool CheckOnExit = false;

    // The value as shown while not focused.
    QString DisplayText() const;
    // The value as edited.
    QString EditText() const;
    TsCalculatorPopup* Calculator() const { return calculator_; }

    void ButtonClick() override;

protected:
    TsCustomNumEdit(QWidget* parent, int kind);
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double Rounded(double value) const;
    double Limited(double value) const;
    void ShowValue();
    void TakeTypedValue();
    void Refuse();

    double value_ = 0;
    double minValue_ = 0;
    double maxValue_ = 0;
    int decimalPlaces_ = 2;
    QString displayFormat_ = QStringLiteral("### ### ##0.00;-### ### ##0.00;0");
    QPointer<TsCalculatorPopup> calculator_;
};
