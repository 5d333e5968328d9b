/*
 * Tests that adapted widgets whose pictures come out alike get one picture from the process-wide
 * TPaintCache store instead of each keeping its own, and that each widget still shows exactly the
 * pixels it paints alone. Picture prepares a widget's cache through a skin command and returns the
 * cache image's address, so equal addresses mean a shared picture. Shown adds the widget's own
 * corners, and PaintedAlone repaints with a zero budget to give the reference pixels. The
 * SharedPictures fixture empties the store and resets its budget before and after each test, so no
 * kept picture carries from one test into another.
 */
#include "AdapterFixtures.h"

#include "controls/adapters/ovButtonWnd.h"
#include "controls/adapters/ovCheckBoxWnd.h"
#include "controls/adapters/ovEditWnd.h"
#include "controls/core/PaintCache.h"
#include "controls/core/SkinCommands.h"
#include "controls/Setup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Tests compare the returned addresses: two widgets sharing a picture return the same pointer.
const TBitmap* Picture(QWidget& widget)
{
    // The command must come first: without it the cache image read below may be stale or not yet
    // painted.
    SendSkinCommand(&widget, SkinCmdPrepareCache, 0);
    return AdapterOf(&widget)->CommonData->CacheImage();
}

// What the widget shows: its picture with its own corners laid over it.
TBitmap Shown(QWidget& widget)
{
    // The pointer is dropped; the call only makes sure the cache is prepared before the whole
    // picture with corners is read.
    Picture(widget);
    return AdapterOf(&widget)->CommonData->WholePicture();
}

// The widget's picture painted on its own: nothing kept to share.
TBitmap PaintedAlone(QWidget& widget)
{
    TPaintCache& store = TPaintCache::Shared();
    const std::size_t budget = store.Budget();
    // With a budget of zero no picture fits, so the repaint below gives a picture that is not kept
    // in the store for sharing.
    store.SetBudget(0);
    // Without this the prepared picture could be returned as it is instead of being painted
    // afresh.
    AdapterOf(&widget)->CommonData->Invalidate(TRepaint::Leave);
    // Copied so the result stays valid after the budget is restored and the cache changes.
    TBitmap alone = *Picture(widget);
    // A widget painted on its own holds its whole picture, so it has no corners of its own to lay
    // over it.
    EXPECT_TRUE(AdapterOf(&widget)->CommonData->OwnCorners().empty());
    store.SetBudget(budget);
    return alone;
}

// Adapted widgets on the textured form (a 4-pixel texture repeat) that share
// their pictures through the process's store, which starts empty.
class SharedPictures : public AdapterSkin
{
protected:
    SharedPictures()
    {
        // Clearing and resetting the budget here means each test's first widget paints, rather
        // than finding a picture from an earlier test.
        TPaintCache::Shared().Clear();
        TPaintCache::Shared().SetBudget(TPaintCache::DefaultBudget);
        ShowForm();
    }
    ~SharedPictures() override
    {
        // Repeated on teardown so that pictures owned by this test's widgets do not stay in the
        // store for the tests that follow.
        TPaintCache::Shared().Clear();
        TPaintCache::Shared().SetBudget(TPaintCache::DefaultBudget);
    }

    // Creates the widget on the shown form and adapts it with the given section; the adapter is
    // kept in adapters_ for the fixture's lifetime.
    template <class Adapter, class Widget>
    Widget& Add(QRect place, const char* section, const QString& text = QString())
    {
        auto* widget = new Widget(text, &formWindow);
        widget->setGeometry(place);
        // With no focus, only the input a test changes tells two otherwise equal widgets apart.
        widget->setFocusPolicy(Qt::NoFocus);
        widget->show();
        adapters_.push_back(TovMainWnd::Create<Adapter>(widget, false, section, &skin, nullptr));
        return *widget;
    }

    std::vector<TovAdapterPtr<TovMainWnd>> adapters_;
};

// Sizes are checked first so Pixel never reads past the smaller bitmap; the loop stops at the
// first differing pixel.
bool SamePixels(const TBitmap& a, const TBitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (Pixel(a, x, y) != Pixel(b, x, y))
                return false;
    return true;
}

