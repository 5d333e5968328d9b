#pragma once

#include "controls/widgets/edits/sCustomComboEdit.h"

// The combo edit for general use: an edit with a button that calls OnButtonClick.
class TsComboEdit : public TsCustomComboEdit
{
    Q_OBJECT

public:
    explicit TsComboEdit(QWidget* parent = nullptr);
};
