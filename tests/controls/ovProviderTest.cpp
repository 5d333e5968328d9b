/*
 * Tests how windows, standard dialogs and their child widgets are taken over by the skin.
 * DialogSkinning builds a form skin with a "DIALOG" section framed by a 3-pixel border mask, a
 * flat "BUTTON" face and a fully transparent "CHECKBOX", then installs the skin broadcast so shown
 * windows get adopted. An adopted window has a TovProvider found through ProviderOfWindow and a
 * TsSkinProvider that draws its frame, and each child gets an adapter found through AdapterOf.
 * Other tests cover skinning rules, removing and reapplying the skin, deletion while skinned,
 * frame adapters, and a contact sheet of every standard dialog in both built-in skins.
 */
#include "ControlFixtures.h"
#include "FormFixtures.h"

#include "controls/core/SkinCommands.h"
#include "controls/adapters/ovDialogChildren.h"
#include "controls/adapters/ovEditWnd.h"
#include "controls/form/ovProvider.h"
#include "controls/adapters/ovThirdParty.h"
#include "controls/form/sFrameAdapter.h"
#include "controls/Setup.h"
#include "controls/core/sSkinBroadcast.h"
#include "controls/adapters/ovButtonWnd.h"
#include "controls/adapters/ovCheckBoxWnd.h"
#include "controls/adapters/ovGaugeWnd.h"
#include "controls/adapters/ovGroupBoxWnd.h"
#include "controls/adapters/ovTabWnd.h"
#include "platform/QtDialogs.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QStatusBar>
#include <QMainWindow>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

namespace {

// The form skin with a dialog frame of its own colour and a plain button
// face, the window hook installed.
class DialogSkinning : public FormSkin
{
protected:
    // The three colours differ, so a pixel read back shows which section painted it.
    static constexpr TColor DialogFrame = RGBColor(40, 50, 60);
    static constexpr TColor DialogClient = RGBColor(70, 80, 90);
    static constexpr TColor ButtonFace = RGBColor(33, 133, 233);

    DialogSkinning()
    {
        // The part of the skin bitmap under the border mask is filled with one colour, so every
        // pixel of the drawn frame is DialogFrame.
        paint(TRect{40, 40, 49, 49}, DialogFrame);
        const int dialogFrame = addMask(TRect{40, 40, 49, 49}, 1, 0, 0, 3, 3, 3, 3, itisaBorder, "DIALOG", "BORDERSMASK");
        const int dialog = addSection("DIALOG", DialogClient);
        section(dialog).BorderIndex = dialogFrame;
        addSection("BUTTON", ButtonFace);
        section(addSection("CHECKBOX", RGBColor(1, 1, 1))).Transparency = 100;
        // Standard indexes are filled only after all sections are added, so lookups by the
        // standard names find them.
        skin.FillStdIndexes();
        InstallSkinBroadcast();
    }
    ~DialogSkinning() override
    {
        // Dialog skinning is removed before the broadcast is cleared, so no window stays adopted
        // once the fixture has gone.
        RemoveDialogSkinning();
        SetSkinBroadcast({});
    }

    static TColor At(const QImage& image, int x, int y)
    {
        const QRgb p = image.pixel(x, y);
        // Only red, green and blue are kept, so a captured pixel compares equal to a TColor
        // whatever its alpha.
        return RGBColor(std::uint8_t(qRed(p)), std::uint8_t(qGreen(p)), std::uint8_t(qBlue(p)));
    }

