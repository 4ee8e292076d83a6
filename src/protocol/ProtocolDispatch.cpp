// The server message dispatcher: one switch over the server opcodes. An opcode whose handler
// does not exist (yet) is a protocol error, exactly as an unknown one is.
//   3, 15, 16, 18, 19, 22, 46, 89 world messages (ProtocolWorldMessages.cpp)
//   5, 9 map area (ProtocolMapArea.cpp)
//   6, 7, 8, 10, 96 creatures (ProtocolCreatures.cpp)
//   13 container open (ProtocolContainers.cpp)
//   17, 21, 100 animations (ProtocolAnimations.cpp)
//   1, 4, 11, 24, 30, 52, 56, 58, 64 chat, notice and social messages (ProtocolChatMessages.cpp)
//   25 latency probe (LatencyProbe.cpp)
//   26, 27, 38 buffs and conditions, party, action list (ProtocolPlayerStatus.cpp)
//   20, 98, 99 the player's figures and analyzer sessions (ProtocolPlayerStats.cpp)
//   12, 66, 73, 76 equipment, premium shop, hotkey, interface hint (ProtocolStoreMessages.cpp)
//   42, 50, 79, 82, 88 quests and the libraries (ProtocolLibrary.cpp)
//   80 bestiary (ProtocolBestiary.cpp)
//   85 item upgrade (ProtocolItemUpgrade.cpp)
//   72, 77, 83 tile sprite, screen effect and shop trade (ProtocolPresentation.cpp)
//   40, 41, 45, 47, 48, 51, 54, 65, 71 economy, house and hunting messages (ProtocolEconomy.cpp)
//   29, 44, 59, 63 single squares (ProtocolTiles.cpp)
//   49 item-type list (ProtocolItemTypes.cpp)
//   87 minimap markers (ProtocolMinimapMarker.cpp)
//   86 minimap areas (ProtocolMinimap.cpp)
//   68, 81 quest markers, tutorial steps (ProtocolGuidance.cpp)
//   23, 32, 33, 34, 36, 37, 84 trade and shop windows (ProtocolTradeMessages.cpp)
//   14, 28, 31, 39, 43, 53, 55, 57, 60, 61, 67, 69, 70, 97, 101 other windows (ProtocolWindowMessages.cpp)
//   35, 62 no content, no effect
//   78 compressed block (ProtocolCompressed.cpp)
#include "platform/SystemClock.h"
#include "protocol/Protocol.h"
#include "protocol/ServerOpcode.h"

