#pragma once
#include "platform/TerminationSignals.h"
#include "protocol/ActionRecord.h"
#include "protocol/BestiaryTables.h"
#include "protocol/Buff.h"
#include "protocol/ChatMessage.h"
#include "protocol/ConnectionWorker.h"
#include "protocol/ContainerContent.h"
#include "protocol/EconomyRecords.h"
#include "protocol/FriendEntry.h"
#include "protocol/ItemUpgradeRecords.h"
#include "protocol/KeptScreenWork.h"
#include "protocol/KillTask.h"
#include "protocol/LatencyProbe.h"
#include "protocol/NetMessage.h"
#include "protocol/PartyRecords.h"
#include "protocol/PostedWork.h"
#include "protocol/RequestRecords.h"
#include "protocol/SocialRecords.h"
#include "protocol/StatsBlocks.h"
#include "protocol/TipMessage.h"
#include "protocol/TutorialStep.h"
#include "protocol/WindowRecords.h"
#include "protocol/WornItems.h"
#include "stores/LibraryRecords.h"
#include "stores/QuestStore.h"
#include "stores/StoreRequests.h"
#include "world/Position.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class ChatPort;
class EconomyWindowPort;
struct EquipmentInfo;
struct ItemDetails;
class Map;
struct Outfit;
class ProtocolHost;
class Thing;
class Tile;
class TradeWindow;

// The game-server protocol: holds what the enter-game request needs, owns the connection, and
// once a frame drives it, sends the enter-game request when it comes up, shows its progress and
// failures, and dispatches every received message. Request builders are the Send members,
// handlers the Parse members.
class Protocol : public StoreRequests {
public:
    // One update dispatches at most this many received messages, none once 40 ms have passed
    // (within a frame the time is looked at every few messages), and none once termination is
    // asked for; the rest waits for the next
    // update, so that a flood from the server leaves the window drawing and answering.
    static constexpr int MaxMessagesPerUpdate = 1000;

    explicit Protocol(ProtocolHost& host) : host(host) {}

    // Starts connecting to the hosts in order and shows the "Connecting" box; nothing an earlier
    // connection sent waits for the game screen any longer. Returns true.
    bool ConnectGameWorld(const std::vector<std::string>& hosts, uint16_t port);
    // Once a frame. False means the game session is over.
    bool Update();
    int GetLatency() const { return latencyProbe.GetLatency(); }
    bool IsLatencyGood() const;
    // A protocol error: warning box "Networking Error", disconnect, crash-report event.
    void OnError(const std::string& text);
    // Dropped while no game session runs: before the enter-game request has gone out on the
    // connection, or once the connection is lost.
    void SendMessage(const NetMessage& message) { QueueRequest(message); }
    // Reads one message as opcode-led parts until it is used up, the connection ends, an opcode
    // has no handler, or (within an update) the update's share of messages is spent. A resumed
    // frame passes the opcode dispatched before its stop, which an error text names.
    void ParsePacket(NetMessage* message, int previousOpcode = 0);
    // Whether a received frame is partly dispatched and goes on at the next update.
    bool HasUnfinishedFrame() const { return unfinishedFrame; }

    void SetLoginTicket(const std::string& ticket) { loginTicket = ticket; }
    void SetCharacterName(const std::string& name) { characterName = name; }
    ConnectionWorker& GetConnection() { return *connection; }

