/*
 * Tests how plain Qt widgets are made to wear a skin through adapters. Each test builds widgets on
 * the fixture's form window, either lets a TovCtrlAdapter walk the form, decide which widgets
 * count as third-party and attach a TovMainWnd subclass to each, or attaches one directly with
 * TovMainWnd::Create. AdapterOf then finds a widget's adapter. The checks read back the section
 * chosen, answers to skin sub-commands, palettes and styles, and single pixels of a widget's shot
 * or of an adapter's cache, which are compared with colours of the fixture's skin sections or of
 * the form's own cache. Clear, RemoveDead and the remove-skin broadcast give widgets back their
 * own look.
 */
#include "AdapterFixtures.h"

#include "controls/core/SkinCommands.h"
#include "controls/adapters/ovAdapterStyle.h"
#include "controls/adapters/ovEditWnd.h"
#include "controls/adapters/ovButtonWnd.h"
#include "controls/adapters/ovCheckBoxWnd.h"
#include "controls/adapters/ovGroupBoxWnd.h"
#include "controls/adapters/ovPanelWnd.h"
#include "controls/adapters/ovStatusBarWnd.h"
#include "controls/adapters/ovTabWnd.h"
#include "controls/adapters/ovToolBarWnd.h"
#include "controls/Setup.h"
#include "controls/core/sSkinBroadcast.h"
#include "graphics/ovFastAccess.h"
#include "graphics/sGraphUtils.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Adapters = AdapterSkin;

