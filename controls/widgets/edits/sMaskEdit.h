#pragma once

#include "controls/widgets/edits/sEdit.h"

// The skinned masked edit: an edit whose text follows EditMask (Qt's input
// mask syntax).
class TsMaskEdit : public TsEdit
{
    Q_OBJECT

public:
    explicit TsMaskEdit(QWidget* parent = nullptr);

    QString EditMask() const { return inputMask(); }
    void SetEditMask(const QString& value) { setInputMask(value); }

protected:
    TsMaskEdit(QWidget* parent, int kind);
};
