/*
 * A kind-33 check control whose glyph shows its checked state.
 */
#include "controls/sRadioButton.h"

TsRadioButton::TsRadioButton(QWidget* parent) : TsCheckControl(33, parent)
{
    FinishConstruction();
}

TsRadioButton::TsRadioButton(const QString& text, QWidget* parent) : TsCheckControl(33, text, parent)
{
    FinishConstruction();
}

int TsRadioButton::SkinGlyph() const
{
    // The indexes come from the active manager, so they follow skin changes.
    const TsStdIndexes& std = SkinData.ActiveManager()->StdIndexes;
    return isChecked() ? std.RadioChecked : std.RadioUnchecked;
}
