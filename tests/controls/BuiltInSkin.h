#pragma once

#include "engine/sBuiltInSkins.h"
#include "controls/form/sSkinProvider.h"
#include "engine/sSkinManager.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Loads one of the built-in skins into the manager, with button animations
// off so that pictures show the final look at once.
inline void LoadBuiltInSkin(TsSkinManager& manager, const std::string& skinName)
{
    manager.BeginLoading();
    manager.SetSkinDirectory("/nonexistent/");
    manager.SetInternalSkins(BuiltInSkins());
    manager.SetSkinName(skinName);
    manager.AnimEffects.Buttons.Events = 0;
    manager.Loaded();
    EXPECT_TRUE(manager.SkinData.Active) << skinName;
}

// A window of the given size wearing one of the built-in skins through its
// own provider, shown.
template <class Window> struct ShownSkinnedWindow
{
    ShownSkinnedWindow(const std::string& skinName, QSize size) : provider(Prepared(manager, skinName, window, size))
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window)) << skinName;
    }

    static QWidget* Prepared(TsSkinManager& manager, const std::string& skinName, Window& window, QSize size)
    {
        LoadBuiltInSkin(manager, skinName);
        window.resize(size);
        return &window;
    }

    TsSkinManager manager;
    Window window;
    TsSkinProvider provider;
};

// With VESPIRA_CONTACT_DIR set, saves shot there as "<skin>-<what>.png", the
// skin named by its second word ("Light", "Dark").
inline void SaveContactShot(const QImage& shot, const std::string& skinName, const QString& what)
{
    const QString folder = qEnvironmentVariable("VESPIRA_CONTACT_DIR");
    if (!folder.isEmpty())
        shot.save(QDir(folder).filePath(QString::fromStdString(skinName).section(' ', 1, 1) + "-" + what + ".png"));
}

// The pixels of shot in the skin's key colour, but for those shown says
// are content (a colour well may show any colour).
inline int KeyColourPixels(const QImage& shot, const std::function<bool(QPoint)>& shown = {})
{
    int keyed = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            keyed += (shot.pixel(x, y) & 0xFFFFFF) == 0xFF00FFu && !(shown && shown(QPoint(x, y)));
    return keyed;
}
