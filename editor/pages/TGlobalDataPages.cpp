/*
 * Builds the five " Global data " sheets into the host's pages and keeps their controls in step
 * with the skin-wide "GLOBALINFO" section. LoadGlobalData fills every control under the
 * PageLoading flag, and it also reloads the master bitmap and runs the document's upgrade. Edits
 * take one of two routes. Image fields and colour boxes go through shared helpers
 * (WriteImageField, WriteColorBox and the reset variants). Number boxes and the alignment check
 * are staged and saved directly. Each number box carries its skin key in a "SkinKey" property, so
 * one change handler and one reset handler serve all of them.
 */
#include "editor/pages/TGlobalDataPages.h"

#include "editor/document/PictureFiles.h"
#include "controls/widgets/sSpeedButton.h"

#include "editor/ChooseImage.h"
#include "editor/pages/FieldEdits.h"
#include "editor/widgets/NamedWidget.h"
#include "editor/widgets/ResetButton.h"
#include "editor/pages/ScrollingPage.h"
#include "editor/document/SkinUpgrade.h"
#include "editor/widgets/TFocusedWheel.h"
#include "editor/widgets/TColorBox.h"
#include "editor/widgets/TImageField.h"
#include "editor/pages/PagesHost.h"
#include "editor/document/TSkinDocument.h"
#include "graphics/TBitmap.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "skinfiles/FolderListing.h"
#include "skinfiles/TMemIniFile.h"
#include "skinfiles/sStoreUtils.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The section that every control on these pages reads from.
const QString globalInfo = QStringLiteral("GLOBALINFO");

// Values written on another system name a master bitmap by drive or share.
bool IsAbsoluteSkinPath(const QString& name)
{
    // Example: "C:\\SKIN\\M.BMP" contains ':' and "\\\\SERVER\\M.BMP" starts with a backslash, so
    // both are taken as they stand. A plain "M.BMP" is looked up in the skin folder instead.
    return name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) || name.contains(QLatin1Char(':'));
}

QFormLayout* formIn(QWidget* parent)
{
    QFormLayout* layout = new QFormLayout(parent);
    layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return layout;
}

} // namespace

// Each page builds into a sheet the host already owns, so the host's sheets and their layouts must
// exist before this object is made.
TGlobalDataPages::TGlobalDataPages(TPagesHost& form) : form_(form), document_(form.Document())
{
    CreateMainInfoPage();
    CreateColorsPage();
    CreateGlyphs1Page();
    CreateGlyphs2Page();
    CreateShadowsPage();
}

TImageField* TGlobalDataPages::NewGlyphField(const char* name, const char* key, const char* resetName)
{
    // Wires the field's edit, reset and browse callbacks to the handlers below, each working on
    // GLOBALINFO under the field's own key.
    TImageField* field = Named(new TImageField(QLatin1String(key)), name);
    Named(field->CheckReset, resetName);
    field->OnChange = [this, field] { ComboBoxCheckedChange(*field); };
    field->OnReset = [this, field] { CheckBoxCheckedClick(*field); };
    field->OnBrowse = [this, field] { ComboCloseEditButtonClick(*field); };
    return field;
}

TColorBox* TGlobalDataPages::NewColorBox(const char* name, const char* key, const char* resetName)
{
    // Any change is written straight into GLOBALINFO under the box's key. WithNone lets the box
    // offer a "none" choice besides colours.
    TColorBox* box = Named(new TColorBox(QLatin1String(key), TColorBox::WithNone), name);
    Named(box->CheckReset, resetName);
    box->OnChange = [this, box] { WriteColorBox(document_, *box, globalInfo); };
    box->OnReset = [box] { ResetColorBox(*box); };
    return box;
}

QSpinBox* TGlobalDataPages::NewNumberBox(const char* name, const char* key, int minimum, int maximum)
{
    // The key lives in the "SkinKey" property because LoadNumberBox, SpinShadow1OffsetChange and
    // CheckShadow1OffsetClick all serve every number box and read the key from there.
    QSpinBox* box = Named(new QSpinBox, name);
    TFocusedWheel::Install(box);
    box->setRange(minimum, maximum);
    box->setToolTip(QLatin1String(key));
    box->setProperty("SkinKey", QLatin1String(key));
    QObject::connect(box, &QSpinBox::valueChanged, box, [this, box] { SpinShadow1OffsetChange(*box); });
    return box;
}

