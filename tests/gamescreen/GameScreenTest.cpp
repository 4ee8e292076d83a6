// The game screen built inside the started client: what it owns, what it tells the world, and
// what its teardown leaves behind.
#include "gamescreen/GameScreen.h"

#include "DevServer.h"
#include "StartedClient.h"
#include "app/Main.h"
#include "dialogs/library_social/ConfirmDialog.h"
#include "engine/KWindow.h"
#include "gamescreen/StatusText.h"
#include "gamescreen/TipMessages.h"
#include "gamescreen/TutorialOverlay.h"
#include "gamescreen/WindowLayout.h"
#include "gui/GUIControl.h"
#include "gui/GUIDialog.h"
#include "gui/KGUI.h"
#include "panels/Actions.h"
#include "panels/BattleWindow.h"
#include "panels/CStatus.h"
#include "panels/Container.h"
#include "panels/FishingWindow.h"
#include "panels/Friends.h"
#include "panels/HouseSideWindow.h"
#include "panels/HuntAnalyzerWindow.h"
#include "panels/Inventory.h"
#include "panels/Minimap.h"
#include "panels/Party.h"
#include "panels/PartyAnalyzerWindow.h"
#include "panels/PartyInvite.h"
#include "panels/PetSideWindow.h"
#include "panels/SideColumn.h"
#include "panels/SideWindow.h"
#include "protocol/ClientOpcode.h"
#include "protocol/ContainerContent.h"
#include "settings/IniFile.h"
#include "settings/Options.h"
#include "settings/Settings.h"
#include "stores/PlayerStore.h"
#include "world/Creature.h"
#include "world/CreatureFlags.h"
#include "world/Map.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Tests the game screen from inside a started client, reaching into its windows, hooks and saved
// settings directly. Enter makes a screen through the client's app, Own puts a player creature on
// its map, and OpenBag opens a container; a test that checks saved placements calls them in that
// order, since placements are kept per character name. Screens are ended by PollConnection while
// no server is connected, which also writes their layout. The client and its options outlive a
// screen, so a second Enter in the same test reads back what the first one left.
class GameScreenTest : public testing::Test {
protected:
    // A fatal assertion in SetUp makes gtest skip the test body, so no test runs on a client that
    // failed to start.
    void SetUp() override { ASSERT_TRUE(client.Start()); }

    // Main's game screen, made as the world-entered message makes it.
    GameScreen* Enter(uint32_t mapRevision = 1) {
        client.App().EnterGame(static_cast<int>(mapRevision));
        return client.App().GetGameScreen();
    }

    // Opens container 0, a bag of eight slots, as the server's message does.
    static const Container* OpenBag(GameScreen& screen) {
        // The index is left at its default, and the lookup in slot 0 below relies on that default
        // being 0.
        ContainerContent bag;
        bag.title = "bag";
        bag.slotCount = 8;
        screen.OpenContainer(std::move(bag));
        return screen.GetContainer(0);
    }

    // Makes the named creature the player's own.
    static Creature* Own(GameScreen& screen, const std::string& name) {
        auto creature = std::make_unique<Creature>();
        creature->SetId(7);
        creature->SetName(name);
        // The raw pointer is taken before the move, because the map owns the creature from
        // AddCreature on. It stays usable only as long as the map keeps the creature.
        Creature* own = creature.get();
        // Set before the creature is added, so the map already holds 7 as the player's id when
        // creature 7 arrives.
        screen.map->ownCreatureId = 7;
        screen.map->AddCreature(std::move(creature));
        screen.map->GetLocalPlayer().SetCreature(own);
        return own;
    }

    // gtest builds a new fixture for each test, so options and saved files are carried between
    // screens of one test through this member.
    StartedClient client;
};