    // Requests: entering
    void SendEnterGame(const std::string& ticket, const std::string& name);
    void SendLogout();
    // Requests: movement (directions 1 to 8)
    void SendWalkStep(int direction);
    void SendTurn(int direction);
    void SendWalkPath(const std::vector<int>& steps, int x, int y, int z);
    // Requests: combat and spells (creature id 0 means none, 1 unchanged)
    void SendAttack(uint32_t attack, uint32_t follow);
    void SendCastSpell(int spell, const std::string& words, int flag);
    void SendSpellCursorCancel();
    void SendSpellCursorCast(int dx, int dy);
    // Requests: chat
    void SendTalk(const std::string& text, const std::string& channel);
    void SendOpenChannel(int kind, const std::string& name);
    void SendCloseChannel(int kind, const std::string& name);
    void SendChannelListRequest();
    // Requests: items, containers and tiles
    void SendMoveThing(const Position& from, const Position& to, int count);
    // The container window slot sent is the lowest free one of the game screen's first 20.
    void SendUseThing(const Position& position, uint32_t item);
    void SendContainerClose(int index);
    void SendLook(const Position& position);
    void SendContainerOpcode39(int index);
    void SendContainerOpcode74(int index);
    void SendTileAction(const Position& position);
    void SendItemEdit(const Position& position, const std::string& label, const std::string& autoloot);
    void SendSlotAction(const Position& position);
    // Requests of windows, social functions, the economy and services. Ids come from the server
    // and travel as given; a request whose fields do not all fit (a list longer than its count
    // field holds, or more than one message) is not sent, and the refusal is logged.
    //
    // Character, library and status windows
    void SendSetOutfit(const Outfit& outfit);
    // Asks for the outfit window.
    void SendOpcode50();
    // quiet true asks only for the action lists; false also opens the "Select Action" window.
    // Kept for the answer once the request is queued.
    void SendActionWindowRequest(bool quiet);
    bool GetActionWindowRequest() const { return actionWindowRequest; }
    void SendQuestLogRequest();
    void SendSpellLibraryRequest();
    static constexpr int TalentCount = 30;
    void SendTalentPoints(const std::array<int, TalentCount>& values);
    void SendTalentsReset();
    // kind is the server opcode of the expected answer.
    void SendDataRequest(int kind, int argument) override;
    void SendDataRequestKind(int kind);
    // A bestiary monster boost: kind, currency item id, duration (0 one hour, 1 two), button.
    void SendLibraryOpcode81(const std::string& monster, int kind, int currency, int duration,
                             int button) override;
    void SendDetailsRequest(int id);
    void SendStatusOpcode90();
    // Pages of the text are separated by "|". False, with nothing sent, when the text does not
    // fit one request (a string holds at most 65,535 bytes), so that the book can say so.
    bool SendBookText(const Position& position, const std::string& text, int item);
    // Sends nothing for no areas, and nothing while the latency is bad or 1,000 ms and above.
    void SendMinimapMarker(const std::vector<MinimapAreaKey>& areas);
    // Social and game-master tools (kind 0 friend, 1 foe)
    void SendAddFriend(const std::string& name, int kind);
    void SendRemoveFriend(const std::string& name, int kind);
    // action 0 invites, 1 removes.
    void SendPartyAction(const std::string& name, int action);
    // Makes the named member the party leader.
    void SendPartyLeave(const std::string& name);
    void SendGuildWindowRequest();
    void SendReport(const std::string& text);
    void SendBanStatusRequest(const std::string& name);
    // warning is 0 or 1; rule is the broken rule's digit.
    void SendBanishPlayer(const std::string& name, int days, const std::string& comment, int warning,
                          const std::string& rule);
    void SendUnban(const std::string& name);
    void SendSummonMonster(const std::string& name);
    void SendOnlineListRequest();
    // Guild management (each answered by the guild's acknowledgement)
    void SendGuildSub1(const std::string& text);
    void SendGuildInvite(const std::string& name);
    void SendGuildKick(uint32_t member);
    void SendGuildCreate(const std::string& name);
    void SendGuildJoin(uint32_t guild);
    void SendGuildSetTitle(uint32_t member, const std::string& title, uint32_t rank);
    void SendGuildDeclareWar(const std::string& guild, uint32_t days, uint32_t fee, int loyalty);
    void SendGuildAcceptWar(uint32_t war);
    void SendGuildEndWar(uint32_t war);
    // permission 0 member, 1 vice-leader, 2 leader.
    void SendGuildSub10(int permission, const std::string& rank);
    void SendGuildSub11(uint32_t rank);
    // step -1 one place up, +1 one place down.
    void SendGuildChangeRank(uint32_t member, int step);
    // Trade with non-player characters and players
    void SendNpcTrade(int item, uint32_t amount, int flag);
    // The selected positions in runs of 512, then the closing message; more than 65,535
    // positions send nothing.
    void SendShopTradeSell(int item, uint32_t price, int count, const std::vector<uint32_t>& ids);
    void SendShopSelect(uint32_t offer, int flag);
    void SendShopListOpcode53(uint32_t value);
    // An action of the player trade window; the offer position goes only when not negative.
    void SendTradeAction(int action, int position);
    // Market
    void SendMarketOpcode42();
    void SendMarketSellOffer(uint32_t offer, int item, uint32_t amount, int flag, const Position& position);
    void SendMarketBuyOffer(uint32_t offer, int item, uint32_t amount);
    void SendMarketTradeSub0(int item, float price, uint32_t amount, int tier);
    void SendMarketTradeSub1(const Thing& thing, float price, uint32_t amount);
    void SendMarketOpcode45(uint32_t value, const std::string& text);
    void SendMarketOpcode46(uint32_t offer);
    // Premium shop, noble coins and houses
    void SendPremiumShopRequest() override;
    void SendPremiumShopBuy(uint32_t offer);
    // Noble coins bought for gold: only 1 to 10,000; any other count sends nothing.
    void SendLibraryOpcode75(int count) override;
    void SendHouseSettings(const HouseSettings& settings);
    void SendHouseBid(uint32_t house, uint32_t bid);
    void SendHouseAbandon();
    void SendHouseAddPerson(const std::string& name, uint32_t value);
    void SendHouseRemovePerson(uint32_t id);
    void SendHouseLock(int state);
    // Crafting, pets, dungeons and analyzers
    void SendBrewPotion(int size, int recipe, int amount);
    void SendBrewingCollect();
    // The low byte of each lock index travels; more than 255 locks send nothing.
    void SendItemUpgrade(int item, const Position& place, const std::vector<int>& locks);
    void SendItemUpgradeSub1();
    void SendItemUpgradeSub2();
    // command 1 to 5.
    void SendPetCommand(int command);
    void SendPetShopSelect(const std::string& name);
    void SendDungeonSelect(int choice);
    void SendHuntAnalyzerStart();
    void SendHuntAnalyzerReset();
    void SendPartyAnalyzerStart();
    void SendPartyAnalyzerReset();