void TGlobalDataPages::CreateMainInfoPage()
{
    FilenameMaster = Named(new QLineEdit, "FilenameMaster");
    // Read-only so the master bitmap changes only through the button, which checks that the chosen
    // file lies in the skin folder.
    FilenameMaster->setReadOnly(true);
    FilenameMaster->setToolTip(QStringLiteral("MASTERBITMAP"));
    FilenameMasterButton = Named(new TsSpeedButton, "FilenameMasterButton");
    FilenameMasterButton->setText(QStringLiteral("..."));
    FilenameMasterButton->setToolTip(QStringLiteral("Choose the master bitmap"));
    FilenameMasterButton->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(FilenameMasterButton, &QToolButton::clicked, FilenameMasterButton, [this] { FilenameMasterChange(); });
    QHBoxLayout* master = new QHBoxLayout;
    master->addWidget(FilenameMaster, 1);
    master->addWidget(FilenameMasterButton);

    EditAuthor = Named(new QLineEdit, "EditAuthor");
    MemoDesc = Named(new QPlainTextEdit, "MemoDesc");
    MemoDesc->setTabChangesFocus(true);
    MemoDesc->setMaximumHeight(70);
    EditVersion = Named(new QDoubleSpinBox, "EditVersion");
    TFocusedWheel::Install(EditVersion);
    EditVersion->setDecimals(2);
    // Two decimals and steps of 0.01, so a version such as 7.25 is shown and stepped exactly.
    EditVersion->setRange(0, 9.99);
    EditVersion->setSingleStep(0.01);
    CommonVersionCheck = Named(new QCheckBox(QStringLiteral("Autoset in all opened skins")), "CommonVersionCheck");
    CommonVersionCheck->setChecked(true);
    sBitBtn1 = Named(new QPushButton(QStringLiteral("Apply")), "sBitBtn1");
    sBitBtn1->setDefault(true);
    QObject::connect(sBitBtn1, &QPushButton::clicked, sBitBtn1, [this] { sBitBtn1Click(); });

    QGroupBox* about = new QGroupBox(QStringLiteral("About skin :"));
    QFormLayout* aboutRows = formIn(about);
    aboutRows->addRow(QStringLiteral("Author"), EditAuthor);
    aboutRows->addRow(QStringLiteral("Description"), MemoDesc);
    QHBoxLayout* version = new QHBoxLayout;
    version->addWidget(EditVersion);
    version->addWidget(CommonVersionCheck, 1);
    version->addWidget(sBitBtn1);
    aboutRows->addRow(QStringLiteral("Version"), version);

    // The Main info sheet must already carry a vertical layout. The master row goes first, and the
    // "About" group lands at index 2, after the item that was first on the sheet.
    QVBoxLayout* page = static_cast<QVBoxLayout*>(form_.Sheet(TPageSheet::MainInfo)->layout());
    QFormLayout* masterRow = new QFormLayout;
    masterRow->addRow(QStringLiteral("Master bitmap"), master);
    page->insertLayout(0, masterRow);
    page->insertWidget(2, about);
}

void TGlobalDataPages::CreateColorsPage()
{
    ColorDefault = NewColorBox("ColorDefault", "COLOR", "CheckColorDefault");
    ColorDefaultHot = NewColorBox("ColorDefaultHot", "HOTCOLOR", "CheckColorHotDefault");
    FontColorDefault = NewColorBox("FontColorDefault", "FONTCOLOR", "CheckFontColorDefault");
    FXColorDefault = NewColorBox("FXColorDefault", "TCLEFT", "CheckFXColorDefault");
    BorderColorDefault = NewColorBox("BorderColorDefault", "BORDERCOLOR", "CheckBorderColorDefault");
    QFormLayout* rows = formIn(ScrollingContent(form_.Sheet(TPageSheet::Colors)));
    rows->addRow(QStringLiteral("Default unactive control"), ColorDefault);
    rows->addRow(QStringLiteral("Default active control"), ColorDefaultHot);
    rows->addRow(QStringLiteral("Default labels color"), FontColorDefault);
    rows->addRow(QStringLiteral("FX labels color"), FXColorDefault);
    rows->addRow(QStringLiteral("Border color"), BorderColorDefault);
}

