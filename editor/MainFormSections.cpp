// The main window's section management: the sections list with its filter,
// the missed standard sections, the section operations, and the value
// look-ups every page reads through.
#include "editor/MainForm.h"
#include "editor/widgets/TColorBox.h"

#include "editor/pages/TDirectEditPage.h"
#include "editor/pages/TGlobalDataPages.h"
#include "editor/pages/TSectionPages.h"
#include "platform/FileNames.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QAbstractButton>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {

// GLOBALINFO is left out of the unfiltered section list, and problems reported in it are shown on
// the global-data pages.
const QString globalInfoSection = QStringLiteral("GLOBALINFO");
// The BORDERSMASK value written into each section that NewSection, ClearSection and
// AddMissedSections create.
const QString noBorders = QStringLiteral("N/A");

// A Sections.ini name with a hyphen counts as a category, not a section, so FillMissedSections
// never offers it.
bool IsCategoryName(const QString& name) { return name.contains(QLatin1Char('-')); }

// The texts of all rows in row order; an empty widget gives an empty list.
QStringList ListEntries(const QListWidget* list)
{
    QStringList entries;
    for (int row = 0; row < list->count(); ++row)
        entries.append(list->item(row)->text());
    return entries;
}

// Only the first selected item counts; a null string means nothing is selected, and callers test
// for that with isEmpty.
QString SelectedEntry(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.constFirst()->text();
}

// The control that edits key among the pages shown: the one whose hint is
// the key (or starts with it), a typed field before its reset button; null
// when none does.
QWidget* ControlOfKey(const QTabWidget& pages, const QString& key)
{
    // Matching ignores case and accepts either the whole hint or a hint that starts with "key:".
    // With key "Color", the hints "COLOR" and "color: text" match but "ColorHot" does not.
    const auto edits = [&key](const QWidget* control) {
        const QString hint = control->toolTip();
        return hint.compare(key, Qt::CaseInsensitive) == 0 || hint.startsWith(key + QLatin1Char(':'), Qt::CaseInsensitive);
    };
    for (int index = 0; index < pages.count(); ++index) {
        if (!pages.isTabVisible(index))
            continue;
        // findChildren searches recursively, so controls nested in group boxes are found too.
        QList<QWidget*> controls = pages.widget(index)->findChildren<QWidget*>();
        controls.removeIf([&edits](const QWidget* control) { return !edits(control); });
        // Non-buttons move to the front and keep their order. A field is therefore chosen over a
        // reset button that carries the same key as its tooltip.
        std::stable_partition(controls.begin(), controls.end(),
                              [](const QWidget* control) { return !qobject_cast<const QAbstractButton*>(control); });
        // The first visible tab with a match wins, and hidden tabs are skipped.
        if (!controls.isEmpty())
            return controls.constFirst();
    }
    return nullptr;
}

// Shows the page of the control and puts the focus on it; the control, or
// null when there is none.
QWidget* FocusControl(QTabWidget& pages, QWidget* control)
{
    // A null control passes straight through, so the result of ControlOfKey can be handed in
    // unchecked.
    if (!control)
        return nullptr;
    // The tab holding the control is made current before the focus is set, so the focused control
    // is on the page being shown.
    for (int index = 0; index < pages.count(); ++index)
        if (pages.widget(index)->isAncestorOf(control))
            pages.setCurrentIndex(index);
    control->setFocus(Qt::OtherFocusReason);
    return control;
}

// A stored colour the box cannot show (it reads "None" for "green") is put
// where colours are typed, selected, to be corrected.
void ShowUnreadableColour(QWidget* control, const QString& stored)
{
    auto* box = qobject_cast<QComboBox*>(control);
    // Only editable combo boxes are touched. A stored text that TColorBox can parse, or an empty
    // one, is already shown correctly and is left alone.
    if (!box || !box->isEditable() || stored.isEmpty() || TColorBox::ParseTyped(stored, TColorBox::WithSystemColors))
        return;
    box->setEditText(stored);
    // Selecting the whole text lets the first keystroke replace the bad value.
    box->lineEdit()->selectAll();
}

