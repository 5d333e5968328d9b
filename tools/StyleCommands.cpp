/*
 * Implements the style tool command with two subcommands, which runStyle dispatches on the first
 * argument. set turns the given skin into the value to store: a built-in name, an absolute path
 * or, with --force, the text as given. It then writes that value to the style settings file for
 * all programs or for one. show reads that file and the environment, resolves the skin a program
 * would use and prints it as key=value lines, saying where the setting came from.
 */
#include "tools/StyleCommands.h"

#include "engine/StyleSettings.h"
#include "engine/sBuiltInSkins.h"
#include "engine/sSkinSource.h"
#include "engine/sStoredSkins.h"
#include "skinfiles/TMemIniFile.h"
#include "skinfiles/sStoreUtils.h"
#include "tools/ToolArguments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

int runStyle(const std::vector<std::string>& args);

const std::string setUsage = "SKIN [--app NAME] [--force]";
const std::string showUsage = "[--app NAME]";
const std::string styleUsage = "set " + setUsage + " | show " + showUsage;
const TToolCommand styleCommand{
    "style", styleUsage.c_str(),
    "set the skin of programs using the vespira style (all, or the one named NAME; --force sets a skin that is "
    "not there yet), or show what one wears and why",
    runStyle};

// Command-line bytes are decoded as a file name and the path is cleaned; FileBytes converts back
// to the bytes written to the settings file.
QFileInfo PathOf(const std::string& skin) { return QFileInfo(QDir::cleanPath(QFile::decodeName(QByteArray::fromStdString(skin)))); }
std::string FileBytes(const QString& text) { return QFile::encodeName(text).toStdString(); }

// A skin folder (it holds Options.dat) or a packed skin file, as a program
// would find it.
bool IsSkinOnDisk(const QFileInfo& path)
{
    // A file counts only with the exact suffix vpk, compared with case. Anything else is a skin
    // only if the skin source check sees a folder.
    if (path.isFile())
        return path.suffix() == QStringLiteral("vpk");
    return SkinSourceOfPath(FileBytes(path.absoluteFilePath())).Kind == TsSkinSourceKind::Folder;
}

// What is written for skin: a built-in skin as named; a skin on disk by its
// absolute path, since every program reads a relative one from its own
// folder; anything else only with force. A failure is the line refusing it.
TResult<std::string> SettingFor(const std::string& skin, bool force)
{
    // Built-in names are tried first, so a name shared by a built-in skin and a folder is written
    // as the built-in name.
    if (!BuiltInSkinNamed(BuiltInSkins(), skin).empty())
        return skin;
    const QFileInfo path = PathOf(skin);
    if (!IsSkinOnDisk(path)) {
        if (force)
            return skin;
        return TResult<std::string>::Failure(EchoQuoted(skin) + " is neither a built-in skin nor a skin folder or "
                                             ".vpk file (--force sets it all the same)");
    }
    // A skin on disk that programs could not show is still set, with a warning saying why.
    if (const TResult<TStyleSkinPlace> place = PlaceOfStyleSkin(skin, BuiltInSkins()); !place)
        Warn("programs cannot show " + EchoQuoted(skin) + " as it is: " + place.Error());
    return FileBytes(path.absoluteFilePath());
}

int runSet(const std::vector<std::string>& args)
{
    const TResult<TToolArguments> parsed = ParseToolArguments(setUsage, args);
    if (!parsed)
        return WrongUsage(styleCommand, parsed.Error());
    const std::string& skin = parsed.Value().Operands[0];
    // This check comes before SettingFor, so even --force cannot set an empty skin.
    if (skin.empty())
        return WrongUsage(styleCommand, "SKIN is empty");
    const TResult<std::string> setting = SettingFor(skin, parsed.Value().Has("--force"));
    if (!setting)
        return FailWith(setting.Error());
    if (const TResult<> written = WriteStyleSkin(StyleIniPath(), setting.Value(), parsed.Value().Value("--app")); !written)
        return FailWith(written.Error());
    return exitSuccess;
}

// Which setting named the skin, in words.
std::string SourceText(const TMemIniFile& document, const std::string& application)
{
    switch (StyleSkinOrigin(EnvironmentStyleSkin(), document, application)) {
    case TStyleSkinOrigin::Environment: {
        // Resolving again with an empty environment value gives the skin the file alone names, so
        // the line can say what the environment overrides.
        const std::string inFile = ResolveStyleSettings({}, document, application).Skin;
        return "VESPIRA_SKIN" + (inFile.empty() ? std::string() : " (over skin=" + EchoText(inFile) + " in the file)");
    }
    case TStyleSkinOrigin::ProgramSection:
        return "[" + EchoText(application) + "] in the file";
    case TStyleSkinOrigin::GeneralSection:
        return "[General] in the file";
    case TStyleSkinOrigin::Nothing:
        break;
    }
    return "nothing names a skin: the first built-in skin";
}

// What a program shows: the skin from where its manager finds it, or the
// default style and why.
std::string WornText(const std::string& skin)
{
    const TResult<TStyleSkinPlace> place = PlaceOfStyleSkin(skin, BuiltInSkins());
    if (!place)
        return "the default style, since the skin cannot be shown: " + place.Error();
    const TStyleSkinPlace& found = place.Value();
    // An empty directory marks a built-in skin, which is shown by name; otherwise the skin's
    // absolute path is shown.
    return found.Directory.empty() ? found.Name : FileBytes(PathOf(skin).absoluteFilePath());
}

int runShow(const std::vector<std::string>& args)
{
    const TResult<TToolArguments> parsed = ParseToolArguments(showUsage, args);
    if (!parsed)
        return WrongUsage(styleCommand, parsed.Error());
    const std::string application = parsed.Value().Value("--app");
    const TMemIniFile document = ReadStyleIni(StyleIniPath());
    const TStyleSettings settings = ResolveStyleSettings(EnvironmentStyleSkin(), document, application);
    // When nothing names a skin, the first built-in skin is used, the same fallback SourceText
    // describes.
    const std::string skin = settings.Skin.empty() ? BuiltInSkins().Items.front().Name : settings.Skin;
    std::printf("file=%s\nskin=%s\nsource=%s\nwears=%s\nhue=%d\nsaturation=%d\ntitlebars=%s\n", StyleIniPath().c_str(),
                EchoText(skin).c_str(), SourceText(document, application).c_str(), EchoText(WornText(settings.Skin), 400).c_str(),
                settings.Hue, settings.Saturation, TitleBarsValue(settings.TitleBars));
    return exitSuccess;
}

int runStyle(const std::vector<std::string>& args)
{
    const std::string what = args.empty() ? std::string() : args[0];
    // Everything after the subcommand goes to it. With no arguments, rest and what are both empty,
    // which gives the set-or-show message.
    const std::vector<std::string> rest(args.begin() + (args.empty() ? 0 : 1), args.end());
    if (what == "set")
        return runSet(rest);
    if (what == "show")
        return runShow(rest);
    return WrongUsage(styleCommand, what.empty() ? "say set or show" : EchoQuoted(what) + " is neither set nor show");
}

} // namespace

std::vector<TToolCommand> StyleCommands()
{
    return {styleCommand};
}
