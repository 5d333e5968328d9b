/*
 * Reads and writes the style plugin's per-user settings. These live in an INI file in which
 * [General] gives defaults and a program's own section overrides them key by key. VESPIRA_SKIN
 * overrides only the skin. CurrentStyleSettings chains EnvironmentStyleSkin, StyleIniPath and
 * ReadStyleIni into ResolveStyleSettings, and StyleSkinOrigin reports which source supplied the
 * skin. WriteStyleSkin follows links to the real file and changes only the skin key.
 * PlaceOfStyleSkin turns a skin value into the directory and name a skin manager takes, trying
 * built-in names first and then loading a path on trial.
 */
#include "engine/StyleSettings.h"

#include "engine/sSkinSource.h"
#include "engine/sStoredSkins.h"
#include "skinfiles/TMemIniFile.h"
#include "skinfiles/sStoreUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <exception>

namespace {

constexpr const char* generalSection = "General";
// BuiltInSkinNamed drops this ending so a value may name an internal skin without it.
constexpr std::string_view internalSuffix = " (internal)";
// A settings file holds a handful of lines; anything this large is not one.
constexpr qint64 largestSettingsFile = 1 << 20;

// The key of the program's section if it has it, else of [General], else def.
int ReadSetting(const TMemIniFile& document, const std::string& application, const char* key, int def)
{
    // The [General] value becomes the default of the program-section read: hue=20 in [General] and
    // hue=-5 in the program's section gives -5, and without the program key it gives 20. An empty
    // application reads [General] alone.
    def = document.ReadInteger(generalSection, key, def);
    return application.empty() ? def : document.ReadInteger(application, key, def);
}

std::string ReadSetting(const TMemIniFile& document, const std::string& application, const char* key)
{
    std::string value = document.ReadString(generalSection, key, "");
    return application.empty() ? value : document.ReadString(application, key, value);
}

// "true" and "false" in any letter case; absent, empty or "auto": Auto. Any
// other word counts as "false", as it did before there was an "auto".
TTitleBars ReadTitleBars(const TMemIniFile& document, const std::string& application)
{
    // Upper-casing makes the match case-blind: "Auto" and "True" are recognised, while "yes" gives
    // Off.
    const std::string value = UpperCaseAscii(ReadSetting(document, application, "titlebars"));
    if (value.empty() || value == "AUTO")
        return TTitleBars::Auto;
    return value == "TRUE" ? TTitleBars::On : TTitleBars::Off;
}

// decodeName/encodeName convert between the file system's byte encoding and QString, so paths pass
// between the std::string and Qt sides without changing their bytes.
QString FileText(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }
std::string FileBytes(const QString& text) { return QFile::encodeName(text).toStdString(); }

} // namespace

std::string EnvironmentStyleSkin()
{
    // An unset variable reads as an empty string, which leaves the settings file in charge of the
    // skin.
    return FileBytes(qEnvironmentVariable("VESPIRA_SKIN"));
}

std::string StyleIniPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QFile::encodeName(folder + QStringLiteral("/vespira/style.ini")).toStdString();
}

TStyleSettings ResolveStyleSettings(const std::string& environmentSkin, const TMemIniFile& document,
                                    const std::string& applicationName)
{
    TStyleSettings settings;
    // The environment skin wins only when it is non-empty. Every other setting comes from the
    // document.
    settings.Skin = environmentSkin.empty() ? ReadSetting(document, applicationName, "skin") : environmentSkin;
    // Values out of range are clamped: hue=500 gives 360, and saturation=-150 gives -100.
    settings.Hue = std::clamp(ReadSetting(document, applicationName, "hue", 0), -360, 360);
    settings.Saturation = std::clamp(ReadSetting(document, applicationName, "saturation", 0), -100, 100);
    settings.TitleBars = ReadTitleBars(document, applicationName);
    settings.InspectKey = ReadSetting(document, applicationName, "inspect");
    return settings;
}

bool SkinnedTitleBars(TTitleBars setting, bool clientsDrawFrames)
{
    // Off never skins title bars. Auto skins them only where clients draw their own frames.
    return setting == TTitleBars::On || (setting == TTitleBars::Auto && clientsDrawFrames);
}

const char* TitleBarsValue(TTitleBars setting)
{
    switch (setting) {
    case TTitleBars::On: return "true";
    case TTitleBars::Off: return "false";
    case TTitleBars::Auto: break;
    }
    // Auto, and any value outside the enumerators, read as "auto".
    return "auto";
}

TMemIniFile ReadStyleIni(const std::string& fileName)
{
    TMemIniFile document;
    const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(fileName)));
    // A missing file, a non-regular file, or one over 1 << 20 bytes is not loaded and leaves the
    // document empty. The name is set anyway, so a later write goes to that path.
    if (file.isFile() && file.size() <= largestSettingsFile)
        document.LoadFromFile(fileName);
    document.SetFileName(fileName);
    return document;
}

TStyleSettings CurrentStyleSettings(const std::string& applicationName)
{
    return ResolveStyleSettings(EnvironmentStyleSkin(), ReadStyleIni(StyleIniPath()), applicationName);
}

