#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// How a program asks a running editor to show a section of a skin: the editor
// keeps a window of a fixed caption findable (its main window's caption
// changes with the skin it edits), the request itself waits in a file beside
// the window sockets, and a message tells the editor to take it.

constexpr std::uint32_t EditorMessage = 41985;
constexpr std::int64_t EditorShowSectionRequest = 1;

// The caption by which other programs find the editor.
QString EditorLinkCaption();

// What to show: the skin folder to open (empty: the skin open now), the
// section to select and the key whose page to show (may be empty).
struct TEditRequest
{
    QString SkinFolder;
    QString Section;
    QString Key;

    bool operator==(const TEditRequest&) const = default;
};

// Whether an editor runs that can be asked.
bool EditorRunning();

// Leaves the request and tells the editor; false when no editor runs or the
// request could not be written.
bool AskEditorToShow(const TEditRequest& request);

// The request left last, taken away; none when there is none, it is not the
// user's own, or it cannot be read.
std::optional<TEditRequest> TakeEditRequest();