    static void Show(QWidget& window)
    {
        window.show();
        // A fatal assertion inside a void helper returns only from the helper, so the calling test
        // goes on even when the window is never exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

template <class T>
bool Adapted(const QWidget* widget)
{
    // Besides checking that an adapter exists, the cast checks that it is a T or derives from one.
    return dynamic_cast<T*>(AdapterOf(widget)) != nullptr;
}

TEST_F(DialogSkinning, MessageBoxWearsTheSkinFrameTitleAndChildren)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Caption"), QStringLiteral("Some text"), QMessageBox::Ok);
    Show(box);
    TovProvider* adopted = ProviderOfWindow(&box);
    ASSERT_NE(adopted, nullptr);
    ASSERT_NE(adopted->DialogWnd(), nullptr);
    TsSkinProvider* frame = TsSkinProvider::Of(&box);
    ASSERT_EQ(frame, adopted->SkinProvider());
    // The window drops the system frame because the skin draws its own title and border.
    EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(frame->SkinData.SkinSection(), "DIALOG");

    const TBitmap& image = frame->WindowImage();
    const int middle = image.Height() / 2;
    // The three leftmost columns at mid-height are exactly the mask's 3-pixel left band.
    EXPECT_EQ(Row(image, middle, 0, 3), (std::vector<TColor>{DialogFrame, DialogFrame, DialogFrame}));
    EXPECT_EQ(Pixel(image, image.Width() - 1, middle), DialogFrame);
    EXPECT_EQ(Pixel(image, image.Width() / 2, image.Height() - 1), DialogFrame);
    // Which title colour is drawn depends on whether the frame counts as active, so the expected
    // value follows FormActive.
    EXPECT_EQ(Pixel(image, 4, 2), frame->FormActive ? TitleActive : TitleInactive) << "the title band from FORMTITLE";

    QAbstractButton* ok = box.button(QMessageBox::Ok);
    EXPECT_TRUE(Adapted<TovBtnWnd>(ok));
    EXPECT_TRUE(AdapterOf(ok)->InDialog);
    const QImage shot = box.grab().toImage();
    // A point 2 pixels below the button's top edge, halfway across, lands on the face and not on
    // the button's text.
    const QPoint inside = ok->mapTo(&box, QPoint(ok->width() / 2, 2));
    EXPECT_EQ(At(shot, inside.x(), inside.y()), ButtonFace) << "the button takes the skin's face";
    // "qt_msgbox_label" and "qt_msgboxex_icon_label" are the object names Qt gives the message
    // box's text and icon labels.
    EXPECT_TRUE(Adapted<TovStaticWnd>(box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))));
    EXPECT_TRUE(Adapted<TovIconWnd>(box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))));
}

TEST_F(DialogSkinning, RealDialogsServiceShowsTheSkinnedMessageBox)
{
    bool skinned = false;
    bool buttonAdapted = false;
    // A zero-delay timer fires inside the modal loop that Warning starts, so the box is the active
    // modal widget by then; accept ends that loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        skinned = TsSkinProvider::Of(box) && ProviderOfWindow(box);
        buttonAdapted = Adapted<TovBtnWnd>(box->button(QMessageBox::Ok));
        box->accept();
    });
    QtDialogs().Warning(QStringLiteral("Look at me"));
    EXPECT_TRUE(skinned);
    EXPECT_TRUE(buttonAdapted);
}

