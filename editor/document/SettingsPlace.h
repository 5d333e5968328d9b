#pragma once

#include <QString>

// Where the editor keeps its settings, and how it writes the paths in them.

// VespiraStudio.ini in the program folder while that folder can be written;
// otherwise the per-user $XDG_CONFIG_HOME/vespira/VespiraStudio.ini, which
// starts as a copy of the program folder's file when there is one.
QString EditorSettingsFile(const QString& programDir);
// A path inside the program folder is stored relative to it, so that a copied
// or moved program folder works on its own files; others stay as they are.
QString StoredPath(const QString& path, const QString& programDir);
// A stored path as a full one: a relative path is taken from the program folder.
QString ResolvedPath(const QString& stored, const QString& programDir);
