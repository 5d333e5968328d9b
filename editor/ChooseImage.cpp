/*
 * Lets the user give an image property a new value through the image selection tool, working
 * either on the skin's master bitmap or on an image file in the skin folder. ChooseImageValue
 * picks the route. With a master bitmap loaded, a value starting with one of the master markers
 * goes to SelectFromMaster, and so does "N/A" when the master-only option is set or the user says
 * yes. Otherwise an empty or "N/A" value first asks for a file, and a value naming a BMP (a PNG
 * for glows) goes to SelectFromFile. Both load their picture into a TFormSelectImage, and runTool
 * turns an accepted result back into text. Every failure shows an error and returns the value it
 * came with.
 */
#include "editor/ChooseImage.h"
#include "editor/document/Latin1Text.h"

#include "editor/document/PictureFiles.h"
#include "editor/pages/PagesHost.h"
#include "editor/document/TSkinDocument.h"
#include "editor/SelectImageDialog.h"
#include "graphics/TBitmap.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "skinfiles/FolderListing.h"
#include "skinfiles/sImageValues.h"
#include "skinfiles/sStoreUtils.h"

#include <QAbstractButton>
#include <QFileInfo>

namespace {

QString fileFilter(TovImgType kind)
{
    switch (kind) {
    // Filters are "description|patterns": textures also accept JPEG, glows take only PNG, and
    // every other kind takes only BMP.
    case itisaTexture: return QStringLiteral("Images (*.bmp, *.jpg)|*.bmp;*.jpg");
    case itisaGlow: return QStringLiteral("PNG Images (*.png)|*.png");
    default: return QStringLiteral("Images (*.bmp)|*.bmp");
    }
}

// A master-bitmap value starts with one of these four characters.
bool isMasterValue(const QString& value)
{
    return value.startsWith(QLatin1Char('#')) || value.startsWith(QLatin1Char('@'))
           || value.startsWith(QLatin1Char('^')) || value.startsWith(QLatin1Char('~'));
}

// The file of that name in the skin folder, found without regard to case; ""
// when there is none.
QString skinFile(const TPagesHost& form, const std::string& name)
{
    if (name.empty())
        return {};
    // An empty name gives "" without listing the folder.
    return FileNameText(FindFileNoCase(FileNameBytes(form.SkinFolder()), name));
}

// The picture of a file, or an error shown and nothing.
bool loadPicture(const QString& fileName, TBitmap& picture)
{
    const QString error = LoadPictureFile(fileName, picture);
    if (!error.isEmpty())
        AppDialogs().Error(error);
    // An empty error text is the only sign that the picture loaded.
    return error.isEmpty();
}

// Lets the user pick an image file; its "!" value, or nothing when cancelled.
std::optional<QString> pickImageFile(const TPagesHost& form, TovImgType kind)
{
    FileDialogOptions options;
    options.Filter = fileFilter(kind);
    options.InitialDir = form.SkinFolder();
    options.FileMustExist = true;
    const std::optional<QString> chosen = AppDialogs().OpenFile(options);
    if (!chosen)
        return std::nullopt;
    // When FileInSkinFolder gives nothing, the result is the same as a cancel.
    const std::optional<QString> name = FileInSkinFolder(*chosen, form.SkinFolder());
    if (!name)
        return std::nullopt;
    TsFileImageValue file;
    file.FileName = Latin1(*name);
    // A new value names one image of the chosen file, of the property's kind.
    file.ImageCount = 1;
    file.Kind = kind;
    return Latin1(FormatFileValue(file));
}

// Shows the tool and gives the accepted value, or value when cancelled or
// when the accepted fields cannot be written.
template <typename WriteValue>
QString runTool(TFormSelectImage& tool, const QString& value, WriteValue writeValue)
{
    tool.ShowModal();
    QString result = value;
    // The tool's text is taken only when the tool was accepted and the text is not empty. An empty
    // text keeps the old value.
    if (tool.Accepted) {
        const std::string written = writeValue();
        if (!written.empty())
            result = Latin1(written);
    }
    // The tool's settings are saved whether it was accepted or not.
    tool.SaveSettings();
    return result;
}

} // namespace

