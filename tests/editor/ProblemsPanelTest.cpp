/*
 * Checks the editor's problems panel against the skin check run directly on the saved files: the
 * panel's rows must equal FindSkinProblems' lines after opening, after an edit and after an undo.
 * Each test opens a skin through the SkinPagesTest fixture and reads the panel's list row by row.
 * Where needed it clicks a row and checks which main page, section, section page and focused field
 * the editor moves to. A skin where every section is broken must still list all its sections and
 * problems, and the View menu action must toggle the dock.
 */
#include "SkinPagesFixture.h"

#include "editor/widgets/TColorBox.h"
#include "editor/widgets/TProblemsPanel.h"
#include "editor/pages/TSectionPages.h"
#include "editor/preview/TSectionPreview.h"
#include "platform/FileNames.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>

namespace {

// Three values the check rejects (two colour names where numbers belong, a transparency above 100)
// and one unknown key, which is listed as a warning; the tests below rely on this exact mix.
const QByteArray skin = "[GLOBALINFO]\r\nVERSION=6.22\r\nBORDERCOLOR=blue\r\n"
                        "[BUTTON]\r\nCOLOR=green\r\nTRANSPARENCY=150\r\n"
                        "[PANEL]\r\nCOLOUR=1\r\n";

class ProblemsPanelTest : public SkinPagesTest
{
protected:
    static TProblemsPanel& panel(const TMainForm& form) { return *Control<TProblemsPanel>(form, "ProblemsPanel"); }
    // Row texts in list order, so comparing them also checks the order of the problems.
    static QStringList rows(const TMainForm& form)
    {
        QStringList texts;
        for (int row = 0; row < panel(form).ListProblems->count(); ++row)
            texts.append(panel(form).ListProblems->item(row)->text());
        return texts;
    }
    // What the check finds in the skin's files now, line by line.
    static QStringList checked(const TMainForm& form)
    {
        // The reference is the check run on the skin folder on disk, independent of the panel; a
        // failing check is reported but still yields an empty list.
        const TResult<std::vector<TsSkinProblem>> found = FindSkinProblems(FileNameBytes(form.SkinFolder()));
        EXPECT_TRUE(found) << found.Error();
        QStringList lines;
        for (const TsSkinProblem& problem : found.Value())
            lines.append(QString::fromLatin1(ProblemLine(problem)));
        return lines;
    }
    // Clicks the first row whose text starts with start; the row is scrolled into view first so
    // that its visual rectangle lies inside the viewport and the click lands on it.
    static void clickRow(TMainForm& form, const QString& start)
    {
        QListWidget* list = panel(form).ListProblems;
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->text().startsWith(start)) {
                list->scrollToItem(list->item(row));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
                return;
            }
        }
        // Reached only when no row matches, so a changed problem text fails the test instead of
        // clicking nothing.
        ADD_FAILURE() << "no problem " << start.toStdString();
    }
};

} // namespace

TEST_F(ProblemsPanelTest, ListsWhatTheCheckFindsAndFollowsEveryEdit)
{
    const auto form = open(skin);
    EXPECT_EQ(rows(*form), checked(*form));
    EXPECT_EQ(rows(*form), (QStringList{QStringLiteral("[GLOBALINFO] BORDERCOLOR: \"blue\" is not a number"),
                                        QStringLiteral("[BUTTON] COLOR: \"green\" is not a number"),
                                        QStringLiteral("[BUTTON] TRANSPARENCY: 150 lies outside 0-100"),
                                        QStringLiteral("warning: [PANEL] COLOUR: unknown key")}));
    // Rows without the "warning:" prefix count as to fix: three errors and one warning here.
    EXPECT_EQ(Control<QLabel>(*form, "ProblemsSummary")->text(), QStringLiteral("3 to fix, 1 warning."));

    // Replacing the green COLOR with a number removes exactly that problem: four rows become
    // three, and the panel still matches a fresh check.
    select(*form, QStringLiteral("BUTTON"));
    form->SectionPages().ColorBoxBg->SetColor(0x00FF00);
    EXPECT_EQ(rows(*form), checked(*form));
    EXPECT_FALSE(rows(*form).join('\n').contains(QStringLiteral("[BUTTON] COLOR")));
    EXPECT_EQ(rows(*form).size(), 3);

    // Undo writes the skin back, and the problem with it.
    form->Document().History().undo();
    EXPECT_EQ(rows(*form), checked(*form));
    EXPECT_TRUE(rows(*form).join('\n').contains(QStringLiteral("[BUTTON] COLOR")));
}

