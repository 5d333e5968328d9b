#pragma once

#include "graphics/TResult.h"

#include <string>

// Unpacking an archive over a skin folder that may already hold a skin, so
// that the folder never ends up holding files of two skins without saying
// so, wherever the process is killed.

// Unpacks archive into folder (created when missing; a link to a folder is
// followed). The entries are written into a temporary folder beside it first,
// so a damaged archive leaves folder untouched. The files of folder that no
// entry replaces (names compared without case) are linked into the new
// folder, which then takes the old one's place in one step; the old one is
// removed. Where that cannot be done (folder holds a folder, its parent
// cannot be written, or the file system cannot swap folders or link files),
// the entries are written in place
// with a marker in folder that stays when the process is killed before the
// last entry is written.
TResult<> UnpackReplacingFolder(const std::string& archive, const std::string& folder);

// The archive whose unpacking into folder was cut off, so that folder may
// hold files of two skins; "" when none was.
std::string InterruptedUnpackInto(const std::string& folder);
