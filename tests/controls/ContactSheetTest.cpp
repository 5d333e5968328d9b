// Every control of the family in both built-in skins and in each state, as
// a person would see them. With VESPIRA_CONTACT_DIR set, the sheets are
// saved there as PNG files to be looked at.

#include "BuiltInSkin.h"
#include "controls/widgets/sBitBtn.h"
#include "controls/widgets/sButton.h"
#include "controls/widgets/sCheckBox.h"
#include "controls/widgets/sColorSelect.h"
#include "controls/widgets/edits/sComboBox.h"
#include "controls/widgets/edits/sComboBoxes.h"
#include "controls/widgets/edits/sCurrencyEdit.h"
#include "controls/widgets/edits/sEdit.h"
#include "controls/widgets/sGroupBox.h"
#include "controls/widgets/sLabel.h"
#include "controls/widgets/edits/sListView.h"
#include "controls/widgets/edits/sMemo.h"
#include "controls/widgets/edits/sOrvaListBox.h"
#include "controls/widgets/sPageControl.h"
#include "controls/widgets/sPanel.h"
#include "controls/widgets/sRadioButton.h"
#include "controls/widgets/sScrollBox.h"
#include "controls/Setup.h"
#include "controls/widgets/edits/sSpinEdit.h"
#include "controls/widgets/sSpeedButton.h"
#include "controls/widgets/sSplitter.h"
#include "controls/widgets/sStatusBar.h"
#include "controls/widgets/edits/sTooledit.h"
#include "controls/widgets/sTrackBar.h"
#include "controls/widgets/edits/sTreeView.h"
#include "controls/widgets/edits/sUpDown.h"
#include "engine/sSkinManager.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The enumerators are used as the integers 0 to 4, both for looping and to index StateNames, so
// the two lists must stay in the same order.
enum TSheetState { Normal, Hot, Pressed, Focused, Disabled };
const char* const StateNames[] = {"normal", "hot", "pressed", "focused", "disabled"};

// Controls placed left to right along a row.
struct TRow
{
    // Top is the row's y; Left starts at an 8-pixel margin and moves right as controls are placed.
    int Top = 0;
    int Left = 8;
    std::vector<QWidget*> Controls;

    // Each control takes the current Left, and the next one starts 8 pixels after it: an 80-wide
    // control at 8 puts the next at 96.
    void Place(QWidget* control, int width, int height)
    {
        control->setGeometry(Left, Top, width, height);
        Left += width + 8;
        Controls.push_back(control);
    }
};

// Puts every control of a row into the state; split (if any) gets the hot
// look on its handle too.
void ApplyState(const std::vector<QWidget*>& row, TSheetState state, QSplitter* split)
{
    // Normal and Focused change nothing here; the row makers give the focus after this call.
    for (QWidget* control : row) {
        switch (state) {
        case Hot: {
            // The local, scene and global points are all (2, 2), and the event is sent straight to
            // the control, so the hover look shows without moving the real mouse.
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QApplication::sendEvent(control, &enter);
            // Qt keeps a splitter's handle 0 hidden, so handle 1, between the two children, is the
            // one that shows.
            if (split && control == split)
                QApplication::sendEvent(split->handle(1), &enter);
            break;
        }
        case Pressed:
            // Only buttons can be held down; other controls look normal in the pressed row.
            if (auto* abstract = qobject_cast<QAbstractButton*>(control))
                abstract->setDown(true);
            break;
        case Disabled:
            control->setEnabled(false);
            break;
        default:
            break;
        }
    }
}

