/*
 * Tests the skinned combo box, the colour box and the extended combo against the EditSkin fixture
 * skin. It covers the cached picture of the edit part and drop-down button in the normal, hot and
 * pressed states, the skinned drop-down list, and what the button falls back to when COMBOBTN or
 * BUTTON is missing. It also covers keyboard selection and typing, label alignment, and painting
 * with no skin. The Combos fixture makes one three-item box on the fixture form. Its Cache helper
 * rebuilds the box's cache bitmap before each read, so pixel checks always see the state the test
 * has just set up.
 */
#include "EditFixtures.h"

#include "controls/adapters/ovAdapterStyle.h"
#include "controls/widgets/edits/sComboBox.h"
#include "controls/widgets/edits/sComboBoxes.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractItemView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Combos : public EditSkin
{
protected:
    // Every test starts from a box 60 by 21 pixels at 4,4 holding "one", "two" and "three", with
    // nothing selected or opened yet.
    Combos()
    {
        box = new TsComboBox(&form);
        box->setGeometry(4, 4, 60, 21);
        box->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    }

    // The cache is rebuilt first, because hot and pressed changes are not painted until the next
    // rebuild. The returned reference is the box's own bitmap and stays valid only until the next
    // rebuild.
    const TBitmap& Cache()
    {
        box->RebuildCache();
        return *box->SkinData.CacheBitmap;
    }

    // The button's edge, face and the glyph centred in it, in a state.
    void ExpectButton(int state)
    {
        const TRect r = box->ButtonRect();
        // Stops the check early if the rectangle is degenerate, since the reads below go one pixel
        // inside the edge and around a 3-pixel glyph.
        ASSERT_GT(r.Width(), 4);
        const TBitmap& cache = Cache();
        EXPECT_EQ(Pixel(cache, r.Left, r.Top), ButtonEdge[state]) << "state " << state;
        EXPECT_EQ(Pixel(cache, r.Right - 1, r.Bottom - 1), ButtonEdge[state]);
        EXPECT_EQ(Pixel(cache, r.Left + 1, r.Top + 1), ButtonFace);
        // The glyph is centred with integer division, so an odd spare space leaves the extra pixel
        // on the right. For example, a width of 16 gives (16 - 3) / 2 = 6, so the glyph covers
        // Left + 6 to Left + 8.
        const int gx = r.Left + (r.Width() - 3) / 2, gy = r.Top + (r.Height() - 3) / 2;
        for (int y = gy; y < gy + 3; ++y)
            for (int x = gx; x < gx + 3; ++x)
                EXPECT_EQ(Pixel(cache, x, y), ArrowColor[state]) << x << "," << y << " state " << state;
        // The face colour one pixel left of the glyph's top row and one pixel right of its bottom
        // row shows that the glyph is exactly 3 pixels wide, not a wider smear.
        EXPECT_EQ(Pixel(cache, gx - 1, gy), ButtonFace);
        EXPECT_EQ(Pixel(cache, gx + 3, gy + 2), ButtonFace);
    }

    // The first column, from the left, where the edit part shows text.
    static int FirstTextColumn(const QImage& shot, int right, TColor background)
    {
        // Scans columns left to right, each column top to bottom. It skips 3 pixels at every edge
        // so that border pixels never count as text, and stops before the button's left edge. It
        // returns -1 if no pixel differs from the background.
        for (int x = 3; x < right; ++x)
            for (int y = 3; y < shot.height() - 3; ++y)
                if (At(shot, x, y) != background)
                    return x;
        return -1;
    }

    TsComboBox* box = nullptr;
};

