#pragma once

#include "controls/core/ovOrvaImageList.h"
#include "controls/core/Alignment.h"
#include "controls/widgets/sSkinnedControl.h"

#include <QCheckBox>

// The glyph of a check control: where it comes from and its size.
struct TsCheckGlyph
{
    enum Source { None, ImageList, OwnBitmap, SkinGlyph } From = None;
    int Index = -1; // image list index or mask index
    const TBitmap* Bitmap = nullptr;
    QSize Size{16, 16};
};

// The glyph frame of a check control: 2 pressed, 1 active and not read-only, else 0.
int CheckGlyphFrame(bool pressed, bool active, bool readOnly);

// What check boxes and radio buttons share: the glyph by preference (image
// list, own bitmaps, the skin's GLOBALINFO glyphs, else an empty 16 x 16
// space), the caption beside it, the auto size, the read-only presses.
template <class Base>
class TsCheckControl : public TsSkinnedControl<Base>
{
public:
    using TsSkinnedControl<Base>::TsSkinnedControl;

    TBitmap GlyphChecked;   // three frames side by side, each an image over its mask
    TBitmap GlyphUnChecked;
    int Margin = 2;
    int TextIndent = 0;
    bool ReadOnly = false;
    bool AutoSize = true;
    bool WordWrap = false;
    TAlignment Alignment = taRightJustify;

    int StateIndex() const override;
    TsCheckGlyph Glyph() const;
    // The caption rectangle before the focus frame.
    TRect TextRect() const;
    QSize sizeHint() const override;

protected:
    // The skin's glyph for the check state (a mask index, or -1).
    virtual int SkinGlyph() const = 0;
    // The image list glyph (an index in Images, or -1).
    virtual int ImageListGlyph() const { return -1; }
    virtual const TsOrvaImageList* ImageList() const { return nullptr; }

    void PaintCache(TBitmap& cache) override;
    void SkinChanged() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool Active() const { return this->SkinData.IsHot() && !ReadOnly; }
    QSize TextSize() const;
    void PaintGlyph(TBitmap& cache, const TsCheckGlyph& glyph, TPoint at, int frame) const;
};

// The skinned check box (the glyphs BOXUNCHECKED, BOXCHECKED, BOXGRAYED).
class TsCheckBox : public TsCheckControl<QCheckBox>
{
    Q_OBJECT

public:
    explicit TsCheckBox(QWidget* parent = nullptr);
    TsCheckBox(const QString& text, QWidget* parent = nullptr);

    const TsOrvaImageList* Images = nullptr;
    int ImgChecked = -1;
    int ImgUnchecked = -1;

protected:
    int SkinGlyph() const override;
    int ImageListGlyph() const override;
    const TsOrvaImageList* ImageList() const override { return Images; }
};
