#pragma once

#include "controls/adapters/ovMainWnd.h"

// Check boxes and radio buttons: the section without its centre, the check
// glyph of GLOBALINFO for the check state, the caption beside it.
class TovCheckBoxWnd : public TovMainWnd
{
public:
    using TovMainWnd::TovMainWnd;

    // The GLOBALINFO picture for the widget's check state, or -1.
    int CheckGlyph() const;

protected:
    void PaintCache() override;
    void PaintPicture(const TControlCanvas& canvas) override;
    bool PaintsOnCanvas() const override { return true; }
    bool PictureKey(TPaintKey& key) const override;
    bool PaintWindow(QPaintEvent& event) override;
};
