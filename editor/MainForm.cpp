/*
 * The editor's main window. It builds the menus, the three main pages, the preview and problems
 * docks and its own skin manager and provider, then reads the settings file and lists the skins
 * folder in the Skins menu. Choosing a skin there closes any open one, opens its Options.dat
 * through the document, and ShowSkin fills the pages. Each document change calls PublishSkin,
 * which names the skin in the registry for the demo program, saves, redraws the preview and
 * problems, and asks the demo to reload while live preview is on. Closing writes the options back.
 * The document's flags SkinOpening, NewSkinMaking and PageLoading are set or tested along these
 * paths.
 */
#include "editor/MainForm.h"
#include "editor/document/Latin1Text.h"
#include "editor/widgets/DockTitle.h"
#include "editor/widgets/NamedWidget.h"
#include "dialogs/ProgramIcon.h"

#include "editor/preview/DemoLink.h"
#include "editor/pages/TDirectEditPage.h"
#include "editor/pages/TGlobalDataPages.h"
#include "editor/widgets/TPercentBar.h"
#include "editor/widgets/TProblemsPanel.h"
#include "editor/document/SettingsPlace.h"
#include "editor/pages/TSectionPages.h"
#include "editor/preview/TSectionPreview.h"
#include "editor/widgets/TUpperCaseMemo.h"
#include "editor/pages/GlowFields.h"
#include "controls/adapters/ovThirdParty.h"
#include "dialogs/sColorDialog.h"
#include "dialogs/sMagnifier.h"
#include "controls/form/sSkinProvider.h"
#include "engine/sBuiltInSkins.h"
#include "engine/sSkinLoader.h"
#include "engine/sSkinManager.h"
#include "engine/sVersion.h"
#include "graphics/TBitmap.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/ProcessMessages.h"
#include "platform/TRegistry.h"
#include "render/sSkinPalette.h"
#include "skinfiles/FolderListing.h"
#include "skinfiles/TMemIniFile.h"
#include "skinfiles/sSkinSources.h"
#include "skinfiles/sStoreUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QUndoStack>
#include <QScreen>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QLocale>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <clocale>

namespace {

// The main page control's tabs are 24 pixels high. Set in code, not by a style
// sheet: a style sheet puts its own style on every widget below it, and those
// keep their own palettes, so the plain lists there would not take the skin's
// colours when disabled. No Q_OBJECT: both keep the class names the adapters
// know them by.
class TTallTabBar : public QTabBar
{
protected:
    // Keeps the width the style asks for and fixes only the height.
    QSize tabSizeHint(int index) const override { return {QTabBar::tabSizeHint(index).width(), 24}; }
};

class TMainPageControl : public QTabWidget
{
public:
    // The tall bar is set in the constructor, before any tab is added.
    TMainPageControl() { setTabBar(new TTallTabBar); }
};

const QString globalInfoSection = QStringLiteral("GLOBALINFO");
// The Skins menu holds 20 entries per column; see ScanSkins.
constexpr int skinsPerMenuColumn = 20;

// Floating-point values are read and written with "." whatever the locale.
void UseDecimalPoint()
{
    // Sets both the C runtime's and Qt's default locale, so either way of turning numbers into
    // text uses ".".
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
}

QStringList latin1Lines(const std::vector<std::string>& lines)
{
    QStringList result;
    for (const std::string& line : lines)
        result.append(Latin1(line));
    return result;
}

std::vector<std::string> latin1Lines(const QStringList& lines)
{
    std::vector<std::string> result;
    for (const QString& line : lines)
        result.push_back(Latin1(line));
    return result;
}

QString engineVersionWithoutBeta()
{
    QString version = QLatin1String(SkinEngineVersion);
    const qsizetype beta = version.indexOf(QStringLiteral(" beta"));
    // Removes " beta" (five characters) and keeps what follows: "A beta 2" becomes "A 2".
    if (beta >= 0)
        version.remove(beta, 5);
    return version;
}

// The editor wears the named skin. One it cannot wear (a malformed value, a
// skin beyond the memory budget) is reported, and the skin it wore before
// stays: a broken skin in the settings must not keep the editor from starting.
void WearSkin(TsSkinManager& manager, const std::string& name)
{
    // Remembered before the attempt, so a refusal can put it back.
    const std::string previous = manager.SkinName();
    const auto refuse = [&](const char* reason) {
        AppDialogs().Warning(QStringLiteral("The skin ") + FileNameText(name) + QStringLiteral(" cannot be used: ")
                             + FileNameText(reason));
        manager.SetSkinName(previous);
    };
    // Only load and conversion errors are turned into a warning. Any other exception passes on.
    try {
        manager.SetSkinName(name);
    } catch (const ESkinLoadError& error) {
        refuse(error.what());
    } catch (const EConvertError& error) {
        refuse(error.what());
    }
}

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Vespira Editor v"));
    setWindowIcon(ProgramIcon());
    setMinimumSize(584, 400);

