/*
 * An edit on the "EDIT" section; the one-argument constructor uses kind 3 and finishes
 * construction.
 */
#include "controls/sMaskEdit.h"

namespace {

constexpr int MaskEditKind = 3;

} // namespace

TsMaskEdit::TsMaskEdit(QWidget* parent) : TsMaskEdit(parent, MaskEditKind)
{
    FinishEditConstruction();
}

TsMaskEdit::TsMaskEdit(QWidget* parent, int kind) : TsEdit(parent, kind, "EDIT")
{
}
