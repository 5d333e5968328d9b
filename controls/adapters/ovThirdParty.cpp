/*
 * Maps the class names in the skin manager's ThirdParty lists to Qt widget classes and finds the
 * category a control falls in. A control matches a name when its meta-object class name equals
 * that name or one of the name's Qt aliases. Its category is the first, in enum order, whose list
 * holds a matching name. Answers are cached per meta-object and dropped whenever the manager's
 * list stamp changes.
 */
#include "controls/adapters/ovThirdParty.h"

#include "engine/sSkinManager.h"

#include <QHash>
#include <QObject>

#include <map>
#include <string>
#include <utility>

namespace {

// Listed class names and the Qt classes that play their role.
const std::map<std::string_view, std::vector<std::string_view>, std::less<>>& AliasTable()
{
    // One name may stand for several Qt classes, and one Qt class may serve several names;
    // QGroupBox serves both TGroupBox and TRadioGroup.
    static const std::map<std::string_view, std::vector<std::string_view>, std::less<>> table = {
        {"TEdit", {"QLineEdit"}},
        {"TMaskEdit", {"QLineEdit"}},
        {"TMemo", {"QPlainTextEdit", "QTextEdit"}},
        {"TRichEdit", {"QTextEdit"}},
        {"TListBox", {"QListView", "QListWidget"}},
        {"TButton", {"QPushButton"}},
        {"TBitBtn", {"QPushButton"}},
        {"TCheckBox", {"QCheckBox"}},
        {"TRadioButton", {"QRadioButton"}},
        {"TComboBox", {"QComboBox", "QFontComboBox"}},
        {"TStringGrid", {"QTableView", "QTableWidget"}},
        {"TDrawGrid", {"QTableView", "QTableWidget"}},
        {"TGroupBox", {"QGroupBox"}},
        {"TRadioGroup", {"QGroupBox"}},
        {"TListView", {"QTreeWidget"}},
        {"TPanel", {"QFrame"}},
        {"TTreeView", {"QTreeView", "QTreeWidget"}},
        {"TPageControl", {"QTabWidget"}},
        {"TTabControl", {"QTabBar"}},
        {"TToolBar", {"QToolBar"}},
        {"TStatusBar", {"QStatusBar"}},
        {"TSpinEdit", {"QSpinBox"}},
        {"TTrackBar", {"QSlider"}},
        {"TScrollBar", {"QScrollBar"}},
        {"TMDIClient", {"QMdiArea"}},
        {"TSizeGrip", {"QSizeGrip"}},
    };
    return table;
}

} // namespace

const std::vector<std::string_view>& QtClassesOf(std::string_view listedName)
{
    // Names missing from the table get this one static empty list, so the returned reference stays
    // valid.
    static const std::vector<std::string_view> none;
    const auto found = AliasTable().find(listedName);
    return found == AliasTable().end() ? none : found->second;
}

bool IsOfListedClass(const QObject& control, std::string_view listedName)
{
    // Only exact class names compare: a QLineEdit subclass has its own class name and matches only
    // when that name is listed.
    const std::string_view own = control.metaObject()->className();
    if (own == listedName)
        return true;
    for (std::string_view qtClass : QtClassesOf(listedName))
        if (own == qtClass)
            return true;
    return false;
}

namespace {

int ListedCategoryOf(const TsSkinManager& manager, const QObject& control)
{
    for (int category = 0; category < ThirdPartyCount; ++category)
        for (const std::string& name : manager.ThirdPartyClasses(category))
            if (IsOfListedClass(control, name))
                return category;
    return -1;
}

} // namespace

int ThirdPartyCategoryOf(const TsSkinManager& manager, const QObject& control)
{
    // Asked for every widget a window walk meets: the lists are read once per
    // class. The name is kept too: a class made at run time (a script's) may
    // go, and another take its place.
    static std::uint64_t stamp = 0;
    static QHash<const QMetaObject*, std::pair<std::string, int>> categories;
    // A changed stamp means the lists were edited, so every cached answer is dropped.
    if (stamp != manager.ThirdPartyStamp()) {
        stamp = manager.ThirdPartyStamp();
        categories.clear();
    }
    const QMetaObject* meta = control.metaObject();
    const auto known = categories.constFind(meta);
    // A cached entry counts only while its stored name still matches, since another class may
    // later take the same meta-object address. Misses are cached as -1 too.
    if (known != categories.constEnd() && known->first == meta->className())
        return known->second;
    const int category = ListedCategoryOf(manager, control);
    categories.insert(meta, {meta->className(), category});
    return category;
}

void ListStandardAdaptedClasses(TsSkinManager& manager)
{
    TsThirdPartyList lists = manager.ThirdParty();
    // Names are joined with CR LF. Sliders and stand-alone scroll bars go under the edit category.
    // Lists not set here keep whatever the manager already held.
    lists.Lists[tpEdit] = "TEdit\r\nTMemo\r\nTListBox\r\nTSpinEdit\r\nTTrackBar\r\nTScrollBar";
    lists.Lists[tpButton] = "TButton";
    lists.Lists[tpCheckBox] = "TCheckBox\r\nTRadioButton";
    lists.Lists[tpComboBox] = "TComboBox";
    lists.Lists[tpGrid] = "TStringGrid";
    lists.Lists[tpGroupBox] = "TGroupBox";
    lists.Lists[tpTreeView] = "TTreeView";
    lists.Lists[tpPageControl] = "TPageControl";
    manager.SetThirdParty(lists);
}
