#pragma once

#include "controls/adapters/ovMainWnd.h"

// Group boxes: the section under the frame, the title drawn by the widget.
// Skinned children ask for the caption's height (SkinCmdGetManager, which a
// group box answers with it) and the form hears of new children.
class TovGroupBoxWnd : public TovMainWnd
{
public:
    using TovMainWnd::TovMainWnd;
    void ApplySkinLook() override;
    bool AdapterProc(QEvent* event) override;
    // The height of the title line; 0 without a title.
    int CaptionHeight() const;

protected:
    void PaintCache() override;
    void PaintPicture(const TControlCanvas& canvas) override;
    bool PaintsOnCanvas() const override { return true; }
    bool PaintWindow(QPaintEvent& event) override;
    bool HandleSkinCommand(SkinCommandEvent& command) override;
    bool UsesAdapterStyle() const override { return true; }
};
