/*
 * Runs the skinned colour dialog and the HTML colour text it uses. The panels, track bars and spin
 * edits all turn user input into SetColor, which converts the value with ColorToRGB and calls
 * ShowColor to push color_ into every control; the showing_ flag keeps the change signals those
 * updates fire from writing back. The constructor must make the controls, then lay them out, then
 * show the colour, because ShowColor touches every one of them. The recent colours and the
 * eyedropper's picture source are function statics shared by every dialog, and accept moves the
 * chosen colour to the front of the recent list.
 */
#include "dialogs/sColorDialog.h"

#include "controls/widgets/sButton.h"
#include "controls/widgets/edits/sComboBoxes.h"
#include "controls/widgets/edits/sEdit.h"
#include "controls/widgets/sLabel.h"
#include "controls/widgets/sPanel.h"
#include "controls/form/sSkinProvider.h"
#include "dialogs/PicturePicker.h"
#include "dialogs/ToolWindows.h"
#include "platform/Dialogs.h"
#include "controls/widgets/edits/sSpinEdit.h"
#include "controls/widgets/sTrackBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Labels and object-name prefixes for channels 0, 1 and 2.
const char* const ChannelNames[3] = {"Red", "Green", "Blue"};

std::uint8_t Channel(TColor color, int channel)
{
    return channel == 0 ? GetRValue(color) : channel == 1 ? GetGValue(color) : GetBValue(color);
}

// Example: value 300 on channel 1 is clamped to 255, so green becomes 255 while red and blue keep
// their bytes.
TColor WithChannel(TColor color, int channel, int value)
{
    std::uint8_t rgb[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    rgb[channel] = std::uint8_t(std::clamp(value, 0, 255));
    return RGBColor(rgb[0], rgb[1], rgb[2]);
}

// A panel of colour cells sized to hold its grid.
TsColorsPanel* ColorCells(QWidget* parent, int columns, int rows, int cellWidth, int cellHeight)
{
    auto* panel = new TsColorsPanel(parent);
    panel->ColCount = columns;
    panel->RowCount = rows;
    panel->ItemWidth = cellWidth;
    panel->ItemHeight = cellHeight;
    panel->ItemMargin = 4;
    // Each cell takes its size plus the 4-pixel margin, with one more margin at the far edge: 8
    // columns of 21 give 8 × 25 + 4 = 204 pixels, 2 rows give 54.
    panel->setFixedSize(columns * (cellWidth + 4) + 4, rows * (cellHeight + 4) + 4);
    return panel;
}

// The panel's cell showing the colour, or -1.
int CellOf(const TsColorsPanel& panel, TColor color)
{
    // The first cell holding the colour wins, so a duplicate further on is never selected.
    const auto found = std::find(panel.Colors.begin(), panel.Colors.end(), color);
    return found == panel.Colors.end() ? -1 : int(found - panel.Colors.begin());
}

} // namespace

QString HtmlColorText(TColor color)
{
    return QString::fromLatin1(HtmlColorString(color));
}

std::optional<TColor> ParseHtmlColor(const QString& text)
{
    // Anchored, so exactly six hex digits with an optional leading '#' match; '#12345' and
    // '#1234567' do not.
    static const QRegularExpression pattern(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const uint value = match.captured(1).toUInt(nullptr, 16);
    // Example: 'FF8000' reads as 0xFF8000; shifting by 16 and 8 and truncating to bytes gives red
    // 0xFF, green 0x80, blue 0x00.
    return RGBColor(std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value));
}

TsColorDialogForm::TsColorDialogForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("sColorDialog"));
    setWindowTitle(QStringLiteral("Colour"));
    Provider = ProvideToolSkin(*this);
    Provider->ScreenSnap = true;
    MakeControls();
    LayOut();
    ShowColor();
}

