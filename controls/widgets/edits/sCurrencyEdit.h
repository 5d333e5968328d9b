#pragma once

#include "controls/widgets/edits/sCurrEdit.h"

// The currency edit: a numeric combo edit (kind 41), its button hidden.
class TsCurrencyEdit : public TsCustomNumEdit
{
    Q_OBJECT

public:
    explicit TsCurrencyEdit(QWidget* parent = nullptr);
};
