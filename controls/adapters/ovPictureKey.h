#pragma once

#include <QString>

class QFont;
class QWidget;
class TPaintKey;
class TsCommonData;

// The inputs of an adapter's picture, written into the key under which
// widgets that look alike share it.

// What every adapter paints from: its kind (the adapter's class), the skin
// and the control's section with its pictures, the state, the widget's size
// and device pixel ratio, whether it is enabled, a custom colour, and the
// background beneath it (the parent's pixels under the widget, or its colour).
void AddControlInputs(TPaintKey& key, const char* kind, const TsCommonData& data, const QWidget& window, int state);

// A caption written in a font.
void AddTextInputs(TPaintKey& key, const QString& text, const QFont& font);
