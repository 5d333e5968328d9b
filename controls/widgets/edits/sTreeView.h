#pragma once

#include "controls/widgets/edits/sEdit.h"

#include <QTreeWidget>

// The skinned tree view ("EDIT"): a tree without a header, with the skin's
// frame and scroll bars.
class TsTreeView : public TsEditControl<QTreeWidget>
{
    Q_OBJECT

public:
    explicit TsTreeView(QWidget* parent = nullptr);
};
