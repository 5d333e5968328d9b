#pragma once

#include "controls/widgets/sButton.h"
#include "platform/TRegistry.h"
#include "showcase/TShowcaseForm.h"
#include "support/ScopedProcessSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"

#include <QColor>
#include <QString>

#include <gtest/gtest.h>

// The preview program in a temporary program folder with skins in its
// "Skins", a private registry file (also the one a started program reads,
// through its config folder) and a private folder of window sockets.
class ShowcaseTest : public testing::Test
{
protected:
    ShowcaseTest();
    ~ShowcaseTest() override;

    // A skin folder whose buttons are one plain colour.
    void addSkin(const QString& name, const QColor& button) const;
    void addSkinText(const QString& name, const QByteArray& options) const;
    QString skinsPath() const;
    // Writes the registry values the editor writes before every reload request.
    void publish(const QString& sourcesPath, const QString& skinName) const;
    void publish(const QString& skinName) const { publish(skinsPath(), skinName); }

    // The first skinned button of the buttons page and the colour at its centre.
    static TsButton* firstButton(const TShowcaseForm& form);
    static QColor buttonColor(const TShowcaseForm& form);
    static std::string skinName(TShowcaseForm& form) { return form.SkinManager().SkinName(); }

    TestFolder program;
    TestFolder config;
    ScriptedDialogs dialogs;

private:
    ScopedEnvironmentVariable programDir_;
    ScopedEnvironmentVariable configDir_;
    TestFolder sockets_;
    ScopedEnvironmentVariable runtimeDir_;
};