// The button goes from state 0 (normal) to 1 after the mouse enters, to 2 while the popup is open,
// and back to 1 when the popup closes with the mouse still counted inside.
TEST_F(Combos, EditPartAndButtonInStatesNormalHotPressed)
{
    EXPECT_EQ(box->SkinData.SkinSection(), "COMBOBOX");
    EXPECT_EQ(box->maxVisibleItems(), 16);
    EXPECT_EQ(Pixel(Cache(), 0, 0), EdgeColor[0]);
    EXPECT_EQ(Pixel(Cache(), 4, 10), ComboColor) << "the edit part in the section's colour";
    ExpectButton(0);
    Enter(*box);
    EXPECT_EQ(box->ButtonState(), 1);
    ExpectButton(1);
    form.show();
    box->showPopup();
    EXPECT_EQ(box->ButtonState(), 2);
    ExpectButton(2);
    ASSERT_NE(box->ListAdapter(), nullptr) << "the drop-down list is skinned";
    EXPECT_EQ(box->ListAdapter()->Window(), box->view());
    box->hidePopup();
    EXPECT_EQ(box->ButtonState(), 1);
}

// The list is a plain list the skin dresses, not the style's menu-like
// popup; it shows the section's own colours even where the section is
// transparent, since a popup has nothing of its parent to show through.
TEST_F(Combos, DropDownListWearsTheSectionsOwnColours)
{
    // The edit section is made fully transparent, yet the list is still expected to show the
    // section's own colour.
    section(edit).Transparency = 100;
    form.show();
    box->showPopup();
    QAbstractItemView* list = box->view();
    // Checks by class name that Qt's menu-style delegate is not the one drawing the items.
    EXPECT_STRNE(list->itemDelegate()->metaObject()->className(), "QComboMenuDelegate");
    const QImage shot = list->window()->grab().toImage();
    EXPECT_EQ(list->palette().color(QPalette::Base), ToQColor(EditColor));
    EXPECT_EQ(list->palette().color(QPalette::Text), ToQColor(FontColor));
    // This point is 3 pixels inside the viewport's bottom-right corner. It is mapped into the
    // popup window's coordinates because the grab is of the whole popup window, not of the
    // viewport.
    const QPoint blank = list->viewport()->mapTo(list->window(), QPoint(list->viewport()->width() - 3,
                                                                       list->viewport()->height() - 3));
    EXPECT_EQ(At(shot, blank.x(), blank.y()), EditColor);
    box->hidePopup();
}

TEST_F(Combos, WithoutComboBtnTheButtonFallsBackToButtonThenToNothing)
{
    // After each rename, FillStdIndexes recomputes the skin's standard indices and SetSkin
    // reapplies the skin, so the box looks its button section up again.
    section(comboButton).SectionName = "NOT COMBOBTN";
    skin.FillStdIndexes();
    SetSkin(*box);
    const TRect r = box->ButtonRect();
    // The button rectangle read here is reused after the second rename, because only the picture
    // changes, not the layout.
    EXPECT_EQ(Pixel(Cache(), r.Left, r.Top + 3), StateColor[0]) << "BUTTON's border picture";
    section(button).SectionName = "NOT BUTTON";
    skin.FillStdIndexes();
    SetSkin(*box);
    // With neither section found, the pixel just inside the button rectangle shows the edit part's
    // colour, because only the arrow glyph is drawn there.
    EXPECT_EQ(Pixel(Cache(), r.Left + 1, r.Top + 1), ComboColor) << "only the glyph over the edit part";
    // This paints the whole box in the no-button-section state, and the only expectation is that
    // the paint completes.
    box->grab();
}

TEST_F(Combos, SelectingAndTypingWorkAsInQt)
{
    // From index 0, Down selects "two". With ReadOnly set, the same key leaves the choice
    // unchanged.
    box->setCurrentIndex(0);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentText(), QStringLiteral("two"));
    box->ReadOnly = true;
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentText(), QStringLiteral("two")) << "read-only keeps its choice";
    box->ReadOnly = false;
    // Making the box editable creates a line edit. The skin is applied again so that this new line
    // edit also gets the shared adapter style checked below.
    box->setEditable(true);
    SetSkin(*box);
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("four"));
    EXPECT_EQ(box->currentText(), QStringLiteral("four"));
    EXPECT_EQ(box->lineEdit()->style(), SharedAdapterStyle());
    box->grab();
}

