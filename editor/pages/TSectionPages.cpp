/*
 * Builds the controls of the section property pages and moves values between them and the skin
 * document for the section that is current at the time of each call. Each control is created by a
 * factory that names it and wires its change, release, reset or browse callbacks to a write-back
 * handler here. LoadSectionPages fills every control from the document with PageLoading set, then
 * shows or hides the optional tabs and the colour-cover hints. The normal and hot backgrounds
 * share one body of code through a Background bundle chosen by a hot flag. In that bundle the
 * gradient and pattern percentage bars are partnered so that raising one can lower the other. The
 * constructor must run before any load, since loading dereferences the controls it creates.
 */
#include "editor/pages/TSectionPages.h"

#include "editor/ChooseImage.h"
#include "editor/pages/ColourCover.h"
#include "editor/pages/FieldEdits.h"
#include "editor/widgets/NamedWidget.h"
#include "editor/widgets/ResetButton.h"
#include "editor/pages/ScrollingPage.h"
#include "editor/widgets/TFocusedWheel.h"
#include "editor/widgets/TColorBox.h"
#include "editor/preview/PatternPreview.h"
#include "editor/preview/TPreviewPanel.h"
#include "editor/widgets/TImageField.h"
#include "editor/widgets/TPercentBar.h"
#include "editor/widgets/TUpperCaseMemo.h"
#include "editor/pages/GlowFields.h"
#include "editor/pages/PagesHost.h"
#include "editor/document/TSkinDocument.h"
#include "editor/pages/GlowFields.h"
#include "editor/widgets/TUpperCaseMemo.h"
#include "editor/sGradBuilder.h"
#include "skinfiles/sGradientData.h"
#include "skinfiles/sStoreUtils.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Section name the close, maximise and minimise glow counts are read from, instead of the current
// section.
const QString globalInfo = QStringLiteral("GLOBALINFO");
// Default handed to ReadInteger when a colour key is missing, so the box shows the absent entry
// rather than a real colour.
const int absentColor = int(TColorBox::AbsentColor);

// A pattern drawn through its own mask (a "1" as the 25th character of a
// texture value) has no percentage.
bool PatternHasOwnMask(const QString& pattern) { return pattern.size() >= 25 && pattern[24] == QLatin1Char('1'); }

} // namespace

// Pages are built in a fixed order. Each image field is assigned before the CreateImagePage call
// that lists it, because CreateImagePage reads the field's key through the pointer it is given.
TSectionPages::TSectionPages(TPagesHost& form) : form_(form), document_(form.Document())
{
    CreateInfoPage();
    CreateBackgroundPage(form_.Sheet(TPageSheet::BG), false);
    CreateBackgroundPage(form_.Sheet(TPageSheet::HotBG), true);
    CreateFontPage(form_.Sheet(TPageSheet::Font), false);
    CreateFontPage(form_.Sheet(TPageSheet::HotFont), true);
    CreateAnimationPage();
    // The address of the member is passed, so the page receives the field created on this line.
    ComboGlyphEdit = NewImageField("ComboGlyphEdit", "GLYPHMASK", "CheckGlyphEdit", itisaGlyph);
    CreateImagePage(form_.Sheet(TPageSheet::Glyph), {&ComboGlyphEdit});
    ComboChannelEdit = NewImageField("ComboChannelEdit", "SLIDERCHANNEL", "CheckChannelEdit", itisaBorder);
    ComboHorSliderEdit = NewImageField("ComboHorSliderEdit", "SLIDERMASK", "CheckHorSliderEdit", itisaGlyph);
    ComboVertSliderEdit = NewImageField("ComboVertSliderEdit", "SLIDERVMASK", "CheckVertSliderEdit", itisaGlyph);
    ComboTickHorzEdit = NewImageField("ComboTickHorzEdit", "TICKHORZ", "CheckTickHorzEdit", itisaGlyph);
    ComboTickVertEdit = NewImageField("ComboTickVertEdit", "TICKVERT", "CheckTickVertEdit", itisaGlyph);
    // Rows appear in the order of this list, not the order of the caption table.
    CreateImagePage(form_.Sheet(TPageSheet::TrackBar), {&ComboChannelEdit, &ComboHorSliderEdit, &ComboVertSliderEdit,
                                             &ComboTickHorzEdit, &ComboTickVertEdit});
    ComboImgTopLeft = NewImageField("ComboImgTopLeft", "IMGTOPLEFT", "CheckImgTopLeft", itisaGlyph);
    ComboImgTopRight = NewImageField("ComboImgTopRight", "IMGTOPRIGHT", "CheckImgTopRight", itisaGlyph);
    ComboImgBtmLeft = NewImageField("ComboImgBtmLeft", "IMGBTMLEFT", "CheckImgBtmLeft", itisaGlyph);
    ComboImgBtmRight = NewImageField("ComboImgBtmRight", "IMGBTMRIGHT", "CheckImgBtmRight", itisaGlyph);
    CreateImagePage(form_.Sheet(TPageSheet::Corners), {&ComboImgTopLeft, &ComboImgTopRight, &ComboImgBtmLeft, &ComboImgBtmRight});
}

