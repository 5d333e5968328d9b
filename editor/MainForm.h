#pragma once

#include "platform/Dialogs.h"
#include "editor/document/TSkinDocument.h"
#include "editor/pages/PagesHost.h"
#include "platform/TPathDialog.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>

#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class TProblemsPanel;
class TSectionPreview;
class QTabWidget;
class QToolButton;
class TDirectEditPage;
class TGlobalDataPages;
class TGlowFields;
class TSectionPages;
class TUpperCaseMemo;
class TsSkinManager;
class TsSkinProvider;

// The size a window starts at: what its contents want, never below the
// smallest size, and never beyond the screen's free area unless the
// smallest size itself is larger.
QSize StartSize(QSize wanted, QSize smallest, QSize available);

// The editor's main window: the skins menu, the pages that edit the open skin
// through its skin document, the editor's settings, and the publication that
// follows every edit.
class TMainForm : public QMainWindow, public TPagesHost
{
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Start-up and exit.
    void FormCreate();
    // The editor's own skin manager with its built-in skins.
    void CreateSkinManager();
    // The window's frame, title bar and system menu (with the skins submenu)
    // in the editor's own skin, and its extra title button.
    void CreateSkinProvider();
    void MagnifierButtonReleased();
    void FormShow();
    void FormClose();
    void ActionExitExecute();
    void PageControlMainChange();

    // The folder of skin sources and the skins in it.
    void ActionSelectDirExecute();
    void ScanSkins();
    void SkinsMenuItemClick(QAction* item);
    // Skin menu items in menu order, the skin (folder) name an item opens, and
    // the menu column an item lands in.
    QList<QAction*> SkinMenuItems() const;
    static QString SkinNameOf(const QAction* item);
    static int SkinMenuColumn(int position);

    // The open skin and its folder.
    void OpenSkin();
    // Opens the skin in folder, making its parent the folder of skin sources
    // when it is another; true when that skin is open (also when it was).
    bool OpenSkinFolder(const QString& folder);
    // Fills the pages from the open skin and publishes it.
    void ShowSkin();
    // The same for a skin that stays open (section operations, undo and
    // redo): its history is kept.
    void RefreshSkin();
    QString SkinFolder() const override;
    void CloseSkin();
    // The open skin, shared by every page.
    TSkinDocument& Document() override { return document_; }
    const TSkinDocument& Document() const override { return document_; }
    // Writes the skin to its file and has the preview program show it.
    void PublishSkin() override;
    // Paints the current section with the open skin; changed: after an edit.
    void ShowPreview(bool changed);
    // Lists what the check finds in the skin as last written.
    void ShowProblems();
    // Shows where a problem stands: the section selected with the page that
    // edits the key (the direct editing for keys no page has), or the global
    // data page that does.
    void SelectProblemPlace(const QString& section, const QString& key);

    // New skins and packed skins (closing packs automatically when asked to).
    void MakeNewSkin();
    void SaveAsPacked();
    void ExtractPackedSkins();
    // The version closing stamps into the skin: the version box's number while
    // "Autoset in all opened skins" is checked, else none.
    std::optional<double> AutosetVersion() const;

    // Sections list and property pages.
    void FillSectionList();
    void FillMissedSections() override;
    void LoadGlobalData();
    void SectionClicked() override;
    void TabSheetDirectShow();
    // Section management (defined in MainFormSections.cpp).
    void MissedSectionClicked();
    void SectionFilterChanged();
    void NewSection();
    void CloneSection();
    void DeleteSection();
    void ClearSection();
    void AddMissedSection();
    void AddAllMissedSections();
    // The "Info" of a section in the standard section list, else its name.
    QString SectionInfo(const QString& name) const;
    QString SectionsIniFileName() const;
    // The standard section list (Sections.ini of the program folder).
    std::unique_ptr<TSkinDocument> StandardSections() const;
    // Fills every property page from the current section.
    void LoadSectionPages();

    // The live preview link: asks the preview program to reload the published
    // skin (starting it if needed), and to close.
    void NotifyDemo();
    void CloseDemo();
    // "Changes preview in the demo" was switched.
    void LivePreviewSwitched();

    // The editor's settings file, read and written at once.
    QString ReadSettingNow(const char* section, const char* key) const;
    void WriteSettingNow(const char* section, const char* key, const QString& value);

    // Process-wide values set up at start.
    QString ProgramDir;
    QString SettingsFileName;
    QString BaseCaption;
    QString DemoCaption;
    QString SkinsPath;
    QString DemoFileName;
    // The skin the editor itself wears (never the skin being edited); its
    // name is kept as "AppSkin" in the settings.
    std::unique_ptr<TsSkinManager> sSkinManager1;
    QPalette plainPalette_; // the application's before the editor's skin
    TsSkinProvider* sSkinProvider1 = nullptr;
    // Opens the screen magnifier; the extra title button calls it. Tests put
    // their own in its place.
    std::function<void()> OpenMagnifier;

    QString CurrentSkinName;