void TGlobalDataPages::CreateGlyphs1Page()
{
    ComboBoxChecked = NewGlyphField("ComboBoxChecked", "BOXCHECKED", "CheckBoxChecked");
    ComboBoxUnChecked = NewGlyphField("ComboBoxUnChecked", "BOXUNCHECKED", "CheckBoxUnChecked");
    ComboBoxGrayed = NewGlyphField("ComboBoxGrayed", "BOXGRAYED", "CheckBoxGrayed");
    ComboRadioChecked = NewGlyphField("ComboRadioChecked", "RADIOCHECKED", "CheckRadioChecked");
    ComboRadioUnChecked = NewGlyphField("ComboRadioUnChecked", "RADIOUNCHECKED", "CheckRadioUnChecked");
    ComboSmallChecked = NewGlyphField("ComboSmallChecked", "SMALLCHECKED", "CheckSmallChecked");
    ComboSmallUnChecked = NewGlyphField("ComboSmallUnChecked", "SMALLUNCHECKED", "CheckSmallUnChecked");
    ComboSmallGrayed = NewGlyphField("ComboSmallGrayed", "SMALLGRAYED", "CheckSmallGrayed");
    ComboCheck = NewGlyphField("ComboCheck", "CHECK", "CheckCheck");
    ComboGripEdit = NewGlyphField("ComboGripEdit", "GRIPIMAGE", "CheckGripEdit");

    const auto group = [](const QString& caption, QList<QPair<QString, TImageField*>> rows) {
        QGroupBox* box = new QGroupBox(caption);
        QFormLayout* layout = formIn(box);
        for (const auto& row : rows)
            layout->addRow(row.first, row.second);
        return box;
    };
    // A 2×2 grid of groups. Giving the empty third row the stretch keeps the groups packed at the
    // top.
    QGridLayout* layout = new QGridLayout(ScrollingContent(form_.Sheet(TPageSheet::Glyphs1)));
    layout->addWidget(group(QStringLiteral("CheckBox"), {{QStringLiteral("Checked"), ComboBoxChecked},
                                                         {QStringLiteral("Unchecked"), ComboBoxUnChecked},
                                                         {QStringLiteral("Grayed"), ComboBoxGrayed}}),
                      0, 0);
    layout->addWidget(group(QStringLiteral("RadioButton"), {{QStringLiteral("Checked"), ComboRadioChecked},
                                                            {QStringLiteral("Unchecked"), ComboRadioUnChecked}}),
                      0, 1);
    layout->addWidget(group(QStringLiteral("Small checkbox"), {{QStringLiteral("Checked"), ComboSmallChecked},
                                                               {QStringLiteral("Unchecked"), ComboSmallUnChecked},
                                                               {QStringLiteral("Grayed"), ComboSmallGrayed}}),
                      1, 0);
    QFormLayout* other = new QFormLayout;
    other->addRow(QStringLiteral("Check"), ComboCheck);
    other->addRow(QStringLiteral("Grip"), ComboGripEdit);
    layout->addLayout(other, 1, 1, Qt::AlignTop);
    layout->setRowStretch(2, 1);
}