    // Shared records
    // One item details record into the thing; with a null thing the record is read and dropped.
    static void ParseItemDetails(NetMessage& message, Thing* thing);
    static ItemDetails ReadItemDetails(NetMessage& message);
    // The same into a record that keeps its strings' room; every field is set.
    static void ReadItemDetails(NetMessage& message, ItemDetails& details);
    static void ParseItemAttributes(NetMessage& message, EquipmentInfo& info);

    // Cleared by the world entry, set by the end of the login data: while it is clear, container
    // windows the server opens take their saved place.
    bool initialLoad = false;
    // The open player-trade window, owned; null while no trade is open.
    TradeWindow* tradeWindow = nullptr;

private:
    // Queues a built request; one that lost a field to the message's bounds is logged instead.
    // Whether the request was queued: none is while no session runs.
    bool QueueRequest(const NetMessage& message);
    // A request of the opcode followed by these bytes (none for a request without fields); whether
    // it was queued.
    bool SendBytes(ClientOpcode opcode, std::initializer_list<int> bytes = {});
    bool Dispatch(int opcode, NetMessage& message);
    // The received frames in arrival order, an unfinished one first, within the update's share.
    void DispatchReceived();
    // Whether the update's share is spent; counts one message when it is not. Asked before every
    // message, so the common answer is inline: a run of up to TimeCheckInterval messages is taken
    // from the share at once, and the count and the clock are looked at only when a run is used
    // up, so that a frame of many costly messages also stops when the update's time is up. A
    // clock reading costs as much as a cheap message's handling: one in 64 keeps that small, and
    // 64 messages of bounded work overshoot the update's 40 ms by little. The termination request
    // is one load, looked at before every message: none is dispatched after it.
    bool TakeMessageShare() {
        if (messagesInRun > 0 && !TerminationRequested()) {
            --messagesInRun;
            return true;
        }
        return TakeMessageRun();
    }
    static constexpr int TimeCheckInterval = 64;
    // Takes the next run from the share and counts its first message; StopDispatching when the
    // share or the update's time is spent or termination is asked for.
    bool TakeMessageRun();
    // Notes where dispatching stopped, to go on there at the next update. Always false.
    bool StopDispatching();
    void ParseCompressed(NetMessage& message);
    // The game screen's map, or null before the world is entered. Handlers read every field
    // without one and act on nothing.
    Map* GetMap();
    // World messages
    void ParseEnterWorld(NetMessage& message);
    void ParseStatusText(NetMessage& message);
    void ParseAnimatedText(NetMessage& message);
    void ParseTargets(NetMessage& message);
    void ParseWorldLight(NetMessage& message);
    void ParseDisconnect(NetMessage& message);
    void ParseResumeWalk(NetMessage& message);
    void ParseSpellCursor(NetMessage& message);
    // Tiles
    void ParseTileContent(NetMessage& message);
    void ParseRemoveThing(NetMessage& message);
    void ParseMapMarkerItem(NetMessage& message);
    void ParseTileProgress(NetMessage& message);
    // Creatures
    void ParseRemoveCreature(NetMessage& message);
    void ParseCreatureStep(NetMessage& message);
    void ParseStepRefused(NetMessage& message);
    void ParseCreatureAttack(NetMessage& message);
    // Animations
    void ParseAnimations(NetMessage& message);
    void ParsePathEffect(NetMessage& message);
    void ParseUseAnimation(NetMessage& message);
    // World and container messages
    // mode is false for opcode 5, true for 9 (the player moved by other means than a step).
    void ParseMapArea(NetMessage& message, bool mode);
    // One square of a map area; skip receives the squares after it that are left as they are.
    // False once the message is used up: nothing after that is acted on.
    bool ParseSquare(NetMessage& message, Map* map, Position square, int& skip);
    // The stand-alone creature message: its position comes first.
    void ParseCreature(NetMessage& message);
    // A creature record inside a map area, whose square gives the position; tile is the
    // square's tile, null off the map window.
    void ParseCreature(NetMessage& message, Map* map, Tile* tile, Position square);
    void ParseContainerOpen(NetMessage& message);
    // A minimap area, for the minimap store
    void ParseMinimapArea(NetMessage& message);
    void ParseMinimapMarker(NetMessage& message);
    // Quest markers and tutorial steps
    void ParseQuestMarker(NetMessage& message);
    void ParseTutorialOverlay(NetMessage& message);
    void ParseItemTypes(NetMessage& message);
    // Player status messages
    void ParseBuffs(NetMessage& message);
    void ParseParty(NetMessage& message);
    void ParseActionWindow(NetMessage& message);
    // The player's own figures
    void ParseStats(NetMessage& message);
    void ParseDungeonState(NetMessage& message);
    void ParseAnalyzer(NetMessage& message);
    // Messages of the small stores
    void ParseEquipment(NetMessage& message);
    void ParsePremiumShopData(NetMessage& message);
    void ParseHotkey(NetMessage& message);
    void ParseInterfaceHint(NetMessage& message);
    // Library and quest messages
    void ParseQuestAndAchievementData(NetMessage& message);
    void ParseLibraryEntries(NetMessage& message);
    void ParseTalentLibrary(NetMessage& message);
    void ParsePetShop(NetMessage& message);
    void ParsePeopleLibrary(NetMessage& message);
    void ParseBestiary(NetMessage& message);
    // Economy, house and hunting messages
    // The game screen's economy windows, or null before the world is entered.
    EconomyWindowPort* GetEconomyWindows();
    void ParseMarketItems(NetMessage& message);
    void ParseMarketOffers(NetMessage& message);
    void ParseMarketItemChoices(NetMessage& message);
    void ParseHouseBidding(NetMessage& message);
    void ParseHouseManagement(NetMessage& message);
    void ParseLootDialog(NetMessage& message);
    void ParseKillCounter(NetMessage& message);
    void ParseSummonList(NetMessage& message);
    void ParseOutfitWindow(NetMessage& message);
    void ParseItemUpgrade(NetMessage& message);
    // Screen effect, shop trade and tile sprite messages
    void ParseScreenEffect(NetMessage& message);
    void ParseShopTrade(NetMessage& message);
    void ParseTileSprite(NetMessage& message);
    // Chat, notice and social messages
    void ToChat(PostedWork<ChatPort&> work);
    void ParseServerMessage(NetMessage& message);
    void ParseChannelMessage(NetMessage& message);
    void ParseOpenChannel(NetMessage& message);
    void ParseTipMessage(NetMessage& message);
    void ParseFriendEntry(NetMessage& message);
    void ParseOnlineList(NetMessage& message);
    void ParseBanRecord(NetMessage& message);
    void ParseGuild(NetMessage& message);
    void ParseGuildList(NetMessage& message);
    // Trade and shop windows (ProtocolTradeMessages.cpp)
    void ParseTradeAmount(NetMessage& message);
    void ParsePlayerTradeOpen(NetMessage& message);
    void ParsePlayerTradeUpdate(NetMessage& message);
    void ParsePlayerTradeClose(NetMessage& message);
    void ParseShopList(NetMessage& message);
    void ParseShopClose(NetMessage& message);
    void ParseShopTradeClose(NetMessage& message);
    // Other window messages (ProtocolWindowMessages.cpp)
    void ParseContainerClose(NetMessage& message);
    void ParseChannelList(NetMessage& message);
    void ParseBanWindowOpen(NetMessage& message);
    void ParseGroupCooldown(NetMessage& message);
    void ParseBook(NetMessage& message);
    void ParseCooldown(NetMessage& message);
    void ParseLoginDataEnd(NetMessage& message);
    void ParseGuildActionDone(NetMessage& message);
    void ParseTutorialComplete(NetMessage& message);
    void ParseBrewing(NetMessage& message);
    void ParseHumanCheck(NetMessage& message);
    void ParseTutorial(NetMessage& message);
    void ParsePartyInvite(NetMessage& message);
    void ParseDungeonEntry(NetMessage& message);
    void ParseHouseInfo(NetMessage& message);

