#pragma once

#include "controls/adapters/ovScrollWnd.h"
#include "controls/widgets/sSkinnedControl.h"

#include <QScrollArea>

#include <functional>

// The skinned scrolling container ("PANEL_LOW"): the box paints its section
// behind the viewport, whose content shows it through; its scroll bars are
// the skin's. The viewport (and the content, which shows it through) hands
// background questions on to the box.
class TsScrollBox : public TsSkinnedControl<QScrollArea>
{
    Q_OBJECT

public:
    explicit TsScrollBox(QWidget* parent = nullptr);

    std::function<void(TBitmap&)> OnPaint;
    std::function<void()> OnBeforeScroll;
    std::function<void()> OnAfterScroll;

protected:
    void PaintCache(TBitmap& cache) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void SkinChanged() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void ShowOnViewport();
    void LetContentShowThrough();

    TovOwnedAdapter<TovScrollWnd> scrollAdapter_;
};