void TGlobalDataPages::CreateGlyphs2Page()
{
    EditSIconClose = NewGlyphField("EditSIconClose", "SICONCLOSE", "CheckSIconClose");
    EditSIconMax = NewGlyphField("EditSIconMax", "SICONMAX", "CheckSIconMax");
    EditSIconNorm = NewGlyphField("EditSIconNorm", "SICONNORM", "CheckSIconNorm");
    EditSIconMin = NewGlyphField("EditSIconMin", "SICONMIN", "CheckSIconMin");
    EditSIconHelp = NewGlyphField("EditSIconHelp", "SICONHELP", "CheckSIconHelp");
    ComboCloseEdit = NewGlyphField("ComboCloseEdit", "BICONCLOSE", "CheckCloseEdit");
    ComboHelpEdit = NewGlyphField("ComboHelpEdit", "BICONHELP", "CheckHelpEdit");
    ComboMaxEdit = NewGlyphField("ComboMaxEdit", "BICONMAX", "CheckMaxEdit");
    ComboMinEdit = NewGlyphField("ComboMinEdit", "BICONMIN", "CheckMinEdit");
    ComboNormEdit = NewGlyphField("ComboNormEdit", "BICONNORM", "CheckNormEdit");
    ComboUserEdit = NewGlyphField("ComboUserEdit", "TITLEBUTTON", "CheckUserEdit");
    SpinBISpacing = NewNumberBox("SpinBISpacing", "BISPACE", -999, 9999);
    CheckBoxBIAlign = Named(new QCheckBox(QStringLiteral("Top aligned")), "CheckBoxBIAlign");
    QObject::connect(CheckBoxBIAlign, &QCheckBox::clicked, CheckBoxBIAlign, [this] { CheckBoxBIAlignClick(); });
    SpinBILeft = NewNumberBox("SpinBILeft", "BILEFT", -999, 9999);
    SpinBIRight = NewNumberBox("SpinBIRight", "BIRIGHT", -999, 9999);

    QGroupBox* small = new QGroupBox(QStringLiteral(" Small border icons "));
    QFormLayout* smallRows = formIn(small);
    smallRows->addRow(QStringLiteral("Close"), EditSIconClose);
    smallRows->addRow(QStringLiteral("Maximize"), EditSIconMax);
    smallRows->addRow(QStringLiteral("Normalize"), EditSIconNorm);
    smallRows->addRow(QStringLiteral("Minimize"), EditSIconMin);
    smallRows->addRow(QStringLiteral("Help"), EditSIconHelp);

    QGroupBox* title = new QGroupBox(QStringLiteral(" Title icons "));
    QFormLayout* titleRows = formIn(title);
    titleRows->addRow(QStringLiteral("Close"), ComboCloseEdit);
    titleRows->addRow(QStringLiteral("Help"), ComboHelpEdit);
    titleRows->addRow(QStringLiteral("Max"), ComboMaxEdit);
    titleRows->addRow(QStringLiteral("Min"), ComboMinEdit);
    titleRows->addRow(QStringLiteral("Normal"), ComboNormEdit);
    titleRows->addRow(QStringLiteral("User"), ComboUserEdit);
    QHBoxLayout* spacing = new QHBoxLayout;
    spacing->addWidget(SpinBISpacing);
    spacing->addWidget(CheckBoxBIAlign, 1);
    titleRows->addRow(QStringLiteral("Spacing"), spacing);

    QGroupBox* margins = new QGroupBox(QStringLiteral("Title margins"));
    QFormLayout* marginRows = formIn(margins);
    marginRows->addRow(QStringLiteral("Left"), SpinBILeft);
    marginRows->addRow(QStringLiteral("Right"), SpinBIRight);

    // The glow counts of the title buttons come with the glow images editor.
    QGroupBox* glow = form_.Sheet(TPageSheet::Glyphs2)->findChild<QGroupBox*>(QStringLiteral("GroupBoxGlow"));
    if (QLayout* existing = form_.Sheet(TPageSheet::Glyphs2)->layout())
        existing->removeWidget(glow);

    QVBoxLayout* left = new QVBoxLayout;
    left->addWidget(small);
    left->addWidget(margins);
    left->addStretch(1);
    QVBoxLayout* right = new QVBoxLayout;
    right->addWidget(title);
    right->addWidget(glow);
    right->addStretch(1);
    QHBoxLayout* layout = new QHBoxLayout(ScrollingContent(form_.Sheet(TPageSheet::Glyphs2)));
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
}

