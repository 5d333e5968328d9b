/*
 * Reads picture files for the editor's image tools and brings chosen files into a skin folder.
 * LoadPictureFile reads the whole file, and DecodePicture picks the PNG, BMP or JPEG reader by its
 * leading bytes, turning a decoding error into a message. FileInSkinFolder returns the bare name
 * of a file already in the skin folder. Otherwise it asks before replacing a file of that name in
 * any case, copies the bytes in with WriteFileSafely and warns on each failure.
 */
#include "editor/document/PictureFiles.h"

#include "graphics/BmpReader.h"
#include "graphics/GraphicErrors.h"
#include "graphics/JpegReader.h"
#include "graphics/SafeFileWriter.h"
#include "graphics/ovPNG.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "skinfiles/FolderListing.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>


namespace {

// Checking the length first keeps memcmp from reading past the end of a file shorter than the
// signature, such as an empty one.
bool StartsWith(const QByteArray& bytes, const char* magic, std::size_t length)
{
    return std::size_t(bytes.size()) >= length && std::memcmp(bytes.constData(), magic, length) == 0;
}

// The format is told by the file's first bytes, whatever its name says.
TBitmap DecodePicture(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const std::size_t size = std::size_t(bytes.size());
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) {
        TPNGGraphic png;
        png.LoadFromMemory(data, size);
        return std::move(png.Bitmap());
    }
    if (StartsWith(bytes, "BM", 2))
        return ReadBmp(data, size);
    if (StartsWith(bytes, "\xff\xd8", 2))
        return ReadJpeg(data, size);
    throw EInvalidGraphic("Cannot load image. Unknown picture file format.");
}

} // namespace

QString LoadPictureFile(const QString& fileName, TBitmap& picture)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot open file ") + fileName;
    try {
        picture = DecodePicture(file.readAll());
    } catch (const EInvalidGraphic& error) {
        // picture is assigned only after DecodePicture returns, so on this path it keeps its old
        // contents.
        return QLatin1String(error.what());
    }
    return {};
}

std::optional<QString> FileInSkinFolder(const QString& chosen, const QString& skinFolder)
{
    const QFileInfo source(chosen);
    const QString name = source.fileName();
    // Comparing canonical paths lets another spelling of the skin folder, through a link or "..",
    // count as the folder itself, so nothing is copied.
    if (source.absoluteDir().canonicalPath() == QDir(skinFolder).canonicalPath())
        return name;
    const std::string present = FindFileNoCase(FileNameBytes(skinFolder), FileNameBytes(name));
    // When a same-named file exists and the user declines, nothing is read or written.
    if (!present.empty()
        && !AppDialogs().Confirm(QStringLiteral("The skin folder holds ") + QFileInfo(FileNameText(present)).fileName()
                                 + QStringLiteral(" already. Replace it with ") + chosen + QLatin1Char('?')))
        return std::nullopt;
    QFile file(chosen);
    if (!file.open(QIODevice::ReadOnly)) {
        AppDialogs().Warning(QStringLiteral("Cannot read ") + chosen + QLatin1Char('.'));
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // A file of the same name in another case is replaced, not doubled.
    const QString target = present.empty() ? skinFolder + QLatin1Char('/') + name : FileNameText(present);
    const TResult<> written = WriteFileSafely(FileNameBytes(target), bytes.constData(), std::size_t(bytes.size()));
    if (!written) {
        AppDialogs().Warning(QStringLiteral("Could not copy ") + chosen + QStringLiteral(" into the skin folder.\n")
                             + FileNameText(written.Error()));
        return std::nullopt;
    }
    // The name follows the written file, so choosing "logo.bmp" over an existing "Logo.BMP" gives
    // "Logo.BMP".
    return QFileInfo(target).fileName();
}