// IsOfListedClass compares a listed name with the Qt classes of its role, and the match is exact
// in letter case, so "tbutton" fails where "TButton" matches. A Qt class name matches its own
// class. QPlainTextEdit fits TMemo but not TEdit. A name with no role gives an empty QtClassesOf.
TEST(ThirdPartyAliases, ListedNamesMatchTheQtClassesOfTheirRole)
{
    struct Case
    {
        const char* listed;
        // Widgets are made without a parent, so the unique_ptr in the loop is their only owner and
        // deletes each one before the next case.
        std::function<QWidget*()> make;
        bool matches;
    };
    const Case cases[] = {
        {"TEdit", [] { return new QLineEdit; }, true},
        {"TEdit", [] { return new QPlainTextEdit; }, false},
        {"TMemo", [] { return new QPlainTextEdit; }, true},
        {"TListBox", [] { return new QListWidget; }, true},
        {"TButton", [] { return new QPushButton; }, true},
        {"TButton", [] { return new QCheckBox; }, false},
        {"tbutton", [] { return new QPushButton; }, false},
        {"QPushButton", [] { return new QPushButton; }, true},
        {"TTreeView", [] { return new QTreeView; }, true},
        {"TStringGrid", [] { return new QTableView; }, true},
        {"TPageControl", [] { return new QTabWidget; }, true},
        {"TNothingLikeIt", [] { return new QWidget; }, false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> widget(c.make());
        // The message names both the listed name and the widget's real class, so a failing case
        // can be told apart from the others.
        EXPECT_EQ(IsOfListedClass(*widget, c.listed), c.matches) << c.listed << " " << widget->metaObject()->className();
    }
    EXPECT_TRUE(QtClassesOf("TWhatever").empty());
}

// One class listed under two categories gets the category that comes first: tpButton wins over
// tpBitBtn, and tpEdit then wins over tpButton.
TEST_F(Adapters, LowerCategoryDecidesAndLetterCaseCounts)
{
    // The lists are copied into a local value, so a change takes effect only once it is handed
    // back through SetThirdParty.
    TsThirdPartyList lists = skin.ThirdParty();
    lists.Lists[tpBitBtn] = "TButton";
    skin.SetThirdParty(lists);
    QPushButton button;
    EXPECT_EQ(ThirdPartyCategoryOf(skin, button), tpButton);
    lists.Lists[tpEdit] = "TButton";
    skin.SetThirdParty(lists);
    EXPECT_EQ(ThirdPartyCategoryOf(skin, button), tpEdit);
    // After the reset the button is listed only as "tbutton". The lower-case name matches nothing,
    // so the lookup answers -1, meaning no category.
    lists = TsThirdPartyList{};
    lists.Lists[tpButton] = "tbutton";
    skin.SetThirdParty(lists);
    EXPECT_EQ(ThirdPartyCategoryOf(skin, button), -1);
    // A new manager has its own default lists, in which QPushButton falls under tpButton, and the
    // lists changed on skin stay as they were.
    const TsSkinManager other;
    EXPECT_EQ(ThirdPartyCategoryOf(other, button), tpButton) << "each manager's own lists";
    EXPECT_EQ(ThirdPartyCategoryOf(skin, button), -1);
}

// Adoption needs a listed class, no NoSkinTag tag and a control that does not skin itself, and the
// OnSkinItem handler can still refuse a widget. The label passes while the unlisted check box does
// not.
TEST_F(Adapters, WhatIsAdopted)
{
    TovCtrlAdapter adapter(&formWindow, &skin);
    QPushButton button(&formWindow);
    QPushButton tagged(&formWindow);
    tagged.setProperty("Tag", NoSkinTag);
    QCheckBox box(&formWindow);
    QLabel label(&formWindow);
    TsTestControl skinned(&formWindow, 93, "BUTTON");
    TsThirdPartyList lists = skin.ThirdParty();
    // Listing the test control's own class still leaves it out, because it skins itself.
    lists.Lists[tpEdit] = "TsTestControl";
    skin.SetThirdParty(lists);
    EXPECT_TRUE(adapter.IsThirdParty(&button)) << "TButton is listed by default";
    EXPECT_FALSE(adapter.IsThirdParty(&tagged));
    EXPECT_FALSE(adapter.IsThirdParty(&box)) << "not listed";
    EXPECT_FALSE(adapter.IsThirdParty(&skinned)) << "skinned controls skin themselves";
    EXPECT_TRUE(adapter.IsThirdParty(&label));
    // The handler clears canBeAdded, which refuses even the label that passed a moment before.
    adapter.OnSkinItem = [](QWidget*, bool& canBeAdded, std::string&) { canBeAdded = false; };
    EXPECT_FALSE(adapter.IsThirdParty(&label));

    // With the refusing handler in place, the walk attaches nothing to the button.
    adapter.WalkControls();
    EXPECT_EQ(AdapterOf(&button), nullptr) << "the handler refused";
    // This handler lets widgets through but asks for "PANEL". The button still gets "BUTTON",
    // because its category's section takes precedence over the handler's choice.
    adapter.OnSkinItem = [](QWidget*, bool&, std::string& section) { section = "PANEL"; };
    adapter.WalkControls();
    ASSERT_NE(AdapterOf(&button), nullptr);
    EXPECT_EQ(AdapterOf(&tagged), nullptr);
    EXPECT_EQ(AdapterOf(&button)->CommonData->SkinSection(), "BUTTON") << "the Button category sets its section";
    // Only one item is counted: the tagged button, the check box and the self-skinning control
    // stay out.
    EXPECT_EQ(adapter.AdaptedItems().size(), 1u);
    // A second walk finds the button's adapter still alive and does not add it a second time.
    adapter.WalkControls();
    EXPECT_EQ(adapter.AdaptedItems().size(), 1u) << "a live item is left alone";
}

// A form provider wearing the default manager hands its adapter no manager.
TEST_F(Adapters, WithoutAManagerOfItsOwnTheDefaultManagersListsDecide)
{
    // Marking skin as the default manager is what lets an adapter built with a null manager fall
    // back on skin's lists.
    skin.SetIsDefault(true);
    QPushButton button(&formWindow);
    QCheckBox box(&formWindow);
    TovCtrlAdapter adapter(&formWindow, nullptr);
    EXPECT_TRUE(adapter.IsThirdParty(&button));
    EXPECT_FALSE(adapter.IsThirdParty(&box)) << "not listed";
    adapter.WalkControls();
    ASSERT_NE(AdapterOf(&button), nullptr);
    EXPECT_EQ(AdapterOf(&button)->CommonData->SkinSection(), "BUTTON");
}

TEST_F(Adapters, ControlsOnThePagesOfAListedTabWidgetAreAdopted)
{
    // Lists every class the fixture knows, so the tab widget and the line edit both qualify for
    // adoption.
    ListAllClasses();
    QTabWidget tabs(&formWindow);
    // The page is made without a parent, and addTab reparents it into the tab widget, so the
    // form's walk reaches it only through the tab widget.
    auto* page = new QWidget;
    auto* edit = new QLineEdit(page);
    tabs.addTab(page, QStringLiteral("Page"));
    TovCtrlAdapter adapter(&formWindow, &skin);
    adapter.WalkControls();
    ASSERT_NE(AdapterOf(&tabs), nullptr);
    EXPECT_NE(AdapterOf(page), nullptr) << "adopted by the tab widget";
    EXPECT_NE(AdapterOf(edit), nullptr);
}

// Each adapted class: its adapter, its section and what a small area shows.
TEST_F(Adapters, EachClassWearsItsSection)
{
    // Every case is placed on the form alone and adopted by its own walk. The test checks the
    // adapter type, the section, the skinned answer and one sample pixel of the shot.
    ListAllClasses();
    struct Case
    {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
        std::function<bool(TovMainWnd*)> isExpected;
        const char* section;
        QPoint sample;
        TColor shows;
    };
    // The null pointer serves only to carry a type. The returned predicate checks the adapter with
    // a dynamic_cast to that type.
    auto is = [](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        return [](TovMainWnd* adapter) { return dynamic_cast<T*>(adapter) != nullptr; };
    };
    // Both colours are read before any section is added below.
    const TColor editColor = section(edit).Color, buttonColor = section(button).Color;
    // Arrows of their own, without which combo and spin boxes are left to the style.
    paint(TRect{0, 0, 4, 4}, RGBColor(5, 5, 5));
    // COMBOBOX gets the edit colour, so a combo box's sample shows the same colour as a line
    // edit's.
    addSection("COMBOBOX", editColor);
    // The near-black 4 x 4 area painted just above becomes the glyph for the combo box and both
    // scroll buttons, the arrows the comment above asks for.
    addMask(TRect{0, 0, 4, 4}, 1, 0, 0, 0, 0, 0, 0, itisaGlyph, "COMBOBOX", "GLYPHMASK");
    addMask(TRect{0, 0, 4, 4}, 1, 0, 0, 0, 0, 0, 0, itisaGlyph, "SCROLLBTNTOP", "GLYPHMASK");
    addMask(TRect{0, 0, 4, 4}, 1, 0, 0, 0, 0, 0, 0, itisaGlyph, "SCROLLBTNBOTTOM", "GLYPHMASK");
    // Called only after the masks are added, the order every test here keeps when it adds glyph
    // masks.
    skin.FillStdIndexes();
    const Case cases[] = {
        {"push button", [](QWidget* p) { return new QPushButton(p); }, is((TovBtnWnd*)nullptr), "BUTTON", {3, 3},
         buttonColor},
        {"line edit", [](QWidget* p) { return new QLineEdit(p); }, is((TovEditWnd*)nullptr), "EDIT", {1, 1}, editColor},
        {"memo", [](QWidget* p) { return new QPlainTextEdit(p); }, is((TovEditWnd*)nullptr), "EDIT", {30, 30},
         editColor},
        {"list", [](QWidget* p) { return new QListWidget(p); }, is((TovEditWnd*)nullptr), "EDIT", {30, 30}, editColor},
        {"grid", [](QWidget* p) { return new QTableView(p); }, is((TovEditWnd*)nullptr), "EDIT", {1, 1}, editColor},
        {"tree", [](QWidget* p) { return new QTreeView(p); }, is((TovTreeViewWnd*)nullptr), "EDIT", {30, 40},
         section(edit).HotColor},
        {"combo box", [](QWidget* p) { return new QComboBox(p); }, is((TovComboBoxWnd*)nullptr), "EDIT", {2, 2},
         editColor},
        {"spin box", [](QWidget* p) { return new QSpinBox(p); }, is((TovSpinWnd*)nullptr), "EDIT", {1, 1}, editColor},
        {"group box", [](QWidget* p) { return new QGroupBox(p); }, is((TovGroupBoxWnd*)nullptr), "GROUPBOX", {3, 3},
         RGBColor(120, 130, 140)},
        {"raised frame",
         [](QWidget* p) {
             // A raised panel frame is expected to get "PANEL"; the sunken one below gets
             // "PANEL_LOW".
             auto* frame = new QFrame(p);
             frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
             return frame;
         },
         is((TovPanelWnd*)nullptr), "PANEL", {3, 3}, RGBColor(150, 150, 150)},
        {"sunken frame",
         [](QWidget* p) {
             auto* frame = new QFrame(p);
             frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
             return frame;
         },
         is((TovPanelWnd*)nullptr), "PANEL_LOW", {3, 3}, RGBColor(160, 150, 150)},
        {"tool bar", [](QWidget* p) { return new QToolBar(p); }, is((TovToolBarVCLWnd*)nullptr), "TOOLBAR", {60, 10},
         RGBColor(170, 150, 150)},
        {"status bar", [](QWidget* p) { return new QStatusBar(p); }, is((TovStatusBarWnd*)nullptr), "STATUSBAR",
         {30, 5}, RGBColor(180, 150, 150)},
        {"tab widget",
         [](QWidget* p) {
             auto* tabs = new QTabWidget(p);
             tabs->addTab(new QWidget, QStringLiteral("One"));
             return tabs;
         },
         is((TovPageControlWnd*)nullptr), "PAGECONTROL", {50, 60}, RGBColor(190, 150, 150)},
        {"MDI area", [](QWidget* p) { return new QMdiArea(p); }, is((TovMDIWnd*)nullptr), "CHECKBOX", {40, 40},
         RGBColor(210, 150, 150)},
    };
    // Each case gets a fresh adapter and a fresh walk, so the result depends only on the one
    // widget made for it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* widget = c.make(&formWindow);
        // At 120 x 80, every sample point of the cases, up to (60, 10) and (50, 60), lies inside
        // the widget.
        widget->setGeometry(20, 20, 120, 80);
        TovCtrlAdapter adapter(&formWindow, &skin);
        adapter.WalkControls();
        TovMainWnd* adapted = AdapterOf(widget);
        ASSERT_NE(adapted, nullptr);
        EXPECT_TRUE(c.isExpected(adapted));
        EXPECT_EQ(adapted->CommonData->SkinSection(), c.section);
        // A widget that reports being skinned answers 1 to SkinCmdIsSkinned.
        EXPECT_EQ(SendSkinCommand(widget, SkinCmdIsSkinned, 0), 1);
        // The form is shown only for the shot and then hidden again, so every case starts with its
        // widget not yet shown.
        formWindow.show();
        EXPECT_EQ(At(Shot(*widget), c.sample.x(), c.sample.y()), c.shows);
        formWindow.hide();
        // Clear releases the adapter, so AdapterOf gives null again before the widget is deleted
        // and the next case starts from nothing.
        adapter.Clear();
        EXPECT_EQ(AdapterOf(widget), nullptr);
        delete widget;
    }
}

