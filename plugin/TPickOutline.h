#pragma once

#include <QWidget>

// The frame the inspector draws around what the pointer is over: a window of
// its own above the program's (so that the program's widgets are never
// touched), shaped to a ring, passing every click through.
class TPickOutline : public QWidget
{
public:
    TPickOutline();

    // Outlines area (global coordinates); an empty area hides the frame.
    void Outline(const QRect& area);

protected:
    void paintEvent(QPaintEvent* event) override;
};
