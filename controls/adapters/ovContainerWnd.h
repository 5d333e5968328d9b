#pragma once


#include <vector>
#include "controls/adapters/ovMainWnd.h"

// Containers whose children are adapted by them (tool bars, status bars,
// tab widgets): the section as background, the widget's own drawing over
// it without its native panel.
class TovContainerWnd : public TovMainWnd
{
public:
    using TovMainWnd::TovMainWnd;
    void ApplySkinLook() override;

protected:
    void Install(bool refreshFrame) override;
    bool AdapterProc(QEvent* event) override;
    bool PaintWindow(QPaintEvent& event) override;
    bool UsesAdapterStyle() const override { return true; }
    bool PaintsOnCanvas() const override { return true; }
    // Adapts one child widget when it is of a kind this container serves.
    virtual void AdoptChild(QWidget* child) = 0;
    void Keep(TovAdapterPtr<TovMainWnd> child);

private:
    std::vector<TovAdapterPtr<TovMainWnd>> children_;
};
