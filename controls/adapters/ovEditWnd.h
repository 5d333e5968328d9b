#pragma once

#include "controls/adapters/ovScrollWnd.h"

#include <QVariant>

#include <vector>

class QComboBox;
class QHeaderView;

// The common base of the scrolling adapters: the widget's frame comes from
// the adapter's cache (the section over the parent's background), its
// content from the widget itself over it.
class TovBaseWnd : public TovScrollWnd
{
public:
    using TovScrollWnd::TovScrollWnd;

protected:
    void PaintCache() override;
    bool PaintsOnCanvas() const override { return true; }
    bool PictureKey(TPaintKey& key) const override;
    bool PaintWindow(QPaintEvent& event) override;
    bool UsesAdapterStyle() const override { return true; }
};

// A part of an item view's headers: it wears "COLHEADER", else "BUTTON",
// chosen again in every skin shown (one skin may have only the other).
class TovHeaderPartWnd : public TovMainWnd
{
public:
    using TovMainWnd::TovMainWnd;
    // The section header parts wear in skin.
    static const char* SectionIn(const TsSkinManager* skin);

protected:
    bool HandleSkinCommand(SkinCommandEvent& command) override;
};

// The column and row headers of list views, grids and trees (the adapter
// sits on the header's viewport, where it draws): each section from
// "COLHEADER" (else "BUTTON"), pressed while held, hot under the mouse;
// the sorted column shows the "SCROLLBTNTOP" glyph when ascending,
// "SCROLLBTNBOTTOM" when descending.
class TovHeaderWnd : public TovHeaderPartWnd
{
public:
    using TovHeaderPartWnd::TovHeaderPartWnd;
    static constexpr int SortArrowMargin = 4;
    // The section under the mouse shows the hot look.
    bool Highlight = true;
    // The glyph of the sort arrow of a section, or -1 when it shows none.
    int SortArrowGlyph(const QHeaderView& header, int logical) const;

protected:
    void Install(bool refreshFrame) override;
    void PaintCache() override;
    void PaintPicture(const TControlCanvas& canvas) override;
    bool PaintsOnCanvas() const override { return true; }
    bool PaintWindow(QPaintEvent& event) override;
    bool AdapterProc(QEvent* event) override;

private:
    void FillBeneathHeader(const TControlCanvas& canvas, const QHeaderView& header) const;
    // One section of the header at rect of the viewport.
    void PaintHeaderSection(const TControlCanvas& canvas, const QHeaderView& header, int logical,
                            const TRect& rect) const;
    // Draws the arrow into a section's image at the canvas's pixels; returns
    // the logical width it takes.
    int PaintSortArrow(const TControlCanvas& canvas, TBitmap& image, const QHeaderView& header, int logical,
                       int state) const;

    int hot_ = -1;
    int pressed_ = -1;
};

// The corner button of a table view, where its headers meet: one header
// cell ("COLHEADER", else "BUTTON"), pressed while held, hot under the mouse.
class TovTableCornerWnd : public TovHeaderPartWnd
{
public:
    using TovHeaderPartWnd::TovHeaderPartWnd;

protected:
    void PaintCache() override;
    void PaintPicture(const TControlCanvas& canvas) override;
    bool PaintsOnCanvas() const override { return true; }
    bool PaintWindow(QPaintEvent& event) override;
};

// Edits, memos, list boxes, list views, grids: the frame from the section,
// the widget's colours from the skin (hot colours of the section's text);
// the headers of item views are adapted with them.
class TovEditWnd : public TovBaseWnd
{
public:
    using TovBaseWnd::TovBaseWnd;

    void RememberLook() override;
    void RestoreLook() override;
    void ApplySkinLook() override;
    bool AdapterProc(QEvent* event) override;

protected:
    void Install(bool refreshFrame) override;
    // The widget's background and text colours in the skin.
    virtual TColor SkinBaseColor() const;
    virtual TColor SkinTextColor() const;
    // Not a field the program coloured itself (its page, say).
    bool SkinDresses() const override;

private:
    QVariant savedFocusColor_;
    std::vector<TovAdapterPtr<TovHeaderWnd>> headers_;
    TovAdapterPtr<TovTableCornerWnd> corner_;
};

