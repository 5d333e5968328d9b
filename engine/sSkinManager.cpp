/*
 * Runs the skin lifecycle for the process: a manager picks a skin source by name, loads it into a
 * fresh model that it takes only when the load succeeds, and then sends skin commands to the
 * registered forms to set, refresh or remove the skin. The default manager, the loading, applying
 * and removing flags, the message handler, the form lock hook and the registered forms are
 * file-level or function-local statics that every manager shares. SetSkinName drives the main
 * path: OnBeforeChange, LoadSkin under the loading flag, then Deactivate or OnLoaded with
 * ApplySkin, then OnAfterChange. Reload and ReloadSection rebuild a skin that is already active,
 * and BeginLoading and Loaded hold off applying until setup ends.
 */
#include "engine/sSkinManager.h"

#include "engine/sSkinCommand.h"
#include "engine/sSkinSource.h"
#include "skinfiles/FolderListing.h"
#include "skinfiles/sSkinSources.h"
#include "skinfiles/sStoreUtils.h"

#include <algorithm>
#include <utility>

namespace {

// Process-wide state shared by all managers; skin changes never overlap.
TsSkinManager* defaultManager = nullptr;
// These flags are read through SkinLoading, SkinApplying and SkinRemoving, and are set only by a
// TFlagScope, so they fall back to false even when a step throws.
bool skinLoading = false;
bool skinApplying = false;
bool skinRemoving = false;

// Built on first call; while it is empty, Report drops every message.
TsSkinManager::TsMessageHandler& MessageHandler()
{
    static TsSkinManager::TsMessageHandler handler;
    return handler;
}

void Report(const std::string& text)
{
    if (MessageHandler())
        MessageHandler()(text);
}

// Sets a process-wide flag for the life of a scope, also when a load throws.
class TFlagScope
{
public:
    // The destructor sets the flag to false instead of restoring its earlier value, so an inner
    // scope on the same flag also clears it for the outer one.
    explicit TFlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~TFlagScope() { flag_ = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& flag_;
};

} // namespace

const std::array<const char*, ThirdPartyCount> TsThirdPartyList::PropertyNames = {
    "ThirdEdits", "ThirdButtons", "ThirdBitBtns", "ThirdCheckBoxes", "ThirdComboBoxes", "ThirdGrids",
    "ThirdGroupBoxes", "ThirdListViews", "ThirdPanels", "ThirdTreeViews", "ThirdWWEdits", "ThirdGridEh",
    "ThirdVirtualTrees", "ThirdPageControl", "ThirdTabControl", "ThirdToolBar", "ThirdStatusBar"};

// Index 1 (ThirdButtons) gets "TButton"; every other list gets a single space, which is not empty,
// so ApplyThirdPartyDefaults does not fill it again.
std::string TsThirdPartyList::DefaultOf(int index)
{
    return index == 1 ? "TButton" : " ";
}

TsSkinManager::TsSkinManager(QObject* owner) : QObject(owner)
{
    // The first manager constructed becomes the default; later ones take that place only through
    // SetIsDefault.
    if (!defaultManager)
        defaultManager = this;
    ApplyThirdPartyDefaults();
    if (skinDirectory_.empty())
        skinDirectory_ = "c:\\Skins";
}

TsSkinManager::~TsSkinManager()
{
    SetActive(false);
    if (defaultManager == this)
        defaultManager = nullptr;
}

// Turning on loads and applies the stored name through SetSkinName. Turning off removes the skin
// from the forms, except between BeginLoading and Loaded, and then refills the standard indexes.
void TsSkinManager::SetActive(bool value)
{
    if (value == active_)
        return;
    active_ = value;
    if (value) {
        SetSkinName(skinName_);
        return;
    }
    if (!loading_)
        Deactivate();
    FillStdIndexes();
}

void TsSkinManager::SetSkinDirectory(const std::string& value)
{
    if (value == skinDirectory_)
        return;
    skinDirectory_ = value;
    SkinData.SkinPath = ResolvedSkinDirectory();
}

void TsSkinManager::SetSkinName(const std::string& value)
{
    // Stored even while inactive, so that a later SetActive(true) loads this name.
    skinName_ = value;
    if (!active_)
        return;
    if (OnBeforeChange)
        OnBeforeChange(this);
    {
        TFlagScope loadingFlag(skinLoading);
        // The model stays marked inactive through the load: LoadSkin carries this false value into
        // the new model, and ApplySkin sets it to true only after the forms have taken the skin.
        SkinData.Active = false;
        LoadSkin();
        // LoadSkin clears active_ when no source matches the name. A source that fails to load
        // leaves active_ set, so the previous model is applied again.
        if (!active_) {
            Deactivate();
        } else {
            if (OnLoaded)
                OnLoaded(this);
            ApplySkin(true);
        }
    }
    if (OnAfterChange)
        OnAfterChange(this);
}

void TsSkinManager::SetSkinName(const std::string& value, int hue, int saturation)
{
    // Taken as they are: the skin is loaded in them next, not before.
    hueOffset_ = hue;
    saturation_ = saturation;
    // The one-argument setter is used, so no Reload runs here, and the colours take effect in the
    // load that it starts, when the manager is active.
    SetSkinName(value);
}

void TsSkinManager::SetInternalSkins(const TsStoredSkins& value)
{
    internalSkins_ = value;
}

void TsSkinManager::SetCommonSections(const std::vector<std::string>& lines)
{
    commonSections_ = lines;
    // Spaces are removed from every line that does not start with ';', so "Color = 12" becomes
    // "Color=12". Empty lines stay as they are.
    for (std::string& line : commonSections_)
        if (!line.empty() && line.front() != ';')
            line.erase(std::remove(line.begin(), line.end(), ' '), line.end());
    SetSkinName(skinName_);
}

void TsSkinManager::SetHueOffset(int value)
{
    SetColouring(value, saturation_);
}

void TsSkinManager::SetSaturation(int value)
{
    SetColouring(hueOffset_, value);
}

void TsSkinManager::SetColouring(int hue, int saturation)
{
    // Unchanged values return at once. Otherwise the values are stored and Reload runs, which does
    // nothing while no skin is active, so they apply at the next load.
    if (hue == hueOffset_ && saturation == saturation_)
        return;
    hueOffset_ = hue;
    saturation_ = saturation;
    Reload();
}

bool TsSkinManager::IsDefault() const
{
    return defaultManager == this;
}

void TsSkinManager::SetIsDefault(bool value)
{
    // False is ignored while any default exists. True, or false when there is none, makes this
    // manager the default and then applies its skin or removes it.
    if (!value && defaultManager)
        return;
    defaultManager = this;
    if (active_) {
        ApplySkin(true);
        RepaintAllWindows();
    } else {
        Deactivate();
    }
}

void TsSkinManager::SetThirdParty(const TsThirdPartyList& value)
{
    thirdParty_ = value;
    CopyThirdPartyLists();
}

const std::vector<std::string>& TsSkinManager::ThirdPartyClasses(int index) const
{
    // The index is not checked and must lie in 0 to ThirdPartyCount-1.
    return thirdPartyClasses_[std::size_t(index)];
}

std::string TsSkinManager::SkinInfo() const
{
    return SkinData.Active ? SkinFloatToStr(SkinData.Version) : "N/A";
}

void TsSkinManager::BeginLoading()
{
    loading_ = true;
}

void TsSkinManager::Loaded()
{
    // Ends the batch begun by BeginLoading, during which ApplySkin returns at once and
    // SetActive(false) skips Deactivate. Defaults are filled in here, and the skin is applied
    // without a repaint.
    loading_ = false;
    if (skinDirectory_.empty())
        skinDirectory_ = "c:\\Skins";
    if (MenuSupport.IcoLineSkin.empty())
        MenuSupport.IcoLineSkin = "ICOLINE";
    ApplyThirdPartyDefaults();
    if (active_ && !skinName_.empty())
        ApplySkin(false);
}

std::string TsSkinManager::ResolvedSkinDirectory() const
{
    return ResolveSkinDirectory(skinDirectory_, ProgramFolder());
}

std::string TsSkinManager::NormalizedSkinDirectory() const
{
    return IncludeTrailingSeparator(skinDirectory_);
}

std::string TsSkinManager::GetSkinNames(std::vector<std::string>& names, int filter) const
{
    return ::GetSkinNames(ResolvedSkinDirectory(), names, filter);
}

std::string TsSkinManager::GetAllSkinNames(std::vector<std::string>& names, int filter) const
{
    std::vector<std::string> found;
    const std::string firstFound = GetSkinNames(found, filter);
    names.clear();
    // Internal skin names come before the folder's names, and the stable, case-insensitive sort
    // keeps that order among names that differ only in case.
    for (const TsStoredSkin& skin : internalSkins_.Items)
        names.push_back(skin.Name);
    names.insert(names.end(), found.begin(), found.end());
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return CompareTextNoCase(a, b) < 0; });
    // The first internal skin's name when there is one, otherwise the first name the folder
    // listing reported.
    return internalSkins_.Empty() ? firstFound : internalSkins_.Items.front().Name;
}

