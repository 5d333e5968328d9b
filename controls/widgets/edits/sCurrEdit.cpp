/*
 * Formats numbers by a display format of up to three ";"-separated sections, for positive,
 * negative and zero values, and provides the numeric edit built on it. FormatFloat picks a
 * section, Layout reads its digit places, point, thousands flag and quoted literals, and
 * WriteSection fills them with the value's digits. The edit keeps value_ rounded to decimalPlaces_
 * and held within the range; it shows the plain fixed-decimal text while focused and the formatted
 * text otherwise, parses the typed text on leaving, and refuses keys other than digits, point and
 * minus. Its button opens a calculator popup whose result becomes the value.
 */
#include "controls/widgets/edits/sCurrEdit.h"

#include <QApplication>
#include <QKeyEvent>

#include <cmath>

namespace {

// The format's sections, split at ";" outside quotes.
QStringList Sections(const QString& format)
{
    // Starts with one section, so a format without ";" yields exactly one, and "0;;Zero" yields
    // three with an empty middle one.
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull())
            quote = c == quote ? QChar() : quote;
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == ';') {
            sections.append(QString());
            continue;
        }
        // Quote characters are kept, since Layout reads them again to mark literals.
        sections.last().append(c);
    }
    return sections;
}

// One section taken apart: its characters with quoted text marked literal.
struct TFormatChar
{
    QChar Char;
    bool Literal;
};

struct TSectionLayout
{
    std::vector<TFormatChar> Integer; // before the decimal point
    std::vector<TFormatChar> Fraction; // after it
    bool HasPoint = false;
    bool Thousands = false;
    int IntegerDigits = 0;
    int MinDecimals = 0;
    int MaxDecimals = 0;
};

bool IsDigitPlace(const TFormatChar& c)
{
    return !c.Literal && (c.Char == '0' || c.Char == '#');
}

TSectionLayout Layout(const QString& section)
{
    TSectionLayout layout;
    QChar quote;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (layout.HasPoint ? layout.Fraction : layout.Integer).push_back({c, true});
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '.' && !layout.HasPoint) {
            layout.HasPoint = true;
        } else if (c == ',') {
            // A "," anywhere only turns thousands grouping on and is itself dropped.
            layout.Thousands = true;
        } else {
            (layout.HasPoint ? layout.Fraction : layout.Integer).push_back({c, false});
        }
    }
    for (const TFormatChar& c : layout.Integer)
        layout.IntegerDigits += IsDigitPlace(c);
    // MinDecimals ends at the last "0" place, MaxDecimals counts every place: ".0#0#" gives 3 and
    // 4.
    for (const TFormatChar& c : layout.Fraction)
        if (IsDigitPlace(c)) {
            ++layout.MaxDecimals;
            if (c.Char == '0')
                layout.MinDecimals = layout.MaxDecimals;
        }
    return layout;
}

QString WithThousands(const QString& digits)
{
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit with a multiple of three digits after it: "1234567" gives
        // "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

// The integer digits into the integer part of the section.
QString WriteInteger(const TSectionLayout& layout, const QString& digits)
{
    // The digits may include commas from WithThousands, which count as digits and are spread over
    // the places like them.
    const int n = layout.IntegerDigits, d = int(digits.size());
    QString out;
    bool started = false;
    int place = 0;
    for (const TFormatChar& c : layout.Integer) {
        if (!IsDigitPlace(c)) {
            // Literals print before the first digit place or once a digit is out, so those between
            // suppressed leading "#" places drop.
            if (started || place == 0)
                out += c.Char;
            continue;
        }
        const int fromRight = n - 1 - place;
        // Digits beyond the section's places all go at the first place: for "###0", "1,234" puts
        // "1" and "," there, then "2", "3", "4".
        if (place == 0 && d > n)
            out += digits.left(d - n), started = true;
        if (fromRight < d)
            out += digits[d - 1 - fromRight], started = true;
        else if (c.Char == '0')
            out += '0', started = true;
        ++place;
    }
    return out;
}

QString WriteFraction(const TSectionLayout& layout, const QString& digits)
{
    // The point appears only when fraction digits remain, so "0.##" writes 2.0 as "2".
    QString out = digits.isEmpty() ? QString() : QStringLiteral(".");
    int place = 0;
    for (const TFormatChar& c : layout.Fraction) {
        if (!IsDigitPlace(c))
            out += c.Char;
        else if (place < digits.size())
            out += digits[place++];
    }
    return out;
}

QString WriteSection(const QString& section, double magnitude)
{
    const TSectionLayout layout = Layout(section);
    const QString fixed = QString::number(magnitude, 'f', layout.MaxDecimals);
    const int point = int(fixed.indexOf('.'));
    QString integer = point < 0 ? fixed : fixed.left(point);
    QString fraction = point < 0 ? QString() : fixed.mid(point + 1);
    // Trailing zeros are trimmed down to MinDecimals: "0.0#" writes 2.5 via "2.50" as "2.5".
    while (fraction.size() > layout.MinDecimals && fraction.endsWith('0'))
        fraction.chop(1);
    // An empty integer part lets "#" places print nothing and "0" places print a zero: "#.00"
    // writes 0.5 as ".50", "0.00" writes "0.50".
    if (integer == "0")
        integer.clear();
    if (layout.Thousands)
        integer = WithThousands(integer);
    return WriteInteger(layout, integer) + (layout.HasPoint ? WriteFraction(layout, fraction) : QString());
}

} // namespace

