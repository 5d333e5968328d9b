/*
 * Passes a show-section request to a running editor through a JSON file in the window-link folder
 * plus a window message. AskEditorToShow finds the editor's window, writes the file, then posts
 * the message. TakeEditRequest reads the file and deletes it, so each request is taken once.
 */
#include "dialogs/EditorLink.h"

#include "engine/sVersion.h"
#include "platform/WindowPost.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <unistd.h>

namespace {

// A request is three short texts; anything larger is not one.
constexpr qint64 requestSizeLimit = 64 * 1024;

QString RequestFileName() { return WindowLinkFolder() + QStringLiteral("/vespira-editor-request.json"); }

bool WriteRequest(const TEditRequest& request)
{
    // QSaveFile writes to a temporary file and replaces the request only on commit, so a reader
    // never sees half a request.
    QSaveFile file(RequestFileName());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QJsonObject object{{QStringLiteral("skin"), request.SkinFolder},
                             {QStringLiteral("section"), request.Section},
                             {QStringLiteral("key"), request.Key}};
    file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
    return file.commit();
}

} // namespace

// The engine version is part of the caption, so only an editor of the same version is found.
QString EditorLinkCaption() { return QStringLiteral("Vespira Editor requests v") + QLatin1String(SkinEngineVersion); }

bool EditorRunning() { return FindWindowByCaption(EditorLinkCaption()); }

bool AskEditorToShow(const TEditRequest& request)
{
    if (!EditorRunning() || !WriteRequest(request))
        return false;
    if (PostWindowMessage(EditorLinkCaption(), EditorMessage, EditorShowSectionRequest, 0))
        return true;
    // If the message was not posted, nobody takes the request, so the file is removed.
    QFile::remove(RequestFileName());
    return false;
}

std::optional<TEditRequest> TakeEditRequest()
{
    const QString name = RequestFileName();
    const QFileInfo info(name);
    // In a shared temporary folder, only a file of the user's own counts.
    if (!info.isFile() || info.ownerId() != getuid() || info.size() > requestSizeLimit)
        return std::nullopt;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.read(requestSizeLimit));
    file.close();
    QFile::remove(name);
    const QJsonObject object = document.object();
    const QJsonValue section = object.value(QStringLiteral("section"));
    // Section is the only field required; a missing skin or key becomes an empty string.
    if (!section.isString() || section.toString().isEmpty())
        return std::nullopt;
    return TEditRequest{object.value(QStringLiteral("skin")).toString(), section.toString(),
                        object.value(QStringLiteral("key")).toString()};
}
