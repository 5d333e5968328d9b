#pragma once

#include "controls/core/ControlKinds.h"
#include "controls/widgets/sSpeedButton.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QResizeEvent>
#include <QSpinBox>
#include <QTimer>

#include <functional>
#include <string>

// Which arrow a timer button shows.
enum TsArrowKind { akNone, akUp, akDown, akLeft, akRight };

// A speed button that repeats its click while held: the first repeat comes
// 400 ms after the press, the next ones every 100 ms, as long as the left
// button stays down on it. It shows its arrow from its section's
// "GLYPHMASK", else the scroll buttons' arrow of that direction.
class TsTimerSpeedButton : public TsSpeedButton
{
    Q_OBJECT

public:
    static constexpr int FirstRepeatMs = 400;
    static constexpr int NextRepeatMs = 100;

    explicit TsTimerSpeedButton(QWidget* parent = nullptr, TsArrowKind arrow = akNone);

    // One tick of the repeat timer: later ticks come quicker, and each
    // clicks while the button is held.
    void RepeatTick();
    QTimer& RepeatTimer() { return repeatTimer_; }

    bool AutoRepeat = true;
    // Draws the dotted focus rectangle inset by 3 pixels.
    bool DrawFocusRect = false;
    TsArrowKind Arrow = akNone;

protected:
    void PaintCache(TBitmap& cache) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int ArrowGlyph() const;

    QTimer repeatTimer_;
    bool held_ = false;
};

// The pair of timer buttons of a spin edit or an up-down: up above down, or
// down at the left and up at the right when horizontal.
class TsSpinButton : public QWidget
{
    Q_OBJECT

public:
    explicit TsSpinButton(QWidget* parent = nullptr);

    TsTimerSpeedButton& UpButton() { return up_; }
    TsTimerSpeedButton& DownButton() { return down_; }
    Qt::Orientation Orientation() const { return orientation_; }
    virtual void SetOrientation(Qt::Orientation value);
    // The sections the two buttons wear.
    void SetButtonSections(const std::string& up, const std::string& down);

signals:
    void UpClick();
    void DownClick();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceButtons();

    Qt::Orientation orientation_ = Qt::Vertical;
    TsTimerSpeedButton up_;
    TsTimerSpeedButton down_;
};

// What both spin edits share, on the Qt spin box in between: the edit frame
// from the section with the section's colours, the skinned buttons in place
// of Qt's while a skin is active.
namespace SpinEditParts {
inline constexpr int ButtonWidth = 15;
void Init(QLineEdit& edit, TsSpinButton& buttons);
// Qt's buttons and frame without a skin; ours, and the text over the cache, with one.
void FollowSkin(QAbstractSpinBox& box, QLineEdit& edit, TsSpinButton& buttons, const TsControlSkin& skin, bool skinned);
// The buttons at the right inside the border, the text field left of them.
void Place(QAbstractSpinBox& box, QLineEdit& edit, TsSpinButton& buttons, const TsControlSkin& skin, bool skinned);
void PaintCache(TBitmap& cache, QAbstractSpinBox& box, const TsCommonData& skin, int state, TsDisabledKind kind);
} // namespace SpinEditParts

template <class SpinBox>
class TsBaseSpinEdit : public TsSkinnedControl<SpinBox>
{
public:
    explicit TsBaseSpinEdit(QWidget* parent) : TsSkinnedControl<SpinBox>(KindCode(TControlKind::Edit), parent), Button(this)
    {
        SpinEditParts::Init(*this->lineEdit(), Button);
        QObject::connect(&Button, &TsSpinButton::UpClick, this, [this] { Spin(1, OnUpClick); });
        QObject::connect(&Button, &TsSpinButton::DownClick, this, [this] { Spin(-1, OnDownClick); });
        this->FinishConstruction();
        SkinChanged();
    }

    // Typing is allowed; spinning stays possible without it.
    bool EditorEnabled() const { return !this->lineEdit()->isReadOnly(); }
    void SetEditorEnabled(bool value) { this->lineEdit()->setReadOnly(!value); }

    TsSpinButton Button;
    // Called after a spin button stepped the value.
    std::function<void()> OnUpClick;
    std::function<void()> OnDownClick;

protected:
    void PaintCache(TBitmap& cache) override
    {
        SpinEditParts::PaintCache(cache, *this, this->SkinData, this->StateIndex(), this->DisabledKind);
    }

    void SkinChanged() override
    {
        SpinEditParts::FollowSkin(*this, *this->lineEdit(), Button, this->SkinData, this->Skinned());
    }

    void resizeEvent(QResizeEvent* event) override
    {
        TsSkinnedControl<SpinBox>::resizeEvent(event);
        SpinEditParts::Place(*this, *this->lineEdit(), Button, this->SkinData, this->Skinned());
    }

private:
    void Spin(int steps, const std::function<void()>& then)
    {
        this->stepBy(steps);
        if (then)
            then();
    }
};

// The skinned integer spin edit.
class TsSpinEdit : public TsBaseSpinEdit<QSpinBox>
{
    Q_OBJECT

public:
    explicit TsSpinEdit(QWidget* parent = nullptr) : TsBaseSpinEdit(parent) {}
};

// The skinned spin edit of real numbers.
class TsDecimalSpinEdit : public TsBaseSpinEdit<QDoubleSpinBox>
{
    Q_OBJECT

public:
    explicit TsDecimalSpinEdit(QWidget* parent = nullptr);

    bool UseSystemDecSeparator() const { return useSystemDecSeparator_; }
    // The system's decimal separator, or "." whatever the system says.
    void SetUseSystemDecSeparator(bool value);

private:
    bool useSystemDecSeparator_ = true;
};
