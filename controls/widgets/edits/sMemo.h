#pragma once

#include "controls/widgets/edits/sEdit.h"

#include <QPlainTextEdit>

#include <functional>

// The skinned memo ("EDIT"): a plain text editor with the skin's frame and
// scroll bars.
class TsMemo : public TsEditControl<QPlainTextEdit>
{
    Q_OBJECT

public:
    explicit TsMemo(QWidget* parent = nullptr);

    // The caret moved so that the text scrolled to show it.
    std::function<void()> OnScrollCaret;
    // The text was scrolled vertically.
    std::function<void()> OnVScroll;
};
