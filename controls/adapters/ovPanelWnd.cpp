/*
 * Skins plain frames by choosing a skin section from the frame's shape, shadow and mid line. The
 * section is set when the adapter is installed and set again after each skin change, and the frame
 * is painted straight from its cache.
 */
#include "controls/adapters/ovPanelWnd.h"

#include <QFrame>
#include <QPaintEvent>

// ---- panels

const char* TovPanelWnd::SectionOfFrame(const QWidget& widget)
{
    auto* frame = qobject_cast<const QFrame*>(&widget);
    if (!frame || frame->frameShape() == QFrame::NoFrame)
        return "CHECKBOX";
    // A mid line of any width picks GROUPBOX for sunken and raised frames alike. Frames without
    // one keep PANEL or PANEL_LOW, and any other shadow gives PANEL_LOW.
    const bool inner = frame->midLineWidth() > 0;
    switch (frame->frameShadow()) {
    case QFrame::Sunken: return inner ? "GROUPBOX" : "PANEL_LOW";
    case QFrame::Raised: return inner ? "GROUPBOX" : "PANEL";
    default: return "PANEL_LOW";
    }
}

void TovPanelWnd::Install(bool refreshFrame)
{
    CommonData->SetSkinSection(SectionOfFrame(*Window()));
    TovMainWnd::Install(refreshFrame);
}

void TovPanelWnd::ApplySkinLook()
{
    TovMainWnd::ApplySkinLook();
    CommonData->SetSkinSection(SectionOfFrame(*Window()));
    CommonData->BackgroundDirty = true;
}

bool TovPanelWnd::PaintWindow(QPaintEvent& event)
{
    return ShowCache(event, false, true);
}
