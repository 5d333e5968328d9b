#pragma once

#include "graphics/TBitmap.h"
#include "engine/TsSkinModel.h"
#include "graphics/TRect.h"

#include <QPoint>
#include <Qt>

#include <functional>
#include <string>

class QMouseEvent;
class TsSkinProvider;
struct TsMaskData;

// What a point of a skinned window is (the system's codes where it has them).
enum TsHitCode : int {
    HTNOWHERE = 0,
    HTCLIENT = 1,
    HTCAPTION = 2,
    HTSYSMENU = 3,
    HTMINBUTTON = 8,
    HTMAXBUTTON = 9,
    HTLEFT = 10,
    HTRIGHT = 11,
    HTTOP = 12,
    HTTOPLEFT = 13,
    HTTOPRIGHT = 14,
    HTBOTTOM = 15,
    HTBOTTOMLEFT = 16,
    HTBOTTOMRIGHT = 17,
    HTCLOSE = 20,
    HTHELP = 21,
    HTMDICLOSE = 101, // the buttons of an MDI parent's maximized child
    HTMDIRESTORE = 102,
    HTMDIMINIMIZE = 103,
    HTUSERBUTTON = 1000, // + the extra button's index
};

// One title button's look and place.
struct TitleButtonInfo
{
    int State = 0; // 0 normal, 1 hot, 2 pressed
    int GlyphIndex = -1;
    TRect Rect; // window coordinates, set when the title is painted
    bool Big = false;
};

class TsTitleButton;
// A mouse button on an extra title button: the button, which mouse button,
// the modifiers and the position in window coordinates.
using TsTitleButtonEvent =
    std::function<void(TsTitleButton& button, Qt::MouseButton mouseButton, Qt::KeyboardModifiers shift, int x, int y)>;

// An application-defined title button.
class TsTitleButton
{
public:
    bool Enabled = true;
    TBitmap Glyph;
    std::string Name;
    bool UseSkinData = true; // drawn over the skin's "TITLEBUTTON" picture
    TsTitleButtonEvent OnMouseDown;
    TsTitleButtonEvent OnMouseUp;
    TitleButtonInfo Info;
    int BackgroundIndex = -1;
};

// The part of the title band under the buttons as it was before they were
// drawn: a button that changes state is drawn again over it.
struct TButtonStrip
{
    TBitmap Pixels;
    TRect Rect;
};

bool IsStandardButton(int code);
// The buttons of an MDI parent's maximized child in its menu band.
bool IsMdiButton(int code);
// A button picture's size; a missing picture leaves the room of a standard one.
TSize GlyphSizeOf(const TsMaskData* mask);
// Draws a 32-bit picture by its alpha at (x, y), any other with the colour of
// its bottom-left pixel as the transparent colour.
void DrawButtonGlyph(TBitmap& image, const TBitmap& glyph, int x, int y);

// The buttons of a skinned form: the standard title buttons, the
// application's extra ones and, in the menu band, a maximized MDI child's
// three. Knows their pictures, places, hot and pressed state and what a
// release runs; paints them and their glow. Hit testing asks it which button
// lies under a point.
class TTitleButtons
{
public:
    explicit TTitleButtons(TsSkinProvider& provider);
    ~TTitleButtons();
    TTitleButtons(const TTitleButtons&) = delete;
    TTitleButtons& operator=(const TTitleButtons&) = delete;

    // The pictures for the skin and the form's border style.
    void ResolvePictures();
    void ResolveExtraPictures();
    // The skin is gone: no button is hot, pressed or glowing.
    void Reset();

    TitleButtonInfo* InfoOf(int code);
    const TitleButtonInfo* InfoOf(int code) const;
    const TsMaskData* PictureOf(int code) const;
    // The same picture in a copy of the skin (its device copy).
    const TsMaskData* PictureIn(const TsSkinManager& skin, int code) const;
    bool Enabled(int code) const;
    bool UsesBigSet() const { return bigSet_; }
    int Width() const { return width_; }
    int MdiWidth() const;
    int Hot() const { return hot_; }
    bool Pressed() const { return pressed_; }

    void Layout();
    void LayoutMdi();
    // The title button under window x in the caption row: its code, or
    // HTCAPTION where there is none (or it is disabled).
    int TitleButtonAt(int x) const;
    // The MDI child's button under p in the menu band, or HTNOWHERE.
    int MdiButtonAt(QPoint p) const;

    void KeepStrip(const TBitmap& image);
    const TButtonStrip& Strip() const { return strip_; }
    void SetStrip(const TButtonStrip& strip) { strip_ = strip; }
    // The title buttons painted from skin (the skin itself or its device
    // copy) into image at ratio device pixels per logical pixel.
    void Paint(TBitmap& image, const TsSkinManager& skin, double ratio);
    // Paints the MDI child's buttons over the menu band (rect in window
    // coordinates) as above.
    void PaintMdi(TBitmap& image, const TRect& band, const TsSkinManager& skin, double ratio);
    // Draws one button again in the window image and on screen.
    void Repaint(int code);

    void SetHot(int code);
    void Press(int code, QMouseEvent* event);
    // A release of the pressed button over itself runs it.
    void Release(QMouseEvent* event);

private:
    void PaintGlyph(TBitmap& image, int code, const TsSkinManager& skin, double ratio);
    // Shown dimmed: disabled, or at rest on an inactive form.
    bool Dimmed(int code) const;
    void PaintPicture(TBitmap& image, int code, const TsMaskData& picture, double ratio);
    void PaintPlain(TBitmap& image, int code, bool dim, double ratio);
    void ShowGlow(int code);
    void ResolveMdiPictures(const std::function<int(const char*)>& global);
    void Run(int code, QMouseEvent* event);

    TsSkinProvider& provider_;
    TitleButtonInfo close_, max_, min_, help_;
    TitleButtonInfo mdiClose_, mdiRestore_, mdiMinimize_;
    int closeGlyph_ = -1, maxGlyph_ = -1, restoreGlyph_ = -1, minGlyph_ = -1, helpGlyph_ = -1;
    int mdiCloseGlyph_ = -1, mdiRestoreGlyph_ = -1, mdiMinGlyph_ = -1;
    int backgroundIndex_ = -1; // the skin's "TITLEBUTTON" picture under extra buttons
    bool bigSet_ = true;
    // The skin has no title button pictures: plain ones are drawn instead.
    bool plain_ = false;
    int width_ = 0;
    int hot_ = 0;
    bool pressed_ = false;
    int glowHandle_ = -1;
    TButtonStrip strip_;
    TBitmap menuBand_; // the menu bar band before the MDI child's buttons
};
