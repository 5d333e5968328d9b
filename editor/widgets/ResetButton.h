#pragma once

class QIcon;
class QString;
class QToolButton;
class TsSpeedButton;

// The small button with the delete icon that stands beside a value control
// and removes (or zeroes) its key. Its tool tip names the key it resets.
QToolButton* NewResetButton(const QString& key);

// Gives a skinned speed button the icon, painted over its skinned face at
// the screen's density, side pixels square.
void SetButtonIcon(TsSpeedButton& button, const QIcon& icon, int side = 16);
