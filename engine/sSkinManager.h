#pragma once

#include "engine/TsSkinModel.h"
#include "engine/sSkinLoader.h"
#include "engine/sStoredSkins.h"
#include "engine/sVersion.h"
#include "graphics/TResult.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Which windows get skinned.
enum TovSkinningRule : std::uint8_t { srStdForms = 1, srStdDialogs = 2, srThirdParty = 4 };
using TovSkinningRules = std::uint8_t;

enum TovBtnEffect : std::uint8_t { beMouseEnter = 1, beMouseLeave = 2, beMouseDown = 4, beMouseUp = 8 };

struct TovBtnEffects
{
    std::uint8_t Events = beMouseEnter | beMouseLeave | beMouseDown | beMouseUp;
};

struct TovWindowAnimation
{
    bool Active = true;
    std::uint16_t Time = 0; // milliseconds
};

struct TovAnimEffects
{
    TovBtnEffects Buttons;
    TovWindowAnimation DialogShow;
    TovWindowAnimation FormShow;
    TovWindowAnimation PageChange;
    TovWindowAnimation SkinChanging{true, 100};
};

struct TovMenuSupport
{
    std::string IcoLineSkin; // "ICOLINE" when empty after loading
    bool UseExtraLine = false;
    int ExtraLineWidth = 32;
    std::string ExtraLineFontName; // "" = the application font
    int ExtraLineFontHeight = -11;
};

// Class names of controls skinned although they are not skinned controls,
// one list per category, each a text of one name per line.
constexpr int ThirdPartyCount = 17;
struct TsThirdPartyList
{
    std::array<std::string, ThirdPartyCount> Lists;
    static const std::array<const char*, ThirdPartyCount> PropertyNames; // "ThirdEdits" ...
    static std::string DefaultOf(int index); // " ", "TButton" for ThirdButtons
};

// The component that owns the current skin of an application: it chooses and
// loads the skin, adjusts its colours, keeps the model and tells every window
// about skin changes (through the broadcast installed with SetSkinBroadcast).
//
// Setters are the entry points. A skin is loaded into a fresh model that
// replaces the manager's only when the load succeeded. A conversion error in
// a skin propagates out of the setter that started the load as
// ESkinConvertError (a skin beyond the memory budget as ESkinLoadError); a
// new skin is then not applied (SkinData.Active stays false) and
// OnAfterChange is not called, while a failed reload (hue, saturation) keeps
// the skin that was showing. A skin that cannot be read at all (a damaged
// archive, an oversized options file) is reported and not used.
//
// Like a component read from a form, a manager can be configured between
// BeginLoading and Loaded: the skin is loaded when SkinName is set and
// applied once, by Loaded.
class TsSkinManager : public QObject, public TsSkinModel
{
    Q_OBJECT

public:
    explicit TsSkinManager(QObject* owner = nullptr);
    ~TsSkinManager() override;

    bool Active() const { return active_; }
    void SetActive(bool value);
    const std::string& SkinDirectory() const { return skinDirectory_; }
    void SetSkinDirectory(const std::string& value);
    const std::string& SkinName() const { return skinName_; }
    // What the last load of a skin left out or brought into range, a line each.
    const std::vector<std::string>& LoadNotes() const { return loadNotes_; }
    void SetSkinName(const std::string& value);
    // The skin of the name in the hue and saturation given: one load.
    void SetSkinName(const std::string& value, int hue, int saturation);
    const TsStoredSkins& InternalSkins() const { return internalSkins_; }
    void SetInternalSkins(const TsStoredSkins& value);
    const std::vector<std::string>& CommonSections() const { return commonSections_; }
    void SetCommonSections(const std::vector<std::string>& lines);
    int HueOffset() const { return hueOffset_; }
    void SetHueOffset(int value);
    int Saturation() const { return saturation_; }
    void SetSaturation(int value);
    // Both at once: the skin shown is loaded again once, when either changed.
    void SetColouring(int hue, int saturation);
    bool IsDefault() const;
    void SetIsDefault(bool value);
    bool SkinnedPopups() const { return skinnedPopups_; }
    void SetSkinnedPopups(bool value) { skinnedPopups_ = value; }
    bool AllowGlowing() const { return allowGlowing_; }
    void SetAllowGlowing(bool value) { allowGlowing_ = value; }
    TovSkinningRules SkinningRules() const { return skinningRules_; }
    void SetSkinningRules(TovSkinningRules value) { skinningRules_ = value; }
    const TsThirdPartyList& ThirdParty() const { return thirdParty_; }
    void SetThirdParty(const TsThirdPartyList& value);
    // The class names of one ThirdParty category, as the controls match them.
    const std::vector<std::string>& ThirdPartyClasses(int index) const;
    // Changes whenever the lists do, and differs between managers: what was
    // worked out from the lists holds while it stays.
    std::uint64_t ThirdPartyStamp() const { return thirdPartyStamp_; }
    TovAnimEffects AnimEffects;
    TovMenuSupport MenuSupport;