// One row of controls in a state; each control is returned with its place.
std::vector<QWidget*> MakeButtonsRow(QWidget& form, int top, TSheetState state)
{
    // Aggregate initialisation sets only Top; Left keeps its margin of 8.
    TRow row{top};
    auto* button = new TsButton(QStringLiteral("Button"), &form);
    row.Place(button, 80, 26);
    auto* bit = new TsBitBtn(&form);
    bit->setText(QStringLiteral("Glyph"));
    bit->Look.Glyph = TBitmap(12, 12, TPixelFormat::pf32bit);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            std::uint8_t* p = bit->Look.Glyph.ScanLine(y) + x * 4;
            // The alpha byte is 255 inside a circle about (6, 6) and 0 outside. For example, (6,
            // 6) gives 0 < 30 and is opaque, while corner (0, 0) gives 72 and is clear. The second
            // byte rises from 140 to 228 across x.
            p[0] = 40, p[1] = std::uint8_t(140 + x * 8), p[2] = 60, p[3] = (x - 6) * (x - 6) + (y - 6) * (y - 6) < 30 ? 255 : 0;
        }
    row.Place(bit, 80, 26);
    auto* speed = new TsSpeedButton(&form);
    speed->setText(QStringLiteral("Speed"));
    row.Place(speed, 60, 26);
    auto* drop = new TsSpeedButton(&form);
    drop->setText(QStringLiteral("Menu"));
    drop->SetButtonStyle(tbsDropDown);
    row.Place(drop, 70, 26);
    auto* check = new TsCheckBox(QStringLiteral("Check"), &form);
    // The box is checked only in the pressed row, so the sheet shows it both checked and
    // unchecked.
    check->setChecked(state == Pressed);
    row.Place(check, 70, 20);
    auto* radio = new TsRadioButton(QStringLiteral("Radio"), &form);
    radio->setChecked(true);
    row.Place(radio, 70, 20);
    auto* select = new TsColorSelect(&form);
    select->SetColorValue(RGBColor(200, 60, 40));
    row.Place(select, 30, 26);
    auto* label = new TsLabel(QStringLiteral("Label"), &form);
    row.Place(label, 40, 20);
    auto* group = new TsGroupBox(QStringLiteral("Group"), &form);
    row.Place(group, 80, 40);
    auto* panel = new TsPanel(&form);
    panel->SetCaption(QStringLiteral("Panel"));
    row.Place(panel, 60, 40);
    auto* colors = new TsColorsPanel(&form);
    colors->Colors = {RGBColor(255, 0, 0), RGBColor(0, 160, 0), RGBColor(0, 0, 255), RGBColor(255, 200, 0),
                      RGBColor(0, 0, 0),   RGBColor(255, 255, 255)};
    // Index 1 selects the second entry, the green one.
    colors->SetItemIndex(1);
    row.Place(colors, 140, 60);
    auto* box = new TsScrollBox(&form);
    auto* content = new QWidget;
    // The content is larger than the 90 x 40 box in both directions, so the box has something to
    // scroll.
    content->resize(200, 80);
    box->setWidget(content);
    row.Place(box, 90, 40);
    auto* split = new TsSplitter(&form);
    // Two children give the splitter a visible handle 1 for ApplyState's hot case.
    split->addWidget(new QWidget);
    split->addWidget(new QWidget);
    row.Place(split, 40, 30);

    // The state is applied before the focus is set, so only the button holds the focus in the
    // focused row.
    ApplyState(row.Controls, state, split);
    if (state == Focused)
        button->setFocus();
    return row.Controls;
}

