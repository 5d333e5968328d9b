/*
 * Pixel and behaviour tests for the skinned edit family: single-line edits, memos, list boxes,
 * list views, scroll boxes and tree views placed on the fixture's form. Each test builds a
 * control, grabs it with Shot and compares pixels with the colours the EditSkin fixture gave the
 * skin sections. The Edits fixture adds a frame check that the line-edit tests share. The
 * ScrollingControls fixture builds one of four scrolling controls, picked by the test parameter,
 * and checks that skinned scroll bars come and go with the skin. Skin changes go through SetSkin
 * and RemoveSkin, and each test then checks the control's state again.
 */
#include "EditFixtures.h"

#include "controls/adapters/ovAdapterStyle.h"
#include "controls/adapters/ovScrollBar.h"
#include "controls/widgets/edits/sEdit.h"
#include "controls/widgets/edits/sListView.h"
#include "controls/widgets/edits/sMemo.h"
#include "controls/widgets/edits/sOrvaListBox.h"
#include "controls/widgets/sScrollBox.h"
#include "controls/widgets/edits/sTreeView.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Groups the edit tests so they can share ExpectFrame on top of the colours and helpers that
// EditSkin provides.
class Edits : public EditSkin
{
protected:
    // Every pixel of a band of width w along the edges of an image of size s
    // and every pixel inside it (away from the text) as expected.
    static void ExpectFrame(const QImage& shot, int w, TColor band, TColor inside)
    {
        // Inside the band the check covers only the right half (x > width / 2), so a caret or
        // typed text drawn from the left never fails it.
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                // With w = 2 on a 40 x 20 shot, columns 0, 1, 38 and 39 and rows 0, 1, 18 and 19
                // count as band.
                const bool inBand = x < w || y < w || x >= shot.width() - w || y >= shot.height() - w;
                if (inBand)
                    ASSERT_EQ(At(shot, x, y), band) << x << "," << y;
                else if (x > shot.width() / 2)
                    ASSERT_EQ(At(shot, x, y), inside) << x << "," << y;
            }
    }
};

TEST_F(Edits, FrameBandsComeFromTheCacheAndTheTextAreaTakesTheStateColour)
{
    // A 40 x 20 edit gives a text area of 36 x 16 inside two-pixel bands.
    TsEdit edit(&form);
    edit.setGeometry(4, 4, 40, 20);
    ASSERT_TRUE(edit.Skinned());
    // Two pixels here is the width that every ExpectFrame call in these tests passes.
    EXPECT_EQ(edit.BandWidth(), 2);
    ExpectFrame(Shot(edit), 2, EdgeColor[0], EditColor);
    EXPECT_EQ(edit.palette().color(QPalette::Text), ToQColor(FontColor));
    // Entering switches both the edge colour of the band and the fill and text colour of the text
    // area to the hot set, and leaving switches them back.
    Enter(edit);
    ExpectFrame(Shot(edit), 2, EdgeColor[1], EditHotColor);
    EXPECT_EQ(edit.palette().color(QPalette::Text), ToQColor(HotFontColor));
    Leave(edit);
    ExpectFrame(Shot(edit), 2, EdgeColor[0], EditColor);
}

TEST_F(Edits, CustomColourAndFontKeepTheControlsOwn)
{
    TsEdit edit(&form);
    edit.setGeometry(4, 4, 40, 20);
    QPalette own = edit.palette();
    own.setColor(QPalette::Base, QColor(9, 99, 199));
    own.setColor(QPalette::Text, QColor(200, 0, 0));
    // Both flags are set before the palette is applied, so the skin keeps its hands off Base and
    // Text when the hot state is drawn.
    edit.SkinData.SetCustomColor(true);
    edit.SkinData.SetCustomFont(true);
    edit.setPalette(own);
    Enter(edit);
    // The band still changes to the hot edge colour, while the inside keeps the control's own base
    // colour instead of EditHotColor.
    ExpectFrame(Shot(edit), 2, EdgeColor[1], RGBColor(9, 99, 199));
    EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(200, 0, 0));
}

