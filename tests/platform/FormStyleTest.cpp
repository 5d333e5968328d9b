/*
 * Checks ShownWindowTitle and FormShownTitle against the title Qt itself puts on a shown widget's
 * native window, for titles with none, one or several [*] marks, each unmodified and modified.
 * Where a case spells the expected text, Qt's result is pinned to that text as well; a null
 * spelling leaves the case to the comparison with Qt alone.
 */
#include "platform/FormStyle.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

struct TitleCase
{
    const char* Title;
    const char* Unmodified;
    const char* Modified;
};

const TitleCase titleCases[] = {
    {"Doc[*]", "Doc", "Doc*"},
    {"Doc[*] - Editor", "Doc - Editor", "Doc* - Editor"},
    {"[*]", "", "*"},
    {"a[*]b[*]", nullptr, nullptr},
    {"[*][*]", "[*]", "[*]"},
    {"[*][*][*]", nullptr, nullptr},
    {"Plain", "Plain", "Plain"},
    {"", "", ""},
    {"[*", "[*", "[*"},
    {"x[*][*]y[*]", nullptr, nullptr},
};

TEST(ShownWindowTitle, FollowsQtsOwnRuleForTheTitleItGivesTheWindowManager)
{
    // Qt puts the title it computes on the native window: that is the oracle.
    QWidget window;
    // The window is shown and events processed first so that windowHandle() gives a native window
    // whose title the later setWindowTitle calls update.
    window.show();
    QCoreApplication::processEvents();
    for (const TitleCase& c : titleCases)
        for (const bool modified : {false, true}) {
            window.setWindowTitle(QString::fromUtf8(c.Title));
            window.setWindowModified(modified);
            const QString expected = window.windowHandle()->title();
            EXPECT_EQ(ShownWindowTitle(QString::fromUtf8(c.Title), modified), expected)
                << c.Title << (modified ? " modified" : "");
            EXPECT_EQ(FormShownTitle(&window), expected) << c.Title;
            if (const char* spelled = modified ? c.Modified : c.Unmodified)
                EXPECT_EQ(expected, QString::fromUtf8(spelled)) << c.Title;
        }
}

} // namespace
