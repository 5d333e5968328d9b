/*
 * Gathers, for a widget under inspection, what dresses it, its skin section and state, and the
 * skin keys read for it, and renders that as summary lines. ProbedSkinOf resolves where the
 * manager's skin comes from and loads the options document of a folder or packed skin; Inspect and
 * InspectPart then read keys against that document. For a point inside a skinned window's title,
 * Inspect describes the title part under it instead of the window. KeyToEdit picks the one key an
 * editor should open.
 */
#include "plugin/ProbedWidget.h"

#include "controls/form/sSkinProvider.h"
#include "engine/sSkinManager.h"
#include "engine/sSkinSource.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// MenuStyle shows the dresser's name alone; None and any other value give "not skinned".
QString DresserText(const TWidgetSkin& skin)
{
    switch (skin.Dresser) {
    case TDresser::SkinnedControl:
        return QStringLiteral("skinned control ") + Text(skin.DresserName);
    case TDresser::Adapter:
        return QStringLiteral("adapter ") + Text(skin.DresserName);
    case TDresser::Form:
        return QStringLiteral("form skinning ") + Text(skin.DresserName);
    case TDresser::MenuStyle:
        return Text(skin.DresserName);
    case TDresser::None:
        break;
    }
    return QStringLiteral("not skinned");
}

TProbed Named(QWidget& widget)
{
    TProbed inspected;
    inspected.ClassName = QString::fromLatin1(widget.metaObject()->className());
    inspected.ObjectName = widget.objectName();
    return inspected;
}

// nullptr when no document was read (a built-in skin or a failed read), so keys are read without
// one.
const TMemIniFile* DocumentOf(const TProbedSkin& skin) { return skin.Document ? &*skin.Document : nullptr; }

} // namespace

TProbedSkin ProbedSkinOf(const TsSkinManager& manager)
{
    const TsSkinSource source = ChooseSkinSource(manager.SkinName(), manager.NormalizedSkinDirectory(),
                                                 manager.ResolvedSkinDirectory(), manager.InternalSkins());
    TProbedSkin skin;
    const QString file = QFile::decodeName(QByteArray::fromStdString(source.File));
    switch (source.Kind) {
    case TsSkinSourceKind::Folder:
        // The folder holding the resolved file, which is then the path the options are read from.
        skin.Folder = QFileInfo(file).absolutePath();
        skin.Description = QStringLiteral("the skin folder ") + skin.Folder;
        break;
    case TsSkinSourceKind::PackedFile:
        skin.Description = QStringLiteral("the packed skin ") + file;
        break;
    default:
        // Built-in skins read no document: returning here leaves Document empty.
        skin.Description = QStringLiteral("the built-in skin ") + Text(source.Name);
        return skin;
    }
    TMemIniFile document;
    // A folder skin is read from its folder, a packed one from its file; a failed read leaves
    // Document empty.
    if (ReadSkinOptions(source.Kind == TsSkinSourceKind::Folder ? QFile::encodeName(skin.Folder).toStdString()
                                                                : source.File,
                        document))
        skin.Document = std::move(document);
    return skin;
}

TProbed Inspect(QWidget& widget, const TsSkinManager& manager, const TProbedSkin& skin,
                   std::optional<QPoint> windowPoint)
{
    // Only a window given a point and having a skin provider is split into title parts; a part
    // covering the whole window rect counts as the window itself.
    if (windowPoint && widget.isWindow())
        if (const TsSkinProvider* provider = TsSkinProvider::Of(&widget)) {
            const std::vector<TTitlePart> parts = TitlePartsOf(*provider);
            if (const TTitlePart* part = TitlePartAt(parts, *windowPoint); part && part->Rect != widget.rect())
                return InspectPart(widget, *part, manager, skin);
        }
    TProbed inspected = Named(widget);
    inspected.Skin = WidgetSkinOf(widget, manager);
    // Keys are read only for dressed widgets; an undressed one keeps an empty list.
    if (inspected.Skin.Dresser != TDresser::None)
        inspected.Keys = SectionKeysRead(manager, inspected.Skin.Section, inspected.Skin.State,
                                         inspected.Skin.Focused, DocumentOf(skin));
    return inspected;
}

TProbed InspectPart(QWidget& window, const TTitlePart& part, const TsSkinManager& manager,
                       const TProbedSkin& skin)
{
    TProbed inspected = Named(window);
    inspected.Skin = WidgetSkinOf(window, manager);
    // The part's section and state replace the window's; the dresser and the rest stay the
    // window's.
    inspected.Skin.Section = part.Section;
    inspected.Skin.State = part.State;
    inspected.Part = Text(part.Name);
    inspected.Image = part.Image;
    // A part drawn from an image is described by that image's key alone; otherwise by its
    // section's keys, read as unfocused.
    if (part.Image.empty())
        inspected.Keys = SectionKeysRead(manager, part.Section, part.State, false, DocumentOf(skin));
    else
        inspected.Keys = {ImageKeyRead(manager, part.Section, part.Image)};
    return inspected;
}

// In order: the part's image name; else the first key read from the section itself other than
// PARENTCLASS; else the first key of any source; else an empty string.
QString KeyToEdit(const TProbed& inspected)
{
    if (!inspected.Image.empty())
        return Text(inspected.Image);
    for (const TSectionKey& key : inspected.Keys)
        if (key.Source == TKeySource::Section && key.Key != "PARENTCLASS")
            return Text(key.Key);
    return inspected.Keys.empty() ? QString() : Text(inspected.Keys.front().Key);
}

QStringList SummaryLines(const TProbed& inspected)
{
    QStringList lines{QStringLiteral("Class: ") + inspected.ClassName,
                      QStringLiteral("Object name: ")
                          + (inspected.ObjectName.isEmpty() ? QStringLiteral("(none)") : inspected.ObjectName)};
    if (!inspected.Part.isEmpty())
        lines.append(QStringLiteral("Part: ") + inspected.Part);
    const TWidgetSkin& skin = inspected.Skin;
    lines.append(QStringLiteral("Dressed by: ") + DresserText(skin));
    // Section, kind and state are shown only for dressed widgets.
    if (skin.Dresser != TDresser::None)
        lines << QStringLiteral("Section: ") + Text(skin.Section) + QStringLiteral(", kind ") + QString::number(skin.Kind)
              << QStringLiteral("State: ") + QString::number(skin.State)
                     + (skin.Focused ? QStringLiteral(" (focused)") : QString());
    // The reason is shown whenever one is set, whatever the dresser.
    if (!skin.NotSkinned.empty())
        lines.append(QStringLiteral("Why: ") + Text(skin.NotSkinned));
    return lines;
}
