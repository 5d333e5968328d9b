/*
 * Builds the currency edit as a numeric combo edit with its own kind code, finishing construction
 * last.
 */
#include "controls/widgets/edits/sCurrencyEdit.h"

#include "controls/core/ControlKinds.h"
TsCurrencyEdit::TsCurrencyEdit(QWidget* parent) : TsCustomNumEdit(parent, KindCode(TControlKind::CurrencyEdit))
{
    FinishEditConstruction();
}
