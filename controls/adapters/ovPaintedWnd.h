#pragma once

#include "controls/adapters/ovMainWnd.h"

#include <vector>

// Adapters of widgets painted entirely or mostly from their cache.

// Push buttons (and tool buttons): the section in the button's state with
// the caption; the widget never paints itself while skinned.
class TovBtnWnd : public TovMainWnd
{
public:
    using TovMainWnd::TovMainWnd;

    // 2 pushed, 0 disabled, 1 focused, hot or default, else 0.
    int ButtonState() const;
    // The separate drop-down part of a tool button whose menu opens from
    // its arrow; empty for other buttons.
    TRect DropDownRect() const;

protected:
    void PaintCache() override;
    bool PaintWindow(QPaintEvent& event) override;
    // What the button shows over its background, centred in area.
    virtual void PaintContent(TBitmap& cache, int state, TRect area);
    void WriteCaption(TBitmap& cache, int state, TRect area);

private:
    void PaintDropDown(TBitmap& cache, const BackgroundRef& beneath, const TRect& part, int buttonState);
};

// Buttons with an icon: the icon beside the caption. A button whose
// "NumGlyphs" property is above 1 holds that many frames side by side in
// its icon (each of the icon size, the first pixel the key colour): the
// last of at most four shows while pushed, else the first.
class TovBitBtnWnd : public TovBtnWnd
{
public:
    using TovBtnWnd::TovBtnWnd;

protected:
    void PaintContent(TBitmap& cache, int state, TRect area) override;

private:
    static void PaintGlyphFrame(TBitmap& cache, const QPixmap& strip, int glyphs, int frame, TPoint at);
};

// Plain sliders: the track bar's look (the "TRACKBAR" section, its channel,
// ticks and thumb); Qt's own handling of the mouse and the keys hits the
// thumb where it is drawn.
class TovSliderWnd : public TovMainWnd
{
public:
    using TovMainWnd::TovMainWnd;

protected:
    void PaintCache() override;
    bool PaintWindow(QPaintEvent& event) override;
    bool UsesAdapterStyle() const override { return true; }
    QStyle* AdapterStyle() const override;
};

// Stand-alone scroll bars: the skinned scroll bars' look, painted by the
// style the bar wears, which also places the arrows, pages and thumb for
// Qt's own handling where they are drawn.
class TovScrollBarWnd : public TovMainWnd
{
public:
    using TovMainWnd::TovMainWnd;

protected:
    bool PaintWindow(QPaintEvent& event) override;
    bool UsesAdapterStyle() const override { return true; }
    QStyle* AdapterStyle() const override;
};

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
    bool PaintWindow(QPaintEvent& event) override;
};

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
    bool PaintWindow(QPaintEvent& event) override;
    bool HandleSkinCommand(SkinCommandEvent& command) override;
    bool UsesAdapterStyle() const override { return true; }
};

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
};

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
    bool PaintWindow(QPaintEvent& event) override;
};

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
    // Adapts one child widget when it is of a kind this container serves.
    virtual void AdoptChild(QWidget* child) = 0;
    void Keep(TovAdapterPtr<TovMainWnd> child);

private:
    std::vector<TovAdapterPtr<TovMainWnd>> children_;
};

// Framework tool bars: "TOOLBAR" behind "TOOLBUTTON" buttons.
class TovToolBarVCLWnd : public TovContainerWnd
{
public:
    using TovContainerWnd::TovContainerWnd;

protected:
    void AdoptChild(QWidget* child) override;
};

// Framework status bars: "STATUSBAR" with a skinned size grip; each panel
// (a widget placed in the bar) framed by the section's "STATUSPANELMASK",
// the gaps between panels filled from "DIVIDER".
class TovStatusBarWnd : public TovContainerWnd
{
public:
    using TovContainerWnd::TovContainerWnd;

protected:
    void PaintCache() override;
    bool AdapterProc(QEvent* event) override;
    void AdoptChild(QWidget* child) override;

private:
    void PaintPanels(TBitmap& cache);
};

// A page of a tab widget (and the stack holding them): the parent's
// background passed on to skinned children.
class TovPageWnd : public TovMainWnd
{
public:
    using TovMainWnd::TovMainWnd;
};

// Tab bars: inactive tabs from "TABTOP" ("TABBOTTOM", "TABLEFT",
// "TABRIGHT" by the tabs' side), hot under the mouse, the current tab last
// in state 2, captions in the tab section's colours.
// The scroll arrows of an adapted tab bar, painted as a skinned page
// control paints its own over the bar's cache.
class TovTabScrollWnd : public TovMainWnd
{
public:
    using TovMainWnd::TovMainWnd;

protected:
    void PaintCache() override;
    bool PaintWindow(QPaintEvent& event) override;
};

class TovTabControlWnd : public TovMainWnd
{
public:
    using TovMainWnd::TovMainWnd;
    // The section of the tabs for the bar's shape.
    std::string TabSection() const;

protected:
    void PaintCache() override;
    bool PaintWindow(QPaintEvent& event) override;
    bool AdapterProc(QEvent* event) override;

private:
    void PaintTab(TBitmap& cache, int index, int state);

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
    bool PaintWindow(QPaintEvent& event) override;
    void AdoptChild(QWidget* child) override;
};
