#pragma once

#include "controls/core/Alignment.h"
#include "controls/core/ovOrvaImageList.h"
#include "controls/widgets/sSkinnedControl.h"

#include <QPushButton>

#include <functional>

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TsDisabledGlyphFlag : std::uint8_t { dgBlended = 1, dgGrayed = 2 };
using TsDisabledGlyphKind = std::uint8_t;

// The look of a glyph button's glyph and caption, shared by the bit button
// and the speed button.
struct TsGlyphLook
{
    TBitmap Glyph;     // 24-bit state frames side by side, or one 32-bit image with alpha
    int NumGlyphs = 1; // frames: up, disabled, pressed, down
    int Blend = 0;
    bool Grayed = false;
    TsDisabledGlyphKind DisabledGlyphKind = dgBlended;
    const TsOrvaImageList* Images = nullptr;
    int ImageIndex = -1;
    bool Reflected = false;
    bool ShowCaption = true;
    bool DrawOverBorder = true;
    int TextOffset = 0;
    TAlignment TextAlignment = taCenter;
    TAlignment Alignment = taCenter;
    TButtonLayout Layout = blGlyphLeft;
    int Margin = -1;
    int Spacing = 4;
    // Room laid out for a glyph the control paints over its cache at the
    // screen's density (a scalable icon), used when it has no Glyph or image.
    QSize IconRoom{0, 0};
    std::function<void(TBitmap&)> OnPaint;
};

// Where glyph and caption go inside client.
struct TsGlyphPlacement
{
    TRect Glyph;
    TRect Caption;
};

// The size the glyph takes (one frame; IconRoom without a glyph).
QSize GlyphSizeOf(const TsGlyphLook& look);
// The glyph-button layout: block of glyph, spacing and caption placed by
// Alignment with the margin (Margin + 3, or 0 when Margin < 0), moved by
// (1, 1) in state 2; a reflected glyph moved up by its width div 6.
TsGlyphPlacement PlaceGlyphAndCaption(const TsGlyphLook& look, QSize glyph, QSize caption, const TRect& client,
                                      int state);

// A glyph button into its cache: background and border (in one pass, or
// the border last without DrawOverBorder), caption, glyph, the disabled
// look, then OnPaint. Returns where glyph and caption went.
TsGlyphPlacement PaintGlyphButton(TBitmap& cache, const QAbstractButton* control, const TsCommonData& skin,
                                  const TsGlyphLook& look, const TRect& client, int state, bool wordWrap,
                                  TsDisabledKind disabledKind);

// The skinned glyph button.
class TsBitBtn : public TsSkinnedControl<QPushButton>
{
    Q_OBJECT

public:
    explicit TsBitBtn(QWidget* parent = nullptr);

    int StateIndex() const override;

    TsGlyphLook Look;
    bool Down = false;
    bool WordWrap = true;
    int FocusMargin = 1;

protected:
    void PaintCache(TBitmap& cache) override;
    bool HeldDown() const override { return Down; }
};
