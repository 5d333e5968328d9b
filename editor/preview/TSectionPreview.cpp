/*
 * Paints one section of the skin under edit as the engine would, using a skin manager of its own
 * that each ShowSection rebuilds from the skin folder. Load puts a load failure or a missing
 * section into error_. PaintItems then fills items_ and captions_ size by size and look by look,
 * and PaintGlyphs draws one frame strip per glyph mask. When the file changed but the same
 * section's pictures come out identical, a hint says why. paintEvent draws either the error or the
 * captioned grid with the glyph strips below it.
 */
#include "editor/preview/TSectionPreview.h"

#include "editor/document/Latin1Text.h"
#include "editor/widgets/NamedWidget.h"
#include "engine/sSkinLoader.h"
#include "engine/sSkinManager.h"
#include "graphics/BackgroundRef.h"
#include "graphics/sGraphUtils.h"
#include "render/BitmapImage.h"
#include "render/sBitmapCopy.h"
#include "render/sMaskPaint.h"
#include "render/sSectionPaint.h"
#include "render/sSkinText.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cstring>

namespace {

constexpr int gap = 6;
constexpr int labelWidth = 64;
// Indexed by look: 0 normal, 1 hot, 2 pressed, 3 disabled, matching LookCount.
const char* const lookNames[TSectionPreview::LookCount] = {"normal", "hot", "pressed", "disabled"};
// A glyph may be as large as the master bitmap: the preview shows the top
// left of at most this many frames of at most this size.
constexpr int glyphPreviewSide = 128;
constexpr int glyphPreviewFrames = 16;

// Bitmaps differing in size or pixel format are unequal. Otherwise only width × BytesPerPixel
// bytes of each row are compared.
bool SamePixels(const TBitmap& a, const TBitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.PixelFormat() != b.PixelFormat())
        return false;
    const std::size_t rowBytes = std::size_t(a.Width()) * std::size_t(a.BytesPerPixel());
    for (int y = 0; y < a.Height(); ++y) {
        if (std::memcmp(a.ScanLine(y), b.ScanLine(y), rowBytes) != 0)
            return false;
    }
    return true;
}

// A glyph mask appearing or vanishing changes the length. std::equal then compares pair by pair in
// order.
bool SamePictures(const std::vector<TBitmap>& a, const std::vector<TBitmap>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SamePixels);
}

TBitmap WhiteBitmap(int width, int height)
{
    TBitmap bitmap = NewBitmap24(width, height);
    FillRectColor(bitmap, TRect{0, 0, width, height}, clWhite);
    return bitmap;
}

} // namespace

TSectionPreview::TSectionPreview(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    hint_ = Named(new QLabel, "PreviewHint");
    hint_->setWordWrap(true);
    layout->addStretch(1);
    layout->addWidget(hint_);
    // Room for the look label plus the three sizes and their gaps: 6 + 64 + 54 + 102 + 166 = 392
    // pixels wide. The four rows are each the largest height plus a gap, with 60 more for the
    // hint: 4 × 54 + 60 = 276 high.
    int width = gap + labelWidth;
    for (const QSize& size : ItemSizes)
        width += size.width() + gap;
    setMinimumSize(QSize(width, LookCount * (ItemSizes.back().height() + gap) + 60));
}

TSectionPreview::~TSectionPreview() = default;

// The disabled look (3) paints in state 0, and the other looks map to themselves.
int TSectionPreview::StateOfLook(int look) { return look == 3 ? 0 : look; }

const TBitmap& TSectionPreview::Item(int size, int look) const
{
    // Laid out size-major: size 1, look 2 is index 1 × 4 + 2 = 6. at() throws when nothing was
    // painted, as after a failed load.
    return items_.at(std::size_t(size * LookCount + look));
}

QString TSectionPreview::Hint() const { return hint_->text(); }

void TSectionPreview::Clear()
{
    manager_.reset();
    items_.clear();
    captions_.clear();
    glyphs_.clear();
    error_.clear();
    hint_->clear();
    update();
}

void TSectionPreview::ShowSection(const std::string& skinFolder, const QString& section, bool changed)
{
    // The old pictures are moved aside before clearing so that the new ones can be compared with
    // them.
    std::vector<TBitmap> before = std::move(items_);
    std::vector<TBitmap> glyphsBefore = std::move(glyphs_);
    const bool sameSection = section == section_;
    items_.clear();
    captions_.clear();
    glyphs_.clear();
    hint_->clear();
    section_ = section;
    if (Load(skinFolder, section)) {
        const int index = manager_->SectionIndexOf(Latin1(section));
        PaintItems(index);
        PaintGlyphs(index);
        // The hint appears only when the file changed, the section is the one shown last time, and
        // both items and glyphs are pixel-identical. Switching sections never shows it.
        if (changed && sameSection && SamePictures(before, items_) && SamePictures(glyphsBefore, glyphs_))
            hint_->setText(NoChangeReason(index));
    }
    update();
}