// A widget that will show with its window wears the skin's style from
// adoption on (a style taken at the first paint would make an item view lay
// out its items twice); one hidden takes it when it first paints.
TEST_F(Adapters, WidgetsAboutToShowTakeTheStyleAtAdoptionHiddenOnesAtTheirFirstPaint)
{
    // The list is not hidden, so it will show with the form; the second list is hidden on purpose.
    ListAllClasses();
    QListWidget list(&formWindow), hidden(&formWindow);
    list.addItem(QStringLiteral("Item"));
    hidden.hide();
    TovCtrlAdapter adapter(&formWindow, &skin);
    adapter.WalkControls();
    // The list about to show takes the shared style during the walk, while the hidden one keeps
    // its own.
    EXPECT_EQ(list.style(), SharedAdapterStyle());
    EXPECT_NE(hidden.style(), SharedAdapterStyle());
    ShowForm();
    hidden.show();
    // grab() paints the now visible widget once, and that first paint is when it takes the shared
    // style.
    hidden.grab();
    EXPECT_EQ(hidden.style(), SharedAdapterStyle());
    adapter.Clear();
    // Releasing the adapter gives the list its own style back.
    EXPECT_NE(list.style(), SharedAdapterStyle()) << "given back on release";
}

// A combo box's drop-down is made by Qt when first needed, not at adoption;
// it is skinned before it first shows, and the button shows it pressed.
TEST_F(Adapters, ComboDropDownIsSkinnedWhenQtMakesIt)
{
    // The drop-down list gets an adapter only once showPopup makes Qt create the view, and then it
    // wears the EDIT colour, (250, 250, 250).
    ListAllClasses();
    QComboBox combo(&formWindow);
    combo.addItems({QStringLiteral("One"), QStringLiteral("Two")});
    TovCtrlAdapter adapter(&formWindow, &skin);
    adapter.WalkControls();
    auto* adapted = dynamic_cast<TovComboBoxWnd*>(AdapterOf(&combo));
    ASSERT_NE(adapted, nullptr);
    // No list adapter exists yet, because the combo box has no drop-down to adapt.
    EXPECT_EQ(adapted->ListAdapter(), nullptr);
    EXPECT_EQ(combo.findChild<QAbstractItemView*>(), nullptr) << "no drop-down made at adoption";
    ShowForm();
    combo.showPopup();
    ASSERT_NE(adapted->ListAdapter(), nullptr);
    EXPECT_EQ(adapted->ListAdapter()->Window(), combo.view());
    EXPECT_EQ(combo.view()->palette().color(QPalette::Base), QColor(250, 250, 250)) << "the list wears the EDIT colour";
    // The popup is closed before the combo box goes out of scope.
    combo.hidePopup();
}

// Where the check box draws nothing, its clear section shows the form.
TEST_F(Adapters, CheckBoxShowsTheFormThroughAClearSection)
{
    ListAllClasses();
    QCheckBox box(&formWindow);
    box.setGeometry(30, 24, 80, 20);
    TovCtrlAdapter adapter(&formWindow, &skin);
    adapter.WalkControls();
    ASSERT_TRUE(dynamic_cast<TovCheckBoxWnd*>(AdapterOf(&box)));
    formWindow.show();
    const QImage shot = Shot(box);
    // Point (78, 2) of the box lies at (30 + 78, 24 + 2) = (108, 26) on the form, and the form's
    // cache is read there.
    EXPECT_EQ(At(shot, 78, 2), Pixel(*formWindow.SkinData.CacheBitmap, 30 + 78, 24 + 2));
}