    // The section property pages and the global data pages with their controls.
    TSectionPages& SectionPages() const { return *sectionPages_; }
    TGlobalDataPages& GlobalPages() const { return *globalPages_; }
    TGlowFields& GlowFields() const override { return *glowFields_; }

    // What the pages build into and follow.
    QWidget* HostWindow() override { return this; }
    QWidget* Sheet(TPageSheet sheet) const override;
    QTabWidget* MainTabs() const override { return PageControlMain; }
    QTabWidget* SectionTabs() const override { return PageControlSection; }
    QListWidget* SectionList() const override { return ListBoxSections; }
    TUpperCaseMemo* OptionList(TOptionList list) const override;
    // "Use MasterBitmap only": image values of the master bitmap are chosen
    // without asking.
    bool MasterBitmapOnly() const override;
    QString SettingsFile() const override { return SettingsFileName; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateEditMenu();
    void CreatePreviewPanel();
    void CreateProblemsPanel();
    // Selects the listed section of that name (without case), showing every
    // section when the filter hides it; false when the skin has none.
    bool SelectListedSection(const QString& name);
    QMenu* ViewMenu = nullptr;
    TSectionPreview* preview_ = nullptr;
    TProblemsPanel* problems_ = nullptr;

    // Menus and actions.
    QMenu* File1;
    QAction* Selectfolderwithskinssources1;
    QAction* Makenewskin1;
    QAction* Saveaspacked1;
    QAction* Extraskin1;
    QMenu* SkinsMenu;
    QMenu* About1;
    QAction* ActionSelectDir;
    QAction* ActionExit;
    QAction* ActionClearSection;
    QAction* ActionOptions;

    // Window body.
    QLabel* LabelWelcome1;
    QLabel* LabelWelcome2;
    QLabel* LabelWelcome3;
    QCheckBox* CheckBoxUpd;
    QTabWidget* PageControlMain;

    // " Sections managing ".
    QWidget* TabSheetSections;
    QComboBox* sComboBox2;
    QListWidget* ListBoxSections;
    QToolButton* sSpeedButton2;
    QToolButton* sSpeedButton3;
    QToolButton* sSpeedButton4;
    QToolButton* sSpeedButton1;
    QTabWidget* PageControlSection;
    QWidget* TabSheetInfo;
    QWidget* TabSheetBG;
    QWidget* TabSheetHotBG;
    QWidget* TabSheetFont;
    QWidget* TabSheetHotFont;
    QWidget* TabSheetAnimation;
    QWidget* TabSheetGlyph;
    QWidget* TabSheetTrackBar;
    QWidget* TabSheetCorners;
    TDirectEditPage* TabSheetDirect;
    QLabel* LabelChooseSection;
    QLabel* LabelSectionsAbout;
    QGroupBox* GroupBoxSectionInfo;
    QLabel* LabelSectionInfo;
    QGroupBox* MissedPanel;
    QListWidget* ListBoxMissedSections;
    QToolButton* sSpeedButton6;
    QToolButton* sSpeedButton7;

    // " Global data ".
    QWidget* TabSheetGlobalData;
    QTabWidget* PageControlGlobal;
    QWidget* TabSheetMainInfo;
    QWidget* TabSheetColors;
    QWidget* TabSheetGlyphs1;
    QWidget* TabSheetGlyphs2;
    QWidget* TabSheetShadows;
    QCheckBox* CheckBoxMasterOnly;

    // "Editor options".
    QWidget* TabSheetOptions;
    TUpperCaseMemo* MemoGlyph;
    TUpperCaseMemo* MemoCornerImg;
    TUpperCaseMemo* MemoAnimation;
    TUpperCaseMemo* MemoGlow;
    TUpperCaseMemo* MemoForm;
    TUpperCaseMemo* MemoTrackBar;
    QCheckBox* CheckAutoPack;
    QLineEdit* DirectoryOutput;
    TPathDialog DirectoryOutputDialog;

    // Dialogs the editor asks through the Dialogs service.
    TPathDialog sPathDialog1;
    FileDialogOptions OpenDemoDialog;
    FileDialogOptions OpenPictureDialog1;
    FileDialogOptions SaveDialog1;

    std::unique_ptr<TSectionPages> sectionPages_;
    std::unique_ptr<TGlobalDataPages> globalPages_;
    std::unique_ptr<TGlowFields> glowFields_;

    struct OptionListEntry
    {
        const char* key;
        TUpperCaseMemo* memo;
    };

    void CreateMenus();
    QWidget* CreateSectionsPage();
    QWidget* CreateGlobalDataPage();
    QWidget* CreateOptionsPage();
    void SetUpDialogs();
    QList<OptionListEntry> OptionLists() const;
    void SelectSectionEntry(const QString& name);
    void SelectSectionRow(int row);
    // An input dialog for a section name, upper-cased; an empty name is refused.
    bool AskSectionName(const QString& caption, const QString& prompt, QString& name);
    void SelectNewSection(const QString& name);
    void AddMissedSections(const QStringList& names);
    bool AskNewSkinName(QString& name) const;
    bool CreateNewSkin();
    QString AutoPackFileName();
    void PackSkinFolder(const QString& archive);

    TSkinDocument document_;
};
