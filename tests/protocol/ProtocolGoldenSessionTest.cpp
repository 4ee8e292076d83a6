// A recorded session through the real client: after the world entry the development server sends
// one message of every server opcode, as a server would over a session. The session stays up
// until the closing disconnect, each message's effect is in its store or window, and every
// request the client sent is one the server reads whole.
#include "DevServer.h"
#include "GameDialogsOf.h"
#include "GoldenSession.h"
#include "ProtocolTestPeer.h"
#include "RecordReader.h"
#include "StartedClient.h"
#include "WaitUntil.h"
#include "app/Main.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/items_economy/ActionWindow.h"
#include "dialogs/items_economy/BrewingDialog.h"
#include "dialogs/items_economy/DungeonWindow.h"
#include "dialogs/items_economy/HouseBiddingDialog.h"
#include "dialogs/items_economy/ItemUpgradeWindow.h"
#include "dialogs/items_economy/MarketWindow.h"
#include "dialogs/items_economy/OutfitWindow.h"
#include "dialogs/items_economy/RewardWindow.h"
#include "dialogs/items_economy/SummonMonsterDialog.h"
#include "dialogs/items_economy/TradeAmountDialog.h"
#include "dialogs/items_economy/TutorialCompleteDialog.h"
#include "dialogs/library_social/Book.h"
#include "dialogs/library_social/GmBanWindow.h"
#include "dialogs/library_social/GuildWindow.h"
#include "dialogs/library_social/HouseWindow.h"
#include "dialogs/library_social/HumanCheckDialog.h"
#include "dialogs/library_social/NoGuildDialog.h"
#include "dialogs/library_social/OpenChannelDialog.h"
#include "gamescreen/GameScreen.h"
#include "gamescreen/ScreenEffect.h"
#include "gamescreen/TutorialOverlay.h"
#include "gui/GUISelect.h"
#include "gui/KGUI.h"
#include "panels/Actionbox.h"
#include "panels/Buffs.h"
#include "panels/ExperienceCalculator.h"
#include "panels/HouseSideWindow.h"
#include "panels/Party.h"
#include "panels/PartyInvite.h"
#include "protocol/Protocol.h"
#include "protocol/ServerOpcode.h"
#include "stores/EquipmentStore.h"
#include "stores/HotkeyStore.h"
#include "stores/InterfaceHintStore.h"
#include "stores/LibraryStore.h"
#include "stores/MinimapStore.h"
#include "stores/PlayerStore.h"
#include "stores/PremiumShopStore.h"
#include "stores/QuestStore.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"
#include "world/Thing.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace {

// Puts the messages into one control request as a JSON array of hex strings, so the server is
// handed them together and in list order. Nothing here polls the client: a caller has to follow
// with a WaitUntil loop around PollConnection before it looks for an effect.
void Send(DevServer& server, const std::vector<GoldenMessage>& messages) {
    // Made an array from the start, because a default json value is null and an empty message list
    // would then be sent as null instead of [].
    nlohmann::json frames = nlohmann::json::array();
    for (const GoldenMessage& message : messages)
        frames.push_back(Hex(message.bytes));
    server.Control("game/send", nlohmann::json{{"frames", frames}}.dump());
}

} // namespace

// Gathers the opcodes of both golden lists and looks for gaps from 1 up to MaxServerOpcode. An
// opcode newly added below that limit fails here until a golden message is written for it or it is
// entered as unused.
TEST(ProtocolGoldenSessionTest, TheSessionHoldsEveryServerOpcode) {
    // A set, since several messages may share an opcode and one of them is enough.
    std::set<int> opcodes;
    for (const std::vector<GoldenMessage>& messages : {GoldenSession(), GoldenSessionEnds()})
        for (const GoldenMessage& message : messages)
            opcodes.insert(message.opcode);
    // The numbers that are no server opcodes.
    const std::set<int> unused = {2, 74, 75, 90, 91, 92, 93, 94, 95};
    // Gaps are collected and compared once at the end, so a single failure prints all of them. If
    // only opcode 38 had no message, the list would be {38}; 74 would be skipped because it is in
    // the unused set.
    std::vector<int> missing;
    for (int opcode = 1; opcode <= MaxServerOpcode; ++opcode)
        if (!unused.contains(opcode) && !opcodes.contains(opcode))
            missing.push_back(opcode);
    EXPECT_EQ(missing, std::vector<int>{});
}

