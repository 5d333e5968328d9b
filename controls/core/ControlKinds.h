#pragma once

#include <array>
#include <initializer_list>

// The kind code a control gives its skin state: it picks the section the
// control wears when it names none, and whether it shows hot state, glows
// and redraws its frame at once. The codes are those skins and controls have
// always used: never renumber them. Several classes share a code (every
// single-line edit is an Edit; combo boxes set their own section).
enum class TControlKind : int {
    None = 0,
    ComboBoxEx = 1,
    Edit = 3,
    Memo = 7,
    ColorBox = 9,
    ListView = 10,
    CheckBox = 32,
    RadioButton = 33,
    CurrencyEdit = 41,
    Panel = 51,
    DragBar = 56,
    TabSheet = 57,
    ScrollBox = 58,
    GroupBox = 74,
    Splitter = 75,
    SpeedButton = 92,
    Button = 93,
    BitBtn = 94,
    TreeView = 96,
    ListBox = 97,
    FileDirEdit = 132,
    FilenameEdit = 133,
    DirectoryEdit = 134,
    ComboEdit = 138,
    PageControl = 141,
    StatusBar = 151,
    TrackBar = 165,
    Form = 224,
    FrameAdapter = 226,
    AdaptedControl = 227, // a plain widget dressed by an adapter
};

constexpr int KindCode(TControlKind kind)
{
    return static_cast<int>(kind);
}

// Speed, plain and bitmap buttons: their state fade shows and hides their
// glow, not the pointer's enter and leave.
constexpr bool IsPushButtonKind(int kind)
{
    return kind >= KindCode(TControlKind::SpeedButton) && kind <= KindCode(TControlKind::BitBtn);
}

// An inclusive run of kind codes. The tables below also hold codes no class
// here uses (other kinds of control that share their look), so they are runs
// of codes rather than lists of names.
struct TKindRange
{
    int First;
    int Last;
};

constexpr TKindRange Only(TControlKind kind)
{
    return {KindCode(kind), KindCode(kind)};
}

struct TKindSection
{
    std::initializer_list<TKindRange> Kinds;
    const char* Section;
};

// The section a kind wears when its control names none.
inline const std::initializer_list<TKindSection>& KindSections()
{
    static const std::initializer_list<TKindSection> table = {
        {{{2, 8}, Only(TControlKind::ListView), Only(TControlKind::CurrencyEdit), {76, 76}, {78, 78}, {83, 84},
          Only(TControlKind::TreeView), Only(TControlKind::ListBox), {131, 131}, {140, 140},
          Only(TControlKind::AdaptedControl)},
         "EDIT"},
        {{{11, 18}, {81, 82}}, "COMBOBOX"},
        {{{19, 19}}, "BAR"},
        {{{20, 20}}, "BARTITLE"},
        {{Only(TControlKind::CheckBox), {152, 152}}, "CHECKBOX"},
        {{Only(TControlKind::RadioButton)}, "RADIOBUTTON"},
        {{Only(TControlKind::Panel), {59, 59}, {68, 68}, {73, 73}}, "PANEL"},
        {{{52, 52}, Only(TControlKind::ScrollBox)}, "PANEL_LOW"},
        {{{53, 54}, {60, 60}}, "TOOLBAR"},
        {{Only(TControlKind::DragBar)}, "DRAGBAR"},
        {{Only(TControlKind::TabSheet)}, "TABSHEET"},
        {{Only(TControlKind::GroupBox), Only(TControlKind::FrameAdapter)}, "GROUPBOX"},
        {{Only(TControlKind::Splitter)}, "SPLITTER"},
        {{Only(TControlKind::SpeedButton), {95, 95}}, "SPEEDBUTTON"},
        {{Only(TControlKind::Button), Only(TControlKind::BitBtn)}, "BUTTON"},
        {{{98, 98}}, "TOOLBUTTON"},
        {{Only(TControlKind::PageControl), {143, 143}}, "PAGECONTROL"},
        {{Only(TControlKind::StatusBar)}, "STATUSBAR"},
        {{{161, 161}}, "GAUGE"},
        {{Only(TControlKind::TrackBar)}, "TRACKBAR"},
    };
    return table;
}

// Kinds that show no hot state.
inline constexpr std::array NoHotKinds{TKindRange{19, 19}, TKindRange{51, 74}, TKindRange{110, 110}, TKindRange{141, 161}};

// Kinds that never glow.
inline constexpr std::array NoGlowKinds{
    TKindRange{51, 52},   TKindRange{54, 54},   TKindRange{56, 60},   TKindRange{68, 68},
    TKindRange{73, 74},   TKindRange{110, 110}, Only(TControlKind::PageControl), TKindRange{143, 143},
    Only(TControlKind::StatusBar), TKindRange{161, 161}, Only(TControlKind::FrameAdapter)};

// Kinds whose frame is redrawn at once when their state changes.
inline constexpr std::array FrameRedrawKinds{TKindRange{2, 18}, TKindRange{41, 41}, TKindRange{76, 84}, TKindRange{96, 97},
                                      TKindRange{131, 140}};

// Kinds that hold other controls: panels, scrolling containers, tab sheets and page controls.
inline constexpr std::array ContainerKinds{TKindRange{51, 52}, TKindRange{57, 59}, TKindRange{68, 68}, TKindRange{73, 73},
                                   Only(TControlKind::PageControl), TKindRange{143, 143}};
