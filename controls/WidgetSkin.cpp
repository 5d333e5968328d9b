/*
 * Reads, without changing anything, how a widget wears the active skin, and splits a skinned
 * window's title bar and frame into named parts. WidgetSkinOf tries the dressers in a fixed order:
 * form skinning for windows, an adapter, the widget's own skin data, then the menu style. It stops
 * at the first that claims the widget, and each claim is filled in through Dressed. When none
 * claims it, WhyNotSkinned gives the reason. TitlePartsOf lists parts most specific first, so
 * TitlePartAt, which takes the first match, prefers buttons over caption over frame.
 */
#include "controls/WidgetSkin.h"

#include "controls/adapters/ovCtrlAdapter.h"
#include "controls/adapters/ovMainWnd.h"
#include "controls/adapters/ovThirdParty.h"
#include "controls/core/SkinCommands.h"
#include "controls/form/sSkinProvider.h"
#include "controls/adapters/ovButtonWnd.h"
#include "engine/sSkinManager.h"

#include <QMenu>
#include <QMenuBar>
#include <QVariant>
#include <QWidget>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

// The class name of one of our own objects (never a program's: those may
// carry no type information).
template <class T>
std::string OwnClassName(const T& object)
{
    const char* mangled = typeid(object).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so std::free is the deleter; a failing status or
    // null result falls back to the mangled name.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                           &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

// Focus counts when either the skin data says so or Qt gives the widget keyboard focus.
bool Focused(const TsCommonData& data, const QWidget& widget) { return data.HasFocus() || widget.hasFocus(); }

// The look index an adapter paints its widget in: buttons have a pressed
// look, the others are lit while focused or under the mouse.
int AdapterState(const TovMainWnd& adapter, const QWidget& widget)
{
    // Button adapters give their own 0 to 2 index, where 2 is pressed; other adapters only have 0
    // and 1.
    if (const auto* button = dynamic_cast<const TovBtnWnd*>(&adapter))
        return button->ButtonState();
    const TsCommonData& data = *adapter.CommonData;
    return Focused(data, widget) || data.MouseInside() ? 1 : 0;
}

TWidgetSkin Dressed(TDresser dresser, std::string name, std::string section = {})
{
    TWidgetSkin skin;
    skin.Dresser = dresser;
    skin.DresserName = std::move(name);
    skin.Section = std::move(section);
    return skin;
}

TWidgetSkin Dressed(TDresser dresser, std::string name, const TsCommonData& data)
{
    TWidgetSkin skin = Dressed(dresser, std::move(name), data.SkinSection());
    skin.Kind = data.ControlKind();
    return skin;
}

TWidgetSkin FormSkin(const TsSkinProvider& provider)
{
    TWidgetSkin skin = Dressed(TDresser::Form, OwnClassName(provider), provider.SkinData);
    // State 1 marks an active form; NotSkinned is filled while the dresser stays set, so callers
    // see both who dresses it and why its look is left out.
    skin.State = provider.FormActive ? 1 : 0;
    if (!provider.Skinned())
        skin.NotSkinned = "the skin has no section " + skin.Section + " for the window";
    return skin;
}

TWidgetSkin AdapterSkin(const TovMainWnd& adapter, QWidget& widget)
{
    TWidgetSkin skin = Dressed(TDresser::Adapter, OwnClassName(adapter), *adapter.CommonData);
    skin.State = AdapterState(adapter, widget);
    skin.Focused = Focused(*adapter.CommonData, widget);
    if (!adapter.IsSkinnedNow())
        skin.NotSkinned = "the skin has no section " + skin.Section + ": the widget keeps its own look";
    return skin;
}

TWidgetSkin ControlSkin(const TsCommonData& data, QWidget& widget)
{
    TWidgetSkin skin = Dressed(TDresser::SkinnedControl, OwnClassName(widget), data);
    // A negative index from StateIndexOf means no state is known, so the hot flag decides: unknown
    // and hot gives 1, unknown and cold gives 0.
    const int state = StateIndexOf(&widget);
    skin.State = state >= 0 ? state : data.IsHot() ? 1 : 0;
    skin.Focused = Focused(data, widget);
    if (!data.IsSkinned(true))
        skin.NotSkinned = "the skin has no section " + skin.Section;
    return skin;
}

// Why nothing dresses a plain widget.
std::string WhyNotSkinned(const QWidget& widget, const TsSkinManager& manager)
{
    // Checks run from the program's own opt-out, through the window's skinning, to the class
    // lists; the first match is the reason.
    const QVariant tag = widget.property("Tag");
    if (tag.isValid() && tag.toInt() == NoSkinTag)
        return "the program keeps it from the skin (its Tag is " + std::to_string(NoSkinTag) + ")";
    if (!widget.isWindow() && !TsSkinProvider::Of(widget.window()))
        return "its window is not skinned";
    // Reached from WidgetSkinOf only for a window without a skin provider, since a window with one
    // was claimed as a form.
    if (widget.isWindow())
        return "the window is not skinned";
    if (ThirdPartyCategoryOf(manager, widget) < 0)
        return std::string("its class ") + widget.metaObject()->className()
               + " is in none of the lists of classes the adapters skin";
    return "it is of a skinned class but no adapter took it (a part of another widget, or added while hidden)";
}

} // namespace

