/*
 * Builds the preview's main window and decides which skin it shows. The constructor wires the
 * manager, pages, status bar and menus, then ShowFirstSkin shows the first skin; every later skin
 * goes through ShowSkin, which tries it with TrySkin before loading it into the manager and
 * gathers the trial's notes and the manager's messages into the status bar. In edit mode, reload
 * requests that arrive as window messages are merged by RequestReload and handled by ReloadSkin,
 * which first tries re-reading one changed options section and otherwise reloads the whole
 * published skin. Settle ends each change by counting it, repainting, and writing the snapshot and
 * the state file.
 */
#include "showcase/TShowcaseForm.h"

#include "controls/adapters/ovCtrlAdapter.h"
#include "controls/adapters/ovThirdParty.h"
#include "controls/widgets/sPanel.h"
#include "controls/widgets/sStatusBar.h"
#include "dialogs/PreviewLink.h"
#include "dialogs/ProgramIcon.h"
#include "engine/sBuiltInSkins.h"
#include "engine/sSkinProblems.h"
#include "graphics/SafeFileWriter.h"
#include "platform/TRegistry.h"
#include "platform/TWindowLink.h"
#include "showcase/ShowcasePages.h"
#include "showcase/TSkinChooser.h"
#include "showcase/TStateBoard.h"
#include "skinfiles/sSkinSources.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QTabWidget>

namespace {

// Width of the status bar's first panel, which holds the name of the skin shown.
constexpr int skinPanelWidth = 220;
constexpr int chooserWidth = 200;

// FileText and FileBytes convert between the manager's byte-string names and QString through Qt's
// local file-name encoding, so chooser text, registry values and manager names meet in one
// encoding.
QString FileText(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }
std::string FileBytes(const QString& text) { return QFile::encodeName(text).toStdString(); }

// How many notes of one kind a load gave, and the first of them.
QString NotesText(const char* what, const std::vector<std::string>& notes)
{
    // Callers check that notes is not empty, since front() needs an element; three clamped values
    // give "3 value(s) brought into range: " followed by the first.
    return QStringLiteral("%1 %2: %3").arg(notes.size()).arg(QLatin1String(what), QString::fromStdString(notes.front()));
}

} // namespace

TShowcaseForm::TShowcaseForm(bool editMode, QWidget* parent) : QMainWindow(parent), editMode_(editMode)
{
    setWindowTitle(PreviewCaption());
    setWindowIcon(ProgramIcon());
    new TWindowLink(this);

    // Set before any skin is shown, because BuiltInChoice and TrySkin read these built-in skins.
    manager_.SetInternalSkins(BuiltInSkins());
    // A preview shows every published edit at once: no cross-fade between the
    // old look and the new one, which would hold each reload back by its length.
    manager_.AnimEffects.SkinChanging.Active = false;
    ListStandardAdaptedClasses(manager_);
    // The handler captures this, so the destructor clears it; ShowSkin empties notices_ before
    // each load and copies it into the status message afterwards.
    TsSkinManager::SetMessageHandler([this](const std::string& text) { notices_.append(QString::fromStdString(text)); });

    auto* form = new TsPanel;
    form->SkinData.SetSkinSection("FORM");
    form->setContextMenuPolicy(Qt::ActionsContextMenu);
    setCentralWidget(form);
    BuildPages(form);
    status_ = new TsStatusBar;
    status_->setObjectName(QStringLiteral("StatusBar"));
    // Panel 0 holds the skin name and panel 1 the status message read by StatusMessage.
    status_->Panels = {{QString(), skinPanelWidth}, {QString(), 50}};
    setStatusBar(status_);
    // Called after BuildPages because it adds one menu entry per tab of pages_.
    BuildMenus();
    resize(900, 640);

    // The adapter comes after every page exists, and before ShowFirstSkin, whose ShowSkin calls
    // it.
    adapter_ = std::make_unique<TovCtrlAdapter>(form, &manager_);
    ShowFirstSkin();
}

TShowcaseForm::~TShowcaseForm()
{
    TsSkinManager::SetMessageHandler({});
    // Reset in the body so the adapter goes while the form and its controls, deleted later by the
    // QMainWindow base, still exist.
    adapter_.reset();
}

void TShowcaseForm::BuildPages(QWidget* form)
{
    auto* layout = new QHBoxLayout(form);
    // In edit mode chooser_ stays null, which BuiltInChoice, ShowFirstSkin and ShowSkin all check.
    if (!editMode_) {
        chooser_ = new TSkinChooser(manager_);
        chooser_->setFixedWidth(chooserWidth);
        chooser_->OnChoose = [this](const TSkinChoice& choice) { ShowSkin(choice); };
        layout->addWidget(chooser_);
    }
    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("Pages"));
    for (const TShowcasePage& page : ShowcasePages())
        pages_->addTab(MakePage(page), page.Caption);
    pages_->addTab(new TStateBoard(manager_), QStringLiteral("State board"));
    layout->addWidget(pages_, 1);
}