void TsColorDialogForm::MakeControls()
{
    StandardPanel = ColorCells(this, 8, 2, 21, 21);
    for (const TsNamedColor& named : StandardColors())
        StandardPanel->Colors.push_back(named.Color);
    // A click selects a cell, and TakeFromPanel turns that cell's colour into the new colour.
    StandardPanel->OnChange = [this] { TakeFromPanel(*StandardPanel); };

    RecentPanel = ColorCells(this, RecentCount, 1, 21, 21);
    // Copied when the dialog is made, so the panel shows the recent list as it stood then.
    RecentPanel->Colors.assign(RecentColors().begin(), RecentColors().end());
    RecentPanel->OnChange = [this] { TakeFromPanel(*RecentPanel); };

    for (int channel = 0; channel < 3; ++channel) {
        TsTrackBar* bar = new TsTrackBar(Qt::Horizontal, this);
        bar->setRange(0, 255);
        bar->setPageStep(16);
        bar->setObjectName(QString::fromLatin1(ChannelNames[channel]) + QStringLiteral("Bar"));
        // The bar and the spin edit of a channel both report to TakeChannel; ShowColor then moves
        // the other one into step.
        connect(bar, &QSlider::valueChanged, this, [this, channel](int value) { TakeChannel(channel, value); });
        ChannelBars[std::size_t(channel)] = bar;

        TsSpinEdit* edit = new TsSpinEdit(this);
        edit->setRange(0, 255);
        edit->setObjectName(QString::fromLatin1(ChannelNames[channel]) + QStringLiteral("Edit"));
        connect(edit, &QSpinBox::valueChanged, this, [this, channel](int value) { TakeChannel(channel, value); });
        ChannelEdits[std::size_t(channel)] = edit;
    }

    HtmlEdit = new TsEdit(this);
    // Seven characters: '#' and six digits.
    HtmlEdit->setMaxLength(7);
    // textEdited fires only on the user's own typing, not on the setText calls in ShowColor, so
    // refreshing the field does not come back here.
    connect(HtmlEdit, &QLineEdit::textEdited, this, [this] { TakeHtmlText(); });
    // A half-typed colour is put right when the field is left.
    connect(HtmlEdit, &QLineEdit::editingFinished, this, [this] { ShowColor(); });

    Swatch = ColorCells(this, 2, 1, 44, 28);
    // Cell 0 holds the start colour and choosing it restores that colour; cell 1, the new colour,
    // changes nothing.
    Swatch->OnChange = [this] {
        if (!showing_ && Swatch->ItemIndex() == 0)
            SetColor(startColor_);
    };

    PickButton = new TsButton(this);
    PickButton->setObjectName(QStringLiteral("PickButton"));
    // The skinned button writes its caption as it is, so the key is given outright.
    PickButton->setText(QStringLiteral("Pick from the master bitmap..."));
    PickButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
    PickButton->setToolTip(QStringLiteral("Alt+P"));
    // The source is asked once here; with no function or an empty picture the button stays hidden
    // for this dialog.
    PickButton->setVisible(PickSource() && !PickSource()().Empty());
    connect(PickButton, &QPushButton::clicked, this, [this] { PickFromPicture(); });

    OkButton = OkButtonOf(*this);
    CancelButton = CancelButtonOf(*this);
}

void TsColorDialogForm::LayOut()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TsLabel(QStringLiteral("Standard colours :"), this));
    layout->addWidget(StandardPanel);
    layout->addWidget(new TsLabel(QStringLiteral("Recent colours :"), this));
    layout->addWidget(RecentPanel);

    auto* channels = new QGridLayout;
    for (int channel = 0; channel < 3; ++channel) {
        channels->addWidget(new TsLabel(QString::fromLatin1(ChannelNames[channel]), this), channel, 0);
        channels->addWidget(ChannelBars[std::size_t(channel)], channel, 1);
        channels->addWidget(ChannelEdits[std::size_t(channel)], channel, 2);
    }
    channels->addWidget(new TsLabel(QStringLiteral("HTML"), this), 3, 0);
    channels->addWidget(HtmlEdit, 3, 2);
    channels->setColumnStretch(1, 1);
    layout->addLayout(channels);
    layout->addWidget(PickButton);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Swatch);
    bottom->addStretch(1);
    bottom->addWidget(OkButton);
    bottom->addWidget(CancelButton);
    layout->addLayout(bottom);
}

