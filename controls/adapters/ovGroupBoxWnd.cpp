/*
 * Skins a group box from its adapter. The cache is repainted only when the common data marks the
 * background dirty: first the parent's background, then the section drawn as the frame. Each paint
 * shows that cache, and the widget then draws its own title over it. The caption height is used
 * twice: it places the frame, and it is the answer to SkinCmdGetManager.
 */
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
    if (!data.BackgroundDirty())
        return;
    // Painted on the 1x canvas over the cache that PrepareAdapterCache sizes to the widget;
    // CachePainted then records that the cache is up to date.
    PaintPicture(CacheCanvas(PrepareAdapterCache()));
    data.CachePainted();
}

void TovGroupBoxWnd::PaintPicture(const TControlCanvas& canvas)
{
    QWidget* window = Window();
    FillFromParentBackground(canvas.Bitmap, canvas.Beneath, canvas.Origin);
    // The frame starts half-way down the title, as the widget draws it.
    const TRect frame = canvas.Place(TRect{0, CaptionHeight() / 2, window->width(), window->height()});
    // State 1 while the box is hot, else 0.
    PaintControlItem(canvas.Skin, canvas.Beneath, true, true, canvas.Bitmap, canvas.Under(frame), frame,
                     CommonData->IsHot() ? 1 : 0);
}

bool TovGroupBoxWnd::PaintWindow(QPaintEvent& event)
{
    // Not repainted first and not covering: returning false lets the widget paint its title over
    // the cache just shown.
    return ShowCache(event, false, false);
}

int TovGroupBoxWnd::CaptionHeight() const
{
    auto* box = qobject_cast<QGroupBox*>(Window());
    // A box without a title, or a widget that is not a QGroupBox, gives 0, and the frame then
    // starts at the top.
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
