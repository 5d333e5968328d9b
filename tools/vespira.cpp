/*
 * Entry point of the vespira command line: it gathers every group's commands into one list and
 * dispatches on the first argument. Help flags, "help" and "--version" are checked before any
 * command lookup, so a command with one of those names could never be reached. Otherwise the named
 * command's Run gets the remaining arguments, and its return value becomes the exit status.
 */
#include "controls/core/sSystemColors.h"
#include "engine/sVersion.h"
#include "skinfiles/sStoreUtils.h"
#include "tools/ArchiveCommands.h"
#include "tools/RenderCommand.h"
#include "tools/SkinCommands.h"
#include "tools/StyleCommands.h"
#include "tools/ToolCommand.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Every command group adds its commands here.
std::vector<TToolCommand> allCommands()
{
    // The groups' order here is the order of --help, and findCommand takes the first match, so an
    // earlier group wins when a name repeats.
    std::vector<TToolCommand> commands = ArchiveCommands();
    for (const TToolCommand& command : SkinCommands())
        commands.push_back(command);
    for (const TToolCommand& command : RenderCommands())
        commands.push_back(command);
    for (const TToolCommand& command : StyleCommands())
        commands.push_back(command);
    return commands;
}

void printHelp(std::FILE* out, const std::vector<TToolCommand>& commands)
{
    std::fputs("usage: vespira COMMAND ARGUMENTS...\n       vespira help COMMAND\n       vespira --version\n\ncommands:\n", out);
    for (const TToolCommand& command : commands)
        std::fprintf(out, "  %s %s\n      %s\n", command.Name, command.Usage, command.Summary);
    std::fputs("\nexit status: 0 success, 1 failure, 2 wrong usage\n", out);
}

bool isHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

void printCommandHelp(const TToolCommand& command)
{
    std::printf("usage: vespira %s %s\n  %s\n", command.Name, command.Usage, command.Summary);
}

const TToolCommand* findCommand(const std::vector<TToolCommand>& commands, const std::string& name)
{
    for (const TToolCommand& command : commands)
        if (name == command.Name)
            return &command;
    return nullptr;
}

int unknownCommand(const std::string& name)
{
    std::fprintf(stderr, "vespira: unknown command \"%s\" (see vespira --help)\n", EchoText(name).c_str());
    return exitWrongUsage;
}

// "help" alone is the overview; "help COMMAND" that command's usage.
int runHelp(const std::vector<TToolCommand>& commands, const std::vector<std::string>& args)
{
    if (args.empty()) {
        printHelp(stdout, commands);
        return exitSuccess;
    }
    // More than one argument after help names no single command, so the full help goes to stderr
    // as wrong usage.
    const TToolCommand* command = args.size() == 1 ? findCommand(commands, args[0]) : nullptr;
    if (!command)
        return args.size() == 1 ? unknownCommand(args[0]) : (printHelp(stderr, commands), exitWrongUsage);
    printCommandHelp(*command);
    return exitSuccess;
}

} // namespace

int main(int argc, char** argv)
{
    InstallSystemColors();
    const std::vector<TToolCommand> commands = allCommands();
    // Without a command, the help goes to stderr with the wrong-usage status, unlike requested
    // help, which goes to stdout with success.
    if (argc < 2) {
        printHelp(stderr, commands);
        return exitWrongUsage;
    }
    const std::string name = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (isHelp(name))
        return runHelp(commands, {});
    if (name == "help")
        return runHelp(commands, args);
    if (name == "--version") {
        std::printf("vespira %s\n", SkinEngineVersion);
        return exitSuccess;
    }
    const TToolCommand* command = findCommand(commands, name);
    if (!command)
        return unknownCommand(name);
    // Only a lone -h or --help after the command shows its usage. Mixed with other arguments, it
    // is passed on to the command's Run.
    if (args.size() == 1 && isHelp(args[0])) {
        printCommandHelp(*command);
        return exitSuccess;
    }
    return command->Run(args);
}