// The second row: track bars, spin edits, an up-down and a page control.
std::vector<QWidget*> MakeInputsRow(QWidget& form, int top, TSheetState state)
{
    TRow row{top};
    auto* track = new TsTrackBar(&form);
    track->setRange(0, 10);
    track->setValue(4);
    // The selection runs from 2 to 6 with the thumb at 4, so the thumb sits inside the selected
    // range.
    track->SetSelection(2, 6);
    row.Place(track, 120, 40);
    auto* topTicks = new TsTrackBar(&form);
    topTicks->setRange(0, 5);
    topTicks->setValue(2);
    topTicks->SetTickMarks(tmTopLeft);
    row.Place(topTicks, 90, 40);
    auto* vertical = new TsTrackBar(Qt::Vertical, &form);
    vertical->setRange(0, 5);
    vertical->SetTickMarks(tmBoth);
    row.Place(vertical, 46, 50);
    auto* spin = new TsSpinEdit(&form);
    spin->setValue(42);
    row.Place(spin, 70, 21);
    auto* decimal = new TsDecimalSpinEdit(&form);
    decimal->setValue(3.25);
    row.Place(decimal, 80, 21);
    auto* associate = new TsEdit(&form);
    row.Place(associate, 50, 21);
    auto* upDown = new TsUpDown(&form);
    row.Place(upDown, 17, 21);
    // The associate edit is placed just before the up-down, so the pair sits side by side.
    upDown->SetAssociate(associate);
    upDown->SetPosition(7);
    auto* page = new TsPageControl(&form);
    for (const char* caption : {"First", "Second", "Third"})
        page->addTab(new TsTabSheet, QString::fromLatin1(caption));
    page->SetShowCloseBtns(true);
    row.Place(page, 200, 60);
    auto* bottom = new TsPageControl(&form);
    bottom->setTabPosition(QTabWidget::South);
    for (const char* caption : {"Up", "Down"})
        bottom->addTab(new TsTabSheet, QString::fromLatin1(caption));
    row.Place(bottom, 120, 60);
    auto* narrow = new TsPageControl(&form);
    for (const char* caption : {"Alpha", "Beta", "Gamma", "Delta"})
        narrow->addTab(new TsTabSheet, QString::fromLatin1(caption));
    narrow->setTabPosition(QTabWidget::West);
    // Four tabs down the west side with the second one current show tabs both before and after the
    // selected one.
    narrow->setCurrentIndex(1);
    row.Place(narrow, 110, 60);
    ApplyState(row.Controls, state, nullptr);
    // ApplyState presses only buttons, so the track bar's thumb is held down here.
    if (state == Pressed)
        track->setSliderDown(true);
    if (state == Focused)
        spin->setFocus();
    return row.Controls;
}

// One row of the edit family in a state; the edit takes the focus in the focused row.
std::vector<QWidget*> MakeEditRow(QWidget& form, int top, TSheetState state)
{
    TRow row{top};
    auto* edit = new TsEdit(&form);
    edit->setText(QStringLiteral("Edit"));
    row.Place(edit, 80, 22);
    auto* memo = new TsMemo(&form);
    memo->setPlainText(QStringLiteral("Memo\nsecond line\nthird line\nfourth line\nfifth line"));
    row.Place(memo, 90, 56);
    auto* combo = new TsComboBox(&form);
    combo->addItems({QStringLiteral("Combo"), QStringLiteral("Other")});
    row.Place(combo, 90, 22);
    auto* colors = new TsColorBox(&form);
    colors->SetSelected(RGBColor(0, 128, 0));
    row.Place(colors, 100, 22);
    auto* file = new TsFilenameEdit(&form);
    file->SetFileName(QStringLiteral("/tmp/skin.vpk"));
    row.Place(file, 110, 22);
    auto* money = new TsCurrencyEdit(&form);
    money->SetValue(1234.5);
    row.Place(money, 80, 22);
    auto* list = new TsListBox(&form);
    for (int i = 0; i < 12; ++i)
        list->addItem(QStringLiteral("Item %1").arg(i));
    // The current row is the second of twelve items in a box 56 pixels high.
    list->setCurrentRow(1);
    row.Place(list, 80, 56);
    auto* tree = new TsTreeView(&form);
    auto* root = new QTreeWidgetItem(tree, QStringList{QStringLiteral("Root")});
    new QTreeWidgetItem(root, QStringList{QStringLiteral("Leaf")});
    tree->expandAll();
    row.Place(tree, 90, 56);
    auto* view = new TsCustomListView(&form);
    view->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size")});
    new QTreeWidgetItem(view, QStringList{QStringLiteral("a.bmp"), QStringLiteral("12")});
    // Turning sorting on makes the header show a sort indicator.
    view->setSortingEnabled(true);
    row.Place(view, 130, 56);
    ApplyState(row.Controls, state, nullptr);
    if (state == Focused)
        edit->setFocus();
    return row.Controls;
}

using RowMaker = std::vector<QWidget*> (*)(QWidget&, int, TSheetState);