    // Menus come first because the dock panels made below add their toggle actions to ViewMenu.
    CreateMenus();

    QWidget* body = new QWidget;
    QVBoxLayout* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(4, 4, 4, 0);
    bodyLayout->setSpacing(2);
    LabelWelcome1 = Named(new QLabel(QStringLiteral("Welcome to the Vespira edit tool!")), "LabelWelcome1");
    QFont welcomeFont = LabelWelcome1->font();
    welcomeFont.setBold(true);
    LabelWelcome1->setFont(welcomeFont);
    LabelWelcome2 = Named(
        new QLabel(QStringLiteral("If is this your first time of work with program - please select directory with skins.")),
        "LabelWelcome2");
    LabelWelcome3 = Named(new QLabel(QStringLiteral("And please choose a skin to edit (if exists).")), "LabelWelcome3");
    bodyLayout->addWidget(LabelWelcome1);
    bodyLayout->addWidget(LabelWelcome2);
    bodyLayout->addWidget(LabelWelcome3);

    PageControlMain = Named(new TMainPageControl, "PageControlMain");
    TabSheetSections = CreateSectionsPage();
    TabSheetGlobalData = CreateGlobalDataPage();
    TabSheetOptions = CreateOptionsPage();
    glowFields_ = std::make_unique<TGlowFields>(*this);
    PageControlMain->addTab(TabSheetSections, QStringLiteral(" &Sections managing "));
    PageControlMain->addTab(TabSheetGlobalData, QStringLiteral(" &Global data "));
    PageControlMain->addTab(TabSheetOptions, QStringLiteral("Editor &options"));
    // Disabled until ShowSkin enables it for an opened skin.
    PageControlMain->setEnabled(false);
    // A page change both updates the current section and tells the direct-edit page.
    connect(PageControlMain, &QTabWidget::currentChanged, this, [this] { PageControlMainChange(); });
    connect(PageControlMain, &QTabWidget::currentChanged, this, [this] { TabSheetDirect->PageChanged(); });

    CheckBoxUpd = Named(new QCheckBox(QStringLiteral("Changes preview in the demo")), "CheckBoxUpd");
    // Enabled by ShowSkin once a skin is open.
    CheckBoxUpd->setEnabled(false);
    // Also when a skin's opening sets the box from the settings.
    connect(CheckBoxUpd, &QCheckBox::toggled, this, [this] { LivePreviewSwitched(); });
    PageControlMain->setCornerWidget(CheckBoxUpd, Qt::TopRightCorner);
    bodyLayout->addWidget(PageControlMain, 1);
    setCentralWidget(body);

