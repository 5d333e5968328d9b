#pragma once

#include "controls/WidgetSkin.h"
#include "engine/SectionKeys.h"
#include "skinfiles/TMemIniFile.h"

#include <QPoint>
#include <QString>

#include <optional>
#include <string>
#include <vector>

class QWidget;
class TsSkinManager;

// The skin a program wears as the inspector tells of it: its options file
// (to say where each value was written) and, for a skin folder, the folder
// the editor can open.
struct TProbedSkin
{
    std::optional<TMemIniFile> Document; // none for a built-in skin
    QString Folder;                      // empty unless the skin is a folder
    QString Description;                 // "the skin folder /x/y", "the packed skin ...", "the built-in skin ..."
};
TProbedSkin ProbedSkinOf(const TsSkinManager& manager);

// Everything the inspector shows of one widget, or of one part of a skinned
// window's title bar and frame.
struct TProbed
{
    QString ClassName;
    QString ObjectName;
    TWidgetSkin Skin;
    QString Part; // the title bar part, when one was picked
    std::string Image; // the part's image key, when it is a picture
    std::vector<TSectionKey> Keys;
};

// Looks at widget in the skin manager shows; windowPoint (window coordinates)
// picks a title bar part of a skinned window.
TProbed Inspect(QWidget& widget, const TsSkinManager& manager, const TProbedSkin& skin,
                   std::optional<QPoint> windowPoint = std::nullopt);

// The same for a part of a skinned window named by TitlePartsOf.
TProbed InspectPart(QWidget& window, const TTitlePart& part, const TsSkinManager& manager,
                       const TProbedSkin& skin);

// The key whose page "Edit this section" shows: the part's image, else the
// first key the state reads that the section itself writes, else the first.
QString KeyToEdit(const TProbed& inspected);

// The lines the inspector's summary shows.
QStringList SummaryLines(const TProbed& inspected);
