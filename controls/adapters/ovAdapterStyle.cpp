#include "controls/adapters/ovAdapterStyle.h"

#include <QStyleOption>

bool AdapterStyleLeavesOut(QStyle::PrimitiveElement element)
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

bool AdapterStyleLeavesOut(QStyle::ControlElement element)
{
    return element == QStyle::CE_ShapedFrame || element == QStyle::CE_ToolBar;
}

std::optional<int> AdapterStyleHint(QStyle::StyleHint hint, const QStyleOption* option)
{
    if (hint == QStyle::SH_ComboBox_Popup)
        return 0;
    // The colour travels as its rgba value cast to int; without an option there is no palette, so
    // the base answers.
    if (hint == QStyle::SH_Table_GridLineColor && option)
        return int(GridLineColor(option->palette).rgba());
    return std::nullopt;
}

QColor GridLineColor(const QPalette& palette)
{
    // A line that shows on the skin's base without standing out: one fifth of the text.
    const QColor base = palette.color(QPalette::Base), text = palette.color(QPalette::Text);
    // Each channel weighs base four to one against text: base 255 and text 0 give (4*255+0)/5 =
    // 204.
    auto channel = [](int b, int t) { return (4 * b + t) / 5; };
    return QColor(channel(base.red(), text.red()), channel(base.green(), text.green()),
                  channel(base.blue(), text.blue()));
}

TovAdapterStyle::TovAdapterStyle() = default;

void TovAdapterStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    if (!AdapterStyleLeavesOut(element))
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TovAdapterStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    if (!AdapterStyleLeavesOut(element))
        QProxyStyle::drawControl(element, option, painter, widget);
}

int TovAdapterStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const
{
    // A present answer of 0 still counts, since the optional tests for presence, not value.
    if (const std::optional<int> own = AdapterStyleHint(hint, option))
        return *own;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