TEST_F(SharedPictures, WidgetsThatLookAlikeShowOnePicture)
{
    // The texture repeats every 4 pixels: widgets 100 or 40 pixels apart have the same background.
    QPushButton& first = Add<TovBtnWnd, QPushButton>(QRect(10, 10, 60, 24), "BUTTON", "OK");
    // 110 − 10 = 100 = 25 × 4 and 100 − 60 = 40 = 10 × 4 are whole texture repeats, so each pair
    // has the same background.
    QPushButton& second = Add<TovBtnWnd, QPushButton>(QRect(110, 10, 60, 24), "BUTTON", "OK");
    QLineEdit& edit = Add<TovEditWnd, QLineEdit>(QRect(10, 60, 80, 22), "EDIT");
    QLineEdit& other = Add<TovEditWnd, QLineEdit>(QRect(10, 100, 80, 22), "EDIT");
    EXPECT_EQ(Picture(first), Picture(second));
    EXPECT_EQ(Picture(edit), Picture(other));
    // A widget that shows the shared picture keeps no private copy in its CacheBitmap.
    EXPECT_TRUE(AdapterOf(&first)->CommonData->CacheBitmap->Empty()) << "no own copy is kept";
    const TCacheBytes bytes = CacheBytesInUse();
    // Four widgets but two distinct pictures: the shared bytes equal those two pictures, not four.
    EXPECT_EQ(bytes.Shared, PictureBytes(*Picture(first)) + PictureBytes(*Picture(edit))) << "each counted once";

    // Sharing must not change pixels: the second widget's shared picture equals what it paints
    // alone.
    EXPECT_TRUE(SamePixels(*Picture(second), PaintedAlone(second)));
    EXPECT_TRUE(SamePixels(*Picture(other), PaintedAlone(other)));
}

// Two widgets that differ in exactly one input never share a picture but
// where the parent shows through (their own corners); each shows what it
// shows painted on its own.
TEST_F(SharedPictures, WidgetsDifferingInOneInputNeverShare)
{
    // Each case makes two equal widgets and changes one input of the second.
    struct Case
    {
        const char* what;
        std::function<QWidget&()> make;
        std::function<void(QWidget&)> change; // applied to the second of two equal widgets
        // Set for the case that changes only what shows through the clear section, where the
        // shared picture may stay the same and only the corners differ.
        bool backgroundOnly = false;           // only pixels the parent shows through may differ
    };
    auto button = [this](QRect place, const char* section = "BUTTON", const QString& text = "OK") -> QWidget& {
        return Add<TovBtnWnd, QPushButton>(place, section, text);
    };
    auto check = [this](QRect place) -> QWidget& {
        return Add<TovCheckBoxWnd, QCheckBox>(place, "CHECKBOX", "Check");
    };
    auto edit = [this](QRect place) -> QWidget& { return Add<TovEditWnd, QLineEdit>(place, "EDIT"); };
    // The checkbox case moves by 2 pixels, half the 4-pixel repeat, so the texture under its clear
    // parts changes while everything else stays the same.
    const Case cases[] = {
        {"state", [&]() -> QWidget& { return button(QRect(10, 10, 60, 24)); },
         [](QWidget& w) { static_cast<QPushButton&>(w).setDown(true); }},
        {"size", [&]() -> QWidget& { return button(QRect(10, 10, 60, 24)); },
         [](QWidget& w) { w.resize(61, 24); }},
        {"section", [&]() -> QWidget& { return button(QRect(10, 10, 60, 24)); },
         [](QWidget& w) { AdapterOf(&w)->CommonData->SetSkinSection("PANEL"); }},
        {"caption", [&]() -> QWidget& { return button(QRect(10, 10, 60, 24)); },
         [](QWidget& w) { static_cast<QPushButton&>(w).setText("Cancel"); }},
        {"enabled", [&]() -> QWidget& { return button(QRect(10, 10, 60, 24)); },
         [](QWidget& w) { w.setEnabled(false); }},
        {"hot", [&]() -> QWidget& { return edit(QRect(12, 40, 70, 20)); },
         [](QWidget& w) { AdapterOf(&w)->CommonData->PreviewHot(); }},
        {"parent's background under a clear section", [&]() -> QWidget& { return check(QRect(12, 40, 70, 20)); },
         [](QWidget& w) { w.move(w.x() + 2, w.y()); }, true},
    };
    for (const Case& c : cases) {
        QWidget& reference = c.make();
        QWidget& variant = c.make();
        // 60 pixels down is 15 texture repeats, so the two widgets start over the same background
        // and should share.
        variant.move(reference.x(), reference.y() + 60); // the same texture beneath
        // ASSERT so a case whose two widgets differ before the change stops the test instead of
        // proving nothing.
        ASSERT_EQ(Picture(reference), Picture(variant)) << c.what << ": alike before the change";
        c.change(variant);
        // Forces a repaint, so the changed input is painted instead of the picture prepared before
        // the change being returned.
        AdapterOf(&variant)->CommonData->Invalidate(TRepaint::Leave);
        const TBitmap* shown = Picture(variant);
        // Skipped for the background-only case, whose shared picture may legitimately stay the
        // same.
        if (!c.backgroundOnly)
            EXPECT_NE(Picture(reference), shown) << c.what;
        EXPECT_FALSE(SamePixels(Shown(variant), Shown(reference))) << c.what;
        EXPECT_TRUE(SamePixels(Shown(variant), PaintedAlone(variant))) << c.what;
        delete &reference;
        delete &variant;
    }
}