// Tree views: background and text in the section's hot colours.
class TovTreeViewWnd : public TovEditWnd
{
public:
    using TovEditWnd::TovEditWnd;

protected:
    TColor SkinBaseColor() const override;
};

// The drop-down list of a combo box: a window of its own with nothing of
// its parent to show through, so the section's own colours.
class TovComboListWnd : public TovEditWnd
{
public:
    using TovEditWnd::TovEditWnd;

    // The list's viewport covers it whole, so the list itself gets no paint
    // on which to take the skin's colours: it takes them when shown.
    bool AdapterProc(QEvent* event) override;

protected:
    TColor SkinBaseColor() const override;
    TColor SkinTextColor() const override;
};

// Combo boxes: painted whole from the cache (frame, the "COMBOBTN" button
// with the "COMBOBOX" glyph, the current text); the drop-down list is adapted too.
class TovComboBoxWnd : public TovEditWnd
{
public:
    using TovEditWnd::TovEditWnd;

    // The button's rectangle in the widget.
    virtual TRect ButtonRect() const;
    // The drop-down list's adapter, once Qt made the list.
    TovComboListWnd* ListAdapter() const { return list_.get(); }
    bool AdapterProc(QEvent* event) override;

protected:
    void Install(bool refreshFrame) override;
    void PaintCache() override;
    void PaintPicture(const TControlCanvas& canvas) override;
    bool PictureKey(TPaintKey& key) const override;
    bool PaintWindow(QPaintEvent& event) override;
    // Not without the skin's arrow.
    bool SkinDresses() const override;

private:
    QComboBox* Combo() const;
    int ButtonState() const;
    void AdaptDropDown();

    TovAdapterPtr<TovComboListWnd> list_;
};

// Spin boxes: the edit's frame and the up-down halves from
// "SPEEDBUTTON_SMALL" (else "BUTTON") with the scroll arrows' glyphs.
class TovSpinWnd : public TovEditWnd
{
public:
    using TovEditWnd::TovEditWnd;

    bool AdapterProc(QEvent* event) override;

protected:
    void PaintCache() override;
    void PaintPicture(const TControlCanvas& canvas) override;
    bool PictureKey(TPaintKey& key) const override;
    bool PaintWindow(QPaintEvent& event) override;
    // Not without the skin's arrows, unless the box shows no buttons.
    bool SkinDresses() const override;

private:
    void PaintHalves(const TControlCanvas& canvas);
    void PaintHalf(const TControlCanvas& canvas, const QRect& half, int state, int glyphIndex);
    int HalfState(const QRect& half) const;

    QPoint cursor_{-1, -1};
    bool pressed_ = false;
};

// The client area of an MDI form: its viewport shows the "MDIAREA" section.
class TovMDIWnd : public TovBaseWnd
{
public:
    using TovBaseWnd::TovBaseWnd;

protected:
    void Install(bool refreshFrame) override;
    // The area is one of a kind: it keeps its own picture.
    bool PictureKey(TPaintKey&) const override { return false; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TBitmap area_;
};

// The drop-down button of a combo box of this size: at the right, inside
// the border picture's bands, as wide as a scroll arrow; size and the
// result in the pixels of data's skin, ratio of them to a logical pixel.
TRect ComboButtonRect(const TsControlSkin& data, QSize size, double ratio = 1.0);
// The drop-down button in a state: an item of "COMBOBTN" with its border
// and textures over what the cache shows there ("BUTTON" when the skin has
// no "COMBOBTN", nothing without either), the "COMBOBOX" glyph centred in it.
void PaintComboButton(TBitmap& cache, const TRect& button, int state, bool enabled, TsSkinManager& skin);

// The adapters skinned edits and tree views keep for their frame and bars.
void AttachEditAdapter(TsCommonData& data, TovAdapterPtr<TovEditWnd>& adapter);
void AttachTreeAdapter(TsCommonData& data, TovAdapterPtr<TovTreeViewWnd>& adapter);
