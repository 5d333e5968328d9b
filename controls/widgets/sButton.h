#pragma once

#include "controls/widgets/sSkinnedControl.h"

#include <QPushButton>
#include <QTimer>

// How long a quick click shows the pressed look at least.
inline constexpr int PressedFlashMs = 30;

// The skinned push button: the section's background and border picture in
// the state normal, hot (also the form's default button) or pressed, the
// caption centred and wrapped, the focus dots, the window region cut at the
// border picture's transparent corners.
class TsButton : public TsSkinnedControl<QPushButton>
{
    Q_OBJECT

public:
    explicit TsButton(QWidget* parent = nullptr);
    TsButton(const QString& text, QWidget* parent = nullptr);

    int StateIndex() const override;

    bool Down() const { return down_; }
    void SetDown(bool value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    int FocusMargin = 1;

    // The caption rectangle in a state (before the focus margin).
    TRect CaptionRect(int state) const;
    // Ends the pressed flash after a quick click: the fade back starts.
    void FinishPressedFlash();
    const QTimer& PressedFlashTimer() const { return flashTimer_; }

protected:
    void PaintCache(TBitmap& cache) override;
    bool HandleOwnCommand(SkinCommandEvent& command) override;
    void AfterPaint() override;
    void SkinChanged() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Init();

    bool down_ = false;
    bool wordWrap_ = true;
    bool mousePressed_ = false;
    bool forcedPressed_ = false;
    bool fullRepaint_ = true;
    TsWindowRegion region_;
    QTimer flashTimer_;
};
