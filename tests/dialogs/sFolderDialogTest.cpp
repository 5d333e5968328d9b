/*
 * Checks the folder dialog against a small folder tree made for the test: the tree lists
 * subfolders, the path edit and the tree stay in step, Ok is offered only for an existing folder,
 * and a missing start folder falls back to its nearest existing parent. The fixture builds the
 * folders before opening the form without a modal loop, and each test sets the start folder
 * itself. The last test drives the dialog through the folder component and the dialogs service,
 * with a scripted answer for each modal run.
 */
#include "dialogs/sFolderDialog.h"

#include "ModalDriver.h"
#include "controls/widgets/sButton.h"
#include "controls/widgets/edits/sEdit.h"
#include "controls/widgets/sLabel.h"
#include "controls/widgets/edits/sTreeView.h"
#include "platform/TPathDialog.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A small folder tree with a file among the folders, and the dialog on it.
class FolderDialogTest : public testing::Test
{
protected:
    FolderDialogTest()
    {
        // Cleaned so that the paths built by at() have the same form as the folder the dialog
        // reports.
        root = QDir::cleanPath(folders.path());
        folders.makeDir(QStringLiteral("skins/Dark"));
        folders.makeDir(QStringLiteral("skins/light"));
        folders.makeDir(QStringLiteral("skins/Blue"));
        // A file among the folders, which the tree has to leave out.
        folders.write(QStringLiteral("skins/readme.txt"), "text");
        form.SetCaption(QStringLiteral("Select folder with skins sources :"));
        form.open();
    }

    QString at(const QString& relative) const { return root + QLatin1Char('/') + relative; }

    // Reads only the first column, in the tree's own order.
    static QStringList childNames(const QTreeWidgetItem* item)
    {
        QStringList names;
        for (int i = 0; i < item->childCount(); ++i)
            names.append(item->child(i)->text(0));
        return names;
    }

    TestFolder folders;
    QString root;
    TsFolderDialogForm form;
};

TEST_F(FolderDialogTest, OpensAtTheStartFolderWithItsSubfoldersListed)
{
    form.SetFolder(at(QStringLiteral("skins")));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Select folder with skins sources :"));
    EXPECT_EQ(form.CaptionLabel->text(), form.windowTitle());
    EXPECT_EQ(form.PathEdit->text(), at(QStringLiteral("skins")));
    EXPECT_EQ(form.Folder(), at(QStringLiteral("skins")));
    EXPECT_TRUE(form.OkButton->isEnabled());

    QTreeWidgetItem* skins = form.Tree->currentItem();
    ASSERT_NE(skins, nullptr);
    EXPECT_EQ(skins->text(0), QStringLiteral("skins"));
    skins->setExpanded(true);
    // readme.txt is absent and the names come sorted.
    EXPECT_EQ(childNames(skins), (QStringList{"Blue", "Dark", "light"}));
}

TEST_F(FolderDialogTest, PickingAFolderInTheTreeFillsThePath)
{
    form.SetFolder(at(QStringLiteral("skins")));
    QTreeWidgetItem* skins = form.Tree->currentItem();
    skins->setExpanded(true);
    // In that order, child 1 is Dark.
    form.Tree->setCurrentItem(skins->child(1));
    EXPECT_EQ(form.Folder(), at(QStringLiteral("skins/Dark")));
    QTest::mouseClick(form.OkButton, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(FolderDialogTest, AMissingStartFolderOpensTheNearestFolderAbove)
{
    form.SetFolder(at(QStringLiteral("skins/Gone/Deeper")));
    // Both missing levels are dropped, which leaves skins.
    EXPECT_EQ(form.Folder(), at(QStringLiteral("skins")));
}

TEST_F(FolderDialogTest, OkIsOfferedOnlyForAnExistingFolder)
{
    // A trailing slash still names the folder; a file, a missing path and blank text do not, and
    // for those Folder() is empty.
    const struct
    {
        QString typed;
        bool offered;
    } cases[] = {
        {at(QStringLiteral("skins/light")), true},
        {at(QStringLiteral("skins/light/")), true},
        {at(QStringLiteral("skins/readme.txt")), false},
        {at(QStringLiteral("skins/nothing")), false},
        {QString(), false},
        {QStringLiteral("   "), false},
    };
    for (const auto& c : cases) {
        // selectAll lets the typed text replace the previous case's text.
        form.PathEdit->selectAll();
        QTest::keyClicks(form.PathEdit, c.typed);
        // Typing an empty string changes nothing, so the field is cleared explicitly.
        if (c.typed.isEmpty())
            form.PathEdit->clear();
        EXPECT_EQ(form.OkButton->isEnabled(), c.offered) << c.typed.toStdString();
        EXPECT_EQ(form.Folder().isEmpty(), !c.offered) << c.typed.toStdString();
    }
    // The last case, spaces only, leaves no folder.
    EXPECT_EQ(form.Folder(), QString());
}

// The folder component asks the real service, which shows our dialog and
// hands back the full path; a cancel keeps the folder it had.
TEST_F(FolderDialogTest, TheFolderComponentUsesItThroughTheDialogsService)
{
    ScopedSkinnedDialogs dialogs;
    TPathDialog component;
    component.Caption = QStringLiteral("Select directory");
    component.Path = at(QStringLiteral("skins"));

    // Captures this because at() is a member; the script answers the modal dialog that Execute
    // opens.
    DriveNextModal<TsFolderDialogForm>([this](TsFolderDialogForm& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select directory"));
        EXPECT_EQ(dialog.Folder(), at(QStringLiteral("skins")));
        dialog.PathEdit->setText(at(QStringLiteral("skins/Blue")));
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    EXPECT_TRUE(component.Execute());
    EXPECT_EQ(component.Path, at(QStringLiteral("skins/Blue")));

    DriveNextModal<TsFolderDialogForm>([this](TsFolderDialogForm& dialog) {
        // The second run opens at the path accepted in the first.
        EXPECT_EQ(dialog.Folder(), at(QStringLiteral("skins/Blue")));
        dialog.PathEdit->setText(at(QStringLiteral("skins/Dark")));
        QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
    });
    EXPECT_FALSE(component.Execute());
    // Cancel leaves Path as it was.
    EXPECT_EQ(component.Path, at(QStringLiteral("skins/Blue")));
}

} // namespace