TEST_F(DialogSkinning, WithoutStdDialogsRuleDialogsStayPlainAndFormsAreSkinned)
{
    // With only the standard-forms rule set, dialogs are left alone while ordinary forms are still
    // skinned.
    skin.SetSkinningRules(srStdForms);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Caption"), QStringLiteral("Text"), QMessageBox::Ok);
    Show(box);
    EXPECT_EQ(ProviderOfWindow(&box), nullptr);
    EXPECT_EQ(TsSkinProvider::Of(&box), nullptr);
    EXPECT_FALSE(box.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(AdapterOf(box.button(QMessageBox::Ok)), nullptr);

    Show(window);
    ASSERT_NE(ProviderOfWindow(&window), nullptr);
    EXPECT_NE(TsSkinProvider::Of(&window), nullptr) << "a form without a provider gets one";
    // A plain form is adopted without a dialog window, unlike a message box.
    EXPECT_EQ(ProviderOfWindow(&window)->DialogWnd(), nullptr);
}

TEST_F(DialogSkinning, WithOnlyStdDialogsFormsStayPlain)
{
    skin.SetSkinningRules(srStdDialogs);
    Show(window);
    EXPECT_EQ(TsSkinProvider::Of(&window), nullptr);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Caption"), QStringLiteral("Text"), QMessageBox::Ok);
    Show(box);
    EXPECT_NE(TsSkinProvider::Of(&box), nullptr);
}

TEST_F(DialogSkinning, AnAdoptedFormWithScrollingControlsIsDeletedSafely)
{
    // Registering the standard classes is what gives the plain-text edit and the list their
    // adapters.
    ListStandardAdaptedClasses(skin);
    auto* form = new QDialog;
    auto* layout = new QVBoxLayout(form);
    auto* memo = new QPlainTextEdit(QStringLiteral("Text"));
    layout->addWidget(memo);
    layout->addWidget(new QListWidget);
    Show(*form);
    ASSERT_NE(ProviderOfWindow(form), nullptr);
    ASSERT_NE(AdapterOf(memo), nullptr);
    // The form going takes its provider along while it is half deleted: the
    // adapters must not hand its scroll areas new bars then.
    delete form;
    // The memo goes with its form, and its adapter registration goes with it.
    EXPECT_EQ(AdapterOf(memo), nullptr);
}

TEST_F(DialogSkinning, WindowsNeverAdopted)
{
    QWidget tagged;
    // A window is left alone if it carries the no-skin tag, has no frame or is a tooltip.
    tagged.setProperty("Tag", NoSkinTag);
    QWidget frameless(nullptr, Qt::FramelessWindowHint);
    QWidget tool(nullptr, Qt::ToolTip);
    for (QWidget* window : {&tagged, &frameless, &tool}) {
        window->resize(50, 50);
        Show(*window);
        EXPECT_EQ(ProviderOfWindow(window), nullptr);
        EXPECT_EQ(TsSkinProvider::Of(window), nullptr);
    }
}

// Windows polished only to be asked their size or properties are never
// shown: with the window manager's frames kept, they are adopted when first
// shown, or painted into a picture. A window whose own provider went is not
// taken when shown again.
TEST_F(DialogSkinning, WithPlainFramesAWindowIsAdoptedWhenItIsFirstShown)
{
    // With adopted window frames off, adopted windows keep the window manager's frame instead of
    // becoming frameless.
    SetAdoptedWindowFrames(false);
    QMessageBox asked(QMessageBox::Information, QStringLiteral("Caption"), QStringLiteral("Text"), QMessageBox::Ok);
    // Polishing and asking for a size hint alone must not adopt the box.
    asked.ensurePolished();
    (void)asked.sizeHint();
    EXPECT_EQ(ProviderOfWindow(&asked), nullptr);
    EXPECT_EQ(AdapterOf(asked.button(QMessageBox::Ok)), nullptr);
    Show(asked);
    ASSERT_NE(ProviderOfWindow(&asked), nullptr);
    EXPECT_TRUE(Adapted<TovBtnWnd>(asked.button(QMessageBox::Ok)));
    EXPECT_FALSE(asked.windowFlags() & Qt::FramelessWindowHint);

    QMessageBox pictured(QMessageBox::Information, QStringLiteral("Caption"), QStringLiteral("Text"), QMessageBox::Ok);
    pictured.ensurePolished();
    // Grabbing an unshown window paints it, and that is enough to adopt it, so the picture shows
    // the skinned button.
    const QImage shot = pictured.grab().toImage();
    ASSERT_NE(ProviderOfWindow(&pictured), nullptr);
    QAbstractButton* ok = pictured.button(QMessageBox::Ok);
    const QPoint inside = ok->mapTo(&pictured, QPoint(ok->width() / 2, 2));
    EXPECT_EQ(At(shot, inside.x(), inside.y()), ButtonFace) << "the picture shows the skinned button";

    // The form gets its own provider and is shown; once that provider is deleted, showing the
    // window again must not adopt it.
    provide();
    Show(window);
    delete provider;
    window.hide();
    Show(window);
    EXPECT_EQ(ProviderOfWindow(&window), nullptr);
    EXPECT_EQ(TsSkinProvider::Of(&window), nullptr);
}

TEST_F(DialogSkinning, FormWithItsOwnProviderKeepsIt)
{
    TsSkinProvider& own = provide();
    Show(window);
    // A form that has its own provider is never adopted, so ProviderOfWindow finds nothing while
    // Of returns the form's own provider.
    EXPECT_EQ(ProviderOfWindow(&window), nullptr);
    EXPECT_EQ(TsSkinProvider::Of(&window), &own);
}

// A widget polished before it has a parent is a window then and is adopted
// (a status bar polishes itself when it is made); put into a window, it is a
// child and is let go: no title bar or frame inside the window.
TEST_F(DialogSkinning, AWidgetAdoptedBeforeItHadAParentIsLetGoInsideAWindow)
{
    QMainWindow main;
    auto* status = new QStatusBar;
    auto* label = new QLabel(QStringLiteral("Label"));
    // The label has no parent yet, so when it is polished it counts as a window and is adopted.
    label->ensurePolished();
    for (QWidget* child : std::initializer_list<QWidget*>{status, label})
        ASSERT_NE(ProviderOfWindow(child), nullptr) << child->metaObject()->className();
    main.setStatusBar(status);
    main.setCentralWidget(label);
    Show(main);
    EXPECT_NE(TsSkinProvider::Of(&main), nullptr);
    for (QWidget* child : std::initializer_list<QWidget*>{status, label}) {
        EXPECT_EQ(ProviderOfWindow(child), nullptr) << child->metaObject()->className();
        EXPECT_EQ(TsSkinProvider::Of(child), nullptr) << child->metaObject()->className();
        EXPECT_TRUE(child->isVisible()) << child->metaObject()->className();
    }
    // Letting the status bar go gives back the margins that its frame bands had taken.
    EXPECT_EQ(status->contentsMargins(), QMargins()) << "the frame bands were given back";
}

TEST_F(DialogSkinning, RemovedSkinGivesThePlainLookBackAndANewSkinReturns)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Caption"), QStringLiteral("Text"), QMessageBox::Ok);
    Show(box);
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    const QPoint inside = ok->mapTo(&box, QPoint(ok->width() / 2, 2));
    const auto broadcast = [&](int command) {
        SkinCommandEvent event(command, 0, SkinCommandPayload::From(&skin));
        BroadcastToApplicationForms(event);
    };
    // Removing the skin gives back the system frame and zero margins, and the button no longer
    // shows the skin's face.
    broadcast(SkinCmdRemoveSkin);
    EXPECT_FALSE(box.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(box.contentsMargins(), QMargins());
    EXPECT_NE(At(box.grab().toImage(), inside.x(), inside.y()), ButtonFace);

    // The refresh after setting the skin repaints, and processing events lets the layout take up
    // the frame's bands again.
    broadcast(SkinCmdSetSkin);
    broadcast(SkinCmdRefresh);
    QCoreApplication::processEvents(); // the layout follows the frame's bands
    EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
    // The button's position is taken again because the frame's bands move the layout.
    const QPoint again = ok->mapTo(&box, QPoint(ok->width() / 2, 2));
    EXPECT_EQ(At(box.grab().toImage(), again.x(), again.y()), ButtonFace);
}

TEST_F(DialogSkinning, DialogDestroyedWhileSkinnedLetsGoOfEverything)
{
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Caption"), QStringLiteral("Text"),
                                QMessageBox::Ok | QMessageBox::Cancel);
    Show(*box);
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    ASSERT_NE(ProviderOfWindow(box), nullptr);
    delete box;
    // Deleting the box deletes its button too; neither may stay registered.
    EXPECT_EQ(AdapterOf(ok), nullptr);
    EXPECT_EQ(ProviderOfWindow(box), nullptr);
    // A skin change afterwards reaches nothing of it.
    skin.SetActive(false);
    skin.SetActive(true);
}

