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
    if (auto* radio = qobject_cast<QRadioButton*>(Window()))
        return radio->isChecked() ? s.RadioChecked : s.RadioUnchecked;
    auto* box = qobject_cast<QCheckBox*>(Window());
    if (!box)
        return -1;
    switch (box->checkState()) {
    case Qt::Checked: return s.CheckBoxChecked;
    case Qt::PartiallyChecked: return s.CheckBoxGrayed;
    default: return s.CheckBoxUnchecked;
    }
}

void TovCheckBoxWnd::PaintCache()
{
    QWidget* window = Window();
    TsCommonData& data = *CommonData;
    TBitmap& cache = PrepareAdapterCache();
    const int state = data.IsHot() || IsHotWindow() ? 1 : 0;
    const BackgroundRef beneath = ParentBackgroundOf(window);
    const TPoint P = PointOf(OffsetInParent);
    FillFromParentBackground(cache, beneath, P);
    PaintControlItem(data, beneath, true, false, cache, P, TRect{0, 0, window->width(), window->height()}, state);
    const TsSkinManager* skin = data.ActiveManager();
    const int glyphIndex = CheckGlyph();
    int textLeft = 2;
    if (skin->IsValidMask(glyphIndex)) {
        const TsMaskData& glyph = skin->MaskArray[std::size_t(glyphIndex)];
        const TPoint at{0, (cache.Height() - StateHeight(glyph)) / 2};
        PaintGlyphMask(cache, at, state, MakeBackgroundRef(&cache, 0, 0), glyph, window->isEnabled() ? 1 : 0);
        textLeft = StateWidth(glyph) + 4;
    }
    auto* button = qobject_cast<QAbstractButton*>(window);
    const std::string text = button ? CaptionText(button->text()) : WindowText;
    TsTextCanvas canvas{cache, window->font(), clBlack};
    const TRect textRect{textLeft, 0, cache.Width(), cache.Height()};
    WriteSkinText(canvas, text, window->isEnabled(), state != 0, data.SectionIndex, data.CustomFont(),
                  data.ActiveManager(), Qt::AlignLeft | Qt::AlignVCenter, textRect);
    if (window->isEnabled() && window->hasFocus() && !text.empty() && data.Section()->ShowFocus) {
        const int width = QFontMetrics(window->font()).horizontalAdvance(QString::fromLatin1(text));
        const int height = QFontMetrics(window->font()).height();
        const int top = (cache.Height() - height) / 2;
        DrawFocusRect(cache, TRect{textLeft - 1, top - 1, textLeft + width + 1, top + height + 1});
    }
    if (!window->isEnabled())
        DimDisabled(cache, beneath, P);
    data.CachePainted();
}

bool TovCheckBoxWnd::PictureKey(TPaintKey& key) const
{
    QWidget* window = Window();
    auto* button = qobject_cast<QAbstractButton*>(window);
    const int state = CommonData->IsHot() || IsHotWindow() ? 1 : 0;
    AddControlInputs(key, typeid(*this).name(), *CommonData, *window, state);
    AddTextInputs(key, button ? button->text() : QString::fromStdString(WindowText), window->font());
    key.Add(CheckGlyph()).Add(window->hasFocus());
    return true;
}

bool TovCheckBoxWnd::PaintWindow(QPaintEvent& event)
{
    SendSkinCommand(Window()->parentWidget(), SkinCmdPrepareCache, 0);
    return ShowCache(event, true, true);
}