TEST_F(Combos, LabelFollowsTheAlignment)
{
    // The box is widened to 120 so that moving the label to the right alignment shifts it by more
    // than 20 pixels.
    box->setGeometry(4, 4, 120, 21);
    const int right = box->ButtonRect().Left;
    const int left = FirstTextColumn(Shot(*box), right, ComboColor);
    box->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int moved = FirstTextColumn(Shot(*box), right, ComboColor);
    // A result of -1 would mean no text was found at all, so left must be positive before the
    // shift is compared.
    ASSERT_GT(left, 0);
    EXPECT_GT(moved, left + 20) << "the text moved to the button";
}

// Once the skin is removed, the box has no list adapter, and its screenshot must match that of a
// plain QComboBox with the same size and items pixel for pixel.
TEST_F(Combos, WithoutASkinTheQtComboPaintsItself)
{
    RemoveSkin(*box);
    EXPECT_FALSE(box->Skinned());
    EXPECT_EQ(box->ListAdapter(), nullptr);
    QComboBox plain(&form);
    plain.setGeometry(4, 40, 60, 21);
    plain.addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    EXPECT_EQ(Shot(*box), Shot(plain));
}

TEST_F(Combos, ColorBoxListsColoursAndAsksForACustomOne)
{
    // Each request the colour box makes to the scripted dialogs is recorded, and each is answered
    // from the queued choices. The second activation below has no queued choice and acts as a
    // cancel.
    ScriptedDialogs dialogs;
    TsColorBox colors(&form);
    EXPECT_EQ(colors.SkinData.SkinSection(), "COMBOBOX");
    EXPECT_EQ(colors.itemText(colors.count() - 1), QStringLiteral("Custom..."));
    colors.SetSelected(RGBColor(255, 0, 0));
    EXPECT_EQ(colors.currentText(), QStringLiteral("Red"));
    int changes = 0;
    colors.OnChange = [&] { ++changes; };
    const int custom = colors.count() - 1;
    dialogs.chooseColor(RGBColor(1, 2, 3));
    colors.setCurrentIndex(custom);
    emit colors.activated(custom);
    // Choosing the custom entry opens the colour dialog once, starting at the current red. The
    // dialog's answer becomes the selection, and OnChange fires once.
    EXPECT_EQ(colors.Selected(), RGBColor(1, 2, 3));
    ASSERT_EQ(dialogs.asked(ScriptedDialogs::Kind::SelectColor).size(), 1u);
    EXPECT_EQ(dialogs.asked(ScriptedDialogs::Kind::SelectColor)[0].color, RGBColor(255, 0, 0));
    EXPECT_EQ(changes, 1);
    // Cancelled: the previous colour stays.
    const int customNow = colors.count() - 1;
    colors.setCurrentIndex(customNow);
    emit colors.activated(customNow);
    // After the cancel, the selection and the change count are both unchanged.
    EXPECT_EQ(colors.Selected(), RGBColor(1, 2, 3));
    EXPECT_EQ(changes, 1);
    // With colour names hidden, each item keeps its swatch icon but has empty text.
    colors.SetShowColorName(false);
    EXPECT_TRUE(colors.itemText(0).isEmpty());
    EXPECT_FALSE(colors.itemIcon(0).isNull());
}

TEST_F(Combos, ComboBoxExKeepsItsItems)
{
    // The extended combo shows 14 visible items, where the plain box shows 16. Its items keep a
    // caption and an image index, but with no image list the index produces no icon.
    TsComboBoxEx ex(&form);
    EXPECT_EQ(ex.maxVisibleItems(), 14);
    ex.AddItem({QStringLiteral("first"), 3});
    EXPECT_EQ(ex.ItemEx(0).Caption, QStringLiteral("first"));
    EXPECT_EQ(ex.ItemEx(0).ImageIndex, 3);
    EXPECT_TRUE(ex.itemIcon(0).isNull()) << "no image list: no image";
}

} // namespace