// Each callback captures the field pointer, so one set of handlers serves every image field. The
// browse callback also keeps the image kind, which decides what the picker offers.
TImageField* TSectionPages::NewImageField(const char* name, const char* key, const char* resetName, TovImgType kind)
{
    // Named returns the widget it is given, which lets creation and naming happen in one
    // expression.
    TImageField* field = Named(new TImageField(QLatin1String(key)), name);
    Named(field->CheckReset, resetName);
    field->OnChange = [this, field] { ComboMaskChange(*field); };
    field->OnReset = [this, field] { CheckMaskClick(*field); };
    field->OnBrowse = [this, field, kind] { ComboMaskButtonClick(*field, kind); };
    return field;
}

// OnRelease and OnChange end in the same handler, so letting go of the bar stages its final
// position once more. Reset moves the bar to 0 rather than deleting the key.
TPercentBar* TSectionPages::NewPercentBar(const char* name, const char* key, const char* resetName)
{
    TPercentBar* bar = Named(new TPercentBar(QLatin1String(key)), name);
    Named(bar->CheckReset, resetName);
    bar->OnChange = [this, bar] { TrackBarChange(*bar); };
    bar->OnRelease = [this, bar] { TrackBarHotGradPercentMouseUp(*bar); };
    bar->OnReset = [this, bar] { CheckBoxTransBGClick(*bar); };
    return bar;
}

// entries is a set of flags; the font pages OR two of them together.
TColorBox* TSectionPages::NewColorBox(const char* name, const char* key, const char* resetName, int entries)
{
    TColorBox* box = Named(new TColorBox(QLatin1String(key), entries), name);
    Named(box->CheckReset, resetName);
    box->OnChange = [this, box] { ColorBoxBgChange(*box); };
    box->OnReset = [this, box] { CheckColorDefaultClick(*box); };
    return box;
}

// The Info sheet must already carry a QVBoxLayout. The fields are inserted at index 0 so they
// appear above whatever that layout already holds.
void TSectionPages::CreateInfoPage()
{
    ComboMask = NewImageField("ComboMask", "BORDERSMASK", "CheckMask", itisaBorder);
    ComboRgn = NewImageField("ComboRgn", "LRGN", "CheckRgn", itisaBorder);
    QFormLayout* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Select borders"), ComboMask);
    fields->addRow(QStringLiteral("Effects region"), ComboRgn);
    QVBoxLayout* page = static_cast<QVBoxLayout*>(form_.Sheet(TPageSheet::Info)->layout());
    page->insertLayout(0, fields);
}

