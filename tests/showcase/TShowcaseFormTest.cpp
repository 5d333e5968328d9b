/*
 * Drives TShowcaseForm inside the test process. In edit mode it shows the skin published through
 * the registry and follows reload and close requests posted as window messages. When a skin cannot
 * be shown it keeps the previous one, or wears a built-in skin at start, and gives the reason in
 * the status bar. Without edit mode it offers a chooser of built-in and folder skins instead. aqua
 * and ruby are the two button colours the tests tell apart.
 */
#include "ShowcaseFixture.h"

#include "dialogs/PreviewLink.h"
#include "platform/TWindowLink.h"
#include "showcase/TSkinChooser.h"
#include "support/PreviewPeers.h"

#include <QAbstractScrollArea>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

namespace {

const QColor aqua(0, 128, 255);
const QColor ruby(200, 20, 40);
// The skin a form wears when it has no published skin to show, both after a failed start and when
// started on its own.
const std::string firstBuiltIn = "Vespira Light (internal)";

// Posts a request to the window found by the preview caption, as the editor does; false if it
// cannot be posted.
bool post(std::int64_t request) { return PostWindowMessage(PreviewCaption(), PreviewMessage, request, 0); }

} // namespace

TEST_F(ShowcaseTest, InEditModeItShowsThePublishedSkinUnderTheExpectedCaption)
{
    addSkin(QStringLiteral("Aqua"), aqua);
    publish(QStringLiteral("Aqua"));
    TShowcaseForm form(true);

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Orvalen preview v6.22"));
    EXPECT_TRUE(FindWindowByCaption(PreviewCaption()));
    EXPECT_EQ(skinName(form), "Aqua");
    EXPECT_TRUE(form.SkinManager().SkinData.Active);
    EXPECT_EQ(buttonColor(form), aqua);
    EXPECT_EQ(form.StatusMessage(), QString());
    EXPECT_EQ(form.Chooser(), nullptr); // the editor chooses the skin
}

TEST_F(ShowcaseTest, ReloadRequestShowsTheEditAndKeepsPageScrollAndPlacement)
{
    addSkin(QStringLiteral("Aqua"), aqua);
    publish(QStringLiteral("Aqua"));
    TShowcaseForm form(true);
    form.setGeometry(40, 50, 820, 600);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTabWidget* pages = form.Pages();
    // The page is found by its object name, and a negative index fails the test.
    const int longLists = pages->indexOf(pages->findChild<QWidget*>(QStringLiteral("Lists and text")));
    ASSERT_GE(longLists, 0);
    pages->setCurrentIndex(longLists);
    auto* list = pages->currentWidget()->findChild<QListWidget*>();
    auto* text = pages->currentWidget()->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(list && text);
    // Non-zero positions are set before the reload, so later checks can tell kept values from ones
    // reset to zero.
    list->verticalScrollBar()->setValue(50);
    text->verticalScrollBar()->setValue(120);
    text->horizontalScrollBar()->setValue(30);
    const QRect placement = form.geometry();

    addSkin(QStringLiteral("Aqua"), ruby);
    ASSERT_TRUE(post(PreviewReloadRequest));
    // The request arrives as a posted message, so the test waits for the new colour instead of
    // checking right away.
    ASSERT_TRUE(waitUntil([&] { return buttonColor(form) == ruby; }));

    EXPECT_EQ(pages->currentIndex(), longLists);
    EXPECT_EQ(list->verticalScrollBar()->value(), 50);
    EXPECT_EQ(text->verticalScrollBar()->value(), 120);
    EXPECT_EQ(text->horizontalScrollBar()->value(), 30);
    EXPECT_EQ(form.geometry(), placement);
    EXPECT_EQ(form.StatusMessage(), QString());
}

TEST_F(ShowcaseTest, ReloadFollowsTheEditorToAnotherSkin)
{
    addSkin(QStringLiteral("Aqua"), aqua);
    addSkin(QStringLiteral("Ruby"), ruby);
    publish(QStringLiteral("Aqua"));
    TShowcaseForm form(true);
    // Publishing only changes the registry; the form sees Ruby when ReloadSkin reads it again.
    publish(QStringLiteral("Ruby"));
    form.ReloadSkin();
    EXPECT_EQ(skinName(form), "Ruby");
    EXPECT_EQ(buttonColor(form), ruby);
}

