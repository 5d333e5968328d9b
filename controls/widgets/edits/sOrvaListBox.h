#pragma once

#include "controls/widgets/edits/sEdit.h"

#include <QListWidget>

#include <functional>

// The skinned list box ("EDIT"): items of ItemHeight pixels, in Columns
// columns when set, with the skin's frame and scroll bars.
class TsOrvaListBox : public TsEditControl<QListWidget>
{
    Q_OBJECT

public:
    explicit TsOrvaListBox(QWidget* parent = nullptr);

    bool AutoComplete = true;
    int AutoCompleteDelay = 500;
    bool IntegralHeight = false;
    bool AutoHideScroll() const { return autoHideScroll_; }
    void SetAutoHideScroll(bool value);
    int Columns() const { return columns_; }
    void SetColumns(int value);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value);

    // The list was scrolled vertically.
    std::function<void()> OnVScroll;

    void keyboardSearch(const QString& search) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void Arrange();

    bool autoHideScroll_ = true;
    int columns_ = 0;
    int itemHeight_ = 16;
};

// The list box with the choice of single, multiple and extended selection.
class TsListBox : public TsOrvaListBox
{
    Q_OBJECT

public:
    explicit TsListBox(QWidget* parent = nullptr);

    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool value);
    bool ExtendedSelect() const { return extendedSelect_; }
    void SetExtendedSelect(bool value);

private:
    void FollowSelection();

    bool multiSelect_ = false;
    bool extendedSelect_ = true;
};
