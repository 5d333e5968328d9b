/*
 * Loads an icon's SVG resource by its position in the enum, so the names must keep the enum's
 * order.
 */
#include "editor/widgets/EditorIcons.h"

#include <QString>

QIcon EditorIcon(TEditorIcon icon)
{
    static const char* const names[] = {"remove", "restore", "file", "folder", "error", "warning", "float", "close"};
    return QIcon(QStringLiteral(":/editor/icons/%1.svg").arg(QLatin1String(names[int(icon)])));
}
