// Container windows on the game screen: their title buttons' requests, the loot of every open
// container, the pulsing "Loot" button of a beginner, the highlight of the container a hovered
// item opened, and a window saved minimised coming back minimised with working title buttons.
#include "DevServer.h"
#include "EnteredGameScreen.h"
#include "WaitUntil.h"
#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/KGUI.h"
#include "protocol/ClientOpcode.h"
#include "protocol/ContainerContent.h"
#include "protocol/Protocol.h"
#include "stores/PlayerStore.h"

#include <string>
#include <vector>

namespace {

class GameScreenContainerTest : public EnteredGameScreen {
protected:
    void SetUp() override {
        EnteredGameScreen::SetUp();
        EnterConnected(server);
        gui = client.App().GetWindow()->GetGUI();
    }

    Container& Open(int index, bool loot) {
        ContainerContent content;
        content.index = index;
        content.title = "bag";
        content.lootButton = loot;
        content.slotCount = 4;
        content.items.push_back({Coins, {}});
        screen->OpenContainer(std::move(content));
        client.RunOneFrame();
        return *screen->GetContainer(index);
    }
    // A click on the title button that far from the window's right edge.
    void ClickTitleButton(Container& container, int fromRight) {
        const GUIDialog& dialog = *container.GetDialog();
        int x = dialog.x + dialog.requestedWidth - fromRight + 4;
        int y = dialog.y + SideWindow::TitleButtonTop + 4;
        gui->OnMouseMove(x, y);
        // A button takes a click once a frame has drawn it under the pointer.
        client.RunOneFrame();
        gui->OnMouseDown(x, y, 0);
        gui->OnMouseUp(x, y, 0);
    }
    // The server's content of a container with that many coins' slots.
    static ContainerContent Filled(int index, int slots) {
        ContainerContent content;
        content.index = index;
        content.title = "bag";
        content.slotCount = slots;
        for (int slot = 0; slot < slots; ++slot)
            content.items.push_back({Coins, {}});
        return content;
    }
    std::vector<std::string> Sent(ClientOpcode opcode) { return LoggedPayloads(server, static_cast<int>(opcode)); }

    DevServer server;
    KGUI* gui = nullptr;
};

TEST_F(GameScreenContainerTest, TheCloseButtonClosesAtOnceAndLootWaitsForTheServer) {
    Container& plain = Open(1, false);
    Container& corpse = Open(3, true);
    ASSERT_TRUE(corpse.HasLootButton());
    // "Loot": request 74, then the close; the window stays until the server closes it.
    ClickTitleButton(corpse, SideWindow::LootButtonOffset);
    EXPECT_EQ(screen->GetContainer(3), &corpse);
    ASSERT_TRUE(WaitUntil([&] { return !Sent(ClientOpcode::ContainerClose).empty(); }));
    EXPECT_EQ(Sent(ClientOpcode::ContainerOpcode74), std::vector<std::string>{"4a03"});
    EXPECT_EQ(Sent(ClientOpcode::ContainerClose), std::vector<std::string>{"1003"});

    // Every open container with the button is looted; the others are left alone.
    screen->RefreshContainers();
    ASSERT_TRUE(WaitUntil([&] { return Sent(ClientOpcode::ContainerClose).size() == 2; }));
    EXPECT_EQ(Sent(ClientOpcode::ContainerOpcode74).size(), 2u);

    // The close button asks the server and takes the window away at once.
    ClickTitleButton(plain, SideWindow::CloseButtonOffset);
    EXPECT_EQ(screen->GetContainer(1), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Sent(ClientOpcode::ContainerClose).size() == 3; }));
    EXPECT_EQ(Sent(ClientOpcode::ContainerClose).back(), "1001");
}

