#include "plugin/TVespiraStyle.h"

#include "plugin/TStyleSession.h"

#include <QApplication>
#include <QStyleFactory>

namespace {

// The style of Qt's own that is shown where no skin paints.
constexpr const char* baseStyleKey = "Fusion";

TStyleSession*& Running()
{
    static TStyleSession* running = nullptr;
    return running;
}

} // namespace

TVespiraStyle::TVespiraStyle() : QProxyStyle(QStyleFactory::create(QString::fromLatin1(baseStyleKey))) {}

TVespiraStyle::~TVespiraStyle()
{
    EndSession();
}

TStyleSession* TVespiraStyle::RunningSession()
{
    return Running();
}

void TVespiraStyle::polish(QApplication* application)
{
    QProxyStyle::polish(application);
    if (session_ || Running() || QApplication::style() != this)
        return;
    session_ = new TStyleSession;
    session_->setParent(application);
    Running() = session_;
    session_->Start();
}

void TVespiraStyle::unpolish(QApplication* application)
{
    EndSession();
    QProxyStyle::unpolish(application);
}

void TVespiraStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (session_)
        session_->NoticeWidget(widget);
}

void TVespiraStyle::polish(QPalette& palette)
{
    QProxyStyle::polish(palette);
    if (const TStyleSession* session = Running(); session && session->SkinShown())
        palette = session->Palette();
}

void TVespiraStyle::EndSession()
{
    if (!session_)
        return;
    // Qt goes on with the widgets it listed before the change: the skin must
    // not delete any of them (skinned scroll bars) until it is through.
    session_->deleteLater();
    session_ = nullptr;
    Running() = nullptr;
}