    Named(statusBar(), "StatusBar1");
    CreatePreviewPanel();
    CreateProblemsPanel();
    // Every document change publishes and redraws. A restore also refills the pages, through
    // RefreshSkin.
    document_.OnChanged = [this] { PublishSkin(); };
    document_.OnRestored = [this] { RefreshSkin(); };
    // The colour dialog's eyedropper picks from the master bitmap being edited.
    TsColorDialogForm::PickSource() = [this] {
        // An empty bitmap when no skin is open or it has no master bitmap.
        return document_.IsOpen() && document_.MasterBitmap ? *document_.MasterBitmap : TBitmap();
    };
    document_.Dragging = [this] {
        const QList<TPercentBar*> bars = findChildren<TPercentBar*>();
        // True while any percent bar anywhere below this window is being dragged.
        return std::any_of(bars.begin(), bars.end(), [](const TPercentBar* bar) { return bar->Dragging(); });
    };
    sectionPages_ = std::make_unique<TSectionPages>(*this);
    globalPages_ = std::make_unique<TGlobalDataPages>(*this);
    SetUpDialogs();
    CreateSkinManager();
    // The provider comes after the manager because it takes the manager's pointer.
    CreateSkinProvider();
    // Large enough for every text of the pages with the font in use and the
    // skin's frame where the screen has room; the pages scroll otherwise.
    const QScreen* screen = this->screen();
    // The smallest size is at least 584x425, even where the minimum is 584x400.
    resize(StartSize(sizeHint(), minimumSize().expandedTo(QSize(584, 425)),
                     screen ? screen->availableGeometry().size() : QSize()));
    // Runs last: it reads the settings into widgets that now exist and may change the manager's
    // skin.
    FormCreate();
}

QSize StartSize(QSize wanted, QSize smallest, QSize available)
{
    // The screen bounds the size only when it is known, and the smallest size wins over the
    // screen. Wanting 900x1200 on a 1920x1040 screen gives 900x1040; on a 500x400 screen the
    // smallest, 584x425, is returned.
    const QSize bounded = available.isValid() ? wanted.boundedTo(available) : wanted;
    return bounded.expandedTo(smallest);
}

TMainForm::~TMainForm()
{
    // Raised first, before anything below is torn down.
    document_.Destroying = true;
    // Cleared because the eyedropper's function captures this window.
    TsColorDialogForm::PickSource() = nullptr;
    // The child widgets outlive this part of the window and may still signal
    // while they are torn down.
    disconnect(ListBoxSections, nullptr, this, nullptr);
    disconnect(ListBoxMissedSections, nullptr, this, nullptr);
    disconnect(sComboBox2, nullptr, this, nullptr);
    disconnect(PageControlMain, nullptr, this, nullptr);
    disconnect(PageControlSection, nullptr, this, nullptr);
    // The own skin goes while the window is whole: taking it off reaches this
    // window (it may even be shown again for its new frame), which must not
    // find its members destroyed.
    sSkinManager1.reset();
    // Puts back the palette that was taken before the skin manager was made.
    QApplication::setPalette(plainPalette_);
}

void TMainForm::CreatePreviewPanel()
{
    auto* dock = Named(new QDockWidget(QStringLiteral("Section preview")), "SectionPreviewDock");
    preview_ = Named(new TSectionPreview, "SectionPreview");
    dock->setWidget(preview_);
    GiveDockTitle(*dock);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    ViewMenu->addAction(Named(dock->toggleViewAction(), "ActionViewPreview"));
    // Renamed after being added, so the menu shows "Section preview" with its own mnemonic.
    dock->toggleViewAction()->setText(QStringLiteral("Section &preview"));
}

void TMainForm::CreateProblemsPanel()
{
    auto* dock = Named(new QDockWidget(QStringLiteral("Problems")), "ProblemsDock");
    problems_ = Named(new TProblemsPanel, "ProblemsPanel");
    // Choosing a problem selects its section and key, as an edit request from another program
    // does.
    problems_->OnChoose = [this](const QString& section, const QString& key) { SelectProblemPlace(section, key); };
    dock->setWidget(problems_);
    GiveDockTitle(*dock);
    addDockWidget(Qt::BottomDockWidgetArea, dock);
    ViewMenu->addAction(Named(dock->toggleViewAction(), "ActionViewProblems"));
    dock->toggleViewAction()->setText(QStringLiteral("P&roblems"));
}

void TMainForm::ShowProblems()
{
    // Problems are listed for the open skin's folder; with no skin open the panel is cleared.
    if (document_.IsOpen())
        problems_->ShowProblems(FileNameBytes(SkinFolder()));
    else
        problems_->Clear();
}

void TMainForm::ShowPreview(bool changed)
{
    // A preview needs an open skin and a current section. changed tells it whether the pixels may
    // differ.
    if (document_.IsOpen() && !document_.CurrentSection.isEmpty())
        preview_->ShowSection(FileNameBytes(SkinFolder()), document_.CurrentSection, changed);
    else
        preview_->Clear();
}

