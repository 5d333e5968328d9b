/*
 * Writes skin captions into a 24-bit bitmap through a QPainter opened on an image over the
 * bitmap's rows. WriteSkinText and WriteSectionText both check the text and canvas with CanWrite
 * and look the section up in the given or default skin manager. A TTextPainter then draws either
 * the contour passes followed by the text colour, or one pass in the disabled mix colour. Both
 * writers may overwrite canvas.FontColor. FitTextWithEllipsis measures with the canvas font so a
 * caption can be shortened before it is written.
 */
#include "render/sSkinText.h"

#include "engine/sSkinManager.h"
#include "graphics/sGraphUtils.h"
#include "render/BitmapImage.h"
#include "render/QtColor.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>


namespace {

QString ToQString(const std::string& text)
{
    // Latin-1 maps each byte to one QChar, so the string keeps the byte count: 5 bytes give 5
    // characters.
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QRect ToQRect(const TRect& r)
{
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// Text drawn straight into the bitmap's rows.
class TTextPainter
{
public:
    explicit TTextPainter(TsTextCanvas& canvas)
        : canvas_(canvas)
        , image_(BitmapImage(canvas.Bitmap))
        , painter_(SetRatio(image_, canvas.Ratio))
    {
        painter_.setFont(canvas.Font);
    }

    void Clip(const TRect& rect) { painter_.setClipRect(ToQRect(rect)); }

    // In the canvas colour.
    void Draw(const TRect& rect, int format, const QString& text)
    {
        painter_.setPen(ToQColor(canvas_.FontColor));
        painter_.drawText(ToQRect(rect), format, text);
    }

    // The four contour colours that are set, each with the text moved one
    // pixel towards its side, then the text colour.
    void DrawContoured(const TsFontColors& colors, const TRect& rect, int format, const QString& text)
    {
        // Side 0 to 3 moves the text left, up, right and down, and reads the contour colour at
        // index side + 2, so indices 2 to 5; index 1 is the text colour drawn last.
        static constexpr int dx[4] = {-1, 0, 1, 0}, dy[4] = {0, -1, 0, 1};
        for (int side = 0; side < 4; ++side) {
            const TColor contour = colors[side + 2];
            if (contour == TColor(-1))
                continue;
            // Draw reads canvas_.FontColor, so each pass overwrites the caller's colour, and after
            // the call it holds colors[1].
            canvas_.FontColor = contour;
            Draw(TRect{rect.Left + dx[side], rect.Top + dy[side], rect.Right + dx[side], rect.Bottom + dy[side]},
                 format, text);
        }
        canvas_.FontColor = colors[1];
        Draw(rect, format, text);
    }

private:
    static QImage* SetRatio(QImage& image, double ratio)
    {
        image.setDevicePixelRatio(ratio);
        return &image;
    }

    TsTextCanvas& canvas_;
    // image_ is declared before painter_, so SetRatio has set the pixel ratio before the painter
    // opens on the image; declaring them the other way round would start painting before the ratio
    // is set.
    QImage image_;
    QPainter painter_;
};

bool CanWrite(const TsTextCanvas& canvas, const std::string& text)
{
    // Only non-empty text on a non-empty 24-bit bitmap is drawn; the writers return without
    // drawing on anything else.
    return !text.empty() && canvas.Bitmap.PixelFormat() == TPixelFormat::pf24bit && !canvas.Bitmap.Empty();
}

const TsGeneralData* ValidSection(const TsSkinManager* skin, int sectionIndex)
{
    return skin && skin->IsValidSection(sectionIndex) ? &skin->SectionArray[std::size_t(sectionIndex)] : nullptr;
}

} // namespace

TColor DisabledTextColor(TColor text, TColor under)
{
    return MixColor(ColorToRGB(text), ColorToRGB(under), 0.4);
}

TColor DisabledColor(const TsGeneralData& section, TColor under)
{
    return DisabledTextColor(section.FontColor[1], under);
}

void WriteSkinText(TsTextCanvas& canvas, const std::string& text, bool enabled, bool hot, int sectionIndex,
                   bool customFont, TsSkinManager* manager, int format, TRect rect)
{
    if (!CanWrite(canvas, text))
        return;
    const TsSkinManager* skin = manager ? manager : TsSkinManager::DefaultManager();
    const TsGeneralData* section = ValidSection(skin, sectionIndex);
    TTextPainter painter(canvas);
    painter.Clip(rect);
    const QString caption = ToQString(text);
    if (enabled) {
        // Lets the contour passes, shifted one pixel, lay out past the rectangle's edge, while the
        // clip set by Clip still bounds what is drawn.
        format |= Qt::TextDontClip;
        // With customFont, or without a valid section, the text is drawn once in whatever colour
        // the canvas already holds.
        if (!customFont && section)
            painter.DrawContoured(hot ? section->HotFontColor : section->FontColor, rect, format, caption);
        else
            painter.Draw(rect, format, caption);
        return;
    }
    // skin is non-null here, because ValidSection returns a section only for a non-null skin.
    if (section)
        canvas.FontColor = DisabledColor(*section, skin->GlobalColor());
    painter.Draw(rect, format, caption);
}

void WriteSectionText(TsTextCanvas& canvas, const std::string& text, bool enabled, TsSkinManager* manager, bool hot,
                      int sectionIndex, int format, TRect rect)
{
    const TsGeneralData* section = ValidSection(manager ? manager : TsSkinManager::DefaultManager(), sectionIndex);
    // The section is checked first, so an invalid index draws nothing at all, unlike
    // WriteSkinText.
    if (!section || !CanWrite(canvas, text))
        return;
    TTextPainter painter(canvas);
    const QString caption = ToQString(text);
    if (enabled) {
        painter.DrawContoured(hot ? section->HotFontColor : section->FontColor, rect, format, caption);
        return;
    }
    // The section's own Color is the colour mixed under the text.
    canvas.FontColor = DisabledColor(*section, section->Color);
    painter.Draw(rect, format, caption);
}

std::string FitTextWithEllipsis(const TsTextCanvas& canvas, const std::string& text, int width)
{
    const QFontMetrics metrics(canvas.Font);
    if (metrics.horizontalAdvance(ToQString(text)) <= width)
        return text;
    std::string kept = text;
    // Drops one byte at a time until the kept text plus "..." fits: "Hello" at 35 pixels in width
    // 30 tries "Hello...", then "Hell...", and stops at the first that fits; if no byte is left,
    // the result is "".
    while (!kept.empty() && metrics.horizontalAdvance(ToQString(kept + "...")) > width)
        kept.pop_back();
    return kept.empty() ? std::string() : kept + "...";
}
