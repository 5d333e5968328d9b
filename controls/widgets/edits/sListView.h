#pragma once

#include "controls/adapters/ovEditWnd.h"
#include "controls/widgets/edits/sEdit.h"

#include <QTreeWidget>

// The skinned list view ("EDIT"): rows of columns under a header whose
// sections are painted from "COLHEADER" (else "BUTTON"), the sorted column
// with the arrow glyphs of "SCROLLBTNTOP" / "SCROLLBTNBOTTOM".
class TsCustomListView : public TsEditControl<QTreeWidget>
{
    Q_OBJECT

public:
    explicit TsCustomListView(QWidget* parent = nullptr);

    // The header section under the mouse shows the hot look.
    bool HighlightHeaders() const { return highlightHeaders_; }
    void SetHighlightHeaders(bool value);
    TovHeaderWnd* HeaderAdapter() const { return header_.get(); }

protected:
    void SkinChanged() override;

private:
    void AttachHeader();

    TovOwnedAdapter<TovHeaderWnd> header_;
    bool highlightHeaders_ = true;
};