// One body builds either background page: the references below bind to the normal or the hot
// members, so every assignment through them fills that state's fields.
void TSectionPages::CreateBackgroundPage(QWidget* page, bool hot)
{
    TPercentBar*& transparency = hot ? TrackBarHotTransBG : TrackBarTransBG;
    TColorBox*& color = hot ? ColorBoxHotBG : ColorBoxBg;
    TPercentBar*& gradientBar = hot ? TrackBarHotGradPercent : TrackBarGradPercent;
    QPushButton*& gradientPanel = hot ? PanelHotGradEdit : PanelGradEdit;
    QToolButton*& gradientReset = hot ? CheckHotGradEdit : CheckGradEdit;
    TPercentBar*& patternBar = hot ? TrackBarHotImgPercent : TrackBarImgPercent;
    QPushButton*& patternPanel = hot ? PanelHotImgEdit : PanelImgEdit;
    QToolButton*& patternReset = hot ? CheckHotImgEdit : CheckImgEdit;

    transparency = hot ? NewPercentBar("TrackBarHotTransBG", "HOTTRANSPARENCY", "CheckBoxHotTransBG")
                       : NewPercentBar("TrackBarTransBG", "TRANSPARENCY", "CheckBoxTransBG");
    color = hot ? NewColorBox("ColorBoxHotBG", "HOTCOLOR", "CheckHotColor", TColorBox::WithNone)
                : NewColorBox("ColorBoxBg", "COLOR", "CheckColor", TColorBox::StandardColors);
    gradientBar = hot ? NewPercentBar("TrackBarHotGradPercent", "HOTGRADIENTPERCENT", "CheckBoxHotGradPercent")
                      : NewPercentBar("TrackBarGradPercent", "GRADIENTPERCENT", "CheckBoxGradPercent");
    patternBar = hot ? NewPercentBar("TrackBarHotImgPercent", "HOTIMAGEPERCENT", "CheckBoxHotImgPercent")
                     : NewPercentBar("TrackBarImgPercent", "IMAGEPERCENT", "CheckBoxImgPercent");
    // Cross-linking lets TrackBarChange hold the gradient and pattern percentages to a combined
    // total of at most 100.
    gradientBar->Partner = patternBar;
    patternBar->Partner = gradientBar;
    // The preview lambda holds a reference to the member array, so each repaint draws whatever
    // ShowGradient last parsed into it. An empty array returns false and paints no gradient.
    const TsGradArray& steps = hot ? HotGradientArray : GradientArray;
    gradientPanel = Named(new TPreviewPanel([&steps](QPainter& painter, const QRect& rect) {
                              if (steps.empty())
                                  return false;
                              PaintGradientPreview(painter, rect, steps);
                              return true;
                          }),
                          hot ? "PanelHotGradEdit" : "PanelGradEdit");
    // Captured by reference for the same reason: the pattern preview follows the member text as
    // loading and picking change it.
    const QString& pattern = hot ? HotPatternText : PatternText;
    patternPanel = Named(new TPreviewPanel([this, &pattern](QPainter& painter, const QRect& rect) {
                             return PaintPatternPreview(painter, rect, pattern, form_);
                         }),
                         hot ? "PanelHotImgEdit" : "PanelImgEdit");
    gradientReset = Named(NewResetButton(QLatin1String(hot ? "HOTGRADIENTDATA" : "GRADIENTDATA")),
                          hot ? "CheckHotGradEdit" : "CheckGradEdit");
    patternReset = Named(NewResetButton(QLatin1String(hot ? "HOTPATTERN" : "PATTERN")),
                         hot ? "CheckHotImgEdit" : "CheckImgEdit");
    // Passing the widget as the context object ties each connection to that widget's lifetime. The
    // hot flag is captured so one handler serves both pages.
    QObject::connect(gradientPanel, &QPushButton::clicked, gradientPanel, [this, hot] { PanelGradEditClick(hot); });
    QObject::connect(patternPanel, &QPushButton::clicked, patternPanel, [this, hot] { PanelImgEditClick(hot); });
    QObject::connect(gradientReset, &QToolButton::clicked, gradientReset, [this, hot] { CheckGradEditClick(hot); });
    QObject::connect(patternReset, &QToolButton::clicked, patternReset, [this, hot] { CheckImgEditClick(hot); });

    QLabel*& coverHint = hot ? HotColourCoverHint : ColourCoverHint;
    QPushButton*& letShow = hot ? HotLetColourShowButton : LetColourShowButton;
    coverHint = Named(new QLabel, hot ? "HotColourCoverHint" : "ColourCoverHint");
    coverHint->setWordWrap(true);
    letShow = Named(new QPushButton(QStringLiteral("Let the colour show")), hot ? "HotLetColourShow" : "LetColourShow");
    letShow->setToolTip(QStringLiteral("Clears the centre filling of this section's border picture (undoable)"));
    // Both the normal and the hot button run the same handler without a hot flag. It works on the
    // current section as a whole.
    QObject::connect(letShow, &QPushButton::clicked, letShow, [this] { LetColourShowClick(); });

    QVBoxLayout* layout = new QVBoxLayout(ScrollingContent(page));
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    QFormLayout* top = new QFormLayout;
    top->addRow(QStringLiteral("Transparency"), transparency);
    top->addRow(QStringLiteral("Color"), color);
    QHBoxLayout* cover = new QHBoxLayout;
    cover->addWidget(coverHint, 1);
    cover->addWidget(letShow, 0, Qt::AlignVCenter);
    top->addRow(cover);
    layout->addLayout(top);
    QHBoxLayout* groups = new QHBoxLayout;
    // Each group stacks the percentage bar above a row that holds the preview panel and its reset
    // button aligned to the top.
    const auto group = [](const QString& caption, TPercentBar* bar, QPushButton* panel, QToolButton* reset) {
        QGroupBox* box = new QGroupBox(caption);
        QVBoxLayout* inside = new QVBoxLayout(box);
        inside->setContentsMargins(4, 2, 4, 4);
        inside->setSpacing(2);
        inside->addWidget(bar);
        QHBoxLayout* panelRow = new QHBoxLayout;
        panelRow->addWidget(panel, 1);
        panelRow->addWidget(reset, 0, Qt::AlignTop);
        inside->addLayout(panelRow);
        return box;
    };
    groups->addWidget(group(QStringLiteral("Gradient"), gradientBar, gradientPanel, gradientReset));
    groups->addWidget(group(QStringLiteral("Pattern"), patternBar, patternPanel, patternReset));
    layout->addLayout(groups);
    layout->addStretch(1);
}