// A dialog going takes its children with it after it has gone as a dialog:
// their adapters let go without giving back a look (a view's plain scroll
// bars) into the dying window.
TEST_F(DialogSkinning, DialogWithScrollingChildrenDestroyedWhileSkinned)
{
    auto* files = new QFileDialog(nullptr, QStringLiteral("Open"), QDir::tempPath());
    // The non-native form is asked for so the dialog is made of Qt widgets, including its item
    // views.
    files->setOption(QFileDialog::DontUseNativeDialog);
    Show(*files);
    QAbstractItemView* view = files->findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(AdapterOf(view), nullptr);
    delete files;
    EXPECT_EQ(ProviderOfWindow(files), nullptr);
    skin.SetActive(false);
    skin.SetActive(true);
}

TEST_F(DialogSkinning, DialogDeletedLaterFromItsOwnButton)
{
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Caption"), QStringLiteral("Text"),
                                QMessageBox::Ok);
    // Clicking Ok closes the box, and the close queues its deletion, which runs while the skinning
    // still holds the box.
    box->setAttribute(Qt::WA_DeleteOnClose);
    Show(*box);
    QPointer<QMessageBox> watched(box);
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    // Any events left from the deleted box are processed after it has gone.
    QCoreApplication::processEvents();
}

TEST_F(DialogSkinning, InputDialogChildrenAreAdopted)
{
    QInputDialog dialog;
    dialog.setLabelText(QStringLiteral("Name"));
    Show(dialog);
    ASSERT_NE(ProviderOfWindow(&dialog), nullptr);
    EXPECT_TRUE(Adapted<TovEditWnd>(dialog.findChild<QLineEdit*>()));
    EXPECT_TRUE(Adapted<TovStaticWnd>(dialog.findChild<QLabel*>()));
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        EXPECT_TRUE(Adapted<TovBtnWnd>(button));
}