TEST_F(Edits, TypedTextIsDrawnOverTheCacheInsideTheBands)
{
    TsEdit edit(&form);
    edit.setGeometry(4, 4, 80, 20);
    // The text comes in as key events, so it goes through the edit's own input handling, not
    // through setText.
    QTest::keyClicks(&edit, QStringLiteral("WWW"));
    EXPECT_EQ(edit.text(), QStringLiteral("WWW"));
    const QImage shot = Shot(edit);
    int textPixels = 0;
    // Scans x 2..39 and y 2..17, which is the left part of the area inside the bands, where three
    // W glyphs fall on an 80-pixel edit.
    for (int y = 2; y < 18; ++y)
        for (int x = 2; x < 40; ++x)
            textPixels += At(shot, x, y) != EditColor;
    EXPECT_GT(textPixels, 10);
    // The opposite corners, (0, 0) and (79, 19), still show the normal edge colour, so the text
    // did not paint over the band.
    EXPECT_EQ(At(shot, 0, 0), EdgeColor[0]);
    EXPECT_EQ(At(shot, 79, 19), EdgeColor[0]);
    // Shift+Left from the end of the text selects the last character, so selection keeps working
    // over the skinned painting.
    QTest::keyClick(&edit, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("W"));
}

TEST_F(Edits, WithoutASkinTheQtEditPaintsItself)
{
    TsEdit edit(&form);
    // A section name the skin lacks leaves the edit unskinned.
    edit.SkinData.SetSkinSection("NO SUCH SECTION");
    edit.setGeometry(4, 4, 40, 20);
    EXPECT_FALSE(edit.Skinned());
    EXPECT_NE(edit.style(), SharedAdapterStyle());
    QLineEdit plain(&form);
    plain.setGeometry(4, 30, 40, 20);
    // A plain QLineEdit of the same size must give an identical image, so nothing of the skin
    // reaches the painting.
    EXPECT_EQ(Shot(edit), Shot(plain));
}

TEST_F(Edits, DisabledEditIsBlendedWithItsParent)
{
    TsEdit edit(&form);
    edit.setGeometry(4, 4, 40, 20);
    edit.setEnabled(false);
    const QImage shot = Shot(edit);
    // Half-way towards the form's colour (the parent offers no bitmap).
    const TColor tinted = RGBColor((250 + 100) / 2, (250 + 110) / 2, (250 + 120) / 2);
    // Red and blue are checked within 1 to allow for rounding in the blend.
    EXPECT_NEAR(GetRValue(At(shot, 30, 10)), GetRValue(tinted), 1);
    EXPECT_NEAR(GetBValue(At(shot, 30, 10)), GetBValue(tinted), 1);
}

TEST_F(Edits, MemoTakesItsFrameFromTheCacheAndScrollsWithSkinnedBars)
{
    TsMemo memo(&form);
    memo.setGeometry(4, 4, 80, 60);
    ASSERT_TRUE(memo.Skinned());
    // The memo uses the EDIT section, so its bands match the single-line edit's.
    EXPECT_EQ(memo.SkinData.SkinSection(), "EDIT");
    EXPECT_EQ(memo.BandWidth(), 2);
    ASSERT_NE(dynamic_cast<TovScrollBar*>(memo.verticalScrollBar()), nullptr);
    const QImage shot = Shot(memo);
    EXPECT_EQ(At(shot, 0, 0), EdgeColor[0]);
    EXPECT_EQ(At(shot, 1, 30), EdgeColor[0]);
    EXPECT_EQ(At(shot, 10, 10), EditColor) << "the viewport shows the text area's colour";
    int scrolls = 0;
    // Counts vertical scroll notifications while lines are typed.
    memo.OnVScroll = [&] { ++scrolls; };
    // The form is shown before typing so the viewport has a real size and the caret can push the
    // view down.
    form.show();
    QApplication::processEvents();
    for (int line = 0; line < 30; ++line) {
        QTest::keyClicks(&memo, QStringLiteral("line"));
        QTest::keyClick(&memo, Qt::Key_Return);
    }
    // Thirty Return presses split the text into 31 blocks, the last one empty.
    EXPECT_EQ(memo.document()->blockCount(), 31);
    EXPECT_GT(memo.verticalScrollBar()->value(), 0) << "the caret was kept in view";
    EXPECT_GT(scrolls, 0);
}

