// The control column of the image selection tool, built group by group.
#include "editor/SelectImageDialog.h"
#include "controls/widgets/sSpeedButton.h"

#include "editor/widgets/NamedWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds the dialog's control column and stores each new widget in its member pointer.
// CreateControls adds the groups top to bottom, and each Create function connects its widgets to
// the dialog's handlers: the selection edits to SelectionEditChange with an edge tag, the width
// edits to BorderWidthChange, and the fill-type list to sComboBox1Change. The width edits and "Use
// for all edges" also send their events through the dialog's eventFilter. Ok sets Accepted before
// closing, so callers can read it once the modal run returns.
constexpr int largestEditValue = 999999;

// Pairs a fill type with the caption the fill-type list shows for it.
struct TFillTypeCaption
{
    TsFillType type;
    const char* caption;
};

// The lookup goes by type, so the order of entries here does not decide where a caption appears in
// the list.
const TFillTypeCaption fillTypeCaptions[] = {
    {ftTiled, "tiled"},
    {ftStretched, "stretched"},
    {ftTiledHorzTop, "tiled horz top"},
    {ftTiledVertLeft, "tiled vert left"},
    {ftStretchHorzTop, "stretch horz top"},
    {ftStretchVertLeft, "stretch vert left"},
    {ftTiledHorzBottom, "tiled horz bottom"},
    {ftTiledVertRight, "tiled vert right"},
    {ftDiscreteTiled, "discrete tiled"},
};

// The fill-type list holds one item per number up to this, so an item's
// index is its fill type; numbers without a fill type show as reserved.
constexpr int fillTypeListSize = 15;

// Scans the table in a linear search; a number with no entry gives "-reserved-", so the list still
// holds one item for every number below fillTypeListSize.
QString fillTypeCaption(int fillType)
{
    for (const TFillTypeCaption& known : fillTypeCaptions)
        if (known.type == fillType)
            return QLatin1String(known.caption);
    return QStringLiteral("-reserved-");
}

// The range is set before the value because setValue clamps to the current range; setting the
// value first would clamp it to the spin box's default bounds.
QSpinBox* spinEdit(const char* name, int minimum, int maximum, int value)
{
    QSpinBox* edit = Named(new QSpinBox, name);
    edit->setRange(minimum, maximum);
    edit->setValue(value);
    return edit;
}

} // namespace

// The column has a fixed width of 190, so resizing the window only gives the viewport more room.
QWidget* TFormSelectImage::CreateControls()
{
    QWidget* column = new QWidget;
    column->setFixedWidth(190);
    QVBoxLayout* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(CreateModeButtons());
    layout->addWidget(CreateScaleGroup());
    layout->addWidget(CreateSelectionGroup());
    // Checked by default, so a new selection counts as using its mask until the user or a loaded
    // value clears it.
    sCheckBox1 = Named(new QCheckBox(QStringLiteral("Mask is used")), "sCheckBox1");
    sCheckBox1->setChecked(true);
    layout->addWidget(sCheckBox1);
    layout->addWidget(CreateBorderOptionsGroup());
    layout->addWidget(CreateTextureGroup());
    layout->addWidget(CreateBorderWidthsGroup());
    layout->addStretch(1);
    layout->addLayout(CreateCloseButtons());
    // Runs last because it writes into the selection edits and size labels, and those pointers are
    // only set once CreateSelectionGroup has run.
    ShowSelectionInEdits();
    return column;
}

