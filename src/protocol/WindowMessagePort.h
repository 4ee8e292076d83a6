#pragma once
#include "protocol/BrewingRecord.h"
#include "protocol/DungeonRecords.h"
#include "protocol/SocialRecords.h"
#include "protocol/WindowRecords.h"

#include <string>
#include <vector>

class TradeWindow;

// The dialogs that window and social messages open and fill: trades, shops, books, brewing,
// tutorials, dungeons, the channel list, the game masters' tools and the guild windows. The game
// screen's dialogs implement it; a dialog whose window is not built yet keeps what it is given.
class WindowMessagePort {
public:
    virtual ~WindowMessagePort() = default;
    // The "Trade Item" window asks how many to buy or sell.
    virtual void OpenTradeAmount(const TradeAmountOffer& offer) = 0;
    // The open-channel dialog's list becomes these names.
    virtual void SetChannelList(const std::vector<std::string>& names) = 0;
    virtual void OpenBanWindow() = 0;
    // The protocol holds the player trade window; these make, fill and delete the window it
    // holds. A new trade replaces the open window; without one an update changes nothing. The
    // window takes the state and leaves the one it had in its place, for the next message to
    // refill.
    virtual void OpenPlayerTrade(TradeWindow*& held, const std::string& partner) = 0;
    virtual void UpdatePlayerTrade(TradeWindow* held, PlayerTradeState& state) = 0;
    virtual void ClosePlayerTrade(TradeWindow*& held) = 0;
    // The shop list opens with these offers, or empty.
    virtual void OpenShopList(const std::vector<ShopOffer>& offers) = 0;
    // The "Trade Item" window closes and the shop list hides.
    virtual void CloseShop() = 0;
    virtual void OpenBook(const BookRecord& book) = 0;
    // The guild window's buttons act again.
    virtual void EndGuildWait() = 0;
    virtual void OpenTutorialComplete() = 0;
    virtual void OpenBrewing(const PlayerBrewingData& data) = 0;
    virtual void SetBrewingState(const BrewingState& state) = 0;
    // kind 0 or 1.
    virtual void OpenHumanCheck(int kind) = 0;
    virtual void ShowTutorialPage(int page) = 0;
    virtual void OpenDungeonWindow(const DungeonEntry& entry) = 0;
    virtual void CloseDungeonWindow() = 0;
    // The online list, while its window is open: emptied first when clear (keeping the selected
    // place), then the rows appended, then the selected place shown again.
    virtual void UpdateOnlineList(bool clear, const std::vector<OnlineListRow>& rows) = 0;
    // The ban tool keeps the record of the character asked about; it opens nothing.
    virtual void SetBanRecord(const BanRecord& record) = 0;
    // The guild window takes the guild whole and opens (or refreshes); the no-guild dialog closes.
    virtual void ShowGuild(const GuildData& guild) = 0;
    // The no-guild dialog keeps these guilds and opens; the guild window closes.
    virtual void ShowGuildList(const std::vector<GuildListEntry>& guilds) = 0;
};
