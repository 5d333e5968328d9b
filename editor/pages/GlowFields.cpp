/*
 * Edits glow image lists. The dialog edits an ordered list of image values plus a margin.
 * EditGlowImages loads that list from a section's own keys and writes it back with unguarded Put
 * and Remove. TGlowFields puts four read-only count fields, each with a reset button, on the main
 * window's pages. A list under prefix P uses the keys P (the count), P0 to Pn-1, and PMARGIN.
 * Browse and reset first find the field whose widget was used, then resolve the section, then wrap
 * their edit in a TEditStep.
 */
#include "editor/pages/GlowFields.h"
#include "editor/widgets/EditorIcons.h"
#include "editor/widgets/ResetButton.h"
#include "controls/widgets/sSpeedButton.h"
#include "editor/widgets/NamedWidget.h"

#include "editor/ChooseImage.h"
#include "editor/pages/PagesHost.h"
#include "editor/document/TSkinDocument.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>

namespace {

const QString globalInfoSection = QStringLiteral("GLOBALINFO");




QToolButton* speedButton(const char* name, const QString& caption)
{
    QToolButton* button = Named(new TsSpeedButton, name);
    button->setText(caption);
    button->setAutoRaise(true);
    return button;
}

// For example, indexedKey("GLOW", 2) gives "GLOW2".
QString indexedKey(const QString& prefix, int index) { return prefix + QString::number(index); }

// Removes the count key and the keys of its images.
void DeleteGlowImages(TSkinDocument& skin, const QString& section, const QString& prefix, int count)
{
    // This removes P0 to Pcount-1 and then the count key P. The margin key is left for the caller.
    for (int index = 0; index < count; ++index)
        skin.Remove(section, indexedKey(prefix, index));
    skin.Remove(section, prefix);
}

// The page's own box layout, made when the page has none yet.
QBoxLayout* PageLayout(QWidget* page)
{
    // An existing box layout is reused, so the added fields join the page's own controls.
    if (QBoxLayout* layout = qobject_cast<QBoxLayout*>(page->layout()))
        return layout;
    return new QVBoxLayout(page);
}

} // namespace

