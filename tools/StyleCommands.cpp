#include "tools/StyleCommands.h"

#include "engine/StyleSettings.h"
#include "engine/sBuiltInSkins.h"
#include "engine/sStoredSkins.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

int runStyle(const std::vector<std::string>& args);

const TToolCommand styleCommand{
    "style", "set SKIN [--app NAME] | show [--app NAME]",
    "set the skin of programs using the vespira style (all, or the one named NAME), or show what one wears",
    runStyle};

// The value of "--app NAME" at the end of args (none: ""); false when the
// arguments after the first count are anything else.
bool ReadAppOption(const std::vector<std::string>& args, std::size_t first, std::string& application)
{
    if (args.size() == first)
        return true;
    if (args.size() != first + 2 || args[first] != "--app" || args[first + 1].empty())
        return false;
    application = args[first + 1];
    return true;
}

bool IsSkinPath(const std::string& skin)
{
    return QFileInfo::exists(QFile::decodeName(QByteArray::fromStdString(skin)));
}

int runSet(const std::vector<std::string>& args)
{
    std::string application;
    if (args.size() < 2 || args[1].empty() || !ReadAppOption(args, 2, application))
        return WrongUsage(styleCommand);
    const std::string& skin = args[1];
    if (BuiltInSkinNamed(BuiltInSkins(), skin).empty() && !IsSkinPath(skin))
        Warn("\"" + skin + "\" is neither a built-in skin nor an existing skin folder or file");
    if (const TResult<> written = WriteStyleSkin(StyleIniPath(), skin, application); !written)
        return FailWith(written.Error());
    return exitSuccess;
}

int runShow(const std::vector<std::string>& args)
{
    std::string application;
    if (!ReadAppOption(args, 1, application))
        return WrongUsage(styleCommand);
    const TStyleSettings settings = CurrentStyleSettings(application);
    const std::string skin = settings.Skin.empty() ? BuiltInSkins().Items.front().Name : settings.Skin;
    std::printf("file=%s\nskin=%s\nhue=%d\nsaturation=%d\ntitlebars=%s\n", StyleIniPath().c_str(), skin.c_str(),
                settings.Hue, settings.Saturation, settings.TitleBars ? "true" : "false");
    return exitSuccess;
}

int runStyle(const std::vector<std::string>& args)
{
    if (!args.empty() && args[0] == "set")
        return runSet(args);
    if (!args.empty() && args[0] == "show")
        return runShow(args);
    return WrongUsage(styleCommand);
}

} // namespace

std::vector<TToolCommand> StyleCommands()
{
    return {styleCommand};
}
