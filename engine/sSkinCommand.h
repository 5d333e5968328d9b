#pragma once

#include "graphics/TBitmap.h"
#include "graphics/TColor.h"
#include "graphics/TRect.h"

#include <QEvent>

#include <cstdint>
#include <functional>

class QObject;

// Sub-commands of the skin command message. Their numbers are part of the
// protocol between windows: never renumber them.
enum TSkinCommand : int {
    SkinCmdSetSkin = 1,
    SkinCmdRemoveSkin = 2,
    SkinCmdRefresh = 3,
    SkinCmdGetFormSkin = 4,
    SkinCmdParentUpdated = 6,
    SkinCmdIsSkinned = 7,
    SkinCmdSetSuspended = 8,
    SkinCmdSetFollowsParent = 9,
    SkinCmdIsBusy = 10,
    SkinCmdIsPartlyHidden = 11,
    SkinCmdTransparentDirty = 12,
    SkinCmdStopFading = 16,
    SkinCmdBackgroundDirty = 17,
    SkinCmdPaintFrame = 18, // the animation timer's frame is ready: paint it now
    SkinCmdIsTransparent = 19,
    SkinCmdParentChanged = 20,
    SkinCmdGetColor = 21,
    SkinCmdSetPartlyHidden = 22,
    SkinCmdPrepareCache = 23,
    SkinCmdShowFadeFrame = 24,
    SkinCmdControlChanged = 25,
    SkinCmdGetSection = 26,
    SkinCmdGetManager = 27,
    SkinCmdMouseEnterWindow = 29,
    SkinCmdMouseLeaveWindow = 30,
    SkinCmdBeginUpdate = 31,
    SkinCmdEndUpdate = 32,
    SkinCmdGetBackground = 34,
    SkinCmdCacheFlags = 36,
    SkinCmdBeforeScroll = 51,
    SkinCmdAfterScroll = 52,
    SkinCmdGetApplication = 60,
    SkinCmdGetClientOffset = 61,
    // One section of the skin was read again (its index is the argument),
    // nothing else changed: the controls that wear it are set and refreshed.
    SkinCmdSectionChanged = 62,
    // Questions of our own, asked by whoever looks at a control from outside
    // (the inspector); answering them changes nothing.
    SkinCmdGetSkinData = 200,   // the control's skin state
    SkinCmdGetStateIndex = 201, // the look index the control paints in now, plus one
};

// The record a control hands its parent with SkinCmdGetBackground (the second
// parameter points at it): the parent answers with its composed background
// or its colour, or draws its background into DC itself.
struct BackgroundRequest
{
    TBitmap* Bmp = nullptr; // answer when Kind = 2
    TColor Color = 0;       // answer (RGB) when Kind = 1
    int OffsetX = 0;        // where the asking control's area starts in Bmp
    int OffsetY = 0;
    TRect Area;             // what to draw with DrawIt (parent's coordinates after the call)
    std::uint8_t Kind = 0;  // 0 not answered, 1 colour, 2 bitmap
    bool DrawIt = false;
    TBitmap* DC = nullptr;  // the target of DrawIt
    // The widget whose place the background is asked for, when known: an
    // answer may then hold only what lies under it.
    const QObject* Asker = nullptr;
};

// The skin command message: sent synchronously to a window (event filters see
// it first). The receiver sets Result and Answered when it handles a
// result-bearing sub-command.
class SkinCommandEvent : public QEvent
{
public:
    SkinCommandEvent(int subCommand, int argument = 0, std::intptr_t param = 0);

    static QEvent::Type EventType();

    int SubCommand;
    int Argument; // low 16 bits; 1 = on/true
    std::intptr_t Param; // the second parameter: a pointer or a value
    std::intptr_t Result = 0;
    bool Answered = false;
};

// Answers a result-bearing sub-command.
inline std::intptr_t Answer(SkinCommandEvent& command, std::intptr_t result)
{
    command.Result = result;
    command.Answered = true;
    return result;
}

// Sends one skin command to a window and returns its result (0 when unanswered).
std::intptr_t SendSkinCommand(QObject* window, int subCommand, std::intptr_t param, int argument = 0);

// Delivers a skin command to every window of the application. The engine knows
// no widgets: the layer that owns the window tree installs the walk at start.
// Without one, a broadcast reaches nobody (programs without windows).
using TsSkinBroadcast = std::function<void(SkinCommandEvent&)>;
void SetSkinBroadcast(TsSkinBroadcast broadcast);
void BroadcastToAllForms(SkinCommandEvent& event);
