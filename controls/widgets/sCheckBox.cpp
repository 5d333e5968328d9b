/*
 * Provides the painting and input rules that check boxes and radio buttons share, plus the check
 * box itself. Glyph picks the glyph's source in a fixed order: image list, own bitmaps, then skin
 * mask. Its size drives TextRect, TextSize and sizeHint. PaintCache draws the background item, the
 * caption in TextRect, the glyph on the other side, the focus dots and the disabled look.
 * Subclasses supply SkinGlyph, ImageListGlyph and ImageList. ReadOnly swallows mouse presses and
 * the Space key.
 */
#include "controls/widgets/sCheckBox.h"

#include "controls/core/ControlKinds.h"
#include "controls/core/ScreenBounds.h"
#include "render/sMaskPaint.h"

#include <QKeyEvent>
#include <QRadioButton>

#include <algorithm>

namespace {

// A skin glyph bitmap holds three frames across and two rows down, so 48 x 32 gives a 16 x 16
// glyph.
QSize SkinGlyphSize(const TsMaskData& mask)
{
    if (mask.Bmp)
        return QSize(mask.Bmp->Width() / 3, mask.Bmp->Height() / 2);
    return QSize(MaskFrameWidth(mask), MaskFrameHeight(mask));
}

bool IsSpace(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Space;
}

} // namespace

int CheckGlyphFrame(bool pressed, bool active, bool readOnly)
{
    if (pressed)
        return 2;
    return active && !readOnly ? 1 : 0;
}

template <class Base>
int TsCheckControl<Base>::StateIndex() const
{
    return Active() ? 1 : 0;
}

template <class Base>
TsCheckGlyph TsCheckControl<Base>::Glyph() const
{
    TsCheckGlyph glyph;
    const TsOrvaImageList* images = ImageList();
    // A valid image list index wins over every other source.
    if (images && images->IsValidIndex(ImageListGlyph())) {
        const int index = ImageListGlyph();
        return {TsCheckGlyph::ImageList, index, nullptr, QSize(images->ImageWidth(index), images->ImageHeight(index))};
    }
    // Own bitmaps are used once GlyphChecked is set. One smaller than 3 x 2 gives the None glyph,
    // not a fall-through to the skin.
    if (!GlyphChecked.Empty()) {
        const TBitmap& own = this->isChecked() ? GlyphChecked : GlyphUnChecked;
        if (own.Width() >= 3 && own.Height() >= 2)
            return {TsCheckGlyph::OwnBitmap, -1, &own, QSize(own.Width() / 3, own.Height() / 2)};
        return glyph;
    }
    const TsSkinManager* skin = this->SkinData.ActiveManager();
    const int mask = skin ? SkinGlyph() : -1;
    if (skin && skin->IsValidMask(mask)) {
        const QSize size = SkinGlyphSize(skin->MaskArray[std::size_t(mask)]);
        // An empty mask size falls through to the None glyph.
        if (!size.isEmpty())
            return {TsCheckGlyph::SkinGlyph, mask, nullptr, size};
    }
    // The None glyph keeps its default 16 x 16 size, so the caption is laid out as if a glyph were
    // there.
    return glyph;
}

template <class Base>
QSize TsCheckControl<Base>::TextSize() const
{
    const int limit = this->width() - Glyph().Size.width() - TextIndent - 2 * Margin - 2;
    return MeasureCaption(this, this->text(), WordWrap, limit);
}

template <class Base>
TRect TsCheckControl<Base>::TextRect() const
{
    const QSize glyph = Glyph().Size;
    // Clamped so a control narrower than glyph and margins gets an empty, not negative, width.
    const int width = std::max(this->width() - glyph.width() - TextIndent - 2 * Margin - 2, 0);
    const QSize text = TextSize();
    // Vertically centred, but never above Margin.
    const int top = std::max((this->height() - text.height()) / 2, Margin);
    const int left = Alignment == taRightJustify ? glyph.width() + 2 * Margin + TextIndent : Margin + TextIndent;
    // Wrapped text is shifted one pixel left.
    const int dx = WordWrap ? -1 : 0;
    return TRect{left + dx, top - 1, left + dx + width, top - 1 + text.height()};
}

template <class Base>
QSize TsCheckControl<Base>::sizeHint() const
{
    // Without AutoSize or an active skin, the base class's hint is used.
    if (!AutoSize || !this->Skinned())
        return Base::sizeHint();
    const QSize glyph = Glyph().Size;
    const QSize text = this->text().isEmpty() ? QSize() : MeasureCaption(this, this->text(), false, 0);
    // Example: glyph 16 x 16, caption 40 x 15, Margin 2 gives width 16 + 4 + 40 + 8 = 68 and
    // height max(16, 19) + 2 = 21, then fitted to the screen.
    const int width = glyph.width() + 2 * Margin + (this->text().isEmpty() ? 0 : text.width() + TextIndent + 8);
    return WithinScreen(QSize(width, std::max(glyph.height(), text.height() + 2 * Margin) + 2), this);
}

