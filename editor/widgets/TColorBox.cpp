#include "editor/widgets/TColorBox.h"

#include "dialogs/sColorDialog.h"
#include "editor/widgets/ResetButton.h"
#include "editor/widgets/TFocusedWheel.h"
#include "platform/Dialogs.h"
#include "render/QtColor.h"
#include "skinfiles/sStoreUtils.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QToolTip>

namespace {

struct NamedColor
{
    const char* name;
    TColor color;
};

const NamedColor standardColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080}, {"Green", 0x008000},   {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080}, {"Teal", 0x808000},    {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},    {"Lime", 0x00FF00},    {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},   {"White", 0xFFFFFF},
};

const NamedColor extendedColors[] = {
    {"Money Green", 0xC0DCC0}, {"Sky Blue", 0xF0CAA6}, {"Cream", 0xF0FBFF}, {"Medium Gray", 0xA4A0A0},
};

// System colours are $FF000000 plus the index of the platform's colour.
const NamedColor systemColors[] = {
    {"Scroll Bar", 0xFF000000},          {"Background", 0xFF000001},
    {"Active Caption", 0xFF000002},      {"Inactive Caption", 0xFF000003},
    {"Menu", 0xFF000004},                {"Window", 0xFF000005},
    {"Window Frame", 0xFF000006},        {"Menu Text", 0xFF000007},
    {"Window Text", 0xFF000008},         {"Caption Text", 0xFF000009},
    {"Active Border", 0xFF00000A},       {"Inactive Border", 0xFF00000B},
    {"Application Workspace", 0xFF00000C}, {"Highlight", 0xFF00000D},
    {"Highlight Text", 0xFF00000E},      {"Button Face", 0xFF00000F},
    {"Button Shadow", 0xFF000010},       {"Gray Text", 0xFF000011},
    {"Button Text", 0xFF000012},         {"Inactive Caption Text", 0xFF000013},
    {"Button Highlight", 0xFF000014},    {"3D Dark Shadow", 0xFF000015},
    {"3D Light", 0xFF000016},            {"Info Text", 0xFF000017},
    {"Info Background", 0xFF000018},
};

const QString customCaption = QStringLiteral("Custom...");

// System colours are $FF000000 plus an index below this.
constexpr TColor systemColorEnd = 0xFF000000 + std::size(systemColors);

QIcon Swatch(TColor color)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(ToQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 11, 11);
    return QIcon(pixmap);
}

} // namespace

TColorBox::TColorBox(const QString& key, int entries, QWidget* parent) : QWidget(parent), key_(key), entries_(entries)
{
    Box = new QComboBox;
    Box->setToolTip(key + QStringLiteral(": type #RRGGBB, or $BBGGRR, 0x... or a number as skins store it, then Enter"));
    // Typed text is a colour confirmed with Enter, never completed to a name.
    Box->setEditable(true);
    Box->setInsertPolicy(QComboBox::NoInsert);
    Box->setCompleter(nullptr);
    TFocusedWheel::Install(Box);
    CheckReset = NewResetButton(key);
    QHBoxLayout* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(Box, 1);
    layout->addWidget(CheckReset);
    setFocusProxy(Box);

    Box->addItem(customCaption);
    if (entries & WithNone)
        AddEntry(QStringLiteral("None"), AbsentColor);
    for (const NamedColor& named : standardColors)
        AddEntry(QLatin1String(named.name), named.color);
    if (entries & WithSystemColors) {
        for (const NamedColor& named : extendedColors)
            AddEntry(QLatin1String(named.name), named.color);
        for (const NamedColor& named : systemColors)
            AddEntry(QLatin1String(named.name), named.color);
    }
    lastIndex_ = Box->findData(AbsentColor);
    Box->setCurrentIndex(lastIndex_);

    connect(Box, &QComboBox::activated, this, [this](int index) { EntryActivated(index); });
    connect(Box->lineEdit(), &QLineEdit::returnPressed, this, [this] { TakeTypedText(); });
    // Text left without Enter goes back to the colour shown.
    connect(Box->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { Box->lineEdit()->setText(Box->itemText(Box->currentIndex())); });
    connect(CheckReset, &QToolButton::clicked, this, [this] {
        if (OnReset)
            OnReset();
    });
}

std::optional<TColor> TColorBox::ParseTyped(const QString& text, int entries)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('#')))
        return ParseHtmlColor(trimmed);
    int value = 0;
    if (!TryStrToSkinInt(trimmed.toStdString(), value))
        return std::nullopt;
    const TColor color = TColor(value);
    const bool system = (entries & WithSystemColors) && color >= 0xFF000000 && color < systemColorEnd;
    if (color > 0xFFFFFF && !system)
        return std::nullopt;
    return color;
}

void TColorBox::AddEntry(const QString& name, TColor color) { Box->addItem(Swatch(color), name, color); }

TColor TColorBox::Color() const { return Box->currentData().toUInt(); }

void TColorBox::ShowColor(TColor color)
{
    int index = Box->findData(color);
    if (index < 0) {
        // One entry, just below "Custom...", shows a colour that has no name.
        if (unnamedIndex_ < 0) {
            unnamedIndex_ = customEntryIndex + 1;
            Box->insertItem(unnamedIndex_, QString());
        }
        Box->setItemIcon(unnamedIndex_, Swatch(color));
        Box->setItemText(unnamedIndex_, HtmlColorText(color));
        Box->setItemData(unnamedIndex_, color);
        index = unnamedIndex_;
    }
    Box->setCurrentIndex(index);
    lastIndex_ = index;
}

void TColorBox::SetColor(TColor color)
{
    ShowColor(color);
    if (OnChange)
        OnChange();
}

// Enter on typed text: an entry's name chooses it, a colour is taken as if
// picked, anything else says what the box understands and changes nothing.
void TColorBox::TakeTypedText()
{
    // Qt hands the combo box the line edit's Enter a second time.
    const QString text = Box->lineEdit()->text();
    const int named = Box->findText(text.trimmed(), Qt::MatchFixedString);
    if (named == Box->currentIndex())
        return;
    if (named >= 0) {
        Box->setCurrentIndex(named);
        EntryActivated(named);
        return;
    }
    if (const std::optional<TColor> typed = ParseTyped(text, entries_)) {
        if (*typed != Color())
            SetColor(*typed);
        Box->lineEdit()->setText(Box->itemText(Box->currentIndex()));
        return;
    }
    Box->lineEdit()->setText(Box->itemText(Box->currentIndex()));
    QToolTip::showText(Box->mapToGlobal(QPoint(0, Box->height())),
                       QStringLiteral("\"") + text + QStringLiteral("\" is not a colour: type #RRGGBB, $BBGGRR, 0x... or a number"),
                       Box);
}

void TColorBox::EntryActivated(int index)
{
    if (index != customEntryIndex) {
        lastIndex_ = index;
        if (OnChange)
            OnChange();
        return;
    }
    const TColor previous = Box->itemData(lastIndex_).toUInt();
    const std::optional<std::uint32_t> chosen = AppDialogs().SelectColor(previous);
    if (chosen)
        SetColor(*chosen);
    else
        Box->setCurrentIndex(lastIndex_);
}
