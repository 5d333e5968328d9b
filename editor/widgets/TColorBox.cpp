/*
 * Fills a combo box with named colour entries, each carrying its colour as item data, and ends it
 * with a "Custom..." entry. Colours are found by that data. ShowColor selects the matching entry,
 * or writes the colour into one reused unnamed entry inserted just above "Custom...", so
 * "Custom..." stays last. lastIndex_ remembers the last real choice. Picking "Custom..." seeds the
 * colour dialog from that choice and returns to it when the dialog is cancelled.
 */
#include "editor/widgets/TColorBox.h"

#include "editor/widgets/ResetButton.h"
#include "editor/widgets/TFocusedWheel.h"
#include "platform/Dialogs.h"
#include "render/QtColor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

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

QIcon Swatch(TColor color)
{
    // A 12-pixel square of the colour with a one-pixel black border; the 11 by 11 rectangle's
    // outline covers pixels 0 to 11, the outermost ones.
    QPixmap pixmap(12, 12);
    pixmap.fill(ToQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 11, 11);
    return QIcon(pixmap);
}

QString CustomName(TColor color)
{
    // Gives "$" and at least six upper-case hex digits, zero-padded: 0x00A0B0 gives "$00A0B0",
    // while 0xFF000005 keeps all eight digits, "$FF000005".
    return QStringLiteral("$%1").arg(color, 6, 16, QLatin1Char('0')).toUpper();
}

} // namespace

TColorBox::TColorBox(const QString& key, int entries, QWidget* parent) : QWidget(parent), key_(key)
{
    Box = new QComboBox;
    Box->setToolTip(key);
    TFocusedWheel::Install(Box);
    CheckReset = NewResetButton(key);
    QHBoxLayout* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(Box, 1);
    layout->addWidget(CheckReset);
    setFocusProxy(Box);

    // entries is a bit mask: WithNone puts "None" first, and WithSystemColors appends the extended
    // and system colours after the standard ones.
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
    Box->addItem(customCaption);
    // findData returns the first entry holding AbsentColor, which is "None" when WithNone was
    // given, so a new box starts on the absent colour.
    lastIndex_ = Box->findData(AbsentColor);
    Box->setCurrentIndex(lastIndex_);

    // activated fires only for the user's choices, not for setCurrentIndex, so ShowColor never
    // comes back through EntryActivated.
    connect(Box, &QComboBox::activated, this, [this](int index) { EntryActivated(index); });
    connect(CheckReset, &QToolButton::clicked, this, [this] {
        if (OnReset)
            OnReset();
    });
}

void TColorBox::AddEntry(const QString& name, TColor color) { Box->addItem(Swatch(color), name, color); }

// "Custom..." was added last, and the unnamed entry is inserted before it, so it keeps the last
// index.
int TColorBox::CustomEntryIndex() const { return Box->count() - 1; }

TColor TColorBox::Color() const { return Box->currentData().toUInt(); }

void TColorBox::ShowColor(TColor color)
{
    // A colour already shown by the unnamed entry is found here too, so that entry is reused
    // rather than duplicated.
    int index = Box->findData(color);
    if (index < 0) {
        // One entry, just above "Custom...", shows a colour that has no name.
        if (unnamedIndex_ < 0) {
            unnamedIndex_ = CustomEntryIndex();
            Box->insertItem(unnamedIndex_, QString());
        }
        Box->setItemIcon(unnamedIndex_, Swatch(color));
        Box->setItemText(unnamedIndex_, CustomName(color));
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

void TColorBox::EntryActivated(int index)
{
    // Any entry other than "Custom..." is a finished choice: it is remembered for a later cancel,
    // and the change is reported.
    if (index != CustomEntryIndex()) {
        lastIndex_ = index;
        if (OnChange)
            OnChange();
        return;
    }
    // The dialog opens on the colour of the last real choice, never on "Custom..." itself, which
    // holds no colour.
    const TColor previous = Box->itemData(lastIndex_).toUInt();
    const std::optional<std::uint32_t> chosen = AppDialogs().SelectColor(previous);
    // A chosen colour goes through SetColor, so it is shown and OnChange runs. On cancel the
    // previous entry is selected again, so the box never rests on "Custom...".
    if (chosen)
        SetColor(*chosen);
    else
        Box->setCurrentIndex(lastIndex_);
}