template <class Base>
void TsCheckControl<Base>::PaintGlyph(TBitmap& cache, const TsCheckGlyph& glyph, TPoint at, int frame) const
{
    switch (glyph.From) {
    case TsCheckGlyph::ImageList:
        ImageList()->Draw(cache, glyph.Index, at.X, at.Y);
        break;
    case TsCheckGlyph::OwnBitmap: {
        const int w = glyph.Size.width(), h = glyph.Size.height();
        // The frame picks a column, frame * w, of the own bitmap, taken from the top row only.
        CopyBlendedPiece(TRect{at.X, at.Y, at.X + w, at.Y + h}, TRect{frame * w, 0, frame * w + w, h}, cache, false,
                         NoBackground, *glyph.Bitmap);
        break;
    }
    case TsCheckGlyph::SkinGlyph:
        // The skin mask is painted with the same frame number.
        PaintGlyphMask(cache, at, frame, NoBackground, this->SkinData.ActiveManager()->MaskArray[std::size_t(glyph.Index)],
                       1);
        break;
    case TsCheckGlyph::None:
        break;
    }
}

template <class Base>
void TsCheckControl<Base>::PaintCache(TBitmap& cache)
{
    const int state = StateIndex();
    PaintControlItem(this->SkinData, ParentBackgroundOf(this), true, true, cache, PositionInParent(this),
                     TRect{0, 0, this->width(), this->height()}, state);
    const TRect textRect = TextRect();
    if (!this->text().isEmpty()) {
        TsTextCanvas canvas = CanvasOf(cache, this);
        const int format = Qt::AlignVCenter | (WordWrap ? Qt::AlignHCenter | Qt::TextWordWrap
                                                        : Qt::AlignLeft | Qt::TextSingleLine);
        WriteSkinText(canvas, CaptionBytes(this->text()), true, state > 0, this->SkinData.SectionIndex,
                      this->SkinData.CustomFont(), this->SkinData.ActiveManager(), format, textRect);
    }
    const TsCheckGlyph glyph = Glyph();
    // The glyph goes to the opposite edge from the text, Margin pixels in.
    const int x = Alignment == taRightJustify ? Margin : this->width() - glyph.Size.width() - Margin;
    PaintGlyph(cache, glyph, TPoint{x, (this->height() - glyph.Size.height()) / 2},
               CheckGlyphFrame(this->isDown(), Active(), ReadOnly));
    if (this->isEnabled() && this->hasFocus() && this->ShowFocus && !this->text().isEmpty())
        PaintFocusDots(cache, InflatedRect(textRect, 1));
    if (!this->isEnabled())
        PaintDisabledLook(cache, this->DisabledKind, this);
}

template <class Base>
void TsCheckControl<Base>::SkinChanged()
{
    // A new skin can change the glyph size, so the layout is asked for the new size hint.
    if (AutoSize)
        this->updateGeometry();
}

template <class Base>
void TsCheckControl<Base>::mousePressEvent(QMouseEvent* event)
{
    // Read-only drops mouse presses and releases entirely, so a click cannot toggle the control.
    if (!ReadOnly)
        TsSkinnedControl<Base>::mousePressEvent(event);
}

template <class Base>
void TsCheckControl<Base>::mouseReleaseEvent(QMouseEvent* event)
{
    if (!ReadOnly)
        TsSkinnedControl<Base>::mouseReleaseEvent(event);
}

template <class Base>
void TsCheckControl<Base>::keyPressEvent(QKeyEvent* event)
{
    // Read-only drops Space presses and releases but passes other keys on.
    if (ReadOnly && IsSpace(event))
        return;
    // A skinned, non-repeating Space press starts the down animation before the base class handles
    // it.
    if (IsSpace(event) && !event->isAutoRepeat() && this->Skinned())
        this->ChangeState(AnimDown, true);
    Base::keyPressEvent(event);
}

template <class Base>
void TsCheckControl<Base>::keyReleaseEvent(QKeyEvent* event)
{
    if (ReadOnly && IsSpace(event))
        return;
    Base::keyReleaseEvent(event);
}

// The template is defined in this file, so both bases are instantiated here.
template class TsCheckControl<QCheckBox>;
template class TsCheckControl<QRadioButton>;

TsCheckBox::TsCheckBox(QWidget* parent) : TsCheckControl(KindCode(TControlKind::CheckBox), parent)
{
    FinishConstruction();
}

TsCheckBox::TsCheckBox(const QString& text, QWidget* parent) : TsCheckControl(KindCode(TControlKind::CheckBox), text, parent)
{
    FinishConstruction();
}

int TsCheckBox::SkinGlyph() const
{
    // The skin's standard mask index follows the tri-state check state.
    const TsStdIndexes& std = SkinData.ActiveManager()->StdIndexes;
    switch (checkState()) {
    case Qt::Checked:
        return std.CheckBoxChecked;
    case Qt::PartiallyChecked:
        return std.CheckBoxGrayed;
    default:
        return std.CheckBoxUnchecked;
    }
}

int TsCheckBox::ImageListGlyph() const
{
    // Both indexes must be set; otherwise -1 lets Glyph skip the image list.
    if (!Images || ImgChecked < 0 || ImgUnchecked < 0)
        return -1;
    return isChecked() ? ImgChecked : ImgUnchecked;
}