    // The loaded skin's version with "." as separator, or "N/A" without an active skin.
    std::string SkinInfo() const;
    static std::string Version() { return SkinEngineVersion; }

    std::function<void(TsSkinManager*)> OnBeforeChange;
    // A skin, or the skin in new colours, is loaded and no window has heard
    // of it yet: what takes the skin's colours (an application palette) is
    // brought up to date before any window paints in them.
    std::function<void(TsSkinManager*)> OnLoaded;
    std::function<void(TsSkinManager*)> OnAfterChange;
    // Asked before a pop-up menu with an extra line is painted: the line's
    // section, caption and glyph, and whether it is shown at all.
    std::function<void(QObject* firstItem, std::string& skinSection, std::string& caption, TBitmap& glyph,
                       bool& lineVisible)>
        OnGetMenuExtraLineData;

    void BeginLoading();
    void Loaded();

    std::string ResolvedSkinDirectory() const;
    std::string NormalizedSkinDirectory() const;
    // Names of the built-in skins (collection order) and the skins found in
    // the skin directory (filter: 0 folders, 1 packed files, 2 both), sorted;
    // returns the first built-in name, else the first name found.
    std::string GetAllSkinNames(std::vector<std::string>& names, int filter) const;
    std::string GetSkinNames(std::vector<std::string>& names, int filter) const;

    // The window under the mouse: the previous one is told the mouse left
    // (sub-command 30), the new one that it entered (29).
    void SetHotWindow(QObject* window);
    QObject* HotWindow() const { return hotWindow_; }

    // Tells every window to repaint in the current skin (sub-commands 16, 3).
    void RepaintAllWindows();
    // Shows an edit of one section of the skin shown from a folder, given
    // its options document as it is now, in which nothing but that section
    // changed: only that section is read again, and the controls that wear
    // it repaint (every window, when something draws it as a part).
    // False, with nothing changed, when the section cannot be read alone (see
    // LoadSectionAgain) or the skin shown had load notes; a full load shows
    // the edit then. What reading it notes goes to LoadNotes.
    bool ReloadSection(const TMemIniFile& document, const std::string& section);

    // The default manager: the first created, until another is made default.
    static TsSkinManager* DefaultManager();
    // True while a manager loads a skin: no fading animation starts then.
    static bool SkinLoading();
    // True while a new skin is announced to the windows.
    static bool SkinApplying();
    // True while a skin is being removed from the windows.
    static bool SkinRemoving();

    // The forms whose form skinning is running; they receive every skin
    // broadcast. Removing a form moves the last entry into its place.
    static void RegisterSkinnedForm(QObject* form);
    static void UnregisterSkinnedForm(QObject* form);
    static const std::vector<QPointer<QObject>>& SkinnedForms();

    // Where version notices and rejected packed skins are reported; nothing
    // is reported without one (programs without a user interface).
    using TsMessageHandler = std::function<void(const std::string& text)>;
    static void SetMessageHandler(TsMessageHandler handler);

    // Called around the repaint after a skin change: with lock true before
    // the windows are told, with false after they were (the window layer
    // cross-fades the forms there). None: windows simply repaint.
    using TsFormLockHook = std::function<void(TsSkinManager& manager, bool lock)>;
    static void SetFormLockHook(TsFormLockHook hook);

private:
    void LoadSkin();
    void Reload();
    void ApplySkin(bool repaint);
    void RepaintSectionWearers(int sectionIndex);
    void Deactivate();
    void Broadcast(int subCommand);
    void ApplyThirdPartyDefaults();
    void CopyThirdPartyLists();

    bool active_ = true;
    std::string skinDirectory_;
    std::string skinName_;
    std::vector<std::string> loadNotes_;
    TsStoredSkins internalSkins_;
    std::vector<std::string> commonSections_;
    int hueOffset_ = 0;
    int saturation_ = 0;
    bool skinnedPopups_ = true;
    bool allowGlowing_ = true;
    TovSkinningRules skinningRules_ = srStdForms | srStdDialogs | srThirdParty;
    TsThirdPartyList thirdParty_;
    std::array<std::vector<std::string>, ThirdPartyCount> thirdPartyClasses_;
    std::uint64_t thirdPartyStamp_ = 0;
    bool loading_ = false;
    QPointer<QObject> hotWindow_;
};

// Loads the skin at path (a skin folder or a packed file, as the command line
// names skins) into manager's model without applying it, its images painted
// through that manager: a private manager for one picture of a skin.
TResult<> LoadSkinIntoManager(TsSkinManager& manager, const std::string& path);
