// Every control of the family in both built-in skins and in each state, as
// a person would see them. With VESPIRA_CONTACT_DIR set, the sheets are
// saved there as PNG files to be looked at.

#include "controls/sBitBtn.h"
#include "controls/sButton.h"
#include "controls/sCheckBox.h"
#include "controls/sColorSelect.h"
#include "controls/sComboBox.h"
#include "controls/sComboBoxes.h"
#include "controls/sCurrencyEdit.h"
#include "controls/sEdit.h"
#include "controls/sGroupBox.h"
#include "controls/sLabel.h"
#include "controls/sListView.h"
#include "controls/sMemo.h"
#include "controls/sOrvaListBox.h"
#include "controls/sPanel.h"
#include "controls/sRadioButton.h"
#include "controls/sScrollBox.h"
#include "controls/sSkinBroadcast.h"
#include "controls/sSpeedButton.h"
#include "controls/sSplitter.h"
#include "controls/sStatusBar.h"
#include "controls/sTooledit.h"
#include "controls/sTreeView.h"
#include "engine/sBuiltInSkins.h"
#include "engine/sSkinManager.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

enum TSheetState { Normal, Hot, Pressed, Focused, Disabled };
const char* const StateNames[] = {"normal", "hot", "pressed", "focused", "disabled"};

// Places the controls of a row from left to right, 8 pixels apart.
struct TRowPlacer
{
    int Top;
    int Left = 8;
    std::vector<QWidget*> Row;

    void operator()(QWidget* control, int width, int height)
    {
        control->setGeometry(Left, Top, width, height);
        Left += width + 8;
        Row.push_back(control);
    }
};

