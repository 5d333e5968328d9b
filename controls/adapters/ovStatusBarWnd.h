#pragma once

#include "controls/adapters/ovContainerWnd.h"

// Framework status bars: "STATUSBAR" with a skinned size grip; each panel
// (a widget placed in the bar) framed by the section's "STATUSPANELMASK",
// the gaps between panels filled from "DIVIDER".
class TovStatusBarWnd : public TovContainerWnd
{
public:
    using TovContainerWnd::TovContainerWnd;

protected:
    void PaintCache() override;
    void PaintPicture(const TControlCanvas& canvas) override;
    bool AdapterProc(QEvent* event) override;
    void AdoptChild(QWidget* child) override;

private:
    void PaintPanels(const TControlCanvas& canvas);
};