void TMainForm::CreateEditMenu()
{
    QMenu* edit = Named(menuBar()->addMenu(QStringLiteral("&Edit")), "EditMenu");
    // The actions follow the document's undo stack, enabling themselves and naming the step to
    // undo or redo.
    QAction* undo = Named(document_.History().createUndoAction(this, QStringLiteral("&Undo")), "ActionUndo");
    undo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    QAction* redo = Named(document_.History().createRedoAction(this, QStringLiteral("&Redo")), "ActionRedo");
    redo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    edit->addAction(undo);
    edit->addAction(redo);
}

void TMainForm::CreateSkinManager()
{
    sSkinManager1 = std::make_unique<TsSkinManager>();
    // What the adapters leave to the base style (dock titles, plain views)
    // takes the colours of the skin worn, before any window paints in it; a
    // skin that could not be worn leaves the plain colours.
    plainPalette_ = QApplication::palette();
    sSkinManager1->OnLoaded = [this](TsSkinManager* manager) {
        // Each loaded skin gives a palette made from it, with the plain palette as its base.
        QApplication::setPalette(SkinPalette(*manager, plainPalette_));
    };
    sSkinManager1->OnAfterChange = [this](TsSkinManager* manager) {
        // A skin turned off goes back to the plain palette.
        if (!manager->SkinData.Active)
            QApplication::setPalette(plainPalette_);
    };
    sSkinManager1->BeginLoading();
    sSkinManager1->SetSkinDirectory("../Skins");
    TsStoredSkins builtIn = BuiltInSkins();
    // The first built-in skin is the default. With none, the name is empty.
    const std::string defaultSkin = builtIn.Items.empty() ? std::string() : builtIn.Items.front().Name;
    sSkinManager1->SetInternalSkins(builtIn);
    sSkinManager1->SetSkinName(defaultSkin);
    // Buttons animate on mouse enter and on mouse leave.
    sSkinManager1->AnimEffects.Buttons.Events = beMouseEnter | beMouseLeave;
    // Merged into whatever skin the editor wears: used by its colour boxes and panels.
    sSkinManager1->SetCommonSections({"[EMPTYCOMBO]", "PARENTCLASS=COMBOBOX", "BORDERSMASK=", "", "[WHITEPANEL]",
                                      "COLOR=0", "HOTCOLOR=0"});
    // The settings go in between BeginLoading and Loaded.
    ListStandardAdaptedClasses(*sSkinManager1);
    sSkinManager1->Loaded();
    // The previews' private managers are never the one the editor's windows wear.
    sSkinManager1->SetIsDefault(true);
}

void TMainForm::CreateSkinProvider()
{
    sSkinProvider1 = new TsSkinProvider(this);
    sSkinProvider1->setObjectName(QStringLiteral("sSkinProvider1"));
    sSkinProvider1->SkinData.SetSkinManager(sSkinManager1.get());
    sSkinProvider1->CaptionAlignment = taCenter;
    sSkinProvider1->MakeSkinMenu = true;
    sSkinProvider1->ScreenSnap = true;
    TsTitleButton& magnifier = sSkinProvider1->AddTitleButton();
    magnifier.Name = "Magnifier";
    // Kept as a function that MagnifierButtonReleased checks before calling.
    OpenMagnifier = [] { ShowMagnifier(); };
    magnifier.OnMouseUp = [this](TsTitleButton&, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        MagnifierButtonReleased();
    };
}

void TMainForm::MagnifierButtonReleased()
{
    // Does nothing when OpenMagnifier is empty.
    if (OpenMagnifier)
        OpenMagnifier();
}