QString ChooseImageValue(TPagesHost& form, const QString& value, TovImgType kind, QAbstractButton* resetButton)
{
    QString result = value;
    // The master route needs a master bitmap that is loaded and not empty; an empty value never
    // takes it.
    const bool masterLoaded = form.Document().MasterBitmap && !form.Document().MasterBitmap->Empty();
    bool fromMaster = false;
    if (masterLoaded && !value.isEmpty()) {
        // "N/A" goes to the master without a question when the master-only option is set.
        // Otherwise the user's answer decides.
        fromMaster = isMasterValue(value)
                     || (value == ImageValueNone
                         && (form.MasterBitmapOnly()
                             || AppDialogs().Confirm(QStringLiteral("Do you want to select image from MasterBitmap?"))));
    }
    if (fromMaster) {
        result = SelectFromMaster(form, value, kind);
    } else {
        if (value.isEmpty() || value == ImageValueNone) {
            const std::optional<QString> picked = pickImageFile(form, kind);
            // Cancelling the file choice returns the old value and leaves the reset button as it
            // was.
            if (!picked)
                return value;
            result = *picked;
        }
        // The search is case-sensitive. Only a value holding the upper-case extension goes to the
        // tool; any other keeps just the text before its first "!", empty parts skipped, so "!x"
        // gives "x".
        if (result.contains(kind == itisaGlow ? QStringLiteral(".PNG") : QStringLiteral(".BMP")))
            result = SelectFromFile(form, result, kind);
        else
            // A JPEG pattern is stored by its bare name.
            result = result.split(QLatin1Char('!'), Qt::SkipEmptyParts).value(0);
    }
    // An empty value that stays empty comes back as "N/A".
    if (result.isEmpty() && value.isEmpty())
        result = ImageValueNone;
    if (resetButton)
        resetButton->setEnabled(result != ImageValueNone);
    return result;
}

QString SelectFromMaster(TPagesHost& form, const QString& value, TovImgType kind)
{
    // Glow values come back unchanged.
    if (kind == itisaGlow)
        return value;
    // The master bitmap's file name is read from the GLOBALINFO section and looked up in the skin
    // folder.
    const QString masterName = form.Document().Read(QStringLiteral("GLOBALINFO"), QStringLiteral("MASTERBITMAP"), QString());
    const QString masterFile = skinFile(form, Latin1(masterName));
    if (masterFile.isEmpty()) {
        AppDialogs().Error(QStringLiteral("Master bitmap does not exists!"));
        return value;
    }
    auto master = std::make_unique<TBitmap>();
    if (!loadPicture(masterFile, *master))
        return value;
    // Reloaded from disk on every call, so the tool and the document show the file as it is now.
    form.Document().MasterBitmap = std::move(master);

    TFormSelectImage tool(form.SettingsFile(), form.HostWindow());
    tool.SetToolImage(*form.Document().MasterBitmap);
    tool.Mode = kind;
    // A malformed value throws EConvertError, which is shown, and the old value is kept.
    try {
        tool.LoadMasterValue(Latin1(value));
    } catch (const EConvertError& error) {
        AppDialogs().Error(QLatin1String(error.what()));
        return value;
    }
    // The lambda holds the tool by reference; runTool calls it while the tool still exists.
    return runTool(tool, value, [&tool] { return tool.MasterValue(); });
}

QString SelectFromFile(TPagesHost& form, const QString& value, TovImgType kind)
{
    TsFileImageValue file;
    try {
        // A value that does not parse as an "!" file value is shown as an error and kept.
        file = ParseFileValue(Latin1(value));
    } catch (const EConvertError& error) {
        AppDialogs().Error(QLatin1String(error.what()));
        return value;
    }
    const QString fileName = skinFile(form, file.FileName);
    if (fileName.isEmpty()) {
        AppDialogs().Error(QStringLiteral("Can't find file"));
        return value;
    }
    TBitmap picture;
    if (!loadPicture(fileName, picture))
        return value;

    TFormSelectImage tool(form.SettingsFile(), form.HostWindow());
    tool.SetToolImage(picture);
    tool.Mode = TFormSelectImage::smBorder;
    // Border widths are offered for borders and glows only.
    tool.ShowBorderWidths = kind == itisaBorder || kind == itisaGlow;
    tool.LoadFileValue(file);
    // The new value keeps the parsed file name and the property's kind.
    return runTool(tool, value, [&tool, &file, kind] { return tool.FileValue(file.FileName, kind); });
}
