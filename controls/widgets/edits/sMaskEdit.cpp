/*
 * Both constructors build the edit on the "EDIT" section, but only the public one finishes
 * construction.
 */
#include "controls/widgets/edits/sMaskEdit.h"

#include "controls/core/ControlKinds.h"
TsMaskEdit::TsMaskEdit(QWidget* parent) : TsMaskEdit(parent, KindCode(TControlKind::Edit))
{
    FinishEditConstruction();
}

TsMaskEdit::TsMaskEdit(QWidget* parent, int kind) : TsEdit(parent, kind, "EDIT")
{
}
