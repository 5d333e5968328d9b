#include "MainFormFixture.h"

#include "controls/adapters/ovMainWnd.h"
#include "controls/core/SkinCommands.h"
#include "controls/form/sSkinProvider.h"
#include "controls/form/sSystemMenu.h"
#include "dialogs/ProgramIcon.h"
#include "editor/widgets/TPercentBar.h"
#include "editor/pages/TSectionPages.h"
#include "editor/widgets/TUpperCaseMemo.h"
#include "engine/sSkinManager.h"
#include "render/sSkinPalette.h"
#include "support/PixelFixtures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <map>
#include <vector>

namespace {

// A point in the middle of the title bar, in window coordinates.
QPoint titlePoint(const TMainForm& form)
{
    const TsSkinProvider& provider = *form.sSkinProvider1;
    return {form.width() / 2, provider.FrameSizeY() + provider.CaptionHeight() / 2};
}

TColor screenColor(QWidget& form, QPoint point)
{
    const QColor color = form.grab().toImage().pixelColor(point);
    return TColor(color.red() | color.green() << 8 | color.blue() << 16);
}

} // namespace

class OwnSkinTest : public MainFormTest
{
protected:
    // The main window started and shown with "AppSkin" naming the skin.
    std::unique_ptr<TMainForm> shownIn(const char* skin)
    {
        writeSettings(QByteArray("[Options]\r\nSkinsPath=/nowhere\r\nAppSkin=") + skin + "\r\n");
        auto form = start();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
};

TEST_F(MainFormTest, TheWindowWearsTheSkinNamedInTheSettingsNeverTheEditedOne)
{
    std::map<std::string, TColor> titles;
    for (const char* skin : {"Vespira Light (internal)", "Vespira Dark (internal)"}) {
        writeSettings(QByteArray("[Options]\r\nSkinsPath=/nowhere\r\nAppSkin=") + skin + "\r\n");
        auto form = start();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        TsSkinProvider& provider = *form->sSkinProvider1;
        ASSERT_TRUE(provider.SkinsFrame()) << skin;
        EXPECT_EQ(provider.SkinData.ActiveManager(), form->sSkinManager1.get());
        const QPoint title = titlePoint(*form);
        // What the screen shows of the title bar is the skin's composed window image.
        titles[skin] = Pixel(provider.WindowImage(), title.x(), title.y());
        EXPECT_EQ(screenColor(*form, title), titles[skin]) << skin;
    }
    EXPECT_NE(titles["Vespira Light (internal)"], titles["Vespira Dark (internal)"]);
}

TEST_F(MainFormTest, ThePlainControlsOfTheWindowAreSkinnedThroughAdapters)
{
    const auto form = start();
    const char* names[] = {"ListBoxSections", "sComboBox2", "PageControlMain", "PageControlSection", "DirectoryOutput",
                           "CheckBoxUpd",     "MemoGlyph",  "GroupBoxSectionInfo"};
    for (const char* name : names) {
        const auto* control = form->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_NE(AdapterOf(control), nullptr) << name;
    }
}

TEST_F(MainFormTest, TheSystemMenuOffersTheBuiltInSkinsAndTheExtraTitleButtonOpensTheMagnifier)
{
    const auto form = start();
    TsSkinProvider& provider = *form->sSkinProvider1;
    provider.ShowSystemMenu(QPoint(10, 10));
    ASSERT_NE(provider.SystemMenu(), nullptr);
    provider.SystemMenu()->close();
    QAction* skins = provider.SystemMenu()->Item("SkinSelectItem");
    ASSERT_TRUE(skins && skins->menu());
    QStringList names;
    for (const QAction* item : skins->menu()->actions())
        names.append(item->text());
    EXPECT_TRUE(names.contains(QStringLiteral("Vespira Dark (internal)"))) << names.join(u',').toStdString();

    ASSERT_EQ(provider.TitleButtons.size(), 1u);
    int opened = 0;
    form->OpenMagnifier = [&opened] { ++opened; };
    TsTitleButton& magnifier = *provider.TitleButtons.front();
    magnifier.OnMouseUp(magnifier, Qt::LeftButton, {}, 0, 0);
    EXPECT_EQ(opened, 1);
}

TEST_F(OwnSkinTest, DisabledPlainListsTakeTheSkinsColours)
{
    for (const char* skin : {"Vespira Light (internal)", "Vespira Dark (internal)"}) {
        const auto form = shownIn(skin);
        const bool dark = std::string(skin).find("Dark") != std::string::npos;
        // Both lists are disabled until a skin is open.
        for (const char* name : {"ListBoxSections", "ListBoxMissedSections"}) {
            auto* list = Control<QListWidget>(*form, name);
            ASSERT_FALSE(list->isEnabled()) << name;
            const QImage image = list->viewport()->grab().toImage();
            const QColor inside = image.pixelColor(image.width() / 2, image.height() / 2);
            EXPECT_EQ(inside, list->palette().color(QPalette::Active, QPalette::Base)) << skin << " " << name;
            EXPECT_EQ(inside.lightness() < 128, dark) << skin << " " << name;
        }
        EXPECT_EQ(Control<QTabWidget>(*form, "PageControlMain")->tabBar()->tabRect(0).height(), 24);
    }
}

TEST_F(OwnSkinTest, TheTitleBarShowsTheProgramsIcon)
{
    const auto form = shownIn("Vespira Dark (internal)");
    TsSkinProvider& provider = *form->sSkinProvider1;
    ASSERT_TRUE(provider.IconShown());
    const int left = provider.FrameSizeX() + form->sSkinManager1->SkinData.TitleIconLeft;
    const int top = (provider.CaptionHeight() + provider.FrameSizeY() - provider.TitleIconHeight()) / 2;
    // Left of the letter, at half height: the emblem's own colour.
    const QPoint inside(left + provider.TitleIconWidth() / 8, top + provider.TitleIconHeight() / 2);
    const QColor shown = form->grab().toImage().pixelColor(inside);
    EXPECT_LE(std::abs(shown.red() - ProgramIconColor.red()) + std::abs(shown.green() - ProgramIconColor.green())
                  + std::abs(shown.blue() - ProgramIconColor.blue()),
              12)
        << shown.name().toStdString();
}

// The editor's tool buttons and percent bars are skinned controls: with the
// skin broadcast on they take the editor's own skin, dark in the dark one.
TEST_F(OwnSkinTest, ToolButtonsAndPercentBarsWearTheEditorsSkin)
{
    for (const char* skin : {"Vespira Light (internal)", "Vespira Dark (internal)"}) {
        const auto form = shownIn(skin);
        const bool dark = std::string(skin).find("Dark") != std::string::npos;
        QWidget* button = Control<QToolButton>(*form, "sSpeedButton2");
        QWidget* bar = form->SectionPages().TrackBarImgPercent->TrackBar;
        for (QWidget* control : {button, bar}) {
            ASSERT_GT(control->width(), 4) << skin;
            const QImage image = control->grab().toImage();
            // Beside the text and the thumb: the skin's background of the control.
            const QColor edge = image.pixelColor(2, image.height() / 2);
            EXPECT_EQ(edge.lightness() < 128, dark) << skin << " " << control->objectName().toStdString() << " "
                                                    << edge.name().toStdString();
        }
    }
}

// A skinned button paints its glyph, not the toolkit's icon: the reset
// buttons carry theirs as a glyph, so they are not blank in the skin.
TEST_F(OwnSkinTest, ResetButtonsShowTheirGlyphInTheSkin)
{
    const auto form = shownIn("Vespira Light (internal)");
    QToolButton* resets[] = {form->SectionPages().TrackBarImgPercent->CheckReset,
                             Control<QToolButton>(*form, "CheckSectionGlow")};
    for (QToolButton* reset : resets) {
        ASSERT_NE(reset, nullptr);
        reset->setEnabled(true);
        reset->resize(reset->sizeHint()); // the glow page is not shown
        const QImage image = reset->grab().toImage();
        const QColor background = image.pixelColor(2, image.height() / 2);
        int marked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                marked += std::abs(image.pixelColor(x, y).lightness() - background.lightness()) > 40 ? 1 : 0;
        EXPECT_GT(marked, 20) << reset->objectName().toStdString();
    }
}

// What the adapters leave to the base style, a dock's title, takes the
// colours of the editor's skin: light on dark in the dark one, readable in both.
TEST_F(OwnSkinTest, DockTitlesAreReadableInBothOwnSkins)
{
    for (const char* skin : {"Vespira Light (internal)", "Vespira Dark (internal)"}) {
        const auto form = shownIn(skin);
        const bool dark = std::string(skin).find("Dark") != std::string::npos;
        auto* dock = Control<QDockWidget>(*form, "ProblemsDock");
        const QImage title = dock->grab(QRect(0, 0, dock->width(), dock->fontMetrics().height() + 4)).toImage();
        const QColor ground = title.pixelColor(title.width() - 60, title.height() / 2);
        double strongest = 1;
        for (int y = 0; y < title.height(); ++y)
            for (int x = 0; x < title.width() / 2; ++x)
                strongest = std::max(strongest, ContrastRatio(title.pixelColor(x, y), ground));
        EXPECT_EQ(ground.lightness() < 128, dark) << skin;
        EXPECT_GE(strongest, 4.5) << skin;
    }
}

namespace {

// The window colour of the application's palette each time a widget hears of
// a new skin.
class PaletteAtSkinChange : public QObject
{
public:
    std::vector<QColor> Seen;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == SkinCommandEvent::EventType()
            && static_cast<SkinCommandEvent*>(event)->SubCommand == SkinCmdSetSkin)
            Seen.push_back(QApplication::palette().color(QPalette::Window));
        return false;
    }
};

} // namespace

// Switched to another skin, the editor's palette is the new skin's before any
// window hears of it and paints: nothing is drawn in the old skin's colours.
TEST_F(OwnSkinTest, TheEditorsPaletteChangesBeforeItsWindowsHearOfANewSkin)
{
    const auto form = shownIn("Vespira Light (internal)");
    PaletteAtSkinChange watch;
    form->installEventFilter(&watch);
    form->sSkinManager1->SetSkinName("Vespira Dark (internal)");
    ASSERT_FALSE(watch.Seen.empty());
    for (const QColor& seen : watch.Seen)
        EXPECT_LT(seen.lightness(), 128);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), watch.Seen.back());
}
