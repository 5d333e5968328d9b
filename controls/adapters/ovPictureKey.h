#pragma once

#include <QString>

class QFont;
class QWidget;
class TPaintKey;
class TsCommonData;

// The inputs of an adapter's picture, written into the key under which
// widgets that look alike share it.

// What every adapter paints from, but for the background beneath: its kind
// (the adapter's class), the skin and the control's section with its
// pictures, the state, the widget's size and device pixel ratio, whether it
// is enabled and a custom colour. Widgets of equal keys show one picture but
// where the background beneath shows through (their own corners).
void AddControlInputs(TPaintKey& key, const char* kind, const TsCommonData& data, const QWidget& window, int state);

// The background beneath the widget: the parent's pixels under it, or its colour.
void AddBackgroundBeneath(TPaintKey& key, const QWidget& window);

// A caption written in a font.
void AddTextInputs(TPaintKey& key, const QString& text, const QFont& font);