// Uses its own skin manager and skin rather than the fixture, so it clears the store itself at the
// start and at the end.
TEST(SharedPictureSkins, AHueChangeIsNeverShownFromPicturesOfTheOldLook)
{
    InstallSkinBroadcast();
    TPaintCache::Shared().Clear();
    TsSkinManager manager;
    LoadBuiltInSkin(manager, "Vespira Dark (internal)");
    QWidget form;
    form.resize(200, 60);
    QPushButton first(QStringLiteral("OK"), &form), second(QStringLiteral("OK"), &form);
    first.setGeometry(10, 10, 80, 26);
    second.setGeometry(100, 10, 80, 26);
    auto firstAdapter = TovMainWnd::Create<TovBtnWnd>(&first, false, "BUTTON", &manager, nullptr);
    auto secondAdapter = TovMainWnd::Create<TovBtnWnd>(&second, false, "BUTTON", &manager, nullptr);
    ASSERT_EQ(Picture(first), Picture(second));
    // Copied, since the pointer belongs to the store and its pixels may be replaced after the hue
    // change.
    const TBitmap before = *Picture(first);

    manager.SetHueOffset(120);
    // The second widget is asked first after the change, so the first widget's later request must
    // also get the new look rather than a picture of the old one.
    const TBitmap after = *Picture(second);
    EXPECT_FALSE(SamePixels(after, before));
    EXPECT_TRUE(SamePixels(after, PaintedAlone(second)));
    EXPECT_TRUE(SamePixels(*Picture(first), after));
    TPaintCache::Shared().Clear();
}

// Edits whose frame picture leaves its corner pixels to the parent, on the
// textured form where each lies on another part of the texture: one picture
// for all, each with its own corners.
class SharedCorners : public SharedPictures
{
protected:
    // Paints a 9 × 9 grey frame at (10, 10) with its four corner pixels in fuchsia, and makes the
    // edit's border mask from that square.
    SharedCorners()
    {
        paint(TRect{10, 10, 19, 19}, RGBColor(30, 30, 30));
        for (const TPoint corner : {TPoint{10, 10}, TPoint{18, 10}, TPoint{10, 18}, TPoint{18, 18}})
            paint(TRect{corner.X, corner.Y, corner.X + 1, corner.Y + 1}, clFuchsia);
        section(edit).BorderIndex = addMask(TRect{10, 10, 19, 19}, 1, 0, 0, 3, 3, 3, 3, itisaBorder, "EDIT", "BORDERSMASK");
        // Places are x = 10, 81, 152 and y = 40, 41, 42, so the three edits sit at offsets 2, 1, 0
        // across and 0, 1, 2 down in the 4-pixel repeat, each over a different part of the
        // texture.
        for (int i = 0; i < 3; ++i)
            edits[i] = &Add<TovEditWnd, QLineEdit>(QRect(10 + 70 * i + i, 40 + i, 60, 22), "EDIT");
    }

