/*
 * TsTestControl is a widget for tests that carries skin data, builds its cached picture from its
 * parent's background, and records the skin commands, fade frames and pictures it handles so tests
 * can check them. Skin command events go to HandleOwnCommand first and to SkinData only when it
 * declines them; other events reach SkinData, then start a state animation on Enter or Leave, then
 * QWidget.
 */
#include "TestControls.h"

#include "render/BitmapImage.h"
#include "render/sControlPaint.h"

#include <QPainter>

TsTestControl::TsTestControl(QWidget* parent, int kind, const std::string& section)
    : QWidget(parent), SkinData(this, true)
{
    SkinData.SetControlKind(kind);
    // An empty section keeps the section that SkinData already has; Loaded comes last, after kind
    // and section are set.
    if (!section.empty())
        SkinData.SetSkinSection(section);
    SkinData.Loaded();
}

void TsTestControl::RebuildCache()
{
    SkinData.PrepareCache();
    TBitmap& cache = *SkinData.CacheBitmap;
    // A window paints from its origin, a child from its place in the parent, so the parent's
    // background lines up beneath it.
    const TPoint P = isWindow() ? TPoint{0, 0} : TPoint{x(), y()};
    PaintControlItemFromParent(SkinData, this, true, true, cache, P, TRect{0, 0, width(), height()},
                               SkinData.IsHot() ? 1 : 0);
    SkinData.CachePainted();
}

bool TsTestControl::event(QEvent* event)
{
    if (event->type() == SkinCommandEvent::EventType()) {
        auto& command = *static_cast<SkinCommandEvent*>(event);
        if (!HandleOwnCommand(command))
            SkinData.HandleMessage(event);
        // Every skin command is consumed here, so none of them reaches QWidget::event.
        return true;
    }
    SkinData.HandleMessage(event);
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        const bool entered = event->type() == QEvent::Enter;
        // Entering passes event index 0 and leaving index 1 to AllowsAnimation.
        ApplyStateChange(FadeTimer, SkinData, false, 1, AllowsAnimation(entered ? 0 : 1, AnimatEvents, nullptr));
    }
    return QWidget::event(event);
}

bool TsTestControl::HandleOwnCommand(SkinCommandEvent& command)
{
    switch (command.SubCommand) {
    case SkinCmdPrepareCache:
        RebuildCache();
        return true;
    case SkinCmdShowFadeFrame:
        Received.push_back(command.SubCommand);
        if (KeepsFadeFrames)
            FadeFrames.push_back(*reinterpret_cast<const TBitmap*>(command.Param));
        command.Result = ShowsFadeFrames ? 1 : 0;
        return true;
    case SkinCmdStopFading:
        Received.push_back(command.SubCommand);
        StopFade(FadeTimer);
        update();
        return true;
    case SkinCmdParentUpdated:
    case SkinCmdPaintFrame:
    case SkinCmdControlChanged:
    case SkinCmdMouseEnterWindow:
    case SkinCmdMouseLeaveWindow:
    case SkinCmdBeginUpdate:
    case SkinCmdEndUpdate:
        Received.push_back(command.SubCommand);
        return true;
    default:
        return false;
    }
}

void TsTestControl::paintEvent(QPaintEvent*)
{
    // The cache is not rebuilt while a frame is shown, even when the background is dirty.
    if (SkinData.BackgroundDirty() && !SkinData.ShownFrame())
        RebuildCache();
    const TBitmap* image = SkinData.ScreenImage();
    if (!image || image->Empty())
        return;
    // Each painted image is copied into Painted so tests can count paints and compare their
    // pixels.
    Painted.push_back(*image);
    QPainter painter(this);
    painter.drawImage(0, 0, BitmapImage(*image, TImageAlpha::Premultiplied));
}