std::array<TColor, TsColorDialogForm::RecentCount>& TsColorDialogForm::RecentColors()
{
    // Built on the first call as eight white entries and kept for the life of the program.
    static std::array<TColor, RecentCount> colors = [] {
        std::array<TColor, RecentCount> white;
        white.fill(clWhite);
        return white;
    }();
    return colors;
}

std::function<TBitmap()>& TsColorDialogForm::PickSource()
{
    static std::function<TBitmap()> source;
    return source;
}

void TsColorDialogForm::PickFromPicture()
{
    // Asked again, since the picture may have changed since the dialog opened; an empty one makes
    // the click do nothing.
    const TBitmap picture = PickSource() ? PickSource()() : TBitmap();
    if (picture.Empty())
        return;
    TsPicturePicker picker(picture, this);
    // The picker's colour is taken only when its window is accepted.
    if (AppDialogs().ExecWindow(picker))
        SetColor(picker.Color());
}

void TsColorDialogForm::SetStartColor(TColor value)
{
    // Start and current colour both become the value, so the swatch shows it twice until the user
    // changes it.
    startColor_ = ColorToRGB(value);
    color_ = startColor_;
    ShowColor();
}

void TsColorDialogForm::SetColor(TColor value)
{
    color_ = ColorToRGB(value);
    ShowColor();
}

void TsColorDialogForm::accept()
{
    // Puts every control back on color_, such as a half-typed HTML code, before the colour is
    // recorded.
    ShowColor();
    std::array<TColor, RecentCount>& recent = RecentColors();
    // The colour moves to the front; the others keep their order.
    const auto end = std::find(recent.begin(), recent.end() - 1, color_);
    std::rotate(recent.begin(), end, end + 1);
    recent.front() = color_;
    QDialog::accept();
}

void TsColorDialogForm::TakeFromPanel(const TsColorsPanel& panel)
{
    const int index = panel.ItemIndex();
    // The range check skips -1, no selection, and any cell beyond the listed colours.
    if (!showing_ && index >= 0 && index < int(panel.Colors.size()))
        SetColor(panel.Colors[std::size_t(index)]);
}

void TsColorDialogForm::TakeChannel(int channel, int value)
{
    if (!showing_)
        SetColor(WithChannel(color_, channel, value));
}

void TsColorDialogForm::TakeHtmlText()
{
    // Text that is not yet a full code is ignored while typing; editingFinished puts the field
    // right later.
    if (const std::optional<TColor> typed = ParseHtmlColor(HtmlEdit->text()); typed && !showing_) {
        color_ = *typed;
        // The field keeps what is being typed.
        const QString text = HtmlEdit->text();
        const int cursor = HtmlEdit->cursorPosition();
        // ShowColor rewrites the field in its own format, so the typed text and cursor position
        // are put back after it.
        ShowColor();
        HtmlEdit->setText(text);
        HtmlEdit->setCursorPosition(cursor);
    }
}

void TsColorDialogForm::ShowColor()
{
    // While true, the handlers that setValue, setText and SetItemIndex set off leave color_ alone.
    showing_ = true;
    for (int channel = 0; channel < 3; ++channel) {
        ChannelBars[std::size_t(channel)]->setValue(Channel(color_, channel));
        ChannelEdits[std::size_t(channel)]->setValue(Channel(color_, channel));
    }
    HtmlEdit->setText(HtmlColorText(color_));
    // CellOf gives -1 when the colour is not among the panel's colours.
    StandardPanel->SetItemIndex(CellOf(*StandardPanel, color_));
    RecentPanel->SetItemIndex(CellOf(*RecentPanel, color_));
    Swatch->Colors = {startColor_, color_};
    // Neither swatch cell is left selected; Invalidate and update then redraw it with the two
    // colours.
    Swatch->SetItemIndex(-1);
    Swatch->SkinData.Invalidate();
    Swatch->update();
    showing_ = false;
}