TEST_F(GameScreenTest, BuildsTheSideWindowsInTheirOrderAndOwnsTheWorldForItsLife) {
    GameScreen* screen = Enter(4321);
    EXPECT_EQ(screen->map->revision, 4321u);
    // The order here is the order of construction that the test pins down: adding or moving a side
    // window in the screen means changing this list too.
    const std::vector<SideWindow*> expected{screen->minimap,
                                            screen->actions,
                                            screen->inventory,
                                            screen->fishingWindow,
                                            screen->petSideWindow,
                                            screen->battleWindow,
                                            screen->houseSideWindow,
                                            screen->status,
                                            screen->friends,
                                            screen->party,
                                            screen->partyInvite,
                                            screen->huntAnalyzerWindow,
                                            screen->partyAnalyzerWindow};
    // The screen owns its windows through smart pointers; plain addresses are collected so that
    // both lists compare by identity.
    std::vector<SideWindow*> built;
    for (const auto& window : screen->sideWindows)
        built.push_back(window.get());
    EXPECT_EQ(built, expected);
    // The comparison above would also hold if a member and its entry in the list were both null,
    // so null is ruled out separately.
    for (SideWindow* window : expected)
        EXPECT_NE(window, nullptr);
    EXPECT_EQ(screen->chatPanelHeight, 138);
    EXPECT_FALSE(screen->IsFightMode());
    EXPECT_FALSE(screen->IsChatLineActive());
    // The tutorial overlay lies over every window.
    KGUI* gui = client.App().GetWindow()->GetGUI();
    // Calling back() on an empty list is undefined, hence the fatal check first.
    ASSERT_FALSE(gui->root->children.empty());
    EXPECT_EQ(gui->root->children.back(), screen->tutorialOverlay);
}

// Covers both sides of the change: the player's name is empty until an own creature exists, then
// the name and the window caption follow that creature.
TEST_F(GameScreenTest, TheOwnCreatureNamesTheWindowAndThePlayer) {
    GameScreen* screen = Enter();
    EXPECT_EQ(screen->GetPlayerName(), "");
    Own(*screen, "Aldric");
    EXPECT_EQ(client.App().GetWindow()->GetCaption(), "Talvrin Online (Aldric)");
    EXPECT_EQ(screen->GetPlayerName(), "Aldric");
}

TEST_F(GameScreenTest, WorldHooksReachTheStatusLineAndTheInventory) {
    GameScreen* screen = Enter();
    screen->map->hooks.showStatus("You are exhausted.");
    EXPECT_EQ(StatusText::Instance()->status.lines, std::vector<std::string>{"You are exhausted."});
    // The hook looks at the inventory when it is called: the same hook answers false now and true
    // once the conditions hold 14427, with nothing re-registered in between.
    EXPECT_FALSE(screen->map->hooks.isConfused());
    screen->inventory->conditions = {14427};
    EXPECT_TRUE(screen->map->hooks.isConfused());
}

TEST_F(GameScreenTest, EnragedAndEliteMonstersShowTheirHintOnceForGood) {
    GameScreen* screen = Enter();
    Options& options = *client.App().GetOptions();
    // The hints depend on these options being unset; had the enraged one been seen already, the
    // count of two tips below could not be reached.
    ASSERT_FALSE(options.ReadBool(Settings::SeenEnraged));
    auto add = [&](uint32_t id, uint32_t flags) {
        auto creature = std::make_unique<Creature>();
        creature->SetId(id);
        // The id shifts the square, so each creature stands on its own: id 20 gives x = 101 + 20 =
        // 121, the x expected of the first tip.
        creature->SetPosition({101 + static_cast<int>(id), 100, 7});
        creature->SetCreatureFlags(flags);
        screen->map->AddCreature(std::move(creature));
    };
    // Creatures 20 and 21 are both enraged, but only the first brings a tip. With the elite one
    // that makes two tips for three creatures.
    add(20, CreatureFlag::Enraged);
    add(21, CreatureFlag::Enraged);
    add(22, CreatureFlag::Elite);
    // A reference to the list the tips live in, not a copy; front is the older tip, back the
    // newer.
    const std::list<TipMessage>& tips = screen->tipMessages->GetTips();
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips.front().firstText, "enraged");
    EXPECT_EQ(tips.front().title, "Glowing enraged monsters are harder");
    EXPECT_EQ(tips.front().x, 121);
    EXPECT_EQ(tips.back().firstText, "elite");
    EXPECT_EQ(tips.back().text, "yield great experience and loot!");
    EXPECT_TRUE(options.ReadBool(Settings::SeenEnraged));
    EXPECT_TRUE(options.ReadBool(Settings::SeenElite));
}

