/*
 * Tests the broadcast that carries SkinCommandEvent sub-commands from the skin manager to
 * application windows and down their widget trees. SkinnedStub stands in for a skinned control: it
 * answers SkinCmdIsSkinned and records every other command without passing the event on.
 * PlainRecorder records the commands it sees and then forwards them to QWidget::event. Tests that
 * install the broadcast clear it and the manager's message handler at the end, so later tests
 * start without them.
 */
#include "controls/Setup.h"
#include "controls/core/sSkinBroadcast.h"

#include "controls/widgets/sButton.h"
#include "controls/widgets/sCheckBox.h"
#include "controls/widgets/sGroupBox.h"
#include "controls/widgets/sPanel.h"
#include "engine/sBuiltInSkins.h"

#include "engine/sSkinCommand.h"
#include "engine/sSkinManager.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Stands in for a skinned control: answers "is skinned" and records the rest.
class SkinnedStub : public QWidget
{
public:
    using QWidget::QWidget;
    // Every skin command is consumed here by returning true; only the skinned query gets Result 1
    // and is marked answered.
    bool event(QEvent* e) override
    {
        if (e->type() != SkinCommandEvent::EventType())
            return QWidget::event(e);
        auto* command = static_cast<SkinCommandEvent*>(e);
        if (command->SubCommand == SkinCmdIsSkinned) {
            command->Result = 1;
            command->Answered = true;
        } else {
            received.push_back(command->SubCommand);
        }
        return true;
    }
    std::vector<int> received;
};

// A plain window that records what reaches it.
class PlainRecorder : public QWidget
{
public:
    using QWidget::QWidget;
    bool event(QEvent* e) override
    {
        if (e->type() == SkinCommandEvent::EventType()) {
            const int command = static_cast<SkinCommandEvent*>(e)->SubCommand;
            if (command != SkinCmdIsSkinned)
                received.push_back(command);
        }
        return QWidget::event(e);
    }
    std::vector<int> received;
};

TEST(SkinBroadcast, ReachesSkinnedControlsThroughPlainContainers)
{
    InstallSkinBroadcast();
    PlainRecorder form;
    PlainRecorder panel(&form);
    SkinnedStub button(&panel);
    SkinnedStub outer(&form);
    // Receives nothing, because a skinned parent is left to hand commands on and this stub never
    // does.
    SkinnedStub inner(&outer); // inside a skinned control: its parent passes it on
    PlainRecorder second;

    TsSkinManager manager;
    manager.SetActive(false);
    // Deactivating and repainting together deliver exactly remove-skin, stop-fading and refresh,
    // in that order. Top-level plain windows receive them, and so do skinned children reached
    // through a plain container. Plain children receive nothing.
    manager.RepaintAllWindows();
    const std::vector<int> repaint{SkinCmdRemoveSkin, SkinCmdStopFading, SkinCmdRefresh};
    EXPECT_EQ(form.received, repaint);
    EXPECT_EQ(second.received, repaint);
    EXPECT_TRUE(panel.received.empty());
    EXPECT_EQ(button.received, repaint);
    EXPECT_EQ(outer.received, repaint);
    EXPECT_TRUE(inner.received.empty());
    SetSkinBroadcast({});
    TsSkinManager::SetMessageHandler({});
}

TEST(SkinBroadcast, TopLevelSkinnedControlsAreSkipped)
{
    // A skinned widget with no parent is never sent the broadcast.
    SkinnedStub alone;
    SkinCommandEvent event(SkinCmdRefresh);
    BroadcastToApplicationForms(event);
    EXPECT_TRUE(alone.received.empty());
}

TEST(SkinBroadcast, ManagerNoticesBecomeWarnings)
{
    ScriptedDialogs dialogs;
    InstallSkinBroadcast();
    TestFolder folder;
    // A skin file whose contents are not a packed skin.
    folder.write("Broken.vpk", "ABCD");
    {
        TsSkinManager manager;
        manager.SetSkinDirectory(folder.path().toStdString());
        manager.SetSkinName("Broken");
    }
    // With the broadcast installed, the manager's load failure arrives as a single warning dialog.
    ASSERT_EQ(dialogs.asked(ScriptedDialogs::Kind::Warning).size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].text, "Loaded data is not packed Vespira file");
    SetSkinBroadcast({});
    TsSkinManager::SetMessageHandler({});
}

// A skinned panel passes the new skin through a plain widget to the button inside it, and a group
// box does the same for its check box. Deactivating then unskins both.
TEST(SkinBroadcast, SkinnedContainersHandSkinChangesToWhatTheyHold)
{
    InstallSkinBroadcast();
    TsSkinManager manager;
    manager.SetInternalSkins(BuiltInSkins());
    QWidget form;
    auto* panel = new TsPanel(&form);
    auto* plain = new QWidget(panel);
    auto* button = new TsButton(QStringLiteral("Deep"), plain);
    auto* group = new TsGroupBox(QStringLiteral("Group"), panel);
    auto* check = new TsCheckBox(QStringLiteral("Inside"), group);
    ASSERT_FALSE(button->Skinned());

    manager.SetSkinName("Vespira Light (internal)");
    EXPECT_EQ(button->SkinData.SectionIndex, manager.SectionIndexOf("BUTTON"));
    EXPECT_EQ(check->SkinData.SectionIndex, manager.SectionIndexOf("CHECKBOX"));
    EXPECT_TRUE(button->Skinned());

    manager.SetActive(false);
    EXPECT_FALSE(button->Skinned());
    EXPECT_FALSE(check->Skinned());
    SetSkinBroadcast({});
    TsSkinManager::SetMessageHandler({});
}

// A window whose end tells every window about a skin change, as a private
// skin manager freed with its window does.
class BroadcastsWhenDestroyed : public QWidget
{
public:
    using QWidget::QWidget;
    // Broadcasts from the destructor, so it runs while its parent is still deleting its children.
    ~BroadcastsWhenDestroyed() override
    {
        SkinCommandEvent event(SkinCmdRemoveSkin);
        BroadcastToApplicationForms(event);
    }
};

TEST(SkinBroadcast, AWindowDeletingItsChildrenIsWalkedSafely)
{
    auto* form = new PlainRecorder;
    new PlainRecorder(form);
    new BroadcastsWhenDestroyed(form);
    // The QPointer shows that this child after the broadcasting one is destroyed too.
    auto* last = new SkinnedStub(form);
    const QPointer<SkinnedStub> watched(last);
    delete form; // the first child is gone from the list while the second broadcasts
    EXPECT_FALSE(watched);
}

} // namespace
