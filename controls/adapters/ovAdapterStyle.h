#pragma once

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>

#include <optional>

// The style adapted widgets wear while they draw their own content (text,
// items, caret) over their adapter's cache: the application's style without
// the native frames and panels that the cache replaces. One instance serves
// every adapter.
class TovAdapterStyle : public QProxyStyle
{
public:
    TovAdapterStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    // Combo boxes drop down a plain list, which the skin dresses (a menu-like
    // popup would be painted as the style's menu); table grids take their
    // colour from the skin's base and text.
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

// The grid of adapted tables: between the palette's base and text colours.
QColor GridLineColor(const QPalette& palette);

// What the adapter style leaves to the adapter's cache, and its own answers
// to hints (none where it asks its base): for an application style that
// stands in for it.
bool AdapterStyleLeavesOut(QStyle::PrimitiveElement element);
bool AdapterStyleLeavesOut(QStyle::ControlElement element);
std::optional<int> AdapterStyleHint(QStyle::StyleHint hint, const QStyleOption* option);

// One instance of a style for every widget that wears it, made on first use
// and freed with the application.
template <class Style>
Style* SharedStyleOf()
{
    static QPointer<Style> shared;
    if (!shared) {
        shared = new Style();
        shared->setParent(qApp);
    }
    return shared;
}

inline TovAdapterStyle* SharedAdapterStyle()
{
    return SharedStyleOf<TovAdapterStyle>();
}
