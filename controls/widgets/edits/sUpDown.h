#pragma once

#include "controls/widgets/edits/sSpinEdit.h"

#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <string>

// Which side of its associated edit the up-down stands on.
enum TUDAlignButton { udLeft, udRight };

// The skinned up-down: two repeating buttons in the scroll buttons'
// sections ("SCROLLBTNTOP" / "SCROLLBTNBOTTOM", or "SCROLLBTNLEFT" /
// "SCROLLBTNRIGHT" when horizontal), or both in ButtonSkin. It keeps a
// position between Min and Max and shows it in its associated edit.
class TsUpDown : public TsSpinButton
{
    Q_OBJECT

public:
    explicit TsUpDown(QWidget* parent = nullptr);

    void SetOrientation(Qt::Orientation value) override;
    const std::string& ButtonSkin() const { return buttonSkin_; }
    void SetButtonSkin(const std::string& value);
    int Position() const { return position_; }
    void SetPosition(int value);
    QLineEdit* Associate() const { return associate_; }
    // Places the up-down beside the edit (AlignButton) and shows the position in it.
    void SetAssociate(QLineEdit* edit);
    // One step up (+1) or down (-1) by Increment, wrapping or stopping at the
    // ends; OnChangingEx may refuse it.
    void Step(int direction);

    int Min = 0;
    int Max = 100;
    int Increment = 1;
    bool Wrap = false;
    bool Thousands = true;
    bool ArrowKeys = true;
    // The button that cannot move further shows disabled.
    bool ShowInaccessibility = true;
    TUDAlignButton AlignButton = udRight;
    // Asked before the position changes to newValue; false keeps it.
    std::function<bool(int newValue, int direction)> OnChangingEx;

signals:
    void Changed(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateSections();
    void ShowPosition();
    void UpdateAccess();

    std::string buttonSkin_;
    int position_ = 0;
    QPointer<QLineEdit> associate_;
};