// The protocol benchmark reads each message by the fields it was written in.
TEST(ProtocolGoldenSessionTest, EveryMessageIsExactlyTheFieldsItWasWrittenIn) {
    // Compares lengths only: a field left out of the list, or listed with another width, shows up
    // as a difference in size. The opcode is printed because the loop goes on after a mismatch.
    for (const std::vector<GoldenMessage>& messages : {GoldenSession(), GoldenSessionEnds()})
        for (const GoldenMessage& message : messages)
            EXPECT_EQ(RecordBytes::WireSize(message.fields), message.bytes.size()) << "opcode " << message.opcode;
}

// Runs in a fixed order: connect, enter the world, send the session, wait for its last effect,
// check stores and windows, then disconnect and read the server's log. The checks in the middle
// depend on the wait before them and on the session still being up.
TEST(ProtocolGoldenSessionTest, EveryMessageOfTheSessionLandsAndTheSessionStaysUp) {
    StartedClient client;
    ASSERT_TRUE(client.Start());
    DevServer server;
    ASSERT_TRUE(client.ConnectTo(server));
    client.App().EnterGame(1);
    GameScreen* screen = client.App().GetGameScreen();
    ASSERT_NE(screen, nullptr);
    // The channel list fills the Open Channel window only while it is open.
    screen->dialogs->OpenChannelWindow();

    Send(server, GoldenSession());
    // The predicate polls the connection itself, as the test has no other loop to do so. It waits
    // for the effect of the closing block, item 3105 in slot 6 of bar 1; messages are handled in
    // the order sent, so the earlier ones have then been read too. The bar is tested for null
    // because the first rounds may run before it exists.
    ASSERT_TRUE(WaitUntil([&] {
        client.App().PollConnection();
        const HotkeyStore::Bar* bar = screen->hotkeyStore->GetBar(1);
        return bar && bar->at(6).id == 3105;
    })) << "the compressed block at the end of the session";
    // Checked apart from the effects: the stores could be filled and the session still have
    // dropped or raised a message box afterwards.
    EXPECT_EQ(client.App().GetProtocol()->GetConnection().GetState(), ConnectionState::Connected);
    EXPECT_TRUE(client.Boxes().Boxes().empty());

    const PlayerStore& player = *screen->playerStore;
    EXPECT_EQ(player.health, 180);
    EXPECT_EQ(player.mana, 90);
    EXPECT_EQ(player.abilities.maxHealth, 200);
    EXPECT_EQ(player.level, 9);
    EXPECT_EQ(player.experience, 4200u);
    EXPECT_EQ(player.abilities.levelPercent, 60);
    EXPECT_EQ(player.goldTotal, 5000u);
    ASSERT_EQ(screen->buffs->GetBuffs().size(), 1u);
    EXPECT_EQ(screen->buffs->GetBuffs().front().name, "Haste");
    EXPECT_TRUE(screen->party->IsMember("Ann"));
    // 1.2 has no exact binary form, so the bonus is compared with a tolerance of a few rounding
    // steps.
    EXPECT_FLOAT_EQ(screen->party->sharing.bonus, 1.2f);
    const ActionWindow& actionWindow = *DialogsOf(*screen).actionWindow;
    // Sizes are asserted before an element is indexed, here and below, since reading [0] of an
    // empty vector is undefined and could crash the whole test run.
    ASSERT_EQ(actionWindow.GetSpells(true).size(), 1u);
    EXPECT_EQ(actionWindow.GetSpells(true)[0].name, "Light");
    ASSERT_EQ(actionWindow.GetSpells(false).size(), 1u);
    // The spell lists are filled while the window stays closed.
    EXPECT_FALSE(actionWindow.IsOpen());
    const std::vector<Quest> quests = screen->questStore->GetQuests();
    ASSERT_EQ(quests.size(), 1u);
    EXPECT_EQ(quests[0].name, "The Mill");
    ASSERT_EQ(screen->questStore->GetAchievements().size(), 1u);
    EXPECT_EQ(screen->questStore->GetPossiblePoints(), 300);
    EXPECT_EQ(screen->premiumShopStore->GetNobleCoins(), 30u);
    ASSERT_EQ(screen->premiumShopStore->GetOffers().size(), 1u);
    ASSERT_EQ(screen->minimapStore->questMarkers.size(), 1u);
    EXPECT_EQ(screen->minimapStore->questMarkers[0].secondText, "Grind corn");
    ASSERT_EQ(screen->tutorialOverlay->GetSteps().size(), 1u);
    EXPECT_EQ(screen->tutorialOverlay->GetSteps()[0].highlighted, std::vector<int>{20000});
    ASSERT_FALSE(screen->minimapStore->clusters.empty());
    EXPECT_EQ(screen->minimapStore->clusters[0].name, "camp");
    EXPECT_TRUE(client.App().GetProtocol()->initialLoad) << "the end of the login data";

    EXPECT_NE(screen->minimapStore->GetArea(15, 15, 7), nullptr) << "the minimap area";
    Thing* worn = screen->equipmentStore->GetSlot(0);
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->GetId(), 3031u);
    // The wait has already found bar 1, so it is used without a null check. Slot 5 holds 3031 next
    // to the 3105 in slot 6.
    EXPECT_EQ(screen->hotkeyStore->GetBar(1)->at(5).id, 3031);
    EXPECT_EQ(screen->interfaceHintStore->GetHintText(), "Loot the rat.");
    EXPECT_TRUE(player.dungeonTimer.active);
    EXPECT_EQ(player.dungeonTimer.durationSeconds, 600u);
    ASSERT_NE(ItemTypes::GetInstance().Get(3150), nullptr);
    EXPECT_EQ(ItemTypes::GetInstance().Get(3150)->name, "golden apple");

    const LibraryStore& library = *screen->libraryStore;
    ASSERT_EQ(library.GetSpells().size(), 1u);
    EXPECT_EQ(library.GetSpells()[0].name, "Light");
    ASSERT_TRUE(library.FindTalentTree(3).has_value());
    EXPECT_EQ(library.FindTalentTree(3)->tiers.at(0).talents.at(0).name, "Focus");
    ASSERT_EQ(library.GetPets().size(), 1u);
    EXPECT_EQ(library.GetPets()[0].name, "Cat");
    ASSERT_EQ(library.GetPeople().size(), 1u);
    EXPECT_EQ(library.GetPeople()[0].secondText, "Ferryman");
    EXPECT_NE(screen->gui->FindControl(ItemUpgradeWindow::WindowId), nullptr);

    const GameDialogs& dialogs = DialogsOf(*screen);
    // The list exists because the channel window was opened before the session was sent. The cast
    // gives null both for a missing control and for one of another type, so one assertion covers
    // both.
    auto* channels = dynamic_cast<GUISelect*>(screen->gui->FindControl(OpenChannelDialog::ListId));
    ASSERT_NE(channels, nullptr);
    ASSERT_EQ(channels->GetRowCount(), 2);
    EXPECT_EQ(channels->GetItem(0)->text, "Trade");
    EXPECT_EQ(channels->GetItem(1)->text, "Help");
    EXPECT_EQ(screen->partyInvite->inviterName, "Ann");
    EXPECT_EQ(dialogs.marketWindow->GetBankBalance(), 5000u);
    ASSERT_EQ(dialogs.marketWindow->GetHistory().size(), 1u);
    ASSERT_EQ(dialogs.marketWindow->GetCatalogue().size(), 1u);
    ASSERT_EQ(dialogs.houseBiddingDialog->GetHouses().size(), 1u);
    EXPECT_EQ(dialogs.houseWindow->GetHouse().name, "Meadow Hut");
    EXPECT_EQ(screen->houseSideWindow->GetFullTitle(), "Meadow Hut");
    ASSERT_FALSE(dialogs.rewardWindow->GetPages().empty());
    EXPECT_EQ(dialogs.rewardWindow->GetPages()[0].title, "Reward");
    ASSERT_EQ(screen->experienceCalculator->GetTasks().size(), 1u);
    EXPECT_EQ(screen->experienceCalculator->GetTasks()[0].name, "Rats");
    ASSERT_NE(dialogs.summonMonsterDialog->FindList(), nullptr);
    ASSERT_EQ(dialogs.summonMonsterDialog->FindList()->GetRowCount(), 1);
    ASSERT_EQ(dialogs.outfitWindow->GetOutfits().size(), 1u);
    EXPECT_EQ(client.App().GetProtocol()->tradeWindow, nullptr) << "the player trade was closed";
    EXPECT_EQ(screen->actionbox->cooldowns.groups.at(7).seconds, 30);
    EXPECT_TRUE(screen->actionbox->cooldowns.spells.contains(99));
    EXPECT_EQ(dialogs.book->GetPages().front(), "one");
    EXPECT_NE(screen->gui->FindWindow(GmBanWindow::WindowId), nullptr);
    // The window opened after the record empties only its status line.
    EXPECT_EQ(dialogs.gmBanWindow->GetRecord().comment, "Ann");
    EXPECT_EQ(dialogs.gmBanWindow->GetRecord().days, "spam");
    EXPECT_FALSE(dialogs.gmBanWindow->GetRecord().banned);
    EXPECT_EQ(dialogs.guildWindow->GetName(), "Millers");
    ASSERT_EQ(dialogs.guildWindow->GetMembers().size(), 1u);
    EXPECT_EQ(dialogs.guildWindow->GetMembers()[0].rankName, "Leader");
    // Completes the removal of the closed window at once, so that IsOpen is asked about the
    // finished state. The guild's name and members are checked before this step.
    screen->gui->FinishRemoval(GuildWindow::WindowId);
    EXPECT_FALSE(dialogs.guildWindow->IsOpen()) << "the guild list that follows closes the guild window";
    ASSERT_EQ(dialogs.noGuildDialog->GetGuilds().size(), 1u);
    EXPECT_NE(screen->gui->FindControl(NoGuildDialog::WindowId), nullptr);
    EXPECT_TRUE(dialogs.brewingDialog->IsOpen());
    EXPECT_NE(screen->gui->FindWindow(HumanCheckDialog::WindowId), nullptr);
    EXPECT_NE(screen->gui->FindWindow(TutorialCompleteDialog::WindowId), nullptr);
    auto* dungeon = dynamic_cast<DungeonWindow*>(screen->gui->FindWindow(DungeonWindow::WindowId));
    ASSERT_NE(dungeon, nullptr);
    EXPECT_EQ(dungeon->GetEntry().name, "Crypt");
    EXPECT_GE(screen->screenEffects->Size(), 1u);

    // Sent apart from the session, since the checks above need a live connection. Only the last of
    // the ending messages is used, as one connection can end just once.
    Send(server, {GoldenSessionEnds().back()});
    ASSERT_TRUE(WaitUntil([&] {
        client.App().PollConnection();
        return client.App().GetProtocol()->GetConnection().GetState() != ConnectionState::Connected;
    })) << "the disconnect ends the session";
    EXPECT_TRUE(client.Boxes().Boxes().empty()) << "without an error";

    nlohmann::json log = nlohmann::json::parse(server.Control("game/log"))["requests"];
    // Without this an empty log would pass, because the loop below would check nothing.
    ASSERT_FALSE(log.empty());
    // Each entry must carry a name key, since the const operator[] may not be used on an absent
    // one; a null name fails the check. The keys "truncated" and "extra" may be absent and then
    // count as false and empty, which means the request was read to its exact end.
    for (const nlohmann::json& request : log) {
        EXPECT_FALSE(request["name"].is_null()) << request.dump();
        EXPECT_FALSE(request.value("truncated", false)) << request.dump();
        EXPECT_EQ(request.value("extra", ""), "") << request.dump();
    }
}