TEST_F(ShowcaseTest, ASkinThatCannotBeShownKeepsThePreviousOneAndSaysWhy)
{
    struct Case
    {
        const char* what;
        QString sourcesPath;
        QString skinName;
        QString said;
    };
    addSkin(QStringLiteral("Aqua"), aqua);
    addSkinText(QStringLiteral("Broken"), "[GLOBALINFO]\r\nSHADOW1BLUR=abc\r\n[BUTTON]\r\nCOLOR=255\r\n");
    program.write(QStringLiteral("Skins/Damaged.vpk"), "not a packed skin");
    const QString gone = program.file(QStringLiteral("Gone"));
    // Each case gives the folder and skin name to publish and a fragment the reason must contain,
    // from empty values to an archive that is not a packed skin.
    for (const Case& c : {Case{"no values", QString(), QString(), QStringLiteral("no skin is named")},
                          Case{"missing folder", gone, QStringLiteral("Aqua"), QStringLiteral("\"") + gone
                                                                                   + QStringLiteral("\" does not exist")},
                          Case{"skin gone", skinsPath(), QStringLiteral("Lost"), QStringLiteral("there is no skin \"Lost\"")},
                          Case{"conversion error", skinsPath(), QStringLiteral("Broken"), QStringLiteral("abc")},
                          Case{"damaged archive", skinsPath(), QStringLiteral("Damaged"), QStringLiteral("not packed")}}) {
        // Each case starts from a new form wearing Aqua, so the kept skin can be checked after the
        // failed reload.
        publish(QStringLiteral("Aqua"));
        TShowcaseForm form(true);
        publish(c.sourcesPath, c.skinName);
        form.ReloadSkin();

        EXPECT_EQ(skinName(form), "Aqua") << c.what;
        EXPECT_TRUE(form.SkinManager().SkinData.Active) << c.what;
        EXPECT_EQ(buttonColor(form), aqua) << c.what;
        // The message begins with Cannot show and a quote, followed by the skin name asked for,
        // even when that name is empty.
        EXPECT_TRUE(form.StatusMessage().startsWith(QStringLiteral("Cannot show \"") + c.skinName)) << c.what;
        EXPECT_TRUE(form.StatusMessage().contains(c.said)) << c.what << ": " << form.StatusMessage().toStdString();

        // The next good skin clears the message.
        publish(QStringLiteral("Aqua"));
        // A successful reload must clear the message left by the failure.
        form.ReloadSkin();
        EXPECT_EQ(form.StatusMessage(), QString()) << c.what;
    }
}

TEST_F(ShowcaseTest, StartedOnASkinThatCannotBeShownItWearsABuiltInSkinAndSaysWhy)
{
    addSkinText(QStringLiteral("Broken"), "[GLOBALINFO]\r\nSHADOW1BLUR=abc\r\n");
    // An empty name, a skin that does not exist and a skin with an unreadable value each fail at
    // start.
    for (const QString& name : {QString(), QStringLiteral("Lost"), QStringLiteral("Broken")}) {
        publish(name);
        TShowcaseForm form(true);
        EXPECT_EQ(skinName(form), firstBuiltIn);
        EXPECT_TRUE(form.SkinManager().SkinData.Active);
        EXPECT_TRUE(form.StatusMessage().startsWith(QStringLiteral("Cannot show \"") + name + QStringLiteral("\"")))
            << form.StatusMessage().toStdString();
    }
}

TEST_F(ShowcaseTest, ABrokenMasterBitmapIsShownWithoutItsImagesAndNamed)
{
    // The bitmap begins with the BM signature but holds no real image. The skin still loads, and
    // the status counts the images it left out and names the file.
    addSkinText(QStringLiteral("Cracked"), "[GLOBALINFO]\r\nMASTERBITMAP=MASTER.BMP\r\n[BUTTON]\r\nCOLOR=255\r\n");
    program.write(QStringLiteral("Skins/Cracked/MASTER.BMP"), "BM not really a bitmap");
    publish(QStringLiteral("Cracked"));
    TShowcaseForm form(true);
    EXPECT_EQ(skinName(form), "Cracked");
    EXPECT_TRUE(form.StatusMessage().startsWith(QStringLiteral("1 image(s) left out: "))) << form.StatusMessage().toStdString();
    EXPECT_TRUE(form.StatusMessage().contains(QStringLiteral("MASTER.BMP"))) << form.StatusMessage().toStdString();
}

TEST_F(ShowcaseTest, CloseRequestClosesTheWindow)
{
    addSkin(QStringLiteral("Aqua"), aqua);
    publish(QStringLiteral("Aqua"));
    TShowcaseForm form(true);
    form.show();
    ASSERT_TRUE(post(PreviewCloseRequest));
    // The close request is posted, so the test waits for the window to hide.
    EXPECT_TRUE(waitUntil([&] { return !form.isVisible(); }));
}

TEST_F(ShowcaseTest, OnItsOwnItOffersTheBuiltInSkinsAndThoseOfTheFolder)
{
    addSkin(QStringLiteral("Aqua"), aqua);
    addSkin(QStringLiteral("Ruby"), ruby);
    publish(QStringLiteral("Ruby")); // read only in edit mode
    TShowcaseForm form(false);
    ASSERT_NE(form.Chooser(), nullptr);
    EXPECT_EQ(skinName(form), firstBuiltIn);
    EXPECT_EQ(form.Chooser()->Folder(), skinsPath());
    // The expected list puts the folder's skins before the built-in ones.
    EXPECT_EQ(form.Chooser()->SkinNames(), (QStringList{QStringLiteral("Aqua"), QStringLiteral("Ruby"),
                                                        QStringLiteral("Vespira Dark (internal)"),
                                                        QStringLiteral("Vespira Light (internal)")}));

    auto* list = form.Chooser()->findChild<QListWidget*>(QStringLiteral("SkinList"));
    ASSERT_NE(list, nullptr);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (const char* name : {"Aqua", "Vespira Dark (internal)"}) {
        QListWidgetItem* item = list->findItems(QString::fromLatin1(name), Qt::MatchExactly).front();
        // Clicks the centre of the item's rectangle in the viewport, and the chosen skin is
        // applied at once.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        EXPECT_EQ(skinName(form), name);
    }
    EXPECT_EQ(form.StatusMessage(), QString());
    // A reload request reloads the chosen skin, not the published one.
    form.ReloadSkin();
    EXPECT_EQ(skinName(form), "Vespira Dark (internal)");
}