void TsSkinManager::SetHotWindow(QObject* window)
{
    if (window == hotWindow_)
        return;
    // The leave command goes to the previous window only while the QPointer is not null, then the
    // enter command goes to the new one. Both carry this manager's address.
    QPointer<QObject> previous = hotWindow_;
    hotWindow_ = window;
    const auto self = reinterpret_cast<std::intptr_t>(this);
    if (previous)
        SendSkinCommand(previous, SkinCmdMouseLeaveWindow, self);
    if (window)
        SendSkinCommand(window, SkinCmdMouseEnterWindow, self);
}

namespace {

TsSkinManager::TsFormLockHook& FormLockHook()
{
    static TsSkinManager::TsFormLockHook hook;
    return hook;
}

} // namespace

void TsSkinManager::SetFormLockHook(TsFormLockHook hook)
{
    FormLockHook() = std::move(hook);
}

void TsSkinManager::RepaintAllWindows()
{
    // A copy: the hook may be replaced while it runs.
    const TsFormLockHook hook = FormLockHook();
    // The hook is called with true before the stop-fading and refresh broadcasts, and with false
    // after them.
    if (hook)
        hook(*this, true);
    Broadcast(SkinCmdStopFading);
    Broadcast(SkinCmdRefresh);
    if (hook)
        hook(*this, false);
}

