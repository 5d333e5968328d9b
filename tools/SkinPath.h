#pragma once

#include "engine/sSkinLoader.h"

#include <string>

// Loads SKIN as the command line names it: a skin folder or a packed skin
// file. "" or why it could not be loaded; conversion errors throw
// ESkinConvertError.
std::string LoadSkinPath(TsSkinModel& model, const std::string& skin, TsLoadNotes notes = {});

class TMemIniFile;

// The options document of SKIN as the command line names it; "" or why it
// could not be read.
std::string LoadSkinOptions(TMemIniFile& document, const std::string& skin);
