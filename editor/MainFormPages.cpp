/*
 * Builds the main window's menus and three of its pages ("Sections managing", "Global data" and
 * "Editor options"), then hands their widgets to the property pages through Sheet and OptionList.
 * The menu actions and flat buttons each call one TMainForm command, such as MakeNewSkin,
 * SaveAsPacked or NewSection. The page builders store every widget they create in the form's
 * fields, and the page classes then fill in the empty tab sheets. Sheet and OptionList simply
 * return those fields, so they give null until CreateSectionsPage, CreateGlobalDataPage and
 * CreateOptionsPage have run. Some controls start disabled, such as the skins menu, "Make new
 * skin", "Save as packed..." and the two add-missed buttons.
 */
#include "editor/MainForm.h"
#include "controls/widgets/sSpeedButton.h"
#include "editor/widgets/EditorIcons.h"
#include "editor/widgets/NamedWidget.h"
#include "editor/pages/TDirectEditPage.h"
#include "editor/widgets/TUpperCaseMemo.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The lines each option list on the "Editor options" page starts with. CreateOptionsPage copies
// each list into its TUpperCaseMemo, and the pages read the memos through OptionList. Entries are
// upper-case section names.
const QStringList defaultOptionGlyph = {
    QStringLiteral("COMBOBOX"),      QStringLiteral("SCROLLBAR1H"),    QStringLiteral("SCROLLBAR1V"),
    QStringLiteral("SCROLLBAR2H"),   QStringLiteral("SCROLLBAR2V"),    QStringLiteral("SCROLLSLIDERV"),
    QStringLiteral("SCROLLSLIDERH"), QStringLiteral("SCROLLBTNLEFT"),  QStringLiteral("SCROLLBTNTOP"),
    QStringLiteral("SCROLLBTNRIGHT"), QStringLiteral("SCROLLBTNBOTTOM")};
const QStringList defaultOptionCornerImg = {
    QStringLiteral("FORM"),    QStringLiteral("DIALOG"),   QStringLiteral("MAINMENU"), QStringLiteral("MENULINE"),
    QStringLiteral("EDIT"),    QStringLiteral("PANEL"),    QStringLiteral("PANEL_LOW"), QStringLiteral("TOOLBAR"),
    QStringLiteral("BAR"),     QStringLiteral("BARTITLE"), QStringLiteral("BARPANEL"), QStringLiteral("MDIAREA")};
// Taken into the Animation memo exactly as written, including the two single-space entries at the
// end.
const QStringList defaultOptionAnimation = {
    QStringLiteral("BUTTON"),   QStringLiteral("BUTTON_BIG"),        QStringLiteral("SPEEDBUTTON"),
    QStringLiteral("TOOLBUTTON"), QStringLiteral("TRACKBAR"),        QStringLiteral("SPEEDBUTTON_SMALL"),
    QStringLiteral(" "),        QStringLiteral(" ")};
const QStringList defaultOptionGlow = {
    QStringLiteral("SPEEDBUTTON"), QStringLiteral("BUTTON"),   QStringLiteral("BUTTON_BIG"),
    QStringLiteral("BUTTONHUGE"),  QStringLiteral("TOOLBUTTON"), QStringLiteral("EDIT"),
    QStringLiteral("COMBOBOX"),    QStringLiteral("ORVACOMBOBOX"), QStringLiteral("ORVAEDIT")};
// The Form and TrackBar lists hold one section each.
const QStringList defaultOptionForm = {QStringLiteral("FORM")};
const QStringList defaultOptionTrackBar = {QStringLiteral("TRACKBAR")};

// The choices of the section filter box. A choice's place in this list is its combo box index, and
// that index is what SectionFilterChanged reacts to. Index 0 is "- All sections".
const QStringList sectionFilters = {
    QStringLiteral("- All sections"),        QStringLiteral("- Forms"),          QStringLiteral("- Containers"),
    QStringLiteral("- Buttons"),             QStringLiteral("- Scrollbar elements"), QStringLiteral("- Edit controls"),
    QStringLiteral("- Menu elements"),       QStringLiteral("- Tabbed controls"), QStringLiteral("- Misc. elements")};

// Makes an empty, named page and appends it as a tab, so tabs appear in call order. The caller
// keeps the returned page in a TabSheet field, and the page classes fill it later through Sheet.
QWidget* addPage(QTabWidget* pages, const char* name, const QString& caption)
{
    QWidget* page = Named(new QWidget, name);
    pages->addTab(page, caption);
    return page;
}