// One row of controls in a state; each control is returned with its place.
std::vector<QWidget*> MakeRow(QWidget& form, int top, TSheetState state)
{
    TRowPlacer place{top};
    std::vector<QWidget*>& row = place.Row;
    auto* button = new TsButton(QStringLiteral("Button"), &form);
    place(button, 80, 26);
    auto* bit = new TsBitBtn(&form);
    bit->setText(QStringLiteral("Glyph"));
    bit->Look.Glyph = TBitmap(12, 12, TPixelFormat::pf32bit);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            std::uint8_t* p = bit->Look.Glyph.ScanLine(y) + x * 4;
            p[0] = 40, p[1] = std::uint8_t(140 + x * 8), p[2] = 60, p[3] = (x - 6) * (x - 6) + (y - 6) * (y - 6) < 30 ? 255 : 0;
        }
    place(bit, 80, 26);
    auto* speed = new TsSpeedButton(&form);
    speed->setText(QStringLiteral("Speed"));
    place(speed, 60, 26);
    auto* drop = new TsSpeedButton(&form);
    drop->setText(QStringLiteral("Menu"));
    drop->SetButtonStyle(tbsDropDown);
    place(drop, 70, 26);
    auto* check = new TsCheckBox(QStringLiteral("Check"), &form);
    check->setChecked(state == Pressed);
    place(check, 70, 20);
    auto* radio = new TsRadioButton(QStringLiteral("Radio"), &form);
    radio->setChecked(true);
    place(radio, 70, 20);
    auto* select = new TsColorSelect(&form);
    select->SetColorValue(RGBColor(200, 60, 40));
    place(select, 30, 26);
    auto* label = new TsLabel(QStringLiteral("Label"), &form);
    place(label, 40, 20);
    auto* group = new TsGroupBox(QStringLiteral("Group"), &form);
    place(group, 80, 40);
    auto* panel = new TsPanel(&form);
    panel->SetCaption(QStringLiteral("Panel"));
    place(panel, 60, 40);
    auto* colors = new TsColorsPanel(&form);
    colors->Colors = {RGBColor(255, 0, 0), RGBColor(0, 160, 0), RGBColor(0, 0, 255), RGBColor(255, 200, 0),
                      RGBColor(0, 0, 0),   RGBColor(255, 255, 255)};
    colors->SetItemIndex(1);
    place(colors, 140, 60);
    auto* box = new TsScrollBox(&form);
    auto* content = new QWidget;
    content->resize(200, 80);
    box->setWidget(content);
    place(box, 90, 40);
    auto* split = new TsSplitter(&form);
    split->addWidget(new QWidget);
    split->addWidget(new QWidget);
    place(split, 40, 30);

    for (QWidget* control : row) {
        switch (state) {
        case Hot: {
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QApplication::sendEvent(control, &enter);
            if (control == split)
                QApplication::sendEvent(split->handle(1), &enter);
            break;
        }
        case Pressed:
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
    if (state == Focused)
        button->setFocus();
    return row;
}

// One row of the edit family in a state; the edit takes the focus in the focused row.
std::vector<QWidget*> MakeEditRow(QWidget& form, int top, TSheetState state)
{
    TRowPlacer place{top};
    std::vector<QWidget*>& row = place.Row;
    auto* edit = new TsEdit(&form);
    edit->setText(QStringLiteral("Edit"));
    place(edit, 80, 22);
    auto* memo = new TsMemo(&form);
    memo->setPlainText(QStringLiteral("Memo\nsecond line\nthird line\nfourth line\nfifth line"));
    place(memo, 90, 56);
    auto* combo = new TsComboBox(&form);
    combo->addItems({QStringLiteral("Combo"), QStringLiteral("Other")});
    place(combo, 90, 22);
    auto* colors = new TsColorBox(&form);
    colors->SetSelected(RGBColor(0, 128, 0));
    place(colors, 100, 22);
    auto* file = new TsFilenameEdit(&form);
    file->SetFileName(QStringLiteral("/tmp/skin.vpk"));
    place(file, 110, 22);
    auto* money = new TsCurrencyEdit(&form);
    money->SetValue(1234.5);
    place(money, 80, 22);
    auto* list = new TsListBox(&form);
    for (int i = 0; i < 12; ++i)
        list->addItem(QStringLiteral("Item %1").arg(i));
    list->setCurrentRow(1);
    place(list, 80, 56);
    auto* tree = new TsTreeView(&form);
    auto* root = new QTreeWidgetItem(tree, QStringList{QStringLiteral("Root")});
    new QTreeWidgetItem(root, QStringList{QStringLiteral("Leaf")});
    tree->expandAll();
    place(tree, 90, 56);
    auto* view = new TsCustomListView(&form);
    view->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size")});
    new QTreeWidgetItem(view, QStringList{QStringLiteral("a.bmp"), QStringLiteral("12")});
    view->setSortingEnabled(true);
    place(view, 130, 56);
    for (QWidget* control : row) {
        if (state == Hot) {
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QApplication::sendEvent(control, &enter);
        } else if (state == Disabled) {
            control->setEnabled(false);
        }
    }
    if (state == Focused)
        edit->setFocus();
    return row;
}

using RowMaker = std::vector<QWidget*> (*)(QWidget&, int, TSheetState);

QImage Sheet(const std::string& skinName, std::vector<QRect>& controls, RowMaker makeRow = MakeRow)
{
    TsSkinManager manager;
    manager.BeginLoading();
    manager.SetSkinDirectory("/nonexistent/");
    manager.SetInternalSkins(BuiltInSkins());
    manager.SetSkinName(skinName);
    manager.AnimEffects.Buttons.Events = 0;
    manager.Loaded();
    EXPECT_TRUE(manager.SkinData.Active) << skinName;

    TsPanel form;
    form.SkinData.SetSkinSection("FORM");
    form.resize(1040, 5 * 70 + 40);
    auto* status = new TsStatusBar(&form);
    status->setSizeGripEnabled(false);
    status->setGeometry(0, form.height() - 22, form.width(), 22);
    status->Panels = {{QStringLiteral("Ready"), 120}, {QStringLiteral("A status text too long for its panel"), 120},
                      {QStringLiteral("End"), 60}};
    for (int state = Normal; state <= Disabled; ++state) {
        auto* caption = new TsLabel(QString::fromLatin1(StateNames[state]), &form);
        caption->setGeometry(8, 6 + state * 70, 100, 14);
        for (QWidget* control : makeRow(form, 22 + state * 70, TSheetState(state)))
            controls.push_back(control->geometry());
    }
    controls.push_back(status->geometry());
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::processEvents();
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Both built-in skins' sheets of one kind of row: the skin's transparent
// colour never reaches the screen. With VESPIRA_CONTACT_DIR set they are
// saved as "<skin><suffix>.png".
void CheckSheets(RowMaker makeRow, const QString& suffix)
{
    InstallSkinBroadcast();
    const QString folder = qEnvironmentVariable("VESPIRA_CONTACT_DIR");
    for (const std::string skinName : {"Vespira Light (internal)", "Vespira Dark (internal)"}) {
        std::vector<QRect> controls;
        const QImage sheet = Sheet(skinName, controls, makeRow);
        ASSERT_FALSE(sheet.isNull());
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
    CheckSheets(MakeRow, QString());
}

TEST(ContactSheet, BothBuiltInSkinsDressTheEditFamilyInEveryState)
{
    CheckSheets(MakeEditRow, QStringLiteral("-edits"));
}

} // namespace
