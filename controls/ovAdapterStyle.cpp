/*
 * A proxy style that hands all painting to the wrapped style except for some frame and panel
 * primitives and the shaped-frame and toolbar controls, which it leaves unpainted. It also answers
 * 0 to the combo-box popup hint.
 */
#include "controls/ovAdapterStyle.h"


namespace {

// True for the frame and panel primitives that drawPrimitive skips; every other element gets
// false.
bool IsReplacedByCache(QStyle::PrimitiveElement element)
{
    switch (element) {
    case QStyle::PE_Frame:
    case QStyle::PE_FrameLineEdit:
    case QStyle::PE_PanelLineEdit:
    case QStyle::PE_FrameGroupBox:
    case QStyle::PE_FrameStatusBarItem:
    case QStyle::PE_PanelStatusBar:
    case QStyle::PE_PanelToolBar:
    case QStyle::PE_FrameTabWidget:
    case QStyle::PE_PanelScrollAreaCorner:
        return true;
    default:
        return false;
    }
}

} // namespace

TovAdapterStyle::TovAdapterStyle() = default;

void TovAdapterStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    if (!IsReplacedByCache(element))
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TovAdapterStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    if (element != CE_ShapedFrame && element != CE_ToolBar)
        QProxyStyle::drawControl(element, option, painter, widget);
}

int TovAdapterStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const
{
    // 0 asks for a plain drop-down list below the box, not a popup menu placed over it.
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
