#pragma once

#include "controls/adapters/ovToolBarWnd.h"

#include <vector>

// Adapters of the children of standard dialogs, and the table that chooses
// them by the child's class.

// Transparent containers (nested pages, button rows): only the parent's
// background, so skinned children find it through them.
class TovTransPanelWnd : public TovMainWnd
{
public:
    using TovMainWnd::TovMainWnd;

protected:
    void PaintCache() override;
    bool PaintWindow(QPaintEvent& event) override;
};

// Labels of dialogs: the parent's background under them (a label is a
// transparent panel with text), the text in the skin's colour drawn by the
// label itself.
class TovStaticWnd : public TovTransPanelWnd
{
public:
    using TovTransPanelWnd::TovTransPanelWnd;
    void ApplySkinLook() override;

protected:
    bool UsesAdapterStyle() const override { return true; }
};

// Labels showing a picture (the message box's icon).
class TovIconWnd : public TovStaticWnd
{
public:
    using TovStaticWnd::TovStaticWnd;
};

// Labels holding links: the links in the skin's colour too.
class TovLinkWnd : public TovStaticWnd
{
public:
    using TovStaticWnd::TovStaticWnd;
    void ApplySkinLook() override;
};

// Framed panels inside dialogs: the frame from the section ("GROUPBOX"; a
// frameless panel "CHECKBOX"), the panel's own drawing over it.
class TovDlgPanelWnd : public TovMainWnd
{
public:
    using TovMainWnd::TovMainWnd;

protected:
    bool PaintWindow(QPaintEvent& event) override;
    bool UsesAdapterStyle() const override { return true; }
};

// Tool bars of dialogs: the background from "BAR" or "CHECKBOX", the
// buttons from "TOOLBUTTON".
class TovToolBarWnd : public TovToolBarVCLWnd
{
public:
    using TovToolBarVCLWnd::TovToolBarVCLWnd;
};

// The section a dialog's tool bar takes: "BAR" for a movable bar (it has a
// handle to drag it by), else "CHECKBOX".
const char* ToolBarSectionOf(const QWidget& toolBar);

// Adapts the children of a dialog (at any depth) by their class; adapters
// are made with InDialog set and kept in adapters. Children that answer as
// skinned, windows of their own, and classes without an adapter are passed
// by. False when a tab widget of exactly 470 x 349 pixels was met: the
// dialog is then not to be skinned (its children stay adapted until the
// caller drops the list).
bool AdoptDialogChildren(QWidget* dialog, TsSkinManager* manager, std::vector<TovAdapterPtr<TovMainWnd>>& adapters);

// The adapter a dialog child gets for its class, or nullptr; reports the
// 470 x 349 tab widget through refused.
TovAdapterPtr<TovMainWnd> AdapterForDialogChild(QWidget* child, TsSkinManager* manager, bool& refused);