TEST_F(ProblemsPanelTest, AClickShowsTheSectionAndThePageOfTheProblem)
{
    const auto form = open(skin);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* main = Control<QTabWidget>(*form, "PageControlMain");
    auto* section = Control<QTabWidget>(*form, "PageControlSection");
    auto* global = Control<QTabWidget>(*form, "PageControlGlobal");
    // Each case gives the problem to click, the main tab, section and section page expected after
    // the click, and the field that should take the focus.
    const struct
    {
        const char* problem;
        const char* mainPage;
        const char* section; // "" for the global data
        const char* page;
        const char* focused; // the control that takes the focus, "" for none
        const char* typed;   // what its typed text then shows, "" when it has none
    } cases[] = {
        {"[BUTTON] TRANSPARENCY", "TabSheetSections", "BUTTON", "TabSheetBG", "TrackBarTransBG", ""},
        {"[BUTTON] COLOR", "TabSheetSections", "BUTTON", "TabSheetBG", "ColorBoxBg", "green"},
        {"warning: [PANEL] COLOUR", "TabSheetSections", "PANEL", "TabSheetDirect", "", ""},
        {"[GLOBALINFO] BORDERCOLOR", "TabSheetGlobalData", "", "TabSheetColors", "BorderColorDefault", "blue"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        // Resetting the section tab before each click makes every case prove that the click itself
        // switches to the right page.
        section->setCurrentIndex(0);
        clickRow(*form, QLatin1String(c.problem));
        EXPECT_EQ(main->currentWidget()->objectName(), QLatin1String(c.mainPage));
        if (*c.section) {
            EXPECT_EQ(selectedSection(*form), QLatin1String(c.section));
            EXPECT_EQ(form->Document().CurrentSection, QLatin1String(c.section));
            EXPECT_EQ(section->currentWidget()->objectName(), QLatin1String(c.page));
        } else {
            EXPECT_EQ(global->currentWidget()->objectName(), QLatin1String(c.page));
        }
        // The focus is in the field of the bad value, and a colour the box
        // cannot read is shown as it is stored, selected.
        if (!*c.focused)
            continue;
        QWidget* field = Control<QWidget>(*form, c.focused);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && (focus == field || field->isAncestorOf(focus)))
            << (focus ? focus->objectName().toStdString() : "no focus");
        // A colour combo box showing an unreadable value keeps it as typed text and selects it;
        // any case with typed text must therefore end with a combo box focused.
        if (auto* box = qobject_cast<QComboBox*>(focus); box && *c.typed) {
            EXPECT_EQ(box->currentText(), QLatin1String(c.typed));
            EXPECT_EQ(box->lineEdit()->selectedText(), QLatin1String(c.typed));
        } else {
            EXPECT_EQ(*c.typed, 0) << "no box has the focus";
        }
    }
}

// Nothing of it can be painted, and still every section is listed and every
// problem shown.
TEST_F(ProblemsPanelTest, ASkinWithEverySectionBrokenOpensAndShowsItsProblems)
{
    // AllBroken is shared test data; only the section names and substrings below are relied on.
    const auto form = open(readFileBytes(sharedTestData(QStringLiteral("skins/AllBroken/Options.dat"))));
    EXPECT_EQ(sectionEntries(*form),
              (QStringList{QStringLiteral("BUTTON"), QStringLiteral("COMBOBOX"), QStringLiteral("EDIT"),
                           QStringLiteral("FORM"), QStringLiteral("PANEL")}));
    EXPECT_EQ(rows(*form), checked(*form));
    const QString all = rows(*form).join('\n');
    // Substrings rather than whole rows, so the wording around each problem may change; "(the load
    // stops here)" marks the problem after which loading the skin gives up.
    for (const char* expected : {"[GLOBALINFO] MASTERBITMAP", "[BUTTON] BORDERSMASK: image count 0", "MISSING.BMP",
                                 "[COMBOBOX] GLYPHMASK=@00x0", "(the load stops here)", "[BUTTON] TRANSPARENCY",
                                 "[FORM] COLOR", "[PANEL] HOTGRADIENTPERCENT", "warning: [COMBOBOX] HOTCOLOUR"})
        EXPECT_TRUE(all.contains(QLatin1String(expected))) << expected << "\n" << all.toStdString();
    select(*form, QStringLiteral("BUTTON"));
    // Even with nothing paintable, selecting a section shows a preview error naming the GLYPHMASK
    // failure.
    EXPECT_TRUE(Control<TSectionPreview>(*form, "SectionPreview")->Error().contains(QStringLiteral("GLYPHMASK")));
}

TEST_F(ProblemsPanelTest, TheViewMenuShowsAndHidesThePanel)
{
    const auto form = open(skin);
    form->show();
    // Both triggers use the same action, so it toggles the dock rather than only showing it;
    // show() comes first so that isVisible can report true.
    QAction* view = Control<QAction>(*form, "ActionViewProblems");
    QWidget* dock = Control<QWidget>(*form, "ProblemsDock");
    EXPECT_TRUE(dock->isVisible());
    view->trigger();
    EXPECT_FALSE(dock->isVisible());
    view->trigger();
    EXPECT_TRUE(dock->isVisible());
}
