/*
 * Listens on a local socket of the same user named after the window's caption, and turns every
 * message read there into a TWindowMessageEvent posted to the window. The server restarts whenever
 * the caption changes, and does not listen when the caption is empty or another window already
 * answers on that caption's socket. Connections are accepted as they come; each is read whenever
 * data arrives and deleted once it disconnects.
 */
#include "platform/TWindowLink.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>
#include <QtEndian>

namespace {

// Bytes 0-3 are the number, 4-11 the first and 12-19 the second parameter, little-endian, as
// PostWindowMessage writes them; bytes must hold WindowMessageSize bytes.
TWindowMessageEvent* DecodeMessage(const QByteArray& bytes)
{
    return new TWindowMessageEvent(qFromLittleEndian<std::uint32_t>(bytes.constData()),
                                   qFromLittleEndian<std::int64_t>(bytes.constData() + 4),
                                   qFromLittleEndian<std::int64_t>(bytes.constData() + 12));
}

} // namespace

TWindowMessageEvent::TWindowMessageEvent(std::uint32_t message, std::int64_t first, std::int64_t second)
    : QEvent(EventType()), Message(message), First(first), Second(second)
{
}

QEvent::Type TWindowMessageEvent::EventType()
{
    // Registered once on the first call, so every message event shares one type that receivers
    // compare against EventType().
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

TWindowLink::TWindowLink(QWidget* window) : QObject(window), window_(window), server_(new QLocalServer(this))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] { AcceptConnections(); });
    connect(window, &QWidget::windowTitleChanged, this, [this](const QString& caption) { Listen(caption); });
    Listen(window->windowTitle());
}

bool TWindowLink::IsFindable() const { return server_->isListening(); }

void TWindowLink::Listen(const QString& caption)
{
    // Closed before the check, so this window's own socket cannot answer FindWindowByCaption for
    // the same caption.
    server_->close();
    if (caption.isEmpty() || FindWindowByCaption(caption))
        return;
    // Nobody answers there: what is left is the socket of a program that
    // ended without closing it.
    const QString name = WindowSocketName(caption);
    QLocalServer::removeServer(name);
    server_->listen(name);
}

void TWindowLink::AcceptConnections()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadMessages(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Read at once, since a whole message may have arrived before readyRead was connected.
        ReadMessages(socket);
    }
}

void TWindowLink::ReadMessages(QLocalSocket* socket)
{
    // A message may arrive in pieces; an incomplete rest waits for more.
    while (socket->bytesAvailable() >= WindowMessageSize)
        QCoreApplication::postEvent(window_, DecodeMessage(socket->read(WindowMessageSize)));
}
