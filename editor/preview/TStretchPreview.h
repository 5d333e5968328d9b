#pragma once

#include "graphics/TBitmap.h"

#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class TsSkinManager;
struct TsImageValue;

// A border picture as controls would wear it: the engine's nine-slice
// painting of one layout of a picture at three sizes, side by side, over
// white as the render command paints.
class TStretchPreview : public QWidget
{
public:
    static constexpr int SizeCount = 3;
    static constexpr std::array<QSize, SizeCount> ItemSizes{QSize(48, 24), QSize(96, 40), QSize(160, 64)};

    explicit TStretchPreview(QWidget* parent = nullptr);
    ~TStretchPreview() override;

    // Paints the picture cut and sliced as layout says (an engine layout: see
    // EngineImageValue), in its first state, or its second when it is drawn
    // only for active controls.
    void ShowPicture(const std::shared_ptr<TBitmap>& picture, const TsImageValue& layout);
    // Nothing but the white ground: there is no picture to show.
    void ShowNothing();
    const TBitmap& Item(int size) const { return items_.at(std::size_t(size)); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // White items of each size, each painted over by paint.
    template <typename Paint>
    void PaintItems(Paint paint);

    // The engine paints only pictures that belong to a manager.
    std::unique_ptr<TsSkinManager> manager_;
    std::vector<TBitmap> items_;
};
