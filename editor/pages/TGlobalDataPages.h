/*
 * Declares the object that owns the Main info, Colors, Glyphs 1, Glyphs 2 and Shadows sheets'
 * controls. The constructor builds them into sheets the host provides, and LoadGlobalData fills
 * them from GLOBALINFO. Each handler writes one control's value back. Controls are public so the
 * host and the handlers' callers can reach them by name.
 */
#pragma once


#include <QList>
#include <QString>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;
class TColorBox;
class TImageField;
class TPagesHost;
class TSkinDocument;

// The " Global data " pages: the skin-wide values of "GLOBALINFO" (master
// bitmap, author, version and description, default colours, shared glyphs,
// title-bar layout, text shadow). Filled by LoadGlobalData at every opening
// of a skin; the main window owns one.
class TGlobalDataPages
{
public:
    // Builds all five pages at once, so the host's sheets must already exist.
    explicit TGlobalDataPages(TPagesHost& form);
    // Copies are deleted because the controls' callbacks capture this object's address.
    TGlobalDataPages(const TGlobalDataPages&) = delete;
    TGlobalDataPages& operator=(const TGlobalDataPages&) = delete;

    // Fills every control from the open skin without writing anything back; called at each opening
    // of a skin.
    void LoadGlobalData();

    // " Main info ".
    QLineEdit* FilenameMaster;
    QToolButton* FilenameMasterButton;
    QLineEdit* EditAuthor;
    QPlainTextEdit* MemoDesc;
    // Holds 0 to 9.99. Apply copies it into the document's version.
    QDoubleSpinBox* EditVersion;
    // Checked by default. While checked, a load keeps a typed version at least as high as the
    // skin's.
    QCheckBox* CommonVersionCheck;
    QPushButton* sBitBtn1;
    // " Colors ".
    TColorBox* ColorDefault;
    TColorBox* ColorDefaultHot;
    TColorBox* FontColorDefault;
    TColorBox* FXColorDefault;
    TColorBox* BorderColorDefault;
    // " Glyphs 1 ".
    TImageField* ComboBoxChecked;
    TImageField* ComboBoxUnChecked;
    TImageField* ComboBoxGrayed;
    TImageField* ComboRadioChecked;
    TImageField* ComboRadioUnChecked;
    TImageField* ComboSmallChecked;
    TImageField* ComboSmallUnChecked;
    TImageField* ComboSmallGrayed;
    TImageField* ComboCheck;
    TImageField* ComboGripEdit;
    // " Glyphs 2 ".
    TImageField* EditSIconClose;
    TImageField* EditSIconMax;
    TImageField* EditSIconNorm;
    TImageField* EditSIconMin;
    TImageField* EditSIconHelp;
    TImageField* ComboCloseEdit;
    TImageField* ComboHelpEdit;
    TImageField* ComboMaxEdit;
    TImageField* ComboMinEdit;
    TImageField* ComboNormEdit;
    TImageField* ComboUserEdit;
    // Spacing and both margins take -999 to 9999 and have no reset button.
    QSpinBox* SpinBISpacing;
    QCheckBox* CheckBoxBIAlign;
    QSpinBox* SpinBILeft;
    QSpinBox* SpinBIRight;
    // " Shadows ".
    TColorBox* ColorShadow1;
    QSpinBox* SpinShadow1Offset;
    QToolButton* CheckShadow1Offset;
    // The lowest blur, -1, stands for an absent key.
    QSpinBox* SpinShadow1Blur;
    QToolButton* CheckShadow1Blur;

    // Handlers.
    void FilenameMasterChange();
    void sBitBtn1Click();
    void ComboBoxCheckedChange(TImageField& field);
    void CheckBoxCheckedClick(TImageField& field);
    void ComboCloseEditButtonClick(TImageField& field);
    // Serves every number box, reading the key from the box's "SkinKey" property.
    void SpinShadow1OffsetChange(QSpinBox& box);
    // Puts the box back to the value an absent key stands for and deletes the key.
    void CheckShadow1OffsetClick(QSpinBox& box);
    void CheckBoxBIAlignClick();

private:
    void CreateMainInfoPage();
    void CreateColorsPage();
    void CreateGlyphs1Page();
    void CreateGlyphs2Page();
    void CreateShadowsPage();
    TImageField* NewGlyphField(const char* name, const char* key, const char* resetName);
    TColorBox* NewColorBox(const char* name, const char* key, const char* resetName);
    QSpinBox* NewNumberBox(const char* name, const char* key, int minimum, int maximum);
    QList<TImageField*> GlyphFields() const;
    // The reset button of a number box, if it has one.
    QToolButton* ResetOf(const QSpinBox& box) const;

    void LoadGlyphField(TImageField& field);
    void LoadMasterBitmap();
    void ReadMasterBitmap(const QString& fileName);
    // def is the text read when the key is absent. It also sets what the box shows after a reset.
    void LoadNumberBox(QSpinBox& box, const char* def);
    QString GlobalValue(const char* key, const char* def) const;

    TPagesHost& form_;
    TSkinDocument& document_;
};
