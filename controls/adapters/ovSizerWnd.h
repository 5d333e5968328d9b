#pragma once

#include "controls/adapters/ovMainWnd.h"

// Size grips: the GLOBALINFO "GRIPIMAGE" glyph at the bottom-right over the
// parent's background.
class TovSizerWnd : public TovMainWnd
{
public:
    using TovMainWnd::TovMainWnd;

protected:
    void PaintCache() override;
    bool PaintWindow(QPaintEvent& event) override;
};
