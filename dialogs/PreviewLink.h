#pragma once

#include "engine/sVersion.h"

#include <QString>

#include <cstdint>

// How the editor and the preview program talk: the preview window is found
// by its caption, takes two requests through a private window message, and
// reads the skin to show from the editor's registry key.

// The private message the editor posts to the preview program's window, and
// its two requests (first parameter; the second is 0).
constexpr std::uint32_t PreviewMessage = 41984;
constexpr std::int64_t PreviewCloseRequest = 1;
constexpr std::int64_t PreviewReloadRequest = 2;

// The caption of the preview program's main window, by which the editor finds it.
inline QString PreviewCaption() { return QStringLiteral("Orvalen preview v") + QLatin1String(SkinEngineVersion); }

// The registry key under which the editor names the published skin for the
// preview program ("SourcesPath", "SkinName").
inline const QString PreviewRegistryKey = QStringLiteral("Software\\Vespira\\Editor");