// ---- the table of dialog children

struct ChildCase
{
    const char* Name;
    // Make builds the child inside the given parent and returns it.
    std::function<QWidget*(QWidget*)> Make;
    const std::type_info* Adapter; // nullptr: none
};

class DialogChildren : public DialogSkinning, public ::testing::WithParamInterface<ChildCase>
{
};

TEST_P(DialogChildren, AdapterChosenByClass)
{
    QWidget dialog;
    // The tag keeps the parent from being adopted itself, so only AdapterForDialogChild acts on
    // the child.
    dialog.setProperty("Tag", NoSkinTag);
    QWidget* child = GetParam().Make(&dialog);
    bool refused = false;
    // The last argument is an out-parameter that says whether the child refused the whole dialog;
    // no class in this table does.
    TovAdapterPtr<TovMainWnd> adapter = AdapterForDialogChild(child, &skin, refused);
    EXPECT_FALSE(refused);
    if (!GetParam().Adapter) {
        EXPECT_EQ(adapter, nullptr);
        return;
    }
    ASSERT_NE(adapter, nullptr);
    // typeid of the dereferenced adapter gives its dynamic type, so the adapter must be exactly
    // the listed class and not a subclass of it.
    EXPECT_EQ(typeid(*adapter), *GetParam().Adapter);
}

QWidget* LabelWith(QWidget* parent, const QString& text)
{
    return new QLabel(text, parent);
}

INSTANTIATE_TEST_SUITE_P(
    ByClass, DialogChildren,
    ::testing::Values(
        ChildCase{"Label", [](QWidget* p) { return LabelWith(p, QStringLiteral("text")); }, &typeid(TovStaticWnd)},
        ChildCase{"LinkLabel", [](QWidget* p) { return LabelWith(p, QStringLiteral("see <a href=\"x\">x</a>")); },
                  &typeid(TovLinkWnd)},
        ChildCase{"IconLabel",
                  [](QWidget* p) {
                      auto* label = new QLabel(p);
                      QPixmap picture(8, 8);
                      picture.fill(Qt::red);
                      label->setPixmap(picture);
                      return label;
                  },
                  &typeid(TovIconWnd)},
        ChildCase{"FocusLabel",
                  [](QWidget* p) {
                      QWidget* label = LabelWith(p, QStringLiteral("text"));
                      // Taking focus keeps a label from getting an adapter.
                      label->setFocusPolicy(Qt::StrongFocus);
                      return label;
                  },
                  nullptr},
        ChildCase{"FramedLabel",
                  [](QWidget* p) {
                      auto* label = new QLabel(QStringLiteral("text"), p);
                      // A frame style also keeps a label from getting an adapter.
                      label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                      return label;
                  },
                  nullptr},
        ChildCase{"PushButton", [](QWidget* p) { return new QPushButton(p); }, &typeid(TovBtnWnd)},
        ChildCase{"CheckBox", [](QWidget* p) { return new QCheckBox(p); }, &typeid(TovCheckBoxWnd)},
        ChildCase{"RadioButton", [](QWidget* p) { return new QRadioButton(p); }, &typeid(TovCheckBoxWnd)},
        ChildCase{"GroupBox", [](QWidget* p) { return new QGroupBox(p); }, &typeid(TovGroupBoxWnd)},
        ChildCase{"ComboBox", [](QWidget* p) { return new QComboBox(p); }, &typeid(TovComboBoxWnd)},
        ChildCase{"LineEdit", [](QWidget* p) { return new QLineEdit(p); }, &typeid(TovEditWnd)},
        ChildCase{"ListView", [](QWidget* p) { return new QListView(p); }, &typeid(TovEditWnd)},
        ChildCase{"TreeView", [](QWidget* p) { return new QTreeView(p); }, &typeid(TovTreeViewWnd)},
        ChildCase{"SpinBox", [](QWidget* p) { return new QSpinBox(p); }, &typeid(TovSpinWnd)},
        ChildCase{"TabWidget", [](QWidget* p) { return new QTabWidget(p); }, &typeid(TovPageControlWnd)},
        ChildCase{"ToolBar", [](QWidget* p) { return new QToolBar(p); }, &typeid(TovToolBarWnd)},
        ChildCase{"Container", [](QWidget* p) { return new QWidget(p); }, &typeid(TovTransPanelWnd)},
        ChildCase{"Panel", [](QWidget* p) { return new QFrame(p); }, &typeid(TovDlgPanelWnd)},
        ChildCase{"ToolButton", [](QWidget* p) { return new QToolButton(p); }, &typeid(TovBitBtnWnd)},
        ChildCase{"IconButton",
                  [](QWidget* p) {
                      QPixmap picture(8, 8);
                      picture.fill(Qt::red);
                      // With an icon, a push button gets the bitmap-button adapter instead of the
                      // plain one.
                      return new QPushButton(QIcon(picture), QStringLiteral("Up"), p);
                  },
                  &typeid(TovBitBtnWnd)},
        ChildCase{"ProgressBar", [](QWidget* p) { return new QProgressBar(p); }, &typeid(TovGaugeWnd)}),
    [](const ::testing::TestParamInfo<ChildCase>& info) { return std::string(info.param.Name); });

