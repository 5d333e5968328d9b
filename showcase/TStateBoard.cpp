/*
 * Builds the state board: a grid with one row per control kind and one column per state, beside a
 * read-only memo. AddRow makes a fresh control for each column, applies that state's setup and
 * builds its Force function, then AddCell places it, takes focus away from it and its child
 * widgets, and installs the board as their event filter. eventFilter then swallows input to those
 * controls, runs Force again before each paint of a cell's control, and on a mouse press writes
 * the cell's section and keys into the memo. forcing_ lets events raised by Force itself pass the
 * filter untouched.
 */
#include "showcase/TStateBoard.h"

#include "controls/widgets/sButton.h"
#include "controls/widgets/sCheckBox.h"
#include "controls/widgets/edits/sComboBox.h"
#include "controls/widgets/edits/sEdit.h"
#include "controls/widgets/sGroupBox.h"
#include "controls/widgets/sLabel.h"
#include "controls/widgets/edits/sMemo.h"
#include "controls/widgets/edits/sOrvaListBox.h"
#include "controls/widgets/sPageControl.h"
#include "controls/widgets/sPanel.h"
#include "controls/widgets/sRadioButton.h"
#include "controls/widgets/edits/sSpinEdit.h"
#include "controls/widgets/sTrackBar.h"
#include "engine/SectionKeys.h"
#include "engine/sSkinManager.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>