// A plain holder widget between the form and the list paints nothing: the
// list's clear section shows the form, not the holder's palette, also after
// a live skin change.
TEST_F(Adapters, ListInAPlainHolderShowsTheFormThroughAClearSection)
{
    ListAllClasses();
    // Transparency 100 makes the edit section fully clear, so the list should show what lies under
    // it.
    section(edit).Transparency = 100;
    QWidget holder(&formWindow);
    holder.setGeometry(21, 11, 150, 120);
    // The holder is painted magenta, so a shot that showed the holder instead of the form would
    // fail.
    SetColor(holder, RGBColor(200, 0, 200));
    QListWidget list(&holder);
    list.setFocusPolicy(Qt::NoFocus);
    list.addItem(QStringLiteral("Item"));
    list.setGeometry(5, 6, 100, 80);
    TovCtrlAdapter adapter(&formWindow, &skin);
    adapter.WalkControls();
    ASSERT_TRUE(AdapterOf(&list));
    ShowForm();
    // Asks the form for its colour with SkinCmdGetColor and converts the answer to a QColor for
    // comparison with the palette.
    auto formColour = [&] { return ToQColor(TColor(SendSkinCommand(&formWindow, SkinCmdGetColor, clFuchsia))); };
    // grab() makes the list paint once so that its palette is set before it is read.
    list.grab();
    EXPECT_EQ(list.palette().color(QPalette::Base), formColour());
    // The list's corner lies at the holder's offset plus its own, (21 + 5, 11 + 6) = (26, 17), on
    // the form's cache.
    EXPECT_EQ(At(Shot(list), 0, 0), Pixel(*formWindow.SkinData.CacheBitmap, 21 + 5, 11 + 6));

    // A live skin change: the form's section turns into the plain colour (30, 60, 90) with no
    // image. SetSkin and then Refresh are broadcast, and the form rebuilds its cache before the
    // list is painted again.
    section(form).ImagePercent = 0;
    section(form).Color = RGBColor(30, 60, 90);
    for (int command : {SkinCmdSetSkin, SkinCmdRefresh}) {
        SkinCommandEvent event(command, 0, SkinCommandPayload::From(&skin));
        BroadcastSkinCommand(&formWindow, event);
    }
    formWindow.RebuildCache();
    list.grab();
    EXPECT_EQ(list.palette().color(QPalette::Base), QColor(30, 60, 90));
}

TEST_F(Adapters, TableGridAndCornerButtonWearTheSkin)
{
    // Lists every class the fixture knows, so the table and its corner button are both adopted.
    ListAllClasses();
    QTableWidget table(3, 2, &formWindow);
    table.setFocusPolicy(Qt::NoFocus);
    table.setGeometry(10, 10, 200, 120);
    TovCtrlAdapter adapter(&formWindow, &skin);
    adapter.WalkControls();
    ASSERT_TRUE(AdapterOf(&table));
    ShowForm();

    // One fifth of the text (7, 8, 9) over the base (250, 250, 250).
    const QImage cells = table.viewport()->grab().toImage();
    // The sample is the last pixel column of the first column, where the grid line between the two
    // columns is drawn.
    EXPECT_EQ(cells.pixelColor(table.columnWidth(0) - 1, 5), QColor(201, 201, 201));

    // The corner button is found as the table's direct QAbstractButton child, without a name.
    auto* corner = table.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(corner && corner->isVisible());
    ASSERT_TRUE(AdapterOf(corner));
    const QPoint middle(corner->width() / 2, corner->height() / 2);
    EXPECT_EQ(At(Shot(*corner), middle.x(), middle.y()), section(button).Color);
    // A synthetic Enter event makes the corner button hot without moving the mouse, and its middle
    // then shows the section's HotColor.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(corner, &enter);
    EXPECT_EQ(At(Shot(*corner), middle.x(), middle.y()), section(button).HotColor);
}

TEST_F(Adapters, TheScrollArrowsOfATabWidgetWearTheSkin)
{
    ListAllClasses();
    QTabWidget tabs(&formWindow);
    // Twelve pages in a widget 120 pixels wide cannot all fit, so the tab bar shows its scroll
    // buttons.
    for (int i = 1; i <= 12; ++i)
        tabs.addTab(new QWidget, QStringLiteral("Page %1").arg(i));
    tabs.setGeometry(10, 10, 120, 60);
    TovCtrlAdapter adapter(&formWindow, &skin);
    adapter.WalkControls();
    ShowForm();
    for (const char* name : {"ScrollLeftButton", "ScrollRightButton"}) {
        // The names looked up are the object names Qt gives a tab bar's scroll buttons.
        auto* arrow = tabs.tabBar()->findChild<QToolButton*>(QLatin1String(name));
        ASSERT_TRUE(arrow && arrow->isVisible()) << name;
        ASSERT_TRUE(AdapterOf(arrow)) << name;
        // The skin has no arrow glyph here: the whole arrow shows the button's colour.
        EXPECT_EQ(At(Shot(*arrow), arrow->width() / 2, arrow->height() / 2), section(button).Color) << name;
    }
}

// A plain button placed exactly where a skinned button sits must match the skinned button's cache
// pixel for pixel.
TEST_F(Adapters, PlainButtonLooksLikeASkinnedButton)
{
    QPushButton plain(&formWindow);
    plain.setGeometry(13, 9, 50, 22);
    TsTestControl skinned(&formWindow, 93, "BUTTON");
    skinned.setGeometry(13, 9, 50, 22);
    TovCtrlAdapter adapter(&formWindow, &skin);
    adapter.WalkControls();
    ASSERT_TRUE(dynamic_cast<TovBtnWnd*>(AdapterOf(&plain)));
    formWindow.show();
    // The skinned control's cache is rebuilt after the form shows, so both are composed from the
    // same form cache.
    skinned.RebuildCache();
    const QImage shot = Shot(plain);
    const TBitmap& expected = *skinned.SkinData.CacheBitmap;
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            ASSERT_EQ(At(shot, x, y), Pixel(expected, x, y)) << x << "," << y;
}

TEST_F(Adapters, ButtonStates)
{
    QPushButton button(&formWindow);
    button.setGeometry(10, 10, 60, 24);
    // Create adapts this single button directly, without walking the form.
    auto adapted = TovMainWnd::Create<TovBtnWnd>(&button, false, "BUTTON", &skin, nullptr);
    formWindow.show();
    // `this->` reaches the fixture's section named button, which the local QPushButton of the same
    // name hides.
    const TColor normal = section(this->button).Color, hot = section(this->button).HotColor;
    EXPECT_EQ(adapted->ButtonState(), 0);
    EXPECT_EQ(At(Shot(button), 2, 2), normal);
    // ButtonState is 1 for a default button that is neither hot nor focused.
    button.setDefault(true);
    EXPECT_EQ(adapted->ButtonState(), 1) << "a default button that is neither focused nor hot";
    button.setDefault(false);
    // The skin's hot window makes the button hot: state 1 and the hot colour.
    skin.SetHotWindow(&button);
    EXPECT_EQ(adapted->ButtonState(), 1);
    EXPECT_EQ(At(Shot(button), 2, 2), hot);
    skin.SetHotWindow(nullptr);
    // A pressed button has state 2; disabled, the state is 0.
    button.setDown(true);
    EXPECT_EQ(adapted->ButtonState(), 2);
    button.setDown(false);
    button.setEnabled(false);
    EXPECT_EQ(adapted->ButtonState(), 0);
    // Disabled: 60 % of the form's texture over the button.
    const TColor under = Pixel(*formWindow.SkinData.CacheBitmap, 12, 12);
    // s − 0.4 × (s − d) = 0.6 s + 0.4 d, with s from the form and d from the button. For s = 100
    // and d = 200 that gives 100 + 40 = 140.
    auto blend = [](int s, int d) { return std::uint8_t(std::lround(s - 0.4 * (s - d))); };
    EXPECT_EQ(At(Shot(button), 2, 2), RGBColor(blend(GetRValue(under), GetRValue(normal)),
                                               blend(GetGValue(under), GetGValue(normal)),
                                               blend(GetBValue(under), GetBValue(normal))));
}

