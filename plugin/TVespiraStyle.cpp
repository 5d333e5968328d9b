#include "plugin/TVespiraStyle.h"

#include "controls/adapters/ovAdapterStyle.h"
#include "controls/adapters/ovMainWnd.h"
#include "plugin/TStyleSession.h"

#include <QApplication>
#include <QPointer>
#include <QStyleFactory>

namespace {

// The style of Qt's own that is shown where no skin paints.
constexpr const char* baseStyleKey = "Fusion";

// The program's one session, and the style instance that holds it; a
// session whose holder left it is ending.
struct TRunningSession
{
    QPointer<TStyleSession> Session;
    const TVespiraStyle* Holder = nullptr;
};

TRunningSession& Running()
{
    static TRunningSession running;
    return running;
}

// Ends a session its holder left, unless a style took it over meanwhile.
void EndIfLeft(TStyleSession* session)
{
    TRunningSession& running = Running();
    if (running.Session != session || running.Holder)
        return;
    running.Session = nullptr;
    delete session;
}

} // namespace

TVespiraStyle::TVespiraStyle() : QProxyStyle(QStyleFactory::create(QString::fromLatin1(baseStyleKey))) {}

TVespiraStyle::~TVespiraStyle()
{
    LeaveSession();
}

TStyleSession* TVespiraStyle::RunningSession()
{
    return Running().Session;
}

void TVespiraStyle::polish(QApplication* application)
{
    QProxyStyle::polish(application);
    // Only the application's style chain is polished with the application:
    // this style is the application's style or the base of a proxy that is.
    if (QCoreApplication::closingDown())
        return;
    TRunningSession& running = Running();
    running.Holder = this;
    if (running.Session)
        return;
    running.Session = new TStyleSession;
    running.Session->setParent(application);
    // Started once it is the running one: the skin's palette is asked of it.
    running.Session->Start();
}

void TVespiraStyle::unpolish(QApplication* application)
{
    LeaveSession();
    QProxyStyle::unpolish(application);
}

void TVespiraStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (Running().Holder == this && Running().Session)
        Running().Session->NoticeWidget(widget);
}

void TVespiraStyle::polish(QPalette& palette)
{
    QProxyStyle::polish(palette);
    if (const TStyleSession* session = Running().Session; session && session->Palette())
        palette = *session->Palette();
}

void TVespiraStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    if (!AdapterStyleLeavesOut(element) || !DrawsWithAdapterStyle(widget))
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TVespiraStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    if (!AdapterStyleLeavesOut(element) || !DrawsWithAdapterStyle(widget))
        QProxyStyle::drawControl(element, option, painter, widget);
}

int TVespiraStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const
{
    if (const std::optional<int> own = AdapterStyleHint(hint, option); own && DrawsWithAdapterStyle(widget))
        return *own;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void TVespiraStyle::LeaveSession()
{
    TRunningSession& running = Running();
    if (running.Holder != this)
        return;
    running.Holder = nullptr;
    TStyleSession* session = running.Session;
    if (!session)
        return;
    if (QCoreApplication::closingDown()) {
        // No event loop runs any more and the windows are going: the session
        // lets go of them now, while the application is whole.
        EndIfLeft(session);
        return;
    }
    // Qt goes on with the widgets it listed before the change: the skin must
    // not delete any of them until it is through, and the new chain may take
    // the session over before then.
    QMetaObject::invokeMethod(session, [session] { EndIfLeft(session); }, Qt::QueuedConnection);
}
