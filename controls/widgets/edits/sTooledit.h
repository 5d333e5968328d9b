#pragma once

#include "controls/widgets/edits/sCustomComboEdit.h"

#include <QStringList>

#include <functional>

// A combo edit holding a path of at most 255 characters; its button opens
// a dialog through the dialogs service.
class TsFileDirEdit : public TsCustomComboEdit
{
    Q_OBJECT

public:
    QString InitialDir;
    bool AcceptFiles = false;
    // Before the dialog: the name it starts with may be changed, or the
    // dialog cancelled (action false).
    std::function<void(QString& name, bool& action)> OnBeforeDialog;
    // After the dialog: the chosen name may be changed, or not taken (action false).
    std::function<void(QString& name, bool& action)> OnAfterDialog;

    void ButtonClick() override;

protected:
    TsFileDirEdit(QWidget* parent, int kind);
    // Asks for a name starting from start; nothing when cancelled.
    virtual std::optional<QString> AskName(const QString& start) = 0;
};

enum TsFileDialogKind { dkOpen, dkSave, dkOpenPicture, dkSavePicture };

// The file name edit: its button opens an open or save dialog.
class TsFilenameEdit : public TsFileDirEdit
{
    Q_OBJECT

public:
    explicit TsFilenameEdit(QWidget* parent = nullptr);

    QString FileName() const { return text(); }
    void SetFileName(const QString& value) { setText(value); }

    QString Filter = QStringLiteral("All files (*.*)|*.*");
    int FilterIndex = 1;
    QString DefaultExt;
    TsFileDialogKind DialogKind = dkOpen;
    QStringList HistoryList;

protected:
    std::optional<QString> AskName(const QString& start) override;
};

// The directory edit: its button opens a folder dialog ("Select directory").
class TsDirectoryEdit : public TsFileDirEdit
{
    Q_OBJECT

public:
    explicit TsDirectoryEdit(QWidget* parent = nullptr);

    bool MultipleDirs = false;
    bool NoChangeDir = false;
    QString Root = QStringLiteral("rfDesktop");

protected:
    std::optional<QString> AskName(const QString& start) override;
};

// A name that no file system would take: control characters or any of <>"|*?.
bool IsInvalidFileName(const QString& name);