void TGlobalDataPages::CreateShadowsPage()
{
    ColorShadow1 = Named(new TColorBox(QStringLiteral("SHADOW1COLOR"), TColorBox::WithNone), "ColorShadow1");
    Named(ColorShadow1->CheckReset, "CheckShadow1Color");
    ColorShadow1->OnChange = [this] { WriteColorBox(document_, *ColorShadow1, document_.CurrentSection); };
    ColorShadow1->OnReset = [this] { ResetColorBox(*ColorShadow1); };
    // Offsets run from -10 to 10 and blur from -1 to 10. Unlike the title-bar numbers, these two
    // boxes get reset buttons of their own.
    SpinShadow1Offset = NewNumberBox("SpinShadow1Offset", "SHADOW1OFFSET", -10, 10);
    // -1 (no shadow) is what an absent blur means, so the box must show it.
    SpinShadow1Blur = NewNumberBox("SpinShadow1Blur", "SHADOW1BLUR", -1, 10);
    CheckShadow1Offset = Named(NewResetButton(QStringLiteral("SHADOW1OFFSET")), "CheckShadow1Offset");
    CheckShadow1Blur = Named(NewResetButton(QStringLiteral("SHADOW1BLUR")), "CheckShadow1Blur");
    // Both reset buttons share one handler, which tells the boxes apart by address.
    QObject::connect(CheckShadow1Offset, &QToolButton::clicked, CheckShadow1Offset,
                     [this] { CheckShadow1OffsetClick(*SpinShadow1Offset); });
    QObject::connect(CheckShadow1Blur, &QToolButton::clicked, CheckShadow1Blur,
                     [this] { CheckShadow1OffsetClick(*SpinShadow1Blur); });

    QGroupBox* style = new QGroupBox(QStringLiteral("Style 1"));
    QFormLayout* rows = formIn(style);
    rows->addRow(QStringLiteral("Color"), ColorShadow1);
    const auto withReset = [](QSpinBox* box, QToolButton* reset) {
        QHBoxLayout* row = new QHBoxLayout;
        row->addWidget(box);
        row->addWidget(reset);
        row->addStretch(1);
        return row;
    };
    rows->addRow(QStringLiteral("Offset"), withReset(SpinShadow1Offset, CheckShadow1Offset));
    rows->addRow(QStringLiteral("Blur count"), withReset(SpinShadow1Blur, CheckShadow1Blur));
    QVBoxLayout* layout = new QVBoxLayout(ScrollingContent(form_.Sheet(TPageSheet::Shadows)));
    layout->addWidget(style);
    layout->addStretch(1);
}

QList<TImageField*> TGlobalDataPages::GlyphFields() const
{
    // Sixteen fields: every Glyphs 2 image plus the small boxes, grip and check mark. The five box
    // and radio fields are loaded separately, earlier in LoadGlobalData.
    return {ComboSmallChecked, ComboSmallUnChecked, ComboSmallGrayed, ComboGripEdit,  ComboCheck,
            ComboCloseEdit,    ComboHelpEdit,       ComboNormEdit,    ComboMaxEdit,   ComboMinEdit,
            ComboUserEdit,     EditSIconClose,      EditSIconMax,     EditSIconNorm,  EditSIconMin,
            EditSIconHelp};
}

QToolButton* TGlobalDataPages::ResetOf(const QSpinBox& box) const
{
    // Address comparison. Only the two shadow boxes have a reset button; the title-bar boxes get
    // nullptr.
    if (&box == SpinShadow1Offset)
        return CheckShadow1Offset;
    if (&box == SpinShadow1Blur)
        return CheckShadow1Blur;
    return nullptr;
}

QString TGlobalDataPages::GlobalValue(const char* key, const char* def) const
{
    return document_.Read(globalInfo, QLatin1String(key), QLatin1String(def));
}

// Loading.