// All five boxes of a page accept the same entries: none, standard and system colours. The
// conditional expressions assigned to after creation choose the normal or the hot member pointers
// as lvalues.
void TSectionPages::CreateFontPage(QWidget* page, bool hot)
{
    const int entries = TColorBox::WithNone | TColorBox::WithSystemColors;
    TColorBox* font = hot ? NewColorBox("ColorBoxHotFont", "HOTFONTCOLOR", "CheckHotFontcolor", entries)
                          : NewColorBox("ColorBoxFont", "FONTCOLOR", "CheckFontColor", entries);
    TColorBox* left = hot ? NewColorBox("ColorBoxHotTCLeft", "HOTTCLEFT", "CheckHotTCLeft", entries)
                          : NewColorBox("ColorBoxTCLeft", "TCLEFT", "CheckTCLeft", entries);
    TColorBox* top = hot ? NewColorBox("ColorBoxHotTCTop", "HOTTCTOP", "CheckHotTCTop", entries)
                         : NewColorBox("ColorBoxTCTop", "TCTOP", "CheckTCTop", entries);
    TColorBox* right = hot ? NewColorBox("ColorBoxHotTCRight", "HOTTCRIGHT", "CheckHotTCRight", entries)
                           : NewColorBox("ColorBoxTCRight", "TCRIGHT", "CheckTCRight", entries);
    TColorBox* bottom = hot ? NewColorBox("ColorBoxHotTCBottom", "HOTTCBOTTOM", "CheckHotTCBottom", entries)
                            : NewColorBox("ColorBoxTCBottom", "TCBOTTOM", "CheckTCBottom", entries);
    (hot ? ColorBoxHotFont : ColorBoxFont) = font;
    (hot ? ColorBoxHotTCLeft : ColorBoxTCLeft) = left;
    (hot ? ColorBoxHotTCTop : ColorBoxTCTop) = top;
    (hot ? ColorBoxHotTCRight : ColorBoxTCRight) = right;
    (hot ? ColorBoxHotTCBottom : ColorBoxTCBottom) = bottom;

    QVBoxLayout* layout = new QVBoxLayout(ScrollingContent(page));
    QFormLayout* color = new QFormLayout;
    color->addRow(QStringLiteral("Color"), font);
    layout->addLayout(color);
    QGroupBox* contour = new QGroupBox(QStringLiteral("Contour colors"));
    QFormLayout* sides = new QFormLayout(contour);
    sides->addRow(QStringLiteral("Left"), left);
    sides->addRow(QStringLiteral("Top"), top);
    sides->addRow(QStringLiteral("Right"), right);
    sides->addRow(QStringLiteral("Bottom"), bottom);
    layout->addWidget(contour);
    layout->addStretch(1);
}

