/*
 * Runs the real preview executable as a child process in edit mode and drives it with posted
 * window messages, as the editor does. The child writes what it shows to a state file (and, when
 * asked, a snapshot image), and the tests poll those files until they match. One test goes through
 * a good skin, a broken one and a good one again, then a close request. The other counts snapshot
 * pixels before and after the button colour is rewritten.
 */
#include "ShowcaseFixture.h"

#include "dialogs/PreviewLink.h"
#include "platform/TWindowLink.h"
#include "support/PreviewPeers.h"

#include <QImage>
#include <QProcess>

namespace {

// The real program as the editor starts it, with its state written to a
// file so that the test sees what it shows.
class ShowcaseProcessTest : public ShowcaseTest
{
protected:
    ~ShowcaseProcessTest() override
    {
        // Only a child still running is killed, for example after a failed assertion, so no
        // preview outlives its test.
        if (showcase.state() != QProcess::NotRunning) {
            showcase.kill();
            showcase.waitForFinished();
        }
    }

    void start(const QStringList& more = {})
    {
        showcase.start(QStringLiteral(VESPIRA_SHOWCASE_PATH),
                       QStringList{QStringLiteral("/edit"), QStringLiteral("--state"), stateFile} + more);
        ASSERT_TRUE(showcase.waitForStarted());
        // Returns only once the preview window exists under its caption, so messages posted
        // afterwards have a window to reach.
        ASSERT_TRUE(waitUntil([] { return FindWindowByCaption(PreviewCaption()); }));
    }

    QByteArray state() const { return readFileBytes(stateFile); }
    // What the state says the window shows, without the count of skins shown.
    QByteArray shownNow() const { return state().left(state().indexOf("shown=")); }
    bool waitForState(const QByteArray& expected) const
    {
        // Ignores the trailing count of skins shown, so repeated loads of the same skin still
        // match.
        return waitUntil([&] { return shownNow() == expected; });
    }
    QByteArray shown(const QString& skin, const QByteArray& status = {}) const
    {
        // shown("Aqua") gives "skin=Aqua\nfolder=<Skins path>\nstatus=\n"; an empty status means
        // no error is shown.
        return "skin=" + skin.toUtf8() + "\nfolder=" + skinsPath().toUtf8() + "\nstatus=" + status + "\n";
    }

    QProcess showcase;
    // Built from the base class's config folder, which exists before this member is initialised.
    QString stateFile = config.file(QStringLiteral("state.txt"));
};

} // namespace

TEST_F(ShowcaseProcessTest, FollowsTheEditorsRequestsAsASecondProcess)
{
    addSkin(QStringLiteral("Aqua"), QColor(0, 128, 255));
    addSkinText(QStringLiteral("Broken"), "[GLOBALINFO]\r\nSHADOW1BLUR=abc\r\n");
    publish(QStringLiteral("Aqua"));
    start();
    ASSERT_TRUE(waitForState(shown(QStringLiteral("Aqua")))) << state().toStdString();

    // A broken skin: the previous one stays, the status bar says why.
    publish(QStringLiteral("Broken"));
    // The registry now names Broken; the request makes the child read it again.
    ASSERT_TRUE(PostWindowMessage(PreviewCaption(), PreviewMessage, PreviewReloadRequest, 0));
    ASSERT_TRUE(waitUntil([&] { return state().contains("status=Cannot show \"Broken\""); })) << state().toStdString();
    // The failed load keeps Aqua as the skin shown, and "abc" is the unreadable value the status
    // quotes.
    EXPECT_TRUE(state().startsWith("skin=Aqua\n"));
    EXPECT_TRUE(state().contains("abc"));

    publish(QStringLiteral("Aqua"));
    ASSERT_TRUE(PostWindowMessage(PreviewCaption(), PreviewMessage, PreviewReloadRequest, 0));
    ASSERT_TRUE(waitForState(shown(QStringLiteral("Aqua")))) << state().toStdString();

    ASSERT_TRUE(PostWindowMessage(PreviewCaption(), PreviewMessage, PreviewCloseRequest, 0));
    // The close request must end the process by itself, with a normal exit and code 0.
    ASSERT_TRUE(showcase.waitForFinished(10000));
    EXPECT_EQ(showcase.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(showcase.exitCode(), 0);
    EXPECT_FALSE(FindWindowByCaption(PreviewCaption()));
}

namespace {

qsizetype PixelsOf(const QImage& image, const QColor& color)
{
    qsizetype count = 0;
    const QRgb wanted = color.rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) | 0xff000000u) == wanted;
    return count;
}

} // namespace

TEST_F(ShowcaseProcessTest, TheSecondProcessesButtonsTakeAnEditedButtonColour)
{
    const QColor aqua(0, 128, 255);
    const QColor ruby(200, 20, 40);
    const QString snapshot = config.file(QStringLiteral("snapshot.png"));
    addSkin(QStringLiteral("Aqua"), aqua);
    publish(QStringLiteral("Aqua"));
    start({QStringLiteral("--snapshot"), snapshot});
    // A count of 1 means the first skin is shown and its snapshot written, so the file can be
    // read.
    ASSERT_TRUE(waitUntil([&] { return state().endsWith("shown=1\n"); })) << state().toStdString();
    const QImage before(snapshot);
    ASSERT_FALSE(before.isNull());
    EXPECT_GT(PixelsOf(before, aqua), 1000);
    EXPECT_EQ(PixelsOf(before, ruby), 0);

    // The same skin name is rewritten with ruby buttons, so the registry needs no new publish
    // before the request.
    addSkin(QStringLiteral("Aqua"), ruby);
    ASSERT_TRUE(PostWindowMessage(PreviewCaption(), PreviewMessage, PreviewReloadRequest, 0));
    ASSERT_TRUE(waitUntil([&] { return state().endsWith("shown=2\n"); })) << state().toStdString();
    const QImage after(snapshot);
    EXPECT_EQ(after.size(), before.size()) << "the window keeps its placement";
    EXPECT_EQ(PixelsOf(after, aqua), 0);
    // Equal counts show that every aqua pixel became ruby and nothing else changed colour.
    EXPECT_EQ(PixelsOf(after, ruby), PixelsOf(before, aqua));
}