void TMainForm::SetUpDialogs()
{
    sPathDialog1.Caption = QStringLiteral("Select folder with skins sources :");
    OpenDemoDialog.Title = QStringLiteral("Search VespiraShowcase file");
    // Filters are "description|pattern" pairs.
    OpenDemoDialog.Filter = QStringLiteral("Vespira demo|VespiraShowcase");
    OpenDemoDialog.InitialDir = QStringLiteral(".");
    OpenDemoDialog.FileName = QStringLiteral("VespiraShowcase");
    OpenPictureDialog1.Filter = QStringLiteral("Images (*.bmp, *.jpg)|*.bmp;*.jpg");
    OpenPictureDialog1.InitialDir = QStringLiteral("./Skins");
    OpenPictureDialog1.FileMustExist = true;
    // Packed skins are saved with the .vpk extension, and an existing file needs confirming.
    SaveDialog1.DefaultExt = QStringLiteral("*.vpk");
    SaveDialog1.Filter = QStringLiteral("Vespira files|*.vpk|All files|*.*");
    SaveDialog1.OverwritePrompt = true;
}

QList<TMainForm::OptionListEntry> TMainForm::OptionLists() const
{
    // Each pair gives a key in the [Editor] section and the memo it fills. FormCreate and
    // FormClose both walk this list, so reading and writing stay in step.
    return {{"OptionGlyph", MemoGlyph},     {"OptionCornerImg", MemoCornerImg}, {"OptionAnimation", MemoAnimation},
            {"OptionGlow", MemoGlow},       {"OptionForm", MemoForm},           {"OptionTrackBar", MemoTrackBar}};
}

void TMainForm::FormCreate()
{
    sComboBox2->setCurrentIndex(0);
    // Set before any setting is read.
    UseDecimalPoint();

    ProgramDir = QString::fromLocal8Bit(ProgramFolder());
    SettingsFileName = EditorSettingsFile(ProgramDir);
    DemoCaption = PreviewCaption();
    // The version is added to the caption once, and BaseCaption keeps the result for ShowSkin to
    // append the skin name to.
    setWindowTitle(windowTitle() + engineVersionWithoutBeta());
    BaseCaption = windowTitle();

    const TMemIniFile settings(FileNameBytes(SettingsFileName));
    // Without a stored skin, the default built-in skin from CreateSkinManager stays.
    const QString appSkin = FileNameText(settings.ReadString("Options", "AppSkin", ""));
    if (!appSkin.isEmpty())
        WearSkin(*sSkinManager1, FileNameBytes(appSkin));

    // A position that is not a whole number keeps the default.
    QPoint position = pos();
    // An absent key also keeps the current coordinate: the empty-text test skips ReadInteger.
    if (!settings.ReadString("Options", "MainFormTop", "").empty())
        position.setY(settings.ReadInteger("Options", "MainFormTop", position.y()));
    if (!settings.ReadString("Options", "MainFormLeft", "").empty())
        position.setX(settings.ReadInteger("Options", "MainFormLeft", position.x()));
    move(position);

    SkinsPath = ResolvedPath(FileNameText(settings.ReadString("Options", "SkinsPath", "")), ProgramDir);
    // Without a stored skins folder, the folder dialog opens at once.
    if (SkinsPath.isEmpty())
        ActionSelectDirExecute();

    DemoFileName = ResolvedPath(FileNameText(settings.ReadString("Options", "DemoFileName", "")), ProgramDir);
    DirectoryOutput->setText(ResolvedPath(FileNameText(settings.ReadString("Options", "OutputPath", "")), ProgramDir));

    for (const OptionListEntry& list : OptionLists())
        list.memo->SetLines(latin1Lines(settings.ReadStringList("Editor", list.key, latin1Lines(list.memo->Lines()))));

    // Checked unless the stored text is "FALSE" in any case, so an absent key leaves it checked.
    CheckBoxMasterOnly->setChecked(Latin1(settings.ReadString("Options", "MasterOnly", "")).compare(
                                       QStringLiteral("FALSE"), Qt::CaseInsensitive) != 0);

    if (DemoFileName.isEmpty())
        DemoFileName = ProgramDir + QStringLiteral("VespiraShowcase");
    if (!SkinsPath.isEmpty()) {
        SkinsMenu->setEnabled(true);
        Makenewskin1->setEnabled(true);
    } else {
        // With no folder stored or chosen, the program's Skins folder is tried.
        SkinsPath = ProgramDir + QStringLiteral("Skins");
    }
    // The menu is filled only when that folder exists.
    if (QFileInfo(SkinsPath).isDir())
        ScanSkins();
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore. Only a show made by the
    // program runs FormShow.
    if (!event->spontaneous())
        FormShow();
}