// Inlined into the loop below, which runs it for every message.
[[gnu::always_inline]] inline bool Protocol::Dispatch(int opcode, NetMessage& message) {
    // Each handler reads its own payload from the shared message and returns nothing, so true
    // means only that the opcode had a case. Most cases just forward, and a problem inside a
    // handler doesn't show in this result. An opcode value without an enumerator is fine in the
    // cast and lands in default.
    switch (static_cast<ServerOpcode>(opcode)) {
    case ServerOpcode::EnterWorld:
        ParseEnterWorld(message);
        return true;
    case ServerOpcode::MapArea:
        ParseMapArea(message, false);
        return true;
    // Both map area opcodes share one parser. The flag is the only thing that tells it which of
    // the two arrived, because the opcode byte has already been consumed.
    case ServerOpcode::MapAreaMode1:
        ParseMapArea(message, true);
        return true;
    case ServerOpcode::Creature:
        ParseCreature(message);
        return true;
    case ServerOpcode::RemoveCreature:
        ParseRemoveCreature(message);
        return true;
    case ServerOpcode::CreatureStep:
        ParseCreatureStep(message);
        return true;
    case ServerOpcode::StepRefused:
        ParseStepRefused(message);
        return true;
    case ServerOpcode::ContainerOpen:
        ParseContainerOpen(message);
        return true;
    case ServerOpcode::Animations:
        ParseAnimations(message);
        return true;
    case ServerOpcode::Targets:
        ParseTargets(message);
        return true;
    case ServerOpcode::PathEffect:
        ParsePathEffect(message);
        return true;
    case ServerOpcode::MapMarkerItem:
        ParseMapMarkerItem(message);
        return true;
    case ServerOpcode::TileContent:
        ParseTileContent(message);
        return true;
    case ServerOpcode::RemoveThing:
        ParseRemoveThing(message);
        return true;
    case ServerOpcode::TileProgress:
        ParseTileProgress(message);
        return true;
    case ServerOpcode::MinimapMarker:
        ParseMinimapMarker(message);
        return true;
    // The marker list has no count: it runs until an x of 0xFFFF or the end of the message. Only a
    // leading byte of exactly 1 clears the old markers, so a 0 or a 2 adds to those already there.
    case ServerOpcode::QuestMarker:
        ParseQuestMarker(message);
        return true;
    case ServerOpcode::MinimapArea:
        ParseMinimapArea(message);
        return true;
    // The step is built in a member that the next such message overwrites, so without a game
    // screen a copy of it is posted. The highlighted list is cleared first, otherwise controls of
    // the previous step would stay in it.
    case ServerOpcode::TutorialOverlay:
        ParseTutorialOverlay(message);
        return true;
    case ServerOpcode::SpellCursor:
        ParseSpellCursor(message);
        return true;
    case ServerOpcode::CreatureAttack:
        ParseCreatureAttack(message);
        return true;
    case ServerOpcode::UseAnimation:
        ParseUseAnimation(message);
        return true;
    case ServerOpcode::StatusText:
        ParseStatusText(message);
        return true;
    case ServerOpcode::AnimatedText:
        ParseAnimatedText(message);
        return true;
    case ServerOpcode::WorldLight:
        ParseWorldLight(message);
        return true;
    case ServerOpcode::Disconnect:
        ParseDisconnect(message);
        return true;
    case ServerOpcode::ResumeWalk:
        ParseResumeWalk(message);
        return true;
    case ServerOpcode::ItemTypes:
        ParseItemTypes(message);
        return true;
    case ServerOpcode::ServerMessage:
        ParseServerMessage(message);
        return true;
    case ServerOpcode::ChannelMessage:
        ParseChannelMessage(message);
        return true;
    case ServerOpcode::OpenChannel:
        ParseOpenChannel(message);
        return true;
    case ServerOpcode::FriendEntry:
        ParseFriendEntry(message);
        return true;
    case ServerOpcode::BanRecord:
        ParseBanRecord(message);
        return true;
    case ServerOpcode::TipMessage:
        ParseTipMessage(message);
        return true;
    case ServerOpcode::Guild:
        ParseGuild(message);
        return true;
    case ServerOpcode::GuildList:
        ParseGuildList(message);
        return true;
    case ServerOpcode::OnlineList:
        ParseOnlineList(message);
        return true;
    // The one message handled by a member object instead of a Parse method. OnProbe gets the same
    // message and has to leave it at the next opcode like the others.
    case ServerOpcode::LatencyProbe:
        latencyProbe.OnProbe(message);
        return true;
    case ServerOpcode::Buffs:
        ParseBuffs(message);
        return true;
    case ServerOpcode::Party:
        ParseParty(message);
        return true;
    case ServerOpcode::ActionWindow:
        ParseActionWindow(message);
        return true;
    case ServerOpcode::Stats:
        ParseStats(message);
        return true;
    case ServerOpcode::DungeonState:
        ParseDungeonState(message);
        return true;
    case ServerOpcode::Analyzer:
        ParseAnalyzer(message);
        return true;
    case ServerOpcode::Equipment:
        ParseEquipment(message);
        return true;
    case ServerOpcode::PremiumShopData:
        ParsePremiumShopData(message);
        return true;
    case ServerOpcode::Hotkey:
        ParseHotkey(message);
        return true;
    case ServerOpcode::InterfaceHint:
        ParseInterfaceHint(message);
        return true;
    case ServerOpcode::QuestAndAchievementData:
        ParseQuestAndAchievementData(message);
        return true;
    case ServerOpcode::LibraryEntries:
        ParseLibraryEntries(message);
        return true;
    case ServerOpcode::TalentLibrary:
        ParseTalentLibrary(message);
        return true;
    case ServerOpcode::PetShop:
        ParsePetShop(message);
        return true;
    case ServerOpcode::PeopleLibrary:
        ParsePeopleLibrary(message);
        return true;
    case ServerOpcode::Bestiary:
        ParseBestiary(message);
        return true;
    // The handler compares the raw bytes of the page with those of the last one and raises
    // page.serial only when they differ. A page sent twice therefore keeps its serial, though the
    // window is shown the page both times.
    case ServerOpcode::MarketItems:
        ParseMarketItems(message);
        return true;
    // Despite the opcode's name, the entries fill the market history: time, item name, seller,
    // price and count, handed over through AddMarketHistory.
    case ServerOpcode::MarketOffers:
        ParseMarketOffers(message);
        return true;
    case ServerOpcode::MarketItemChoices:
        ParseMarketItemChoices(message);
        return true;
    // The auctions are read whatever the open flag says, since their bytes have to be consumed
    // before the next opcode. Flag and list then go to the window together.
    case ServerOpcode::HouseBidding:
        ParseHouseBidding(message);
        return true;
    case ServerOpcode::HouseManagement:
        ParseHouseManagement(message);
        return true;
    case ServerOpcode::LootDialog:
        ParseLootDialog(message);
        return true;
    // Mode 1 ends after the u16 task id, and the other modes go on with texts and two numbers. The
    // removal posted for mode 1 captures the id by value, because the shared record is overwritten
    // by the next kill counter message.
    case ServerOpcode::KillCounter:
        ParseKillCounter(message);
        return true;
    case ServerOpcode::SummonList:
        ParseSummonList(message);
        return true;
    // All three counts come before the first list, so the lists must be read in the order outfits,
    // hair styles, beards. Only outfits carry the extra byte, and the others get 0 there. A kind
    // above 4 becomes 0: 4 stays 4, 5 turns into 0.
    case ServerOpcode::OutfitWindow:
        ParseOutfitWindow(message);
        return true;
    case ServerOpcode::ItemUpgrade:
        ParseItemUpgrade(message);
        return true;
    case ServerOpcode::ScreenEffect:
        ParseScreenEffect(message);
        return true;
    case ServerOpcode::ShopTrade:
        ParseShopTrade(message);
        return true;
    case ServerOpcode::TileSprite:
        ParseTileSprite(message);
        return true;
    case ServerOpcode::TradeAmount:
        ParseTradeAmount(message);
        return true;
    case ServerOpcode::PlayerTradeOpen:
        ParsePlayerTradeOpen(message);
        return true;
    case ServerOpcode::PlayerTradeUpdate:
        ParsePlayerTradeUpdate(message);
        return true;
    case ServerOpcode::PlayerTradeClose:
        ParsePlayerTradeClose(message);
        return true;
    case ServerOpcode::ShopList:
        ParseShopList(message);
        return true;
    case ServerOpcode::ShopClose:
        ParseShopClose(message);
        return true;
    case ServerOpcode::ShopTradeClose:
        ParseShopTradeClose(message);
        return true;
    case ServerOpcode::ContainerClose:
        ParseContainerClose(message);
        return true;
    case ServerOpcode::ChannelList:
        ParseChannelList(message);
        return true;
    case ServerOpcode::BanWindowOpen:
        ParseBanWindowOpen(message);
        return true;
    case ServerOpcode::GroupCooldown:
        ParseGroupCooldown(message);
        return true;
    case ServerOpcode::Book:
        ParseBook(message);
        return true;
    case ServerOpcode::Cooldown:
        ParseCooldown(message);
        return true;
    case ServerOpcode::LoginDataEnd:
        ParseLoginDataEnd(message);
        return true;
    case ServerOpcode::GuildActionDone:
        ParseGuildActionDone(message);
        return true;
    case ServerOpcode::TutorialComplete:
        ParseTutorialComplete(message);
        return true;
    case ServerOpcode::Brewing:
        ParseBrewing(message);
        return true;
    case ServerOpcode::HumanCheck:
        ParseHumanCheck(message);
        return true;
    case ServerOpcode::Tutorial:
        ParseTutorial(message);
        return true;
    case ServerOpcode::PartyInvite:
        ParsePartyInvite(message);
        return true;
    case ServerOpcode::DungeonEntry:
        ParseDungeonEntry(message);
        return true;
    case ServerOpcode::HouseInfo:
        ParseHouseInfo(message);
        return true;
    // These two consist of the opcode byte alone. They still need a case that returns true:
    // through default they would raise a protocol error and the rest of the frame would be lost.
    case ServerOpcode::NoEffect35:
    case ServerOpcode::NoEffect62:
        return true;
    case ServerOpcode::Compressed:
        // A compressed message is refused while a compressed block is being worked through, so
        // blocks can't nest. The refusal takes the same error path as an unknown opcode.
        if (inCompressedBlock)
            return false;
        ParseCompressed(message);
        return true;
    default:
        // Messages carry no length that the loop could use to skip one. After an opcode without a
        // case the start of the next message is unknown, so the caller has to give up the rest of
        // the frame.
        return false;
    }
}