TEST(TovGaugeWnd, DonePartFollowsTheValue)
{
    const TRect inner{2, 3, 102, 13};
    struct Case { int minimum; int maximum; int value; bool vertical; TRect done; };
    // The inner area runs from 2 to 102 across, so 40 of 0..100 ends the done part at 42. Values
    // below the minimum give an empty part and values above the maximum give a full one.
    // Vertically, 5 of 0..10 fills the lower half, from 8 to 13. An empty range gives a zero-sized
    // part, and 0 on the widest int range lands halfway, at 52.
    for (const Case& c : {Case{0, 100, 40, false, {2, 3, 42, 13}}, Case{0, 100, 0, false, {2, 3, 2, 13}},
                          Case{0, 100, 100, false, {2, 3, 102, 13}}, Case{0, 100, 150, false, {2, 3, 102, 13}},
                          Case{50, 150, 25, false, {2, 3, 2, 13}}, Case{0, 10, 5, true, {2, 8, 102, 13}},
                          Case{0, 0, 0, false, {2, 3, 2, 3}}, Case{-2147483647, 2147483647, 0, false, {2, 3, 52, 13}}})
        EXPECT_EQ(TovGaugeWnd::DonePart(inner, c.minimum, c.maximum, c.value, c.vertical), c.done)
            << c.minimum << ".." << c.maximum << " at " << c.value;
}

// A progress bar in a dialog: its track from "GAUGE", the part done from
// "PROGRESSH", both inside the dialog's skin.
TEST_F(DialogSkinning, ProgressBarShowsTrackAndDonePartFromTheSkin)
{
    constexpr TColor Track = RGBColor(11, 22, 33);
    constexpr TColor Done = RGBColor(210, 120, 30);
    addSection("GAUGE", Track);
    addSection("PROGRESSH", Done);
    skin.FillStdIndexes();
    QDialog dialog;
    dialog.resize(200, 80);
    auto* bar = new QProgressBar(&dialog);
    bar->setGeometry(10, 10, 100, 20);
    bar->setTextVisible(false);
    bar->setValue(25);
    std::vector<TovAdapterPtr<TovMainWnd>> adapters;
    // AdoptDialogChildren must adopt the bar before the dialog is shown, so the first paint
    // already uses the skin.
    ASSERT_TRUE(AdoptDialogChildren(&dialog, &skin, adapters));
    Show(dialog);
    const QImage shot = bar->grab().toImage();
    // At 25% of a 100-pixel bar, x = 5 is in the done part and x = 90 is on the track until the
    // value reaches 95.
    EXPECT_EQ(At(shot, 5, 10), Done);
    EXPECT_EQ(At(shot, 90, 10), Track);
    bar->setValue(95);
    EXPECT_EQ(At(bar->grab().toImage(), 90, 10), Done);
}

TEST_F(DialogSkinning, ToolBarSectionFollowsItsHandle)
{
    QToolBar movable;
    QToolBar fixed;
    fixed.setMovable(false);
    // A movable tool bar takes the "BAR" section, while a fixed one takes "CHECKBOX".
    EXPECT_STREQ(ToolBarSectionOf(movable), "BAR");
    EXPECT_STREQ(ToolBarSectionOf(fixed), "CHECKBOX");
}

