#pragma once

#include <QColor>
#include <QIcon>

// The colour of the programs' emblem, the one the icon is filled with.
inline const QColor ProgramIconColor(24, 110, 140);

// The icon of the editor and of its preview program: a "V" on a rounded
// square of ProgramIconColor, drawn at the sizes title bars and task bars ask for.
QIcon ProgramIcon();
