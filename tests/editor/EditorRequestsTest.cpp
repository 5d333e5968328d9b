/*
 * Tests how another program asks a running editor to open a skin folder and show a section's page.
 * The ask helper starts a separate peer program with folder, section and key arguments and waits
 * up to ten seconds for it to exit, so its exit code is the answer. A TEditorRequests built on the
 * form serves the requests; the request travels as vespira-editor-request.json in
 * WindowLinkFolder, and a malformed request must change nothing.
 */
#include "MainFormFixture.h"

#include "dialogs/EditorLink.h"
#include "editor/EditorRequests.h"
#include "platform/TWindowLink.h"

#include <QProcess>
#include <QTabWidget>
#include <QTest>

namespace {

// Skin One has sections EDIT and BUTTON besides GLOBALINFO; the request tests name EDIT and,
// through a second copy with an added PANEL, PANEL.
const QByteArray sections = "[GLOBALINFO]\r\nVERSION=6.22\r\n[EDIT]\r\nCOLOR=2\r\n[BUTTON]\r\nCOLOR=1\r\n";

class EditorRequestsTest : public MainFormTest
{
protected:
    std::unique_ptr<TMainForm> startWithSkinOpen()
    {
        addSkin(QStringLiteral("One"), sections);
        writeSettings("[Options]\r\nSkinsPath=" + skinsPath().toLocal8Bit() + "\r\n");
        auto form = start();
        chooseSkin(*form, QStringLiteral("One"));
        return form;
    }

    // Runs the other program that asks; its exit status.
    static int ask(const QString& folder, const QString& section, const QString& key)
    {
        QProcess peer;
        peer.start(QStringLiteral(VESPIRA_EDITOR_ASK_PEER_PATH), {folder, section, key});
        EXPECT_TRUE(peer.waitForStarted());
        // The editor's window answers through the event loop meanwhile.
        EXPECT_TRUE(QTest::qWaitFor([&] { return peer.state() == QProcess::NotRunning; }, 10000));
        // 0 means an editor took the request; 1 means none was running to take it.
        return peer.exitCode();
    }

    static QString sectionPage(const TMainForm& form)
    {
        return Control<QTabWidget>(form, "PageControlSection")->currentWidget()->objectName();
    }
};

} // namespace

TEST_F(EditorRequestsTest, AnotherProgramHasTheEditorOpenASkinFolderAndShowASectionsPage)
{
    const auto form = startWithSkinOpen();
    // The request handler lives only while this object is in scope, so it is created after the
    // form and before any request.
    TEditorRequests requests(*form);
    program.write(QStringLiteral("Elsewhere/Two/Options.dat"), sections + "[PANEL]\r\nCOLOR=3\r\n");

    // The folder given here is not the skin open now, so the editor must switch to the Two skin
    // under Elsewhere as well as select PANEL.
    EXPECT_EQ(ask(program.file(QStringLiteral("Elsewhere/Two")), QStringLiteral("PANEL"), QStringLiteral("COLOR")), 0);

    // The request is served through the event loop, so the selection is polled instead of checked
    // once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return selectedSection(*form) == QStringLiteral("PANEL"); }, 5000));
    EXPECT_EQ(QFileInfo(form->SkinFolder()), QFileInfo(program.file(QStringLiteral("Elsewhere/Two"))));
    EXPECT_EQ(sectionPage(*form), QStringLiteral("TabSheetBG")) << "COLOR is edited on the background page";
    EXPECT_FALSE(QFileInfo::exists(WindowLinkFolder() + QStringLiteral("/vespira-editor-request.json")))
        << "the request is taken away";
}

TEST_F(EditorRequestsTest, AnEmptyFolderShowsTheSectionInTheSkinOpenNow)
{
    const auto form = startWithSkinOpen();
    TEditorRequests requests(*form);

    // An empty folder keeps the open skin One and only selects EDIT.
    EXPECT_EQ(ask(QString(), QStringLiteral("EDIT"), QString()), 0);

    ASSERT_TRUE(QTest::qWaitFor([&] { return selectedSection(*form) == QStringLiteral("EDIT"); }, 5000));
    EXPECT_TRUE(form->SkinFolder().endsWith(QStringLiteral("/One")));
}

TEST_F(EditorRequestsTest, WithoutAnEditorTheAskingProgramIsToldSo)
{
    // No form is started here, so the peer finds no editor and exits with 1.
    EXPECT_EQ(ask(QStringLiteral("/nowhere"), QStringLiteral("BUTTON"), QString()), 1);
    EXPECT_FALSE(EditorRunning());
}

TEST_F(EditorRequestsTest, ARequestThatIsNotOneLeavesTheEditorAsItWas)
{
    const auto form = startWithSkinOpen();
    TEditorRequests requests(*form);
    const QString before = selectedSection(*form);
    const QString file = WindowLinkFolder() + QStringLiteral("/vespira-editor-request.json");
    // Each text is malformed in its own way: not JSON, no section, a folder that does not exist,
    // an array instead of an object, and 200000 opening braces nested far deeper than any real
    // request.
    for (const QByteArray& text : {QByteArray("not json at all"), QByteArray("{\"skin\":\"\",\"key\":\"COLOR\"}"),
                                   QByteArray("{\"skin\":\"/no/such/folder\",\"section\":\"EDIT\"}"),
                                   QByteArray("[1,2,3]"), QByteArray(200000, '{')}) {
        QFile request(file);
        ASSERT_TRUE(request.open(QIODevice::WriteOnly));
        request.write(text);
        request.close();
        // Called directly so each written file is handled at once, without waiting for a
        // notification.
        requests.ShowWaitingRequest();
        EXPECT_EQ(selectedSection(*form), before) << text.left(40).constData();
        EXPECT_TRUE(form->SkinFolder().endsWith(QStringLiteral("/One")));
    }
}