// What adapted widgets answer for their neighbours.
TEST_F(Adapters, SubCommandAnswers)
{
    QGroupBox opaque(&formWindow);
    opaque.setGeometry(10, 10, 80, 60);
    QGroupBox half(&formWindow);
    half.setGeometry(100, 10, 80, 60);
    // One group box wears the opaque GROUPBOX section and the other the half-clear HALF section.
    auto opaqueAdapter = TovMainWnd::Create<TovGroupBoxWnd>(&opaque, false, "GROUPBOX", &skin, nullptr);
    auto halfAdapter = TovMainWnd::Create<TovGroupBoxWnd>(&half, false, "HALF", &skin, nullptr);
    const TColor groupColor = RGBColor(120, 130, 140);
    EXPECT_EQ(SendSkinCommand(&opaque, SkinCmdIsSkinned, 0), 1);
    EXPECT_EQ(TColor(SendSkinCommand(&opaque, SkinCmdGetColor, 0)), groupColor);
    // SkinCmdGetSection answers one more than the section's index in the skin.
    EXPECT_EQ(SendSkinCommand(&opaque, SkinCmdGetSection, 0), skin.SectionIndexOf("GROUPBOX") + 1);
    BackgroundRequest request;
    // An opaque section fills the request with Kind 1 and its plain colour.
    SendSkinCommand(&opaque, SkinCmdGetBackground, SkinCommandPayload::From(&request));
    EXPECT_EQ(request.Kind, 1);
    EXPECT_EQ(request.Color, groupColor);
    BackgroundRequest halfRequest;
    SendSkinCommand(&half, SkinCmdGetBackground, SkinCommandPayload::From(&halfRequest));
    ASSERT_EQ(halfRequest.Kind, 2) << "a half transparent section answers with its cache";
    // The half-clear box hands over its own cache image as the background.
    EXPECT_EQ(halfRequest.Bmp, halfAdapter->CommonData->CacheImage());

    // A skinned child takes its background from the adapted box.
    TsTestControl child(&half, KindCode(TControlKind::Button), "CLEAR");
    child.setGeometry(5, 20, 10, 8);
    child.RebuildCache();
    const TBitmap& boxCache = *halfAdapter->CommonData->CacheImage();
    // The child sits at (5, 20) in the box, so its (3, 2) is the box cache's (8, 22).
    EXPECT_EQ(Pixel(*child.SkinData.CacheBitmap, 3, 2), Pixel(boxCache, 5 + 3, 20 + 2));
    // The box's (8, 22) lies at (100 + 8, 10 + 22) = (108, 32) on the form.
    const TColor under = Pixel(*formWindow.SkinData.CacheBitmap, 100 + 8, 10 + 22);
    const TColor C = section(this->half).Color;
    // Half of 255 in integer steps: 50 × 255 / 100 = 12750 / 100 = 127.
    const auto w = std::uint8_t(50 * 255 / 100);
    EXPECT_EQ(Pixel(boxCache, 8, 22), RGBColor(BlendByWeight(GetRValue(under), GetRValue(C), w),
                                               BlendByWeight(GetGValue(under), GetGValue(C), w),
                                               BlendByWeight(GetBValue(under), GetBValue(C), w)));
}

// SkinCmdGetManager is answered with the caption height, the titled box's font height, and with 0
// when there is no title.
TEST_F(Adapters, GroupBoxTellsItsCaptionHeightAndReportsNewChildren)
{
    QGroupBox titled(QStringLiteral("Title"), &formWindow);
    titled.setGeometry(10, 10, 80, 60);
    QGroupBox untitled(&formWindow);
    untitled.setGeometry(100, 10, 80, 60);
    auto titledAdapter = TovMainWnd::Create<TovGroupBoxWnd>(&titled, false, "GROUPBOX", &skin, nullptr);
    auto untitledAdapter = TovMainWnd::Create<TovGroupBoxWnd>(&untitled, false, "GROUPBOX", &skin, nullptr);
    const int height = QFontMetrics(titled.font()).height();
    ASSERT_GT(height, 2);
    EXPECT_EQ(SendSkinCommand(&titled, SkinCmdGetManager, 0), height);
    EXPECT_EQ(SendSkinCommand(&untitled, SkinCmdGetManager, 0), 0);

    // The frame starts half-way down the caption: the form shows above it.
    SendSkinCommand(&titled, SkinCmdPrepareCache, 0);
    const TBitmap& cache = *titledAdapter->CommonData->CacheImage();
    const int top = height / 2;
    EXPECT_EQ(Pixel(cache, 40, top - 1), Pixel(*formWindow.SkinData.CacheBitmap, 10 + 40, 10 + top - 1));
    EXPECT_EQ(Pixel(cache, 40, top + 3), RGBColor(120, 130, 140));

    // The form records the sub-commands it receives, so the list is emptied before the child is
    // added.
    formWindow.Received.clear();
    // The button is owned by the box through its parent. Adding it sends the form exactly one
    // SkinCmdControlChanged.
    auto* placedLater = new QPushButton(&titled);
    ASSERT_EQ(formWindow.Received.size(), 1u);
    EXPECT_EQ(formWindow.Received[0], SkinCmdControlChanged);
    (void)placedLater;

    // Without a skin the box neither answers nor reports.
    skin.SkinData.Active = false;
    formWindow.Received.clear();
    new QPushButton(&titled);
    EXPECT_TRUE(formWindow.Received.empty());
    EXPECT_EQ(SendSkinCommand(&titled, SkinCmdGetManager, 0), 0);
}

