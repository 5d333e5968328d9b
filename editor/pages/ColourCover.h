#pragma once

#include <QString>

class TSkinDocument;

// What of a section's look keeps its own colour, gradient and pattern from
// showing, read from the skin as the engine paints it, so that the page can
// say so before the designer edits a value nobody will see.
enum class TColourCover
{
    None,
    FilledCentre, // the border picture fills its centre over them
    FileCentre,   // a border picture from a file, which always fills its centre
    Transparent,  // transparency 100 %: the parent shows instead
    Pattern,      // the pattern takes the whole share
};

// The cover of the normal or hot state of the section (inherited values count).
TColourCover ColourCoverOf(const TSkinDocument& document, const QString& section, bool hot);
// The sentence the page shows; "" for None.
QString ColourCoverText(TColourCover cover);
// Takes the centre filling off the section's border picture, which becomes
// the section's own value, as one undoable step; false when there was none.
bool LetColourShow(TSkinDocument& document, const QString& section);