// A text-only, auto-raised TsSpeedButton that stretches across its cell but keeps its height. In
// the two-column operations grid, each button therefore takes half the width.
QToolButton* flatButton(const char* name, const QString& caption)
{
    QToolButton* button = Named(new TsSpeedButton, name);
    button->setText(caption);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The editor is used from the keyboard too: Tab reaches its buttons.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// A named label that wraps its text, used for the long help texts and the section info.
QLabel* wrappedLabel(const char* name, const QString& text)
{
    QLabel* label = Named(new QLabel(text), name);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The actions are created before the menus because the folder menu item forwards to
// ActionSelectDir. ActionClearSection gets no connection here.
void TMainForm::CreateMenus()
{
    ActionSelectDir = Named(new QAction(QStringLiteral("Skins diectory changing"), this), "ActionSelectDir");
    ActionExit = Named(new QAction(QStringLiteral("&Exit"), this), "ActionExit");
    ActionClearSection = Named(new QAction(QStringLiteral("Clear section"), this), "ActionClearSection");
    ActionOptions = Named(new QAction(QStringLiteral("Options"), this), "ActionOptions");
    // ActionOptions is still added to the File menu below, but being invisible it shows no item
    // there.
    ActionOptions->setVisible(false);
    connect(ActionSelectDir, &QAction::triggered, this, [this] { ActionSelectDirExecute(); });
    connect(ActionExit, &QAction::triggered, this, [this] { ActionExitExecute(); });

    File1 = Named(menuBar()->addMenu(QStringLiteral("&File")), "File1");
    Selectfolderwithskinssources1 = Named(File1->addAction(QStringLiteral("&Select folder with skins (sources)")),
                                          "Selectfolderwithskinssources1");
    // Connecting triggered to trigger lets the menu item and the action share one command:
    // ActionSelectDirExecute runs once per click.
    connect(Selectfolderwithskinssources1, &QAction::triggered, ActionSelectDir, &QAction::trigger);
    Makenewskin1 = Named(File1->addAction(QStringLiteral("&Make new skin")), "Makenewskin1");
    Makenewskin1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    // Disabled actions ignore their shortcuts, so Ctrl+N here and Ctrl+S below do nothing until
    // these items are enabled.
    Makenewskin1->setEnabled(false);
    Saveaspacked1 = Named(File1->addAction(QStringLiteral("Save as &packed...")), "Saveaspacked1");
    Saveaspacked1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Saveaspacked1->setEnabled(false);
    Extraskin1 = Named(File1->addAction(QStringLiteral("E&xtract packed skin")), "Extraskin1");
    Extraskin1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(Makenewskin1, &QAction::triggered, this, [this] { MakeNewSkin(); });
    connect(Saveaspacked1, &QAction::triggered, this, [this] { SaveAsPacked(); });
    connect(Extraskin1, &QAction::triggered, this, [this] { ExtractPackedSkins(); });
    File1->addAction(ActionOptions);
    File1->addSeparator();
    File1->addAction(ActionExit);

    // Menus appear in the order they are added, so the Edit menu sits between File and View.
    CreateEditMenu();
    ViewMenu = Named(menuBar()->addMenu(QStringLiteral("&View")), "ViewMenu");

    SkinsMenu = Named(menuBar()->addMenu(QStringLiteral("&Available unpacked skins")), "SkinsMenu");
    SkinsMenu->setEnabled(false);
    // Opening a skin is choosing it from this menu.
    QAction* open = Named(new QAction(QStringLiteral("Open skin"), this), "ActionOpenSkin");
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    // Does nothing while the skins menu is disabled. Otherwise it opens the menu and highlights
    // its first item, if the menu has any, so the keyboard can go on from there.
    connect(open, &QAction::triggered, this, [this] {
        if (!SkinsMenu->isEnabled())
            return;
        menuBar()->setActiveAction(SkinsMenu->menuAction());
        if (!SkinsMenu->actions().isEmpty())
            SkinsMenu->setActiveAction(SkinsMenu->actions().constFirst());
    });
    // The action belongs to no menu. Adding it to the window is what makes its Ctrl+O shortcut
    // work.
    addAction(open);
    // The About menu is created but kept disabled and hidden.
    About1 = Named(menuBar()->addMenu(QStringLiteral("About")), "About1");
    About1->setEnabled(false);
    About1->menuAction()->setVisible(false);
}

// Lays out two columns whose width shares are 2 to 5, so the left one gets two sevenths. The left
// column holds the filter box, the section list and the four operation buttons. The right column
// holds the section property tabs, and below them a row with the section info and the missed
// sections.
QWidget* TMainForm::CreateSectionsPage()
{
    QWidget* page = Named(new QWidget, "TabSheetSections");
    QHBoxLayout* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    QVBoxLayout* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Filter :")));
    sComboBox2 = Named(new QComboBox, "sComboBox2");
    sComboBox2->addItems(sectionFilters);
    left->addWidget(sComboBox2);
    ListBoxSections = Named(new QListWidget, "ListBoxSections");
    connect(ListBoxSections, &QListWidget::itemSelectionChanged, this, [this] { SectionClicked(); });
    // This is connected after addItems. Filling the empty box makes index 0 current, and that
    // change therefore does not call SectionFilterChanged.
    connect(sComboBox2, &QComboBox::currentIndexChanged, this, [this] { SectionFilterChanged(); });
    left->addWidget(ListBoxSections, 1);
    left->addWidget(new QLabel(QStringLiteral("Operations :")));
    QGridLayout* operations = new QGridLayout;
    operations->setSpacing(0);
    sSpeedButton2 = flatButton("sSpeedButton2", QStringLiteral("New"));
    sSpeedButton3 = flatButton("sSpeedButton3", QStringLiteral("Clone"));
    sSpeedButton4 = flatButton("sSpeedButton4", QStringLiteral("Delete"));
    sSpeedButton1 = flatButton("sSpeedButton1", QStringLiteral("Clear"));
    connect(sSpeedButton2, &QToolButton::clicked, this, [this] { NewSection(); });
    connect(sSpeedButton3, &QToolButton::clicked, this, [this] { CloneSection(); });
    connect(sSpeedButton4, &QToolButton::clicked, this, [this] { DeleteSection(); });
    connect(sSpeedButton1, &QToolButton::clicked, this, [this] { ClearSection(); });
    // New and Clone go on the first grid row, Delete and Clear on the second.
    operations->addWidget(sSpeedButton2, 0, 0);
    operations->addWidget(sSpeedButton3, 0, 1);
    operations->addWidget(sSpeedButton4, 1, 0);
    operations->addWidget(sSpeedButton1, 1, 1);
    left->addLayout(operations);
    layout->addLayout(left, 2);

    QVBoxLayout* right = new QVBoxLayout;
    PageControlSection = Named(new QTabWidget, "PageControlSection");
    // Ten tabs may not fit the column's width, so scroll buttons appear instead of squeezing them.
    PageControlSection->setUsesScrollButtons(true);
    TabSheetInfo = addPage(PageControlSection, "TabSheetInfo", QStringLiteral("&Info"));
    TabSheetBG = addPage(PageControlSection, "TabSheetBG", QStringLiteral(" &BG "));
    TabSheetHotBG = addPage(PageControlSection, "TabSheetHotBG", QStringLiteral(" '&Hot' BG "));
    TabSheetFont = addPage(PageControlSection, "TabSheetFont", QStringLiteral(" Fo&nt "));
    TabSheetHotFont = addPage(PageControlSection, "TabSheetHotFont", QStringLiteral(" 'Hot' fon&t "));
    TabSheetAnimation = addPage(PageControlSection, "TabSheetAnimation", QStringLiteral("Ani&mation"));
    TabSheetGlyph = addPage(PageControlSection, "TabSheetGlyph", QStringLiteral(" G&lyph "));
    TabSheetTrackBar = addPage(PageControlSection, "TabSheetTrackBar", QStringLiteral(" Trac&kBar data "));
    TabSheetCorners = addPage(PageControlSection, "TabSheetCorners", QStringLiteral("&Corners Images"));
    // The direct editing page is built by its own class with the form as its host, so it is added
    // here and not through addPage.
    TabSheetDirect = Named(new TDirectEditPage(*this), "TabSheetDirect");
    PageControlSection->addTab(TabSheetDirect, QStringLiteral(" &Direct editing "));
    // Every tab change calls PageChanged on the direct editing page, also when some other tab
    // becomes current.
    connect(PageControlSection, &QTabWidget::currentChanged, this, [this] { TabSheetDirect->PageChanged(); });
    QVBoxLayout* info = new QVBoxLayout(TabSheetInfo);
    LabelChooseSection = wrappedLabel("LabelChooseSection",
                                      QStringLiteral("For changing of this properties please choose needed SkinSection"));
    LabelSectionsAbout = wrappedLabel(
        "LabelSectionsAbout",
        QStringLiteral("At the left are listed a standard skin elements (SkinSections), which uses in Vespira. Each "
                       "SkinSection contains properties for skinning of the control with SkinData.SkinSection property "
                       "defined to this SkinSection (or it's may be piece of a control, for example PROGRESSH is a skin "
                       "for progress in the TsGauge control)."));
    info->addWidget(LabelChooseSection);
    info->addWidget(LabelSectionsAbout);
    info->addStretch(1);
    right->addWidget(PageControlSection, 1);

    QHBoxLayout* bottom = new QHBoxLayout;
    GroupBoxSectionInfo = Named(new QGroupBox(QStringLiteral("Current section info :")), "GroupBoxSectionInfo");
    QVBoxLayout* infoBox = new QVBoxLayout(GroupBoxSectionInfo);
    // Starts empty and sits at the top left of its box.
    LabelSectionInfo = wrappedLabel("LabelSectionInfo", QString());
    LabelSectionInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    infoBox->addWidget(LabelSectionInfo);
    bottom->addWidget(GroupBoxSectionInfo, 3);

    MissedPanel = Named(new QGroupBox(QStringLiteral("Missed sections :")), "MissedPanel");
    QVBoxLayout* missed = new QVBoxLayout(MissedPanel);
    ListBoxMissedSections = Named(new QListWidget, "ListBoxMissedSections");
    missed->addWidget(ListBoxMissedSections, 1);
    QHBoxLayout* missedButtons = new QHBoxLayout;
    sSpeedButton6 = flatButton("sSpeedButton6", QStringLiteral("<- Add"));
    sSpeedButton7 = flatButton("sSpeedButton7", QStringLiteral("<<- Add all"));
    // Both add buttons start disabled. A selection change in the missed list calls
    // MissedSectionClicked.
    sSpeedButton6->setEnabled(false);
    sSpeedButton7->setEnabled(false);
    connect(ListBoxMissedSections, &QListWidget::itemSelectionChanged, this, [this] { MissedSectionClicked(); });
    connect(sSpeedButton6, &QToolButton::clicked, this, [this] { AddMissedSection(); });
    connect(sSpeedButton7, &QToolButton::clicked, this, [this] { AddAllMissedSections(); });
    missedButtons->addWidget(sSpeedButton6);
    missedButtons->addWidget(sSpeedButton7);
    missed->addLayout(missedButtons);
    bottom->addWidget(MissedPanel, 2);
    QWidget* bottomRow = new QWidget;
    bottomRow->setLayout(bottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    // The fixed 110-pixel row never grows, so extra height goes to the section tabs, which were
    // added with stretch 1.
    bottomRow->setFixedHeight(110);
    right->addWidget(bottomRow);
    layout->addLayout(right, 5);
    return page;
}

// Makes five empty global data tabs. Only "Main info" gets a control here: the "Use MasterBitmap
// only" box, kept at the top by a stretch below it. The other tabs are filled through Sheet.
QWidget* TMainForm::CreateGlobalDataPage()
{
    QWidget* page = Named(new QWidget, "TabSheetGlobalData");
    QVBoxLayout* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    PageControlGlobal = Named(new QTabWidget, "PageControlGlobal");
    TabSheetMainInfo = addPage(PageControlGlobal, "TabSheetMainInfo", QStringLiteral(" &Main info "));
    TabSheetColors = addPage(PageControlGlobal, "TabSheetColors", QStringLiteral(" &Colors "));
    TabSheetGlyphs1 = addPage(PageControlGlobal, "TabSheetGlyphs1", QStringLiteral(" Glyphs &1 "));
    TabSheetGlyphs2 = addPage(PageControlGlobal, "TabSheetGlyphs2", QStringLiteral(" Glyphs &2 "));
    TabSheetShadows = addPage(PageControlGlobal, "TabSheetShadows", QStringLiteral(" S&hadows "));
    QVBoxLayout* mainInfo = new QVBoxLayout(TabSheetMainInfo);
    CheckBoxMasterOnly = Named(new QCheckBox(QStringLiteral("Use MasterBitmap only")), "CheckBoxMasterOnly");
    mainInfo->addWidget(CheckBoxMasterOnly);
    mainInfo->addStretch(1);
    layout->addWidget(PageControlGlobal);
    return page;
}

QWidget* TMainForm::CreateOptionsPage()
{
    QWidget* page = Named(new QWidget, "TabSheetOptions");
    QVBoxLayout* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(wrappedLabel(
        "LabelOptionLists",
        QStringLiteral("Here may be defined SkinSections for opening of additional tabsheets with appropriate properties :")));

    QGridLayout* lists = new QGridLayout;
    // Each entry points at the member field the loop fills, so the memos created in the loop are
    // kept in MemoGlyph through MemoTrackBar.
    const struct
    {
        TUpperCaseMemo** memo;
        const char* name;
        const char* caption;
        const QStringList* lines;
    } memos[] = {
        {&MemoGlyph, "MemoGlyph", "Glyph", &defaultOptionGlyph},
        {&MemoCornerImg, "MemoCornerImg", "Corner images", &defaultOptionCornerImg},
        {&MemoAnimation, "MemoAnimation", "Animation", &defaultOptionAnimation},
        {&MemoGlow, "MemoGlow", "Glow", &defaultOptionGlow},
        {&MemoForm, "MemoForm", "Form Data", &defaultOptionForm},
        {&MemoTrackBar, "MemoTrackBar", "TrackBar Data", &defaultOptionTrackBar},
    };
    // Three lists to a row, wide enough for the longest section names.
    int position = 0;
    for (const auto& entry : memos) {
        *entry.memo = Named(new TUpperCaseMemo, entry.name);
        (*entry.memo)->SetLines(*entry.lines);
        // Each row of lists takes two grid rows, a caption above its memo. For example, position 4
        // (Form Data) gives row 4/3*2 = 2 and column 4%3 = 1: the caption goes to (2,1) and the
        // memo to (3,1).
        const int row = position / 3 * 2;
        lists->addWidget(new QLabel(QLatin1String(entry.caption)), row, position % 3);
        lists->addWidget(*entry.memo, row + 1, position % 3);
        ++position;
    }
    layout->addLayout(lists, 1);

    CheckAutoPack = Named(new QCheckBox(QStringLiteral("AutoSave as packed")), "CheckAutoPack");
    // Checked from the start. While it stays checked, CloseSkin packs the open skin into
    // AutoPackFileName's archive.
    CheckAutoPack->setChecked(true);
    layout->addWidget(CheckAutoPack);
    QHBoxLayout* output = new QHBoxLayout;
    output->addWidget(new QLabel(QStringLiteral("Packed skins directory output")));
    DirectoryOutput = Named(new QLineEdit, "DirectoryOutput");
    // The folder icon sits at the trailing edge inside the line edit, and clicking it opens the
    // folder dialog.
    QAction* browse = DirectoryOutput->addAction(EditorIcon(TEditorIcon::ChooseFolder), QLineEdit::TrailingPosition);
    DirectoryOutputDialog.Caption = QStringLiteral("Packed skins directory output");
    connect(browse, &QAction::triggered, this, [this] {
        // The dialog starts at the folder typed in the box. Only a confirmed choice replaces the
        // text, so cancelling keeps what was typed.
        DirectoryOutputDialog.Path = DirectoryOutput->text();
        if (DirectoryOutputDialog.Execute())
            DirectoryOutput->setText(DirectoryOutputDialog.Path);
    });
    output->addWidget(DirectoryOutput, 1);
    layout->addLayout(output);
    return page;
}

// Maps each page sheet to the widget the builders stored for it. Any value the switch does not
// list falls through to null.
QWidget* TMainForm::Sheet(TPageSheet sheet) const
{
    switch (sheet) {
    case TPageSheet::Sections: return TabSheetSections;
    case TPageSheet::Info: return TabSheetInfo;
    case TPageSheet::BG: return TabSheetBG;
    case TPageSheet::HotBG: return TabSheetHotBG;
    case TPageSheet::Font: return TabSheetFont;
    case TPageSheet::HotFont: return TabSheetHotFont;
    case TPageSheet::Animation: return TabSheetAnimation;
    case TPageSheet::Glyph: return TabSheetGlyph;
    case TPageSheet::TrackBar: return TabSheetTrackBar;
    case TPageSheet::Corners: return TabSheetCorners;
    case TPageSheet::MainInfo: return TabSheetMainInfo;
    case TPageSheet::Colors: return TabSheetColors;
    case TPageSheet::Glyphs1: return TabSheetGlyphs1;
    case TPageSheet::Glyphs2: return TabSheetGlyphs2;
    case TPageSheet::Shadows: return TabSheetShadows;
    }
    return nullptr;
}

// Returns the memo that holds the section list for that option. Any value the switch does not list
// gives null.
TUpperCaseMemo* TMainForm::OptionList(TOptionList list) const
{
    switch (list) {
    case TOptionList::Glyph: return MemoGlyph;
    case TOptionList::CornerImg: return MemoCornerImg;
    case TOptionList::Animation: return MemoAnimation;
    case TOptionList::Glow: return MemoGlow;
    case TOptionList::TrackBar: return MemoTrackBar;
    }
    return nullptr;
}