void TGlobalDataPages::LoadGlobalData()
{
    // Filling the controls must write nothing into the skin.
    const bool wasLoading = document_.PageLoading;
    // The previous value is restored at the end rather than false, so a call made while another
    // load is running leaves that load's guard up.
    document_.PageLoading = true;

    // Loaded before the upgrade, so the upgrade and the image fields below see the master bitmap
    // of this skin rather than the last one.
    LoadMasterBitmap();
    // The upgrade may change the version.
    document_.Upgrade(document_.IsOpen() ? ReadSkinVersion(*document_.Ini()) : document_.Version);
    for (TImageField* field : {ComboBoxChecked, ComboBoxUnChecked, ComboBoxGrayed, ComboRadioChecked,
                               ComboRadioUnChecked})
        LoadGlyphField(*field);
    for (TColorBox* box : {ColorDefault, ColorDefaultHot, FontColorDefault, FXColorDefault, BorderColorDefault,
                           ColorShadow1})
        box->SetColor(TColor(document_.ReadInteger(globalInfo, box->Key(), int(TColorBox::AbsentColor))));
    LoadNumberBox(*SpinShadow1Offset, "0");
    // The blur default is -1 while the others are 0, matching what CheckShadow1OffsetClick puts
    // back on reset.
    LoadNumberBox(*SpinShadow1Blur, "-1");
    LoadNumberBox(*SpinBISpacing, "0");
    LoadNumberBox(*SpinBILeft, "0");
    LoadNumberBox(*SpinBIRight, "0");
    // Only the exact text "1" checks the box; any other value leaves it unchecked.
    CheckBoxBIAlign->setChecked(GlobalValue("BIVALIGN", "0") == QStringLiteral("1"));
    for (TImageField* field : GlyphFields())
        LoadGlyphField(*field);

    EditAuthor->setText(GlobalValue("AUTHOR", ""));
    // With the check on, a higher typed version survives the load. Example: box 7.50 and skin 7.20
    // keep 7.50, while skin 7.80 raises the box to 7.80. With the check off the box always takes
    // the skin's version.
    if (!(CommonVersionCheck->isChecked() && EditVersion->value() >= document_.Version))
        EditVersion->setValue(document_.Version);
    MemoDesc->setPlainText(GlobalValue("DESCRIPTION", ""));

    document_.PageLoading = wasLoading;
}

void TGlobalDataPages::LoadGlyphField(TImageField& field)
{
    // An absent key shows as ImageValueNone.
    field.SetText(document_.Read(globalInfo, field.Key(), ImageValueNone));
    field.LinkResetButton();
}

void TGlobalDataPages::LoadMasterBitmap()
{
    const QString name = GlobalValue("MASTERBITMAP", "");
    FilenameMaster->setText(name);
    QString path;
    if (IsAbsoluteSkinPath(name)) {
        path = name;
    } else if (!name.isEmpty()) {
        // Relative names are resolved against the skin folder through FindFileNoCase. An empty
        // name leaves path empty, which clears the master below.
        path = FileNameText(FindFileNoCase(FileNameBytes(form_.SkinFolder()), FileNameBytes(name)));
    }
    // A name that leads to no existing file clears the master instead of keeping the previous
    // skin's bitmap.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        ReadMasterBitmap(path);
    else
        document_.MasterBitmap.reset();
}

void TGlobalDataPages::ReadMasterBitmap(const QString& fileName)
{
    // Cleared first, so a failed load also leaves no master rather than the old one.
    document_.MasterBitmap.reset();
    auto master = std::make_unique<TBitmap>();
    // An empty string means the picture loaded.
    const QString error = LoadPictureFile(fileName, *master);
    // The image tools then work without a master bitmap, as for a missing file.
    if (!error.isEmpty())
        AppDialogs().Warning(fileName + QStringLiteral(": ") + error);
    else
        document_.MasterBitmap = std::move(master);
}

void TGlobalDataPages::LoadNumberBox(QSpinBox& box, const char* def)
{
    const QString key = box.property("SkinKey").toString();
    // Starts at 0 and is passed to TryStrToDecimal, which parses the stored text or the default.
    int value = 0;
    TryStrToDecimal(document_.Read(globalInfo, key, QLatin1String(def)).toStdString(), value);
    box.setValue(value);
    if (QToolButton* reset = ResetOf(box))
        reset->setEnabled(document_.ValueExists(globalInfo, key));
}