TEST_F(Edits, ListBoxSelectsAndScrollsByPages)
{
    TsListBox list(&form);
    list.setGeometry(4, 4, 100, 80);
    // A hundred items in an 80-pixel-high list leave most rows out of view, so paging has to
    // scroll.
    for (int i = 0; i < 100; ++i)
        list.addItem(QString::number(i));
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(list.SkinData.SkinSection(), "EDIT");
    // Rows are 16 pixels high, which sets how far a page jump goes.
    EXPECT_EQ(list.visualItemRect(list.item(1)).height(), 16);
    ASSERT_NE(dynamic_cast<TovScrollBar*>(list.verticalScrollBar()), nullptr);
    list.setCurrentRow(0);
    QTest::keyClick(&list, Qt::Key_PageDown);
    EXPECT_GT(list.currentRow(), 1);
    QTest::keyClick(&list, Qt::Key_PageDown);
    EXPECT_GT(list.verticalScrollBar()->value(), 0);
    // Turning on multi-select with extended select gives Qt's extended mode; turning extended
    // select off then gives plain multi-selection.
    list.SetMultiSelect(true);
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::ExtendedSelection);
    list.SetExtendedSelect(false);
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::MultiSelection);
}

TEST_F(Edits, ListViewHeaderWearsColHeaderElseButtonElseNothing)
{
    TsCustomListView view(&form);
    view.setGeometry(4, 4, 120, 80);
    view.setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size")});
    ASSERT_NE(view.HeaderAdapter(), nullptr);
    // With no COLHEADER section the header adapter falls back to BUTTON.
    EXPECT_EQ(view.HeaderAdapter()->CommonData->SkinSection(), "BUTTON") << "the skin has no COLHEADER";
    addSection("COLHEADER", RGBColor(5, 6, 7));
    // Indexes are rebuilt after the section is added, so SetSkin can look up COLHEADER by name.
    skin.FillStdIndexes();
    SetSkin(view);
    ASSERT_NE(view.HeaderAdapter(), nullptr);
    EXPECT_EQ(view.HeaderAdapter()->CommonData->SkinSection(), "COLHEADER");
    const QImage header = view.header()->viewport()->grab().toImage();
    EXPECT_EQ(At(header, 30, 2), RGBColor(5, 6, 7));
    // Neither section: nothing is drawn for the header, and nothing breaks.
    section(button).SectionName = "NOT A BUTTON";
    // The COLHEADER section was added last, so it is the back of the array.
    skin.SectionArray.back().SectionName = "NOT A HEADER";
    SetSkin(view);
    // A grab and a new item with neither section present must go through without a crash.
    view.header()->viewport()->grab();
    new QTreeWidgetItem(&view, QStringList{QStringLiteral("a"), QStringLiteral("1")});
    EXPECT_EQ(view.topLevelItemCount(), 1);
}

// The scrolling controls of the family, made on the form.
using MakeScrolling = std::function<QAbstractScrollArea*(QWidget*)>;

