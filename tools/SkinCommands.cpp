/*
 * Defines the dump and check tool commands. dump loads a skin into a model, fills its standard
 * indexes, turns the model into a dump tree and writes that tree as text or JSON to standard
 * output. check prints each problem found in a skin and sets the exit status by severity.
 */
#include "tools/SkinCommands.h"

#include "engine/sSkinLoader.h"
#include "engine/sSkinProblems.h"
#include "engine/sSkinSource.h"
#include "tools/ModelDump.h"
#include "tools/ToolArguments.h"

#include <cstdio>

namespace {

int runDump(const std::vector<std::string>& args);
int runCheck(const std::vector<std::string>& args);

const TToolCommand dumpCommand{"dump", "SKIN [--json] [--hex]",
                               "print the in-memory model of SKIN (a skin folder or a .vpk file); --hex writes "
                               "colours as #RRGGBB",
                               runDump};
const TToolCommand checkCommand{"check", "SKIN",
                                "list what must be fixed in SKIN, one line each (exit 1 when anything is found)",
                                runCheck};

int runDump(const std::vector<std::string>& args)
{
    const TResult<TToolArguments> parsed = ParseToolArguments(dumpCommand.Usage, args);
    if (!parsed)
        return WrongUsage(dumpCommand, parsed.Error());
    const bool json = parsed.Value().Has("--json");
    TsSkinModel model;
    try {
        if (const TResult<> loaded = LoadSkinFromPath(model, parsed.Value().Operands[0]); !loaded)
            return FailWith(loaded.Error());
    } catch (const ESkinLoadError& e) {
        return FailWith(e.what());
    }
    // Filled before ModelNode so the StdIndexes record shows these values. The tree reads model
    // lazily, so model stays in scope through the write.
    model.FillStdIndexes();
    const TDumpNode node = ModelNode(model, parsed.Value().Has("--hex"));
    if (!(json ? WriteDumpJson(node, stdout) : WriteDumpText(node, stdout)))
        return FailWith("cannot write to standard output");
    return exitSuccess;
}

int runCheck(const std::vector<std::string>& args)
{
    const TResult<TToolArguments> parsed = ParseToolArguments(checkCommand.Usage, args);
    if (!parsed)
        return WrongUsage(checkCommand, parsed.Error());
    const TResult<std::vector<TsSkinProblem>> problems = FindSkinProblems(parsed.Value().Operands[0]);
    if (!problems)
        return FailWith(problems.Error());
    bool mustFix = false;
    for (const TsSkinProblem& problem : problems.Value()) {
        std::printf("%s\n", ProblemLine(problem).c_str());
        // Every problem is printed, but only one of Error severity makes the exit status a
        // failure.
        mustFix = mustFix || problem.Severity == TsProblemSeverity::Error;
    }
    return mustFix ? exitFailure : exitSuccess;
}

} // namespace

std::vector<TToolCommand> SkinCommands()
{
    return {dumpCommand, checkCommand};
}