QString FormatFloat(const QString& format, double value)
{
    if (format.isEmpty())
        return QString::number(value, 'g', 15);
    const QStringList sections = Sections(format);
    // The first section's decimals decide whether a value counts as zero: with "0.00;;Zero", 0.004
    // scales to 0.4, rounds to 0 and uses "Zero".
    const int decimals = Layout(sections[0]).MaxDecimals;
    const double scale = std::pow(10.0, decimals);
    if (std::round(std::fabs(value) * scale) == 0 && sections.size() > 2 && !sections[2].isEmpty())
        return WriteSection(sections[2], 0);
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty())
        return WriteSection(sections[1], -value);
    const QString text = WriteSection(sections[0], std::fabs(value));
    // The minus is added only if the value survives rounding, so -0.001 with "0.00" gives "0.00",
    // not "-0.00".
    return value < 0 && std::round(std::fabs(value) * scale) != 0 ? "-" + text : text;
}

TsCustomNumEdit::TsCustomNumEdit(QWidget* parent, int kind) : TsCustomComboEdit(parent, kind)
{
    resize(80, height());
    SetButtonWidth(0);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The constructor already shows the initial value in the display form.
    ShowValue();
}

double TsCustomNumEdit::Rounded(double value) const
{
    const double scale = std::pow(10.0, decimalPlaces_);
    // std::round rounds halves away from zero: with one place, 1.25 becomes 12.5, then 13, then
    // 1.3.
    return std::round(value * scale) / scale;
}

double TsCustomNumEdit::Limited(double value) const
{
    value = Rounded(value);
    // Equal bounds, such as both 0, mean no range; otherwise the value is clamped, whichever bound
    // is larger.
    if (maxValue_ != minValue_)
        value = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return value;
}

void TsCustomNumEdit::SetValue(double value)
{
    value_ = Limited(value);
    ShowValue();
}

void TsCustomNumEdit::SetMinValue(double value)
{
    minValue_ = value;
    // The current value is re-applied so it obeys the new bound at once.
    SetValue(value_);
}

void TsCustomNumEdit::SetMaxValue(double value)
{
    maxValue_ = value;
    SetValue(value_);
}

void TsCustomNumEdit::SetDecimalPlaces(int value)
{
    // Held within 0 to 15 places.
    decimalPlaces_ = std::clamp(value, 0, 15);
    SetValue(value_);
}

void TsCustomNumEdit::SetDisplayFormat(const QString& value)
{
    displayFormat_ = value;
    ShowValue();
}

QString TsCustomNumEdit::DisplayText() const
{
    // Without a display format the unfocused text equals the edit text.
    return displayFormat_.isEmpty() ? EditText() : FormatFloat(displayFormat_, value_);
}

QString TsCustomNumEdit::EditText() const
{
    return QString::number(value_, 'f', decimalPlaces_);
}

void TsCustomNumEdit::ShowValue()
{
    setText(hasFocus() ? EditText() : DisplayText());
}

void TsCustomNumEdit::TakeTypedValue()
{
    bool ok = false;
    const double typed = text().trimmed().toDouble(&ok);
    if (!ok) {
        // Empty text keeps the old value silently; unparsable text keeps it too, but refuses.
        if (!text().trimmed().isEmpty())
            Refuse();
        return;
    }
    // The value is clamped even without CheckOnExit: typed 150 with a maximum of 100 stores 100
    // either way.
    value_ = Limited(typed);
    // Checked on exit, a value outside the range is refused (and kept within it).
    if (CheckOnExit && value_ != Rounded(typed))
        Refuse();
}

void TsCustomNumEdit::Refuse()
{
    if (BeepOnError)
        QApplication::beep();
}

void TsCustomNumEdit::focusInEvent(QFocusEvent* event)
{
    TsCustomComboEdit::focusInEvent(event);
    // Set after the base handling, so the focused edit shows the plain editable text.
    setText(EditText());
}

void TsCustomNumEdit::focusOutEvent(QFocusEvent* event)
{
    // The typed text is taken before the base handling, and the display text replaces it only
    // afterwards.
    TakeTypedValue();
    TsCustomComboEdit::focusOutEvent(event);
    setText(DisplayText());
}

// Only digits, the decimal point and the minus sign are typed.
void TsCustomNumEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Non-printing keys such as arrows and Backspace pass; "." and "-" pass anywhere, since
    // TakeTypedValue checks the whole text.
    if (!typed.isEmpty() && typed[0].isPrint() && !QStringLiteral("0123456789.-").contains(typed[0])) {
        Refuse();
        return;
    }
    TsCustomComboEdit::keyPressEvent(event);
}

void TsCustomNumEdit::ButtonClick()
{
    // The popup is built once, as a child of this edit, and reused on later clicks.
    if (!calculator_) {
        calculator_ = new TsCalculatorPopup(this);
        calculator_->OnResult = [this](double result) {
            SetValue(result);
            // The base click runs only after a result has become the value.
            TsCustomComboEdit::ButtonClick();
        };
    }
    calculator_->Start(value_);
    // The popup opens at the edit's bottom-left corner, in screen coordinates.
    calculator_->move(mapToGlobal(QPoint(0, height())));
    calculator_->show();
}
