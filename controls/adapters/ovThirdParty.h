#pragma once

#include <string_view>
#include <vector>

class QObject;
class TsSkinManager;

// The ThirdParty categories in the order that decides between them.
enum TovThirdPartyCategory : int {
    tpEdit, tpButton, tpBitBtn, tpCheckBox, tpComboBox, tpGrid, tpGroupBox, tpListView, tpPanel, tpTreeView,
    tpWWEdit, tpGridEh, tpVirtualTree, tpPageControl, tpTabControl, tpToolBar, tpStatusBar,
};

// The Qt classes that play the role of a class name of the ThirdParty lists
// ("TEdit" -> QLineEdit); empty for names without a Qt counterpart.
const std::vector<std::string_view>& QtClassesOf(std::string_view listedName);

// A control is of a listed class when its own class name is that name, or
// one of the Qt classes the name stands for; both compared exactly.
bool IsOfListedClass(const QObject& control, std::string_view listedName);

// The first category whose list holds the control's class, or -1.
int ThirdPartyCategoryOf(const TsSkinManager& manager, const QObject& control);

// Lists the plain Qt widgets a program builds its windows from (line and text
// edits, lists, buttons, check boxes, combo boxes, tables, group boxes, trees,
// tab widgets, sliders, stand-alone scroll bars) under the categories the adapters skin them by.
void ListStandardAdaptedClasses(TsSkinManager& manager);
