#include "controls/form/ovProvider.h"

#include "controls/core/SkinCommands.h"
#include "controls/adapters/ovCtrlAdapter.h"
#include "controls/adapters/ovDialogChildren.h"
#include "controls/form/sSkinProvider.h"

#include <QApplication>
#include <QChildEvent>

#include <algorithm>
#include <array>
#include <unordered_map>

namespace {

// The classes whose windows count as the toolkit's standard dialogs.
constexpr std::array StandardDialogClasses{"QMessageBox", "QInputDialog", "QFileDialog", "QColorDialog",
                                           "QFontDialog", "QProgressDialog", "QErrorMessage"};

class TovWindowHook : public QObject
{
public:
    ~TovWindowHook() override;
    void Adopt(QWidget* window);
    // Adopts a window polished on its way to the screen (so its frame is
    // right from the start), else at its first show or paint (a picture of a
    // window never shown): windows polished only to be asked something (a
    // designer's sample widgets) cost nothing.
    void AdoptWhenShown(QWidget* window, QEvent::Type event);
    // Drops the provider of a window; windowGoing: the window is being
    // destroyed and is not touched, else it gets its own look back.
    void Release(const QWidget* window, bool windowGoing);
    // By window: looked up on every reparenting and adoption.
    std::unordered_map<const QWidget*, std::unique_ptr<TovProvider>> Providers;
    bool FramesSkinned = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QPointer<QWidget>> polishedUnshown_;
};

TovWindowHook*& Hook()
{
    static TovWindowHook* hook = nullptr;
    return hook;
}

TovWindowHook::~TovWindowHook()
{
    // No look-ups reach a list that is being torn down.
    Hook() = nullptr;
    const auto doomed = std::move(Providers);
}

// Polished by show(), which marks the widget before it polishes it.
bool BeingShown(const QWidget& window)
{
    return window.testAttribute(Qt::WA_WState_ExplicitShowHide) && window.isHidden();
}

bool IsAdoptableWindow(const QWidget& window)
{
    const Qt::WindowType type = window.windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Sheet)
        return false;
    const Qt::WindowFlags flags = window.windowFlags();
    if (flags & (Qt::FramelessWindowHint | Qt::WindowTransparentForInput))
        return false;
    const QVariant tag = window.property("Tag");
    return !(tag.isValid() && tag.toInt() == NoSkinTag);
}

bool TovWindowHook::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Polish || type == QEvent::Show || type == QEvent::Paint) && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow())
            AdoptWhenShown(window, type);
    }
    // A widget polished before it had a parent was a window then; put into
    // one it is a child, which wears no frame or title of its own.
    if (event->type() == QEvent::ParentChange && watched->isWidgetType()
        && !static_cast<QWidget*>(watched)->isWindow())
        Release(static_cast<QWidget*>(watched), false);
    return false;
}

void TovWindowHook::AdoptWhenShown(QWidget* window, QEvent::Type event)
{
    if (event == QEvent::Polish && !FramesSkinned && !BeingShown(*window)) {
        std::erase(polishedUnshown_, nullptr);
        polishedUnshown_.emplace_back(window);
        return;
    }
    if (event != QEvent::Polish) {
        const auto waiting = std::find(polishedUnshown_.begin(), polishedUnshown_.end(), window);
        if (waiting == polishedUnshown_.end())
            return;
        polishedUnshown_.erase(waiting);
    }
    Adopt(window);
}

void TovWindowHook::Release(const QWidget* window, bool windowGoing)
{
    const auto kept = Providers.find(window);
    if (kept == Providers.end())
        return;
    if (windowGoing)
        kept->second->WindowGoing();
    // Out of the list before it goes: putting the children's looks back
    // reparents widgets, which reaches this hook again.
    const std::unique_ptr<TovProvider> doomed = std::move(kept->second);
    Providers.erase(kept);
}

void TovWindowHook::Adopt(QWidget* window)
{
    TsSkinManager* manager = TsSkinManager::DefaultManager();
    if (!manager || !manager->Active() || !manager->SkinData.Active || !IsAdoptableWindow(*window)
        || ProviderOfWindow(window) || SendSkinCommand(window, SkinCmdIsSkinned, 0) == 1)
        return;
    const bool dialog = IsStandardDialog(*window);
    if (!(manager->SkinningRules() & (dialog ? srStdDialogs : srStdForms)))
        return;
    auto provider = std::make_unique<TovProvider>(window);
    if (dialog ? !provider->AdoptDialog(manager, FramesSkinned) : (provider->AdoptForm(FramesSkinned), false))
        return;
    // The window going frees its provider; nothing of the window is touched then.
    QObject::connect(window, &QObject::destroyed, this, [this, window] { Release(window, true); });
    Providers.emplace(window, std::move(provider));
}

} // namespace

