/*
 * Small handlers that carry an image field's or colour box's value into a section and keep the
 * field's reset button in step with whether a value is set.
 */
#include "editor/pages/FieldEdits.h"

#include "editor/widgets/TColorBox.h"
#include "editor/widgets/TImageField.h"
#include "editor/document/TSkinDocument.h"
#include "editor/ChooseImage.h"

#include <QToolButton>

void WriteImageField(TSkinDocument& document, TImageField& field, const QString& section)
{
    field.LinkResetButton();
    // The reset button is linked first, so it updates even when "N/A" or an opening skin keeps the
    // value from being written.
    if (field.Text() == ImageValueNone || document.SkinOpening)
        return;
    document.Write(section, field.Key(), field.Text());
}

void ResetImageField(TSkinDocument& document, TImageField& field, const QString& section)
{
    field.SetText(ImageValueNone);
    document.Delete(section, field.Key());
    field.CheckReset->setEnabled(false);
}

void WriteColorBox(TSkinDocument& document, TColorBox& box, const QString& section)
{
    // The absent colour disables the reset button and deletes the key instead of writing a number.
    box.CheckReset->setEnabled(box.Color() != TColorBox::AbsentColor);
    if (box.Color() == TColorBox::AbsentColor)
        document.Delete(section, box.Key());
    else
        document.WriteInteger(section, box.Key(), int(box.Color()));
}

void ResetColorBox(TColorBox& box)
{
    box.SetColor(TColorBox::AbsentColor);
    box.CheckReset->setEnabled(false);
}