    std::string loginTicket;
    std::string characterName;
    LatencyProbe latencyProbe{this};
    // Output of compressed blocks; what it holds must fit into one message.
    std::vector<uint8_t> decompressionBuffer = std::vector<uint8_t>(NetMessage::Capacity);
    std::unique_ptr<ConnectionWorker> connection = std::make_unique<ConnectionWorker>();
    // Each received frame in turn, while it is dispatched.
    std::unique_ptr<NetMessage> received = std::make_unique<NetMessage>();
    ProtocolHost& host;
    bool enterGameSent = false;
    // A chat line read before there is a game screen, which takes it along to wait.
    ChatMessage chatLine;
    // The tip being read, kept for its strings' room as the chat line is.
    TipMessage tipLine;
    // The lists of the social and channel-list messages being read, kept likewise; each holds
    // at most what one message carries (a count of one byte, or two for friends and the online
    // list, whose rows stop at MaxOnlineListRows).
    std::vector<FriendEntry> friendEntries;
    std::vector<OnlineListRow> onlineRows;
    GuildData guildRecord;
    std::vector<GuildListEntry> guildListEntries;
    std::vector<std::string> channelNames;
    // The inviter of the party invitation and the tutorial step being read, kept likewise.
    std::string partyInviter;
    TutorialStep tutorialStep;
    // The lists of the quest and library messages being read, kept likewise: the store work
    // borrows them and hands them back. Each holds at most what its store keeps.
    std::vector<Quest> questRecords;
    std::vector<Achievement> achievementRecords;
    std::vector<SpellInfo> spellRecords;
    std::vector<TalentTree> talentRecords;
    std::vector<PetInfo> petRecords;
    std::vector<PersonInfo> peopleRecords;
    // The lists of the buffs message being read, kept for their room; at most 255 entries each.
    std::vector<int> buffConditions;
    std::vector<Buff> buffEntries;
    // The equipment message being read.
    WornItems wornItems;
    // The spells of the action list being read, kept for their room; at most one per two bytes of
    // a message, as each starts with its id.
    std::vector<ActionRecord> actionRecords;
    // The members of the party message being read, kept for their room; at most 255.
    std::vector<PartyMember> partyMembers;
    // The container message being read; at most ContainerContent::MaxItems items.
    ContainerContent containerContent;
    // The statistics message being read; its pet conditions hold at most what one message carries.
    StatsBlocks statsBlocks;
    // The bytes of the minimap area being read, kept for their room and lent to the store work;
    // at most one message's.
    std::vector<uint8_t> minimapAreaBytes;
    // The waypoints of the path effect being read, kept for their room: missiles come often.
    std::vector<Position> pathWaypoints;
    // The text of the animated text being read, kept for its room: damage numbers come often.
    std::string animatedText;
    // The status text being read, kept for its room.
    std::string statusText;
    // The records of the market, house, summon and outfit messages being read, kept for their
    // room and lent to their windows; each list holds at most what one message carries.
    MarketItemsPage marketPage;
    // The bytes the market page was read from, to tell the same page sent again.
    std::vector<uint8_t> marketPageBytes;
    std::vector<MarketHistoryEntry> marketHistory;
    std::vector<MarketItemChoice> marketItemChoices;
    std::vector<HouseAuction> houseAuctions;
    HouseManagement houseRecord;
    std::vector<SummonEntry> summonEntries;
    OutfitChoices outfitChoices;
    // The loot dialog, enchanting data, task, dungeon and house text being read, kept likewise
    // inside the work posted with them; the owned counts are the enchanting data's lookup, in
    // item id order.
    LootDialogWork lootDialog;
    ItemUpgradeWork itemUpgrade;
    std::vector<ItemUpgradeOwned> itemUpgradeOwned;
    KillCounterRecord killCounter;
    KillTaskWork killTask;
    DungeonWork dungeon;
    HouseInfoWork houseInfo;
    // The trade state and shop offers being read, kept likewise; at most MaxItems items per offer
    // and MaxShopOffers offers.
    PlayerTradeState tradeState;
    std::vector<ShopOffer> shopOffers;
    // The trade partner's name and the ban record being read, kept likewise.
    std::string tradePartner;
    BanRecord banRecord;
    // Kept from one full bestiary load to the next, across games.
    BestiaryTables bestiaryTables;
    // The last action-window request asked only for the lists; the answer reads and clears it.
    bool actionWindowRequest = false;
    // Set while the content of a compressed block is dispatched; another block inside it is an error.
    bool inCompressedBlock = false;
    // Messages the running update may still dispatch beyond the run taken (messagesInRun of them
    // still to go); outside an update there is no limit.
    int messagesLeft = std::numeric_limits<int>::max();
    int messagesInRun = 0;
    // When the running update's time for received messages is up (never outside an update).
    int64_t dispatchDeadline = std::numeric_limits<int64_t>::max();
    // `received` holds the rest of a frame (or of a compressed block's content, when
    // `unfinishedInBlock`) that the last update left.
    bool unfinishedFrame = false;
    bool unfinishedInBlock = false;
    // The opcode dispatched last before the stop, for the error text of the resumed part.
    int unfinishedPreviousOpcode = 0;
};
