/*
 * Paints the programs' emblem, a rounded square with a white stroked V, at five square sizes and
 * gathers the pixmaps into one QIcon, from which Qt takes the size each place needs.
 */
#include "dialogs/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap EmblemOfSize(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The corners round by a fifth of the side, 6.4 pixels on the 32-pixel pixmap.
    const qreal corner = side / 5.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(ProgramIconColor);
    painter.drawRoundedRect(QRectF(0, 0, side, side), corner, corner);
    QPainterPath letter;
    letter.moveTo(side * 0.24, side * 0.24);
    letter.lineTo(side * 0.5, side * 0.78);
    letter.lineTo(side * 0.76, side * 0.24);
    // The V's stroke is an eighth of the side, so 4 pixels wide at 32.
    painter.setPen(QPen(Qt::white, side / 8.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(letter);
    return pixmap;
}

} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64})
        icon.addPixmap(EmblemOfSize(side));
    return icon;
}
