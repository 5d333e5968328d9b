#pragma once

#include "controls/adapters/ovEditWnd.h"
#include "controls/widgets/edits/sEdit.h"

#include <QComboBox>

// The skinned combo box: its edit part painted as an edit in its section
// ("COMBOBOX"), the drop-down button as an item of "COMBOBTN" in its own
// state (2 while the list shows or the mouse holds it, 1 while active) with
// the "COMBOBOX" glyph centred; Qt writes the text. The drop-down list is
// skinned too.
class TsCustomComboBox : public TsEditControl<QComboBox>
{
    Q_OBJECT

public:
    // The drop-down button's state: 0 normal, 1 hot, 2 pressed.
    int ButtonState() const;
    TRect ButtonRect() const { return ComboButtonRect(SkinData, size()); }
    TovComboListWnd* ListAdapter() const { return list_.get(); }

    // A read-only combo box keeps its choice: no list, keys or wheel change it.
    bool ReadOnly = false;
    Qt::Alignment Alignment() const { return alignment_; }
    void SetAlignment(Qt::Alignment value);

    void showPopup() override;
    void hidePopup() override;

protected:
    TsCustomComboBox(QWidget* parent, int kind, int dropDownCount);
    void PaintCache(TBitmap& cache) override;
    void paintEvent(QPaintEvent* event) override;
    void SkinChanged() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void AttachList();
    void PaintLabel();

    TovOwnedAdapter<TovComboListWnd> list_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    bool popupShown_ = false;
    bool pressed_ = false;
    int cachedButtonState_ = -1;
};

class TsComboBox : public TsCustomComboBox
{
    Q_OBJECT

public:
    explicit TsComboBox(QWidget* parent = nullptr);
};