TEST_F(DialogSkinning, ChildrenAtAnyDepthAreAdoptedInDialogMode)
{
    QWidget dialog;
    auto* group = new QGroupBox(&dialog);
    auto* check = new QCheckBox(group);
    auto* inner = new QWidget(group);
    auto* edit = new QLineEdit(inner);
    auto* combo = new QComboBox(&dialog);
    combo->setEditable(true);
    std::vector<TovAdapterPtr<TovMainWnd>> adapters;
    EXPECT_TRUE(AdoptDialogChildren(&dialog, &skin, adapters));
    for (QWidget* child : std::initializer_list<QWidget*>{group, check, inner, edit, combo}) {
        ASSERT_NE(AdapterOf(child), nullptr) << child->metaObject()->className();
        EXPECT_TRUE(AdapterOf(child)->InDialog);
    }
    // The editable combo's inner line edit gets no adapter of its own.
    EXPECT_EQ(AdapterOf(combo->lineEdit()), nullptr) << "a combo box keeps its edit to itself";
    const std::size_t count = adapters.size();
    // Adopting a second time must not add adapters for children that already have one.
    EXPECT_TRUE(AdoptDialogChildren(&dialog, &skin, adapters));
    EXPECT_EQ(adapters.size(), count) << "adopting again adds nothing";
}

TEST_F(DialogSkinning, TabWidgetOf470By349RefusesTheDialog)
{
    QWidget dialog;
    auto* tabs = new QTabWidget(&dialog);
    tabs->resize(470, 349);
    std::vector<TovAdapterPtr<TovMainWnd>> adapters;
    // A tab widget of exactly this size makes adoption fail, although the tab widget itself keeps
    // its adapter; one pixel wider and adoption succeeds.
    EXPECT_FALSE(AdoptDialogChildren(&dialog, &skin, adapters));
    EXPECT_NE(AdapterOf(tabs), nullptr) << "the tab widget itself is adapted";
    tabs->resize(471, 349);
    adapters.clear();
    EXPECT_TRUE(AdoptDialogChildren(&dialog, &skin, adapters));
}

} // namespace

namespace {

class FrameSkinning : public DialogSkinning
{
};

TEST_F(FrameSkinning, FrameTakesTheGroupBoxBackground)
{
    addSection("GROUPBOX", RGBColor(120, 130, 140));
    skin.FillStdIndexes();
    // The tag keeps the window from being adopted, so only the frame adapter paints the frame.
    window.setProperty("Tag", NoSkinTag);
    auto* frame = new QWidget(&window);
    frame->setGeometry(10, 40, 50, 30);
    auto* adapter = new TsFrameAdapter(frame);
    EXPECT_EQ(adapter->Frame(), frame);
    EXPECT_EQ(adapter->SkinData.SkinSection(), "GROUPBOX");
    EXPECT_EQ(adapter->SkinData.ControlKind(), 226);
    Show(window);
    const QImage shot = frame->grab().toImage();
    EXPECT_EQ(At(shot, 25, 15), RGBColor(120, 130, 140));
    // Deleting the adapter removes its registration from the frame.
    delete adapter;
    EXPECT_EQ(AdapterOf(frame), nullptr);
}

TEST_F(FrameSkinning, AdapterOffAFrameSaysSoAndServesNothing)
{
    // ScriptedDialogs records the dialogs that are asked for, so the error can be read back
    // without a window appearing.
    ScriptedDialogs dialogs;
    QObject notAFrame;
    // A plain QObject is not a frame, so the adapter has no frame and reports exactly one error.
    TsFrameAdapter adapter(&notAFrame);
    EXPECT_EQ(adapter.Frame(), nullptr);
    const auto errors = dialogs.asked(ScriptedDialogs::Kind::Error);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_EQ(errors[0].text, QStringLiteral("TsFrameAdapter adapter must be placed on the handled frame"));
}

TEST_F(FrameSkinning, FrameDeletedWithItsAdapterNeverCrashes)
{
    auto* frame = new QWidget(&window);
    // The adapter is not kept; deleting the frame while the adapter is attached must not crash.
    new TsFrameAdapter(frame);
    Show(window);
    delete frame;
}

} // namespace

