/*
 * A combo edit that adds nothing to what TsCustomComboEdit does.
 */
#include "controls/sComboEdit.h"

TsComboEdit::TsComboEdit(QWidget* parent) : TsCustomComboEdit(parent)
{
}