namespace {

// Column 0 holds the row captions, so the state at index i sits in grid column i + 1.
constexpr TBoardState boardStates[] = {TBoardState::Normal, TBoardState::Hot, TBoardState::Pressed,
                                       TBoardState::Focused, TBoardState::Disabled};
constexpr int infoWidth = 200;

// The events that would change a forced state: the mouse, the keyboard and focus.
bool IsInputEvent(QEvent::Type type)
{
    // Paint is not listed, so the filter lets it through after re-forcing the state.
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// Hot on a page control is a tab under the mouse: the tab bar learns it from a move.
void HoverTab(TsPageControl& pages, int index)
{
    TsTabBar* tabs = pages.Tabs();
    const QPointF at = tabs->tabRect(index).center();
    // The move is placed at the tab's centre with its matching global position and sent at once,
    // so the tab bar updates its hovered tab before the paint continues.
    QMouseEvent move(QEvent::MouseMove, at, tabs->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tabs, &move);
}

} // namespace

QString BoardStateName(TBoardState state)
{
    switch (state) {
    case TBoardState::Normal:
        return QStringLiteral("Normal");
    case TBoardState::Hot:
        return QStringLiteral("Hot");
    case TBoardState::Pressed:
        return QStringLiteral("Pressed");
    case TBoardState::Focused:
        return QStringLiteral("Focused");
    case TBoardState::Disabled:
        return QStringLiteral("Disabled");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

QStringList SectionKeysRead(const TsSkinManager& skin, const std::string& section, TBoardState state)
{
    // Hot, Pressed and Focused pass 1 and Normal and Disabled pass 0; only Focused sets the fourth
    // argument.
    const bool hot = state == TBoardState::Hot || state == TBoardState::Pressed || state == TBoardState::Focused;
    const std::vector<TSectionKey> keys =
        SectionKeysRead(skin, section, hot ? 1 : 0, state == TBoardState::Focused, nullptr);
    if (keys.empty())
        return {QStringLiteral("(the skin has no such section)")};
    QStringList lines;
    for (const TSectionKey& key : keys)
        lines.append(key.Image ? QStringLiteral("image ") + QString::fromStdString(key.Key)
                               : QString::fromStdString(key.Key + '=' + key.Value));
    return lines;
}

TStateBoard::TStateBoard(const TsSkinManager& skin, QWidget* parent) : QWidget(parent), skin_(skin)
{
    setObjectName(QStringLiteral("State board"));
    auto* layout = new QHBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid, 1);
    info_ = new TsMemo;
    info_->setObjectName(QStringLiteral("StateBoardInfo"));
    info_->setReadOnly(true);
    info_->setPlainText(QStringLiteral("Click a control to see its section and the keys it reads."));
    info_->setFixedWidth(infoWidth);
    layout->addWidget(info_);
    for (int column = 0; column < int(std::size(boardStates)); ++column)
        grid->addWidget(new TsLabel(BoardStateName(boardStates[column])), 0, column + 1);

    // noPress serves kinds without a pressed look: their Pressed cell shows only the hot preview.
    const auto noPress = [](auto&) {};
    // Check and radio buttons share this through QAbstractButton; the plain button gets its own
    // lambda.
    const auto pushDown = [](QAbstractButton& button) { button.setDown(true); };
    AddRow<TsButton>(QStringLiteral("Button"), [] { return new TsButton(QStringLiteral("Button")); },
                     [](TsButton& button) { button.setDown(true); });
    AddRow<TsCheckBox>(QStringLiteral("Check box"), [] { return new TsCheckBox(QStringLiteral("Check box")); },
                       pushDown);
    AddRow<TsRadioButton>(QStringLiteral("Radio button"),
                          [] { return new TsRadioButton(QStringLiteral("Radio button")); }, pushDown);
    AddRow<TsEdit>(QStringLiteral("Edit"), [] {
        auto* edit = new TsEdit;
        edit->setText(QStringLiteral("Edit"));
        return edit;
    }, noPress);
    AddRow<TsComboBox>(QStringLiteral("Combo box"), [] {
        auto* combo = new TsComboBox;
        combo->addItems({QStringLiteral("Combo box"), QStringLiteral("Second")});
        return combo;
    }, noPress);
    AddRow<TsListBox>(QStringLiteral("List box"), [] {
        auto* list = new TsListBox;
        list->addItems({QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")});
        list->setFixedSize(100, 56);
        return list;
    }, noPress);
    AddRow<TsTrackBar>(QStringLiteral("Track bar"), [] {
        auto* bar = new TsTrackBar(Qt::Horizontal);
        bar->setValue(40);
        bar->setFixedSize(110, 32);
        return bar;
    }, [](TsTrackBar& bar) { bar.setSliderDown(true); });
    AddRow<TsPageControl>(QStringLiteral("Tab"), [] {
        auto* pages = new TsPageControl;
        for (const char* caption : {"First", "Second"})
            pages->addTab(new TsTabSheet, QString::fromLatin1(caption));
        pages->setFixedSize(120, 56);
        return pages;
    }, [](TsPageControl& pages) { pages.setCurrentIndex(1); });
    AddRow<TsSpinEdit>(QStringLiteral("Spin edit"), [] {
        auto* spin = new TsSpinEdit;
        spin->setValue(42);
        spin->setFixedSize(80, 22);
        return spin;
    }, noPress);
    AddRow<TsGroupBox>(QStringLiteral("Group box"), [] {
        auto* group = new TsGroupBox(QStringLiteral("Group"));
        group->setFixedSize(100, 50);
        return group;
    }, noPress);
    AddRow<TsPanel>(QStringLiteral("Panel"), [] {
        auto* panel = new TsPanel;
        panel->SetCaption(QStringLiteral("Panel"));
        panel->setFixedSize(100, 36);
        return panel;
    }, noPress);
    // An empty stretching row below the last one keeps the rows packed at the top.
    grid->setRowStretch(grid->rowCount(), 1);
}

// One row: the kind's caption with its section, then one control per state.
// press shows the kind's pressed look where it has one; the others show
// their hot look when pressed, as the mouse held on them would.
template <class TControl>
void TStateBoard::AddRow(const QString& kind, const std::function<TControl*()>& make,
                         const std::function<void(TControl&)>& press)
{
    // The grid is found as the first item of the board's layout, which the constructor adds before
    // the memo.
    auto* grid = static_cast<QGridLayout*>(static_cast<QHBoxLayout*>(layout())->itemAt(0)->layout());
    // The next free row: with only the header present rowCount is 1, so the first kind lands on
    // row 1.
    const int row = grid->rowCount();
    auto* caption = new TsLabel;
    grid->addWidget(caption, row, 0);
    for (int column = 0; column < int(std::size(boardStates)); ++column) {
        const TBoardState state = boardStates[column];
        TControl* control = make();
        // Set again from each new control; the last column's control gives the final text.
        caption->setText(kind + QStringLiteral("\n") + QString::fromStdString(control->SkinData.SkinSection()));
        // The no-op stays for Normal, Disabled, and Focused on controls that take no focus.
        std::function<void()> force = [] {};
        switch (state) {
        case TBoardState::Hot:
            if constexpr (std::is_same_v<TControl, TsPageControl>)
                force = [control] { HoverTab(*control, 1); };
            else
                force = [control] { control->SkinData.PreviewHot(); };
            break;
        case TBoardState::Pressed:
            // The press itself is applied once here; later paints re-apply only the hot preview.
            press(*control);
            force = [control] { control->SkinData.PreviewHot(); };
            break;
        // The focus policy is read here, before AddCell sets every cell to NoFocus; read
        // afterwards, every control would get the normal look.
        case TBoardState::Focused:
            // A control that never takes the focus shows its normal look.
            if (control->focusPolicy() != Qt::NoFocus)
                force = [control] { control->SkinData.PreviewFocused(); };
            break;
        case TBoardState::Disabled:
            control->setEnabled(false);
            break;
        case TBoardState::Normal:
            break;
        }
        // Section is read through the control when clicked, not stored as text.
        AddCell({kind, state, control, [control] { return control->SkinData.SkinSection(); }, force}, row, column + 1);
    }
}

void TStateBoard::AddCell(TCell cell, int row, int column)
{
    auto* grid = static_cast<QGridLayout*>(static_cast<QHBoxLayout*>(layout())->itemAt(0)->layout());
    grid->addWidget(cell.Control, row, column, Qt::AlignLeft | Qt::AlignVCenter);
    // No focus and a filter on every child too, since input to an inner part goes to that part
    // rather than to the cell's control.
    cell.Control->setFocusPolicy(Qt::NoFocus);
    cell.Control->installEventFilter(this);
    for (QWidget* part : cell.Control->findChildren<QWidget*>()) {
        part->setFocusPolicy(Qt::NoFocus);
        part->installEventFilter(this);
    }
    // Raised so that events Force sends, such as the tab-hover mouse move, pass the filter instead
    // of being swallowed as input.
    forcing_ = true;
    cell.Force();
    forcing_ = false;
    cells_.push_back(std::move(cell));
}

const TStateBoard::TCell* TStateBoard::CellOf(QObject* watched) const
{
    // Walking up the parents maps an event on an inner part to its cell; the first cell in build
    // order that matches wins.
    for (const TCell& cell : cells_)
        for (QObject* object = watched; object; object = object->parent())
            if (object == cell.Control)
                return &cell;
    return nullptr;
}

// Returns null when no cell has that kind and state.
QWidget* TStateBoard::Control(const QString& kind, TBoardState state) const
{
    for (const TCell& cell : cells_)
        if (cell.Kind == kind && cell.State == state)
            return cell.Control;
    return nullptr;
}

QString TStateBoard::InfoText() const { return info_->toPlainText(); }

void TStateBoard::ShowInfo(const TCell& cell)
{
    const std::string section = cell.Section();
    // For a check box in the Pressed column the first line reads "Check box, pressed".
    QStringList lines{cell.Kind + QStringLiteral(", ") + BoardStateName(cell.State).toLower(),
                      QStringLiteral("Section: ") + QString::fromStdString(section), QString()};
    lines << SectionKeysRead(skin_, section, cell.State);
    info_->setPlainText(lines.join(u'\n'));
}

bool TStateBoard::eventFilter(QObject* watched, QEvent* event)
{
    // Events raised during Force pass straight through.
    if (forcing_)
        return false;
    const TCell* cell = CellOf(watched);
    if (!cell)
        return false;
    // Only a paint of the cell's own control re-forces, and returning false lets that paint go on
    // with the state set.
    if (event->type() == QEvent::Paint && watched == cell->Control) {
        forcing_ = true;
        cell->Force();
        forcing_ = false;
        return false;
    }
    // The press fills the memo and, being input, is then swallowed below.
    if (event->type() == QEvent::MouseButtonPress)
        ShowInfo(*cell);
    return IsInputEvent(event->type());
}
