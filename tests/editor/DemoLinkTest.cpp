/*
 * Checks the editor's link to the external preview program: starting it from the stored Preview
 * switch, asking it to reload after each published edit, asking for its file when it is missing,
 * closing it on exit or when the switch is turned off, and reporting a program of another version.
 * The peer programs are real second processes that record what happens to them as lines of text,
 * which the tests read and wait for. Dialogs are scripted, so each test can answer questions in
 * advance and then check which ones were asked.
 */
#include "MainFormFixture.h"

#include "editor/preview/DemoLink.h"
#include "platform/TWindowLink.h"
#include "skinfiles/TMemIniFile.h"
#include "support/PreviewPeers.h"

#include <QCheckBox>
#include <QProcess>
#include <QTimer>

namespace {

using Kind = ScriptedDialogs::Kind;

// The lines a peer records when it gets a message; only the second number differs between a reload
// and a close request.
const QString reload = QStringLiteral("message 41984 2 0");
const QString closeRequest = QStringLiteral("message 41984 1 0");

// The preview programs run as real second processes; every test has its own
// folder of window sockets (the fixture's), so tests running side by side do
// not meet.
class DemoLinkTest : public MainFormTest
{
protected:
    // The peers share the fixture's program folder, which also holds the window sockets.
    DemoLinkTest() : peers(program)
    {
        addSkin(QStringLiteral("Aqua"), "[GLOBALINFO]\r\nVERSION=6.22\r\n[BUTTON]\r\nCOLOR=1\r\n");
    }

    std::unique_ptr<TMainForm> openAqua(const QByteArray& preview)
    {
        // The switch is written before the start because the form reads it when it starts.
        writeSettings("[Options]\r\nSkinsPath=" + skinsPath().toLocal8Bit() + "\r\nPreview=" + preview + "\r\n");
        auto form = start();
        chooseSkin(*form, QStringLiteral("Aqua"));
        return form;
    }

    // What every page does after it has written into the skin.
    void edit(TMainForm& form)
    {
        // Each edit writes a new colour, 101, then 102 and so on, so every edit really changes the
        // skin.
        form.Document().Ini()->WriteInteger("BUTTON", "COLOR", ++color_);
        form.Document().Changed();
    }

    QString defaultDemo() const { return program.file(QStringLiteral("VespiraShowcase")); }

    // True while a window with the current demo caption exists.
    static bool demoRuns() { return FindWindowByCaption(currentDemoCaption); }

    PreviewPeers peers;

private:
    int color_ = 100;
};

} // namespace

TEST_F(DemoLinkTest, EveryPublishedChangeAsksTheRunningProgramToReload)
{
    peers.addProgram(QStringLiteral("VespiraShowcase"));
    const auto form = openAqua("1");

    // The stored switch started the program with "/edit", and it was found in time.
    const QStringList started = peers.lines(QStringLiteral("started"));
    ASSERT_EQ(started.size(), 1);
    EXPECT_TRUE(started.front().endsWith(QStringLiteral(" /edit")));
    // No dialog was needed, since the program was found.
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_TRUE(peers.lines(QStringLiteral("message")).isEmpty());

    edit(*form);
    edit(*form);
    // The peer is another process, so the test waits for its lines to appear.
    ASSERT_TRUE(peers.waitForLines(QStringLiteral("message"), 2));

    // While a bar is dragged the pages are guarded and nothing is published.
    form->Document().PageLoading = true;
    edit(*form);
    form->Document().PageLoading = false;
    edit(*form);
    // Three messages in all: two from the first edits and one after the guard was lifted.
    ASSERT_TRUE(peers.waitForLines(QStringLiteral("message"), 3));
    EXPECT_EQ(peers.lines(QStringLiteral("message")), (QStringList{reload, reload, reload}));
    EXPECT_EQ(peers.lines(QStringLiteral("started")).size(), 1);
}

TEST_F(DemoLinkTest, AMissingProgramIsAskedForAtEveryEditUntilOneIsChosen)
{
    const auto form = openAqua("1");
    // The missing program is asked for once, at the start.
    ASSERT_EQ(dialogs.asked(Kind::OpenFile).size(), 1u);
    const ScriptedDialogs::Question asked = dialogs.asked(Kind::OpenFile).front();
    EXPECT_EQ(asked.file.Title, QStringLiteral("Search VespiraShowcase file"));
    EXPECT_EQ(asked.file.Filter, QStringLiteral("Vespira demo|VespiraShowcase"));
    EXPECT_EQ(asked.file.FileName, QStringLiteral("VespiraShowcase"));
    EXPECT_EQ(asked.file.InitialDir, QStringLiteral("."));
    EXPECT_TRUE(Control<QCheckBox>(*form, "CheckBoxUpd")->isChecked());

    edit(*form);
    // Each edit asks again while no file is chosen, and the default name stays.
    EXPECT_EQ(dialogs.asked(Kind::OpenFile).size(), 2u);
    EXPECT_EQ(form->DemoFileName, defaultDemo());

    const QString chosen = peers.addProgram(QStringLiteral("elsewhere/Showcase"));
    // Answers the next open-file question with this program, which the next edit then starts.
    dialogs.chooseFile(chosen);
    edit(*form);
    EXPECT_EQ(form->DemoFileName, chosen);
    ASSERT_EQ(peers.lines(QStringLiteral("started")).size(), 1);
    EXPECT_TRUE(demoRuns());
    // A program of the current version needs no confirmation.
    EXPECT_EQ(dialogs.asked(Kind::Confirm).size(), 0u);

    // The chosen program is remembered at exit, and exit closes it.
    form->close();
    // Inside the program folder, stored relative to it.
    EXPECT_EQ(settingValue("Options", "DemoFileName"), "elsewhere/Showcase");
    ASSERT_TRUE(peers.waitForLines(QStringLiteral("closed"), 1));
    EXPECT_EQ(peers.lines(QStringLiteral("message")), QStringList{closeRequest});
}