namespace {

// The colour dialog's own colour displays (wells, pickers, swatch) may show
// any colour, the key colour among the standard ones.
bool InColourDisplay(const QWidget& dialog, QPoint at)
{
    const QWidget* child = dialog.childAt(at);
    // The walk goes up from the widget under the point to the dialog, so a point inside any part
    // of a colour display counts.
    for (; child && child != &dialog; child = child->parentWidget()) {
        const QString name = QString::fromLatin1(child->metaObject()->className());
        // Class names starting with QColor or QWell belong to Qt's own colour widgets inside the
        // colour dialog.
        if (name.startsWith(QLatin1String("QColor")) || name.startsWith(QLatin1String("QWell")))
            return true;
    }
    return false;
}

// Every standard dialog (the widget forms of the file and colour dialogs) in
// both built-in skins: each wears the skin's frame, the skin's transparent
// colour never reaches the screen, and the text fields show the skin's edit
// colour rather than the plain white of the system. With VESPIRA_CONTACT_DIR
// set they are saved as "<skin>-<dialog>.png".
TEST(DialogContactSheet, BothBuiltInSkinsDressEveryStandardDialog)
{
    // One broadcast serves both skins, and it is removed after the loop.
    InstallSkinBroadcast();
    for (const std::string skinName : {"Vespira Light (internal)", "Vespira Dark (internal)"}) {
        // The dialogs are declared after the manager, so each pass destroys them before its
        // manager goes.
        TsSkinManager manager;
        LoadBuiltInSkin(manager, skinName);
        ASSERT_TRUE(manager.SkinData.Active) << skinName;

        QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), QStringLiteral("Save the changed skin?"),
                        QMessageBox::Yes | QMessageBox::No);
        QInputDialog input;
        input.setWindowTitle(QStringLiteral("New section"));
        input.setLabelText(QStringLiteral("Section name"));
        input.setTextValue(QStringLiteral("BUTTON"));
        QProgressDialog progress(QStringLiteral("Packing the skin..."), QStringLiteral("Cancel"), 0, 100);
        // With auto-close off and the value at 40, the progress dialog stays open and shows a
        // partly filled bar.
        progress.setAutoClose(false);
        progress.setValue(40);
        QFileDialog files(nullptr, QStringLiteral("Open skin"), QDir::tempPath());
        files.setOption(QFileDialog::DontUseNativeDialog);
        QColorDialog colors(QColor(200, 40, 40));
        colors.setOption(QColorDialog::DontUseNativeDialog);
        QFontDialog fonts;
        fonts.setOption(QFontDialog::DontUseNativeDialog);
        for (QWidget* dialog : std::initializer_list<QWidget*>{&box, &input, &progress, &files, &colors, &fonts}) {
            SCOPED_TRACE(dialog->metaObject()->className());
            dialog->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
            // Pending events are processed so adoption and layout are finished before the picture
            // is taken.
            QApplication::processEvents();
            ASSERT_NE(TsSkinProvider::Of(dialog), nullptr) << skinName;
            // The shot is converted to RGB32, which drops alpha so pixels compare by colour alone.
            const QImage shot = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
            SaveContactShot(shot, skinName, dialog->metaObject()->className());
            // Pixels inside the colour dialog's own displays are excluded, since they may
            // legitimately show the key colour.
            EXPECT_EQ(KeyColourPixels(shot, [dialog](QPoint at) { return InColourDisplay(*dialog, at); }), 0)
                << skinName;
            const QColor plain = QApplication::palette().color(QPalette::Base);
            for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
                if (!edit->isVisible())
                    continue;
                const QColor base = edit->palette().color(QPalette::Base);
                // The point 4 pixels in from the right edge, at mid-height, should lie on the
                // field's background rather than its text.
                const QPoint inside = edit->mapTo(dialog, QPoint(edit->width() - 4, edit->height() / 2));
                EXPECT_NE(base, plain) << skinName << " " << edit->objectName().toStdString();
                EXPECT_EQ(QColor(shot.pixel(inside)), base) << skinName << " " << edit->objectName().toStdString();
            }
            // Each dialog is hidden before the next one is shown, so only one is exposed at a
            // time.
            dialog->hide();
        }
    }
    RemoveDialogSkinning();
    SetSkinBroadcast({});
}

} // namespace
