#pragma once

#include "controls/widgets/sSpeedButton.h"

#include <functional>

// A speed button whose glyph is a swatch of ColorValue with rounded (key
// colour) corners; a click asks the dialogs service for a colour.
class TsColorSelect : public TsSpeedButton
{
    Q_OBJECT

public:
    explicit TsColorSelect(QWidget* parent = nullptr);

    TColor ColorValue() const { return colorValue_; }
    void SetColorValue(TColor value);
    int ImgWidth() const { return imgWidth_; }
    int ImgHeight() const { return imgHeight_; }
    void SetImageSize(int width, int height);

    std::function<void()> OnChange;

protected:
    void SkinChanged() override;

private:
    void MakeGlyph();
    void ChooseColor();

    TColor colorValue_ = clBlack;
    int imgWidth_ = 15;
    int imgHeight_ = 15;
};
