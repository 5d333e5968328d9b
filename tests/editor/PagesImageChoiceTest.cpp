/*
 * Checks that the section pages' browse button and pattern panel open the image selection tool and
 * write its result into the current section. A border mask is published to the skin file, the skin
 * is reopened and PANEL is selected. Then each tool run is scripted, and its effect is checked
 * both in the page field and in the in-memory options.
 */
#include "SelectImageFixture.h"

#include "editor/widgets/TImageField.h"
#include "editor/pages/TSectionPages.h"
#include "skinfiles/TMemIniFile.h"
#include "support/ResultText.h"

#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

// The browse buttons and pattern panels of the section pages go through the
// image selection tool and write what it gives into the current section.
TEST_F(SelectImageTest, ThePagesWriteTheValueTheImageToolGives)
{
    // The mask is written and flushed before OpenSkin, so the reopened skin shows it for PANEL.
    const char* const border = "^0004^0051^0007^0057^0000^0001^0002^0001^1^0^4^1";
    form->Document().Ini()->WriteString("PANEL", "BORDERSMASK", border);
    EXPECT_EQ(ErrorOf(form->Document().Ini()->UpdateFile()), "");
    form->OpenSkin();
    const QList<QListWidgetItem*> panel = Control<QListWidget>(*form, "ListBoxSections")->findItems(QStringLiteral("PANEL"), Qt::MatchExactly);
    ASSERT_EQ(panel.size(), 1);
    Control<QListWidget>(*form, "ListBoxSections")->clearSelection();
    Control<QListWidget>(*form, "ListBoxSections")->setCurrentItem(panel.constFirst());
    TSectionPages& pages = form->SectionPages();
    ASSERT_EQ(pages.ComboMask->Text(), QString::fromLatin1(border));

    // The tool's spin value is set to 2. The resulting mask differs from the original only in the
    // field that read 1, and it goes to both the field and the PANEL entry.
    dialogs.drive<TFormSelectImage>([](TFormSelectImage& tool) {
        tool.sSpinEdit1->setValue(2);
        clickOk(tool);
    });
    QTest::mouseClick(pages.ComboMask->ButtonBrowse, Qt::LeftButton);
    // No scripted answer is left over, so the queued tool run was used.
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
    EXPECT_EQ(pages.ComboMask->Text(), QStringLiteral("^0004^0051^0007^0057^0000^0001^0002^0001^2^0^4^1"));
    EXPECT_EQ(form->Document().Ini()->ReadString("PANEL", "BORDERSMASK", ""), "^0004^0051^0007^0057^0000^0001^0002^0001^2^0^4^1");

    // A drag from (10, 10) to (19, 19) gives a value starting with '~', which becomes PatternText
    // and the PATTERN entry.
    dialogs.drive<TFormSelectImage>([](TFormSelectImage& tool) {
        dragSelection(tool, QPoint(10, 10), QPoint(19, 19));
        clickOk(tool);
    });
    QTest::mouseClick(pages.PanelImgEdit, Qt::LeftButton);
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
    EXPECT_TRUE(pages.PatternText.startsWith(QLatin1Char('~'))) << pages.PatternText.toStdString();
    EXPECT_EQ(form->Document().Ini()->ReadString("PANEL", "PATTERN", ""), pages.PatternText.toStdString());
    // The image check box ends up enabled once a pattern is set.
    EXPECT_TRUE(pages.CheckImgEdit->isEnabled());
}
