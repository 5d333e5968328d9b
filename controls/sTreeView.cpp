/*
 * A tree view skinned as an edit in the "EDIT" section, headerless.
 */
#include "controls/sTreeView.h"

namespace {

constexpr int TreeViewKind = 96;

} // namespace

TsTreeView::TsTreeView(QWidget* parent) : TsEditControl(TreeViewKind, "EDIT", parent)
{
    setHeaderHidden(true);
    FinishEditConstruction();
}