void TMainForm::FormShow() { document_.CurrentSection = globalInfoSection; }

void TMainForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TMainForm::FormClose()
{
    // For good: nothing may write into the skin while the window is torn down.
    document_.PageLoading = true;
    // The demo and the skin close before the settings are written.
    CloseDemo();
    CloseSkin();

    TMemIniFile settings(FileNameBytes(SettingsFileName));
    // Stores the skin worn at the moment, which may be the one WearSkin fell back to.
    settings.WriteString("Options", "AppSkin", sSkinManager1->SkinName());
    settings.WriteInteger("Options", "MainFormTop", y());
    settings.WriteInteger("Options", "MainFormLeft", x());
    // Paths are stored through StoredPath relative to ProgramDir and read back through
    // ResolvedPath in FormCreate.
    settings.WriteString("Options", "SkinsPath", FileNameBytes(StoredPath(SkinsPath, ProgramDir)));
    settings.WriteString("Options", "OutputPath", FileNameBytes(StoredPath(DirectoryOutput->text(), ProgramDir)));
    settings.WriteString("Options", "DemoFileName", FileNameBytes(StoredPath(DemoFileName, ProgramDir)));
    settings.WriteString("Options", "MasterOnly", CheckBoxMasterOnly->isChecked() ? "TRUE" : "FALSE");
    for (const OptionListEntry& list : OptionLists())
        settings.WriteStringList("Editor", list.key, latin1Lines(list.memo->Lines()));
    if (const TResult<> saved = settings.UpdateFile(); !saved)
        WarnNotWritten(SettingsFileName, saved);

    // The master bitmap is released last.
    document_.MasterBitmap.reset();
}

void TMainForm::ActionExitExecute() { close(); }

bool TMainForm::MasterBitmapOnly() const { return CheckBoxMasterOnly->isChecked(); }

void TMainForm::PageControlMainChange()
{
    // The global data page always works on GLOBALINFO. The other pages use the first selected
    // section, or none.
    if (PageControlMain->currentWidget() == TabSheetGlobalData) {
        document_.CurrentSection = globalInfoSection;
        return;
    }
    const QList<QListWidgetItem*> selected = ListBoxSections->selectedItems();
    // An empty name when nothing is selected, which ShowPreview treats as no section.
    document_.CurrentSection = selected.isEmpty() ? QString() : selected.constFirst()->text();
}

void TMainForm::ActionSelectDirExecute()
{
    // The dialog starts at the current folder when it exists.
    if (QFileInfo(SkinsPath).isDir())
        sPathDialog1.Path = SkinsPath;
    if (sPathDialog1.Execute()) {
        SkinsPath = sPathDialog1.Path;
        // The chosen folder is stored at once, listed, and published to the registry even with no
        // skin open.
        WriteSettingNow("Options", "SkinsPath", StoredPath(SkinsPath, ProgramDir));
        ScanSkins();
        PublishSkin();
    }
    // The menus are enabled even when the dialog was cancelled.
    SkinsMenu->setEnabled(true);
    Makenewskin1->setEnabled(true);
}

