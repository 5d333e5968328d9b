/*
 * Tests TWindowLink, which lets a window be found and sent messages by its exact caption through a
 * local socket named under XDG_RUNTIME_DIR. RecordingWindow owns a link and stores each
 * TWindowMessageEvent it receives. The fixture points XDG_RUNTIME_DIR at a fresh folder, so
 * sockets from different tests never meet. Messages travel as 20 little-endian bytes. The tests
 * cover exact caption matching, delivery in pieces, caption changes, duplicate captions, a killed
 * peer process and an overlong socket path.
 */
#include "platform/TWindowLink.h"

#include "support/PreviewPeers.h"
#include "support/ScopedProcessSettings.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QWidget>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Received
{
    std::uint32_t message;
    std::int64_t first;
    std::int64_t second;
    friend bool operator==(const Received&, const Received&) = default;
};

class RecordingWindow : public QWidget
{
public:
    explicit RecordingWindow(const QString& caption)
    {
        setWindowTitle(caption);
        // Made with the window as its argument. The caption test shows it stops being findable
        // once the window is destroyed.
        link = new TWindowLink(this);
    }

    std::vector<Received> received;
    TWindowLink* link;

protected:
    bool event(QEvent* event) override
    {
        // Other events go to QWidget as usual; only message events are consumed and recorded here.
        if (event->type() != TWindowMessageEvent::EventType())
            return QWidget::event(event);
        const auto* message = static_cast<const TWindowMessageEvent*>(event);
        received.push_back({message->Message, message->First, message->Second});
        return true;
    }
};

// Every test has its own folder of window sockets.
class TWindowLinkTest : public testing::Test
{
protected:
    // sockets is declared before runtimeDir_, so the folder already exists when its path is read
    // here. The variable is restored when runtimeDir_ is destroyed.
    TWindowLinkTest() : runtimeDir_("XDG_RUNTIME_DIR", sockets.path().toLocal8Bit()) {}

    TestFolder sockets;

private:
    ScopedEnvironmentVariable runtimeDir_;
};

// The layout is a 4-byte message at offset 0, then 8-byte values at 4 and 12, 20 bytes in all.
// encoded(5, 6, 7) starts 05 00 00 00 06.
QByteArray encoded(std::uint32_t message, std::int64_t first, std::int64_t second)
{
    QByteArray bytes(20, Qt::Uninitialized);
    qToLittleEndian(message, bytes.data());
    qToLittleEndian(first, bytes.data() + 4);
    qToLittleEndian(second, bytes.data() + 12);
    return bytes;
}

} // namespace

TEST_F(TWindowLinkTest, AWindowIsFoundByExactlyItsCaption)
{
    RecordingWindow window(QStringLiteral("Peer / window: one"));
    EXPECT_TRUE(window.link->IsFindable());
    EXPECT_TRUE(FindWindowByCaption(QStringLiteral("Peer / window: one")));
    // A prefix, a different case, a trailing space and an empty caption all fail, so matching is
    // exact.
    for (const QString& other : {QStringLiteral("Peer / window:"), QStringLiteral("peer / window: one"),
                                 QStringLiteral("Peer / window: one "), QString()})
        EXPECT_FALSE(FindWindowByCaption(other)) << other.toStdString();
    // A caption's prefix gets no message either.
    EXPECT_FALSE(PostWindowMessage(QStringLiteral("Peer"), 1, 2, 3));
}

TEST_F(TWindowLinkTest, PostedMessagesArriveAsEventsWithTheirFullParameters)
{
    RecordingWindow window(QStringLiteral("Receiver"));
    // The values reach the full unsigned 32-bit message and both ends of the signed 64-bit range.
    const std::vector<Received> sent = {{41984, 2, 0}, {0xFFFFFFFFu, -1, 0x123456789ABCDEFLL}, {7, INT64_MIN, INT64_MAX}};
    for (const Received& message : sent) {
        const std::size_t before = window.received.size();
        ASSERT_TRUE(PostWindowMessage(QStringLiteral("Receiver"), message.message, message.first, message.second));
        // Each send waits for its arrival, so the final comparison also checks the order.
        ASSERT_TRUE(waitUntil([&] { return window.received.size() > before; }));
    }
    EXPECT_EQ(window.received, sent);
}

