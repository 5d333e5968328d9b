#pragma once

#include "graphics/TResult.h"

#include <string>
#include <vector>

// The arguments of a command whose usage line is a list of operands in
// capitals, optionally followed by one bracketed choice of options:
// "FOLDER ARCHIVE", "ARCHIVE FOLDER [--force]", "DIR [--folders|--packed|--all]".
// The usage line is the one description of what the command takes, so the
// help and the checks cannot drift apart.
struct TToolArguments
{
    std::vector<std::string> Operands; // in the order the usage names them
    std::string Option;                // the option given, "" when none
};

// Reads args as usage describes them. A failure says the first thing that is
// wrong, for the line before the usage line: "--bogus is not an option",
// "ARCHIVE is missing", "\"extra\" is one argument too many".
TResult<TToolArguments> ParseToolArguments(const char* usage, const std::vector<std::string>& args);
