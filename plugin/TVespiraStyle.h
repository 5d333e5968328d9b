#pragma once

#include <QProxyStyle>

class TStyleSession;

// The style the "vespira" plugin makes: Qt's default style for everything
// the skin does not paint. Once it is anywhere in the application style's
// chain (the application's style itself, or the base of a proxy style such
// as a platform theme's or a program's own) it runs the one style session of
// the program (skin, adapters, menus, dialogs, live switching). Unpolishing
// the application ends the session once the style change is through, unless
// a style of the new chain takes it over: a program that wraps the style in
// a proxy keeps its skin without the windows being given back and taken
// again. While the application is being destroyed the session lets go of
// its windows without touching them. Adapted widgets wear the adapter style
// through this style, with no style set on each.
class TVespiraStyle : public QProxyStyle
{
    Q_OBJECT

public:
    TVespiraStyle();
    ~TVespiraStyle() override;

    void polish(QApplication* application) override;
    void unpolish(QApplication* application) override;
    void polish(QWidget* widget) override;
    // While a skin is shown, the palette it implies.
    void polish(QPalette& palette) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    // Adapted widgets wear the adapter style through this one: what their
    // adapter's cache shows is left out.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    // The session of the program, or nullptr while none runs.
    static TStyleSession* RunningSession();

private:
    void LeaveSession();
};
