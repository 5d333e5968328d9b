#pragma once

#include "graphics/TColor.h"

#include <QColor>

// A colour of ours (system colours resolved) as Qt's.
QColor ToQColor(TColor color);