// The spin box accepts 1 to 20 iterations. A missing FADINGITERATIONS value loads as 5.
void TSectionPages::CreateAnimationPage()
{
    CheckBoxFading = Named(new QCheckBox(QStringLiteral("Fading")), "CheckBoxFading");
    SpinEditIters = Named(new QSpinBox, "SpinEditIters");
    TFocusedWheel::Install(SpinEditIters);
    SpinEditIters->setRange(1, 20);
    // clicked is emitted only by user action, not by setChecked, so loading the check box does not
    // run CheckBoxFadingClick.
    QObject::connect(CheckBoxFading, &QCheckBox::clicked, CheckBoxFading, [this] { CheckBoxFadingClick(); });
    // valueChanged, unlike clicked, is also emitted by setValue, so loading the iterations runs
    // SpinEditItersChange.
    QObject::connect(SpinEditIters, &QSpinBox::valueChanged, SpinEditIters, [this] { SpinEditItersChange(); });
    QFormLayout* layout = new QFormLayout(ScrollingContent(form_.Sheet(TPageSheet::Animation)));
    layout->addRow(CheckBoxFading);
    layout->addRow(QStringLiteral("Iterations"), SpinEditIters);
}

// Each listed field is matched by key against the caption table. A field whose key is not in the
// table gets no row.
void TSectionPages::CreateImagePage(QWidget* page, std::initializer_list<TImageField**> fields)
{
    static const struct
    {
        const char* key;
        const char* caption;
    } captions[] = {
        {"GLYPHMASK", "Glyph information"},        {"SLIDERCHANNEL", "Slider channel mask"},
        {"SLIDERMASK", "Horizontal slider mask"},  {"SLIDERVMASK", "Vertical slider mask"},
        {"TICKHORZ", "Tick horizontal"},           {"TICKVERT", "Tick vertical"},
        {"IMGTOPLEFT", "Top left image"},          {"IMGTOPRIGHT", "Top right image"},
        {"IMGBTMLEFT", "Bottom left image"},       {"IMGBTMRIGHT", "Bottom right image"},
    };
    QVBoxLayout* layout = new QVBoxLayout(ScrollingContent(page));
    QFormLayout* rows = new QFormLayout;
    for (TImageField** field : fields) {
        for (const auto& caption : captions) {
            if ((*field)->Key() == QLatin1String(caption.key))
                rows->addRow(QLatin1String(caption.caption), *field);
        }
    }
    layout->addLayout(rows);
    layout->addStretch(1);
}

// Read on every call, so each handler acts on whichever section is current when it runs.
QString TSectionPages::Section() const { return document_.CurrentSection; }

// Loading.

void TSectionPages::LoadImageField(TImageField& field, const QString& section)
{
    // A missing key loads as ImageValueNone. The reset button is linked only after the text is in
    // place.
    field.SetText(document_.Read(section, field.Key(), ImageValueNone));
    field.LinkResetButton();
}

void TSectionPages::LoadGlowCount(QLineEdit* count, QToolButton* reset, const QString& section, const QString& key)
{
    const QString text = document_.Read(section, key, ImageValueNone);
    count->setText(text);
    // The reset button is usable only for a real count. An empty text or ImageValueNone disables
    // it.
    reset->setEnabled(!text.isEmpty() && text != ImageValueNone);
}

void TSectionPages::LoadColor(TColorBox& box)
{
    box.SetColor(TColor(document_.ReadInteger(Section(), box.Key(), absentColor)));
}

// A missing percentage loads as 0.
void TSectionPages::LoadPercent(TPercentBar& bar) { bar.SetPosition(document_.ReadInteger(Section(), bar.Key(), 0)); }

