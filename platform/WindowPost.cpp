#include "platform/WindowPost.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// A connected socket to the caption's window, else -1. A listening window
// accepts at once; a socket file nobody listens on refuses.
int Connect(const QString& caption)
{
    if (caption.isEmpty())
        return -1;
    const QByteArray path = QFile::encodeName(WindowSocketName(caption));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof(address.sun_path)))
        return -1;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return -1;
    int result = 0;
    do
        result = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

bool SendAll(int socket, const char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t sent = ::send(socket, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes += sent;
        size -= std::size_t(sent);
    }
    return true;
}

} // namespace

// The user's runtime folder when there is one (private to the user, cleared at
// log-out), else the temporary folder.
QString WindowLinkFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime).isDir() ? runtime : QDir::tempPath();
}

// A caption may hold any character and be of any length; its hash makes a
// file name that always fits a socket path.
QString WindowSocketName(const QString& caption)
{
    const QByteArray hash = QCryptographicHash::hash(caption.toUtf8(), QCryptographicHash::Sha1).toHex();
    return WindowLinkFolder() + QStringLiteral("/vespira-window-") + QString::fromLatin1(hash);
}

bool FindWindowByCaption(const QString& caption)
{
    const int socket = Connect(caption);
    if (socket < 0)
        return false;
    ::close(socket);
    return true;
}

bool PostWindowMessage(const QString& caption, std::uint32_t message, std::int64_t first, std::int64_t second)
{
    const int socket = Connect(caption);
    if (socket < 0)
        return false;
    char bytes[WindowMessageSize];
    qToLittleEndian(message, bytes);
    qToLittleEndian(first, bytes + 4);
    qToLittleEndian(second, bytes + 12);
    const bool sent = SendAll(socket, bytes, sizeof(bytes));
    ::close(socket); // the window reads what was sent before it sees the end
    return sent;
}