    QLineEdit* edits[3] = {};
};

TEST_F(SharedCorners, WidgetsOverDifferentBackgroundsShowExactlyWhatTheyPaintAlone)
{
    const TBitmap* body = Picture(*edits[0]);
    std::vector<TBitmap> shown;
    for (QLineEdit* edit : edits) {
        EXPECT_EQ(Picture(*edit), body) << "one picture for the three";
        shown.push_back(Shown(*edit));
    }
    // The first edit painted the shared body over its own background, so only the later edits need
    // corners of their own.
    EXPECT_TRUE(AdapterOf(edits[0])->CommonData->OwnCorners().empty()) << "the first painted it";
    EXPECT_FALSE(AdapterOf(edits[1])->CommonData->OwnCorners().empty());
    EXPECT_FALSE(SamePixels(shown[1], shown[2])) << "the corners show each parent";
    for (int i = 0; i < 3; ++i) {
        // The screen is taken before PaintedAlone and again after it, so painting alone must leave
        // what is on screen unchanged.
        const QImage onScreen = Shot(*edits[i]);
        EXPECT_TRUE(SamePixels(shown[std::size_t(i)], PaintedAlone(*edits[i]))) << i;
        EXPECT_EQ(onScreen, Shot(*edits[i])) << "on screen too, " << i;
    }
}

TEST_F(SharedCorners, AChildOverAnOwnCornerReadsTheWidgetsOwnPixels)
{
    Picture(*edits[0]);
    QLineEdit& edit = *edits[1];
    Picture(edit);
    ASSERT_FALSE(AdapterOf(&edit)->CommonData->OwnCorners().empty());
    // A 6 × 6 child at the origin lies over the edit's top-left corner, so the background it asks
    // for includes that corner.
    auto* child = new QWidget(&edit);
    child->setGeometry(0, 0, 6, 6);
    child->show();
    BackgroundRequest request;
    RequestParentBackground(request, &edit, false);
    const TsCommonData& data = *AdapterOf(&edit)->CommonData;
    EXPECT_TRUE(data.OwnCorners().empty()) << "what children read is the widget's own picture";
    const TBitmap read = *data.CacheImage();
    EXPECT_TRUE(SamePixels(read, PaintedAlone(edit)));
}

// Under a budget of about one picture the store lets pictures go all the
// time; every widget still shows exactly what it shows unbudgeted.
TEST_F(SharedPictures, EvictionUnderATinyBudgetRepaintsCorrectly)
{
    // Six buttons in two rows of three, captions alternating Cancel and OK, plus an edit, so
    // several distinct pictures compete for the store.
    std::vector<QWidget*> widgets;
    for (int i = 0; i < 6; ++i) {
        const QRect place(10 + (i % 3) * 70, 10 + (i / 3) * 40, 60, 24);
        widgets.push_back(&Add<TovBtnWnd, QPushButton>(place, "BUTTON", i % 2 ? "OK" : "Cancel"));
    }
    widgets.push_back(&Add<TovEditWnd, QLineEdit>(QRect(10, 100, 80, 22), "EDIT"));
    std::vector<QImage> unbudgeted;
    for (QWidget* widget : widgets)
        unbudgeted.push_back(Shot(*widget));

    TPaintCache& store = TPaintCache::Shared();
    store.Clear();
    // One picture plus 16 bytes: at most one picture fits, so keeping any other lets the kept one
    // go.
    store.SetBudget(PictureBytes(*Picture(*widgets.front())) + 16);
    auto* pressed = static_cast<QPushButton*>(widgets[1]);
    for (int round = 0; round < 2; ++round) {
        // Pressing the button paints a picture for its down state, which pushes the other pictures
        // out before they are shown again.
        pressed->setDown(true); // a picture in between that the budget has no room for
        Shot(*pressed);
        pressed->setDown(false);
        for (std::size_t i = 0; i < widgets.size(); ++i)
            EXPECT_EQ(Shot(*widgets[i]), unbudgeted[i]) << "widget " << i << " round " << round;
        EXPECT_LE(store.Bytes(), store.Budget());
        EXPECT_LE(store.Count(), 1u);
    }
}

