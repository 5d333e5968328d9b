#pragma once

#include <QString>

class TColorBox;
class TImageField;
class TSkinDocument;

// The edits of image fields and colour boxes, shared by the section pages
// and the global data pages: each goes into the given section of the skin.

// A typed or chosen image value ("N/A" writes nothing).
void WriteImageField(TSkinDocument& document, TImageField& field, const QString& section);
// The field shows "N/A" and its key leaves the section.
void ResetImageField(TSkinDocument& document, TImageField& field, const QString& section);
// The box's colour, or no key for the absent colour.
void WriteColorBox(TSkinDocument& document, TColorBox& box, const QString& section);
// The box shows the absent colour (its change handler removes the key).
void ResetColorBox(TColorBox& box);
