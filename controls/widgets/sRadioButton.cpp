/*
 * Picks the skin's radio glyph from the checked state; both constructors call FinishConstruction
 * last, so the section follows from the radio-button kind.
 */
#include "controls/widgets/sRadioButton.h"

#include "controls/core/ControlKinds.h"
TsRadioButton::TsRadioButton(QWidget* parent) : TsCheckControl(KindCode(TControlKind::RadioButton), parent)
{
    FinishConstruction();
}

TsRadioButton::TsRadioButton(const QString& text, QWidget* parent) : TsCheckControl(KindCode(TControlKind::RadioButton), text, parent)
{
    FinishConstruction();
}

int TsRadioButton::SkinGlyph() const
{
    const TsStdIndexes& std = SkinData.ActiveManager()->StdIndexes;
    return isChecked() ? std.RadioChecked : std.RadioUnchecked;
}
