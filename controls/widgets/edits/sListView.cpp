/*
 * Sets up the list view as a flat tree with uniform rows. Its header gets a skin adapter that is
 * rebuilt every time the skin changes, and each new adapter carries the HighlightHeaders setting
 * over.
 */
#include "controls/widgets/edits/sListView.h"

#include "controls/core/ControlKinds.h"
#include <QHeaderView>

TsCustomListView::TsCustomListView(QWidget* parent) : TsEditControl(KindCode(TControlKind::ListView), nullptr, parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    FinishEditConstruction();
    AttachHeader();
}

void TsCustomListView::SetHighlightHeaders(bool value)
{
    highlightHeaders_ = value;
    if (header_)
        header_->Highlight = value;
}

void TsCustomListView::SkinChanged()
{
    TsEditControl::SkinChanged();
    AttachHeader();
}

// The header's adapter is made anew for every skin: the skin decides
// between "COLHEADER" and "BUTTON".
void TsCustomListView::AttachHeader()
{
    // The old adapter is dropped first, so an unskinned control, or one with no active manager,
    // ends with no header adapter at all.
    header_.Ptr().reset();
    const TsSkinManager* skin = SkinData.ActiveManager();
    if (!Skinned() || !skin)
        return;
    // A negative index means the skin has no "COLHEADER" section.
    const char* section = skin->SectionIndexOf("COLHEADER") < 0 ? "BUTTON" : "COLHEADER";
    header_.Ptr() = TovMainWnd::Create<TovHeaderWnd>(header()->viewport(), false, section, SkinData.SkinManager(),
                                                    nullptr);
    header_->Highlight = highlightHeaders_;
}
