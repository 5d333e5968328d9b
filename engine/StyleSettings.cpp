#include "engine/StyleSettings.h"

#include "engine/sStoredSkins.h"
#include "skinfiles/TMemIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

constexpr const char* generalSection = "General";
constexpr std::string_view internalSuffix = " (internal)";
// A settings file holds a handful of lines; anything this large is not one.
constexpr qint64 largestSettingsFile = 1 << 20;

// The key of the program's section if it has it, else of [General], else def.
int ReadSetting(const TMemIniFile& document, const std::string& application, const char* key, int def)
{
    def = document.ReadInteger(generalSection, key, def);
    return application.empty() ? def : document.ReadInteger(application, key, def);
}

bool ReadSetting(const TMemIniFile& document, const std::string& application, const char* key, bool def)
{
    def = document.ReadBool(generalSection, key, def);
    return application.empty() ? def : document.ReadBool(application, key, def);
}

std::string ReadSetting(const TMemIniFile& document, const std::string& application, const char* key)
{
    std::string value = document.ReadString(generalSection, key, "");
    return application.empty() ? value : document.ReadString(application, key, value);
}

} // namespace

std::string StyleIniPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QFile::encodeName(folder + QStringLiteral("/vespira/style.ini")).toStdString();
}

TStyleSettings ResolveStyleSettings(const std::string& environmentSkin, const TMemIniFile& document,
                                    const std::string& applicationName)
{
    TStyleSettings settings;
    settings.Skin = environmentSkin.empty() ? ReadSetting(document, applicationName, "skin") : environmentSkin;
    settings.Hue = std::clamp(ReadSetting(document, applicationName, "hue", 0), -360, 360);
    settings.Saturation = std::clamp(ReadSetting(document, applicationName, "saturation", 0), -100, 100);
    settings.TitleBars = ReadSetting(document, applicationName, "titlebars", false);
    return settings;
}

TMemIniFile ReadStyleIni(const std::string& fileName)
{
    TMemIniFile document;
    const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(fileName)));
    if (file.isFile() && file.size() <= largestSettingsFile)
        document.LoadFromFile(fileName);
    document.SetFileName(fileName);
    return document;
}

TStyleSettings CurrentStyleSettings(const std::string& applicationName)
{
    return ResolveStyleSettings(qEnvironmentVariable("VESPIRA_SKIN").toStdString(), ReadStyleIni(StyleIniPath()),
                                applicationName);
}

TResult<> WriteStyleSkin(const std::string& fileName, const std::string& skin, const std::string& applicationName)
{
    const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(fileName)));
    if (file.exists() && !file.isFile())
        return TResult<>::Failure(fileName + " is not a file");
    if (file.exists() && file.size() > largestSettingsFile)
        return TResult<>::Failure(fileName + " is too large to be a settings file");
    if (!QDir().mkpath(file.absolutePath()))
        return TResult<>::Failure("cannot create the folder of " + fileName);
    // A file that is there but cannot be read is not replaced: its other lines would be lost.
    TMemIniFile document;
    if (file.exists() && !document.LoadFromFile(fileName))
        return TResult<>::Failure("cannot read " + fileName);
    document.SetFileName(fileName);
    document.WriteString(applicationName.empty() ? generalSection : applicationName, "skin", skin);
    return document.UpdateFile();
}

std::string BuiltInSkinNamed(const TsStoredSkins& stored, const std::string& value)
{
    const QString wanted = QString::fromStdString(value);
    for (const TsStoredSkin& skin : stored.Items) {
        std::string_view shortName = skin.Name;
        if (shortName.ends_with(internalSuffix))
            shortName.remove_suffix(internalSuffix.size());
        if (wanted.compare(QString::fromStdString(skin.Name), Qt::CaseInsensitive) == 0
            || wanted.compare(QString::fromUtf8(shortName.data(), qsizetype(shortName.size())), Qt::CaseInsensitive) == 0)
            return skin.Name;
    }
    return {};
}
