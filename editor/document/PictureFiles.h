#pragma once

#include "graphics/TBitmap.h"

#include <QString>

#include <optional>

// The one place where the editor's image tools read picture files (BMP, PNG,
// JPEG). Returns "" and fills picture (24 bits, or 32 with an alpha channel)
// on success; otherwise the message to show, and picture is left as it was.
QString LoadPictureFile(const QString& fileName, TBitmap& picture);

// The name a chosen file has in the skin folder: a file from elsewhere is
// copied in first, asking before a file of that name (in any case) is
// replaced. Nothing when the user declined or the copy failed (then said).
std::optional<QString> FileInSkinFolder(const QString& chosen, const QString& skinFolder);
