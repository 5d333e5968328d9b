#include "controls/adapters/ovGroupBoxWnd.h"

#include "controls/adapters/ovPaintedParts.h"
#include "controls/core/SkinCommands.h"
#include <QChildEvent>
#include <QGroupBox>
#include <QPaintEvent>

// ---- group boxes

void TovGroupBoxWnd::ApplySkinLook()
{
    TovMainWnd::ApplySkinLook();
    SetTextColors(CommonData->Section()->FontColor, QPalette::WindowText);
}

void TovGroupBoxWnd::PaintCache()
{
    TsCommonData& data = *CommonData;
    if (!data.BackgroundDirty)
        return;
    QWidget* window = Window();
    TBitmap& cache = PrepareAdapterCache();
    const BackgroundRef beneath = ParentBackgroundOf(window);
    const TPoint P = PointOf(OffsetInParent);
    FillFromParentBackground(cache, beneath, P);
    // The frame starts half-way down the title, as the widget draws it.
    const int top = CaptionHeight() / 2;
    PaintControlItem(data, beneath, true, true, cache, TPoint{P.X, P.Y + top},
                     TRect{0, top, window->width(), window->height()}, data.IsHot() ? 1 : 0);
    data.BackgroundDirty = false;
}

bool TovGroupBoxWnd::PaintWindow(QPaintEvent& event)
{
    return ShowCache(event, false, false);
}

int TovGroupBoxWnd::CaptionHeight() const
{
    auto* box = qobject_cast<QGroupBox*>(Window());
    return box && !box->title().isEmpty() ? QFontMetrics(box->font()).height() : 0;
}

bool TovGroupBoxWnd::AdapterProc(QEvent* event)
{
    // The form adopts what is placed in the box later.
    if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(event)->child()->isWidgetType()
        && IsSkinnedNow()) {
        QWidget* form = Window()->window();
        if (form != Window())
            TellControlChanged(form, Window());
    }
    return TovMainWnd::AdapterProc(event);
}

bool TovGroupBoxWnd::HandleSkinCommand(SkinCommandEvent& command)
{
    if (command.SubCommand == SkinCmdGetManager && IsSkinnedNow()) {
        Answer(command, CaptionHeight());
        return true;
    }
    return TovMainWnd::HandleSkinCommand(command);
}
