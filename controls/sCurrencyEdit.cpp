/*
 * A numeric edit of kind 41, finished after the base constructor.
 */
#include "controls/sCurrencyEdit.h"

namespace {

constexpr int CurrencyEditKind = 41;

} // namespace

TsCurrencyEdit::TsCurrencyEdit(QWidget* parent) : TsCustomNumEdit(parent, CurrencyEditKind)
{
    FinishEditConstruction();
}
