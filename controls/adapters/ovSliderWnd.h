#pragma once

#include "controls/adapters/ovMainWnd.h"

// Plain sliders: the track bar's look (the "TRACKBAR" section, its channel,
// ticks and thumb); Qt's own handling of the mouse and the keys hits the
// thumb where it is drawn.
class TovSliderWnd : public TovMainWnd
{
public:
    using TovMainWnd::TovMainWnd;

protected:
    void PaintCache() override;
    void PaintPicture(const TControlCanvas& canvas) override;
    bool PaintsOnCanvas() const override { return true; }
    bool PaintWindow(QPaintEvent& event) override;
    bool UsesAdapterStyle() const override { return true; }
    QStyle* AdapterStyle() const override;
};
