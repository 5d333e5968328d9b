#pragma once

#include "engine/sBuiltInSkins.h"
#include "engine/sSkinManager.h"

#include <gtest/gtest.h>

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
