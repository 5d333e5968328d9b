#pragma once

#include "engine/sSkinCommand.h"

#include <QCoreApplication>

#include <cstdint>

class TBitmap;
class TsCommonData;
class TsSkinManager;
class TsSkinProvider;

// The typed front of the skin command message. Every request that carries a
// pointer, and every answer that is one, goes through a function here: the
// only place where a pointer becomes the message's integer and back, so that
// a reader (and "go to definition") can follow what crosses between windows.
// The sub-command numbers stay those of the message itself.

namespace SkinCommandPayload {

inline std::intptr_t From(const void* pointer)
{
    return reinterpret_cast<std::intptr_t>(pointer);
}

template <class T>
T* To(std::intptr_t value)
{
    return reinterpret_cast<T*>(value);
}

} // namespace SkinCommandPayload

// --- requests ---

// Asks parent to fill request with the background under the asking control.
inline void AskParentBackground(QObject* parent, BackgroundRequest& request)
{
    SendSkinCommand(parent, SkinCmdGetBackground, SkinCommandPayload::From(&request));
}

// Whether the control is skinned by itself (a skinned widget, or one already adapted).
inline bool AnswersSkinned(QObject* control)
{
    return SendSkinCommand(control, SkinCmdIsSkinned, 0) == 1;
}

// Tells a form that one of its controls changed its look.
inline void TellControlChanged(QObject* form, const QObject* control)
{
    SendSkinCommand(form, SkinCmdControlChanged, SkinCommandPayload::From(control));
}

// Offers a fade frame to the control; true when the control showed it itself.
inline bool OfferFadeFrame(QObject* control, const TBitmap& frame)
{
    return SendSkinCommand(control, SkinCmdShowFadeFrame, SkinCommandPayload::From(&frame)) != 0;
}

// Hands the animation timer's ready frame to the control to paint now.
inline void PaintFadeFrame(QObject* control, const TBitmap& frame)
{
    SendSkinCommand(control, SkinCmdPaintFrame, SkinCommandPayload::From(&frame));
}

// Sends a manager's own command (refresh, remove) to window, naming the
// manager so that windows of other managers ignore it.
inline void SendManagerCommand(QObject* window, TSkinCommand command, const TsSkinManager* manager)
{
    SendSkinCommand(window, command, SkinCommandPayload::From(manager));
}

// The form skinning of window, nullptr when it has none.
inline TsSkinProvider* FormSkinOf(QObject* window)
{
    return SkinCommandPayload::To<TsSkinProvider>(SendSkinCommand(window, SkinCmdGetFormSkin, 0));
}

// The skin state of a control, or of the widget an adapter skins; nullptr
// for anything else.
inline const TsCommonData* SkinDataOf(QObject* control)
{
    return SkinCommandPayload::To<const TsCommonData>(SendSkinCommand(control, SkinCmdGetSkinData, 0));
}

// The look index (0 normal, 1 hot, 2 pressed ...) a skinned control paints
// in now, or -1 when it does not say.
inline int StateIndexOf(QObject* control)
{
    return int(SendSkinCommand(control, SkinCmdGetStateIndex, 0)) - 1;
}

// --- what a received command carries ---

// The background request of SkinCmdGetBackground, nullptr when none came with it.
inline BackgroundRequest* BackgroundRequestIn(const SkinCommandEvent& command)
{
    return SkinCommandPayload::To<BackgroundRequest>(command.Param);
}

// The manager a manager's command names (nullptr: none named).
inline const TsSkinManager* ManagerIn(const SkinCommandEvent& command)
{
    return SkinCommandPayload::To<const TsSkinManager>(command.Param);
}

// --- answers ---

inline void AnswerApplication(SkinCommandEvent& command)
{
    Answer(command, SkinCommandPayload::From(QCoreApplication::instance()));
}

inline void AnswerManager(SkinCommandEvent& command, const TsSkinManager* manager)
{
    Answer(command, SkinCommandPayload::From(manager));
}

inline void AnswerSkinData(SkinCommandEvent& command, const TsCommonData* data)
{
    Answer(command, SkinCommandPayload::From(data));
}

inline void AnswerFormSkin(SkinCommandEvent& command, const TsSkinProvider* provider)
{
    Answer(command, SkinCommandPayload::From(provider));
}