// The rows of one sheet, each at its offset within a state's band.
struct TSheetRows
{
    // Offset is the row's top within a state's band, and StateHeight is the band's height. With
    // offset 92 and height 140, the inputs row of the focused state (3) sits at 92 + 420 = 512.
    struct TRowAt
    {
        RowMaker Make;
        int Offset;
    };
    std::vector<TRowAt> Rows;
    int StateHeight;
};

// Builds the whole sheet under one skin and appends each control's geometry, the status bar's
// last, to controls for the caller's key-colour check.
QImage Sheet(const std::string& skinName, std::vector<QRect>& controls, const TSheetRows& rows)
{
    TsSkinManager manager;
    LoadBuiltInSkin(manager, skinName);

    TsPanel form;
    form.SkinData.SetSkinSection("FORM");
    // One band per state plus 40 pixels; a band height of 140 gives 740, with the 22-pixel status
    // bar at y 718.
    form.resize(1040, 5 * rows.StateHeight + 40);
    auto* status = new TsStatusBar(&form);
    status->setSizeGripEnabled(false);
    status->setGeometry(0, form.height() - 22, form.width(), 22);
    // The middle panel's text is longer than its 120 pixels, so cutting text short is in the
    // picture too.
    status->Panels = {{QStringLiteral("Ready"), 120}, {QStringLiteral("A status text too long for its panel"), 120},
                      {QStringLiteral("End"), 60}};
    for (int state = Normal; state <= Disabled; ++state) {
        auto* caption = new TsLabel(QString::fromLatin1(StateNames[state]), &form);
        // Each state's caption sits 6 pixels into its band.
        caption->setGeometry(8, 6 + state * rows.StateHeight, 100, 14);
        for (const TSheetRows::TRowAt& row : rows.Rows)
            for (QWidget* control : row.Make(form, row.Offset + state * rows.StateHeight, TSheetState(state)))
                controls.push_back(control->geometry());
    }
    controls.push_back(status->geometry());
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Activating the window, waiting for it to be exposed and processing events all happen before
    // grab. Converting to RGB32 makes every pixel opaque, so the key-colour test compares colours
    // only.
    QApplication::processEvents();
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Both built-in skins' sheets: the skin's transparent colour never reaches
// the screen. With VESPIRA_CONTACT_DIR set they are saved as "<skin><suffix>.png".
void CheckSheets(const TSheetRows& rows, const QString& suffix)
{
    InstallSkinBroadcast();
    const QString folder = qEnvironmentVariable("VESPIRA_CONTACT_DIR");
    for (const std::string skinName : {"Vespira Light (internal)", "Vespira Dark (internal)"}) {
        std::vector<QRect> controls;
        const QImage sheet = Sheet(skinName, controls, rows);
        ASSERT_FALSE(sheet.isNull());
        // Every pixel inside every control's rectangle is tested against the key colour 0xFF00FF,
        // after masking off alpha. ASSERT stops at the first such pixel and reports the skin and
        // coordinates.
        for (const QRect& r : controls)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    ASSERT_NE(sheet.pixel(x, y) & 0xFFFFFF, 0xFF00FFu) << skinName << " at " << x << "," << y;
        if (!folder.isEmpty())
            sheet.save(QDir(folder).filePath(QString::fromStdString(skinName).section(' ', 1, 1) + suffix + ".png"));
    }
}

TEST(ContactSheet, BothBuiltInSkinsDressEveryControlInEveryState)
{
    // The buttons row sits at 22 and the inputs row at 92 in 140-pixel bands, saved with no
    // suffix.
    CheckSheets({{{MakeButtonsRow, 22}, {MakeInputsRow, 92}}, 140}, QString());
}

TEST(ContactSheet, BothBuiltInSkinsDressTheEditFamilyInEveryState)
{
    // The edit row is the only row, at 22 in 70-pixel bands, saved with an -edits suffix.
    CheckSheets({{{MakeEditRow, 22}}, 70}, QStringLiteral("-edits"));
}

} // namespace