// The bundle holds non-owning pointers to this object's members. Writing through it changes the
// pages' own state and the hot or normal texts and arrays.
TSectionPages::Background TSectionPages::BackgroundOf(bool hot)
{
    if (hot)
        return {TrackBarHotGradPercent, PanelHotGradEdit, CheckHotGradEdit, TrackBarHotImgPercent, PanelHotImgEdit,
                CheckHotImgEdit, "HOTGRADIENTDATA", "HOTPATTERN", &HotGradientText, &HotGradientArray,
                &HotPatternText};
    return {TrackBarGradPercent, PanelGradEdit, CheckGradEdit, TrackBarImgPercent, PanelImgEdit, CheckImgEdit,
            "GRADIENTDATA", "PATTERN", &GradientText, &GradientArray, &PatternText};
}

// The gradient percentage is loaded first, then the gradient text is parsed for its preview. The
// pattern is loaded last, because its text decides whether its bar takes a stored percentage.
void TSectionPages::LoadBackground(const Background& background)
{
    LoadPercent(*background.gradientBar);

    *background.gradientText =
        document_.Read(Section(), QLatin1String(background.gradientKey), ImageValueNone);
    ShowGradient(background);

    *background.patternText =
        document_.Read(Section(), QLatin1String(background.patternKey), ImageValueNone);
    // A bar without a percentage shows 0 and leaves the stored value (and the
    // partner) as they are.
    const bool percentage = !PatternHasOwnMask(*background.patternText);
    // Example: a pattern text whose 25th character is "1" disables the bar, which shows 0 without
    // reading IMAGEPERCENT. A shorter text keeps the bar enabled.
    background.patternBar->setEnabled(percentage);
    if (percentage)
        LoadPercent(*background.patternBar);
    else
        background.patternBar->SetPosition(0);
    // Any text other than ImageValueNone enables the pattern reset, an empty one included.
    background.patternReset->setEnabled(*background.patternText != ImageValueNone);
    // The repaint makes the preview draw the text just loaded.
    background.patternPanel->update();
}

void TSectionPages::LoadSectionPages()
{
    // Filling the controls runs their change handling; none of it may write
    // (an inherited value would otherwise become the section's own).
    const bool wasLoading = document_.PageLoading;
    // The previous flag is saved and restored rather than cleared. A load that starts while
    // another is running then leaves the outer one still marked as loading.
    document_.PageLoading = true;
    QTabWidget* pages = form_.SectionTabs();
    // Repaints are held back while dozens of controls change. They are re-enabled with one update
    // at the end.
    pages->setUpdatesEnabled(false);
    const QString section = Section();

    // The section name is read once above and used for every field of this load.
    for (TImageField* field : {ComboMask, ComboRgn})
        LoadImageField(*field, section);
    LoadGlowCount(form_.GlowFields().ComboSectionGlowing, form_.GlowFields().CheckSectionGlow, section, QStringLiteral("GLOW"));
    LoadGlowCount(form_.GlowFields().ComboCloseGlowing, form_.GlowFields().CheckCloseGlow, globalInfo, QStringLiteral("BICONCLOSEGLOW"));
    LoadGlowCount(form_.GlowFields().ComboMaxGlowing, form_.GlowFields().CheckMaxGlow, globalInfo, QStringLiteral("BICONMAXGLOW"));
    LoadGlowCount(form_.GlowFields().ComboMinGlowing, form_.GlowFields().CheckMinGlow, globalInfo, QStringLiteral("BICONMINGLOW"));
    LoadColor(*ColorBoxBg);
    LoadColor(*ColorBoxHotBG);
    LoadPercent(*TrackBarTransBG);
    LoadPercent(*TrackBarHotTransBG);
    for (TColorBox* box : {ColorBoxFont, ColorBoxTCLeft, ColorBoxTCTop, ColorBoxTCRight, ColorBoxTCBottom,
                           ColorBoxHotFont, ColorBoxHotTCLeft, ColorBoxHotTCTop, ColorBoxHotTCRight,
                           ColorBoxHotTCBottom})
        LoadColor(*box);
    LoadBackground(BackgroundOf(false));
    LoadBackground(BackgroundOf(true));

    // Only the exact text "TRUE" counts as enabled. A missing key or any other spelling loads
    // unchecked, with the spin box disabled.
    const bool fading = document_.Read(section, QStringLiteral("FADINGENABLED"), QStringLiteral("FALSE")) ==
                        QStringLiteral("TRUE");
    CheckBoxFading->setChecked(fading);
    SpinEditIters->setEnabled(fading);
    SpinEditIters->setValue(document_.ReadInteger(section, QStringLiteral("FADINGITERATIONS"), 5));

    for (TImageField* field : {ComboGlyphEdit, ComboImgTopLeft, ComboImgTopRight, ComboImgBtmLeft, ComboImgBtmRight,
                               ComboChannelEdit, ComboHorSliderEdit, ComboVertSliderEdit, ComboTickHorzEdit,
                               ComboTickVertEdit})
        LoadImageField(*field, section);

    // Tab visibility and the cover hints are worked out after the values are loaded.
    // FillMissedSections still runs while PageLoading is set.
    ShowOptionalPages();
    ShowColourCover();
    form_.FillMissedSections();
    pages->setUpdatesEnabled(true);
    pages->update();
    document_.PageLoading = wasLoading;
}

