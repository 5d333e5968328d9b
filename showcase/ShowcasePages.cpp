/*
 * Builds the showcase pages, where every row shows one control kind twice, enabled and disabled,
 * so a skin can be judged in both states. ShowcasePages holds a fixed list of tab captions and
 * builder functions. MakePage makes a grid with the headings in row 0 and runs a builder, which
 * calls AddTwins once for each kind. AddTwins calls each maker twice, so every maker must return a
 * new control without a parent on each call. Long lists, texts and oversized contents give scroll
 * bars something to show.
 */
#include "showcase/ShowcasePages.h"

#include "controls/widgets/sBitBtn.h"
#include "controls/widgets/sButton.h"
#include "controls/widgets/sCheckBox.h"
#include "controls/widgets/sColorSelect.h"
#include "controls/widgets/edits/sComboBox.h"
#include "controls/widgets/edits/sComboBoxes.h"
#include "controls/widgets/edits/sComboEdit.h"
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
#include "controls/widgets/sSpeedButton.h"
#include "controls/widgets/edits/sSpinEdit.h"
#include "controls/widgets/sSplitter.h"
#include "controls/widgets/sStatusBar.h"
#include "controls/widgets/sTrackBar.h"
#include "controls/widgets/edits/sTreeView.h"
#include "controls/widgets/edits/sUpDown.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Item count for both the stock QListWidget and the skinned TsListBox, so the plain and the
// skinned list scroll through the same 200 items.
constexpr int longListCount = 200;
// Number of lines in LongText, which fills both the stock plain text edit and the skinned memo.
constexpr int longTextLines = 300;

// A round 32-bit glyph with soft edges, so glyph buttons show a picture.
TBitmap RoundGlyph(int size)
{
    // 32 bits per pixel, so the fourth byte of each pixel carries the alpha that cuts out the
    // round shape.
    TBitmap glyph(size, size, TPixelFormat::pf32bit);
    // For size 14 the centre is 7: pixel (7,7) has distance 0 and is opaque, while (0,7) has
    // distance 49, which is not below 49, so it is transparent.
    const int centre = size / 2;
    for (int y = 0; y < size; ++y) {
        std::uint8_t* row = glyph.ScanLine(y);
        for (int x = 0; x < size; ++x) {
            const int distance = (x - centre) * (x - centre) + (y - centre) * (y - centre);
            std::uint8_t* p = row + x * 4;
            // The second byte grows by 8 for each column, from 120 at x = 0 to 224 at x = 13 for
            // size 14, so the glyph shows a gradient from left to right.
            p[0] = 40, p[1] = std::uint8_t(120 + x * 8), p[2] = 60;
            p[3] = distance < centre * centre ? 255 : 0;
        }
    }
    return glyph;
}

QString LongText()
{
    QString text;
    // Every line ends in a newline and is wider than the 200 to 240 pixel boxes, so where wrapping
    // is off the text scrolls in both directions.
    for (int line = 1; line <= longTextLines; ++line)
        text += QStringLiteral("Line %1 of a long text that scrolls down and across, on and on and on\n").arg(line);
    return text;
}

template <class Control>
Control* Sized(Control* control, int width, int height)
{
    // Only the minimum size is set, and the same pointer is returned with its own type, so a maker
    // can wrap its return in Sized.
    control->setMinimumSize(width, height);
    return control;
}

void BuildButtons(QGridLayout& rows)
{
    // Each lambda is a TControlMaker; AddTwins calls it twice, once for the enabled control and
    // once for its disabled twin.
    AddTwins(rows, QStringLiteral("Button"), [] { return new TsButton(QStringLiteral("Button")); });
    AddTwins(rows, QStringLiteral("Default button"), [] {
        auto* button = new TsButton(QStringLiteral("Default"));
        button->setDefault(true);
        return button;
    });
    AddTwins(rows, QStringLiteral("Glyph button"), [] {
        auto* button = new TsBitBtn;
        button->setText(QStringLiteral("Glyph"));
        button->Look.Glyph = RoundGlyph(14);
        return Sized(button, 90, 26);
    });
    AddTwins(rows, QStringLiteral("Speed button"), [] {
        auto* button = new TsSpeedButton;
        button->setText(QStringLiteral("Speed"));
        return Sized(button, 70, 26);
    });
    AddTwins(rows, QStringLiteral("Toggle speed button"), [] {
        auto* button = new TsSpeedButton;
        button->setText(QStringLiteral("Toggle"));
        // The check style with Down set shows the pressed state in both columns from the start.
        button->SetButtonStyle(tbsCheck);
        button->Down = true;
        return Sized(button, 70, 26);
    });
    AddTwins(rows, QStringLiteral("Drop-down speed button"), [] {
        auto* button = new TsSpeedButton;
        button->setText(QStringLiteral("Menu"));
        button->SetButtonStyle(tbsDropDown);
        // The menu's parent is the button, so each twin gets its own menu, which goes away with
        // its button.
        auto* menu = new QMenu(button);
        menu->addAction(QStringLiteral("First choice"));
        menu->addAction(QStringLiteral("Second choice"));
        button->SetDropdownMenu(menu);
        return Sized(button, 90, 26);
    });
    AddTwins(rows, QStringLiteral("Colour select"), [] {
        auto* select = new TsColorSelect;
        select->SetColorValue(RGBColor(200, 60, 40));
        return Sized(select, 34, 26);
    });
}

