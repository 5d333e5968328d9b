#include "editor/widgets/EditorIcons.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

// Every icon is found in the program's resources and drawn at twice the
// density with smoothed edges (an icon that failed to load draws nothing).
TEST(EditorIcons, EveryIconFoundAndDrawn)
{
    for (TEditorIcon icon : {TEditorIcon::Remove, TEditorIcon::Restore, TEditorIcon::ChooseFile,
                             TEditorIcon::ChooseFolder, TEditorIcon::Error, TEditorIcon::Warning, TEditorIcon::Float,
                             TEditorIcon::Close}) {
        const QImage drawn = EditorIcon(icon).pixmap(QSize(16, 16), 2.0).toImage();
        ASSERT_EQ(drawn.size(), QSize(32, 32)) << int(icon);
        int opaque = 0, between = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const int alpha = qAlpha(drawn.pixel(x, y));
                opaque += alpha == 255 ? 1 : 0;
                between += alpha > 0 && alpha < 255 ? 1 : 0;
            }
        EXPECT_GT(opaque, 0) << int(icon);
        EXPECT_GT(between, 0) << int(icon);
    }
}
