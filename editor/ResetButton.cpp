/*
 * Builds the reset button placed beside a value control: a discard icon, the key as tooltip and
 * accessible name, disabled at first.
 */
#include "editor/ResetButton.h"
#include "controls/sSpeedButton.h"

#include <QApplication>
#include <QStyle>
#include <QToolButton>

QToolButton* NewResetButton(const QString& key)
{
    QToolButton* button = new TsSpeedButton;
    button->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogDiscardButton));
    button->setToolTip(key);
    button->setAccessibleName(QStringLiteral("Reset ") + key);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setEnabled(false);
    return button;
}
