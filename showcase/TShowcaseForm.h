#pragma once

#include "engine/sSkinManager.h"
#include "showcase/ShownSkinFiles.h"
#include "showcase/SkinTrial.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

class QTabWidget;
class TovCtrlAdapter;
class TsStatusBar;
class TSkinChooser;

// The preview program's main window: pages full of skinned controls and of
// plain Qt widgets worn through adapters, all in one skin. Started for the
// editor (edit mode) it shows the skin the editor published and follows its
// reload and close requests, findable by its caption; started on its own it
// offers a skin chooser beside the pages. A skin that cannot be shown leaves
// the previous one in place and says why in the status bar.
class TShowcaseForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TShowcaseForm(bool editMode, QWidget* parent = nullptr);
    ~TShowcaseForm() override;

    // The skin the editor published last (its registry values).
    static TSkinChoice PublishedSkin();

    // Shows the skin; false when it cannot be shown (the status bar says why
    // and the previous skin stays).
    bool ShowSkin(const TSkinChoice& choice);
    // Shows the skin again from its files: the editor's latest one in edit
    // mode. Page, scroll positions and window placement stay.
    void ReloadSkin();
    const TSkinChoice& CurrentSkin() const { return current_; }

    // The status bar's message (errors, skipped images, notices).
    QString StatusMessage() const;
    QTabWidget* Pages() const { return pages_; }
    TSkinChooser* Chooser() const { return chooser_; }
    TsSkinManager& SkinManager() { return manager_; }

    // After every change, once the window has been repainted, what it shows
    // is written to this file ("skin=", "folder=", "status=" lines and
    // "shown=", the number of skins shown so far), for scripts watching the
    // preview; with a snapshot file, the window's picture goes to it (PNG)
    // just before.
    void SetStateFile(const QString& fileName);
    void SetSnapshotFile(const QString& fileName);

protected:
    bool event(QEvent* event) override;

private:
    void BuildPages(QWidget* form);
    void BuildMenus();
    void ShowFirstSkin();
    TSkinChoice BuiltInChoice() const;
    void RequestReload();
    bool ShowEditedSection();
    void ShowStatus(const QString& message);
    void Settle();
    void WriteState() const;
    void WriteSnapshot();

    // The first manager made is the default one the controls follow; it
    // outlives the adapters, which are destroyed first.
    TsSkinManager manager_;
    std::unique_ptr<TovCtrlAdapter> adapter_;
    QTabWidget* pages_ = nullptr;
    TsStatusBar* status_ = nullptr;
    TSkinChooser* chooser_ = nullptr;
    TSkinChoice current_;
    TShownSkinFiles shownFiles_; // in edit mode, of the skin shown without a word in the status bar
    QStringList notices_;
    QString stateFile_;
    QString snapshotFile_;
    int shownCount_ = 0;
    bool editMode_;
    bool reloadPending_ = false;
};
