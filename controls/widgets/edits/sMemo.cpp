#include "controls/widgets/edits/sMemo.h"

#include "controls/core/ControlKinds.h"

TsMemo::TsMemo(QWidget* parent) : TsEditControl(KindCode(TControlKind::Memo), "EDIT", parent)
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
