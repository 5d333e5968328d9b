/*
 * Paints the combo box through the skin's cache: the edit background, then the drop-down button in
 * the state ButtonState works out, then the disabled look; a non-editable box gets its label drawn
 * over the cached picture afterwards. Pressing, releasing, showing and hiding the list set
 * popupShown_ and pressed_ and invalidate the cache, and the paint event also invalidates it when
 * the button's state has moved since the last paint. SkinChanged restyles the line edit and
 * rebuilds the list adapter, which showPopup also creates on demand. ReadOnly stops the list, keys
 * and wheel.
 */
#include "controls/widgets/edits/sComboBox.h"

#include "controls/core/ControlKinds.h"
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionComboBox>

TsCustomComboBox::TsCustomComboBox(QWidget* parent, int kind, int dropDownCount)
    : TsEditControl(kind, "COMBOBOX", parent)
{
    setMaxVisibleItems(dropDownCount);
}

int TsCustomComboBox::ButtonState() const
{
    // A showing list or a held button outranks hot, so state 2 wins over 1.
    if (popupShown_ || pressed_)
        return 2;
    return SkinData.IsHot() ? 1 : 0;
}

void TsCustomComboBox::SetAlignment(Qt::Alignment value)
{
    alignment_ = value;
    if (lineEdit())
        lineEdit()->setAlignment(value);
    update();
}

void TsCustomComboBox::PaintCache(TBitmap& cache)
{
    PaintEditCache(cache, SkinData, this, StateIndex(), BandWidth(), 0);
    PaintComboButton(cache, ButtonRect(), ButtonState(), isEnabled(), *SkinData.ActiveManager());
    if (!isEnabled())
        PaintDisabledLook(cache, DisabledKind, this);
}

void TsCustomComboBox::paintEvent(QPaintEvent* event)
{
    if (!Skinned()) {
        QComboBox::paintEvent(event);
        return;
    }
    if (SkinData.SkipsPaint(this))
        return;
    TakeStateColors(this, SkinData, StateIndex());
    // The button's state is part of the cache.
    if (cachedButtonState_ != ButtonState())
        SkinData.Invalidate(TRepaint::Leave);
    // Recorded after the check so only a change invalidates; the initial -1 matches no state, so
    // the first skinned paint always invalidates.
    cachedButtonState_ = ButtonState();
    TsSkinnedControl::paintEvent(event);
    // An editable box's line edit writes its own text; otherwise nothing would show the current
    // item over the cached background.
    if (!isEditable())
        PaintLabel();
}

// The current item's icon and text in the edit part as Qt lays them out,
// the text aligned by Alignment.
void TsCustomComboBox::PaintLabel()
{
    QPainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (!option.currentIcon.isNull()) {
        const QRect icon(field.left(), field.top() + (field.height() - option.iconSize.height()) / 2,
                         option.iconSize.width(), option.iconSize.height());
        option.currentIcon.paint(&painter, icon, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        // The text starts 5 pixels right of the icon.
        field.setLeft(icon.right() + 5);
    }
    const QColor text = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    painter.setPen(text);
    // One pixel of inset on each side keeps the text off the field's edges.
    painter.drawText(field.adjusted(1, 0, -1, 0), int(alignment_ | Qt::TextSingleLine), option.currentText);
}

void TsCustomComboBox::SkinChanged()
{
    TsEditControl::SkinChanged();
    if (lineEdit())
        WearSkinnedStyle(lineEdit(), Skinned());
    AttachList();
}

void TsCustomComboBox::AttachList()
{
    // The old adapter is dropped first, so an unskinned box ends with none.
    list_.Ptr().reset();
    if (Skinned())
        list_.Ptr() = TovMainWnd::Create<TovComboListWnd>(view(), false, "EDIT", SkinData.SkinManager(), nullptr);
}

void TsCustomComboBox::showPopup()
{
    if (ReadOnly)
        return;
    // The adapter is built lazily if none is attached while skinned.
    if (!list_ && Skinned())
        AttachList();
    // Set before Qt shows the list so the button repaints as pressed.
    popupShown_ = true;
    SkinData.Invalidate();
    QComboBox::showPopup();
}

void TsCustomComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // Cleared only after Qt has hidden the list, then the button repaints in its normal or hot
    // state.
    popupShown_ = false;
    SkinData.Invalidate();
}

void TsCustomComboBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        SkinData.Invalidate();
    }
    TsEditControl::mousePressEvent(event);
}

void TsCustomComboBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Any button's release clears the pressed state, not just the left one.
    pressed_ = false;
    SkinData.Invalidate();
    TsEditControl::mouseReleaseEvent(event);
}

void TsCustomComboBox::keyPressEvent(QKeyEvent* event)
{
    if (ReadOnly) {
        // Ignored, the key goes on to the parent rather than changing the choice.
        event->ignore();
        return;
    }
    TsEditControl::keyPressEvent(event);
}

void TsCustomComboBox::wheelEvent(QWheelEvent* event)
{
    if (ReadOnly) {
        event->ignore();
        return;
    }
    TsEditControl::wheelEvent(event);
}

// Shows up to 16 items in the drop-down list.
TsComboBox::TsComboBox(QWidget* parent) : TsCustomComboBox(parent, KindCode(TControlKind::Edit), 16)
{
    FinishEditConstruction();
}
