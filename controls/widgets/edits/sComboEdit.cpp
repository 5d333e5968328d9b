/*
 * Builds the general combo edit from TsCustomComboEdit unchanged.
 */
#include "controls/widgets/edits/sComboEdit.h"

TsComboEdit::TsComboEdit(QWidget* parent) : TsCustomComboEdit(parent)
{
}