TEST_F(GameScreenTest, WalkAndSpellCursorHooksSendTheirRequests) {
    struct Case {
        const char* name;
        std::function<void(WorldHooks&)> call;
        ClientOpcode opcode;
    };
    // A step carries its direction in the opcode itself, so direction 2 is expected as
    // WalkStepBase + 2, while a turn uses one opcode whatever its direction.
    const Case cases[] = {
        {"step east", [](WorldHooks& hooks) { hooks.sendWalkStep(2); },
         ClientOpcode(int(ClientOpcode::WalkStepBase) + 2)},
        {"turn", [](WorldHooks& hooks) { hooks.sendTurn(3); }, ClientOpcode::Turn},
        {"cast at the cursor", [](WorldHooks& hooks) { hooks.sendSpellCursorCast(1, -1); },
         ClientOpcode::SpellCursor},
    };
    DevServer server;
    // Connected before the screen is entered and the hooks run, so that their requests have a
    // server to arrive at.
    ASSERT_TRUE(client.ConnectTo(server));
    GameScreen* screen = Enter();
    for (const Case& c : cases) {
        c.call(screen->map->hooks);
        EXPECT_TRUE(client.PollUntilRequested(server, c.opcode)) << c.name;
    }
}

TEST_F(GameScreenTest, BeginnerHintsEndAtLevelFiveOrForStaff) {
    struct Case {
        int level;
        bool ownCreature;
        int walkThroughLevel;
        bool shows;
    };
    GameScreen* screen = Enter();
    Creature* own = Own(*screen, "Mira");
    // The cases sit on both sides of each limit: level 4 shows hints and 5 does not,
    // walkThroughLevel 3 shows them and 4 does not. Without an own creature only the level counts,
    // so level 1 shows them despite the 9, and level 30 does not.
    for (const Case& c : {Case{1, false, 9, true}, Case{4, true, 3, true}, Case{5, true, 0, false},
                          Case{1, true, 4, false}, Case{30, false, 9, false}}) {
        screen->playerStore->level = c.level;
        own->walkThroughLevel = c.walkThroughLevel;
        // Only the local player's pointer is cleared; the creature stays in the map, so writing to
        // own in later rounds remains valid.
        screen->map->GetLocalPlayer().SetCreature(c.ownCreature ? own : nullptr);
        EXPECT_EQ(screen->ShowsBeginnerHints(), c.shows) << c.level << " " << c.walkThroughLevel;
    }
}

TEST_F(GameScreenTest, AContainerReopenedInItsSlotReplacesTheOldWindow) {
    GameScreen* screen = Enter();
    // Counts are taken relative to the windows the screen is built with, so the test doesn't
    // depend on how many there are.
    size_t built = screen->sideWindows.size();
    screen->RegisterContainer(std::make_unique<Container>(0));
    screen->RegisterContainer(std::make_unique<Container>(3));
    auto again = std::make_unique<Container>(3);
    // Kept before the move, to tell the second window of slot 3 from the first, which is gone
    // after the next registration.
    Container* reopened = again.get();
    screen->RegisterContainer(std::move(again));
    // 255 is not accepted as a slot: the lookup finds nothing there and the window isn't kept.
    screen->RegisterContainer(std::make_unique<Container>(255));
    EXPECT_EQ(screen->GetContainer(3), reopened);
    EXPECT_EQ(screen->GetContainer(255), nullptr);
    // Four registrations leave two windows: slot 0 and the second window of slot 3.
    EXPECT_EQ(screen->sideWindows.size(), built + 2);
    EXPECT_EQ(screen->sideWindows.back().get(), reopened);
    // Slots 0 and 3 are taken, so the lowest free one is 1.
    EXPECT_EQ(screen->FreeContainerWindowSlot(), 1);

    screen->CloseContainer(3);
    // Closing slot 4, which holds nothing, must change nothing; the final count of built + 1 is
    // slot 0 alone.
    screen->CloseContainer(4);
    EXPECT_EQ(screen->GetContainer(3), nullptr);
    EXPECT_EQ(screen->sideWindows.size(), built + 1);
}

