#include "ShowcaseFixture.h"

#include "editor/DemoLink.h"
#include "platform/TWindowLink.h"
#include "support/PreviewPeers.h"

#include <QProcess>

namespace {

// The real program as the editor starts it, with its state written to a
// file so that the test sees what it shows.
class ShowcaseProcessTest : public ShowcaseTest
{
protected:
    ~ShowcaseProcessTest() override
    {
        if (showcase.state() != QProcess::NotRunning) {
            showcase.kill();
            showcase.waitForFinished();
        }
    }

    void start()
    {
        showcase.start(QStringLiteral(VESPIRA_SHOWCASE_PATH), {QStringLiteral("/edit"), QStringLiteral("--state"), stateFile});
        ASSERT_TRUE(showcase.waitForStarted());
        ASSERT_TRUE(waitUntil([] { return FindWindowByCaption(PreviewCaption()); }));
    }

    QByteArray state() const { return readFileBytes(stateFile); }
    bool waitForState(const QByteArray& expected) const
    {
        return waitUntil([&] { return state() == expected; });
    }
    QByteArray shown(const QString& skin, const QByteArray& status = {}) const
    {
        return "skin=" + skin.toUtf8() + "\nfolder=" + skinsPath().toUtf8() + "\nstatus=" + status + "\n";
    }

    QProcess showcase;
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
    ASSERT_TRUE(PostWindowMessage(PreviewCaption(), PreviewMessage, PreviewReloadRequest, 0));
    ASSERT_TRUE(waitUntil([&] { return state().contains("status=Cannot show \"Broken\""); })) << state().toStdString();
    EXPECT_TRUE(state().startsWith("skin=Aqua\n"));
    EXPECT_TRUE(state().contains("abc"));

    publish(QStringLiteral("Aqua"));
    ASSERT_TRUE(PostWindowMessage(PreviewCaption(), PreviewMessage, PreviewReloadRequest, 0));
    ASSERT_TRUE(waitForState(shown(QStringLiteral("Aqua")))) << state().toStdString();

    ASSERT_TRUE(PostWindowMessage(PreviewCaption(), PreviewMessage, PreviewCloseRequest, 0));
    ASSERT_TRUE(showcase.waitForFinished(10000));
    EXPECT_EQ(showcase.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(showcase.exitCode(), 0);
    EXPECT_FALSE(FindWindowByCaption(PreviewCaption()));
}