TEST(PaintCache, KeepsWithinItsBudgetLettingTheOldestGo)
{
    // The budget fits three 10 × 10 pictures, so the fourth Keep lets the oldest, key 0, go.
    TPaintCache store(3 * PictureBytes(TBitmap(10, 10)));
    QObject owner, other;
    auto key = [](int n) { return TPaintKey().Add(n); };
    for (int n = 0; n < 4; ++n)
        store.Keep(key(n), n == 3 ? &other : &owner, TBitmap(10, 10));
    EXPECT_EQ(store.Count(), 3u);
    EXPECT_FALSE(store.Find(key(0))) << "the oldest went first";
    // Finding key 1 makes it the most recent, so the next Keep lets key 2 go instead of key 1.
    EXPECT_TRUE(store.Find(key(1))); // now the most recent
    store.Keep(key(4), &owner, TBitmap(10, 10));
    EXPECT_TRUE(store.Find(key(1)));
    EXPECT_FALSE(store.Find(key(2)));

    // A 40 × 40 picture exceeds the whole budget: Keep still returns it, but it is not stored.
    const auto large = store.Keep(key(9), &owner, TBitmap(40, 40));
    EXPECT_EQ(large->Width(), 40) << "too large to keep, still painted";
    EXPECT_FALSE(store.Find(key(9)));

    // Drops every picture owned by owner, leaving only key 3, which other owns.
    store.ForgetOwner(&owner);
    EXPECT_EQ(store.Count(), 1u);
    EXPECT_TRUE(store.Find(key(3)));
    EXPECT_EQ(store.Bytes(), PictureBytes(TBitmap(10, 10)));
}

TEST(PaintCache, AnOwnersPicturesGoWithIt)
{
    TPaintCache store;
    auto owner = std::make_unique<QObject>();
    store.Keep(TPaintKey().Add(1), owner.get(), TBitmap(4, 4));
    // Destroying the owner alone, with no call to the store, empties it.
    owner.reset();
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(store.Bytes(), 0u);
}

TEST(PaintCache, KeysTellValuesAndPixelsApart)
{
    TBitmap a(8, 8);
    TBitmap b(8, 8);
    // Row 7, pixel 7 at 3 bytes each starts at byte 21, so byte 23 is the last byte; only that
    // byte differs between a and b.
    b.ScanLine(7)[3 * 7 + 2] = 1; // the last byte of the last pixel
    struct Case
    {
        const char* what;
        TPaintKey one, two;
        bool same;
    };
    // Splitting the same text differently gives different keys, so a key keeps where each value
    // ends. A rect reaching past the bitmap, clipped to 2 × 4, differs from an in-bounds 2 × 4
    // rect over the same pixels.
    const Case cases[] = {
        {"text boundaries", TPaintKey().Add("ab").Add("c"), TPaintKey().Add("a").Add("bc"), false},
        {"numbers", TPaintKey().Add(1), TPaintKey().Add(2), false},
        {"one pixel", TPaintKey().AddPixels(a, TRect{0, 0, 8, 8}), TPaintKey().AddPixels(b, TRect{0, 0, 8, 8}), false},
        {"area size", TPaintKey().AddPixels(a, TRect{0, 0, 8, 8}), TPaintKey().AddPixels(a, TRect{0, 0, 8, 7}), false},
        {"equal pixels elsewhere", TPaintKey().AddPixels(a, TRect{0, 0, 4, 4}),
         TPaintKey().AddPixels(a, TRect{4, 4, 8, 8}), true},
        {"clipped by the bitmap", TPaintKey().AddPixels(a, TRect{6, 0, 10, 4}),
         TPaintKey().AddPixels(a, TRect{0, 0, 2, 4}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.one.Bytes() == c.two.Bytes(), c.same) << c.what;
}

} // namespace
