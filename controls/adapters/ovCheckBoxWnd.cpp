/*
 * Paints skinned check boxes and radio buttons into a cached bitmap and shows that cache when the
 * widget paints. PaintCache prepares the adapter's cache and hands its canvas to PaintPicture.
 * PaintPicture lays the parent's background, the section, the check glyph that CheckGlyph picks,
 * the caption and the focus rectangle, then dims the whole when disabled. PictureKey adds the same
 * inputs (hot state, text, font, glyph, focus) to the key, so a cached picture is tied to them.
 * PaintWindow asks the parent to prepare its cache before showing its own.
 */
#include "controls/adapters/ovCheckBoxWnd.h"

#include "controls/adapters/ovPaintedParts.h"
#include "controls/adapters/ovPictureKey.h"
#include "controls/core/PaintCache.h"
#include "render/sFocusRect.h"
#include "render/sMaskPaint.h"
#include "render/sSkinText.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QPaintEvent>
#include <QRadioButton>

#include <typeinfo>

// ---- check boxes

int TovCheckBoxWnd::CheckGlyph() const
{
    const TsStdIndexes& s = CommonData->ActiveManager()->StdIndexes;
    // Radio buttons are tested first; they have two states only, so they never get the grayed
    // glyph.
    if (auto* radio = qobject_cast<QRadioButton*>(Window()))
        return radio->isChecked() ? s.RadioChecked : s.RadioUnchecked;
    auto* box = qobject_cast<QCheckBox*>(Window());
    // A widget that is neither a radio button nor a check box has no glyph, reported as -1.
    if (!box)
        return -1;
    // A tristate box's PartiallyChecked maps to the grayed glyph; Unchecked falls to the default
    // branch.
    switch (box->checkState()) {
    case Qt::Checked: return s.CheckBoxChecked;
    case Qt::PartiallyChecked: return s.CheckBoxGrayed;
    default: return s.CheckBoxUnchecked;
    }
}

void TovCheckBoxWnd::PaintCache()
{
    PaintPicture(CacheCanvas(PrepareAdapterCache()));
    // Tells the common data that the cache now holds the current picture.
    CommonData->CachePainted();
}

void TovCheckBoxWnd::PaintPicture(const TControlCanvas& canvas)
{
    QWidget* window = Window();
    TsCommonData& data = *CommonData;
    TBitmap& bitmap = canvas.Bitmap;
    // State is 1 when the common data or the window counts as hot, else 0; PictureKey computes it
    // the same way, so the key and the picture agree.
    const int state = data.IsHot() || IsHotWindow() ? 1 : 0;
    // The parent's background goes down first so the section's open parts show it.
    FillFromParentBackground(bitmap, canvas.Beneath, canvas.Origin);
    // The section covers the whole widget, converted by Place from logical to canvas pixels.
    PaintControlItem(canvas.Skin, canvas.Beneath, true, false, bitmap, canvas.Origin,
                     canvas.Place(TRect{0, 0, window->width(), window->height()}), state);
    // Laid out in logical pixels by the 1x glyph, drawn from the canvas's.
    const TsSkinManager& skin = *data.ActiveManager();
    const int glyphIndex = CheckGlyph();
    int textLeft = 2;
    // Without a valid glyph the caption starts 2 pixels in.
    if (skin.IsValidMask(glyphIndex)) {
        const TsMaskData& glyph = canvas.Pictures().MaskArray[std::size_t(glyphIndex)];
        // Vertically centred: for example, a bitmap 20 high and a glyph state 13 high give a top
        // of 3.
        const TPoint at{0, (bitmap.Height() - StateHeight(glyph)) / 2};
        PaintGlyphMask(bitmap, at, state, MakeBackgroundRef(&bitmap, 0, 0), glyph, window->isEnabled() ? 1 : 0);
        // The offset is the glyph's state width plus 4: a state 13 wide puts the caption at 17.
        textLeft = StateWidth(skin.MaskArray[std::size_t(glyphIndex)]) + 4;
    }
    auto* button = qobject_cast<QAbstractButton*>(window);
    // Buttons give their caption through CaptionText; other widgets fall back to WindowText.
    const std::string text = button ? CaptionText(button->text()) : WindowText;
    TsTextCanvas writer{bitmap, window->font(), clBlack, canvas.Ratio};
    const TRect textRect{textLeft, 0, window->width(), window->height()};
    WriteSkinText(writer, text, window->isEnabled(), state != 0, data.SectionIndex, data.CustomFont(),
                  &canvas.Pictures(), Qt::AlignLeft | Qt::AlignVCenter, textRect);
    // The focus rectangle needs an enabled, focused widget with a caption and a section that asks
    // for it.
    if (window->isEnabled() && window->hasFocus() && !text.empty() && data.Section()->ShowFocus) {
        const int width = QFontMetrics(window->font()).horizontalAdvance(QString::fromLatin1(text));
        const int height = QFontMetrics(window->font()).height();
        const int top = (window->height() - height) / 2;
        // The rectangle hugs the text's advance width and line height, one pixel outside on each
        // side, centred vertically like the text.
        DrawFocusRect(bitmap, canvas.Place(TRect{textLeft - 1, top - 1, textLeft + width + 1, top + height + 1}));
    }
    // Dimming comes last so it covers the glyph, the text and the focus rectangle alike.
    if (!window->isEnabled())
        DimDisabled(bitmap, canvas.Beneath, canvas.Origin);
}

bool TovCheckBoxWnd::PictureKey(TPaintKey& key) const
{
    QWidget* window = Window();
    auto* button = qobject_cast<QAbstractButton*>(window);
    const int state = CommonData->IsHot() || IsHotWindow() ? 1 : 0;
    // The class name keeps keys of different adapter classes apart.
    AddControlInputs(key, typeid(*this).name(), *CommonData, *window, state);
    AddTextInputs(key, button ? button->text() : QString::fromStdString(WindowText), window->font());
    // The glyph index carries the check state; focus changes whether the rectangle is drawn.
    key.Add(CheckGlyph()).Add(window->hasFocus());
    return true;
}

bool TovCheckBoxWnd::PaintWindow(QPaintEvent& event)
{
    SendSkinCommand(Window()->parentWidget(), SkinCmdPrepareCache, 0);
    return ShowCache(event, true, true);
}
