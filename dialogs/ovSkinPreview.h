#pragma once

#include "engine/sSkinManager.h"

#include <QWidget>

#include <string>

class TsCheckBox;
class TsEdit;

// A handful of sample controls wearing a skin of their own manager, so that a
// skin can be looked at without touching the skin the program wears.
class TFormSkinPreview : public QWidget
{
    Q_OBJECT

public:
    explicit TFormSkinPreview(QWidget* parent = nullptr);
    ~TFormSkinPreview() override;

    // Private, inactive until a skin is shown, no built-in skins, no window
    // animations.
    TsSkinManager PreviewManager;

    // Loads the named skin of the manager's folder into the sample controls;
    // false (and the controls unskinned) when the skin cannot be used.
    bool ShowSkin(const std::string& name);
    // Takes the skin off the sample controls.
    void HideSkin();

    TsEdit* Edit;
    TsCheckBox* CheckBox1;
    TsCheckBox* CheckBox2;
};
