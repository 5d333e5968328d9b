#pragma once

#include "controls/adapters/ovMainWnd.h"

// Plain frames (panels): the section chosen from the frame's bevels.
class TovPanelWnd : public TovMainWnd
{
public:
    using TovMainWnd::TovMainWnd;
    void ApplySkinLook() override;
    // "GROUPBOX", "PANEL", "PANEL_LOW" or "CHECKBOX" for the frame's shape and shadow.
    static const char* SectionOfFrame(const QWidget& frame);

protected:
    void Install(bool refreshFrame) override;
    bool PaintWindow(QPaintEvent& event) override;
    bool PaintsOnCanvas() const override { return true; }
};
