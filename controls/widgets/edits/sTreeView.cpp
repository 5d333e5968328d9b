/*
 * Builds the skinned tree, hiding its header before edit setup finishes.
 */
#include "controls/widgets/edits/sTreeView.h"

#include "controls/core/ControlKinds.h"
TsTreeView::TsTreeView(QWidget* parent) : TsEditControl(KindCode(TControlKind::TreeView), "EDIT", parent)
{
    setHeaderHidden(true);
    FinishEditConstruction();
}
