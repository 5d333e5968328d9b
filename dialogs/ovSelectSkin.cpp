/*
 * Runs the skin choice window and its entry point, SelectSkin. Typing or browsing in the folder
 * field makes the preview's own skin manager read that folder and refills the list with the skin
 * names of the wanted kind. A selection enables OK and loads that skin into the preview, which
 * stays hidden when the skin cannot be used. The preview is made on first show and the list is
 * filled only once it exists, so the folder and name SelectSkin sets beforehand take effect in
 * showEvent.
 */
#include "dialogs/ovSelectSkin.h"

#include "controls/widgets/sPanel.h"
#include "dialogs/ovSkinPreview.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace {

// Names the widget and hands it back, so a control is made and named in one expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

// A tool window whose minimum size is the size it opens with.
TFormSkinSelect::TFormSkinSelect(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("FormSkinSelect"));
    setWindowTitle(QStringLiteral("Select skin"));
    resize(500, 360);
    setMinimumSize(500, 360);

    sDirectoryEdit1 = named(new QLineEdit, "sDirectoryEdit1");
    sDirectoryEdit1->setMaxLength(255);
    DirectoryDialog.Caption = QStringLiteral("Select directory");
    // The folder icon at the field's end opens the directory dialog at the typed path.
    QAction* browse = sDirectoryEdit1->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    connect(browse, &QAction::triggered, this, [this] {
        DirectoryDialog.Path = sDirectoryEdit1->text();
        // Only an accepted dialog replaces the text, and the textChanged connection below then
        // refills the list.
        if (DirectoryDialog.Execute())
            sDirectoryEdit1->setText(DirectoryDialog.Path);
    });
    // Every keystroke relists the folder; before the first show the handler returns at once.
    connect(sDirectoryEdit1, &QLineEdit::textChanged, this, [this] { sDirectoryEdit1Change(); });

    sListBox1 = named(new QListWidget, "sListBox1");
    // Selection changes, not just clicks, so keyboard moves also update OK and the preview.
    connect(sListBox1, &QListWidget::itemSelectionChanged, this, [this] { sListBox1Click(); });
    connect(sListBox1, &QListWidget::itemDoubleClicked, this, [this] { sListBox1DblClick(); });

    // Holds the preview of the clicked skin, which cannot be operated.
    sPanel1 = named(new TsPanel, "sPanel1");
    sPanel1->SkinData.SetSkinSection("CHECKBOX");
    sPanel1->SetCaption(QStringLiteral("Skin preview"));
    sPanel1->setEnabled(false);

    // OK stays disabled until an entry is selected.
    sBitBtn1 = named(new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK")), "sBitBtn1");
    sBitBtn1->setDefault(true);
    sBitBtn1->setEnabled(false);
    connect(sBitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    sBitBtn2 = named(new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancel")),
                     "sBitBtn2");
    connect(sBitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // Row 0 is the folder row across both columns, the list sits left under its label and the
    // preview spans rows 1 and 2 on the right, widths split 2 to 3, buttons right-aligned in row
    // 3.
    QGridLayout* layout = new QGridLayout(this);
    QHBoxLayout* folder = new QHBoxLayout;
    folder->addWidget(new QLabel(QStringLiteral("DIrectory with skins")));
    folder->addWidget(sDirectoryEdit1, 1);
    layout->addLayout(folder, 0, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Available skins :")), 1, 0);
    layout->addWidget(sListBox1, 2, 0);
    layout->addWidget(sPanel1, 1, 1, 2, 1);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, 3);
    QHBoxLayout* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(sBitBtn1);
    buttons->addWidget(sBitBtn2);
    layout->addLayout(buttons, 3, 0, 1, 2);
}

void TFormSkinSelect::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on the available area of its screen at every show.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // Made once and hidden until a skin loads; the zero margins let it fill the preview panel.
    if (!FormSkinPreview) {
        FormSkinPreview = new TFormSkinPreview;
        FormSkinPreview->hide();
        auto* fill = new QVBoxLayout(sPanel1);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(FormSkinPreview);
    }
    // Fills the list now; a folder set earlier, as SelectSkin does before the window runs, found
    // no preview and listed nothing.
    sDirectoryEdit1Change();
    // Exact, case-sensitive match; making the match current selects it, which loads its preview
    // through sListBox1Click.
    const QList<QListWidgetItem*> found = sListBox1->findItems(NameToSelect, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!NameToSelect.isEmpty() && !found.isEmpty())
        sListBox1->setCurrentItem(found.constFirst());
}

void TFormSkinSelect::sDirectoryEdit1Change()
{
    // The list is filled once the window and its preview exist, not while
    // the window is being set up.
    if (!FormSkinPreview)
        return;
    // The preview's manager reads the folder, so the listed names are the ones ShowSkin can load.
    TsSkinManager& manager = FormSkinPreview->PreviewManager;
    manager.SetSkinDirectory(FileNameBytes(sDirectoryEdit1->text()));
    std::vector<std::string> names;
    manager.GetSkinNames(names, KindFilter);
    {
        // A refill selects nothing, so the preview goes.
        const QSignalBlocker quiet(sListBox1);
        // With signals blocked, clearing the list does not run sListBox1Click; the reset after the
        // block does its part instead.
        sListBox1->clear();
        for (const std::string& name : names)
            sListBox1->addItem(FileNameText(name));
    }
    sBitBtn1->setEnabled(false);
    FormSkinPreview->hide();
    FormSkinPreview->HideSkin();
}

// OK follows whether an entry is selected; the preview shows only when ShowSkin reports the skin
// loaded.
void TFormSkinSelect::sListBox1Click()
{
    const QString skin = SelectedSkin();
    sBitBtn1->setEnabled(!skin.isEmpty());
    if (skin.isEmpty() || !FormSkinPreview)
        return;
    FormSkinPreview->setVisible(FormSkinPreview->ShowSkin(FileNameBytes(skin)));
}

void TFormSkinSelect::sListBox1DblClick()
{
    // Goes through the OK button, so a double-click accepts only when OK could be clicked.
    if (sBitBtn1->isEnabled())
        sBitBtn1->click();
}

QString TFormSkinSelect::SelectedSkin() const
{
    // The first selected item's text, or an empty string when nothing is selected.
    const QList<QListWidgetItem*> selected = sListBox1->selectedItems();
    return selected.isEmpty() ? QString() : selected.constFirst()->text();
}

bool SelectSkin(QString& skinName, QString& folder, int kindFilter)
{
    // The window is local, so its fields can still be read once its run has ended.
    TFormSkinSelect window(QApplication::activeWindow());
    // The preview does not exist yet, so this relisting is skipped; showEvent fills the list.
    window.sDirectoryEdit1->setText(folder);
    window.NameToSelect = skinName;
    window.KindFilter = kindFilter;
    if (!AppDialogs().ExecWindow(window))
        return false;
    // Read only after acceptance; on Cancel both arguments are left untouched.
    skinName = window.SelectedSkin();
    folder = window.sDirectoryEdit1->text();
    return true;
}