TEST_F(DemoLinkTest, UncheckingTheSwitchClosesTheProgramAndCheckingItStartsItAnew)
{
    peers.addProgram(QStringLiteral("VespiraShowcase"));
    const auto form = openAqua("1");
    ASSERT_TRUE(demoRuns());

    Control<QCheckBox>(*form, "CheckBoxUpd")->click();
    // Unchecking stores the switch at once.
    EXPECT_EQ(settingValue("Options", "Preview"), "0");
    ASSERT_TRUE(peers.waitForLines(QStringLiteral("closed"), 1));
    ASSERT_TRUE(waitUntil([] { return !demoRuns(); }));
    edit(*form);
    // After the close the edit sends nothing, so the only message is still the close request.
    EXPECT_EQ(peers.lines(QStringLiteral("message")), QStringList{closeRequest});

    // An edit while the new program is waited for (it is slow to show its
    // window, but in time) starts no second one.
    peers.addProgram(QStringLiteral("VespiraShowcase"), currentDemoCaption, 100);
    // Fires while the click waits for the slow window; as the second edit after the one at 101, it
    // writes COLOR=102.
    QTimer::singleShot(40, form.get(), [&] { edit(*form); });
    Control<QCheckBox>(*form, "CheckBoxUpd")->click();
    EXPECT_EQ(settingValue("Options", "Preview"), "1");
    // Two starts in all: the click started one program, and the edit during the wait did not start
    // another.
    EXPECT_EQ(peers.lines(QStringLiteral("started")).size(), 2);
    // The edit made during the wait was still saved into the skin.
    EXPECT_TRUE(program.read(QStringLiteral("Skins/Aqua/Options.dat")).contains("COLOR=102"));
    EXPECT_TRUE(demoRuns());
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(DemoLinkTest, ExitClosesARunningProgramEvenWithTheSwitchOff)
{
    const auto form = openAqua("0");
    // Started outside the editor while the switch is off.
    ASSERT_TRUE(QProcess::startDetached(peers.addProgram(QStringLiteral("VespiraShowcase")), {}));
    ASSERT_TRUE(waitUntil(demoRuns));
    edit(*form);

    form->close();
    ASSERT_TRUE(peers.waitForLines(QStringLiteral("closed"), 1));
    // The edit sent nothing, so the only message is the close request.
    EXPECT_EQ(peers.lines(QStringLiteral("message")), QStringList{closeRequest});
}

TEST_F(DemoLinkTest, AProgramOfAnotherVersionIsReportedAndAnotherOneIsSearched)
{
    peers.addProgram(QStringLiteral("VespiraShowcase"), QStringLiteral("Orvalen preview v6.00"));
    const QString current = peers.addProgram(QStringLiteral("current/VespiraShowcase"));
    dialogs.answerYes();
    dialogs.chooseFile(current);
    const auto form = openAqua("1");

    // The confirmation comes first, then the file question it led to.
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[0].kind, Kind::Confirm);
    EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Started ") + defaultDemo()
                                           + QStringLiteral(" have obsolete version number. \r\n\r\nWould you like to "
                                                            "search VespiraShowcase v6.22?"));
    EXPECT_EQ(dialogs.asked()[1].kind, Kind::OpenFile);
    EXPECT_EQ(form->DemoFileName, current);
    // Both the program of the other version and the chosen one were started.
    EXPECT_EQ(peers.lines(QStringLiteral("started")).size(), 2);
    EXPECT_TRUE(demoRuns());
    // The program of the other version is not the editor's to close.
    EXPECT_TRUE(FindWindowByCaption(QStringLiteral("Orvalen preview v6.00")));
}

TEST_F(DemoLinkTest, DecliningToSearchLeavesTheProgramOfAnotherVersionAlone)
{
    peers.addProgram(QStringLiteral("VespiraShowcase"), QStringLiteral("Orvalen preview v6.00"));
    dialogs.answerNo();
    const auto form = openAqua("1");
    // Only the confirmation is asked; the default file name is kept and the other program gets no
    // message.
    EXPECT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(form->DemoFileName, defaultDemo());
    EXPECT_TRUE(peers.lines(QStringLiteral("message")).isEmpty());
}