bool TSectionPreview::Load(const std::string& skinFolder, const QString& section)
{
    // A skin that stopped loading shows why, never the pictures of before.
    manager_ = std::make_unique<TsSkinManager>();
    error_.clear();
    try {
        // Failures arrive either as an error result or as ESkinLoadError, and both end up in
        // error_.
        if (const TResult<> loaded = LoadSkinIntoManager(*manager_, skinFolder); !loaded)
            error_ = Latin1(loaded.Error());
    } catch (const ESkinLoadError& e) {
        error_ = QString::fromLatin1(e.what());
    }
    // A missing section is checked only after the skin loaded, so a load error is never replaced
    // by it.
    if (error_.isEmpty() && manager_->SectionIndexOf(Latin1(section)) < 0)
        error_ = QStringLiteral("The skin has no section ") + section + QLatin1Char('.');
    if (!error_.isEmpty())
        return false;
    return true;
}

// Each item as the render command paints it: over white, centre filled,
// the bitmap its own parent background.
void TSectionPreview::PaintItems(int sectionIndex)
{
    const std::string name = Latin1(section_);
    for (const QSize& size : ItemSizes) {
        for (int look = 0; look < LookCount; ++look) {
            // Each item starts white and is its own background reference, so what the section
            // leaves unpainted shows as white.
            TBitmap item = WhiteBitmap(size.width(), size.height());
            const TRect whole{0, 0, size.width(), size.height()};
            PaintSectionItem(sectionIndex, name, MakeBackgroundRef(&item, 0, 0), -1, -1, manager_.get(), item,
                             TPoint{0, 0}, whole, StateOfLook(look), true);
            // The item without a caption is kept for Item(), and the caption goes onto a copy.
            TBitmap captioned = item;
            TsTextCanvas canvas{captioned, QApplication::font(), clBlack};
            // The caption call is passed look != 3 and whether the look is hot or pressed (1 or
            // 2).
            WriteSectionText(canvas, name, look != 3, manager_.get(), look == 1 || look == 2, sectionIndex,
                             Qt::AlignCenter, whole);
            items_.push_back(std::move(item));
            captions_.push_back(std::move(captioned));
        }
    }
}

// Every glyph picture of the section, its frames side by side.
void TSectionPreview::PaintGlyphs(int sectionIndex)
{
    const std::string name = manager_->SectionArray[std::size_t(sectionIndex)].SectionName;
    for (const TsMaskData& mask : manager_->MaskArray) {
        // Only this section's glyph masks with at least one frame get a strip.
        if (mask.ImgType != itisaGlyph || mask.SectionName != name || mask.ImageCount <= 0)
            continue;
        // Each frame is clamped to 1..128 pixels a side, and at most 16 frames are drawn, so a
        // glyph as large as the master bitmap cannot produce a huge strip.
        const int width = std::clamp(StateWidth(mask), 1, glyphPreviewSide);
        const int height = std::clamp(StateHeight(mask), 1, glyphPreviewSide);
        const int frames = std::min<int>(mask.ImageCount, glyphPreviewFrames);
        // Each frame takes its width plus one white column. For example, width 20 with 3 frames
        // gives a 63-pixel strip, with frames at x 0, 21 and 42.
        TBitmap strip = WhiteBitmap((width + 1) * frames, height);
        for (int state = 0; state < frames; ++state) {
            TBitmap frame = WhiteBitmap(width, height);
            PaintGlyphMask(frame, TPoint{0, 0}, state, MakeBackgroundRef(&frame, 0, 0), mask, 1);
            CopyBitmapRect(strip, TRect{state * (width + 1), 0, state * (width + 1) + width, height}, frame,
                           TRect{0, 0, width, height});
        }
        glyphs_.push_back(std::move(strip));
    }
}

QString TSectionPreview::NoChangeReason(int sectionIndex) const
{
    const QString start = QStringLiteral("No visible change in ") + section_ + QStringLiteral(": ");
    const int border = manager_->SectionArray[std::size_t(sectionIndex)].BorderIndex;
    // A border mask whose stretch mode has bfFillCenter covers the item's centre, which hides
    // colour, gradient and texture edits.
    if (manager_->IsValidMask(border) && (manager_->MaskArray[std::size_t(border)].StretchMode & bfFillCenter))
        return start + QStringLiteral("the border picture's filled centre covers the colour, gradient and texture; "
                                      "\"Let the colour show\" beside the colour clears it.");
    return start + QStringLiteral("the edit does not reach what this section paints.");
}

void TSectionPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // An error replaces the whole picture area, and no items or glyphs are drawn.
    if (!error_.isEmpty()) {
        painter.drawText(rect().adjusted(gap, gap, -gap, -gap), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         error_);
        return;
    }
    // One row for each look, the three sizes side by side.
    int y = gap;
    // Rows are spaced by the tallest size (48 + 6), so smaller items leave space below. The glyph
    // strips start at the y after the last row.
    for (int look = 0; look < LookCount && !captions_.empty(); ++look) {
        painter.drawText(QRect(gap, y, labelWidth, ItemSizes.back().height()), Qt::AlignLeft | Qt::AlignVCenter,
                         QLatin1String(lookNames[look]));
        int x = gap + labelWidth;
        for (int size = 0; size < SizeCount; ++size) {
            const TBitmap& item = captions_[std::size_t(size * LookCount + look)];
            painter.drawImage(x, y, BitmapImage(item));
            x += item.Width() + gap;
        }
        y += ItemSizes.back().height() + gap;
    }
    int x = gap;
    for (const TBitmap& strip : glyphs_) {
        painter.drawImage(x, y, BitmapImage(strip));
        x += strip.Width() + gap;
    }
}