TFormGlowing::TFormGlowing(TPagesHost& mainForm, QWidget* parent) : QDialog(parent), mainForm_(mainForm)
{
    setObjectName(QStringLiteral("FormGlowing"));
    setWindowTitle(QStringLiteral("FormGlowing"));
    setFixedSize(518, 281);

    QHBoxLayout* layout = new QHBoxLayout(this);
    QVBoxLayout* left = new QVBoxLayout;
    ListBoxGlow = Named(new QListWidget, "ListBoxGlow");
    left->addWidget(ListBoxGlow, 1);
    QHBoxLayout* buttons = new QHBoxLayout;
    sSpeedButton5 = speedButton("sSpeedButton5", QStringLiteral("Add"));
    sSpeedButton8 = speedButton("sSpeedButton8", QStringLiteral("Edit"));
    sSpeedButton9 = speedButton("sSpeedButton9", QStringLiteral("Remove"));
    // Edit and Remove start disabled; ListBoxGlowClick enables them once a line is selected.
    sSpeedButton8->setEnabled(false);
    sSpeedButton9->setEnabled(false);
    buttons->addWidget(sSpeedButton5);
    buttons->addWidget(sSpeedButton8);
    buttons->addWidget(sSpeedButton9);
    left->addLayout(buttons);
    QHBoxLayout* margin = new QHBoxLayout;
    sSpinEdit1 = Named(new QSpinBox, "sSpinEdit1");
    // The spin box takes the full int range, so any stored margin is shown without being clamped.
    sSpinEdit1->setRange(INT_MIN, INT_MAX);
    sSpinEdit1->setValue(1);
    margin->addWidget(new QLabel(QStringLiteral("Internal margin (px)")));
    margin->addWidget(sSpinEdit1);
    left->addLayout(margin);
    layout->addLayout(left, 3);

    QVBoxLayout* right = new QVBoxLayout;
    sPanel1 = Named(new QLabel(QStringLiteral("Preview")), "sPanel1");
    sPanel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    sPanel1->setAlignment(Qt::AlignCenter);
    right->addWidget(sPanel1, 1);
    sBitBtn1 = Named(new QPushButton(QStringLiteral("OK")), "sBitBtn1");
    sBitBtn2 = Named(new QPushButton(QStringLiteral("Cancel")), "sBitBtn2");
    right->addWidget(sBitBtn1);
    right->addWidget(sBitBtn2);
    layout->addLayout(right, 2);

    connect(sSpeedButton5, &QToolButton::clicked, this, [this] { sSpeedButton5Click(); });
    connect(sSpeedButton8, &QToolButton::clicked, this, [this] { sSpeedButton8Click(); });
    connect(sSpeedButton9, &QToolButton::clicked, this, [this] { sSpeedButton9Click(); });
    connect(ListBoxGlow, &QListWidget::itemSelectionChanged, this, [this] { ListBoxGlowClick(); });
    connect(sBitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(sBitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

QStringList TFormGlowing::Lines() const
{
    QStringList lines;
    for (int row = 0; row < ListBoxGlow->count(); ++row)
        lines.append(ListBoxGlow->item(row)->text());
    return lines;
}

void TFormGlowing::sSpeedButton5Click()
{
    const QString value = ChooseImageValue(mainForm_, QString(), itisaGlow);
    // An empty or "N/A" choice adds no line.
    if (!value.isEmpty() && value != ImageValueNone)
        ListBoxGlow->addItem(value);
}

void TFormGlowing::sSpeedButton8Click()
{
    QListWidgetItem* item = ListBoxGlow->currentItem();
    // The chooser starts from the selected line's text, and its result replaces that text.
    if (item && item->isSelected())
        item->setText(ChooseImageValue(mainForm_, item->text(), itisaGlow));
}

void TFormGlowing::sSpeedButton9Click()
{
    QListWidgetItem* item = ListBoxGlow->currentItem();
    if (item && item->isSelected())
        delete item;
    // No line is selected after a removal.
    ListBoxGlow->setCurrentItem(nullptr);
    // After a removal, current item and selection are both cleared, and ListBoxGlowClick then
    // disables Edit and Remove.
    ListBoxGlow->clearSelection();
    ListBoxGlowClick();
}

void TFormGlowing::ListBoxGlowClick()
{
    const bool selected = !ListBoxGlow->selectedItems().isEmpty();
    sSpeedButton8->setEnabled(selected);
    sSpeedButton9->setEnabled(selected);
}

TGlowEditResult EditGlowImages(TPagesHost& form, const QString& section, const QString& prefix)
{
    TSkinDocument& skin = form.Document();
    // With no open skin the default result is returned (Accepted false) and no dialog opens.
    if (!skin.IsOpen())
        return {};
    const QString marginKey = prefix + QStringLiteral("MARGIN");

    TFormGlowing window(form, form.HostWindow());
    // Only the section's own keys are read, without inheritance, so the list shows what this
    // section itself holds.
    const int count = skin.ReadOwnInteger(section, prefix, 0);
    for (int index = 0; index < count; ++index)
        window.ListBoxGlow->addItem(skin.ReadOwn(section, indexedKey(prefix, index), QString()));
    window.sSpinEdit1->setValue(skin.ReadOwnInteger(section, marginKey, 1));
    // Cancelling returns before anything is written.
    if (!AppDialogs().ExecWindow(window))
        return {};

    const QStringList lines = window.Lines();
    // The count is read again after the dialog closes. Old keys are removed before the new ones
    // are written so a shorter list leaves no stale images. For example, old count 5 and new count
    // 2 removes P0 to P4 and P, then writes P=2, P0 and P1.
    const int oldCount = skin.ReadOwnInteger(section, prefix, 0);
    if (oldCount > 0)
        DeleteGlowImages(skin, section, prefix, oldCount);
    // The count is written even for an empty list, so accepting no lines leaves P=0 rather than no
    // key.
    skin.Put(section, prefix, QString::number(lines.size()));
    for (int index = 0; index < lines.size(); ++index)
        skin.Put(section, indexedKey(prefix, index), lines[index]);
    skin.Put(section, marginKey, QString::number(window.sSpinEdit1->value()));
    return {true, int(lines.size())};
}

TGlowFields::TGlowFields(TPagesHost& form) : form_(form)
{
    QGridLayout* section = new QGridLayout;
    Add(section, 0, QStringLiteral("Glow effect images count (Png) : "), ComboSectionGlowing, CheckSectionGlow,
        "ComboSectionGlowing", "CheckSectionGlow");
    // The section's glow count goes at the top of the Info page.
    PageLayout(form.Sheet(TPageSheet::Info))->insertLayout(0, section);

    QGroupBox* titleButtons = Named(new QGroupBox(QStringLiteral("Glow effect images (PNG)")), "GroupBoxGlow");
    QGridLayout* buttons = new QGridLayout(titleButtons);
    Add(buttons, 0, QStringLiteral("Frames count :   Close button : "), ComboCloseGlowing, CheckCloseGlow,
        "ComboCloseGlowing", "CheckCloseGlow");
    Add(buttons, 1, QStringLiteral("Maximize : "), ComboMaxGlowing, CheckMaxGlow, "ComboMaxGlowing", "CheckMaxGlow");
    Add(buttons, 2, QStringLiteral("Minimize : "), ComboMinGlowing, CheckMinGlow, "ComboMinGlowing", "CheckMinGlow");
    // The title-button counts share one group box, added at the end of the Glyphs 2 page.
    PageLayout(form.Sheet(TPageSheet::Glyphs2))->addWidget(titleButtons);
}

void TGlowFields::Add(QGridLayout* layout, int row, const QString& caption, QLineEdit*& edit, QToolButton*& reset,
                      const char* editName, const char* resetName)
{
    // The field starts as "N/A" and is read-only; only the browse action and the reset button
    // change its text.
    edit = Named(new QLineEdit(ImageValueNone), editName);
    edit->setReadOnly(true);
    QAction* browse =
        edit->addAction(EditorIcon(TEditorIcon::ChooseFile), QLineEdit::TrailingPosition);
    QLineEdit* const field = edit;
    // The lambda captures the field so BrowseClick can tell which of the four lists to edit. The
    // host window is the connection's context object.
    QObject::connect(browse, &QAction::triggered, form_.HostWindow(), [this, field] { BrowseClick(field); });
    auto* skinned = Named(new TsSpeedButton, resetName);
    SetButtonIcon(*skinned, EditorIcon(TEditorIcon::Restore));
    reset = skinned;
    reset->setAutoRaise(true);
    // The reset button stays disabled until a browse produces a count.
    reset->setEnabled(false);
    QToolButton* const button = reset;
    QObject::connect(reset, &QToolButton::clicked, form_.HostWindow(), [this, button] { ResetClick(button); });
    layout->addWidget(new QLabel(caption), row, 0);
    layout->addWidget(edit, row, 1);
    layout->addWidget(reset, row, 2);
}

QList<TGlowFields::Field> TGlowFields::Fields() const
{
    // Each field pairs its widgets with the key prefix of its list. BrowseClick and ResetClick
    // find a field by comparing widget pointers.
    return {{ComboSectionGlowing, CheckSectionGlow, QStringLiteral("GLOW")},
            {ComboCloseGlowing, CheckCloseGlow, QStringLiteral("BICONCLOSEGLOW")},
            {ComboMaxGlowing, CheckMaxGlow, QStringLiteral("BICONMAXGLOW")},
            {ComboMinGlowing, CheckMinGlow, QStringLiteral("BICONMINGLOW")}};
}

QString TGlowFields::Section() const
{
    // Any tab other than the sections page edits GLOBALINFO.
    if (form_.MainTabs()->currentWidget() != form_.Sheet(TPageSheet::Sections))
        return globalInfoSection;
    const QList<QListWidgetItem*> selected = form_.SectionList()->selectedItems();
    // With no section selected the result is empty, and browse or reset then leave the skin
    // untouched.
    return selected.isEmpty() ? QString() : selected.constFirst()->text();
}

void TGlowFields::BrowseClick(QLineEdit* edit)
{
    for (const Field& field : Fields()) {
        if (field.edit != edit)
            continue;
        const QString section = Section();
        if (section.isEmpty())
            return;
        const TGlowEditResult result = EditGlowImages(form_, section, field.prefix);
        if (!result.Accepted)
            return;
        // EditGlowImages has already put the keys in. The step only has to live across the Save
        // below, which records the change as one history step.
        const TEditStep step(form_.Document(), section + QLatin1Char(' ') + field.prefix + QStringLiteral(" images"));
        // A count of 0 shows "N/A", and the reset button is left as it was.
        if (result.Count > 0) {
            edit->setText(QString::number(result.Count));
            field.reset->setEnabled(true);
        } else {
            edit->setText(ImageValueNone);
        }
        // The Puts are unguarded, so this handler saves and then says the skin changed; Changed
        // may still be held back by the document's guards.
        form_.Document().Save();
        form_.Document().Changed();
        return;
    }
}

void TGlowFields::ResetClick(QAbstractButton* button)
{
    for (const Field& field : Fields()) {
        if (field.reset != button)
            continue;
        // The field shows "N/A" even when no skin is open or no section is selected.
        field.edit->setText(ImageValueNone);
        const QString section = Section();
        TSkinDocument& skin = form_.Document();
        if (skin.IsOpen() && !section.isEmpty()) {
            const QString marginKey = field.prefix + QStringLiteral("MARGIN");
            const int count = skin.ReadOwnInteger(section, field.prefix, 0);
            // A lone margin key is an edit too: it must reach the file.
            const bool changed = count > 0 || skin.ValueExists(section, marginKey);
            // The step covers the removals and the Changed call, so whatever they lead to being
            // saved forms one named step.
            const TEditStep step(skin, section + QLatin1Char(' ') + field.prefix + QStringLiteral(" reset"));
            if (count > 0)
                DeleteGlowImages(skin, section, field.prefix, count);
            // The margin key is removed even when the count was 0.
            skin.Remove(section, marginKey);
            if (changed)
                skin.Changed();
        }
        // The reset button is disabled whether or not the skin held anything for this list.
        button->setEnabled(false);
        return;
    }
}