TEST_F(Adapters, StatusBarPanelsAreFramedAndDivided)
{
    const TColor frame = RGBColor(5, 6, 7), divider = RGBColor(30, 60, 90), bar = RGBColor(180, 150, 150);
    // The status panel mask is a 3 x 3 frame with a magenta centre. The four 1s give each border a
    // width of 1, so only the edges are drawn.
    paint(TRect{8, 0, 11, 3}, frame);
    paint(TRect{9, 1, 10, 2}, RGBColor(250, 0, 250));
    addMask(TRect{8, 0, 11, 3}, 1, 0, 0, 1, 1, 1, 1, itisaBorder, "STATUSBAR", "STATUSPANELMASK");
    // DIVIDER supplies the colour drawn in the gap between two panels.
    addSection("DIVIDER", divider);
    QStatusBar status(&formWindow);
    status.setGeometry(0, 120, 240, 24);
    status.setSizeGripEnabled(false);
    auto* first = new QLabel(QStringLiteral("one"));
    auto* second = new QLabel(QStringLiteral("two"));
    first->setFixedWidth(40);
    second->setFixedWidth(40);
    status.addWidget(first);
    status.addWidget(second);
    // The form is shown before the adapter is made, so the labels already have the geometry read
    // below.
    ShowForm();
    auto adapter = TovMainWnd::Create<TovStatusBarWnd>(&status, false, "STATUSBAR", &skin, nullptr);
    SendSkinCommand(&status, SkinCmdPrepareCache, 0);
    const TBitmap& cache = *adapter->CommonData->CacheImage();
    const QRect a = first->geometry(), b = second->geometry();
    // The bar must leave a gap of more than 3 pixels, or the divider range below would be empty.
    ASSERT_GT(b.left() - a.right(), 3) << "the bar leaves a gap between its items";
    const int y = a.center().y();
    EXPECT_EQ(Pixel(cache, a.left(), y), frame);
    EXPECT_EQ(Pixel(cache, a.right(), y), frame);
    EXPECT_EQ(Pixel(cache, a.center().x(), a.top()), frame);
    EXPECT_EQ(Pixel(cache, a.center().x(), y), bar) << "the frame's centre is not filled";
    EXPECT_EQ(Pixel(cache, b.left(), y), frame);
    // For a.right() 50 and b.left() 56, the divider covers 3 pixels from x 52, while x 51 stays
    // the bar's.
    EXPECT_EQ(Row(cache, y, a.right() + 2, b.left() - 1), std::vector<TColor>(std::size_t(b.left() - a.right() - 3), divider));
    EXPECT_EQ(Pixel(cache, a.right() + 1, y), bar) << "the item's own frame row stays the bar's";
    EXPECT_EQ(Pixel(cache, b.right() + 3, y), bar) << "nothing after the last panel";

    // A hidden panel is left out; the bar repaints after the change.
    second->hide();
    // The labels are laid out again after the hide before the cache is rebuilt.
    QCoreApplication::processEvents();
    SendSkinCommand(&status, SkinCmdPrepareCache, 0);
    EXPECT_EQ(Pixel(*adapter->CommonData->CacheImage(), b.left(), y), bar);
    EXPECT_EQ(Pixel(*adapter->CommonData->CacheImage(), a.right() + 3, y), bar);
}

TEST_F(Adapters, HeaderShowsTheSortArrowOfTheSortedColumn)
{
    const TColor up = RGBColor(1, 200, 3), down = RGBColor(4, 5, 200), button = RGBColor(40, 40, 40);
    // The upward arrow is painted green at (12, 0) and the downward one blue at (16, 0), each made
    // a glyph of its scroll button.
    paint(TRect{12, 0, 15, 3}, up);
    paint(TRect{16, 0, 19, 3}, down);
    addMask(TRect{12, 0, 15, 3}, 1, 0, 0, 0, 0, 0, 0, itisaGlyph, "SCROLLBTNTOP", "GLYPHMASK");
    addMask(TRect{16, 0, 19, 3}, 1, 0, 0, 0, 0, 0, 0, itisaGlyph, "SCROLLBTNBOTTOM", "GLYPHMASK");
    skin.FillStdIndexes();
    QTreeWidget tree(&formWindow);
    tree.setGeometry(10, 10, 200, 100);
    tree.setColumnCount(2);
    tree.setHeaderLabels({QString(), QString()});
    tree.header()->resizeSection(0, 80);
    tree.header()->setSortIndicatorShown(true);
    ShowForm();
    // Adapting the tree also gives its header's viewport an adapter of its own, and that adapter's
    // cache holds the arrows.
    auto adapter = TovMainWnd::Create<TovTreeViewWnd>(&tree, false, "EDIT", &skin, nullptr);
    QWidget* viewport = tree.header()->viewport();
    ASSERT_NE(AdapterOf(viewport), nullptr);

    // Where an arrow shows: its middle pixel, 4 pixels in from the section's right end.
    const int y = viewport->height() / 2;
    // The second column starts where the first ends, at x 80, so its right end is 80 plus its own
    // size.
    const int arrowX[] = {80 - TovHeaderWnd::SortArrowMargin - 2,
                          80 + tree.header()->sectionSize(1) - TovHeaderWnd::SortArrowMargin - 2};
    struct Case
    {
        int section;
        Qt::SortOrder order;
        TColor expected[2];
    };
    const Case cases[] = {
        {0, Qt::AscendingOrder, {up, button}},
        {0, Qt::DescendingOrder, {down, button}},
        {1, Qt::AscendingOrder, {button, up}},
        {-1, Qt::AscendingOrder, {button, button}},
    };
    for (const Case& c : cases) {
        tree.header()->setSortIndicator(c.section, c.order);
        SendSkinCommand(viewport, SkinCmdPrepareCache, 0);
        const TBitmap& cache = *AdapterOf(viewport)->CommonData->CacheImage();
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(Pixel(cache, arrowX[column], y), c.expected[column])
                << "sorted by " << c.section << " order " << c.order << ", column " << column;
    }

    // With the indicator hidden, even column 0 sorted ascending shows no arrow.
    tree.header()->setSortIndicatorShown(false);
    tree.header()->setSortIndicator(0, Qt::AscendingOrder);
    SendSkinCommand(viewport, SkinCmdPrepareCache, 0);
    EXPECT_EQ(Pixel(*AdapterOf(viewport)->CommonData->CacheImage(), arrowX[0], y), button) << "indicator hidden";
}

