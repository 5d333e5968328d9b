#pragma once

#include "controls/core/Alignment.h"
#include "controls/widgets/sSkinnedControl.h"

#include <QStatusBar>

#include <functional>
#include <vector>

// One panel of a status bar; the last panel takes the rest of the bar.
struct TsStatusPanel
{
    QString Text;
    int Width = 50;
    TAlignment Alignment = taLeftJustify;
    bool OwnerDraw = false;
};

// The skinned status bar: each panel (or the whole bar when simple or
// without panels) framed by the section's "STATUSPANELMASK", else panels
// separated by a "DIVIDER" item at least 2 pixels wide; texts cut with an
// ellipsis to fit.
class TsStatusBar : public TsSkinnedControl<QStatusBar>
{
    Q_OBJECT

public:
    explicit TsStatusBar(QWidget* parent = nullptr);

    std::vector<TsStatusPanel> Panels;
    bool SimplePanel = false;
    QString SimpleText;
    // Owner-drawn panels: called with the cache and the panel's rectangle.
    std::function<void(TBitmap&, int, const TRect&)> OnDrawPanel;

    // The panels' rectangles as painted (one for the whole bar when simple).
    std::vector<TRect> PanelRects() const;
    // The text panel index shows (index 0 for a simple bar), cut with an
    // ellipsis to fit its rectangle.
    std::string FittedText(int index) const;
    // Call after changing Panels, SimplePanel or SimpleText.
    void PanelsChanged();

protected:
    void PaintCache(TBitmap& cache) override;

private:
    bool IsSimple() const { return SimplePanel || Panels.empty(); }
    int DividerWidth() const;
};
