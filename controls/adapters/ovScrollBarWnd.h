#pragma once

#include "controls/adapters/ovMainWnd.h"

// Stand-alone scroll bars: the skinned scroll bars' look, painted by the
// style the bar wears, which also places the arrows, pages and thumb for
// Qt's own handling where they are drawn.
class TovScrollBarWnd : public TovMainWnd
{
public:
    using TovMainWnd::TovMainWnd;

    void ApplySkinLook() override;
    void RestoreLook() override;

protected:
    void Install(bool refreshFrame) override;
    bool HandleSkinCommand(SkinCommandEvent& command) override;
    bool PaintWindow(QPaintEvent& event) override;
    bool UsesAdapterStyle() const override { return true; }
    QStyle* AdapterStyle() const override;
};
