/*
 * Writes the tool's error and warning lines to stderr under the vespira prefix. The two error
 * writers return the exit code that main passes on.
 */
#include "tools/ToolCommand.h"

#include <cstdio>

int FailWith(const std::string& message)
{
    std::fprintf(stderr, "vespira: %s\n", message.c_str());
    return exitFailure;
}

int WrongUsage(const TToolCommand& command, const std::string& what)
{
    std::fprintf(stderr, "vespira %s: %s\nusage: vespira %s %s\n", command.Name, what.c_str(), command.Name,
                 command.Usage);
    return exitWrongUsage;
}

void Warn(const std::string& message)
{
    std::fprintf(stderr, "vespira: warning: %s\n", message.c_str());
}