bool IsStandardDialog(const QWidget& window)
{
    return std::any_of(StandardDialogClasses.begin(), StandardDialogClasses.end(),
                       [&](const char* name) { return window.inherits(name); });
}

// ---- the dialog adapter

TovDialogWnd::TovDialogWnd(QWidget* window, const std::string& section, TsSkinManager* manager,
                           TsCommonData* commonData)
    : TovMainWnd(window, section, manager, commonData)
{
    WindowAnswers = true;
    // A dialog going has its children still alive but can no longer take
    // their plain look back (a scroll area swapping its bars would reach
    // into the dying window): they are let go untouched.
    if (window)
        connect(window, &QObject::destroyed, this, [this] {
            for (const TovAdapterPtr<TovMainWnd>& child : children_)
                child->Abandon();
        });
}

bool TovDialogWnd::AdoptChildren()
{
    childrenAdopted_ = true;
    std::erase_if(children_, [](const TovAdapterPtr<TovMainWnd>& child) { return child->Uninstalled; });
    return !Window() || AdoptDialogChildren(Window(), Manager, children_);
}

bool TovDialogWnd::AdapterProc(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (!childrenAdopted_)
            AdoptChildren();
        break;
    case QEvent::ChildPolished:
        // Children added to a shown dialog (a message box's detail text).
        if (childrenAdopted_ && static_cast<QChildEvent*>(event)->child()->isWidgetType())
            AdoptChildren();
        break;
    default:
        break;
    }
    return TovMainWnd::AdapterProc(event);
}

bool TovDialogWnd::HandleSkinCommand(SkinCommandEvent& command)
{
    if ((command.SubCommand == SkinCmdSetSkin || command.SubCommand == SkinCmdControlChanged) && childrenAdopted_)
        AdoptChildren();
    return TovMainWnd::HandleSkinCommand(command);
}

// ---- the provider

TovProvider::TovProvider(QWidget* window) : window_(window)
{
    RightToLeft = window && window->layoutDirection() == Qt::RightToLeft;
}

TovProvider::~TovProvider()
{
    dialog_.reset();
    delete provider_.data();
}

TsSkinProvider* TovProvider::SkinProvider() const
{
    return provider_;
}

void TovProvider::WindowGoing()
{
    if (dialog_) {
        for (const TovAdapterPtr<TovMainWnd>& child : dialog_->ChildAdapters())
            child->Abandon();
        dialog_->Abandon();
    }
    provider_ = nullptr;
}

void TovProvider::AdoptForm(bool framesSkinned)
{
    if (window_)
        provider_ = new TsSkinProvider(window_, true, framesSkinned);
}

bool TovProvider::AdoptDialog(TsSkinManager* manager, bool framesSkinned)
{
    if (!window_ || !manager || !manager->Active())
        return false;
    provider_ = new TsSkinProvider(window_, false, framesSkinned);
    // Skins without a dialog section dress dialogs as forms.
    if (manager->SectionIndexOf("DIALOG") >= 0) {
        provider_->SkinData.SetSkinSection("DIALOG");
        SendManagerCommand(window_, SkinCmdRefresh, manager);
    }
    dialog_ = TovMainWnd::Create<TovDialogWnd>(window_, false, "DIALOG", manager, nullptr);
    if (dialog_->AdoptChildren())
        return true;
    dialog_.reset();
    delete provider_.data();
    return false;
}

// ---- the hook

void InstallDialogSkinning()
{
    if (Hook())
        return;
    // The hook goes with the application; its providers let their windows go first.
    Hook() = new TovWindowHook;
    Hook()->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(Hook());
    QObject::connect(Hook(), &QObject::destroyed, [] { Hook() = nullptr; });
}

void RemoveDialogSkinning()
{
    delete Hook();
}

void AdoptTopLevelWindows()
{
    if (!Hook())
        return;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            Hook()->Adopt(window);
        else if (window->testAttribute(Qt::WA_WState_Polished))
            Hook()->AdoptWhenShown(window, QEvent::Polish);
}

void SetAdoptedWindowFrames(bool skinned)
{
    if (!Hook())
        return;
    Hook()->FramesSkinned = skinned;
    for (const auto& [window, provider] : Hook()->Providers)
        if (TsSkinProvider* skinProvider = provider->SkinProvider())
            skinProvider->SetDrawNonClientArea(skinned);
}

TovProvider* ProviderOfWindow(const QWidget* window)
{
    if (!Hook() || !window)
        return nullptr;
    const auto found = Hook()->Providers.find(window);
    return found == Hook()->Providers.end() ? nullptr : found->second.get();
}
