/*
 * Tests the skin selection window reached through SelectSkin. It covers which entries of a folder
 * are listed and in what order, and how the given name, the folder field, the browse button, OK,
 * Cancel and double-clicks decide the name and folder returned. It also covers how the preview
 * shows a clicked skin on its own manager. Each test queues a driver with ScriptedDialogs before
 * calling SelectSkin, the driver works the window while it is open, and what it read is checked
 * afterwards. SkinPreviewTest adds real skins that differ only in button colour, so each preview
 * can be told apart.
 */
#include "dialogs/ovSelectSkin.h"

#include "controls/widgets/sButton.h"
#include "controls/widgets/sPanel.h"
#include "controls/Setup.h"
#include "dialogs/ovSkinPreview.h"
#include "engine/sBuiltInSkins.h"
#include "platform/FileNames.h"
#include "skinfiles/ovSkinPack.h"

#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A folder of skins of every kind, and things that are not skins.
class SkinSelectTest : public testing::Test
{
protected:
    SkinSelectTest()
    {
        // The expected lists show which entries count as skins. The OPTIONS.DAT spelling is
        // accepted. An upper-case .VPK, names starting with a dot, a folder without Options.dat
        // and other files are all left out.
        skins.write(QStringLiteral("Bravo/Options.dat"), "[GLOBALINFO]\r\n");
        skins.write(QStringLiteral("alpha/OPTIONS.DAT"), "[GLOBALINFO]\r\n");
        skins.write(QStringLiteral("Charlie.vpk"), "VPak");
        // Listed as delta: the name ends at the first dot.
        skins.write(QStringLiteral("delta.old.vpk"), "VPak");
        skins.write(QStringLiteral("Echo.VPK"), "VPak");
        skins.write(QStringLiteral(".hidden.vpk"), "VPak");
        skins.write(QStringLiteral(".Hidden/Options.dat"), "[GLOBALINFO]\r\n");
        skins.write(QStringLiteral("NoOptions/Master.bmp"), "BM");
        skins.write(QStringLiteral("notes.txt"), "text");
    }

    static QStringList entries(const TFormSkinSelect& window)
    {
        QStringList names;
        for (int row = 0; row < window.sListBox1->count(); ++row)
            names.append(window.sListBox1->item(row)->text());
        return names;
    }

