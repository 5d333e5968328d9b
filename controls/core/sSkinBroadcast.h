#pragma once

class QWidget;
class SkinCommandEvent;

// Hands a skin command to the children of container: a child that is a
// skinned control (it answers SkinCmdIsSkinned with 1) receives it and passes
// it on itself; any other child is walked, so skinned controls nested in
// plain containers are reached.
void BroadcastSkinCommand(QWidget* container, SkinCommandEvent& event);

// Sends a skin command to every top-level window of the application (last
// first) and to all their children, skipping windows that are skinned
// controls themselves; then to the registered skinned forms not reached yet.
// A new or removed skin first hides every glow. A changed section
// (SkinCmdSectionChanged) reaches only the controls that wear it: each gets
// SkinCmdSetSkin and SkinCmdRefresh, and hands them on to what it holds.
void BroadcastToApplicationForms(SkinCommandEvent& event);

