/*
 * Paints the picture of a pattern value, tiled, over a panel rectangle. A texture value ("~", or
 * any value containing "#") is cut from the document's master bitmap. Any other value is loaded as
 * a picture file from the skin folder. When any step yields no image, PaintPatternPreview returns
 * false without painting.
 */
#include "editor/preview/PatternPreview.h"

#include "editor/ChooseImage.h"
#include "editor/document/PictureFiles.h"
#include "editor/pages/PagesHost.h"
#include "editor/document/TSkinDocument.h"
#include "graphics/TBitmap.h"
#include "graphics/TRect.h"
#include "platform/FileNames.h"
#include "render/BitmapImage.h"
#include "skinfiles/FolderListing.h"
#include "skinfiles/sImageValues.h"
#include "skinfiles/sStoreUtils.h"

#include <QPainter>

#include <optional>

namespace {

// The rectangle of a texture value ("~", or the legacy "#"); nothing when its
// numbers cannot be read.
std::optional<TRect> TextureRectangle(const std::string& value)
{
    std::optional<TsImageValue> image;
    // A "~" value is parsed strictly and may throw. A legacy value reports failure by an empty
    // result instead.
    if (value.front() == '~') {
        try {
            image = ParseTextureValue(value);
        } catch (const EConvertError&) {
            return std::nullopt;
        }
    } else {
        image = ParseLegacyValue(value);
    }
    if (!image)
        return std::nullopt;
    return TRect{image->Left, image->Top, image->Right, image->Bottom};
}

// The master bitmap's part within the rectangle, or an empty image.
QImage MasterPiece(const TBitmap& master, const TRect& rectangle)
{
    // Clipping to the bitmap keeps copy() inside the master. A rectangle wholly outside it gives
    // an empty image, which the caller treats as nothing to show.
    const QRect piece = QRect(rectangle.Left, rectangle.Top, rectangle.Width(), rectangle.Height())
                            .intersected(QRect(0, 0, master.Width(), master.Height()));
    return piece.isEmpty() ? QImage() : BitmapImage(master).copy(piece);
}

QImage FilePicture(const TPagesHost& form, const std::string& value)
{
    // A file value names its file in its first word.
    const std::string name = value.front() == '!' ? ParseFileValue(value).FileName : value;
    const std::string path = FindFileNoCase(FileNameBytes(form.SkinFolder()), name);
    TBitmap picture;
    // The name is matched in the skin folder without regard to case. A non-empty text from
    // LoadPictureFile means the load failed.
    if (path.empty() || !LoadPictureFile(FileNameText(path), picture).isEmpty())
        return {};
    return BitmapImage(picture).copy();
}

} // namespace

bool PaintPatternPreview(QPainter& painter, const QRect& rect, const QString& value, const TPagesHost& form)
{
    if (value.isEmpty() || value == ImageValueNone || !form.Document().MasterBitmap)
        return false;
    const std::string text = value.toLatin1().toStdString();
    QImage tile;
    if (text.front() == '~' || text.find('#') != std::string::npos) {
        if (const std::optional<TRect> rectangle = TextureRectangle(text))
            tile = MasterPiece(*form.Document().MasterBitmap, *rectangle);
    } else {
        // ParseFileValue may throw on a damaged "!" value, which also counts as nothing to show.
        try {
            tile = FilePicture(form, text);
        } catch (const EConvertError&) {
            return false;
        }
    }
    if (tile.isNull())
        return false;
    painter.save();
    painter.setClipRect(rect);
    // Anchoring the brush at the rectangle's corner starts the tiling at its top left, wherever
    // the rectangle lies.
    painter.setBrushOrigin(rect.topLeft());
    painter.fillRect(rect, QBrush(tile));
    painter.restore();
    return true;
}
