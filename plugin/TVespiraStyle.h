#pragma once

#include <QPointer>
#include <QProxyStyle>

class TStyleSession;

// The style the "vespira" plugin makes: Qt's default style for everything
// the skin does not paint. Made the application's style, it starts the one
// style session of the program (skin, adapters, menus, dialogs, live
// switching); unpolishing the application ends it and gives the widgets
// back once the style change is through (the session goes with the next
// deferred deletions, at the latest with the application). Other instances (the base of a proxy style that names the style by
// its key) stay plain.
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

    // The session of the program, or nullptr while none runs.
    static TStyleSession* RunningSession();

private:
    void EndSession();

    QPointer<TStyleSession> session_;
};