TWidgetSkin WidgetSkinOf(QWidget& widget, const TsSkinManager& manager)
{
    TWidgetSkin plain;
    // Both the manager and its skin data must be active; otherwise every widget is plain.
    if (!manager.Active() || !manager.SkinData.Active) {
        plain.NotSkinned = "no skin is shown";
        return plain;
    }
    if (widget.isWindow())
        if (const TsSkinProvider* provider = TsSkinProvider::Of(&widget))
            return FormSkin(*provider);
    TovMainWnd* adapter = AdapterOf(&widget);
    // An adapter whose WindowAnswers is set is passed over, letting the checks below claim the
    // widget.
    if (adapter && !adapter->WindowAnswers)
        return AdapterSkin(*adapter, widget);
    // Skin data counts only when its owner control is this very widget.
    if (const TsCommonData* data = SkinDataOf(&widget); data && data->OwnerControl() == &widget)
        return ControlSkin(*data, widget);
    if (qobject_cast<QMenu*>(&widget) || qobject_cast<QMenuBar*>(&widget))
        return Dressed(TDresser::MenuStyle, "skinned menu style", qobject_cast<QMenu*>(&widget) ? "MAINMENU" : "MENULINE");
    plain.NotSkinned = WhyNotSkinned(widget, manager);
    return plain;
}

std::vector<TTitlePart> TitlePartsOf(const TsSkinProvider& provider)
{
    const QWidget* form = provider.Form();
    const TsSkinManager* skin = provider.SkinData.ActiveManager();
    if (!form || !skin || !provider.SkinsFrame())
        return {};
    const int state = provider.FormActive ? 1 : 0;
    const int top = provider.TopBandHeight();
    const std::string prefix = provider.UsesBigSet() ? "BICON" : "SICON";
    std::vector<TTitlePart> parts;
    // A button without positive width is left out. Its rect spans the title band's height and
    // makes the right edge inclusive: Left 100, Right 120 and a band of 30 give QRect
    // (100,0)-(119,29), 20 by 30.
    const auto button = [&](const char* name, const TitleButtonInfo& info, const std::string& image) {
        if (info.Rect.Width() > 0)
            parts.push_back({name, QRect(QPoint(info.Rect.Left, 0), QPoint(info.Rect.Right - 1, top - 1)),
                             "GLOBALINFO", image, info.State});
    };
    button("close button", *provider.ButtonOf(HTCLOSE), prefix + "CLOSE");
    // A maximized form shows the restore image BICONNORM whichever icon set it uses.
    button("maximize button", *provider.ButtonOf(HTMAXBUTTON), form->isMaximized() ? "BICONNORM" : prefix + "MAX");
    button("minimize button", *provider.ButtonOf(HTMINBUTTON), prefix + "MIN");
    button("help button", *provider.ButtonOf(HTHELP), prefix + "HELP");
    for (const auto& extra : provider.TitleButtons)
        button("title button", extra->Info, "TITLEBUTTON");
    // The caption wears the title skin or FORMTITLE, and the form's own section when the manager
    // lacks the chosen one.
    const std::string title = provider.TitleSkin().empty() ? "FORMTITLE" : provider.TitleSkin();
    if (provider.CaptionHeight() > 0)
        parts.push_back({"caption", QRect(0, 0, form->width(), top),
                         skin->SectionIndexOf(title) >= 0 ? title : provider.SkinData.SkinSection(), {}, state});
    if (const int band = provider.MenuBandHeight(); band > 0) {
        const std::string line = provider.MenuLineSkin();
        // The band sits right under the title band and falls back to MENULINE when its name is
        // empty or unknown.
        parts.push_back({"menu band", QRect(0, top, form->width(), band),
                         line.empty() || skin->SectionIndexOf(line) < 0 ? "MENULINE" : line, {}, state});
    }
    // The frame covers the whole form and comes last, so it holds only points no earlier part
    // took.
    parts.push_back({"frame and client area", form->rect(), provider.SkinData.SkinSection(), {}, state});
    return parts;
}

const TTitlePart* TitlePartAt(const std::vector<TTitlePart>& parts, QPoint point)
{
    for (const TTitlePart& part : parts)
        if (part.Rect.contains(point))
            return &part;
    return nullptr;
}
