#pragma once

#include "graphics/TResult.h"

#include <string>
#include <vector>

class TMemIniFile;

enum class TsProblemSeverity { Error, Warning };

// One thing a designer should fix in a skin, and where it stands.
struct TsSkinProblem
{
    TsProblemSeverity Severity = TsProblemSeverity::Error;
    std::string Section; // "" when no one section is concerned (a skin beyond the memory budget)
    std::string Key;     // "" when the whole section is concerned
    std::string Message; // one line beginning with its place, skin text in it made safe to print
};

// Everything to fix in the skin at path (a skin folder or a packed file): the
// errors in the order the checks run, then the warnings. A skin that stops
// loading half way is still checked as far as it goes. Fails only when the
// skin cannot be read at all.
TResult<std::vector<TsSkinProblem>> FindSkinProblems(const std::string& path);

// What the engine passes over without a word in an options document: values
// that do not read as numbers, percentages outside 0-100.
std::vector<TsSkinProblem> FindValueProblems(const TMemIniFile& options);

// The problem as one line of a report: warnings say so first.
std::string ProblemLine(const TsSkinProblem& problem);