void BuildChecks(QGridLayout& rows)
{
    AddTwins(rows, QStringLiteral("Check box"), [] { return new TsCheckBox(QStringLiteral("Unchecked")); });
    AddTwins(rows, QStringLiteral("Checked box"), [] {
        auto* check = new TsCheckBox(QStringLiteral("Checked"));
        check->setChecked(true);
        return check;
    });
    AddTwins(rows, QStringLiteral("Grayed box"), [] {
        auto* check = new TsCheckBox(QStringLiteral("Grayed"));
        // With tristate on, clicking can also bring the box back to the grayed state.
        check->setTristate(true);
        check->setCheckState(Qt::PartiallyChecked);
        return check;
    });
    AddTwins(rows, QStringLiteral("Radio buttons"), [] {
        // The layout makes the three radio buttons children of the group box, and Qt makes radio
        // buttons with the same parent exclusive, so one choice at a time stays checked.
        auto* group = new TsGroupBox(QStringLiteral("Choose one"));
        auto* layout = new QVBoxLayout(group);
        layout->addWidget(new TsRadioButton(QStringLiteral("First")));
        auto* second = new TsRadioButton(QStringLiteral("Second"));
        second->setChecked(true);
        layout->addWidget(second);
        layout->addWidget(new TsRadioButton(QStringLiteral("Third")));
        return group;
    });
}

void BuildContainers(QGridLayout& rows)
{
    AddTwins(rows, QStringLiteral("Label"), [] { return new TsLabel(QStringLiteral("A label on the form")); });
    AddTwins(rows, QStringLiteral("Panel"), [] {
        auto* panel = new TsPanel;
        panel->SetCaption(QStringLiteral("Panel"));
        return Sized(panel, 160, 44);
    });
    AddTwins(rows, QStringLiteral("Lowered panel"), [] {
        auto* panel = new TsPanel;
        // Draws this panel with the named skin section instead of the panel's default section.
        panel->SkinData.SetSkinSection("PANEL_LOW");
        panel->SetCaption(QStringLiteral("Lowered panel"));
        return Sized(panel, 160, 44);
    });
    AddTwins(rows, QStringLiteral("Group box"), [] {
        auto* group = new TsGroupBox(QStringLiteral("Group box"));
        auto* layout = new QVBoxLayout(group);
        layout->addWidget(new TsCheckBox(QStringLiteral("Inside the group")));
        return group;
    });
    AddTwins(rows, QStringLiteral("Scroll box"), [] {
        auto* box = new TsScrollBox;
        auto* content = new QWidget;
        // The content is larger than the box's 200 by 100 pixels, so both scroll bars show; the
        // last button, at (310, 210) with size 80 by 26, still lies inside 420 by 260.
        content->resize(420, 260);
        for (int i = 0; i < 6; ++i) {
            auto* button = new TsButton(QStringLiteral("Button %1").arg(i + 1), content);
            button->setGeometry(10 + i * 60, 10 + i * 40, 80, 26);
        }
        box->setWidget(content);
        return Sized(box, 200, 100);
    });
    AddTwins(rows, QStringLiteral("Splitter"), [] {
        auto* splitter = new TsSplitter;
        for (const char* caption : {"Left", "Right"}) {
            auto* panel = new TsPanel;
            panel->SetCaption(QString::fromLatin1(caption));
            splitter->addWidget(panel);
        }
        return Sized(splitter, 200, 44);
    });
    AddTwins(rows, QStringLiteral("Colour cells"), [] {
        auto* cells = new TsColorsPanel;
        cells->Colors = {RGBColor(255, 0, 0),   RGBColor(0, 160, 0), RGBColor(0, 0, 255), RGBColor(255, 200, 0),
                         RGBColor(0, 0, 0),     RGBColor(255, 255, 255), RGBColor(128, 0, 128),
                         RGBColor(0, 128, 128), RGBColor(128, 128, 128), RGBColor(200, 120, 60)};
        cells->SetItemIndex(1);
        return Sized(cells, 150, 60);
    });
    AddTwins(rows, QStringLiteral("Status bar"), [] {
        auto* status = new TsStatusBar;
        status->setSizeGripEnabled(false);
        // The second caption is longer than its 100-pixel panel, so the row shows how the bar
        // draws text that does not fit.
        status->Panels = {{QStringLiteral("First panel"), 100}, {QStringLiteral("A text too long for its panel"), 100},
                          {QStringLiteral("Last"), 50}};
        // Panels is filled as a plain field, and PanelsChanged is called after it.
        status->PanelsChanged();
        return Sized(status, 260, 22);
    });
}

