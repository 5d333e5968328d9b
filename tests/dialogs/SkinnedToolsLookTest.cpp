// The colour dialog, the folder dialog and the magnifier in both built-in
// skins, as a person would see them. With VESPIRA_CONTACT_DIR set, their
// pictures are saved there as PNG files to be looked at.

#include "controls/BuiltInSkin.h"
#include "controls/widgets/sPanel.h"
#include "controls/Setup.h"
#include "controls/form/sSkinProvider.h"
#include "dialogs/sColorDialog.h"
#include "dialogs/sFolderDialog.h"
#include "dialogs/sMagnifier.h"
#include "support/PixelFixtures.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The picture of a shown window; the skin's transparent colour never
// reaches the screen (outside the colour cells, which show fuchsia as a colour).
void CheckLook(QWidget& window, const std::string& skinName, const QString& name,
               const std::function<void()>& whenShown = {})
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    if (whenShown)
        whenShown();
    QRegion cells;
    for (const TsColorsPanel* panel : window.findChildren<TsColorsPanel*>())
        cells += panel->geometry();
    const QImage look = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(look.isNull());
    ASSERT_TRUE(TsSkinProvider::Of(&window)->SkinsFrame()) << skinName;
    for (int y = 0; y < look.height(); ++y)
        for (int x = 0; x < look.width(); ++x)
            if (!cells.contains(QPoint(x, y)))
                ASSERT_NE(look.pixel(x, y) & 0xFFFFFF, 0xFF00FFu) << skinName << " " << name.toStdString() << " at " << x
                                                             << "," << y;
    const QString folder = qEnvironmentVariable("VESPIRA_CONTACT_DIR");
    if (!folder.isEmpty())
        look.save(QDir(folder).filePath(QString::fromStdString(skinName).section(' ', 1, 1) + "-" + name + ".png"));
}

TEST(SkinnedTools, WearBothBuiltInSkins)
{
    InstallSkinBroadcast();
    for (const std::string skinName : {"Vespira Light (internal)", "Vespira Dark (internal)"}) {
        TsSkinManager manager;
        LoadBuiltInSkin(manager, skinName);

        TsColorDialogForm color;
        color.SetStartColor(RGBColor(200, 120, 40));
        color.SetColor(RGBColor(0, 128, 128));
        CheckLook(color, skinName, QStringLiteral("colour-dialog"));

        TsFolderDialogForm folder;
        folder.SetCaption(QStringLiteral("Select folder with skins sources :"));
        folder.SetFolder(QStringLiteral(VESPIRA_TESTDATA_DIR));
        CheckLook(folder, skinName, QStringLiteral("folder-dialog"));

        TsMagnifier magnifier;
        magnifier.SetZoom(12);
        // What it shows of the screen is replaced by a picture of its own.
        CheckLook(magnifier, skinName, QStringLiteral("magnifier"), [&magnifier] {
            magnifier.FollowTimer.stop();
            TBitmap source(20, 20);
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 20; ++x)
                    SetPixel(source, x, y, RGBColor(std::uint8_t(x * 12), std::uint8_t(y * 12), 128));
            magnifier.ShowSource(source, QPoint(10, 10));
        });
    }
}

} // namespace
