#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class TsMemo;
class TsSkinManager;

// The states a control is shown in on the board, in column order.
enum class TBoardState { Normal, Hot, Pressed, Focused, Disabled };
QString BoardStateName(TBoardState state);

// The keys of a section a control reads in that state, with their values in
// the skin shown ("KEY=value"), then the images the section names.
QStringList SectionKeysRead(const TsSkinManager& skin, const std::string& section, TBoardState state);

// Every main control kind side by side in each state at once. The states are
// forced, not waited for: the board keeps the mouse and the keyboard away
// from its controls and sets each one's state again before it paints, so a
// reload or a passing mouse never changes what a cell shows. Clicking a
// control names its section and the keys it reads in the side panel.
class TStateBoard : public QWidget
{
    Q_OBJECT

public:
    explicit TStateBoard(const TsSkinManager& skin, QWidget* parent = nullptr);

    // The control shown for a kind (its row caption) in a state.
    QWidget* Control(const QString& kind, TBoardState state) const;
    // What the side panel says.
    QString InfoText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TCell
    {
        QString Kind;
        TBoardState State;
        QWidget* Control;
        std::function<std::string()> Section;
        std::function<void()> Force; // sets the forced state again
    };
    template <class TControl>
    void AddRow(const QString& kind, const std::function<TControl*()>& make,
                const std::function<void(TControl&)>& press);
    void AddCell(TCell cell, int row, int column);
    const TCell* CellOf(QObject* watched) const;
    void ShowInfo(const TCell& cell);

    const TsSkinManager& skin_;
    std::vector<TCell> cells_;
    TsMemo* info_ = nullptr;
    bool forcing_ = false;
};
