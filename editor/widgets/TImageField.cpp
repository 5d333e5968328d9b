#include "editor/widgets/TImageField.h"
#include "controls/widgets/sSpeedButton.h"

#include "editor/ChooseImage.h"
#include "editor/widgets/ResetButton.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

// Lays out a read-only text field, a "..." browse button and a reset button in one row, and
// forwards their signals to the optional OnChange, OnBrowse and OnReset handlers. The field's text
// is the value. SetText writes it, and LinkResetButton brings the reset button in line with it
// when called.
TImageField::TImageField(const QString& key, QWidget* parent) : QWidget(parent), key_(key)
{
    Edit = new QLineEdit(ImageValueNone);
    // The user cannot type here; the value is set from code such as SetText.
    Edit->setReadOnly(true);
    Edit->setToolTip(key);
    ButtonBrowse = new TsSpeedButton;
    ButtonBrowse->setText(QStringLiteral("..."));
    ButtonBrowse->setToolTip(QStringLiteral("Choose ") + key);
    ButtonBrowse->setFocusPolicy(Qt::StrongFocus);
    CheckReset = NewResetButton(key);
    QHBoxLayout* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(Edit, 1);
    layout->addWidget(ButtonBrowse);
    layout->addWidget(CheckReset);
    setFocusProxy(Edit);

    // textChanged also fires for SetText, so OnChange runs for values set by code, but not when
    // the new text equals the shown one.
    connect(Edit, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            OnChange();
    });
    connect(ButtonBrowse, &QToolButton::clicked, this, [this] {
        if (OnBrowse)
            OnBrowse();
    });
    connect(CheckReset, &QToolButton::clicked, this, [this] {
        if (OnReset)
            OnReset();
    });
}

QString TImageField::Text() const { return Edit->text(); }

void TImageField::SetText(const QString& text)
{
    // SetText leaves the reset button as it is; LinkResetButton updates it separately.
    Edit->setText(text);
    // Values are read from their first character.
    Edit->setCursorPosition(0);
}

void TImageField::LinkResetButton()
{
    const QString text = Text();
    // The button is disabled for an empty text and for ImageValueNone, the absent value.
    CheckReset->setEnabled(!text.isEmpty() && text != ImageValueNone);
}
