/*
 * Writes the inputs of an adapter's picture into a paint key: the skin, the section indices, the
 * state, the size and the pixel ratio, the parent's pixels or fill colour beneath the widget, and
 * the caption text with its font.
 */
#include "controls/adapters/ovPictureKey.h"

#include "controls/adapters/ovMainWnd.h"
#include "controls/core/DevicePaint.h"
#include "controls/core/PaintCache.h"

#include <QFont>
#include <QWidget>

#include <cmath>

void AddBackgroundBeneath(TPaintKey& key, const QWidget& window)
{
    const BackgroundRef beneath = ParentBackgroundOf(&window);
    const QPoint at = OffsetInParentOf(&window);
    // The corners that show the parent again read it at the widget's own place.
    key.Add(window.x() - at.x()).Add(window.y() - at.y());
    // Without a ready parent bitmap, the key gets a 0 marker and the fill colour. With one, it
    // gets a 1 marker and the parent's pixels under the widget's rectangle, so the two forms never
    // match each other.
    if (!beneath.Ready || !beneath.Bmp) {
        key.Add(0).Add(beneath.FillColor);
        return;
    }
    const int left = beneath.X + at.x(), top = beneath.Y + at.y();
    key.Add(1).AddPixels(*beneath.Bmp, TRect{left, top, left + window.width(), top + window.height()});
}

void AddControlInputs(TPaintKey& key, const char* kind, const TsCommonData& data, const QWidget& window, int state)
{
    key.Add(kind).Add(reinterpret_cast<std::intptr_t>(data.ActiveManager()));
    key.Add(data.SectionIndex).Add(data.BorderMaskIndex).Add(data.TextureIndex).Add(data.HotTextureIndex);
    key.Add(data.CustomColorValue()).Add(data.CustomFont());
    key.Add(state).Add(window.isEnabled()).Add(window.width()).Add(window.height());
    key.Add(RatioKey(window.devicePixelRatioF()));
}

void AddTextInputs(TPaintKey& key, const QString& text, const QFont& font)
{
    key.Add(text.toStdString()).Add(font.key().toStdString());
}
