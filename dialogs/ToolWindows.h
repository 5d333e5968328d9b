#pragma once

class QDialog;
class QWidget;
class TsButton;
class TsSkinProvider;

// A tool window's provider: the skin's dialog frame with the caption centred and no icon.
TsSkinProvider* ProvideToolSkin(QWidget& window);
// A skinned OK (accepts, the default button) or Cancel (rejects) button of the dialog.
TsButton* OkButtonOf(QDialog& dialog);
TsButton* CancelButtonOf(QDialog& dialog);