TEST_F(GameScreenTest, AContainerWindowComesBackWhereTheCharacterLeftIt) {
    KGUI* gui = client.App().GetWindow()->GetGUI();
    auto open = [&](const std::string& character) {
        GameScreen* screen = Enter();
        // The character must exist before the container is registered, since its name selects the
        // saved placement.
        Own(*screen, character);
        auto container = std::make_unique<Container>(2);
        // Enough slots to scroll.
        container->SetSlotCount(40);
        Container* kept = container.get();
        screen->RegisterContainer(std::move(container));
        return kept;
    };
    Container* first = open("Rin");
    GUIControl* window = gui->FindControl(first->GetWindowId());
    ASSERT_NE(window, nullptr);
    // Position and width are changed and the height is passed back as it was, so the comparison
    // after reopening covers just x, y, width and scroll.
    window->SetRect(40, 60, 200, window->height);
    first->SetScroll(3);
    client.App().PollConnection();
    ASSERT_EQ(client.App().GetGameScreen(), nullptr);

    Container* again = open("Rin");
    // Looked up again because the earlier control belonged to the screen that has just been torn
    // down.
    window = gui->FindControl(again->GetWindowId());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(std::make_tuple(window->x, window->y, window->requestedWidth), std::make_tuple(40, 60, 200));
    EXPECT_EQ(again->GetScroll(), 3);
    client.App().PollConnection();

    // Another character's windows start at their own places.
    Container* other = open("Mae");
    // 40 is the x saved for Rin; finding it here would mean that placements leak from one
    // character to another.
    EXPECT_NE(gui->FindControl(other->GetWindowId())->x, 40);
    EXPECT_EQ(gui->FindControl(other->GetWindowId())->requestedWidth, Container::DefaultWidth);
}

TEST_F(GameScreenTest, SavedHeightsBeyondWhatTheWindowsCanBeComeBackWithinTheirLimits) {
    struct Case {
        int saved;
        int friends;
        int battle;
        // A container's dialog height, and whether it comes back minimised.
        int container;
        bool minimized;
    };
    // The largest int must come back as each window's maximum and the smallest as its minimum. For
    // a container the smallest means the minimised height, and then it also counts as minimised.
    const Case cases[] = {
        {INT_MAX, Friends::MaxHeight, BattleWindow::MaxHeight, Container::MaxHeight, false},
        {INT_MIN, Friends::MinHeight, 208, SideWindow::MinimizedHeight, true},
    };
    Options& options = *client.App().GetOptions();
    for (const Case& c : cases) {
        // Written straight into the settings file object, past any limit the windows apply
        // themselves, and read when the next screen is entered.
        options.mainFile->SetInt("windows", "friendsheight", c.saved);
        options.mainFile->SetInt("windows", "battleheight", c.saved);
        // The columns minimise what does not fit; the last screen saved that.
        options.mainFile->SetBool("windows", "friendsminimized", false);
        // Cleared in each round, or the second round would start from what the first round's
        // teardown saved.
        options.mainFile->SetBool("windows", "battleminimized", false);
        options.containerFile->SetInt("containers Rin", "container0x", 0);
        // INT_MAX plus any positive height no longer fits an int, so this position also tests the
        // sums the columns make.
        options.containerFile->SetInt("containers Rin", "container0y", INT_MAX);
        options.containerFile->SetInt("containers Rin", "container0height", c.saved);
        GameScreen* screen = Enter();
        Own(*screen, "Rin");
        const Container* container = OpenBag(*screen);
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(std::make_tuple(screen->friends->GetDialog()->requestedHeight,
                                  screen->battleWindow->GetDialog()->requestedHeight,
                                  container->GetDialog()->requestedHeight, container->IsMinimized()),
                  std::make_tuple(c.friends, c.battle, c.container, c.minimized))
            << c.saved;
        // The columns stack and sum the heights every frame.
        screen->Update();
        // Ends this round's screen so that the next Enter builds its windows from the newly
        // written values.
        client.App().PollConnection();
        ASSERT_EQ(client.App().GetGameScreen(), nullptr);
    }
}

