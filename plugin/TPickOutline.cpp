/*
 * Draws the pick frame as a frameless top-level window that lies ringWidth pixels outside the area
 * on every side, masked so only that ring is shown and painted.
 */
#include "plugin/TPickOutline.h"

#include <QPainter>
#include <QRegion>

namespace {

constexpr int ringWidth = 2;
const QColor ringColor(230, 30, 120);

} // namespace

TPickOutline::TPickOutline()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("VespiraPickOutline"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

void TPickOutline::Outline(const QRect& area)
{
    if (area.isEmpty()) {
        hide();
        return;
    }
    // A 100x50 area at (10,10) gives a 104x54 window at (8,8), and the mask cuts out its inner
    // 100x50, which is exactly the area.
    const QRect outer = area.adjusted(-ringWidth, -ringWidth, ringWidth, ringWidth);
    setGeometry(outer);
    const QRect whole(QPoint(0, 0), outer.size());
    setMask(QRegion(whole).subtracted(QRegion(whole.adjusted(ringWidth, ringWidth, -ringWidth, -ringWidth))));
    show(); // above the program's windows by its flags: never raised
}

void TPickOutline::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), ringColor);
}
