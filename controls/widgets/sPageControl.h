#pragma once

#include "controls/looks/sTabScrollArrow.h"
#include "controls/widgets/sSkinnedControl.h"

#include <QAbstractButton>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <string>
#include <vector>

class TsPageControl;

// How tabs look: as tabs, as buttons or as flat buttons.
enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };

// One page of a page control. While the skin has no section for it, the
// sheet shows the page body through itself and hands its children's
// background questions on to the page control.
class TsTabSheet : public TsSkinnedControl<QWidget>
{
    Q_OBJECT

public:
    explicit TsTabSheet(QWidget* parent = nullptr);

    // The section of the sheet's tab, and of its tab in the button styles.
    std::string TabSkin;
    std::string ButtonSkin;
    bool UseCloseBtn = true;

protected:
    void PaintCache(TBitmap& cache) override;
    bool HandleOwnCommand(SkinCommandEvent& command) override;
};

// The close button of a tab: section CloseBtnSkin when the page control
// names one, else the "SICONCLOSE" (or "BICONCLOSE") glyph of
// "GLOBALINFO", else an "X".
class TsTabBtn : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int ButtonSize = 16;
    TsTabBtn(TsPageControl* page, QWidget* parent);
    QSize sizeHint() const override { return QSize(ButtonSize, ButtonSize); }
    int StateIndex() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The button painted over canvas, which holds what lies beneath it.
    void Paint(const TControlCanvas& canvas) const;

    TsPageControl* page_;
};

// The tab bar of a skinned page control: tabs composed over the page
// control's image, the active tab last and over the body's edge.
class TsTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit TsTabBar(TsPageControl* page);

    // The tab bar as it shows now, and the tab the mouse is over.
    TBitmap Compose() const;
    int HotTab() const { return hot_; }
    // The order tabs were drawn in at the last composition.
    const std::vector<int>& PaintOrder() const { return paintOrder_; }
    const TBitmap& LastImage() const { return lastImage_; }
    // The bar as last shown at the screen's device pixels; empty when shown at 1x.
    const TBitmap& LastDevice() const { return lastDevice_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The tabs painted over canvas, which holds what lies beneath them.
    void PaintTabs(const TControlCanvas& canvas) const;
    void PaintTab(const TControlCanvas& canvas, int index, bool active) const;
    TRect CaptionArea(int index, const TRect& tab) const;
    void PaintTabCaption(const TControlCanvas& canvas, int index, const TRect& area, int section, int state) const;
    bool Vertical() const;
    TRect TabPaintRect(int index, bool active) const;
    void PaintScrollButton(class QToolButton& button);

    TsPageControl* page_;
    int hot_ = -1;
    mutable std::vector<int> paintOrder_;
    TBitmap lastImage_;
    TBitmap lastDevice_; // the bar at the screen's device pixels, when shown so
};

// Called around a page change the user makes on a skinned page control:
// Prepare before the change is handled, Animate once it has happened.
struct TsPageChangeHooks
{
    std::function<void(QWidget*)> Prepare;
    std::function<void(QWidget*)> Animate;
};
TsPageChangeHooks& PageChangeHooks();

// The skinned page control: the body from "PAGECONTROL" (by tab position
// "PAGECONTROLBOTTOM", "PAGECONTROLLEFT", "PAGECONTROLRIGHT" when the
// section is "PAGECONTROL"), tabs from the sheets' TabSkin or "TABTOP",
// "TABBOTTOM", "TABLEFT", "TABRIGHT" ("BUTTON" / "TOOLBUTTON" in the
// button styles), close buttons on the tabs, scroll arrows from
// "UPDOWNBTN" (else "BUTTON").
class TsPageControl : public TsSkinnedControl<QTabWidget>
{
    Q_OBJECT

public:
    explicit TsPageControl(QWidget* parent = nullptr);

    TsTabBar* Tabs() const { return tabs_; }
    // The section the body is painted with, and the rectangle it covers.
    std::string BodySection() const;
    TRect BodyRect() const;
    // The section of a tab: the first the skin has of the sheet's own, the
    // one for the tab position and style, "TABTOP" and "BUTTON"; "" for none.
    std::string TabSection(int index) const;
    // The page control's composed image, rebuilt when out of date.
    const TBitmap& Image();

    TTabStyle TabStyle() const { return tabStyle_; }
    void SetTabStyle(TTabStyle value);
    bool ShowCloseBtns() const { return showCloseBtns_; }
    void SetShowCloseBtns(bool value);
    std::string CloseBtnSkin;

signals:
    void OnCloseBtnClick(int tabIndex);

protected:
    void PaintCache(TBitmap& cache) override;
    bool PaintsOnCanvas() const override { return true; }
    void PaintPicture(const TControlCanvas& canvas) override;
    void SkinChanged() override;
    void tabInserted(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateCloseButtons();
    void CloseButtonClicked();

    TsTabBar* tabs_;
    TTabStyle tabStyle_ = tsTabs;
    bool showCloseBtns_ = false;
};