TEST_F(TWindowLinkTest, AMessageArrivingInPiecesIsDeliveredOnceAndAnUnfinishedOneNever)
{
    RecordingWindow window(QStringLiteral("Receiver"));
    QLocalSocket socket;
    EXPECT_TRUE(WindowSocketName(QStringLiteral("Receiver")).startsWith(sockets.path() + QLatin1Char('/')));
    socket.connectToServer(WindowSocketName(QStringLiteral("Receiver")));
    ASSERT_TRUE(socket.waitForConnected(1000));
    const QByteArray message = encoded(5, 6, 7);
    // Seven bytes are less than one 20-byte message, so nothing may be delivered yet.
    socket.write(message.left(7));
    socket.flush();
    waitUntil([] { return false; }, 50);
    EXPECT_TRUE(window.received.empty());
    // The remaining 13 bytes finish the message and 5 more begin a second. Only the first arrives;
    // the unfinished one is never delivered after the disconnect.
    socket.write(message.mid(7) + message.left(5));
    socket.flush();
    ASSERT_TRUE(waitUntil([&] { return !window.received.empty(); }));
    socket.disconnectFromServer();
    waitUntil([] { return false; }, 50);
    EXPECT_EQ(window.received, (std::vector<Received>{{5, 6, 7}}));
}

TEST_F(TWindowLinkTest, TheLinkFollowsTheCaptionAndEndsWithTheWindow)
{
    auto window = std::make_unique<RecordingWindow>(QStringLiteral("Before"));
    window->setWindowTitle(QStringLiteral("After"));
    EXPECT_FALSE(FindWindowByCaption(QStringLiteral("Before")));
    EXPECT_TRUE(FindWindowByCaption(QStringLiteral("After")));
    // An empty caption makes the link unfindable. Setting the caption back before reset shows that
    // destroying the window, not the caption, is what ends the link.
    window->setWindowTitle(QString());
    EXPECT_FALSE(window->link->IsFindable());
    window->setWindowTitle(QStringLiteral("After"));
    window.reset();
    EXPECT_FALSE(FindWindowByCaption(QStringLiteral("After")));
}

TEST_F(TWindowLinkTest, OfTwoWindowsWithOneCaptionTheFirstKeepsIt)
{
    RecordingWindow first(QStringLiteral("Twin"));
    // The caption's socket is already held by the first window, so the second stays unfindable and
    // gets no messages.
    RecordingWindow second(QStringLiteral("Twin"));
    EXPECT_TRUE(first.link->IsFindable());
    EXPECT_FALSE(second.link->IsFindable());
    ASSERT_TRUE(PostWindowMessage(QStringLiteral("Twin"), 1, 0, 0));
    ASSERT_TRUE(waitUntil([&] { return !first.received.empty(); }));
    EXPECT_TRUE(second.received.empty());
}

TEST_F(TWindowLinkTest, AnotherProcessIsFoundPostedToAndReplacedAfterItWasKilled)
{
    PreviewPeers peers(sockets);
    QProcess peer;
    peer.start(peers.addProgram(QStringLiteral("peer")), {QStringLiteral("/edit")});
    ASSERT_TRUE(peers.waitForLines(QStringLiteral("started"), 1));
    // The peer's window carries currentDemoCaption, and it is found once the peer has started.
    ASSERT_TRUE(waitUntil([] { return FindWindowByCaption(currentDemoCaption); }));
    ASSERT_TRUE(PostWindowMessage(currentDemoCaption, 41984, 2, 0));
    ASSERT_TRUE(peers.waitForLines(QStringLiteral("message"), 1));
    // The peer reports the message and both parameters exactly as posted.
    EXPECT_EQ(peers.lines(QStringLiteral("message")), QStringList{QStringLiteral("message 41984 2 0")});

    // Killed, it leaves its socket behind; a new window of that caption takes it over.
    peer.kill();
    ASSERT_TRUE(peer.waitForFinished(5000));
    // The killed peer's leftover socket counts as not found.
    EXPECT_FALSE(FindWindowByCaption(currentDemoCaption));
    RecordingWindow replacement(currentDemoCaption);
    EXPECT_TRUE(replacement.link->IsFindable());
    ASSERT_TRUE(PostWindowMessage(currentDemoCaption, 41984, 1, 0));
    ASSERT_TRUE(waitUntil([&] { return !replacement.received.empty(); }));
}

TEST_F(TWindowLinkTest, ASocketPathTooLongForTheSystemFindsNothingAndPostsNothing)
{
    // A 120-character folder name makes the socket path too long for a local socket address, so
    // the window cannot be found or posted to.
    const QString deep = sockets.path() + QLatin1Char('/') + QString(120, QLatin1Char('d'));
    ASSERT_TRUE(QDir().mkpath(deep));
    ScopedEnvironmentVariable runtime("XDG_RUNTIME_DIR", deep.toLocal8Bit());
    RecordingWindow window(QStringLiteral("Deep"));
    EXPECT_FALSE(FindWindowByCaption(QStringLiteral("Deep")));
    EXPECT_FALSE(PostWindowMessage(QStringLiteral("Deep"), 1, 2, 3));
    EXPECT_TRUE(window.received.empty());
}
