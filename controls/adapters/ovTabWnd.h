#pragma once

#include "controls/adapters/ovContainerWnd.h"

// A page of a tab widget (and the stack holding them): the parent's
// background passed on to skinned children.
class TovPageWnd : public TovMainWnd
{
public:
    using TovMainWnd::TovMainWnd;
};

// The scroll arrows of an adapted tab bar, painted as a skinned page
// control paints its own over the bar's cache.
class TovTabScrollWnd : public TovMainWnd
{
public:
    using TovMainWnd::TovMainWnd;

protected:
    void PaintCache() override;
    void PaintPicture(const TControlCanvas& canvas) override;
    bool PaintsOnCanvas() const override { return true; }
    bool PaintWindow(QPaintEvent& event) override;
};

// Tab bars: inactive tabs from "TABTOP" ("TABBOTTOM", "TABLEFT",
// "TABRIGHT" by the tabs' side), hot under the mouse, the current tab last
// in state 2, captions in the tab section's colours.
class TovTabControlWnd : public TovMainWnd
{
public:
    using TovMainWnd::TovMainWnd;
    // The section of the tabs for the bar's shape.
    std::string TabSection() const;

protected:
    void PaintCache() override;
    void PaintPicture(const TControlCanvas& canvas) override;
    bool PaintsOnCanvas() const override { return true; }
    bool PaintWindow(QPaintEvent& event) override;
    bool AdapterProc(QEvent* event) override;

private:
    void PaintTab(const TControlCanvas& canvas, int index, int state);

    int hotTab_ = -1;
};

// Tab widgets: the page area from "PAGECONTROL" (or its BOTTOM, LEFT,
// RIGHT variant by the tab position); the tab bar and the pages adapted.
class TovPageControlWnd : public TovContainerWnd
{
public:
    using TovContainerWnd::TovContainerWnd;
    std::string BodySection() const;

protected:
    void PaintCache() override;
    void PaintPicture(const TControlCanvas& canvas) override;
    bool PaintWindow(QPaintEvent& event) override;
    void AdoptChild(QWidget* child) override;
};
