/*
 * Offers a folder line with a browse button above the list of skins found there. Setting the
 * folder by editing, browsing or SetFolder points the shared manager at it and refills the list
 * from the manager's names; clicking a name passes a TSkinChoice of folder and name, both
 * converted to file-name bytes, to OnChoose. MarkSkin only moves the list selection to the skin
 * being shown.
 */
#include "showcase/TSkinChooser.h"

#include "controls/widgets/sButton.h"
#include "controls/widgets/sLabel.h"
#include "engine/sSkinManager.h"
#include "platform/Dialogs.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <optional>

TSkinChooser::TSkinChooser(TsSkinManager& manager, QWidget* parent)
    : QWidget(parent), manager_(manager), folder_(new QLineEdit), list_(new QListWidget)
{
    folder_->setObjectName(QStringLiteral("SkinFolder"));
    list_->setObjectName(QStringLiteral("SkinList"));
    auto* browse = new TsButton(QStringLiteral("..."));
    browse->setFixedWidth(28);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_);
    folderRow->addWidget(browse);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TsLabel(QStringLiteral("Folder with skins")));
    layout->addLayout(folderRow);
    layout->addWidget(new TsLabel(QStringLiteral("Skins")));
    layout->addWidget(list_, 1);

    // Editing ends on Enter or when the line loses focus; both relist.
    connect(folder_, &QLineEdit::editingFinished, this, &TSkinChooser::ListSkins);
    connect(browse, &QPushButton::clicked, this, &TSkinChooser::BrowseFolder);
    connect(list_, &QListWidget::itemClicked, this, &TSkinChooser::Choose);
}

QString TSkinChooser::Folder() const { return folder_->text(); }

void TSkinChooser::SetFolder(const QString& folder)
{
    folder_->setText(folder);
    ListSkins();
}

QStringList TSkinChooser::SkinNames() const
{
    QStringList names;
    for (int row = 0; row < list_->count(); ++row)
        names.append(list_->item(row)->text());
    return names;
}

void TSkinChooser::MarkSkin(const QString& name)
{
    const QList<QListWidgetItem*> found = list_->findItems(name, Qt::MatchExactly);
    // A name not in the list clears the selection.
    list_->setCurrentItem(found.isEmpty() ? nullptr : found.front());
}

void TSkinChooser::ListSkins()
{
    // This changes the skin folder of the same manager the form shows skins with.
    manager_.SetSkinDirectory(QFile::encodeName(Folder()).toStdString());
    std::vector<std::string> names;
    manager_.GetAllSkinNames(names, 2);
    list_->clear();
    for (const std::string& name : names)
        list_->addItem(QFile::decodeName(QByteArray::fromStdString(name)));
}

void TSkinChooser::BrowseFolder()
{
    // A cancelled dialog leaves the folder and the list as they were.
    if (const std::optional<QString> chosen = AppDialogs().SelectFolder(QStringLiteral("Folder with skins"), Folder()))
        SetFolder(*chosen);
}

void TSkinChooser::Choose()
{
    // Nothing happens without a handler or without a selected row.
    if (!OnChoose || !list_->currentItem())
        return;
    OnChoose({QFile::encodeName(Folder()).toStdString(), QFile::encodeName(list_->currentItem()->text()).toStdString()});
}