// Stock Qt widgets laid out like the skinned rows, to compare with the skinned controls on the
// other pages.
void BuildPlainWidgets(QGridLayout& rows)
{
    AddTwins(rows, QStringLiteral("Line edit"), [] { return new QLineEdit(QStringLiteral("Line edit")); });
    AddTwins(rows, QStringLiteral("Combo box"), [] {
        auto* combo = new QComboBox;
        for (int i = 1; i <= 30; ++i)
            combo->addItem(QStringLiteral("Choice %1").arg(i));
        return combo;
    });
    AddTwins(rows, QStringLiteral("Spin box"), [] {
        auto* spin = new QSpinBox;
        spin->setValue(42);
        return spin;
    });
    AddTwins(rows, QStringLiteral("Push button"), [] { return new QPushButton(QStringLiteral("Push button")); });
    AddTwins(rows, QStringLiteral("Check box"), [] {
        auto* check = new QCheckBox(QStringLiteral("Check box"));
        check->setChecked(true);
        return check;
    });
    AddTwins(rows, QStringLiteral("Radio button"), [] { return new QRadioButton(QStringLiteral("Radio button")); });
    AddTwins(rows, QStringLiteral("Group box"), [] {
        auto* group = new QGroupBox(QStringLiteral("Group box"));
        auto* layout = new QVBoxLayout(group);
        layout->addWidget(new QCheckBox(QStringLiteral("Inside the group")));
        return group;
    });
    AddTwins(rows, QStringLiteral("Tabs"), [] {
        auto* tabs = new QTabWidget;
        tabs->setTabsClosable(true);
        for (const char* caption : {"First", "Second", "Third"})
            tabs->addTab(new QWidget, QString::fromLatin1(caption));
        // The close signal passes the tab's index to removeTab; in the disabled twin the close
        // buttons cannot be clicked.
        QObject::connect(tabs, &QTabWidget::tabCloseRequested, tabs, &QTabWidget::removeTab);
        return Sized(tabs, 220, 80);
    });
    AddTwins(rows, QStringLiteral("Slider"), [] {
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setRange(0, 10);
        slider->setValue(4);
        slider->setTickPosition(QSlider::TicksBelow);
        return Sized(slider, 160, 30);
    });
    AddTwins(rows, QStringLiteral("Scroll bar"), [] {
        auto* bar = new QScrollBar(Qt::Horizontal);
        bar->setRange(0, 100);
        bar->setPageStep(20);
        bar->setValue(30);
        return Sized(bar, 160, 17);
    });
}

