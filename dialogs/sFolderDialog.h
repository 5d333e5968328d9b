#pragma once

#include <QDialog>

class QTreeWidgetItem;
class TsButton;
class TsEdit;
class TsLabel;
class TsSkinProvider;
class TsTreeView;

// The skinned folder dialog: its caption above a tree of the file system's
// folders, opened at the start folder, and the chosen folder's path in a
// field where it can also be typed. OK is offered only while the field names
// an existing folder; the chosen folder is that folder's full path.
class TsFolderDialogForm : public QDialog
{
    Q_OBJECT

public:
    explicit TsFolderDialogForm(QWidget* parent = nullptr);

    // Shows caption above the tree (and as the window title).
    void SetCaption(const QString& caption);
    // Opens the tree down to folder and selects it (the nearest existing
    // folder above it when it does not exist).
    void SetFolder(const QString& folder);
    // The full path the field names, "" when it names no existing folder.
    QString Folder() const;

    TsSkinProvider* Provider;
    TsLabel* CaptionLabel;
    TsTreeView* Tree;
    TsEdit* PathEdit;
    TsButton* OkButton;
    TsButton* CancelButton;

private:
    // The item of folder's row under parent, adding it when missing.
    QTreeWidgetItem* ChildFor(QTreeWidgetItem* parent, const QString& name);
    // Lists the subfolders of an item once, when it is first opened.
    void ListSubfolders(QTreeWidgetItem* item);
    void TakeTreeSelection();
    void PathEdited();
};