QLayout* TFormSelectImage::CreateModeButtons()
{
    QHBoxLayout* modes = new QHBoxLayout;
    sSpeedButton1 = Named(new TsSpeedButton, "sSpeedButton1");
    sSpeedButton1->setText(QStringLiteral("Select"));
    sSpeedButton2 = Named(new TsSpeedButton, "sSpeedButton2");
    sSpeedButton2->setText(QStringLiteral("Move"));
    sSpeedButton3 = Named(new TsSpeedButton, "sSpeedButton3");
    sSpeedButton3->setText(QStringLiteral("-"));
    // Disabled and left out of the button group below, so it never takes part in the Select/Move
    // choice.
    sSpeedButton3->setEnabled(false);
    // A QButtonGroup is exclusive by default, so only one of Select and Move is checked at a time.
    // Their click handlers change only the viewport's cursor, which needs sScrollBox1 to exist by
    // the time a click comes.
    QButtonGroup* group = new QButtonGroup(this);
    for (QToolButton* button : {sSpeedButton1, sSpeedButton2}) {
        button->setCheckable(true);
        button->setAutoRaise(true);
        group->addButton(button);
    }
    sSpeedButton1->setChecked(true);
    connect(sSpeedButton1, &QToolButton::clicked, this, [this] { sScrollBox1->viewport()->setCursor(Qt::CrossCursor); });
    connect(sSpeedButton2, &QToolButton::clicked, this, [this] { sScrollBox1->viewport()->setCursor(Qt::SizeAllCursor); });
    modes->addWidget(sSpeedButton1);
    modes->addWidget(sSpeedButton2);
    modes->addWidget(sSpeedButton3);
    return modes;
}

QGroupBox* TFormSelectImage::CreateScaleGroup()
{
    sGroupBox1 = Named(new QGroupBox(QStringLiteral("Scale")), "sGroupBox1");
    QHBoxLayout* scale = new QHBoxLayout(sGroupBox1);
    sTrackBar1 = Named(new QSlider(Qt::Horizontal), "sTrackBar1");
    // Scale runs from 1 to 8, and a page step of 1 makes a click on the groove move one step, like
    // the buttons.
    sTrackBar1->setRange(1, 8);
    sTrackBar1->setPageStep(1);
    sTrackBar1->setTickPosition(QSlider::TicksBelow);
    // The signs beside the bar step it.
    const auto stepButton = [this](const char* sign, const char* name, QAbstractSlider::SliderAction step) {
        auto* button = Named(new TsSpeedButton, name);
        button->setText(QLatin1String(sign));
        button->setAutoRaise(true);
        // triggerAction keeps the value within the range, so "-" at scale 1 and "+" at scale 8
        // leave the value unchanged.
        connect(button, &QToolButton::clicked, this, [this, step] { sTrackBar1->triggerAction(step); });
        return button;
    };
    scale->addWidget(stepButton("-", "ScaleDown", QAbstractSlider::SliderSingleStepSub));
    scale->addWidget(sTrackBar1, 1);
    scale->addWidget(stepButton("+", "ScaleUp", QAbstractSlider::SliderSingleStepAdd));
    return sGroupBox1;
}

QGroupBox* TFormSelectImage::CreateSelectionGroup()
{
    sPanel1 = Named(new QGroupBox(QStringLiteral("Selection")), "sPanel1");
    QGridLayout* selection = new QGridLayout(sPanel1);
    const char* const edgeNames[] = {"sSpinEdit2", "sSpinEdit3", "sSpinEdit4", "sSpinEdit5"};
    const char* const edgeCaptions[] = {"Left", "Top", "Right", "Bottom"};
    QSpinBox** edges[] = {&sSpinEdit2, &sSpinEdit3, &sSpinEdit4, &sSpinEdit5};
    // Each edge's label goes in an even row and its edit in the row below. For example, tag 3
    // (Bottom) has its label at row 2 and its edit at row 3, in column 1, which leaves row 4 for
    // the size labels.
    for (int tag = 0; tag < 4; ++tag) {
        *edges[tag] = spinEdit(edgeNames[tag], 0, largestEditValue, 0);
        selection->addWidget(new QLabel(QLatin1String(edgeCaptions[tag])), tag / 2 * 2, tag % 2);
        selection->addWidget(*edges[tag], tag / 2 * 2 + 1, tag % 2);
        // The tag tells the handler which edge changed: 0 left, 1 top, 2 right, 3 bottom.
        connect(*edges[tag], &QSpinBox::valueChanged, this, [this, tag] { SelectionEditChange(tag); });
    }
    LabelWidth = Named(new QLabel, "LabelWidth");
    LabelHeight = Named(new QLabel, "LabelHeight");
    selection->addWidget(LabelWidth, 4, 0);
    selection->addWidget(LabelHeight, 4, 1);
    return sPanel1;
}

