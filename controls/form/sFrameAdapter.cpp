/*
 * Connects a frame widget to the skin from a QObject placed on it. The constructor checks that its
 * owner is a widget that is not a window, and gives it the "GROUPBOX" section when no fitting
 * section is set. It then makes a TovDlgPanelWnd adapter on the frame. With an active skin it also
 * hooks popup menus and, under third-party skinning, tells the enclosing form about the frame.
 */
#include "controls/form/sFrameAdapter.h"

#include "controls/core/ControlKinds.h"
#include "controls/core/SkinCommands.h"
#include "controls/menus/ovMnuWnd.h"
#include "engine/sSkinManager.h"
#include "platform/Dialogs.h"

namespace {

bool IsFrame(QObject* owner)
{
    return owner && owner->isWidgetType() && !static_cast<QWidget*>(owner)->isWindow();
}

} // namespace

TsFrameAdapter::TsFrameAdapter(QObject* owner) : QObject(owner), SkinData(owner, true)
{
    SkinData.SetControlKind(KindCode(TControlKind::FrameAdapter));
    if (!IsFrame(owner)) {
        AppDialogs().Error(QStringLiteral("TsFrameAdapter adapter must be placed on the handled frame"));
        return;
    }
    frame_ = static_cast<QWidget*>(owner);
    const std::string& section = SkinData.SkinSection();
    // An empty section, "UNKNOWN" or this class's own name all count as unset.
    if (section.empty() || section == "UNKNOWN" || section == "TSFRAMEADAPTER")
        SkinData.SetSkinSection("GROUPBOX");
    adapter_ = TovMainWnd::Create<TovDlgPanelWnd>(frame_, false, "GROUPBOX", nullptr, &SkinData);
    const TsSkinManager* skin = SkinData.ActiveManager();
    if (!skin || !skin->SkinData.Active)
        return;
    if (skin->SkinnedPopups())
        HookPopupMenus(frame_);
    QWidget* form = frame_->window();
    if ((skin->SkinningRules() & srThirdParty) && form != frame_)
        TellControlChanged(form, frame_.data());
}

TsFrameAdapter::~TsFrameAdapter()
{
    // A frame deleting its children is going: let go without touching it.
    if (adapter_ && !(frame_ && frame_->children().contains(this)))
        adapter_->Abandon();
}
