#pragma once

#include "controls/widgets/sCheckBox.h"

#include <QRadioButton>

// The skinned radio button (the glyphs RADIOUNCHECKED and RADIOCHECKED).
class TsRadioButton : public TsCheckControl<QRadioButton>
{
    Q_OBJECT

public:
    explicit TsRadioButton(QWidget* parent = nullptr);
    TsRadioButton(const QString& text, QWidget* parent = nullptr);

protected:
    int SkinGlyph() const override;
};
