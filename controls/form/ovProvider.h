#pragma once

#include "controls/adapters/ovMainWnd.h"

#include <QPointer>

#include <memory>
#include <vector>

class TsSkinProvider;

// A standard dialog wearing the skin: its frame and title come from a
// TsSkinProvider on it (section "DIALOG"), its children are adopted by
// class when it is first shown and again when the skin comes or children
// are added.
class TovDialogWnd : public TovMainWnd
{
public:
    TovDialogWnd(QWidget* window, const std::string& section, TsSkinManager* manager, TsCommonData* commonData);

    // Adopts the children not adopted yet; false when the dialog must stay plain.
    bool AdoptChildren();
    const std::vector<TovAdapterPtr<TovMainWnd>>& ChildAdapters() const { return children_; }

protected:
    bool AdapterProc(QEvent* event) override;
    bool HandleSkinCommand(SkinCommandEvent& command) override;

private:
    std::vector<TovAdapterPtr<TovMainWnd>> children_;
    bool childrenAdopted_ = false;
};

// One adopted top-level window: a form gets a TsSkinProvider; a standard
// dialog gets one that paints only its frame, a TovDialogWnd and the
// adapters of its children.
class TovProvider
{
public:
    explicit TovProvider(QWidget* window);
    ~TovProvider();
    TovProvider(const TovProvider&) = delete;
    TovProvider& operator=(const TovProvider&) = delete;

    // framesSkinned: the window wears the skin's frame and title bar.
    void AdoptForm(bool framesSkinned);
    // The window is being destroyed: lets go of it without restoring anything
    // (the form skinning goes with the window, as its child).
    void WindowGoing();
    // False when the dialog refused its children: nothing is left on it then.
    bool AdoptDialog(TsSkinManager* manager, bool framesSkinned);

    QWidget* Window() const { return window_; }
    TsSkinProvider* SkinProvider() const;
    TovDialogWnd* DialogWnd() const { return dialog_.get(); }
    bool RightToLeft = false;

private:
    QPointer<QWidget> window_;
    QPointer<TsSkinProvider> provider_;
    TovAdapterPtr<TovDialogWnd> dialog_;
};

// Standard dialogs of the toolkit: message boxes, the input, file, colour,
// font and progress dialogs.
bool IsStandardDialog(const QWidget& window);

// The application-wide watch for top-level windows being shown: with the
// default manager's skin active, a standard dialog is adopted when the
// SkinningRules hold srStdDialogs, any other form without a provider of its
// own when they hold srStdForms. Windows that are popups, tool tips,
// frameless or carry the tag -98 are never adopted.
void InstallDialogSkinning();
// Frees every provider: the adopted windows get their plain look back.
void RemoveDialogSkinning();
// Adopts the top-level windows that exist already (a skin that came after
// they were polished): those on screen now, the others when first shown.
void AdoptTopLevelWindows();
// Whether adopted windows wear the skin's frame and title bar (the default)
// or keep the window manager's, with only their inside skinned; applies to
// the windows adopted already too.
void SetAdoptedWindowFrames(bool skinned);
// The provider of an adopted window, or nullptr.
TovProvider* ProviderOfWindow(const QWidget* window);