// A tab is visible only while the current section is a line of the matching option list. The
// section glow count is disabled rather than hidden.
void TSectionPages::ShowOptionalPages()
{
    QTabWidget* pages = form_.SectionTabs();
    const QString section = Section();
    const auto listed = [&section](const TUpperCaseMemo* memo) { return memo->Lines().contains(section); };
    pages->setTabVisible(pages->indexOf(form_.Sheet(TPageSheet::Glyph)), listed(form_.OptionList(TOptionList::Glyph)));
    pages->setTabVisible(pages->indexOf(form_.Sheet(TPageSheet::Corners)), listed(form_.OptionList(TOptionList::CornerImg)));
    pages->setTabVisible(pages->indexOf(form_.Sheet(TPageSheet::Animation)), listed(form_.OptionList(TOptionList::Animation)));
    pages->setTabVisible(pages->indexOf(form_.Sheet(TPageSheet::TrackBar)), listed(form_.OptionList(TOptionList::TrackBar)));
    form_.GlowFields().ComboSectionGlowing->setEnabled(listed(form_.OptionList(TOptionList::Glow)));
}

// Runs for the normal and then the hot state. The hint is hidden when nothing covers the colour.
// The button shows only when the cover is a filled centre, the one case its handler can clear.
void TSectionPages::ShowColourCover()
{
    for (const bool hot : {false, true}) {
        const TColourCover cover = ColourCoverOf(document_, Section(), hot);
        QLabel* hint = hot ? HotColourCoverHint : ColourCoverHint;
        hint->setText(ColourCoverText(cover));
        hint->setVisible(cover != TColourCover::None);
        (hot ? HotLetColourShowButton : LetColourShowButton)->setVisible(cover == TColourCover::FilledCentre);
    }
}

// Write-back.

void TSectionPages::ComboMaskChange(TImageField& field) { WriteImageField(document_, field, Section()); }

// Resets the field for the section current at click time.
void TSectionPages::CheckMaskClick(TImageField& field) { ResetImageField(document_, field, Section()); }

void TSectionPages::ComboMaskButtonClick(TImageField& field, TovImgType kind)
{
    field.SetText(ChooseImageValue(form_, field.Text(), kind, field.CheckReset));
}

// The position is staged first, then the partner is held so the two sum to at most 100. Example:
// gradient moved to 70 with pattern at 50 gives 100 − 70 = 30 < 50, so the pattern moves to 30.
// With the pattern at 20 it stays, and the document is marked changed here. Only the gradient and
// pattern bars receive partners, in CreateBackgroundPage.
void TSectionPages::TrackBarChange(TPercentBar& bar)
{
    const int position = bar.Position();
    document_.StageInteger(Section(), bar.Key(), position);
    if (bar.Partner && 100 - position < bar.Partner->Position())
        bar.Partner->SetPosition(100 - position);
    else
        document_.Changed();
}

// A release goes through the same path as a change, including the partner check.
void TSectionPages::TrackBarHotGradPercentMouseUp(TPercentBar& bar) { TrackBarChange(bar); }