TEST_F(Adapters, ToolButtonWithMenuDrawsItsDropDownPartApart)
{
    const TColor arrow = RGBColor(4, 5, 200), normal = RGBColor(60, 70, 80), hot = RGBColor(61, 71, 81);
    paint(TRect{16, 0, 19, 3}, arrow);
    addMask(TRect{16, 0, 19, 3}, 1, 0, 0, 0, 0, 0, 0, itisaGlyph, "SCROLLBTNBOTTOM", "GLYPHMASK");
    // TOOLBUTTON gets distinct normal and hot colours, so the drop-down part can be told apart
    // from the body.
    section(addSection("TOOLBUTTON", normal)).HotColor = hot;
    skin.FillStdIndexes();
    QMenu menu;
    menu.addAction(QStringLiteral("item"));
    QToolButton split(&formWindow), plain(&formWindow);
    for (QToolButton* button : {&split, &plain}) {
        button->setGeometry(10, 10, 60, 24);
        button->setMenu(&menu);
        button->setFocusPolicy(Qt::NoFocus); // tool bars' buttons take no focus: the normal look shows
    }
    // Only MenuButtonPopup splits off a part at the right end, reaching x 60, the button's width.
    // InstantPopup opens the menu from the whole button and has no part.
    split.setPopupMode(QToolButton::MenuButtonPopup);
    plain.setPopupMode(QToolButton::InstantPopup);
    plain.move(100, 10);
    ShowForm();
    auto splitAdapter = TovMainWnd::Create<TovBitBtnWnd>(&split, false, "TOOLBUTTON", &skin, nullptr);
    auto plainAdapter = TovMainWnd::Create<TovBitBtnWnd>(&plain, false, "TOOLBUTTON", &skin, nullptr);
    const TRect part = splitAdapter->DropDownRect();
    ASSERT_GT(part.Width(), 4);
    EXPECT_EQ(part.Right, 60);
    EXPECT_EQ(plainAdapter->DropDownRect().Width(), 0) << "a menu opening from the whole button has no part";

    const int arrowX = part.Left + part.Width() / 2, y = 12;
    // Each call rebuilds the cache before it is read, so the pixel reflects the button's current
    // state.
    auto cacheOf = [](QToolButton& button) -> const TBitmap& {
        SendSkinCommand(&button, SkinCmdPrepareCache, 0);
        return *AdapterOf(&button)->CommonData->CacheImage();
    };
    EXPECT_EQ(Pixel(cacheOf(split), arrowX, y), arrow);
    EXPECT_EQ(Pixel(cacheOf(split), part.Left + 1, 3), normal);
    // Without a part, no arrow is drawn and the middle shows the normal colour.
    EXPECT_EQ(Pixel(cacheOf(plain), arrowX, y), normal) << "no arrow without a part";

    // The open menu presses the part only; a pressed body leaves the part hot.
    menu.popup(QPoint(0, 0));
    EXPECT_EQ(Pixel(cacheOf(split), part.Left + 1, 3), hot);
    EXPECT_EQ(Pixel(cacheOf(split), 3, 3), normal);
    menu.hide();
    // A pressed body makes the body hot, and the part turns hot as well.
    split.setDown(true);
    EXPECT_EQ(Pixel(cacheOf(split), 3, 3), hot);
    EXPECT_EQ(Pixel(cacheOf(split), part.Left + 1, 3), hot);
}

TEST_F(Adapters, BitButtonShowsTheGlyphFrameOfItsState)
{
    // Frames of 4 x 4 side by side, each its own colour; the strip's first
    // pixel is the key colour and lets the button show through.
    const QColor key(255, 0, 255);
    // Up to four frames in four colours are laid side by side in a single icon strip.
    const QColor frames[] = {QColor(200, 0, 0), QColor(0, 200, 0), QColor(0, 0, 200), QColor(200, 200, 0)};
    auto strip = [&](int count) {
        QImage image(4 * count, 4, QImage::Format_RGB888);
        for (int i = 0; i < count; ++i)
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    image.setPixelColor(4 * i + x, y, frames[i]);
        // The strip's first pixel is set to the key colour, which is left out so that the button
        // shows through.
        image.setPixelColor(0, 0, key);
        return QIcon(QPixmap::fromImage(image));
    };
    struct Case
    {
        int glyphs;
        bool pushed;
        int frame;
    };
    // The frame shown is 0 when not pushed, and when pushed it is the last frame of the strip: 3,
    // 2 and 1 for 4, 3 and 2 glyphs.
    const Case cases[] = {{4, false, 0}, {4, true, 3}, {3, true, 2}, {2, true, 1}};
    for (const Case& c : cases) {
        QPushButton button(&formWindow);
        button.setGeometry(10, 10, 30, 20);
        button.setIcon(strip(c.glyphs));
        button.setIconSize(QSize(4, 4));
        // NumGlyphs tells the adapter how many frames the icon strip holds.
        button.setProperty("NumGlyphs", c.glyphs);
        button.setDown(c.pushed);
        auto adapter = TovMainWnd::Create<TovBitBtnWnd>(&button, false, "BUTTON", &skin, nullptr);
        SendSkinCommand(&button, SkinCmdPrepareCache, 0);
        const TBitmap& cache = *adapter->CommonData->CacheImage();
        // A 4 x 4 frame centred in 30 x 20 starts at ((30 − 4) / 2, (20 − 4) / 2) = (13, 8).
        // Pushed, it moves 1 pixel right and down.
        const int shift = c.pushed ? 1 : 0, left = 13 + shift, top = 8 + shift;
        const QColor expected = frames[c.frame];
        EXPECT_EQ(Pixel(cache, left + 1, top + 1), RGBColor(std::uint8_t(expected.red()), std::uint8_t(expected.green()),
                                                          std::uint8_t(expected.blue())))
            << c.glyphs << " glyphs, pushed " << c.pushed;
        // Four pixels to the right lies past the frame, where the button's own colour at (2, 2)
        // shows.
        EXPECT_EQ(Pixel(cache, left + 4, top + 1), Pixel(cache, 2, 2)) << "one frame wide";
        // Only frame 0 holds the key pixel, so only that case checks that it is left out.
        if (c.frame == 0)
            EXPECT_EQ(Pixel(cache, left, top), Pixel(cache, 2, 2)) << "the key colour is left out";
    }
}

