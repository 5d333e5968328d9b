/*
 * Provides the colour box and the combo box with images. The colour box keeps colors_ parallel to
 * its items: item i shows colors_[i], and the extra "Custom..." item sits at index colors_.size().
 * FillColors rebuilds every item from the standard list and OnGetColors, keeping the selected
 * colour where it can; lastIndex_ remembers the last accepted item so a cancelled custom choice
 * can be undone. SetSelected appends unknown colours just before "Custom...". The image combo box
 * stores each item's image index in its own data role, so icons can be rebuilt whenever the image
 * list changes.
 */
#include "controls/widgets/edits/sComboBoxes.h"

#include "controls/core/ControlKinds.h"
#include "controls/core/ovOrvaImageList.h"
#include "platform/Dialogs.h"
#include "render/BitmapImage.h"

#include <QIcon>
#include <QPixmap>

#include <algorithm>

namespace {

// One above Qt::UserRole, where addItem's user data goes, so the image index does not overwrite
// it.
constexpr int ComboImageRole = Qt::UserRole + 1;

} // namespace

const std::vector<TsNamedColor>& StandardColors()
{
    static const std::vector<TsNamedColor> colors = {
    {RGBColor(0, 0, 0), "Black"},         {RGBColor(128, 0, 0), "Maroon"},     {RGBColor(0, 128, 0), "Green"},
    {RGBColor(128, 128, 0), "Olive"},     {RGBColor(0, 0, 128), "Navy"},       {RGBColor(128, 0, 128), "Purple"},
    {RGBColor(0, 128, 128), "Teal"},      {RGBColor(128, 128, 128), "Gray"},   {RGBColor(192, 192, 192), "Silver"},
    {RGBColor(255, 0, 0), "Red"},         {RGBColor(0, 255, 0), "Lime"},       {RGBColor(255, 255, 0), "Yellow"},
    {RGBColor(0, 0, 255), "Blue"},        {RGBColor(255, 0, 255), "Fuchsia"},  {RGBColor(0, 255, 255), "Aqua"},
    {RGBColor(255, 255, 255), "White"},
    };
    return colors;
}

QString HexName(TColor color)
{
    // Eight zero-padded upper-case hex digits after "$"; for example a colour value of 255 gives
    // "$000000FF".
    return QStringLiteral("$%1").arg(quint32(color), 8, 16, QLatin1Char('0')).toUpper();
}

TsColorBox::TsColorBox(QWidget* parent) : TsCustomComboBox(parent, KindCode(TControlKind::ColorBox), 14)
{
    FillColors();
    connect(this, &QComboBox::activated, this, &TsColorBox::Chosen);
    FinishEditConstruction();
}

void TsColorBox::FillColors()
{
    // Read before the items are cleared; a colour no longer listed makes IndexOfColor return -1,
    // and the max falls back to the first item.
    const TColor selected = Selected();
    colors_ = StandardColors();
    if (OnGetColors)
        OnGetColors(colors_);
    // Blocks the box's signals while the items are cleared and rebuilt, so the rebuild does not
    // show up as user activity.
    const QSignalBlocker quiet(this);
    clear();
    for (std::size_t i = 0; i < colors_.size(); ++i)
        AddColorItem(int(i), colors_[i]);
    // Appended last, so "Custom..." always sits at index colors_.size().
    addItem(QString::fromLatin1(CustomColorText));
    setCurrentIndex(std::max(IndexOfColor(selected), 0));
    lastIndex_ = currentIndex();
}

void TsColorBox::AddColorItem(int index, const TsNamedColor& color)
{
    // The swatch is 2 pixels narrower and 4 shorter than the item height: 14 by 12 at the default
    // 16.
    QPixmap swatch(itemHeight_ - 2, itemHeight_ - 4);
    swatch.fill(ToQColor(color.Color));
    // The colour goes into the item's data; with ShowColorName off the item shows only its swatch.
    insertItem(index, QIcon(swatch), showColorName_ ? color.Name : QString(), QVariant::fromValue(quint32(color.Color)));
    setIconSize(swatch.size());
}

int TsColorBox::IndexOfColor(TColor color) const
{
    for (std::size_t i = 0; i < colors_.size(); ++i)
        if (colors_[i].Color == color)
            return int(i);
    return -1;
}

TColor TsColorBox::Selected() const
{
    const int index = currentIndex();
    // "Custom..." or no current item gives 0.
    return index >= 0 && index < int(colors_.size()) ? colors_[std::size_t(index)].Color : 0;
}

// A colour not listed yet is added before "Custom...".
void TsColorBox::SetSelected(TColor value)
{
    int index = IndexOfColor(value);
    if (index < 0) {
        // The new entry takes index colors_.size() - 1, the slot "Custom..." held; with 16 colours
        // listed it goes to 16 and "Custom..." moves to 17.
        colors_.push_back({value, HexName(value)});
        index = int(colors_.size()) - 1;
        AddColorItem(index, colors_.back());
    }
    setCurrentIndex(index);
    lastIndex_ = index;
}

void TsColorBox::SetShowColorName(bool value)
{
    showColorName_ = value;
    FillColors();
}

void TsColorBox::SetItemHeight(int value)
{
    // At least 6, so the swatch stays at least 2 pixels high.
    itemHeight_ = std::max(value, 6);
    FillColors();
}

// "Custom..." asks for a colour; cancelled, the previous choice stays.
void TsColorBox::Chosen(int index)
{
    // Only the "Custom..." item has this index.
    if (index == int(colors_.size())) {
        // lastIndex_ may be -1 or point at "Custom..." itself; the dialog then starts from 0.
        const bool listed = lastIndex_ >= 0 && lastIndex_ < int(colors_.size());
        const TColor previous = listed ? colors_[std::size_t(lastIndex_)].Color : 0;
        const std::optional<std::uint32_t> chosen = AppDialogs().SelectColor(ColorToRGB(previous));
        if (!chosen) {
            setCurrentIndex(lastIndex_);
            return;
        }
        // SetSelected finds or appends the colour and moves lastIndex_ to it.
        SetSelected(TColor(*chosen));
    }
    // Reached for listed colours too, so every accepted choice updates lastIndex_ before OnChange
    // runs.
    lastIndex_ = currentIndex();
    if (OnChange)
        OnChange();
}

TsComboBoxEx::TsComboBoxEx(QWidget* parent) : TsCustomComboBox(parent, KindCode(TControlKind::ComboBoxEx), 14)
{
    FinishEditConstruction();
}

void TsComboBoxEx::SetImages(const TsOrvaImageList* value)
{
    images_ = value;
    // Icons are rebuilt from each item's stored image index, so items added before the list was
    // set gain their images.
    for (int i = 0; i < count(); ++i)
        setItemIcon(i, IconOf(itemData(i, ComboImageRole).toInt()));
}

int TsComboBoxEx::AddItem(const TsComboItem& item)
{
    addItem(IconOf(item.ImageIndex), item.Caption);
    // The item just added is the last one, at count() - 1.
    setItemData(count() - 1, item.ImageIndex, ComboImageRole);
    return count() - 1;
}

TsComboItem TsComboBoxEx::ItemEx(int index) const
{
    return TsComboItem{itemText(index), itemData(index, ComboImageRole).toInt()};
}

QIcon TsComboBoxEx::IconOf(int imageIndex) const
{
    // No image list, or an index it rejects such as the default -1, gives an empty icon.
    if (!images_ || !images_->IsValidIndex(imageIndex))
        return QIcon();
    return QIcon(QPixmap::fromImage(BitmapImage(images_->Item(imageIndex).Image).copy()));
}
