#include "tools/SkinCommands.h"

#include "engine/sSkinLoader.h"
#include "engine/sSkinProblems.h"
#include "engine/sSkinSource.h"
#include "tools/ModelDump.h"

#include <cstdio>

namespace {

int runDump(const std::vector<std::string>& args);
int runCheck(const std::vector<std::string>& args);

const TToolCommand dumpCommand{"dump", "SKIN [--json]",
                               "print the in-memory model of SKIN (a skin folder or a .vpk file)", runDump};
const TToolCommand checkCommand{"check", "SKIN",
                                "list what must be fixed in SKIN, one line each (exit 1 when anything is found)",
                                runCheck};

int runDump(const std::vector<std::string>& args)
{
    const bool json = args.size() == 2 && args[1] == "--json";
    if (args.empty() || args.size() > 2 || (args.size() == 2 && !json))
        return WrongUsage(dumpCommand);
    TsSkinModel model;
    try {
        if (const TResult<> loaded = LoadSkinFromPath(model, args[0]); !loaded)
            return FailWith(loaded.Error());
    } catch (const ESkinLoadError& e) {
        return FailWith(e.what());
    }
    model.FillStdIndexes();
    const TDumpNode node = ModelNode(model);
    if (!(json ? WriteDumpJson(node, stdout) : WriteDumpText(node, stdout)))
        return FailWith("cannot write to standard output");
    return exitSuccess;
}

int runCheck(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return WrongUsage(checkCommand);
    const TResult<std::vector<TsSkinProblem>> problems = FindSkinProblems(args[0]);
    if (!problems)
        return FailWith(problems.Error());
    bool mustFix = false;
    for (const TsSkinProblem& problem : problems.Value()) {
        std::printf("%s\n", ProblemLine(problem).c_str());
        mustFix = mustFix || problem.Severity == TsProblemSeverity::Error;
    }
    return mustFix ? exitFailure : exitSuccess;
}

} // namespace

std::vector<TToolCommand> SkinCommands()
{
    return {dumpCommand, checkCommand};
}