TsSkinManager* TsSkinManager::DefaultManager()
{
    return defaultManager;
}

bool TsSkinManager::SkinLoading()
{
    return skinLoading;
}

bool TsSkinManager::SkinApplying()
{
    return skinApplying;
}

bool TsSkinManager::SkinRemoving()
{
    return skinRemoving;
}

namespace {

std::vector<QPointer<QObject>>& RegisteredForms()
{
    static std::vector<QPointer<QObject>> forms;
    return forms;
}

} // namespace

void TsSkinManager::RegisterSkinnedForm(QObject* form)
{
    std::vector<QPointer<QObject>>& forms = RegisteredForms();
    // Null pointers and forms already in the list are ignored.
    if (form && std::find(forms.begin(), forms.end(), form) == forms.end())
        forms.emplace_back(form);
}

void TsSkinManager::UnregisterSkinnedForm(QObject* form)
{
    std::vector<QPointer<QObject>>& forms = RegisteredForms();
    const auto found = std::find(forms.begin(), forms.end(), form);
    if (found == forms.end())
        return;
    *found = forms.back();
    forms.pop_back();
}

const std::vector<QPointer<QObject>>& TsSkinManager::SkinnedForms()
{
    return RegisteredForms();
}

void TsSkinManager::SetMessageHandler(TsMessageHandler handler)
{
    MessageHandler() = std::move(handler);
}

// Loads the skin of the name into a fresh model and takes that model only
// when the load succeeded: a skin that cannot be read or is broken leaves the
// model as it was. Cannot be read: reported. Broken (a conversion error, a
// skin beyond the memory budget): the error propagates.
void TsSkinManager::LoadSkin()
{
    const TsSkinSource source =
        ChooseSkinSource(skinName_, NormalizedSkinDirectory(), ResolvedSkinDirectory(), internalSkins_);
    if (source.Kind == TsSkinSourceKind::None) {
        active_ = false;
        return;
    }
    skinName_ = source.Name;
    // The load fills a separate model, so the manager's own model changes only in the move below.
    TsSkinModel fresh;
    TsSkinLoadContext context{fresh};
    context.Manager = this;
    context.CommonSections = commonSections_;
    context.HueOffset = hueOffset_;
    context.Saturation = saturation_;
    // Version notices go to the message handler at once, and every other note is kept in
    // loadNotes_. A non-empty loadNotes_ later makes ReloadSection refuse.
    loadNotes_.clear();
    context.Notes = [this](const TsLoadNote& note) {
        if (note.Kind == TsLoadNoteKind::VersionNotice)
            Report(note.Text);
        else
            loadNotes_.push_back(note.Text);
    };
    TResult<> loaded;
    {
        TsSkinModel::TOwnLookups loader(fresh);
        loaded = LoadSkinSource(source, context);
    }
    if (!loaded) {
        Report(loaded.Error());
        return;
    }
    // The move replaces SkinData.Active as well, so the value from before the load is put back.
    const bool applied = SkinData.Active;
    static_cast<TsSkinModel&>(*this) = std::move(fresh);
    SkinData.Active = applied;
}

