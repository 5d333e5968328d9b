/*
 * Lays out the skinned list box. A delegate forces every item to ItemHeight. Arrange switches
 * between a single plain column and a top-to-bottom flow that wraps into Columns equal columns,
 * and resizing redoes that layout. TsListBox maps MultiSelect and ExtendedSelect onto Qt's
 * selection modes.
 */
#include "controls/widgets/edits/sOrvaListBox.h"

#include "controls/core/ControlKinds.h"
#include <QStyledItemDelegate>

#include <algorithm>

namespace {


// Items of one height, as the list box sets it.
class TsItemHeightDelegate : public QStyledItemDelegate
{
public:
    TsItemHeightDelegate(const int& height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height_);
    }

private:
    // A reference to the list box's itemHeight_, so each size hint reads the current height after
    // SetItemHeight without a new delegate; the list box owns both the field and the delegate.
    const int& height_;
};

} // namespace

TsOrvaListBox::TsOrvaListBox(QWidget* parent) : TsEditControl(KindCode(TControlKind::ListBox), "EDIT", parent)
{
    resize(121, 97);
    setUniformItemSizes(true);
    setItemDelegate(new TsItemHeightDelegate(itemHeight_, this));
    FinishEditConstruction();
}

void TsOrvaListBox::SetAutoHideScroll(bool value)
{
    autoHideScroll_ = value;
    // When off, the vertical bar stays shown even when nothing needs scrolling.
    setVerticalScrollBarPolicy(value ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn);
}

void TsOrvaListBox::SetColumns(int value)
{
    columns_ = std::max(value, 0);
    Arrange();
}

void TsOrvaListBox::SetItemHeight(int value)
{
    // Heights below one pixel are raised to one.
    itemHeight_ = std::max(value, 1);
    Arrange();
}

void TsOrvaListBox::keyboardSearch(const QString& search)
{
    // With AutoComplete off, typed letters do not move the current item.
    if (AutoComplete)
        QListWidget::keyboardSearch(search);
}

void TsOrvaListBox::scrollContentsBy(int dx, int dy)
{
    TsEditControl::scrollContentsBy(dx, dy);
    if (dy != 0 && OnVScroll)
        OnVScroll();
}

void TsOrvaListBox::resizeEvent(QResizeEvent* event)
{
    TsEditControl::resizeEvent(event);
    if (columns_ > 0)
        Arrange();
}

// Columns flow top to bottom and wrap into the next column, each a
// Columns-th of the width.
void TsOrvaListBox::Arrange()
{
    setFlow(QListView::TopToBottom);
    setWrapping(columns_ > 0);
    // Example: a 200-pixel viewport with 3 columns gives cells 66 wide and ItemHeight tall; the
    // max keeps the width at 1 or more when the viewport is narrower than Columns, and Columns 0
    // clears the grid.
    setGridSize(columns_ > 0 ? QSize(std::max(viewport()->width() / columns_, 1), itemHeight_) : QSize());
    doItemsLayout();
}

TsListBox::TsListBox(QWidget* parent) : TsOrvaListBox(parent)
{
    FollowSelection();
}

void TsListBox::SetMultiSelect(bool value)
{
    multiSelect_ = value;
    FollowSelection();
}

void TsListBox::SetExtendedSelect(bool value)
{
    extendedSelect_ = value;
    FollowSelection();
}

void TsListBox::FollowSelection()
{
    // Without MultiSelect, ExtendedSelect has no effect.
    if (!multiSelect_)
        setSelectionMode(QAbstractItemView::SingleSelection);
    else
        setSelectionMode(extendedSelect_ ? QAbstractItemView::ExtendedSelection : QAbstractItemView::MultiSelection);
}
