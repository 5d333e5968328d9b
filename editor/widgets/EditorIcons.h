#pragma once

#include <QIcon>

// The editor's own pictures on its buttons, fields and lists. They are
// drawn as scalable pictures, so they stay sharp at any screen scale.
enum class TEditorIcon { Remove, Restore, ChooseFile, ChooseFolder, Error, Warning, Float, Close };

QIcon EditorIcon(TEditorIcon icon);