// Resetting a percentage means moving the bar to 0. Key handling is left to the bar's own change
// path.
void TSectionPages::CheckBoxTransBGClick(TPercentBar& bar) { bar.SetPosition(0); }

void TSectionPages::ColorBoxBgChange(TColorBox& box) { WriteColorBox(document_, box, Section()); }

void TSectionPages::CheckColorDefaultClick(TColorBox& box) { ResetColorBox(box); }

// Writes the flag and enables the iterations box to match, so the box is usable only while fading
// is on.
void TSectionPages::CheckBoxFadingClick()
{
    const bool fading = CheckBoxFading->isChecked();
    document_.Write(Section(), QStringLiteral("FADINGENABLED"), fading ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    SpinEditIters->setEnabled(fading);
}

void TSectionPages::SpinEditItersChange()
{
    document_.WriteInteger(Section(), QStringLiteral("FADINGITERATIONS"), SpinEditIters->value());
}

// The pages are reloaded only when LetColourShow reports that it changed something. The reload
// refreshes the values and the cover hints together.
void TSectionPages::LetColourShowClick()
{
    if (LetColourShow(document_, Section()))
        LoadSectionPages();
}

// The cached text becomes ImageValueNone, so the preview and the next picker start from nothing.
// The key is deleted from the section instead of being written empty.
void TSectionPages::RemoveStateKey(const char* key, QString& text, QToolButton* reset)
{
    text = ImageValueNone;
    reset->setEnabled(false);
    document_.Delete(Section(), QLatin1String(key));
}

// Once no pattern remains, no own mask can block the percentage, so the bar is enabled again.
void TSectionPages::CheckImgEditClick(bool hot)
{
    const Background background = BackgroundOf(hot);
    RemoveStateKey(background.patternKey, *background.patternText, background.patternReset);
    background.patternBar->setEnabled(true);
    background.patternPanel->update();
}

void TSectionPages::CheckGradEditClick(bool hot)
{
    const Background background = BackgroundOf(hot);
    RemoveStateKey(background.gradientKey, *background.gradientText, background.gradientReset);
    ShowGradient(background);
}

// The array is cleared first so old steps never show. A parse that throws part-way is cleared
// again, so a malformed text previews as no gradient. The reset button follows the text, not the
// parse result.
void TSectionPages::ShowGradient(const Background& background)
{
    background.gradientArray->clear();
    if (*background.gradientText != ImageValueNone) {
        try {
            ParseGradientData(background.gradientText->toStdString(), *background.gradientArray);
        } catch (const EConvertError&) {
            // A gradient that is no list of numbers shows as none.
            background.gradientArray->clear();
        }
    }
    background.gradientReset->setEnabled(*background.gradientText != ImageValueNone);
    background.gradientPanel->update();
}

// A cancelled edit changes nothing. An edit that ends as ImageValueNone is handled as a removal,
// which deletes the key rather than writing that text.
void TSectionPages::PanelGradEditClick(bool hot)
{
    const Background background = BackgroundOf(hot);
    QString data = *background.gradientText;
    if (!EditGradient(form_.HostWindow(), data))
        return;
    if (data == ImageValueNone) {
        CheckGradEditClick(hot);
        return;
    }
    *background.gradientText = data;
    ShowGradient(background);
    document_.Write(Section(), QLatin1String(background.gradientKey), data);
}

// Picking the value already held writes nothing, and ImageValueNone is handled as a removal. Any
// other choice updates the cached text, the bar's enabled state and the preview before it is
// written.
void TSectionPages::PanelImgEditClick(bool hot)
{
    const Background background = BackgroundOf(hot);
    const QString chosen = ChooseImageValue(form_, *background.patternText, itisaTexture, background.patternReset);
    if (chosen == *background.patternText)
        return;
    if (chosen == ImageValueNone) {
        CheckImgEditClick(hot);
        return;
    }
    *background.patternText = chosen;
    background.patternBar->setEnabled(!PatternHasOwnMask(chosen));
    background.patternReset->setEnabled(true);
    background.patternPanel->update();
    document_.Write(Section(), QLatin1String(background.patternKey), chosen);
}
