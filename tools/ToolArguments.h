#pragma once

#include "graphics/TResult.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// The arguments of a command whose usage line lists its operands in capitals
// and its options in brackets, a bracket holding either choices of which one
// may be given or one option with the name of its value: "FOLDER ARCHIVE",
// "ARCHIVE FOLDER [--force]", "DIR [--folders|--packed|--all]",
// "SKIN [--app NAME] [--force]". The usage line is the one description of what
// the command takes, so the help and the checks cannot drift apart.
struct TToolArguments
{
    std::vector<std::string> Operands;          // in the order the usage names them
    std::map<std::string, std::string> Options; // the options given, with their values ("" for none)

    bool Has(std::string_view option) const { return Options.contains(std::string(option)); }
    // The value given with option, "" when it was not given.
    std::string Value(std::string_view option) const;
};

// Reads args as usage describes them; options may stand anywhere among the
// operands. A failure says the first thing that is wrong, for the line before
// the usage line: "--bogus is not an option", "ARCHIVE is missing", "\"extra\"
// is one argument too many".
TResult<TToolArguments> ParseToolArguments(std::string_view usage, const std::vector<std::string>& args);
