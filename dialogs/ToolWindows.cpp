/*
 * Builders that give tool dialogs the skin's DIALOG frame and skinned OK and Cancel buttons; each
 * new object is parented to the window, which owns and deletes it.
 */
#include "dialogs/ToolWindows.h"

#include "controls/widgets/sButton.h"
#include "controls/form/sSkinProvider.h"

#include <QDialog>

TsSkinProvider* ProvideToolSkin(QWidget& window)
{
    auto* provider = new TsSkinProvider(&window);
    provider->SkinData.SetSkinSection("DIALOG");
    provider->CaptionAlignment = taCenter;
    provider->ShowAppIcon = false;
    return provider;
}

TsButton* OkButtonOf(QDialog& dialog)
{
    auto* button = new TsButton(&dialog);
    button->setText(QStringLiteral("OK"));
    button->setDefault(true);
    // A click ends the dialog's exec with Accepted; the Cancel button below ends it with Rejected.
    QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
    return button;
}

TsButton* CancelButtonOf(QDialog& dialog)
{
    auto* button = new TsButton(&dialog);
    button->setText(QStringLiteral("Cancel"));
    QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::reject);
    return button;
}
