/*
 * Runs a folder picker over a tree filled lazily from the file-system root. Each row keeps its
 * full path under PathRole and, once its subfolders have been read, a flag under ListedRole, so
 * expanding a row or walking through it lists it only once. Choosing a row writes its path into
 * the edit field, and the field alone decides the result: Folder gives the cleaned absolute path
 * of an existing folder, and OK is enabled only while there is one. SetFolder opens the tree down
 * to a given folder before the dialog runs.
 */
#include "dialogs/sFolderDialog.h"

#include "controls/widgets/sButton.h"
#include "controls/widgets/edits/sEdit.h"
#include "controls/widgets/sLabel.h"
#include "controls/form/sSkinProvider.h"
#include "dialogs/ToolWindows.h"
#include "controls/widgets/edits/sTreeView.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int PathRole = Qt::UserRole;
constexpr int ListedRole = Qt::UserRole + 1;

QString ItemPath(const QTreeWidgetItem* item) { return item->data(0, PathRole).toString(); }

QStringList Subfolders(const QString& folder)
{
    // Hidden folders are included, '.' and '..' left out, and names sorted without regard to case.
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
}

// A folder's row; it shows an expander until its subfolders are listed and found to be none.
QTreeWidgetItem* FolderItem(QTreeWidgetItem* parent, const QString& name)
{
    auto* item = new QTreeWidgetItem(parent, QStringList(name));
    // The row's path is the parent's path joined with the name, for example "/home" and "a" give
    // "/home/a".
    item->setData(0, PathRole, QDir(ItemPath(parent)).filePath(name));
    // The expander shows before listing, since whether subfolders exist is not yet known.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

// The folder itself, or the nearest existing folder above it.
QString ExistingFolder(const QString& folder)
{
    // Walks up one level at a time and stops at the root: for "/home/a/missing/deeper" it gives
    // "/home/a" when that folder exists.
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    while (!QFileInfo(path).isDir() && path != QDir::rootPath())
        path = QFileInfo(path).path();
    return path;
}

} // namespace

TsFolderDialogForm::TsFolderDialogForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("sFolderDialog"));
    resize(360, 420);
    Provider = ProvideToolSkin(*this);
    Provider->GripMode = gmRightBottom;

    CaptionLabel = new TsLabel(this);
    CaptionLabel->setWordWrap(true);
    Tree = new TsTreeView(this);
    Tree->setHeaderHidden(true);
    // The only top-level row; every other row hangs below it.
    auto* root = new QTreeWidgetItem(Tree, QStringList(QDir::rootPath()));
    root->setData(0, PathRole, QDir::rootPath());
    root->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    // Expanding a row reads its subfolders, once per row.
    connect(Tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { ListSubfolders(item); });
    connect(Tree, &QTreeWidget::currentItemChanged, this, [this] { TakeTreeSelection(); });

    PathEdit = new TsEdit(this);
    connect(PathEdit, &QLineEdit::textChanged, this, [this] { PathEdited(); });
    OkButton = OkButtonOf(*this);
    CancelButton = CancelButtonOf(*this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CaptionLabel);
    layout->addWidget(Tree, 1);
    layout->addWidget(PathEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    // Run once at construction so OK starts disabled while the field is empty.
    PathEdited();
}

void TsFolderDialogForm::SetCaption(const QString& caption)
{
    setWindowTitle(caption);
    CaptionLabel->setText(caption);
}

void TsFolderDialogForm::SetFolder(const QString& folder)
{
    const QString path = ExistingFolder(folder);
    QTreeWidgetItem* item = Tree->topLevelItem(0);
    // Each component of the path is opened and its row found or made: "/home/a" expands the root,
    // then "home", and ends on "a".
    for (const QString& name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        item->setExpanded(true);
        item = ChildFor(item, name);
    }
    // Making the row current writes its path into the field through TakeTreeSelection, which
    // enables OK.
    Tree->setCurrentItem(item);
    Tree->scrollToItem(item);
}

QString TsFolderDialogForm::Folder() const
{
    // Relative text is taken from the working directory by absolutePath below.
    const QString typed = PathEdit->text().trimmed();
    if (typed.isEmpty() || !QFileInfo(typed).isDir())
        return {};
    return QDir::cleanPath(QDir(typed).absolutePath());
}

// Names are compared exactly, including case.
QTreeWidgetItem* TsFolderDialogForm::ChildFor(QTreeWidgetItem* parent, const QString& name)
{
    ListSubfolders(parent);
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->text(0) == name)
            return parent->child(i);
    }
    // A folder the listing missed (hidden from it, or made meanwhile) still gets its row.
    return FolderItem(parent, name);
}

void TsFolderDialogForm::ListSubfolders(QTreeWidgetItem* item)
{
    // Listing happens once per row, whether it was started by expanding the row or by ChildFor.
    if (item->data(0, ListedRole).toBool())
        return;
    item->setData(0, ListedRole, true);
    const QStringList names = Subfolders(ItemPath(item));
    for (const QString& name : names)
        FolderItem(item, name);
    // A row with no subfolders loses its expander.
    if (names.isEmpty())
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

void TsFolderDialogForm::TakeTreeSelection()
{
    // A change to no current row leaves the field as it is.
    if (const QTreeWidgetItem* item = Tree->currentItem())
        PathEdit->setText(ItemPath(item));
}

void TsFolderDialogForm::PathEdited() { OkButton->setEnabled(!Folder().isEmpty()); }