TEST_F(Adapters, SkinRemovedAndReappliedGivesThePlainLookBackAndTheSkinAgain)
{
    ListAllClasses();
    QLineEdit line(&formWindow);
    line.setGeometry(10, 10, 100, 22);
    QPlainTextEdit memo(&formWindow);
    memo.setGeometry(10, 40, 120, 80);
    memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QColor plainBase = line.palette().color(QPalette::Base);
    TovCtrlAdapter adapter(&formWindow, &skin);
    adapter.WalkControls();
    formWindow.show();
    // All four marks of the skin are checked: the edit colour in the shot, the shared style, the
    // adapter's scroll bar type and the palette's Base colour.
    auto skinned = [&] {
        return At(Shot(line), 1, 1) == section(edit).Color && line.style() == SharedAdapterStyle()
            && dynamic_cast<TovScrollBar*>(memo.verticalScrollBar()) != nullptr
            && memo.palette().color(QPalette::Base) == ToQColor(section(edit).Color);
    };
    EXPECT_TRUE(skinned());

    // The form skins itself: it hands skin messages to its children.
    SkinCommandEvent remove(SkinCmdRemoveSkin, 0, SkinCommandPayload::From(&skin));
    BroadcastSkinCommand(&formWindow, remove);
    EXPECT_EQ(line.style(), QApplication::style());
    EXPECT_EQ(line.palette().color(QPalette::Base), plainBase);
    // After removal, the memo's scroll bar is a plain QScrollBar again.
    EXPECT_EQ(memo.verticalScrollBar()->metaObject(), &QScrollBar::staticMetaObject);
    EXPECT_NE(At(Shot(line), 1, 1), section(edit).Color);

    // The skin is applied again by broadcasting SetSkin, StopFading and Refresh in that order.
    for (int command : {SkinCmdSetSkin, SkinCmdStopFading, SkinCmdRefresh}) {
        SkinCommandEvent event(command, 0, SkinCommandPayload::From(&skin));
        BroadcastSkinCommand(&formWindow, event);
    }
    EXPECT_TRUE(skinned());
}

TEST_F(Adapters, LabelsTakeTheSkinsTextColourUntilCleared)
{
    QLabel label(QStringLiteral("Name"), &formWindow);
    label.setAutoFillBackground(true);
    const QColor plainText = label.palette().color(QPalette::WindowText);
    TovCtrlAdapter adapter(&formWindow, &skin);
    adapter.WalkControls();
    // Adoption turns off the label's background fill and gives it the skin's font colour; Clear
    // restores both.
    EXPECT_FALSE(label.autoFillBackground());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), ToQColor(skin.GlobalFontColor()));
    // Disabled, it is greyed towards the skin's colour as skinned labels are.
    const TColor text = ColorToRGB(skin.GlobalFontColor());
    const QColor greyed = label.palette().color(QPalette::Disabled, QPalette::WindowText);
    // The disabled text is 40 % of the way from the font colour towards the skin's global colour.
    EXPECT_EQ(greyed, ToQColor(MixColor(text, ColorToRGB(skin.GlobalColor()), 0.4)));
    EXPECT_NE(greyed, ToQColor(text));
    adapter.Clear();
    EXPECT_TRUE(label.autoFillBackground());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), plainText);
}

TEST_F(Adapters, DestroyedAndReparentedWidgetsAreSafe)
{
    ListAllClasses();
    auto* button = new QPushButton(&formWindow);
    auto* moved = new QLineEdit(&formWindow);
    TovCtrlAdapter adapter(&formWindow, &skin);
    adapter.WalkControls();
    ASSERT_EQ(adapter.AdaptedItems().size(), 2u);
    // RemoveDead drops the deleted button's item and leaves the other one.
    delete button;
    adapter.RemoveDead();
    EXPECT_EQ(adapter.AdaptedItems().size(), 1u);

    QWidget plainWindow;
    plainWindow.resize(100, 60);
    // The edit is moved to a window with no skin and keeps its adapter and the edit colour.
    moved->setParent(&plainWindow);
    moved->setGeometry(5, 5, 80, 22);
    plainWindow.show();
    const QImage shot = Shot(*moved);
    EXPECT_EQ(At(shot, 1, 1), section(edit).Color) << "still adapted, over a plain parent";
    delete moved;
    // The next walk forgets the deleted edit, leaving no items.
    adapter.WalkControls();
    EXPECT_TRUE(adapter.AdaptedItems().empty());
}

TEST_F(Adapters, NothingHappensWithoutThirdPartyRule)
{
    // Without the third-party rule among the skinning rules, a walk adopts nothing.
    skin.SetSkinningRules(srStdForms | srStdDialogs);
    QPushButton button(&formWindow);
    TovCtrlAdapter adapter(&formWindow, &skin);
    adapter.WalkControls();
    EXPECT_EQ(AdapterOf(&button), nullptr);
}

// A skin without a section for an adapted widget gives the widget its own
// look back: no text colour of the skin before stays on it, or on what it holds.
TEST(AdapterSkinChange, ASkinWithoutTheWidgetsSectionGivesItsOwnLookBack)
{
    // This test has no fixture: it installs the skin broadcast itself, loads a built-in skin and
    // lists the standard adapted classes.
    InstallSkinBroadcast();
    TsSkinManager manager;
    LoadBuiltInSkin(manager, "Vespira Dark (internal)");
    ListStandardAdaptedClasses(manager);
    QWidget form;
    form.resize(400, 300);
    auto* tabs = new QTabWidget(&form);
    tabs->addTab(new QWidget, QStringLiteral("First"));
    tabs->setGeometry(10, 10, 200, 120);
    auto* group = new QGroupBox(QStringLiteral("Group"), &form);
    group->setGeometry(10, 140, 200, 100);
    const QColor plainText = tabs->palette().color(QPalette::WindowText);
    TovCtrlAdapter adapter(&form, &manager);
    adapter.WalkControls();
    form.show();
    // The form is waited on until it is exposed, so the palettes are read after the widgets have
    // shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (QWidget* widget : std::initializer_list<QWidget*>{tabs, group})
        ASSERT_NE(widget->palette().color(QPalette::WindowText), plainText) << widget->metaObject()->className();

    manager.SetSkinDirectory(VESPIRA_SOURCE_DIR "/data/Skins/");
    // The new skin has no page control or group box sections, so both widgets should get their own
    // text colour back.
    manager.SetSkinName("Sunrise"); // no page control or group box sections
    // Events run for 20 ms before the palettes are read.
    QTest::qWait(20);
    for (QWidget* widget : std::initializer_list<QWidget*>{tabs, group})
        EXPECT_EQ(widget->palette().color(QPalette::WindowText), plainText) << widget->metaObject()->className();
    // The broadcast and the form lock hook are global, so they are cleared for later tests.
    SetSkinBroadcast({});
    TsSkinManager::SetFormLockHook({});
}

} // namespace
