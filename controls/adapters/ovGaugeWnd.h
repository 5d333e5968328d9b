#pragma once

#include "controls/adapters/ovMainWnd.h"

// Progress bars: the track from "GAUGE" over the parent's background, the
// part done inside its frame from "PROGRESSH" (from "PROGRESSV", growing
// upwards, for vertical bars), the bar's text centred in the track's colours.
class TovGaugeWnd : public TovMainWnd
{
public:
    using TovMainWnd::TovMainWnd;
    // The part of the inner rectangle that shows the progress made.
    static TRect DonePart(const TRect& inner, int minimum, int maximum, int value, bool vertical);

protected:
    void PaintCache() override;
    void PaintPicture(const TControlCanvas& canvas) override;
    bool PaintsOnCanvas() const override { return true; }
    bool PaintWindow(QPaintEvent& event) override;
};
