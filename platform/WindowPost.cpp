#include "platform/WindowPost.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <chrono>
#include <cerrno>
#include <cstring>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr auto connectTimeout = std::chrono::milliseconds(1000);
constexpr auto connectRetry = std::chrono::milliseconds(5);

class TSocket
{
public:
    TSocket() : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}
    ~TSocket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TSocket(const TSocket&) = delete;
    TSocket& operator=(const TSocket&) = delete;

    // Connects to the window's socket. A listener whose queue is full is
    // tried again until the timeout; one nobody answers at (left by a program
    // that ended) fails at once.
    bool Connect(const QString& caption)
    {
        const QByteArray path = QFile::encodeName(WindowSocketName(caption));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (fd_ < 0 || path.size() >= qsizetype(sizeof address.sun_path))
            return false;
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        const auto deadline = std::chrono::steady_clock::now() + connectTimeout;
        for (;;) {
            if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
                return true;
            if (errno != EAGAIN && errno != EINTR)
                return false;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(connectRetry);
        }
    }

    // A message this small always fits the socket's buffer of a fresh connection.
    bool Send(const char* data, std::size_t size) const
    {
        while (size != 0) {
            const ssize_t sent = ::send(fd_, data, size, MSG_NOSIGNAL);
            if (sent < 0 && errno == EINTR)
                continue;
            if (sent <= 0)
                return false;
            data += sent;
            size -= std::size_t(sent);
        }
        return true;
    }

private:
    int fd_;
};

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
    TSocket socket;
    return !caption.isEmpty() && socket.Connect(caption);
}

bool PostWindowMessage(const QString& caption, std::uint32_t message, std::int64_t first, std::int64_t second)
{
    TSocket socket;
    if (caption.isEmpty() || !socket.Connect(caption))
        return false;
    char bytes[WindowMessageSize];
    qToLittleEndian(message, bytes);
    qToLittleEndian(first, bytes + 4);
    qToLittleEndian(second, bytes + 12);
    // Sent whole before the socket closes; the window reads it after the close too.
    return socket.Send(bytes, sizeof bytes);
}
