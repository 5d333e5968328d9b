/*
 * Makes the editor's icon buttons. SetButtonIcon gives a button an icon of a given square size,
 * and NewResetButton builds the disabled delete-icon button for a key.
 */
#include "editor/widgets/ResetButton.h"
#include "controls/widgets/sSpeedButton.h"
#include "editor/widgets/EditorIcons.h"

#include <QToolButton>

void SetButtonIcon(TsSpeedButton& button, const QIcon& icon, int side)
{
    button.setIcon(icon);
    button.setIconSize(QSize(side, side));
    // Look.IconRoom takes the same size as the icon.
    button.Look.IconRoom = button.iconSize();
}

QToolButton* NewResetButton(const QString& key)
{
    auto* button = new TsSpeedButton;
    SetButtonIcon(*button, EditorIcon(TEditorIcon::Remove));
    button->setToolTip(key);
    button->setAccessibleName(QStringLiteral("Reset ") + key);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    // Starts disabled; owners such as TImageField::LinkResetButton enable it once the key has a
    // value.
    button->setEnabled(false);
    return button;
}