void BuildLongLists(QGridLayout& rows)
{
    AddTwins(rows, QStringLiteral("List"), [] {
        auto* list = new QListWidget;
        for (int i = 1; i <= longListCount; ++i)
            list->addItem(QStringLiteral("List item %1").arg(i));
        return Sized(list, 200, 120);
    });
    AddTwins(rows, QStringLiteral("Text"), [] {
        auto* text = new QPlainTextEdit(LongText());
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        return Sized(text, 240, 120);
    });
    AddTwins(rows, QStringLiteral("Tree"), [] {
        auto* tree = new QTreeWidget;
        tree->setHeaderLabel(QStringLiteral("Tree"));
        // 20 nodes with 3 leaves each, all expanded, make 80 rows, far more than the 120 pixels
        // show.
        for (int i = 1; i <= 20; ++i) {
            auto* node = new QTreeWidgetItem(tree, {QStringLiteral("Node %1").arg(i)});
            for (int j = 1; j <= 3; ++j)
                new QTreeWidgetItem(node, {QStringLiteral("Leaf %1.%2").arg(i).arg(j)});
        }
        tree->expandAll();
        return Sized(tree, 200, 120);
    });
    AddTwins(rows, QStringLiteral("Table"), [] {
        // 50 rows by 5 columns, each cell labelled with its row and column counted from 1, for
        // example "Cell 1.1" to "Cell 50.5".
        auto* table = new QTableWidget(50, 5);
        table->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Kind"),
                                          QStringLiteral("Date"), QStringLiteral("Owner")});
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                table->setItem(row, column, new QTableWidgetItem(QStringLiteral("Cell %1.%2").arg(row + 1).arg(column + 1)));
        return Sized(table, 240, 120);
    });
}

QStringList Numbered(const QString& pattern, int count)
{
    QStringList items;
    // Counts from 1 to count: ("Choice %1", 3) gives "Choice 1", "Choice 2" and "Choice 3"; a
    // count of 0 or less gives an empty list.
    for (int i = 1; i <= count; ++i)
        items.append(pattern.arg(i));
    return items;
}

void BuildEdits(QGridLayout& rows)
{
    AddTwins(rows, QStringLiteral("Edit"), [] {
        auto* edit = new TsEdit;
        edit->setText(QStringLiteral("Edit"));
        return edit;
    });
    AddTwins(rows, QStringLiteral("Memo"), [] {
        auto* memo = new TsMemo;
        memo->setPlainText(LongText());
        return Sized(memo, 200, 80);
    });
    AddTwins(rows, QStringLiteral("Combo box"), [] {
        auto* combo = new TsComboBox;
        combo->addItems(Numbered(QStringLiteral("Choice %1"), 30));
        return combo;
    });
    AddTwins(rows, QStringLiteral("Colour box"), [] { return new TsColorBox; });
    AddTwins(rows, QStringLiteral("Combo edit"), [] { return new TsComboEdit; });
    AddTwins(rows, QStringLiteral("Currency edit"), [] {
        auto* edit = new TsCurrencyEdit;
        edit->SetValue(1234.5);
        return edit;
    });
    AddTwins(rows, QStringLiteral("Spin edit"), [] {
        auto* spin = new TsSpinEdit;
        spin->setValue(42);
        return Sized(spin, 80, 22);
    });
    AddTwins(rows, QStringLiteral("Up-down"), [] { return Sized(new TsUpDown, 17, 24); });
}

void BuildSkinnedLists(QGridLayout& rows)
{
    AddTwins(rows, QStringLiteral("List box"), [] {
        auto* list = new TsListBox;
        list->addItems(Numbered(QStringLiteral("List item %1"), longListCount));
        return Sized(list, 200, 100);
    });
    AddTwins(rows, QStringLiteral("Tree view"), [] {
        auto* tree = new TsTreeView;
        tree->setHeaderHidden(true);
        // Each node gets exactly one child, named after it with ".1" appended, so the tree has 40
        // rows once expanded.
        for (const QString& caption : Numbered(QStringLiteral("Node %1"), 20))
            new QTreeWidgetItem(new QTreeWidgetItem(tree, {caption}), {caption + QStringLiteral(".1")});
        tree->expandAll();
        return Sized(tree, 200, 100);
    });
    AddTwins(rows, QStringLiteral("List view"), [] {
        auto* view = new TsCustomListView;
        view->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size")});
        // Each item fills both columns named in the header.
        for (const QString& caption : Numbered(QStringLiteral("Item %1"), 40))
            new QTreeWidgetItem(view, {caption, QStringLiteral("1 KB")});
        return Sized(view, 200, 100);
    });
}

void BuildBarsAndPages(QGridLayout& rows)
{
    AddTwins(rows, QStringLiteral("Track bar"), [] {
        auto* bar = new TsTrackBar(Qt::Horizontal);
        bar->setValue(40);
        return Sized(bar, 200, 40);
    });
    AddTwins(rows, QStringLiteral("Vertical track bar"), [] {
        auto* bar = new TsTrackBar(Qt::Vertical);
        bar->setValue(60);
        return Sized(bar, 40, 100);
    });
    AddTwins(rows, QStringLiteral("Page control"), [] {
        auto* pages = new TsPageControl;
        pages->SetShowCloseBtns(true);
        for (const char* caption : {"First", "Second", "Third"})
            pages->addTab(new TsTabSheet, QString::fromLatin1(caption));
        // A page's close button removes that page through removeTab.
        QObject::connect(pages, &TsPageControl::OnCloseBtnClick, pages, &QTabWidget::removeTab);
        return Sized(pages, 240, 100);
    });
}