TEST_F(GameScreenTest, SavedPositionsFarBeyondTheScreenComeBackIntoTheColumns) {
    const char* const prefixes[] = {"minimap", "actions", "inventory", "status", "friends",
                                    "fishing", "pet",     "battle",    "hunt",   "partya"};
    // All four pairings of the extremes, so that x and y are tested out of range in the same and
    // in opposite directions.
    const std::pair<int, int> cases[] = {
        {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}};
    Options& options = *client.App().GetOptions();
    const int screenWidth = client.App().GetWindow()->GetWidth();
    for (const auto& [x, y] : cases) {
        for (const char* prefix : prefixes) {
            // Each key is the prefix with the axis appended, such as "minimapx" or "partyax".
            options.mainFile->SetInt("windows", std::string(prefix) + "x", x);
            options.mainFile->SetInt("windows", std::string(prefix) + "y", y);
        }
        options.containerFile->SetInt("containers Rin", "container0x", x);
        options.containerFile->SetInt("containers Rin", "container0y", y);
        GameScreen* screen = Enter();
        Own(*screen, "Rin");
        ASSERT_NE(OpenBag(*screen), nullptr);
        // The columns take a window at either edge, however far out, and stack it from the top.
        screen->Update();
        for (const auto& window : screen->sideWindows) {
            // Windows without a dialog or with a hidden one are passed over; the bounds are meant
            // for what is shown.
            const GUIDialog* dialog = window->GetDialog();
            if (!dialog || dialog->HasFlag(GUIControlFlag::Hidden))
                continue;
            EXPECT_GE(dialog->x, 0) << x << "," << y;
            EXPECT_LE(dialog->x + dialog->requestedWidth, screenWidth) << x << "," << y;
            // Only the top edge is checked; the test sets no limit on how far down a window may
            // lie.
            EXPECT_GE(dialog->y, 0) << x << "," << y;
        }
        client.App().PollConnection();
        ASSERT_EQ(client.App().GetGameScreen(), nullptr);
    }
}

TEST_F(GameScreenTest, FightModeTheWindowLayoutAndTheColumnsComeBackWithTheNextGameScreen) {
    GameScreen* screen = Enter();
    EXPECT_FALSE(screen->fightMode);
    screen->fightMode = true;
    // This toggles rather than sets, so the later check relies on the battle window starting out
    // not minimised.
    screen->battleWindow->ToggleMinimized();
    screen->rightColumn->SetWidth(200, 1280);
    // Teardown is what stores the three changes; the next screen is a new object and can know them
    // only from the saved settings.
    client.App().PollConnection();
    ASSERT_EQ(client.App().GetGameScreen(), nullptr);

    screen = Enter();
    EXPECT_TRUE(screen->fightMode);
    EXPECT_TRUE(screen->battleWindow->IsMinimized());
    EXPECT_EQ(screen->rightColumn->GetWidth(), 200);
}

// Runs two sessions in one client, the first without an own creature and the second with one, so
// that the container file can be seen to appear only because of the character.
TEST_F(GameScreenTest,
       TeardownClosesTheConfirmationUnansweredClearsTheGuiAndWritesTheContainersOfAnOwnCreature) {
    const std::string containerFile = client.Config().ConfigFolder() + "/containers.ini";
    // Without an own creature there is no character to keep placements for: no file.
    Enter()->RegisterContainer(std::make_unique<Container>(2));
    client.App().PollConnection();
    ASSERT_EQ(client.App().GetGameScreen(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(containerFile));

    GameScreen* screen = Enter();
    Own(*screen, "Aldric");
    screen->RegisterContainer(std::make_unique<Container>(2));
    // Captured by reference and set only by the dialog's confirm callback, so it shows whether
    // teardown answered the question instead of just closing it.
    bool confirmed = false;
    ConfirmDialog::Instance()->OpenWindow("Open Link", "Open it?", [&] { confirmed = true; });
    KGUI* gui = client.App().GetWindow()->GetGUI();
    // Makes sure the dialog was really open; otherwise its absence after teardown would prove
    // nothing.
    ASSERT_NE(gui->FindControl(ConfirmDialog::WindowId), nullptr);
    // An idle connection in game ends the session: Main deletes the game screen.
    client.App().PollConnection();
    ASSERT_EQ(client.App().GetGameScreen(), nullptr);
    EXPECT_EQ(gui->FindControl(ConfirmDialog::WindowId), nullptr);
    // Other controls may remain under the root, so the children are checked by type instead of
    // expecting an empty list.
    for (GUIControl* control : gui->root->children)
        EXPECT_EQ(dynamic_cast<TutorialOverlay*>(control), nullptr);
    EXPECT_FALSE(confirmed);
    EXPECT_TRUE(std::filesystem::exists(containerFile));
}

} // namespace
