/*
 * Implements a speed button showing a solid colour swatch, with a matching plain icon for
 * unskinned painting. MakeGlyph rebuilds both whenever the colour, the image size or the skin
 * changes. A click opens the colour dialog. A new colour is stored and reported through OnChange.
 */
#include "controls/widgets/sColorSelect.h"

#include "graphics/sGraphUtils.h"
#include "platform/Dialogs.h"

#include <QIcon>
#include <QPixmap>

#include <algorithm>

TsColorSelect::TsColorSelect(QWidget* parent) : TsSpeedButton(parent)
{
    MakeGlyph();
    connect(this, &QToolButton::clicked, this, &TsColorSelect::ChooseColor);
}

void TsColorSelect::SetColorValue(TColor value)
{
    // The same colour skips rebuilding the glyph.
    if (value == colorValue_)
        return;
    colorValue_ = value;
    MakeGlyph();
}

void TsColorSelect::SetImageSize(int width, int height)
{
    // Negative sizes are clamped to 0.
    imgWidth_ = std::max(width, 0);
    imgHeight_ = std::max(height, 0);
    MakeGlyph();
}

void TsColorSelect::SkinChanged()
{
    MakeGlyph();
}

// The swatch, its four corner pixels in the key colour.
void TsColorSelect::MakeGlyph()
{
    Look.Glyph = NewBitmap24(imgWidth_, imgHeight_);
    Look.NumGlyphs = 1;
    const TRect whole{0, 0, imgWidth_, imgHeight_};
    FillRectColor(Look.Glyph, whole, colorValue_);
    for (const TRect& corner : {TRect{0, 0, 1, 1}, TRect{imgWidth_ - 1, 0, imgWidth_, 1},
                                TRect{0, imgHeight_ - 1, 1, imgHeight_},
                                TRect{imgWidth_ - 1, imgHeight_ - 1, imgWidth_, imgHeight_}})
        FillRectColor(Look.Glyph, corner, clFuchsia);
    QPixmap icon(imgWidth_, imgHeight_); // what the tool button shows without a skin
    icon.fill(ToQColor(colorValue_));
    setIcon(QIcon(icon));
    setIconSize(icon.size());
    // The skinned look is invalidated so the new swatch is used.
    SkinData.Invalidate();
    update();
}

void TsColorSelect::ChooseColor()
{
    const std::optional<std::uint32_t> chosen = AppDialogs().SelectColor(ColorToRGB(colorValue_));
    // A cancelled dialog or an unchanged colour neither changes the button nor calls OnChange.
    if (!chosen || TColor(*chosen) == colorValue_)
        return;
    SetColorValue(TColor(*chosen));
    if (OnChange)
        OnChange();
}