// The parameter selects the control: 0 a scroll box, 1 a memo, 2 a list box, and any other value a
// tree view.
class ScrollingControls : public Edits, public ::testing::WithParamInterface<int>
{
protected:
    QAbstractScrollArea* Make()
    {
        QAbstractScrollArea* made = nullptr;
        switch (GetParam()) {
        case 0: {
            auto* box = new TsScrollBox(&form);
            // A 300 x 300 content inside an 80 x 60 box needs both scroll bars.
            auto* content = new QWidget;
            content->resize(300, 300);
            box->setWidget(content);
            made = box;
            break;
        }
        // Forty newlines make the text taller than the 60-pixel memo.
        case 1: made = new TsMemo(&form); static_cast<TsMemo*>(made)->setPlainText(QString(40, '\n')); break;
        case 2: {
            auto* list = new TsListBox(&form);
            for (int i = 0; i < 50; ++i)
                list->addItem(QString::number(i));
            made = list;
            break;
        }
        default: made = new TsTreeView(&form); break;
        }
        made->setGeometry(4, 4, 80, 60);
        // Gives whichever vertical bar the control holds a range, so the bar has something to
        // scroll.
        made->verticalScrollBar()->setRange(0, 100);
        return made;
    }

    static bool HasSkinnedBar(QAbstractScrollArea* area)
    {
        return dynamic_cast<TovScrollBar*>(area->verticalScrollBar()) != nullptr;
    }
};

TEST_P(ScrollingControls, SkinnedBarsFollowTheSkinAndGoWithTheControl)
{
    QAbstractScrollArea* area = Make();
    EXPECT_TRUE(HasSkinnedBar(area));
    // Removing the skin must put back a plain QScrollBar, checked both by the cast and by the
    // exact meta-object.
    RemoveSkin(*area);
    EXPECT_FALSE(HasSkinnedBar(area)) << "skin removed while alive: standard bars again";
    EXPECT_EQ(area->verticalScrollBar()->metaObject(), &QScrollBar::staticMetaObject);
    SetSkin(*area);
    EXPECT_TRUE(HasSkinnedBar(area));
    // Each delete covers one case: the control still has skinned bars, the skin is gone, or the
    // form has been shown so the bars have painted.
    delete area; // with its skinned bars
    QAbstractScrollArea* unskinned = Make();
    RemoveSkin(*unskinned);
    delete unskinned; // without
    form.show();
    QAbstractScrollArea* shown = Make();
    shown->show();
    QApplication::processEvents();
    delete shown;
}

INSTANTIATE_TEST_SUITE_P(Family, ScrollingControls, ::testing::Values(0, 1, 2, 3));

// A window going takes its children along while its own parts go: the
// controls' adapters must not put plain bars back into them then.
TEST_F(Edits, ShownWindowDestroyedWithSkinnedScrollingChildren)
{
    // The window has no parent, so deleting it tears down the shown memo, scroll box and list view
    // together.
    auto* window = new QWidget;
    window->resize(200, 200);
    auto* memo = new TsMemo(window);
    memo->setPlainText(QString(40, '\n'));
    auto* box = new TsScrollBox(window);
    box->setWidget(new QWidget);
    box->widget()->resize(400, 400);
    box->setGeometry(0, 100, 80, 60);
    new TsCustomListView(window);
    // Focus and showing make the adapters live, so they are still working while the window goes.
    memo->setFocus();
    window->show();
    QApplication::processEvents();
    EXPECT_TRUE(dynamic_cast<TovScrollBar*>(memo->verticalScrollBar()));
    EXPECT_TRUE(dynamic_cast<TovScrollBar*>(box->verticalScrollBar()));
    delete window;
}

TEST_F(Edits, BoundLabelFollowsItsEdit)
{
    TsEdit edit(&form);
    edit.setGeometry(100, 20, 40, 20);
    form.show();
    edit.BoundLabel.SetCaption(QStringLiteral("Name"));
    edit.BoundLabel.SetActive(true);
    QLabel* label = edit.BoundLabel.Label();
    ASSERT_NE(label, nullptr);
    // The label's right edge sits 4 pixels left of the edit: 100 - 4 = 96.
    EXPECT_EQ(label->geometry().right() + 1, 100 - 4);
    // Moving the edit to x = 120 must move the label to end at 116 with no further call.
    edit.move(120, 40);
    EXPECT_EQ(label->geometry().right() + 1, 120 - 4);
}

} // namespace
