#pragma once

#include "controls/adapters/ovMainWnd.h"
#include "controls/adapters/ovScrollBarWnd.h"
#include "controls/adapters/ovScrollBar.h"

#include <QPointer>

class QAbstractScrollArea;

// The adapter of a scrolling widget: its standard scroll bars are replaced by
// skinned ones (TovScrollBar) while it is adapted, or, where the widgets
// belong to a program we did not write, its own bars wear the skinned bar
// style in place (see SetScrollBarsReplaced); the corner box between
// them shows the parent's background and, where the widget's corner is its
// window's corner, the skin's size grip. Without a section it paints
// nothing else (skinned scrolling controls attach it for their bars alone).
class TovScrollWnd : public TovMainWnd
{
public:
    using TovMainWnd::TovMainWnd;

    // HorzBar for kind 0, VertBar for kind 1, else none.
    TovScrollBar* BarOf(int kind) const;
    TovScrollBar* HorzBar() const { return horz_; }
    TovScrollBar* VertBar() const { return vert_; }
    bool BarsOnLeft() const;
    // The box between two shown bars in the widget's coordinates; empty otherwise.
    QRect CornerRect() const;
    // The corner box lies in the bottom-right corner of a top-level parent.
    bool HasSizeCorner() const;
    // Repaints both bars (their information is always the area's own).
    void RefreshScrollBars(bool repaint);
    // The corner box as painted at ratio: the background beneath it and the grip.
    TBitmap ComposeCorner(double ratio = 1.0) const;

protected:
    void Install(bool refreshFrame) override;
    void RestoreLook() override;
    bool PaintWindow(QPaintEvent& event) override;
    bool HandleSkinCommand(SkinCommandEvent& command) override;
    void PaintCorner(QPaintEvent& event);

private:
    void InstallBars();
    void SkinOwnBars(QAbstractScrollArea& area);
    QAbstractScrollArea* Area() const;

    QPointer<TovScrollBar> horz_;
    QPointer<TovScrollBar> vert_;
    // The adapters of the area's own bars, skinned in place (kind 0 and 1).
    TovAdapterPtr<TovScrollBarWnd> ownBars_[2];
};

// Whether adapters replace a scroll area's standard bars with skinned ones
// (the default) or skin the area's own bars in place. A host that skins the
// windows of a program it did not write keeps them in place: the program may
// hold its bars, mask them or be connected to their signals, and a replaced
// bar is deleted. Applies to adapters installed from then on.
void SetScrollBarsReplaced(bool replaced);

// Keeps a skinned control's adapter of type T in step with its skin state:
// made (for the control's own skin data, the control answering for itself)
// while the control is skinned, freed otherwise; an adapter that gave its
// widget up is replaced. Nothing happens for a control being destroyed.
template <class T>
void AttachControlAdapter(TsCommonData& data, TovAdapterPtr<T>& adapter, const std::string& section)
{
    QWidget* control = data.OwnerControl();
    if (!control)
        return;
    if (adapter && adapter->Uninstalled)
        adapter.reset();
    if (!data.IsSkinned()) {
        adapter.reset();
        return;
    }
    if (adapter)
        return;
    adapter = TovMainWnd::Create<T>(control, false, section, data.SkinManager(), &data);
    adapter->WindowAnswers = true;
}

// The adapter that gives a skinned scrolling control its skinned bars.
void AttachScrollAdapter(TsCommonData& data, TovAdapterPtr<TovScrollWnd>& adapter);

// The skinned bar of a widget through its adapter, or none.
TovScrollBar* ScrollBarOf(const QWidget* window, int kind);
