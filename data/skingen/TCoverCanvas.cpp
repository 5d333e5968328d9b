/*
 * Renders shapes in software for the skin generator. Shapes are signed-distance lambdas, negative
 * inside, that combine by value (a stroke inside an edge, intersection, subtraction), and paints
 * give a colour for each point. TCoverCanvas samples every shape at pixel centres, turns the
 * distance d into coverage clamp(0.5 - d, 0, 1) times an opacity, and composites source-over into
 * premultiplied float pixels. ColorAt divides the premultiplication back out, and AlphaAt reads
 * the opacity.
 */
#include "data/skingen/TCoverCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

float segmentDistance(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    const float length2 = dx * dx + dy * dy;
    const float t = length2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

float channel(TColor c, int shift)
{
    // Shift 0 reads red, 8 green and 16 blue, as blend uses them; a byte of 255 gives 1.0.
    return float((c >> shift) & 0xFF) / 255.0f;
}

std::uint8_t toByte(float v)
{
    // Clamps before scaling so out-of-range floats saturate; 0.5 becomes 128.
    return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

TShape RoundedBox4(float left, float top, float right, float bottom, float tl, float tr, float br, float bl)
{
    // Rounded-rectangle distance: the point's quadrant around the centre picks the corner radius.
    // Example: box 0..10 with radius 0 gives -5 at (5,5), where qx=qy=-5, and 2 at (12,5), where
    // qx=2 and qy=-5.
    return [=](float x, float y) {
        const float cx = (left + right) / 2, cy = (top + bottom) / 2;
        const float hx = (right - left) / 2, hy = (bottom - top) / 2;
        const float r = x < cx ? (y < cy ? tl : bl) : (y < cy ? tr : br);
        const float qx = std::abs(x - cx) - hx + r, qy = std::abs(y - cy) - hy + r;
        return std::min(std::max(qx, qy), 0.0f) + std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) - r;
    };
}

TShape RoundedBox(float left, float top, float right, float bottom, float radius)
{
    return RoundedBox4(left, top, right, bottom, radius, radius, radius, radius);
}

TShape Circle(float cx, float cy, float radius)
{
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

TShape Polyline(std::vector<float> xy, float width)
{
    return [xy = std::move(xy), half = width / 2](float x, float y) {
        // The 1e9 start means fewer than four floats (one segment) yield a huge distance that
        // covers nothing; an odd trailing float is ignored.
        float best = 1e9f;
        for (std::size_t i = 0; i + 3 < xy.size(); i += 2)
            best = std::min(best, segmentDistance(x, y, xy[i], xy[i + 1], xy[i + 2], xy[i + 3]));
        return best - half;
    };
}

TShape InnerStroke(TShape shape, float width)
{
    return [shape = std::move(shape), width](float x, float y) {
        const float d = shape(x, y);
        // Inside only where -width < d < 0. Example with width 2: d=-1 gives max(-1,-1)=-1,
        // inside; d=-3 gives max(-3,1)=1, outside.
        return std::max(d, -d - width);
    };
}

TShape Intersect(TShape a, TShape b)
{
    // The larger distance wins, so a point is inside only where both shapes contain it.
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

TShape Subtract(TShape a, TShape b)
{
    // Negating b turns its inside into outside, so b's area is cut out of a.
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

TPaint Solid(TColor color)
{
    return [color](float, float) { return color; };
}

// TPixel defaults to all zeros, so every pixel starts fully transparent.
TCoverCanvas::TCoverCanvas(int width, int height)
    : width_(width), height_(height), pixels_(std::size_t(width) * std::size_t(height))
{
}

void TCoverCanvas::blend(int x, int y, TColor color, float alpha)
{
    // Row-major index; x and y must lie inside the canvas.
    TPixel& p = pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
    const float keep = 1.0f - alpha;
    // Premultiplied source-over: result = source * alpha + destination * (1 - alpha). Example: red
    // at alpha 0.5 over an empty pixel leaves R=0.5 and A=0.5, which ColorAt reads back as 0.5/0.5
    // = full red.
    p.R = channel(color, 0) * alpha + p.R * keep;
    p.G = channel(color, 8) * alpha + p.G * keep;
    p.B = channel(color, 16) * alpha + p.B * keep;
    p.A = alpha + p.A * keep;
}

void TCoverCanvas::Fill(const TShape& shape, const TPaint& paint, float opacity)
{
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            // The ramp spans one pixel centred on the edge: d=-0.5 gives coverage 1, d=0 gives 0.5
            // and d=0.5 gives 0.
            const float coverage = std::clamp(0.5f - shape(px, py), 0.0f, 1.0f) * opacity;
            if (coverage > 0)
                blend(x, y, paint(px, py), coverage);
        }
}

void TCoverCanvas::FillFaded(const TShape& shape, TColor color, float top, float bottom, float alphaTop,
                             float alphaBottom)
{
    for (int y = 0; y < height_; ++y) {
        const float py = float(y) + 0.5f;
        // When bottom is not below top, t stays 0 and every row uses alphaTop.
        const float t = bottom > top ? std::clamp((py - top) / (bottom - top), 0.0f, 1.0f) : 0.0f;
        const float opacity = alphaTop + (alphaBottom - alphaTop) * t;
        // A row whose opacity is zero or less is skipped whole, without sampling the shape.
        if (opacity <= 0)
            continue;
        for (int x = 0; x < width_; ++x) {
            const float coverage = std::clamp(0.5f - shape(float(x) + 0.5f, py), 0.0f, 1.0f) * opacity;
            if (coverage > 0)
                blend(x, y, color, coverage);
        }
    }
}

void TCoverCanvas::Halo(const TShape& shape, TColor color, float opacity, float reach)
{
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const float d = shape(float(x) + 0.5f, float(y) + 0.5f);
            // Pixels inside or on the shape and those at reach or farther are left alone.
            if (d <= 0 || d >= reach)
                continue;
            // Quadratic falloff: at d = reach/2, t is 0.5, so the pixel gets a quarter of opacity.
            const float t = 1.0f - d / reach;
            blend(x, y, color, opacity * t * t);
        }
}

void TCoverCanvas::Set(int x, int y, TColor color)
{
    // The pixel is cleared first so a blend at alpha 1 overwrites it exactly, whatever was there.
    pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = TPixel{};
    blend(x, y, color, 1.0f);
}

TColor TCoverCanvas::ColorAt(int x, int y) const
{
    const TPixel& p = pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
    // A fully transparent pixel reads as clBlack, which also avoids dividing by zero.
    if (p.A <= 0)
        return clBlack;
    return RGBColor(toByte(p.R / p.A), toByte(p.G / p.A), toByte(p.B / p.A));
}

float TCoverCanvas::AlphaAt(int x, int y) const
{
    return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)].A;
}
