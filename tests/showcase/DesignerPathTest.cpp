/*
 * Walks a designer's first edit on a copied sample skin from end to end. It picks the BUTTON
 * section in the editor, lets its colour show, turns on gradient editing and types a colour. It
 * then reads that colour back from the section preview's bitmap and from a snapshot written by the
 * separately started preview program. The preview program is closed with a window message, and the
 * destructor kills it if an assertion ended the test first.
 */
#include "ShowcaseFixture.h"

#include "dialogs/PreviewLink.h"
#include "editor/MainForm.h"
#include "editor/preview/TSectionPreview.h"
#include "editor/widgets/TColorBox.h"
#include "platform/TWindowLink.h"
#include "support/PixelFixtures.h"
#include "support/PreviewPeers.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>

namespace {

class DesignerPathTest : public ShowcaseTest
{
protected:
    // An assertion that fails after start() returns early, so the destructor kills a still-running
    // showcase and waits for it to exit before the next test.
    ~DesignerPathTest() override
    {
        if (showcase.state() != QProcess::NotRunning) {
            showcase.kill();
            showcase.waitForFinished();
        }
    }

    // Copies every file under the sample folder, subfolders included, into the program directory
    // as Skins/<name>/<relative path>, so the editor's SkinsPath sees the sample as a skin.
    void copySample(const QString& name) const
    {
        const QDir sample(QStringLiteral(VESPIRA_SOURCE_DIR "/data/Skins/") + name);
        QDirIterator files(sample.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            program.write(QStringLiteral("Skins/") + name + QLatin1Char('/') + sample.relativeFilePath(file),
                          readFileBytes(file));
        }
    }

    // Finds a child of the window by object name, recording a failure that names it when there is
    // none.
    template <typename Widget>
    static Widget& control(const QObject& window, const char* name)
    {
        Widget* widget = window.findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }

    QProcess showcase;
};

// Counts the pixels equal to wanted with alpha ignored: each pixel's alpha is forced to 0xff,
// matching the opaque value qRgb produces.
qsizetype PixelsOf(const QImage& image, QRgb wanted)
{
    qsizetype count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) | 0xff000000u) == wanted;
    return count;
}

} // namespace

// A designer's first edit on a sample skin: the page says the button's
// colour is hidden, one click lets it show, and the typed colour is then the
// exact colour of the buttons in the section preview and the preview program.
TEST_F(DesignerPathTest, ALetShowColourIsPaintedExactlyInBothPreviews)
{
    copySample(QStringLiteral("Slate"));
    // The ini points the editor at the skins folder the sample was copied into; no Preview key is
    // written, so the showcase is started by the test itself below.
    program.write(QStringLiteral("VespiraStudio.ini"), "[Options]\r\nSkinsPath=" + QFile::encodeName(skinsPath()) + "\r\n");
    TMainForm editor;
    for (QAction* item : editor.SkinMenuItems())
        if (TMainForm::SkinNameOf(item) == QStringLiteral("Slate"))
            item->trigger();
    auto& sections = control<QListWidget>(editor, "ListBoxSections");
    const QList<QListWidgetItem*> button = sections.findItems(QStringLiteral("BUTTON"), Qt::MatchExactly);
    ASSERT_EQ(button.size(), 1);
    sections.setCurrentItem(button.constFirst());
    EXPECT_FALSE(control<QLabel>(editor, "ColourCoverHint").isHidden());

    // The colour is only typed after the cover is lifted and gradient editing is on, so the typed
    // colour is what the preview paints.
    control<QPushButton>(editor, "LetColourShow").click();
    control<QToolButton>(editor, "CheckGradEdit").click();
    auto& colour = control<TColorBox>(editor, "ColorBoxBg");
    const std::optional<TColor> typed = TColorBox::ParseTyped(QStringLiteral("#E05050"), TColorBox::StandardColors);
    ASSERT_TRUE(typed);
    colour.SetColor(*typed);

    const TBitmap& item = control<TSectionPreview>(editor, "SectionPreview").Item(2, 0);
    // Item(2, 0) is sampled at half its width and a quarter of its height, and that pixel must be
    // exactly E0 50 50.
    EXPECT_EQ(Pixel(item, item.Width() / 2, item.Height() / 4), RGBColor(0xE0, 0x50, 0x50));

    const QString snapshot = config.file(QStringLiteral("snapshot.png"));
    const QString state = config.file(QStringLiteral("state.txt"));
    showcase.start(QStringLiteral(VESPIRA_SHOWCASE_PATH),
                   {QStringLiteral("/edit"), QStringLiteral("--state"), state, QStringLiteral("--snapshot"), snapshot});
    ASSERT_TRUE(showcase.waitForStarted());
    // The preview program appends shown=1 to its state file once it has written the snapshot; on a
    // timeout the file's contents are printed.
    ASSERT_TRUE(waitUntil([&] { return readFileBytes(state).endsWith("shown=1\n"); })) << readFileBytes(state).toStdString();
    const QImage shown(snapshot);
    ASSERT_FALSE(shown.isNull());
    // More than 1000 pixels of exactly the typed colour means the buttons themselves carry it, not
    // a stray pixel.
    EXPECT_GT(PixelsOf(shown, qRgb(0xE0, 0x50, 0x50)), 1000);
    // The close request goes through the window found by its caption; the process then has ten
    // seconds to exit.
    ASSERT_TRUE(PostWindowMessage(PreviewCaption(), PreviewMessage, PreviewCloseRequest, 0));
    EXPECT_TRUE(showcase.waitForFinished(10000));
}