// Works through the messages of one frame, which follow each other without separators: one opcode
// byte, then whatever its handler reads. A handler that reads too much or too little makes the
// next opcode come from the wrong byte. previousOpcode is the opcode handled before this call's
// first message and serves only to describe errors and to be kept when the frame is left
// unfinished.
void Protocol::ParsePacket(NetMessage* message, int previousOpcode) {
    if (message->GetLength() == 0)
        return;
    // A frame that arrives after the connection has left the Connected state is dropped before
    // anything in it is read.
    if (connection->GetState() != ConnectionState::Connected)
        return;
    // The messages of one frame arrived together: they share one clock reading.
    SteadyClockHold arrival;
    while (message->GetRemaining() > 0) {
        // Taken before TakeMessageShare runs, so that it tells whether the frame was already
        // unfinished before this call and not what the call made of it.
        bool stopsHere = !unfinishedFrame;
        // The share is asked for before the opcode is read. When it is refused, the message still
        // stands at the start of an untouched message, and reading can go on from there.
        if (!TakeMessageShare()) {
            // Only the place that stops first records its opcode. If the frame was already marked
            // unfinished, the opcode kept earlier stays.
            if (stopsHere)
                unfinishedPreviousOpcode = previousOpcode;
            return;
        }
        int opcode = message->GetByte();
        if (!Dispatch(opcode, *message)) {
            // The text names the opcode handled before the refused one, then the read position and
            // the length. If opcode 9 came before and the reader stands at 41 of 120 bytes, it
            // says "Networking error (9 41 / 120)". No payload has been read at this point, so the
            // position is just past the refused opcode.
            OnError("Networking error (" + std::to_string(previousOpcode) + " " +
                    std::to_string(message->GetPosition()) + " / " + std::to_string(message->GetLength()) +
                    ")");
            return;
        }
        // Advanced only after a handled message, so the error text above still names the last good
        // opcode.
        previousOpcode = opcode;
        // Checked again after each message, because the handler may have run while the connection
        // ended. What is left of the frame is then discarded without an error.
        if (connection->GetState() != ConnectionState::Connected)
            return;
    }
}
