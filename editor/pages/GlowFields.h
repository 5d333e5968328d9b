#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QAbstractButton;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;
class TPagesHost;

// The glow images editor: builds the list of PNG images a section or a
// title-bar button glows with, and its inner margin.
class TFormGlowing : public QDialog
{
public:
    explicit TFormGlowing(TPagesHost& mainForm, QWidget* parent = nullptr);

    QStringList Lines() const;

    void sSpeedButton5Click(); // "Add"
    void sSpeedButton8Click(); // "Edit"
    void sSpeedButton9Click(); // "Remove"
    void ListBoxGlowClick();

    QListWidget* ListBoxGlow;
    QToolButton* sSpeedButton5;
    QToolButton* sSpeedButton8;
    QToolButton* sSpeedButton9;
    QSpinBox* sSpinEdit1;
    QLabel* sPanel1;
    QPushButton* sBitBtn1;
    QPushButton* sBitBtn2;

private:
    TPagesHost& mainForm_;
};

struct TGlowEditResult
{
    bool Accepted = false;
    int Count = 0;
};

// Runs the editor on the glow list under prefix in section of the skin
// document and, when accepted, rewrites the list there: the keys of the old
// length are removed before the new ones are written.
TGlowEditResult EditGlowImages(TPagesHost& form, const QString& section, const QString& prefix);

// The main window's glow image counts with their reset buttons: the
// section's on "Info", the title buttons' on " Glyphs 2 "; browsing opens the
// glow images editor on the section the count belongs to.
class TGlowFields
{
public:
    explicit TGlowFields(TPagesHost& form);
    TGlowFields(const TGlowFields&) = delete;
    TGlowFields& operator=(const TGlowFields&) = delete;

    void BrowseClick(QLineEdit* edit);
    void ResetClick(QAbstractButton* button);

    QLineEdit* ComboSectionGlowing;
    QToolButton* CheckSectionGlow;
    QLineEdit* ComboCloseGlowing;
    QToolButton* CheckCloseGlow;
    QLineEdit* ComboMaxGlowing;
    QToolButton* CheckMaxGlow;
    QLineEdit* ComboMinGlowing;
    QToolButton* CheckMinGlow;

private:
    struct Field
    {
        QLineEdit* edit;
        QToolButton* reset;
        QString prefix; // of the glow list's keys
    };

    void Add(QGridLayout* layout, int row, const QString& caption, QLineEdit*& edit, QToolButton*& reset,
             const char* editName, const char* resetName);
    QList<Field> Fields() const;
    // The section a glow property edits: the selected one while the sections
    // page is active, "GLOBALINFO" otherwise.
    QString Section() const;

    TPagesHost& form_;
};
