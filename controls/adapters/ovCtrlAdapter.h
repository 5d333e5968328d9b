#pragma once

#include "controls/core/Tampered.h"

#include "controls/adapters/ovMainWnd.h"

#include <QPalette>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;

// Asked before a control is adopted: CanBeAdded false skips it; the section
// may be changed.
using TAddItemEvent = std::function<void(QWidget* item, bool& canBeAdded, std::string& skinSection)>;

// The tag that keeps a control from ever being adopted (the dynamic
// property "Tag" of the widget).
inline constexpr int NoSkinTag = -98;

// One adopted control: its own skin data and its adapter.
struct TovAdapterItem
{
    QPointer<QWidget> Control;
    std::unique_ptr<TsCommonData> CommonData;
    TovAdapterPtr<TovMainWnd> Adapter;

    // Chooses and creates the adapter for the control.
    void Hook(QWidget* control, TsSkinManager* manager);
};

// Adopts the plain widgets of a form whose classes are listed in the
// manager's ThirdParty lists, and keeps their adapters.
class TovCtrlAdapter
{
public:
    TovCtrlAdapter(QWidget* form, TsSkinManager* manager);
    ~TovCtrlAdapter();
    TovCtrlAdapter(const TovCtrlAdapter&) = delete;
    TovCtrlAdapter& operator=(const TovCtrlAdapter&) = delete;

    // Adopts the listed controls of container (none: the form) and of its children.
    void WalkControls(QWidget* container = nullptr);
    bool IsThirdParty(QWidget* control) const;
    void AddControl(QWidget* control, const std::string& section);
    // Frees the items whose adapter has given its widget up.
    void RemoveDead();
    // Frees all items, last first; labels get their look back.
    void Clear();

    const std::vector<TovAdapterItem>& AdaptedItems() const { return items_; }
    TAddItemEvent OnSkinItem;

private:
    // The manager the adapter was given, else the default one (a form that
    // wears the default manager names none).
    TsSkinManager* Manager() const;
    bool AllowedByHandler(QWidget* control, std::string& section) const;
    void SkinLabel(QLabel* label);
    // The form is being deleted: every adapter lets its control go untouched.
    void AbandonAll();

    // A plain label the skin recolours: what it changed, to give back.
    struct TSavedLabel
    {
        QPointer<QLabel> Label;
        TTampered<QPalette> Palette; // the label's own palette, or none
        TTampered<bool> AutoFill;
    };

    QPointer<QWidget> form_;
    QPointer<TsSkinManager> manager_;
    std::vector<TovAdapterItem> items_;
    std::vector<TSavedLabel> labels_;
    bool clearing_ = false;
    QMetaObject::Connection formGone_;
};