QString InheritorsNote(const QStringList& inheritors)
{
    // The note is empty when no section inherits; otherwise it starts a new line of the delete
    // confirmation, worded for one inheritor or for several.
    if (inheritors.isEmpty())
        return QString();
    return QStringLiteral("\n") + inheritors.join(QStringLiteral(", ")) +
           QLatin1String(inheritors.size() == 1 ? " names it as PARENTCLASS and will lose what it inherits."
                                                 : " name it as PARENTCLASS and will lose what they inherit.");
}

} // namespace

// ProgramDir is joined without a separator, so it has to end with one already.
QString TMainForm::SectionsIniFileName() const { return ProgramDir + QStringLiteral("Sections.ini"); }

std::unique_ptr<TSkinDocument> TMainForm::StandardSections() const
{
    // Each call opens a fresh copy of Sections.ini. The callers in this file check that the file
    // exists before calling.
    auto sections = std::make_unique<TSkinDocument>();
    sections->Open(FileNameBytes(SectionsIniFileName()));
    return sections;
}

QString TMainForm::SectionInfo(const QString& name) const
{
    if (!QFileInfo(SectionsIniFileName()).isFile())
        return name;
    // The section's own name is the fallback twice over: when Sections.ini is missing and when it
    // has no Info for the section.
    return StandardSections()->ReadOwn(name, QStringLiteral("Info"), name);
}

void TMainForm::LoadSectionPages() { sectionPages_->LoadSectionPages(); }

void TMainForm::LoadGlobalData() { globalPages_->LoadGlobalData(); }

void TMainForm::FillSectionList()
{
    // Painting is paused and the list's signals are blocked during the rebuild, so clearing and
    // refilling do not run the handlers connected to its selection.
    ListBoxSections->setUpdatesEnabled(false);
    const QSignalBlocker quiet(ListBoxSections);
    ListBoxSections->clear();
    QStringList names = document_.SectionsByName();
    // Filter entry 0 means all sections. Any other entry names a category in Sections.ini, and
    // only the document's sections that this category lists are kept. Without Sections.ini the
    // filter is ignored.
    if (sComboBox2->currentIndex() != 0 && QFileInfo(SectionsIniFileName()).isFile()) {
        const QStringList members = StandardSections()->ReadList(sComboBox2->currentText());
        names.removeIf([&members](const QString& name) { return !members.contains(name); });
    } else {
        // Only the unfiltered list hides GLOBALINFO; a category that lists it keeps it.
        names.removeAll(globalInfoSection);
    }
    ListBoxSections->addItems(names);
    ListBoxSections->setUpdatesEnabled(true);
}

void TMainForm::SectionFilterChanged()
{
    // Nothing happens until a section has been chosen.
    if (document_.CurrentSection.isEmpty())
        return;
    // FillMissedSections compares against the listed entries, so under a category filter every
    // hidden section would look missing. The panel is therefore usable only with filter 0.
    MissedPanel->setEnabled(sComboBox2->currentIndex() == 0);
    FillSectionList();
}

void TMainForm::FillMissedSections()
{
    if (!QFileInfo(SectionsIniFileName()).isFile())
        return;
    // The entries are compared exactly, with case, against the standard names.
    const QStringList present = ListEntries(ListBoxSections);
    const QSignalBlocker quiet(ListBoxMissedSections);
    ListBoxMissedSections->clear();
    for (const QString& name : StandardSections()->Sections()) {
        if (!IsCategoryName(name) && !present.contains(name))
            ListBoxMissedSections->addItem(name);
    }
    // The selection was lost by clear(), so the button that MissedSectionClicked enables on a
    // selection starts disabled.
    sSpeedButton6->setEnabled(false);
    sSpeedButton7->setEnabled(ListBoxMissedSections->count() > 0);
}

void TMainForm::MissedSectionClicked()
{
    const QString name = SelectedEntry(ListBoxMissedSections);
    sSpeedButton6->setEnabled(!name.isEmpty());
    sSpeedButton7->setEnabled(ListBoxMissedSections->count() > 0);
    if (!name.isEmpty())
        LabelSectionInfo->setText(SectionInfo(name));
}