    static QPoint entryCentre(const TFormSkinSelect& window, const QString& name)
    {
        // Exactly one entry must match. When none does, the point falls back to (0, 0), so the
        // click still happens after the failure is reported.
        const QList<QListWidgetItem*> found = window.sListBox1->findItems(name, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.isEmpty() ? QPoint() : window.sListBox1->visualItemRect(found.constFirst()).center();
    }

    static void clickEntry(TFormSkinSelect& window, const QString& name)
    {
        QTest::mouseClick(window.sListBox1->viewport(), Qt::LeftButton, {}, entryCentre(window, name));
    }

    // As the system delivers it: a click, then the double-click.
    static void doubleClickEntry(TFormSkinSelect& window, const QString& name)
    {
        clickEntry(window, name);
        QTest::mouseDClick(window.sListBox1->viewport(), Qt::LeftButton, {}, entryCentre(window, name));
    }

    // Opens the window on the folder as the program does and hands it to driver.
    bool select(QString& name, QString& folder, int kindFilter, std::function<void(TFormSkinSelect&)> driver)
    {
        // The driver is queued before SelectSkin opens the window. The dynamic_cast on a reference
        // throws if the window is of another class.
        dialogs.driveWindow([driver](QDialog& window) { driver(dynamic_cast<TFormSkinSelect&>(window)); });
        return SelectSkin(name, folder, kindFilter);
    }

    TestFolder skins;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(SkinSelectTest, ListsTheSkinsOfTheWantedKindSortedWithoutRegardToCase)
{
    const struct
    {
        int filter;
        QStringList names;
    } cases[] = {
        {skFoldersOnly, {QStringLiteral("alpha"), QStringLiteral("Bravo")}},
        {skPackedOnly, {QStringLiteral("Charlie"), QStringLiteral("delta")}},
        {skAllKinds, {QStringLiteral("alpha"), QStringLiteral("Bravo"), QStringLiteral("Charlie"), QStringLiteral("delta")}},
    };
    // For every filter the list is sorted ignoring case, with alpha before Bravo, and OK stays
    // disabled while nothing is selected.
    for (const auto& c : cases) {
        QString name;
        QString folder = skins.path();
        QStringList listed;
        bool okEnabled = true;
        select(name, folder, c.filter, [&](TFormSkinSelect& window) {
            listed = entries(window);
            okEnabled = window.sBitBtn1->isEnabled();
        });
        EXPECT_EQ(listed, c.names) << "filter " << c.filter;
        EXPECT_FALSE(okEnabled) << "filter " << c.filter;
    }
}

TEST_F(SkinSelectTest, TheWindowIsCaptionedAndSizedAsTheToolItIs)
{
    QString name;
    QString folder = skins.path();
    select(name, folder, skAllKinds, [](TFormSkinSelect& window) {
        EXPECT_EQ(window.minimumSize(), QSize(500, 360));
        EXPECT_TRUE(window.windowFlags().testFlag(Qt::Tool));
        EXPECT_FALSE(window.sPanel1->isEnabled());
    });
    ASSERT_EQ(dialogs.asked(ScriptedDialogs::Kind::Window).size(), 1u);
    EXPECT_EQ(dialogs.asked(ScriptedDialogs::Kind::Window).front().caption, QStringLiteral("Select skin"));
}

TEST_F(SkinSelectTest, TheGivenNameIsSelectedOnlyWhenListedExactly)
{
    const struct
    {
        QString given;
        QString selected;
    } cases[] = {
        {QStringLiteral("Charlie"), QStringLiteral("Charlie")},
        {QStringLiteral("charlie"), QString()},
        {QStringLiteral("Bravo"), QString()}, // a folder, not listed among packed skins
        {QString(), QString()},
    };
    // Only a name that matches a listed skin exactly, case included, is selected. charlie, the
    // folder Bravo and the empty name select nothing, and OK is enabled exactly when something is
    // selected.
    for (const auto& c : cases) {
        QString name = c.given;
        QString folder = skins.path();
        QString selected;
        bool okEnabled = false;
        select(name, folder, skPackedOnly, [&](TFormSkinSelect& window) {
            selected = window.SelectedSkin();
            okEnabled = window.sBitBtn1->isEnabled();
        });
        EXPECT_EQ(selected, c.selected) << c.given.toStdString();
        EXPECT_EQ(okEnabled, !c.selected.isEmpty()) << c.given.toStdString();
    }
}

TEST_F(SkinSelectTest, OkGivesTheClickedSkinAndTheFolderOfTheField)
{
    TestFolder other;
    other.write(QStringLiteral("Foxtrot.vpk"), "VPak");
    other.write(QStringLiteral("Golf.vpk"), "VPak");
    QString name = QStringLiteral("Charlie");
    QString folder = skins.path();
    QStringList listedAfterTyping;
    const bool accepted = select(name, folder, skPackedOnly, [&](TFormSkinSelect& window) {
        // Typing a new path relists at once, before any click. The folder returned is the field's
        // text, not the folder passed in.
        window.sDirectoryEdit1->clear();
        QTest::keyClicks(window.sDirectoryEdit1, other.path());
        listedAfterTyping = entries(window);
        EXPECT_FALSE(window.sBitBtn1->isEnabled());
        // It is the click that enables OK.
        clickEntry(window, QStringLiteral("Golf"));
        EXPECT_TRUE(window.sBitBtn1->isEnabled());
        QTest::mouseClick(window.sBitBtn1, Qt::LeftButton);
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(listedAfterTyping, (QStringList{QStringLiteral("Foxtrot"), QStringLiteral("Golf")}));
    EXPECT_EQ(name, QStringLiteral("Golf"));
    EXPECT_EQ(folder, other.path());
}

TEST_F(SkinSelectTest, CancelLeavesNameAndFolderAsTheyWere)
{
    // Three ways of not accepting: Cancel after changing both the selection and the field, Escape,
    // and a driver that leaves the window open.
    const std::function<void(TFormSkinSelect&)> closings[] = {
        [](TFormSkinSelect& window) {
            clickEntry(window, QStringLiteral("delta"));
            window.sDirectoryEdit1->setText(QStringLiteral("/elsewhere"));
            QTest::mouseClick(window.sBitBtn2, Qt::LeftButton);
        },
        [](TFormSkinSelect& window) { QTest::keyClick(&window, Qt::Key_Escape); },
        [](TFormSkinSelect&) {}, // left open: not accepted
    };
    for (const auto& closing : closings) {
        QString name = QStringLiteral("Charlie");
        QString folder = skins.path();
        // Neither the clicked delta nor the typed folder may reach the caller.
        EXPECT_FALSE(select(name, folder, skPackedOnly, closing));
        EXPECT_EQ(name, QStringLiteral("Charlie"));
        EXPECT_EQ(folder, skins.path());
    }
    // Here ScriptedDialogs cancels the window itself, with no driver.
    dialogs.cancel(ScriptedDialogs::Kind::Window);
    QString name = QStringLiteral("Charlie");
    QString folder = skins.path();
    EXPECT_FALSE(SelectSkin(name, folder, skPackedOnly));
    EXPECT_EQ(name, QStringLiteral("Charlie"));
}

TEST_F(SkinSelectTest, DoubleClickingAnEntryAcceptsIt)
{
    QString name;
    QString folder = skins.path();
    // Bravo is a folder skin, and the double-click accepts it under skAllKinds.
    EXPECT_TRUE(select(name, folder, skAllKinds, [](TFormSkinSelect& window) { doubleClickEntry(window, QStringLiteral("Bravo")); }));
    EXPECT_EQ(name, QStringLiteral("Bravo"));
}

TEST_F(SkinSelectTest, DoubleClickingWithNothingSelectedDoesNothing)
{
    QString name;
    QString folder = skins.path();
    bool stillOpen = false;
    EXPECT_FALSE(select(name, folder, skAllKinds, [&](TFormSkinSelect& window) {
        // This point is three pixels above the bottom of the list's viewport, below the few
        // entries, where no item lies.
        const QPoint belowEntries(5, window.sListBox1->viewport()->height() - 3);
        ASSERT_EQ(window.sListBox1->itemAt(belowEntries), nullptr);
        QTest::mouseDClick(window.sListBox1->viewport(), Qt::LeftButton, {}, belowEntries);
        stillOpen = window.isVisible();
    }));
    // A double-click on empty space neither accepts nor closes the window.
    EXPECT_TRUE(stillOpen);
}

TEST_F(SkinSelectTest, AFolderWithoutSkinsOrThatIsMissingGivesAnEmptyList)
{
    TestFolder empty;
    // An Options.dat placed directly in the folder is not an entry. The other cases are a missing
    // path, the path of a file and an empty string.
    empty.write(QStringLiteral("Options.dat"), "[GLOBALINFO]\r\n");
    for (const QString& folderName : {empty.path(), skins.file(QStringLiteral("missing")), skins.file(QStringLiteral("notes.txt")), QString()}) {
        QString name;
        QString folder = folderName;
        int count = -1;
        bool okEnabled = true;
        select(name, folder, skAllKinds, [&](TFormSkinSelect& window) {
            count = window.sListBox1->count();
            okEnabled = window.sBitBtn1->isEnabled();
        });
        EXPECT_EQ(count, 0) << folderName.toStdString();
        EXPECT_FALSE(okEnabled) << folderName.toStdString();
    }
}

TEST_F(SkinSelectTest, TheBrowseButtonChoosesTheFolderThatIsListed)
{
    TestFolder other;
    other.write(QStringLiteral("Hotel.vpk"), "VPak");
    QString name;
    QString folder = skins.path();
    QStringList listed;
    select(name, folder, skPackedOnly, [&](TFormSkinSelect& window) {
        // The folder chooser is scripted to answer with other's path before the field's browse
        // action is triggered.
        dialogs.chooseFolder(other.path());
        window.sDirectoryEdit1->actions().constFirst()->trigger();
        listed = entries(window);
    });
    EXPECT_EQ(listed, QStringList{QStringLiteral("Hotel")});
    const auto asked = dialogs.asked(ScriptedDialogs::Kind::SelectFolder);
    ASSERT_EQ(asked.size(), 1u);
    // The chooser was started from the folder shown in the field.
    EXPECT_EQ(asked.front().value, skins.path());
}

namespace {

// Real skins that differ in their button colour beside the folder's other
// entries, as folders and packed files.
class SkinPreviewTest : public SkinSelectTest
{
protected:
    SkinPreviewTest() { InstallSkinBroadcast(); }

    void addSkin(const QString& name, const QColor& button)
    {
        // The colour is packed as red | green << 8 | blue << 16: aqua (0, 128, 255) gives 0 +
        // 32768 + 16711680 = 16744448.
        const int color = button.red() | button.green() << 8 | button.blue() << 16;
        skins.write(name + QStringLiteral("/Options.dat"),
                    "[GLOBALINFO]\r\nVERSION=6.22\r\n[BUTTON]\r\nCOLOR=" + QByteArray::number(color)
                        + "\r\nTRANSPARENCY=0\r\nGRADIENTPERCENT=0\r\nIMAGEPERCENT=0\r\n");
    }

    void addPacked(const QString& name, const QColor& button)
    {
        addSkin(name, button);
        // The folder stays beside its .vpk; with skPackedOnly, only the packed copy is listed.
        ASSERT_TRUE(PackFolder(FileNameBytes(skins.file(name)), FileNameBytes(skins.file(name + QStringLiteral(".vpk")))));
    }

    // The colour a preview button wears: its section in the preview's own
    // manager (the preview cannot be operated, so it shows the disabled look).
    static QColor previewButtonColor(const TFormSkinSelect& window)
    {
        const auto* button = window.FormSkinPreview->findChild<TsButton*>();
        const TsSkinManager& manager = window.FormSkinPreview->PreviewManager;
        const int section = button->SkinData.SectionIndex;
        // An invalid colour comes back when the button has no skin section or was skinned by
        // another manager. A comparison then fails without indexing SectionArray.
        if (!button->Skinned() || section < 0 || button->SkinData.ActiveManager() != &manager)
            return {};
        const TColor color = manager.SectionArray[std::size_t(section)].Color;
        // Unpacks the same byte order that addSkin wrote.
        return QColor(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
    }

    // Opens the window on the folder as the editor does and hands it to driver.
    void preview(int kindFilter, std::function<void(TFormSkinSelect&)> driver)
    {
        QString name;
        QString folder = skins.path();
        select(name, folder, kindFilter, std::move(driver));
    }

    // Set to a built-in skin in one test, to show that the preview leaves it alone.
    TsSkinManager own; // the skin the program itself wears
};

const QColor aqua(0, 128, 255);
const QColor ruby(200, 20, 40);

} // namespace

TEST_F(SkinPreviewTest, EachClickedSkinIsShownOnThePreviewsOwnManager)
{
    addPacked(QStringLiteral("Aqua"), aqua);
    addPacked(QStringLiteral("Ruby"), ruby);
    own.SetInternalSkins(BuiltInSkins());
    own.SetSkinName(BuiltInSkins().Items.front().Name);
    preview(skPackedOnly, [&](TFormSkinSelect& window) {
        ASSERT_NE(window.FormSkinPreview, nullptr);
        // The preview stays hidden until an entry is clicked. Each click reloads its manager with
        // that skin's name and button colour.
        EXPECT_FALSE(window.FormSkinPreview->isVisible()); // nothing clicked yet
        for (const auto& [name, color] : {std::pair{QStringLiteral("Aqua"), aqua}, std::pair{QStringLiteral("Ruby"), ruby}}) {
            clickEntry(window, name);
            EXPECT_TRUE(window.FormSkinPreview->isVisible()) << name.toStdString();
            EXPECT_EQ(window.FormSkinPreview->PreviewManager.SkinName(), FileNameBytes(name));
            EXPECT_EQ(previewButtonColor(window), color) << name.toStdString();
        }
        // The preview manager is not the default one and holds no built-in skins.
        EXPECT_FALSE(window.FormSkinPreview->PreviewManager.IsDefault());
        EXPECT_TRUE(window.FormSkinPreview->PreviewManager.InternalSkins().Empty());
    });
    // The program's own skin was never touched.
    EXPECT_EQ(own.SkinName(), BuiltInSkins().Items.front().Name);
    // The program's own manager is still active after the window closes.
    EXPECT_TRUE(own.SkinData.Active);
}

TEST_F(SkinPreviewTest, AnotherFolderRefillsTheListAndHidesThePreview)
{
    addPacked(QStringLiteral("Aqua"), aqua);
    preview(skPackedOnly, [&](TFormSkinSelect& window) {
        clickEntry(window, QStringLiteral("Aqua"));
        ASSERT_TRUE(window.FormSkinPreview->isVisible());
        // keyClicks appends to the path already in the field, giving a folder that does not exist.
        // The list empties, the preview hides and its manager is deactivated.
        QTest::keyClicks(window.sDirectoryEdit1, QStringLiteral("/nowhere"));
        EXPECT_EQ(window.sListBox1->count(), 0);
        EXPECT_FALSE(window.FormSkinPreview->isVisible());
        EXPECT_FALSE(window.FormSkinPreview->PreviewManager.Active());
        EXPECT_FALSE(window.sBitBtn1->isEnabled());
        // Going back to the original folder lists Aqua again, but the preview waits for a new
        // click.
        window.sDirectoryEdit1->setText(skins.path());
        EXPECT_TRUE(entries(window).contains(QStringLiteral("Aqua")));
        EXPECT_FALSE(window.FormSkinPreview->isVisible());
    });
}

TEST_F(SkinPreviewTest, ASkinThatCannotBeLoadedShowsNoPreviewAndKeepsTheWindowUsable)
{
    addSkin(QStringLiteral("Aqua"), aqua);
    skins.write(QStringLiteral("Damaged.vpk"), "VPak");
    // Damaged.vpk holds only a few bytes, and Broken's Options.dat has a non-numeric value, so
    // neither loads.
    skins.write(QStringLiteral("Broken/Options.dat"), "[GLOBALINFO]\r\nSHADOW1BLUR=abc\r\n");
    preview(skAllKinds, [&](TFormSkinSelect& window) {
        for (const QString& name : {QStringLiteral("Damaged"), QStringLiteral("Broken")}) {
            // Aqua is clicked first each time so that a visible preview must be hidden by the
            // failing skin. OK stays enabled because an entry is still selected.
            clickEntry(window, QStringLiteral("Aqua"));
            clickEntry(window, name);
            EXPECT_FALSE(window.FormSkinPreview->isVisible()) << name.toStdString();
            EXPECT_TRUE(window.sBitBtn1->isEnabled()) << name.toStdString();
        }
        // After both failures, Aqua still previews with its own colour.
        clickEntry(window, QStringLiteral("Aqua"));
        EXPECT_EQ(previewButtonColor(window), aqua);
    });
}