TStyleSkinOrigin StyleSkinOrigin(const std::string& environmentSkin, const TMemIniFile& document,
                                 const std::string& applicationName)
{
    if (!environmentSkin.empty())
        return TStyleSkinOrigin::Environment;
    // An empty resolved value means no skin is named, whichever section holds the key. That is why
    // this test comes before the section test.
    if (ReadSetting(document, applicationName, "skin").empty())
        return TStyleSkinOrigin::Nothing;
    // ValueExists tells a key the program section sets itself apart from one that falls through to
    // [General].
    if (!applicationName.empty() && document.ValueExists(applicationName, "skin"))
        return TStyleSkinOrigin::ProgramSection;
    return TStyleSkinOrigin::GeneralSection;
}

// A settings file kept elsewhere through a link (a dotfiles folder) is
// written where the link points, so the link stays; "" for a loop of links.
QString ThroughLinks(const QString& path)
{
    QFileInfo file(path);
    // Each hop replaces file with its link target. After 40 hops the chain counts as a loop and an
    // empty path is returned.
    for (int hop = 0; file.isSymLink(); ++hop) {
        if (hop == 40)
            return {};
        file = QFileInfo(file.symLinkTarget());
    }
    return file.absoluteFilePath();
}

TResult<> WriteStyleSkin(const std::string& fileName, const std::string& skin, const std::string& applicationName)
{
    const QString target = ThroughLinks(FileText(fileName));
    if (target.isEmpty())
        return TResult<>::Failure(fileName + " is a loop of links");
    const QFileInfo file(target);
    const std::string written = FileBytes(target);
    // A directory or other non-file at the target is refused, as is an oversized file, before any
    // folder is created.
    if (file.exists() && !file.isFile())
        return TResult<>::Failure(written + " is not a file");
    if (file.exists() && file.size() > largestSettingsFile)
        return TResult<>::Failure(written + " is too large to be a settings file");
    if (!QDir().mkpath(file.absolutePath()))
        return TResult<>::Failure("cannot create the folder of " + written);
    // A file that is there but cannot be read is not replaced: its other lines would be lost.
    TMemIniFile document;
    // Only an existing file is loaded. A new file starts from an empty document.
    if (file.exists() && !document.LoadFromFile(written))
        return TResult<>::Failure("cannot read " + written);
    document.SetFileName(written);
    document.WriteString(applicationName.empty() ? generalSection : applicationName, "skin", skin);
    // UpdateFile's result is passed back as it is, so its error text reaches the caller.
    return document.UpdateFile();
}

TResult<TStyleSkinPlace> PlaceOfStyleSkin(const std::string& skin, const TsStoredSkins& stored)
{
    using TPlace = TResult<TStyleSkinPlace>;
    // An empty value means the first stored skin.
    if (skin.empty())
        return TStyleSkinPlace{{}, stored.Items.front().Name};
    // Built-in names are tried before paths, so a value that is both a built-in name and a folder
    // picks the built-in skin.
    if (std::string builtIn = BuiltInSkinNamed(stored, skin); !builtIn.empty())
        return TStyleSkinPlace{{}, std::move(builtIn)};
    const QFileInfo path(QDir::cleanPath(FileText(skin)));
    // A manager finds a packed skin by its name + ".vpk" only, in this case.
    const bool packed = path.isFile();
    // Only an existing file is held to the ending, and the match is case-sensitive: "vpk" passes
    // and "VPK" is refused. A folder skips this check.
    if (packed && path.suffix() != QStringLiteral("vpk"))
        return TPlace::Failure(FileBytes(path.absoluteFilePath()) + " is a file whose name does not end in .vpk");
    TsSkinModel trial;
    // Exceptions thrown while loading become the failure text, just like an ordinary load error.
    try {
        if (const TResult<> loaded = LoadSkinFromPath(trial, FileBytes(path.absoluteFilePath())); !loaded)
            return TPlace::Failure(loaded.Error());
    } catch (const std::exception& error) {
        return TPlace::Failure(error.what());
    }
    // For a packed file the name drops its ending: /skins/Blue.vpk gives Directory /skins and Name
    // Blue. The folder /skins/Blue gives the same pair.
    return TStyleSkinPlace{FileBytes(path.absolutePath()), FileBytes(packed ? path.completeBaseName() : path.fileName())};
}

std::string BuiltInSkinNamed(const TsStoredSkins& stored, const std::string& value)
{
    const QString wanted = QString::fromStdString(value);
    for (const TsStoredSkin& skin : stored.Items) {
        std::string_view shortName = skin.Name;
        // Strips the ending so "Dark (internal)" also matches "dark". The stored full name is
        // returned, and the first match in Items order wins.
        if (shortName.ends_with(internalSuffix))
            shortName.remove_suffix(internalSuffix.size());
        if (wanted.compare(QString::fromStdString(skin.Name), Qt::CaseInsensitive) == 0
            || wanted.compare(QString::fromUtf8(shortName.data(), qsizetype(shortName.size())), Qt::CaseInsensitive) == 0)
            return skin.Name;
    }
    return {};
}
