#pragma once

#include "controls/adapters/ovMainWnd.h"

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
    bool PaintDevice(TBitmap& device, double ratio) override;
    bool PictureKey(TPaintKey& key) const override;
    bool PaintWindow(QPaintEvent& event) override;
    // What the button shows over its background, centred in area.
    virtual void PaintContent(const TControlCanvas& canvas, int state, TRect area);
    void WriteCaption(const TControlCanvas& canvas, int state, TRect area);

private:
    // The section behind the caption, less a separate drop-down part.
    TRect BodyRect() const;
    void PaintBody(const TControlCanvas& canvas, int state);
    // The drop-down part, the content and the disabled look.
    void PaintFace(const TControlCanvas& canvas, int state);
    void PaintDropDown(const TControlCanvas& canvas, const TRect& part, int buttonState);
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
    void PaintContent(const TControlCanvas& canvas, int state, TRect area) override;
    bool PictureKey(TPaintKey& key) const override;

private:
    // One frame of the strip at the canvas's pixels, its top left corner at the logical point at.
    static void PaintGlyphFrame(const TControlCanvas& canvas, const QPixmap& strip, int glyphs, int frame, TPoint at);
};