void TMainForm::SectionClicked()
{
    const QString name = SelectedEntry(ListBoxSections);
    // No pages are loaded while the document is being destroyed.
    if (name.isEmpty() || document_.Destroying)
        return;
    WriteSettingNow("CurrentWork", "SkinSection", name);
    // PageLoading is raised while the pages are filled and then put back to its earlier value
    // rather than cleared, so a caller that was already loading stays in that state.
    const bool wasLoading = document_.PageLoading;
    document_.PageLoading = true;
    document_.CurrentSection = name;
    LoadSectionPages();
    document_.PageLoading = wasLoading;
    sSpeedButton1->setEnabled(true);
    sSpeedButton3->setEnabled(true);
    sSpeedButton4->setEnabled(true);
    // The direct-edit tab is refreshed here only when it is the one showing.
    if (PageControlSection->currentWidget() == TabSheetDirect)
        TabSheetDirectShow();
    // The info label is set for every click, so it always describes the section just loaded.
    LabelSectionInfo->setText(SectionInfo(name));
    ShowPreview(false);
}

bool TMainForm::SelectListedSection(const QString& name)
{
    // The row is searched case-insensitively, and the list is re-read on each call because it may
    // be refilled between the two look-ups.
    const auto rowOf = [this, &name] {
        const QStringList entries = ListEntries(ListBoxSections);
        const auto found = std::find_if(entries.begin(), entries.end(), [&name](const QString& entry) {
            return entry.compare(name, Qt::CaseInsensitive) == 0;
        });
        return found == entries.end() ? -1 : int(found - entries.begin());
    };
    // A section hidden by a category filter is reached by switching the filter back to all
    // sections and refilling the list. If it is still absent, false is returned and nothing is
    // selected.
    if (rowOf() < 0 && sComboBox2->currentIndex() != 0) {
        sComboBox2->setCurrentIndex(0);
        FillSectionList();
    }
    const int row = rowOf();
    if (row < 0)
        return false;
    SelectSectionRow(row);
    return true;
}

void TMainForm::SelectProblemPlace(const QString& section, const QString& key)
{
    if (section.isEmpty() || !document_.IsOpen())
        return;
    // GLOBALINFO is not in the section list, so its key is looked up among the global-data pages.
    // The key's stored text is read with an empty default, and an empty text leaves the colour box
    // alone.
    if (section.compare(globalInfoSection, Qt::CaseInsensitive) == 0) {
        PageControlMain->setCurrentWidget(TabSheetGlobalData);
        ShowUnreadableColour(FocusControl(*PageControlGlobal, ControlOfKey(*PageControlGlobal, key)),
                             document_.ReadOwn(section, key, QString()));
        return;
    }
    PageControlMain->setCurrentWidget(TabSheetSections);
    if (!SelectListedSection(section))
        return;
    // The section's pages are loaded before the key's control is looked for, because ControlOfKey
    // searches the pages as they are shown.
    SectionClicked();
    if (key.isEmpty())
        return;
    QWidget* control = FocusControl(*PageControlSection, ControlOfKey(*PageControlSection, key));
    // When no shown control edits the key, the direct-edit tab is shown instead.
    // ShowUnreadableColour then returns at once on the null control.
    if (!control)
        PageControlSection->setCurrentWidget(TabSheetDirect);
    ShowUnreadableColour(control, document_.ReadOwn(section, key, QString()));
}

bool TMainForm::AskSectionName(const QString& caption, const QString& prompt, QString& name)
{
    // A cancelled dialog gives false.
    if (!AppDialogs().InputQuery(caption, prompt, name))
        return false;
    // Names are stored in upper case, so "button" becomes "BUTTON". Only the emptiness test trims,
    // so "  " is refused while " A" keeps its space.
    name = name.toUpper();
    if (!name.trimmed().isEmpty())
        return true;
    AppDialogs().Warning(QStringLiteral("A section needs a name."));
    // The name is cleared so that the following SelectNewSection(name) selects nothing and only
    // reloads the current section.
    name.clear();
    return false;
}

void TMainForm::SelectNewSection(const QString& name)
{
    // With an empty name, the section still selected is simply reloaded.
    if (!name.isEmpty())
        SelectSectionEntry(name);
    SectionClicked();
}

