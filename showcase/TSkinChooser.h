#pragma once

#include "showcase/SkinTrial.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;
class QListWidget;
class TsSkinManager;

// Lets the user pick a skin: a folder of skins and the list of the skins it
// holds, after the manager's built-in skins. Clicking a name chooses it.
class TSkinChooser : public QWidget
{
    Q_OBJECT

public:
    TSkinChooser(TsSkinManager& manager, QWidget* parent = nullptr);

    QString Folder() const;
    // Lists the skins of the folder.
    void SetFolder(const QString& folder);
    QStringList SkinNames() const;
    // Marks the name in the list, as the skin showing now.
    void MarkSkin(const QString& name);

    std::function<void(const TSkinChoice& choice)> OnChoose;

private:
    void ListSkins();
    void BrowseFolder();
    void Choose();

    TsSkinManager& manager_;
    QLineEdit* folder_;
    QListWidget* list_;
};
