#pragma once

#include <QSize>

class QWidget;

// The area a window of the widget may take: the available part of the
// screens around the widget's screen (the primary one when it has none yet).
QSize AvailableScreenSize(const QWidget* widget);

// A size computed from skin values, no larger than that area: a skin's
// picture may be as large as its master bitmap, a window never larger than
// the screens it is shown on.
QSize WithinScreen(QSize size, const QWidget* widget);
