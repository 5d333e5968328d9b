#include "controls/sMemo.h"


namespace {

constexpr int MemoKind = 7;

} // namespace

TsMemo::TsMemo(QWidget* parent) : TsEditControl(MemoKind, "EDIT", parent)
{
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (OnScrollCaret)
            OnScrollCaret();
    });
    // The memo moves its lines itself and reports how far.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int dy) {
        if (dy != 0 && OnVScroll)
            OnVScroll();
    });
    FinishEditConstruction();
}
