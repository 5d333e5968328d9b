/*
 * Checks that the editor starts the built preview program beside it once a skin is chosen, and
 * closes it when the preview box is unticked. The showcase binary is linked into the program
 * directory, and the ini turns previewing on. The fixture's destructor posts a close request to
 * any preview window still open, so none outlives a failing test.
 */
#include "ShowcaseFixture.h"

#include "dialogs/PreviewLink.h"
#include "editor/MainForm.h"
#include "platform/TWindowLink.h"
#include "support/PreviewPeers.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>

namespace {

// The editor and the built preview program beside it, each as it ships.
class EditorLinkTest : public ShowcaseTest
{
protected:
    ~EditorLinkTest() override
    {
        // No preview program outlives a failed test.
        if (FindWindowByCaption(PreviewCaption())) {
            (void)PostWindowMessage(PreviewCaption(), PreviewMessage, PreviewCloseRequest, 0);
            waitUntil([] { return !FindWindowByCaption(PreviewCaption()); });
        }
    }

    // Triggers the first menu item whose skin name matches and returns at once; if none matches, a
    // failure naming the skin is added.
    static void chooseSkin(TMainForm& form, const QString& name)
    {
        for (QAction* item : form.SkinMenuItems())
            if (TMainForm::SkinNameOf(item) == name)
                return item->trigger();
        ADD_FAILURE() << "no skin " << name.toStdString();
    }
};

} // namespace

TEST_F(EditorLinkTest, TheEditorStartsTheShowcaseBesideItAndClosesItWhenUnticked)
{
    addSkin(QStringLiteral("Aqua"), QColor(0, 128, 255));
    // The link gives the editor a showcase under the name it looks for in its own directory, which
    // is the name the next expectation checks.
    ASSERT_TRUE(QFile::link(QStringLiteral(VESPIRA_SHOWCASE_PATH), program.file(QStringLiteral("VespiraShowcase"))));
    program.write(QStringLiteral("VespiraStudio.ini"),
                  "[Options]\r\nSkinsPath=" + QFile::encodeName(skinsPath()) + "\r\nPreview=1\r\n");
    TMainForm editor;
    EXPECT_EQ(editor.DemoFileName, program.file(QStringLiteral("VespiraShowcase")));

    chooseSkin(editor, QStringLiteral("Aqua"));
    ASSERT_TRUE(waitUntil([] { return FindWindowByCaption(PreviewCaption()); }));

    auto* previewSwitch = editor.findChild<QCheckBox*>(QStringLiteral("CheckBoxUpd"));
    ASSERT_NE(previewSwitch, nullptr);
    // Clicking unticks the box, and the preview window must then disappear within waitUntil's
    // limit.
    previewSwitch->click();
    EXPECT_FALSE(previewSwitch->isChecked());
    EXPECT_TRUE(waitUntil([] { return !FindWindowByCaption(PreviewCaption()); }));
}
