/*
 * Decides which part of a section's look hides its colour, gradient and pattern, turns that into
 * the sentence the page shows, and can take the centre filling off a master-bitmap border so the
 * colour shows again. ColourCoverOf checks three things in order: the border picture
 * (BORDERSMASK), then the state's transparency, then its pattern share. The first one that covers
 * wins. Values are read with PARENTCLASS inheritance, and the hot state reads the HOT-prefixed
 * keys. LetColourShow writes through the document's guarded Write inside one named TEditStep.
 */
#include "editor/pages/ColourCover.h"

#include "editor/ChooseImage.h"
#include "editor/document/Latin1Text.h"
#include "editor/document/TSkinDocument.h"
#include "skinfiles/sImageValues.h"
#include "skinfiles/sStoreUtils.h"

#include <optional>

namespace {

const QString borderKey = QStringLiteral("BORDERSMASK");

// The section's border picture when it is cut from the master bitmap.
std::optional<TsImageValue> MasterBorder(const QString& value)
{
    // The value goes back to the skin's 8-bit bytes so that the classifier and parser see the text
    // the engine reads.
    const std::string text = Latin1(value);
    if (ClassifyImageValue(text) != TsImageValueKind::Border)
        return std::nullopt;
    // ParseBorderValue can throw EConvertError on a value it cannot read. That is caught here, so
    // callers only ever see an empty optional.
    try {
        return ParseBorderValue(text);
    } catch (const EConvertError&) {
        // A value the engine cannot read draws no border either.
        return std::nullopt;
    }
}

TColourCover BorderCover(const QString& value, bool hot)
{
    const TsImageValueKind kind = ClassifyImageValue(Latin1(value));
    // A file border is reported without parsing its flags, because such a picture fills its centre
    // whatever the flags say.
    if (kind == TsImageValueKind::File)
        return TColourCover::FileCentre;
    const std::optional<TsImageValue> border = MasterBorder(value);
    // A picture drawn only when active leaves the normal state alone.
    if (!border || !(border->StretchMode & bfFillCenter) || (!hot && (border->StretchMode & bfActiveOnly)))
        return TColourCover::None;
    // Only a parsed border that fills its centre reaches this point, and in the normal state it
    // must not be active-only. For example, fill-centre plus active-only gives None when hot is
    // false and FilledCentre when hot is true.
    return TColourCover::FilledCentre;
}

} // namespace

TColourCover ColourCoverOf(const TSkinDocument& document, const QString& section, bool hot)
{
    // With no section or no open skin, nothing is read and nothing is reported as covering.
    if (section.isEmpty() || !document.IsOpen())
        return TColourCover::None;
    // The border is checked first, so a covering border is reported even when transparency is also
    // 100.
    const TColourCover border = BorderCover(document.Read(section, borderKey, QString()), hot);
    if (border != TColourCover::None)
        return border;
    // For the hot state the keys become HOTTRANSPARENCY, HOTPATTERN and HOTIMAGEPERCENT.
    const QString prefix = hot ? QStringLiteral("HOT") : QString();
    // A missing key reads as 0, so only an explicit value of 100 or more hides the colour.
    if (document.ReadInteger(section, prefix + QStringLiteral("TRANSPARENCY"), 0) >= 100)
        return TColourCover::Transparent;
    const QString pattern = document.Read(section, prefix + QStringLiteral("PATTERN"), QString());
    // The pattern covers only when it is set, is not "N/A", and takes the whole share. For
    // example, a pattern with IMAGEPERCENT 60 gives None.
    if (!pattern.isEmpty() && pattern != ImageValueNone
        && document.ReadInteger(section, prefix + QStringLiteral("IMAGEPERCENT"), 0) >= 100)
        return TColourCover::Pattern;
    return TColourCover::None;
}

QString ColourCoverText(TColourCover cover)
{
    switch (cover) {
    case TColourCover::None:
        break;
    case TColourCover::FilledCentre:
        return QStringLiteral("Hidden: the border picture fills its centre over the colour, gradient and pattern.");
    case TColourCover::FileCentre:
        return QStringLiteral("Hidden: the border picture from a file fills its centre over the colour, gradient "
                              "and pattern; choose one from the master bitmap to let them show.");
    case TColourCover::Transparent:
        return QStringLiteral("Hidden: transparency is 100 %, the parent shows instead; lower it to see the colour.");
    case TColourCover::Pattern:
        return QStringLiteral("Hidden: the pattern takes 100 %; lower its share to see the colour and gradient.");
    }
    // None falls out of the switch to an empty string, and so does any value outside the enum.
    return {};
}

bool LetColourShow(TSkinDocument& document, const QString& section)
{
    std::optional<TsImageValue> border = MasterBorder(document.Read(section, borderKey, QString()));
    // If there is no master border, the border does not fill its centre, or the section cannot be
    // written now, nothing changes.
    if (!border || !(border->StretchMode & bfFillCenter) || !document.CanWrite(section))
        return false;
    border->StretchMode &= ~bfFillCenter;
    const std::string value = FormatBorderValue(*border);
    // An empty formatted value is not written, so an unformattable border stays as it was.
    if (value.empty())
        return false;
    // The step lives until the function returns, so whatever the Write leads to being saved is
    // recorded as this one named step.
    const TEditStep step(document, QStringLiteral("Let the colour show in ") + section);
    return document.Write(section, borderKey, Latin1(value));
}