// Buttons that open the standard dialogs, which wear the skin of the program.
void BuildStandardDialogs(QGridLayout& rows)
{
    // rows is captured by reference, which holds only because opening is called within this
    // function; the maker copies kind and open, since the click handler built from them lives as
    // long as the button.
    const auto opening = [&rows](const QString& kind, const std::function<void(QWidget*)>& open) {
        AddTwins(rows, kind, [kind, open] {
            auto* button = new TsButton(kind + QStringLiteral("..."));
            // The owner window is found at click time, since the button has no parent when it is
            // built; window() then gives the top-level window that holds the page.
            QObject::connect(button, &QPushButton::clicked, button, [button, open] { open(button->window()); });
            return button;
        });
    };
    opening(QStringLiteral("Message box"), [](QWidget* owner) {
        QMessageBox::information(owner, QStringLiteral("Message box"), QStringLiteral("A message box."));
    });
    opening(QStringLiteral("Question"), [](QWidget* owner) {
        QMessageBox::question(owner, QStringLiteral("Confirm"), QStringLiteral("A question?"));
    });
    opening(QStringLiteral("Input query"), [](QWidget* owner) {
        QInputDialog::getText(owner, QStringLiteral("Input query"), QStringLiteral("Text :"));
    });
    opening(QStringLiteral("Colour dialog"), [](QWidget* owner) { QColorDialog::getColor(Qt::white, owner); });
    opening(QStringLiteral("Open dialog"), [](QWidget* owner) { QFileDialog::getOpenFileName(owner); });
}

} // namespace

void AddTwins(QGridLayout& rows, const QString& kind, const TControlMaker& make)
{
    // MakePage has already filled row 0 with the headings, so rowCount is at least 1 and each call
    // appends one new row below the last.
    const int row = rows.rowCount();
    rows.addWidget(new TsLabel(kind), row, 0);
    // The maker is called twice, so the enabled control and its twin are separate objects with
    // separate state.
    rows.addWidget(make(), row, 1, Qt::AlignLeft);
    QWidget* twin = make();
    // Disabling the twin also disables any children it holds, such as the radio buttons in a group
    // box.
    twin->setEnabled(false);
    rows.addWidget(twin, row, 2, Qt::AlignLeft);
}

const std::vector<TShowcasePage>& ShowcasePages()
{
    // The static list is built once on the first call and stays valid for the rest of the program,
    // so callers may keep the reference.
    static const std::vector<TShowcasePage> pages = {
        {QStringLiteral("Buttons"), BuildButtons},
        {QStringLiteral("Check boxes"), BuildChecks},
        {QStringLiteral("Containers"), BuildContainers},
        {QStringLiteral("Plain widgets"), BuildPlainWidgets},
        {QStringLiteral("Lists and text"), BuildLongLists},
        {QStringLiteral("Edits"), BuildEdits},
        {QStringLiteral("Skinned lists"), BuildSkinnedLists},
        {QStringLiteral("Bars and pages"), BuildBarsAndPages},
        {QStringLiteral("Standard dialogs"), BuildStandardDialogs},
    };
    return pages;
}

QWidget* MakePage(const TShowcasePage& page)
{
    auto* widget = new QWidget;
    widget->setObjectName(page.Caption);
    auto* rows = new QGridLayout(widget);
    // The headings sit in columns 1 and 2, over the enabled controls and the disabled twins that
    // AddTwins places there.
    rows->addWidget(new TsLabel(QStringLiteral("Normal")), 0, 1);
    rows->addWidget(new TsLabel(QStringLiteral("Disabled")), 0, 2);
    page.Build(*rows);
    // rowCount is one past the last row used, so this empty row takes all spare height and keeps
    // the rows packed at the top.
    rows->setRowStretch(rows->rowCount(), 1);
    // Column 3 stays empty and takes the spare width, keeping the label, control and twin columns
    // at the left.
    rows->setColumnStretch(3, 1);
    return widget;
}