// Write-back.

void TGlobalDataPages::FilenameMasterChange()
{
    FileDialogOptions options;
    options.Filter = QStringLiteral("Master bitmaps (*.bmp;*.png)|*.bmp;*.png");
    options.InitialDir = form_.SkinFolder();
    options.FileMustExist = true;
    const std::optional<QString> chosen = AppDialogs().OpenFile(options);
    if (!chosen)
        return;
    // When the chosen file gives no name relative to the skin folder, nothing is written and the
    // old name stays.
    const std::optional<QString> name = FileInSkinFolder(*chosen, form_.SkinFolder());
    if (!name)
        return;
    // The upper-cased name is stored, and LoadMasterBitmap then reads it back from the document,
    // so the field and the loaded bitmap follow what was written.
    FilenameMaster->setText(name->toUpper());
    document_.Write(globalInfo, QStringLiteral("MASTERBITMAP"), FilenameMaster->text());
    // The image tools and the eyedropper work on the master now named, not the one before.
    LoadMasterBitmap();
}

void TGlobalDataPages::sBitBtn1Click()
{
    // Nothing at all is written when the document refuses writes to GLOBALINFO.
    if (!document_.CanWrite(globalInfo))
        return;
    // The document's version is updated too, so later calls to LoadGlobalData compare against the
    // applied value.
    document_.Version = EditVersion->value();
    document_.Stage(globalInfo, QStringLiteral("AUTHOR"), EditAuthor->text());
    document_.Ini()->WriteFloat("GLOBALINFO", "VERSION", document_.Version);
    document_.Stage(globalInfo, QStringLiteral("DESCRIPTION"), MemoDesc->toPlainText());
    // Author, version and description are written together, with one save at the end.
    document_.Save();
}

void TGlobalDataPages::ComboBoxCheckedChange(TImageField& field) { WriteImageField(document_, field, globalInfo); }

void TGlobalDataPages::CheckBoxCheckedClick(TImageField& field) { ResetImageField(document_, field, globalInfo); }

void TGlobalDataPages::ComboCloseEditButtonClick(TImageField& field)
{
    // The chosen value, or the current text when the choice is left as it was, becomes the field's
    // text.
    field.SetText(ChooseImageValue(form_, field.Text(), itisaGlyph, field.CheckReset));
}

void TGlobalDataPages::SpinShadow1OffsetChange(QSpinBox& box)
{
    // The box's displayed text is what gets staged. When Stage refuses, the reset button and the
    // saved file stay as they were.
    if (!document_.Stage(globalInfo, box.property("SkinKey").toString(), box.text()))
        return;
    if (QToolButton* reset = ResetOf(box))
        reset->setEnabled(true);
    // Save writes the staged value, and Changed then reports the edit.
    document_.Save();
    document_.Changed();
}

void TGlobalDataPages::CheckShadow1OffsetClick(QSpinBox& box)
{
    {
        // The box shows the value an absent key stands for; that is no edit.
        const QSignalBlocker quiet(box);
        // Without the blocker, setValue would fire valueChanged, and SpinShadow1OffsetChange would
        // stage the default back and re-enable the reset button, undoing the deletion below.
        box.setValue(&box == SpinShadow1Blur ? -1 : 0);
    }
    // Removed rather than set to the default, so the key is absent again, as the disabled button
    // then shows.
    document_.Delete(globalInfo, box.property("SkinKey").toString());
    if (QToolButton* reset = ResetOf(box))
        reset->setEnabled(false);
}

void TGlobalDataPages::CheckBoxBIAlignClick()
{
    // Stored as "1" or "0", the two texts LoadGlobalData tells apart.
    if (!document_.Stage(globalInfo, QStringLiteral("BIVALIGN"),
                         CheckBoxBIAlign->isChecked() ? QStringLiteral("1") : QStringLiteral("0")))
        return;
    document_.Save();
    document_.Changed();
}