// A corpse opened by the server's container message: its "Loot" button pulses below level 5, on a
// staff account too, whose other beginner hints are off.
TEST_F(GameScreenContainerTest, TheLootButtonPulsesBelowLevelFiveOnEveryAccount) {
    struct Case {
        const char* what;
        int walkThroughLevel;
        int level;
        bool pulses;
    };
    const Case cases[] = {
        {"a beginner", 0, 3, true},
        {"a beginner on a staff account", 4, 3, true},
        {"level 5", 0, 5, false},
        {"level 5 on a staff account", 4, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Own().walkThroughLevel = c.walkThroughLevel;
        screen->playerStore->SetLevel(c.level);
        screen->CloseContainer(3);
        // Index 3, no icon, "rat", no extra button, the loot button, 4 slots, no label, no items.
        const std::string corpse = "0d" "03" "00000000" "0300" "726174" "00" "01" "04" "0000" "0000";
        server.Control("game/send", nlohmann::json{{"frames", {corpse}}}.dump());
        ASSERT_TRUE(WaitUntil([&] {
            client.RunOneFrame();
            return screen->GetContainer(3) != nullptr;
        }));
        GUIButton* loot = nullptr;
        for (GUIControl* child : screen->GetContainer(3)->GetDialog()->children)
            if (auto* button = dynamic_cast<GUIButton*>(child); button && button->label == "Loot")
                loot = button;
        ASSERT_NE(loot, nullptr);
        EXPECT_EQ(loot->highlighted, c.pulses);
    }
}

TEST_F(GameScreenContainerTest, OnlyTheSelectedContainerIsHighlighted) {
    Container& first = Open(0, false);
    Container& second = Open(2, false);
    screen->SelectContainer(2);
    EXPECT_FALSE(first.IsSelected());
    EXPECT_TRUE(second.IsSelected());
    screen->SelectContainer(-1);
    EXPECT_FALSE(second.IsSelected());
}

TEST_F(GameScreenContainerTest, AWindowSavedMinimisedComesBackMinimisedAndARefillShowsItAgain) {
    // Placements are kept per character.
    Own().SetName("Rin");
    Container& bag = Open(4, false);
    bag.ToggleMinimized();
    client.RunOneFrame();
    // Closing the game screen saves the placement; the next one reads it back.
    screen->SaveContainers();
    screen->CloseContainer(4);
    Container& again = Open(4, false);
    EXPECT_TRUE(again.IsMinimized());
    EXPECT_EQ(again.GetRestoredHeight(), Container::DefaultHeight);

    // The refill of a hidden window of the first 20 shows it again, minimised as it was.
    again.GetDialog()->SetFlag(GUIControlFlag::Hidden, true);
    Container& refilled = Open(4, false);
    EXPECT_EQ(&refilled, &again);
    EXPECT_NE(refilled.ShownDialog(), nullptr);
    EXPECT_TRUE(refilled.IsMinimized());

    // Once the login data has ended, the saved placement is no longer taken.
    screen->CloseContainer(4);
    client.App().GetProtocol()->initialLoad = true;
    EXPECT_FALSE(Open(4, false).IsMinimized());
}

// A window that comes back minimised draws no body, yet its title buttons act as a shown one's.
TEST_F(GameScreenContainerTest, AWindowThatComesBackMinimisedClosesOnItsTitleButtons) {
    Own().SetName("Rin");
    for (Container* open : {&Open(4, false), &Open(5, true)})
        open->ToggleMinimized();
    client.RunOneFrame();
    screen->SaveContainers();
    screen->CloseContainer(4);
    screen->CloseContainer(5);
    Container& bag = Open(4, false);
    Container& corpse = Open(5, true);
    ASSERT_TRUE(bag.IsMinimized());
    ASSERT_TRUE(corpse.IsMinimized());

    ClickTitleButton(bag, SideWindow::CloseButtonOffset);
    ASSERT_EQ(screen->GetContainer(4), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return !Sent(ClientOpcode::ContainerClose).empty(); }));
    EXPECT_EQ(Sent(ClientOpcode::ContainerClose), std::vector<std::string>{"1004"});

    ClickTitleButton(corpse, SideWindow::LootButtonOffset);
    ASSERT_TRUE(WaitUntil([&] { return Sent(ClientOpcode::ContainerClose).size() == 2; }));
    EXPECT_EQ(Sent(ClientOpcode::ContainerOpcode74), std::vector<std::string>{"4a05"});
    EXPECT_EQ(Sent(ClientOpcode::ContainerClose).back(), "1005");
}

TEST_F(GameScreenContainerTest, AClosedWindowTakenForAnotherIndexShowsOnlyTheNewContent) {
    Container& corpse = Open(3, true);
    ASSERT_EQ(corpse.SlotAt(0)->GetId(), Coins);
    screen->CloseContainer(3);
    client.RunOneFrame();

    ContainerContent content;
    content.index = 6;
    content.title = "chest";
    content.slotCount = 2;
    screen->OpenContainer(std::move(content));
    client.RunOneFrame();
    Container* chest = screen->GetContainer(6);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest, &corpse) << "the closed window is taken again";
    EXPECT_EQ(screen->GetContainer(3), nullptr);
    EXPECT_EQ(gui->FindControl(Container::FirstWindowId + 2 * 3), nullptr);
    EXPECT_EQ(gui->FindControl(Container::FirstWindowId + 2 * 6), chest->GetDialog());
    EXPECT_NE(chest->ShownDialog(), nullptr);
    EXPECT_EQ(chest->GetShownTitle(), "chest");
    EXPECT_FALSE(chest->HasLootButton());
    EXPECT_EQ(chest->usedSlots, 2);
    EXPECT_EQ(chest->SlotAt(0)->GetId(), 0u) << "no item of the corpse";

    // Its close button closes the new index.
    ClickTitleButton(*chest, SideWindow::CloseButtonOffset);
    EXPECT_EQ(screen->GetContainer(6), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return !Sent(ClientOpcode::ContainerClose).empty(); }));
    EXPECT_EQ(Sent(ClientOpcode::ContainerClose).back(), "1006");
}

} // namespace

// A window the server fills again is laid out for its new slots, as one opened with them is: it
// may be pulled down to every row, and no further.
TEST_F(GameScreenContainerTest, ARefilledWindowIsLaidOutForItsNewSlots) {
    struct Case {
        int before;
        int after;
    };
    for (const Case& c : {Case{4, 40}, Case{40, 4}}) {
        SCOPED_TRACE(std::to_string(c.before) + " then " + std::to_string(c.after));
        screen->OpenContainer(Filled(7, c.after));
        client.RunOneFrame();
        const float fresh = screen->GetContainer(7)->GetDialog()->maxHeight;
        screen->CloseContainer(7);

        screen->OpenContainer(Filled(1, c.before));
        client.RunOneFrame();
        screen->OpenContainer(Filled(1, c.after));
        client.RunOneFrame();
        EXPECT_EQ(screen->GetContainer(1)->GetDialog()->maxHeight, fresh);
        screen->CloseContainer(1);
        client.RunOneFrame();
    }
}