void TShowcaseForm::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* reload = file->addAction(QStringLiteral("&Reload skin"), this, &TShowcaseForm::ReloadSkin);
    reload->setShortcut(QKeySequence::Refresh);
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close)->setShortcut(QKeySequence::Quit);

    QMenu* pageMenu = menuBar()->addMenu(QStringLiteral("&Pages"));
    QAction* next = pageMenu->addAction(QStringLiteral("&Next page"), this, [this] {
        // Wraps around: with five tabs, index 4 goes to 0.
        pages_->setCurrentIndex((pages_->currentIndex() + 1) % pages_->count());
    });
    next->setShortcut(Qt::CTRL | Qt::Key_PageDown);
    QAction* previous = pageMenu->addAction(QStringLiteral("&Previous page"), this, [this] {
        // Adding count minus one before the modulo keeps it from going negative: from 0 with five
        // tabs, (0 + 4) % 5 gives 4.
        pages_->setCurrentIndex((pages_->currentIndex() + pages_->count() - 1) % pages_->count());
    });
    previous->setShortcut(Qt::CTRL | Qt::Key_PageUp);
    pageMenu->addSeparator();
    for (int index = 0; index < pages_->count(); ++index)
        pageMenu->addAction(pages_->tabText(index), this, [this, index] { pages_->setCurrentIndex(index); });

    // The form's context-menu policy shows these actions as its right-click menu.
    centralWidget()->addActions({reload, next, previous});
}

TSkinChoice TShowcaseForm::PublishedSkin()
{
    return {FileBytes(TRegistry::ReadString(PreviewRegistryKey, QStringLiteral("SourcesPath"))),
            FileBytes(TRegistry::ReadString(PreviewRegistryKey, QStringLiteral("SkinName")))};
}

TSkinChoice TShowcaseForm::BuiltInChoice() const
{
    // The folder is the chooser's when standalone, else the current one; the name is the first
    // built-in skin, so the manager must hold at least one.
    const std::string folder = chooser_ ? FileBytes(chooser_->Folder()) : current_.Directory;
    return {folder, manager_.InternalSkins().Items.front().Name};
}

// Never a window without a skin: when the wanted skin cannot be shown, the
// first built-in skin is, and the status bar keeps saying what went wrong.
void TShowcaseForm::ShowFirstSkin()
{
    if (chooser_)
        chooser_->SetFolder(FileText(ProgramFolder()) + QStringLiteral("Skins"));
    if (ShowSkin(editMode_ ? PublishedSkin() : BuiltInChoice()))
        return;
    // Saved before the fallback ShowSkin replaces the status; restoring it needs the extra
    // WriteState, since the fallback's Settle wrote the fallback's own message.
    const QString failure = StatusMessage();
    ShowSkin(BuiltInChoice());
    ShowStatus(failure);
    WriteState();
}

bool TShowcaseForm::ShowSkin(const TSkinChoice& choice)
{
    // Only messages raised during this load reach the status bar.
    notices_.clear();
    // The trial loads into a scratch model, so a skin that cannot be shown never reaches the
    // manager.
    const TSkinTrial trial = TrySkin(choice, manager_.InternalSkins());
    if (trial.Usable()) {
        try {
            manager_.SetSkinDirectory(choice.Directory);
            manager_.SetSkinName(choice.Name);
        } catch (const ESkinLoadError& error) {
            // The files changed between the trial and the load.
            ShowSkin(current_);
            // The recursive call has already put the previous skin back and written its status;
            // this message replaces that status.
            ShowStatus(QStringLiteral("Cannot show \"%1\": %2").arg(FileText(choice.Name), error.what()));
            return false;
        }
        // current_ changes only after the manager accepted both the folder and the name.
        current_ = choice;
        adapter_->WalkControls();
        status_->Panels[0].Text = FileText(choice.Name);
        if (chooser_)
            chooser_->MarkSkin(FileText(choice.Name));
    }
    // Each prepend goes in front, so the final order is skipped images, clamped values, bad
    // values, error, then notices: a usable skin with two skipped images and one notice reads "2
    // image(s) left out: ...; notice".
    QStringList messages = notices_;
    if (!trial.Usable())
        messages.prepend(QStringLiteral("Cannot show \"%1\": %2")
                             .arg(FileText(choice.Name), QString::fromStdString(trial.Error)));
    if (!trial.BadValues.empty())
        messages.prepend(NotesText("value(s) not used", trial.BadValues));
    if (trial.Usable()) {
        if (!trial.Clamped.empty())
            messages.prepend(NotesText("value(s) brought into range", trial.Clamped));
        if (!trial.Skipped.empty())
            messages.prepend(NotesText("image(s) left out", trial.Skipped));
    }
    ShowStatus(messages.join(QStringLiteral("; ")));
    // Files are recorded only for a clean edit-mode show; otherwise the record is emptied, and
    // ShowEditedSection compares the next publish against it.
    shownFiles_ = editMode_ && trial.Usable() && messages.isEmpty() ? TShownSkinFiles::Read(choice, manager_.InternalSkins())
                                                                     : TShownSkinFiles();
    Settle();
    return trial.Usable();
}