QGroupBox* TFormSelectImage::CreateBorderOptionsGroup()
{
    GroupBorderOptions = Named(new QGroupBox(QStringLiteral("Options")), "GroupBorderOptions");
    QGridLayout* options = new QGridLayout(GroupBorderOptions);
    // States count runs from 1 to 3 and starts at 3.
    sSpinEdit1 = spinEdit("sSpinEdit1", 1, 3, 3);
    sCheckBox3 = Named(new QCheckBox(QStringLiteral("Stretch")), "sCheckBox3");
    sCheckBox4 = Named(new QCheckBox(QStringLiteral("Active only")), "sCheckBox4");
    sCheckBox4->setToolTip(QStringLiteral("Border is invisible if control is not active"));
    sCheckBox5 = Named(new QCheckBox(QStringLiteral("Center filling")), "sCheckBox5");
    options->addWidget(new QLabel(QStringLiteral("States count :")), 0, 0);
    options->addWidget(sSpinEdit1, 0, 1);
    options->addWidget(sCheckBox3, 1, 0, 1, 2);
    options->addWidget(sCheckBox4, 2, 0, 1, 2);
    options->addWidget(sCheckBox5, 3, 0, 1, 2);
    return GroupBorderOptions;
}

QGroupBox* TFormSelectImage::CreateTextureGroup()
{
    GroupTex = Named(new QGroupBox(QStringLiteral("Texture options")), "GroupTex");
    QVBoxLayout* texture = new QVBoxLayout(GroupTex);
    sComboBox1 = Named(new QComboBox, "sComboBox1");
    // Items are added in number order, so each item's index is its fill type.
    for (int fillType = 0; fillType < fillTypeListSize; ++fillType)
        sComboBox1->addItem(fillTypeCaption(fillType));
    // The signal is connected after the list is filled. Adding the first item changes the current
    // index from none to 0, and connecting earlier would call the handler while the list is being
    // built.
    connect(sComboBox1, &QComboBox::currentIndexChanged, this, [this] { sComboBox1Change(); });
    texture->addWidget(new QLabel(QStringLiteral("Fill type")));
    texture->addWidget(sComboBox1);
    return GroupTex;
}

QGroupBox* TFormSelectImage::CreateBorderWidthsGroup()
{
    GroupBorder = Named(new QGroupBox(QStringLiteral("Borders width ")), "GroupBorder");
    QGridLayout* widths = new QGridLayout(GroupBorder);
    const char* const widthNames[] = {"WL", "WT", "WR", "WB"};
    const char* const widthCaptions[] = {"Left", "Top", "Right", "Btm"};
    QSpinBox** widthEdits[] = {&WL, &WT, &WR, &WB};
    for (int index = 0; index < 4; ++index) {
        // Border widths run from 0 to 9999 and start at 0.
        QSpinBox* edit = *widthEdits[index] = spinEdit(widthNames[index], 0, 9999, 0);
        widths->addWidget(new QLabel(QLatin1String(widthCaptions[index])), index / 2 * 2, index % 2);
        widths->addWidget(edit, index / 2 * 2 + 1, index % 2);
        connect(edit, &QSpinBox::valueChanged, this, [this, edit] { BorderWidthChange(edit); });
        // The dialog's eventFilter sees this edit's events before the edit does.
        edit->installEventFilter(this);
    }
    sCheckBox2 = Named(new QCheckBox(QStringLiteral("Use for all edges")), "sCheckBox2");
    // Checked by default, so by the box's caption a single width starts out applying to every
    // edge.
    sCheckBox2->setChecked(true);
    sCheckBox2->installEventFilter(this);
    widths->addWidget(sCheckBox2, 4, 0, 1, 2);
    return GroupBorder;
}

QLayout* TFormSelectImage::CreateCloseButtons()
{
    QHBoxLayout* buttons = new QHBoxLayout;
    sBitBtn2 = Named(new QPushButton(QStringLiteral("Ok")), "sBitBtn2");
    sBitBtn1 = Named(new QPushButton(QStringLiteral("Cancel")), "sBitBtn1");
    // Enter in an edit must not close the window.
    for (QPushButton* button : {sBitBtn2, sBitBtn1}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    connect(sBitBtn2, &QPushButton::clicked, this, [this] {
        // Set before accept() so the flag already reads true when the modal run returns. Cancel
        // calls only reject and leaves Accepted as it was.
        Accepted = true;
        accept();
    });
    connect(sBitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    return buttons;
}
