// What the window and social messages open and fill among the game screen's dialogs.
#include "dialogs/GameDialogs.h"

#include "dialogs/items_economy/BrewingDialog.h"
#include "dialogs/items_economy/DungeonWindow.h"
#include "dialogs/items_economy/ShoplistWindow.h"
#include "dialogs/items_economy/TradeAmountDialog.h"
#include "dialogs/items_economy/TradeWindow.h"
#include "dialogs/items_economy/TutorialCompleteDialog.h"
#include "dialogs/items_economy/TutorialDialog.h"
#include "dialogs/library_social/Book.h"
#include "dialogs/library_social/GmBanWindow.h"
#include "dialogs/library_social/GuildWindow.h"
#include "dialogs/library_social/HumanCheckDialog.h"
#include "dialogs/library_social/NoGuildDialog.h"
#include "dialogs/library_social/OnlineListDialog.h"
#include "dialogs/library_social/OpenChannelDialog.h"
#include "gui/KGUI.h"
#include "protocol/Protocol.h"
#include "world/Thing.h"

#include <utility>

void GameDialogs::OpenTradeAmount(const TradeAmountOffer& offer) {
    if (tradeAmountDialog)
        tradeAmountDialog->OpenWindow(offer);
}

void GameDialogs::SetChannelList(const std::vector<std::string>& names) {
    if (openChannelDialog)
        openChannelDialog->SetChannels(names);
}

void GameDialogs::OpenBanWindow() {
    if (gmBanWindow)
        gmBanWindow->OpenWindow();
}

void GameDialogs::OpenPlayerTrade(TradeWindow*& held, const std::string& partner) {
    // With no current trade window, the ended one is taken back from endedTrade. Releasing it
    // there leaves held as the pointer in use, so a later reset of endedTrade cannot take the
    // window away from a running trade.
    if (!held)
        held = endedTrade.release();
    if (held) {
        // A window that is still there is reused for the new partner. Its requests were set when
        // it was built, so they are not made again here.
        held->Restart(partner);
    } else {
        TradeWindow::Requests requests;
        // The handler captures the protocol pointer by value instead of this object. Without a
        // protocol no action handler is set.
        if (Protocol* protocol = parts.protocol)
            requests.action = [protocol](int action, int position) {
                protocol->SendTradeAction(action, position);
            };
        held = new TradeWindow(*parts.window, partner, std::move(requests));
    }
    held->OpenWindow();
}

// Applies a complete state, not a difference: both sides are emptied and filled again from the
// lists, so an item missing from the new state disappears.
void GameDialogs::UpdatePlayerTrade(TradeWindow* held, PlayerTradeState& state) {
    if (!held)
        return;
    held->SetAcceptState(state.accepted[0], state.accepted[1], state.accepted[2]);
    held->ClearItems();
    // The own side is filled first, then the partner's. The same flag picks the source list and
    // tells AddItem which side the item belongs to.
    for (bool own : {true, false})
        for (PlayerTradeItem& item : own ? state.own : state.partner)
            if (Thing* thing = held->AddItem(item.id, own, item.slotValue)) {
                // The details can only go onto the thing that AddItem made, and the slot is
                // updated after them so that it sees the finished item. An item for which AddItem
                // gives null is passed over.
                item.details.ApplyTo(*thing);
                held->UpdateItemSlot(own);
            }
}

void GameDialogs::ClosePlayerTrade(TradeWindow*& held) {
    if (!held)
        return;
    // Kept for the next trade, which takes the window back while it has not gone yet.
    held->End();
    // endedTrade takes the window over before held is cleared, so the pointer is not lost. With
    // held null, a repeated close returns at once and the next OpenPlayerTrade looks in
    // endedTrade.
    endedTrade.reset(held);
    held = nullptr;
}

void GameDialogs::OpenShopList(const std::vector<ShopOffer>& offers) {
    if (!shoplistWindow)
        return;
    // Offers are added one by one, so without this the rows of the previous shop would stay in
    // front of the new ones.
    shoplistWindow->ClearOffers();
    for (const ShopOffer& offer : offers)
        shoplistWindow->AddOffer(offer);
    shoplistWindow->OpenWindow();
}

// Closes the amount dialog along with the list it belongs to. The shop list is only hidden and its
// pointer kept, so the next OpenShopList fills the same object.
void GameDialogs::CloseShop() {
    if (tradeAmountDialog)
        tradeAmountDialog->Close();
    if (shoplistWindow)
        shoplistWindow->Hide();
}

void GameDialogs::OpenBook(const BookRecord& record) {
    if (book)
        book->Open(record);
}

void GameDialogs::EndGuildWait() {
    if (guildWindow)
        guildWindow->ClearPending();
}

void GameDialogs::OpenTutorialComplete() {
    tutorialCompleteDialog->OpenWindow();
}

void GameDialogs::OpenBrewing(const PlayerBrewingData& data) {
    if (brewingDialog)
        brewingDialog->OpenWindow(data);
}

void GameDialogs::SetBrewingState(const BrewingState& state) {
    if (brewingDialog)
        brewingDialog->SetBrewingState(state.active, state.first, state.second);
}

void GameDialogs::OpenHumanCheck(int kind) {
    if (humanCheckDialog)
        humanCheckDialog->OpenWindow(kind);
}

void GameDialogs::ShowTutorialPage(int page) {
    tutorialDialog->ShowPage(page);
}

void GameDialogs::OpenDungeonWindow(const DungeonEntry& entry) {
    KGUI& gui = *parts.gui;
    // A window closed shortly before may still wait for its removal. Finishing that first keeps
    // the lookup below from finding a window that is about to go.
    gui.FinishRemoval(DungeonWindow::WindowId);
    auto* window = dynamic_cast<DungeonWindow*>(gui.FindWindow(DungeonWindow::WindowId));
    // Built only when none is found; a further message for an open window just updates it, so
    // windows do not pile up.
    if (!window) {
        DungeonWindow::Requests requests;
        if (Protocol* protocol = parts.protocol)
            requests.select = [protocol](int difficulty) { protocol->SendDungeonSelect(difficulty); };
        window = new DungeonWindow(std::move(requests));
        gui.AddControl(window, true);
        window->CenterOnScreen();
    }
    // Reached for a new and for a found window alike, so the entry is filled in at one place.
    window->Update(entry);
}

void GameDialogs::CloseDungeonWindow() {
    if (auto* window = dynamic_cast<DungeonWindow*>(parts.gui->FindOpenWindow(DungeonWindow::WindowId)))
        window->Close();
}

void GameDialogs::UpdateOnlineList(bool clear, const std::vector<OnlineListRow>& rows) {
    if (onlineListDialog)
        onlineListDialog->Update(clear, rows);
}

void GameDialogs::SetBanRecord(const BanRecord& record) {
    if (gmBanWindow)
        gmBanWindow->SetRecord(record);
}

void GameDialogs::ShowGuild(const GuildData& guild) {
    if (!guildWindow)
        return;
    guildWindow->SetGuild(guild);
    guildWindow->OpenWindow();
}

void GameDialogs::ShowGuildList(const std::vector<GuildListEntry>& guilds) {
    if (!noGuildDialog)
        return;
    // The list is rebuilt from scratch on each message; an empty one opens the dialog without
    // guilds.
    noGuildDialog->ClearGuilds();
    for (const GuildListEntry& guild : guilds)
        noGuildDialog->AddGuild(guild);
    noGuildDialog->OpenWindow();
}
