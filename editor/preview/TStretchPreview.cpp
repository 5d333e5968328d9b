/*
 * Shows a border picture sliced by the engine at three fixed sizes, side by side. ShowPicture
 * builds a border mask belonging to the widget's own manager and fits the layout to the picture.
 * It then hands a painting function to PaintItems, which rebuilds every item over a checkerboard
 * and repaints. ShowNothing runs the same path with no painting.
 */
#include "editor/preview/TStretchPreview.h"

#include "engine/sSkinLoader.h"
#include "engine/sSkinManager.h"
#include "graphics/BackgroundRef.h"
#include "graphics/PixelRows.h"
#include "graphics/sGraphUtils.h"
#include "render/BitmapImage.h"
#include "render/sMaskPaint.h"
#include "skinfiles/sImageValues.h"

#include <QPainter>

namespace {

constexpr int gap = 6;

} // namespace

TStretchPreview::TStretchPreview(QWidget* parent) : QWidget(parent), manager_(std::make_unique<TsSkinManager>())
{
    // The width is 6 + 54 + 102 + 166 = 328. The height is the tallest item, 64, plus a gap above
    // and below: 76.
    int width = gap;
    for (const QSize& size : ItemSizes)
        width += size.width() + gap;
    setMinimumSize(width, ItemSizes.back().height() + 2 * gap);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

TStretchPreview::~TStretchPreview() = default;

void TStretchPreview::ShowPicture(const std::shared_ptr<TBitmap>& picture, const TsImageValue& layout)
{
    TsMaskData mask;
    mask.Bmp = picture;
    mask.Manager = manager_.get();
    mask.ImgType = itisaBorder;
    // Laid out as a load lays it out: cut to the picture, bands to the frame.
    TsImageValue shown = layout;
    TsGeometryNotes unheard;
    // A null picture counts as 0 × 0. The notes of what clamping changed are discarded here.
    ClampToMaster(shown, picture ? picture->Width() : 0, picture ? picture->Height() : 0, unheard);
    ClampFramesAndBands(shown, unheard);
    SetMaskLayout(mask, shown);
    // A mask drawn only for active controls is shown in state 1, since state 0 would show nothing
    // of it.
    const int state = (mask.StretchMode & bfActiveOnly) ? 1 : 0;
    PaintItems([&](TBitmap& item, const TRect& whole) {
        PaintBorderMask(item, whole, true, true, state, mask, MakeBackgroundRef(&item, 0, 0));
    });
}

void TStretchPreview::ShowNothing()
{
    PaintItems([](TBitmap&, const TRect&) {});
}

template <typename Paint>
void TStretchPreview::PaintItems(Paint paint)
{
    items_.clear();
    for (const QSize& size : ItemSizes) {
        // Over a checkerboard, what the picture leaves clear shows as clear.
        TBitmap item = OverCheckerboard(NewBitmap32(size.width(), size.height()));
        const TRect whole{0, 0, size.width(), size.height()};
        paint(item, whole);
        items_.push_back(std::move(item));
    }
    update();
}

void TStretchPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    int x = gap;
    for (const TBitmap& item : items_) {
        painter.drawImage(x, gap, BitmapImage(item));
        x += item.Width() + gap;
    }
}
