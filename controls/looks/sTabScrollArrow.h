#pragma once

class QToolButton;
struct TControlCanvas;

// A tab bar's scroll arrow painted over the whole canvas: an item of
// "UPDOWNBTN" (else "BUTTON") over what lies beneath the arrow, the arrow
// glyph of the bar's direction centred in it.
void PaintTabScrollArrow(const TControlCanvas& canvas, const QToolButton& button, bool vertical);
