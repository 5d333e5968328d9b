#pragma once

#include "controls/widgets/sSkinnedControl.h"

#include <QGroupBox>

#include <string>

enum TsGroupCaptionLayout { clTopLeft, clTopCenter, clTopRight };

// The skinned group box: its frame from half the caption's height down, the
// caption on a plate of CaptionSkin (else of "CHECKBOX" over a parent that
// offers a bitmap, else the parent's colour).
class TsGroupBox : public TsSkinnedControl<QGroupBox>
{
    Q_OBJECT

public:
    explicit TsGroupBox(QWidget* parent = nullptr);
    TsGroupBox(const QString& title, QWidget* parent = nullptr);

    TsGroupCaptionLayout CaptionLayout = clTopLeft;
    int CaptionYOffset = 0;
    std::string CaptionSkin;

    // The caption plate in the box's coordinates.
    TRect CaptionRect() const;

protected:
    void PaintCache(TBitmap& cache) override;

private:
    void PaintCaptionPlate(TBitmap& cache, const TRect& plate, const BackgroundRef& parent) const;
};