void TMainForm::ScanSkins()
{
    // Rebuilt from scratch on every scan.
    SkinsMenu->clear();

    std::vector<std::string> found;
    // Only folders count as skins.
    GetSkinNames(FileNameBytes(SkinsPath), found, skFoldersOnly);
    QStringList names;
    for (const std::string& name : found)
        names.append(FileNameText(name));

    // Menus have no columns here: the first column is the menu itself, every
    // further column of 20 a submenu named after its first and last skin.
    QMenu* column = SkinsMenu;
    for (int position = 0; position < names.size(); ++position) {
        // Every 20th skin after the first starts a submenu, with a separator only before the first
        // one. With 45 skins, 0-19 sit in the menu itself, 20-39 in a submenu titled "skin20 …
        // skin39", and 40-44 in one titled "skin40 … skin44".
        if (position > 0 && position % skinsPerMenuColumn == 0) {
            if (column == SkinsMenu)
                SkinsMenu->addSeparator();
            const QString last = names[std::min<int>(position + skinsPerMenuColumn, names.size()) - 1];
            QString title = names[position] + QStringLiteral(" \u2026 ") + last;
            // "&" is doubled so the title shows it rather than making a mnemonic.
            column = SkinsMenu->addMenu(title.replace(QLatin1Char('&'), QStringLiteral("&&")));
        }
        // The caption shows the folder name as it is ("&" is not a mnemonic
        // here), and the item opens that very folder.
        QAction* item = column->addAction(QString(names[position]).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // The data keeps the name without the doubled "&", and SkinNameOf reads it back.
        item->setData(names[position]);
        item->setCheckable(true);
        // The column index: position 45 is column 2.
        item->setProperty("MenuColumn", SkinMenuColumn(position));
        connect(item, &QAction::triggered, this, [this, item] { SkinsMenuItemClick(item); });
    }
}

QList<QAction*> TMainForm::SkinMenuItems() const
{
    QList<QAction*> items;
    // Flattens one level: top-level skin entries and the entries of each submenu, without
    // separators.
    for (QAction* action : SkinsMenu->actions()) {
        if (action->menu()) {
            items.append(action->menu()->actions());
        } else if (!action->isSeparator()) {
            items.append(action);
        }
    }
    return items;
}

QString TMainForm::SkinNameOf(const QAction* item) { return item->data().toString(); }

int TMainForm::SkinMenuColumn(int position) { return position / skinsPerMenuColumn; }

void TMainForm::SkinsMenuItemClick(QAction* item)
{
    // Any open skin is closed before the new one opens.
    if (document_.IsOpen())
        CloseSkin();
    // Exactly the clicked entry is checked across all columns.
    for (QAction* other : SkinMenuItems())
        other->setChecked(other == item);
    CurrentSkinName = SkinNameOf(item);
    OpenSkin();
}

bool TMainForm::OpenSkinFolder(const QString& folder)
{
    const QFileInfo wanted(folder);
    if (!wanted.isDir())
        return false;
    // The folder already open returns true without reopening it.
    if (document_.IsOpen() && QFileInfo(SkinFolder()) == wanted)
        return true;
    // A folder outside the current skins folder makes its parent the new skins folder, which is
    // stored and listed.
    if (QFileInfo(SkinsPath) != QFileInfo(wanted.absolutePath())) {
        SkinsPath = wanted.absolutePath();
        WriteSettingNow("Options", "SkinsPath", SkinsPath);
        ScanSkins();
        SkinsMenu->setEnabled(true);
        Makenewskin1->setEnabled(true);
    }
    const QList<QAction*> items = SkinMenuItems();
    // Matched by folder name against the menu entries.
    const auto item = std::find_if(items.begin(), items.end(),
                                   [&](const QAction* action) { return SkinNameOf(action) == wanted.fileName(); });
    if (item == items.end())
        return false;
    SkinsMenuItemClick(*item);
    // Success means the opening left a document open.
    return document_.IsOpen();
}

QString TMainForm::SkinFolder() const { return SkinsPath + QLatin1Char('/') + CurrentSkinName; }

void TMainForm::OpenSkin()
{
    // While this is set, PublishSkin does not count the save as a change of pixels.
    document_.SkinOpening = true;
    std::string optionsFile = FindFileNoCase(FileNameBytes(SkinFolder()), "Options.dat");
    // Options.dat is found without regard to case. When it is missing, the exact name in the skin
    // folder is passed on.
    if (optionsFile.empty())
        optionsFile = FileNameBytes(SkinFolder() + QStringLiteral("/Options.dat"));
    document_.Open(optionsFile);
    ShowSkin();
    document_.SkinOpening = false;
}

void TMainForm::RefreshSkin()
{
    // Fills the pages again without reopening the file, flagged the same way as an opening.
    document_.SkinOpening = true;
    ShowSkin();
    document_.SkinOpening = false;
}

void TMainForm::ShowSkin()
{
    const QList<QListWidgetItem*> selected = ListBoxSections->selectedItems();
    // Remembered before FillSectionList rebuilds the list.
    const QString rememberedSection = selected.isEmpty() ? QString() : selected.constFirst()->text();
    FillSectionList();
    WriteSettingNow("CurrentWork", "SkinName", CurrentSkinName);
    PageControlMain->setEnabled(true);
    Saveaspacked1->setEnabled(true);
    CheckBoxUpd->setEnabled(true);
    LoadGlobalData();
    PublishSkin();
    setWindowTitle(BaseCaption + QStringLiteral(" - ") + CurrentSkinName);
    // Changing the box fires LivePreviewSwitched, which writes the same value back and starts or
    // closes the demo.
    CheckBoxUpd->setChecked(ReadSettingNow("Options", "Preview") == QStringLiteral("1"));

    // The remembered section is selected again. Without one, the first row is selected after the
    // direct page has been refreshed.
    if (!rememberedSection.isEmpty() && ListBoxSections->count() > 0) {
        SelectSectionEntry(rememberedSection);
        SectionClicked();
    }
    if (PageControlSection->currentWidget() == TabSheetDirect)
        TabSheetDirectShow();
    if (rememberedSection.isEmpty() && ListBoxSections->count() > 0) {
        SelectSectionRow(0);
        SectionClicked();
    }
    FillMissedSections();
}

void TMainForm::PublishSkin()
{
    // The registry names the skin even when nothing is saved below, for a skin being made or none
    // open.
    TRegistry::WriteStrings(PreviewRegistryKey, {{QStringLiteral("SourcesPath"), SkinsPath},
                                          {QStringLiteral("SkinName"), CurrentSkinName}});
    if (document_.NewSkinMaking || !document_.IsOpen())
        return;
    // Pending events run first, and they may close the skin.
    ProcessMessages();
    // What ran meanwhile may have closed the skin.
    if (!document_.IsOpen())
        return;
    // Only an edit that changed the file can have changed no pixel.
    const bool edited = document_.Save() && document_.LastSaveChangedText();
    // The preview counts as changed only when the save wrote different text and no skin is being
    // opened.
    ShowPreview(edited && !document_.SkinOpening);
    ShowProblems();
    sectionPages_->ShowColourCover();
    // The demo is contacted only while live preview is on.
    if (CheckBoxUpd->isChecked())
        NotifyDemo();
}

// NotifyOrStartDemo may change DemoFileName to a file the user picks, and FormClose stores it.
void TMainForm::NotifyDemo() { NotifyOrStartDemo(DemoCaption, DemoFileName, OpenDemoDialog); }

void TMainForm::CloseDemo() { CloseDemoProgram(DemoCaption); }

void TMainForm::LivePreviewSwitched()
{
    // Stored at once, and read back by ShowSkin when a skin opens.
    WriteSettingNow("Options", "Preview", CheckBoxUpd->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    if (CheckBoxUpd->isChecked())
        PublishSkin();
    else
        CloseDemo();
}

void TMainForm::TabSheetDirectShow() { TabSheetDirect->TabSheetDirectShow(); }

void TMainForm::SelectSectionEntry(const QString& name)
{
    // The selection changes without signals, so the section handlers do not run; callers run
    // SectionClicked themselves.
    const QSignalBlocker quiet(ListBoxSections);
    // Cleared first, so a name that matches no row leaves nothing selected.
    ListBoxSections->clearSelection();
    for (int row = 0; row < ListBoxSections->count(); ++row) {
        if (ListBoxSections->item(row)->text() == name) {
            SelectSectionRow(row);
            return;
        }
    }
}

void TMainForm::SelectSectionRow(int row)
{
    const QSignalBlocker quiet(ListBoxSections);
    ListBoxSections->setCurrentRow(row);
}

QString TMainForm::ReadSettingNow(const char* section, const char* key) const
{
    // Reads the file fresh on every call; a missing key gives "".
    return FileNameText(TMemIniFile(FileNameBytes(SettingsFileName)).ReadString(section, key, ""));
}

void TMainForm::WriteSettingNow(const char* section, const char* key, const QString& value)
{
    // Reads the whole file, changes one key and writes it all back at once. A failed write is
    // reported.
    TMemIniFile settings(FileNameBytes(SettingsFileName));
    settings.WriteString(section, key, FileNameBytes(value));
    if (const TResult<> saved = settings.UpdateFile(); !saved)
        WarnNotWritten(SettingsFileName, saved);
}