void TMainForm::NewSection()
{
    QString name;
    // The document is asked, not the (maybe filtered) list, so that an
    // existing section is never overwritten.
    if (AskSectionName(QStringLiteral("New section creating"), QStringLiteral("Enter section name :"), name) &&
        document_.IsOpen() && !document_.SectionExists(name)) {
        {
            // The TEditStep lives only for this block, so the put and save are grouped under its
            // caption and the step ends before RefreshSkin runs.
            const TEditStep step(document_, QStringLiteral("New section ") + name);
            document_.Put(name, QStringLiteral("BORDERSMASK"), noBorders);
            document_.Save();
        }
        RefreshSkin();
    }
    // This also runs when the name already exists; that section is then simply selected.
    SelectNewSection(name);
}

void TMainForm::CloneSection()
{
    const QString source = SelectedEntry(ListBoxSections);
    if (source.isEmpty())
        return;
    // The dialog opens with the source's name. Accepting it unchanged fails SectionExists, and the
    // source is just selected again.
    QString name = source;
    const bool named =
        AskSectionName(QStringLiteral("Clone SkinSection"), QStringLiteral("Enter new section name :"), name);
    if (named && document_.IsOpen() && !document_.SectionExists(name)) {
        {
            const TEditStep step(document_, QStringLiteral("Clone ") + source + QStringLiteral(" as ") + name);
            document_.CopySection(source, name);
            document_.Save();
        }
        RefreshSkin();
    }
    // After a cancel or an empty name nothing new is selected, and SectionClicked reloads the
    // current section.
    SelectNewSection(named ? name : QString());
}

void TMainForm::DeleteSection()
{
    // The row is taken before the dialog so that the same item can be removed from the list after
    // the document has dropped the section.
    const int row = ListBoxSections->currentRow();
    const QString name = SelectedEntry(ListBoxSections);
    if (name.isEmpty() || !document_.IsOpen() ||
        !AppDialogs().Confirm(QStringLiteral("Delete the ") + name + QStringLiteral(" SkinSection?") +
                              InheritorsNote(document_.Inheritors(name))))
        return;
    {
        const TEditStep step(document_, QStringLiteral("Delete ") + name);
        document_.EraseSection(name);
        document_.Save();
    }
    {
        const QSignalBlocker quiet(ListBoxSections);
        // The item is removed directly instead of refilling the list, so the filter and the order
        // stay as they are. takeItem hands the item over, so it is deleted here.
        delete ListBoxSections->takeItem(row);
        ListBoxSections->clearSelection();
    }
    if (ListBoxSections->count() > 0)
        SelectSectionRow(std::min(row, ListBoxSections->count() - 1));
    // If the list is now empty, SectionClicked returns at once because nothing is selected.
    SectionClicked();
}

void TMainForm::ClearSection()
{
    const QString name = SelectedEntry(ListBoxSections);
    if (name.isEmpty() || !document_.IsOpen() ||
        !AppDialogs().Confirm(QStringLiteral("Clear the ") + name + QStringLiteral(" SkinSection?")))
        return;
    {
        const TEditStep step(document_, QStringLiteral("Clear ") + name);
        // A section is cleared by erasing it and writing it again with BORDERSMASK only, both
        // inside one edit step.
        document_.EraseSection(name);
        document_.Save();
        document_.Put(name, QStringLiteral("BORDERSMASK"), noBorders);
        document_.Save();
    }
    SectionClicked();
}

void TMainForm::AddMissedSections(const QStringList& names)
{
    if (names.isEmpty() || !document_.IsOpen())
        return;
    {
        // All names go into one step with a single save and a single RefreshSkin, whatever their
        // number.
        const TEditStep step(document_, QStringLiteral("Add ") + names.join(QStringLiteral(", ")));
        for (const QString& name : names)
            document_.Put(name, QStringLiteral("BORDERSMASK"), noBorders);
        document_.Save();
    }
    RefreshSkin();
}

void TMainForm::AddMissedSection()
{
    const QString name = SelectedEntry(ListBoxMissedSections);
    // An empty selection becomes an empty list, which AddMissedSections ignores.
    AddMissedSections(name.isEmpty() ? QStringList() : QStringList{name});
}

void TMainForm::AddAllMissedSections() { AddMissedSections(ListEntries(ListBoxMissedSections)); }
