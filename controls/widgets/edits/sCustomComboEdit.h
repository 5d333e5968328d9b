#pragma once

#include "controls/widgets/edits/sMaskEdit.h"
#include "controls/widgets/sSpeedButton.h"

#include <QKeySequence>

#include <functional>

// The look of a combo edit's button glyph.
struct TsGlyphMode
{
    int Blend = 0;
    bool Grayed = false;
    int ImageIndexHot = -1;
    int ImageIndexPressed = -1;
};

// The button at the right of a combo edit ("SPEEDBUTTON_SMALL"), fading
// only when the mouse enters and leaves.
class TsEditButton : public TsSpeedButton
{
    Q_OBJECT

public:
    explicit TsEditButton(QWidget* parent = nullptr);
};

// An edit with a button at its right that calls OnButtonClick; ClickKey
// presses it from the keyboard; with DirectInput off the text is not typed.
class TsCustomComboEdit : public TsMaskEdit
{
    Q_OBJECT

public:
    explicit TsCustomComboEdit(QWidget* parent = nullptr);

    TsEditButton* Button() const { return button_; }
    bool ShowButton() const { return showButton_; }
    void SetShowButton(bool value);
    bool DirectInput() const { return directInput_; }
    void SetDirectInput(bool value);
    const TsGlyphMode& GlyphMode() const { return glyphMode_; }
    void SetGlyphMode(const TsGlyphMode& value);
    // The button's width (0 hides it while ShowButton stays).
    int ButtonWidth() const { return buttonWidth_; }
    void SetButtonWidth(int value);

    QKeySequence ClickKey{Qt::ALT | Qt::Key_Down};
    std::function<void()> OnButtonClick;

    // What a click on the button does.
    virtual void ButtonClick();

protected:
    TsCustomComboEdit(QWidget* parent, int kind);
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PlaceButton();

    TsEditButton* button_ = nullptr;
    bool showButton_ = true;
    bool directInput_ = true;
    int buttonWidth_;
    TsGlyphMode glyphMode_;
};