void TShowcaseForm::ReloadSkin()
{
    // Cleared first, so a request arriving while this reload runs queues another.
    reloadPending_ = false;
    // Standalone, the current skin is reloaded; in edit mode the full published reload runs only
    // when the single-section path declines.
    if (!editMode_ || !ShowEditedSection())
        ShowSkin(editMode_ ? PublishedSkin() : current_);
}

// A publish that changed one section of the options and nothing else is shown
// by reading that section again; whatever it would have to say in the status
// bar is left to a full reload.
bool TShowcaseForm::ShowEditedSection()
{
    TShownSkinFiles published = TShownSkinFiles::Read(PublishedSkin(), manager_.InternalSkins());
    const std::optional<std::string> section = published.OnlyChangedSectionSince(shownFiles_);
    // Emptied before trying, so any failure below leaves no record until the full reload writes a
    // clean one.
    shownFiles_ = TShownSkinFiles();
    try {
        // More than one changed section, a declined section reload, load notes or value problems
        // all fall back to the full reload, which puts them in the status bar.
        if (!section || !manager_.ReloadSection(published.Options(), *section) || !manager_.LoadNotes().empty()
            || !FindValueProblems(published.Options()).empty())
            return false;
    } catch (const ESkinLoadError&) {
        return false;
    }
    shownFiles_ = std::move(published);
    Settle();
    return true;
}

// Requests that arrive together (one per published edit) make one reload.
void TShowcaseForm::RequestReload()
{
    if (reloadPending_)
        return;
    reloadPending_ = true;
    // Queued, so requests arriving before it runs return early at the pending check.
    QMetaObject::invokeMethod(this, &TShowcaseForm::ReloadSkin, Qt::QueuedConnection);
}

QString TShowcaseForm::StatusMessage() const { return status_->Panels[1].Text; }

void TShowcaseForm::ShowStatus(const QString& message)
{
    status_->Panels[1].Text = message;
    status_->PanelsChanged();
}

void TShowcaseForm::SetStateFile(const QString& fileName)
{
    stateFile_ = fileName;
    WriteState();
}

void TShowcaseForm::SetSnapshotFile(const QString& fileName)
{
    snapshotFile_ = fileName;
    // Before the window is shown there is nothing on screen to grab; main sets this file after
    // show and a repaint.
    if (isVisible())
        WriteSnapshot();
}

// The new look is on screen at once, not at the next turn of the event loop:
// whoever watches the state file sees it written after the repaint.
void TShowcaseForm::Settle()
{
    // Counts every settle: a failed first skin followed by the fallback gives shown=2.
    ++shownCount_;
    if (isVisible()) {
        repaint();
        WriteSnapshot();
    }
    WriteState();
}

void TShowcaseForm::WriteSnapshot()
{
    // An empty file name turns snapshots off; the same holds for the state file below.
    if (snapshotFile_.isEmpty())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The PNG is built in memory first and then written in one call.
    grab().toImage().save(&buffer, "PNG");
    (void)WriteFileSafely(FileBytes(snapshotFile_), png.constData(), std::size_t(png.size()));
}

void TShowcaseForm::WriteState() const
{
    if (stateFile_.isEmpty())
        return;
    // Name and folder are written as raw bytes, the status as UTF-8, e.g.
    // "skin=...\nfolder=...\nstatus=\nshown=1\n".
    const QByteArray state = "skin=" + QByteArray::fromStdString(current_.Name) + "\nfolder="
                             + QByteArray::fromStdString(current_.Directory) + "\nstatus=" + StatusMessage().toUtf8()
                             + "\nshown=" + QByteArray::number(shownCount_) + "\n";
    (void)WriteFileSafely(FileBytes(stateFile_), state.constData(), std::size_t(state.size()));
}

bool TShowcaseForm::event(QEvent* event)
{
    // Only window messages are handled here; everything else keeps the base behaviour.
    if (event->type() != TWindowMessageEvent::EventType())
        return QMainWindow::event(event);
    const auto* message = static_cast<const TWindowMessageEvent*>(event);
    if (message->Message == PreviewMessage && message->First == PreviewCloseRequest)
        close();
    else if (message->Message == PreviewMessage && message->First == PreviewReloadRequest)
        RequestReload();
    // Every window message is reported handled, including ones matching neither request.
    return true;
}