// Hue and saturation start again from the colours stored in the skin. The
// windows keep the skin; they are only repainted.
void TsSkinManager::Reload()
{
    if (!SkinData.Active)
        return;
    {
        TFlagScope loadingFlag(skinLoading);
        LoadSkin();
    }
    FillStdIndexes();
    if (OnLoaded)
        OnLoaded(this);
    if (!loading_)
        RepaintAllWindows();
}

bool TsSkinManager::ReloadSection(const TMemIniFile& document, const std::string& section)
{
    // Refused while inactive, between BeginLoading and Loaded, for a packed source, or when the
    // last load left notes.
    if (!active_ || !SkinData.Active || loading_ || PackedSource || !loadNotes_.empty())
        return false;
    // Loads into this manager's own model, relying on LoadSectionAgain to leave it as it was when
    // it returns false.
    TsSkinLoadContext context{*this};
    context.Manager = this;
    context.SkinDocument = &document;
    context.CommonSections = commonSections_;
    context.HueOffset = hueOffset_;
    context.Saturation = saturation_;
    // Every note goes to loadNotes_, version notices too. A refusal clears them, so later calls
    // are not blocked.
    context.Notes = [this](const TsLoadNote& note) { loadNotes_.push_back(note.Text); };
    int index = -1;
    {
        TFlagScope loadingFlag(skinLoading);
        TsSkinModel::TOwnLookups loader(*this);
        if (!LoadSectionAgain(context, section)) {
            loadNotes_.clear();
            return false;
        }
        index = SectionIndexOf(section);
    }
    // When LookedUpAsPart holds for the section's index, the whole skin is applied again;
    // otherwise only the forms wearing that section repaint.
    if (LookedUpAsPart(index))
        ApplySkin(true);
    else
        RepaintSectionWearers(index);
    return true;
}

// No image or section moved: the controls keep their indices, and only those
// wearing the section paint it again.
void TsSkinManager::RepaintSectionWearers(int sectionIndex)
{
    TFlagScope applying(skinApplying);
    SkinCommandEvent event(SkinCmdSectionChanged, sectionIndex, reinterpret_cast<std::intptr_t>(this));
    BroadcastToAllForms(event);
}

void TsSkinManager::ApplySkin(bool repaint)
{
    if (loading_)
        return;
    // FillStdIndexes runs before SkinCmdSetSkin so that the forms find the indexes ready, and the
    // model counts as active only once the broadcast is done.
    SkinData.Active = false;
    {
        TFlagScope applying(skinApplying);
        FillStdIndexes();
        Broadcast(SkinCmdSetSkin);
    }
    SkinData.Active = true;
    if (repaint)
        RepaintAllWindows();
}

void TsSkinManager::Deactivate()
{
    TFlagScope removing(skinRemoving);
    SkinData.Active = false;
    Broadcast(SkinCmdRemoveSkin);
    // Forms are told to remove the skin before the model and the standard indexes are cleared.
    ClearModel();
    ClearStdIndexes();
}

void TsSkinManager::Broadcast(int subCommand)
{
    SkinCommandEvent event(subCommand, 0, reinterpret_cast<std::intptr_t>(this));
    BroadcastToAllForms(event);
}

void TsSkinManager::ApplyThirdPartyDefaults()
{
    for (int i = 0; i < ThirdPartyCount; ++i)
        if (thirdParty_.Lists[std::size_t(i)].empty())
            thirdParty_.Lists[std::size_t(i)] = TsThirdPartyList::DefaultOf(i);
    CopyThirdPartyLists();
}

void TsSkinManager::CopyThirdPartyLists()
{
    static std::uint64_t lastStamp = 0;
    // One counter for all managers, so each rebuild gets a stamp higher than any before it.
    thirdPartyStamp_ = ++lastStamp;
    for (std::size_t i = 0; i < thirdParty_.Lists.size(); ++i) {
        std::vector<std::string>& classes = thirdPartyClasses_[i];
        classes.clear();
        // Split on CR and LF characters. Each line is trimmed, and empty lines are dropped.
        for (std::string_view line : SplitWords(thirdParty_.Lists[i], "\r\n")) {
            line = TrimText(line);
            if (!line.empty())
                classes.emplace_back(line);
        }
    }
}

TResult<> LoadSkinIntoManager(TsSkinManager& manager, const std::string& path)
{
    TResult<> loaded = LoadSkinFromPath(manager, path);
    // Every mask gets the manager pointer after the load, whether it succeeded or not.
    for (TsMaskData& mask : manager.MaskArray)
        mask.Manager = &manager;
    return loaded;
}
