#pragma once

#include "graphics/TBitmap.h"
#include "graphics/TRect.h"

#include <QSize>

#include <functional>
#include <vector>

// A window image kept without its plain middle: the rows above the middle
// stay in the window image itself (the title and menu bands), the frame
// beside and below it are kept as pieces, and the middle as one repeat of
// its background. A large window keeps a small part of its pixels.
class TWindowPieces
{
public:
    // Paints the window's pixels of area into target, which is area's size.
    using TAreaPainter = std::function<void(TBitmap& target, TRect area)>;
    // Paints a window of size straight into pieces around middle (inside
    // the window), whose pixels repeat every repeat.X by repeat.Y from its
    // top left corner, so that the whole image never exists: top takes the
    // rows above middle (none for a middle at the top). False, with nothing
    // painted, for a middle smaller than one repeat.
    bool Paint(TBitmap& top, QSize size, TRect middle, TPoint repeat, const TAreaPainter& paint);
    void Clear();
    bool Cut() const { return !size_.isEmpty(); }
    // The whole window's size.
    QSize Size() const { return size_; }
    // The pixels of the whole window image in area, from top (the rows
    // above the middle), into target with area's top left at `at` (clipped
    // to both). A 32-bit target gets them opaque, ready to be drawn.
    void CopyArea(const TBitmap& top, TRect area, TBitmap& target, TPoint at) const;
    // The bytes of the pieces and the repeat (not the top rows).
    std::size_t Bytes() const;
    // Makes top the whole window image again; nothing stays cut.
    void Join(TBitmap& top);

private:
    struct TPiece
    {
        TRect Area;
        TBitmap Pixels;
    };
    std::vector<TPiece> pieces_; // beside and below the middle
    TBitmap repeat_;             // the middle's top left repeat
    TRect middle_;
    QSize size_;
};
