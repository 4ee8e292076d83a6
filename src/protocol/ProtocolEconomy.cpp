// Economy, house and hunting messages. The market, house, summon and outfit messages change the
// game screen's windows at once (nothing without a game screen); the loot dialog and the kill
// counter are posted to it.
//  47 market items          48 market offers        54 market item choices
//  41 house bidding         40 house management     71 loot dialog
//  65 kill counter          45 summon list          51 outfit window
// Entries that come up to a count stop early at the end of the message, so a count never costs
// more than the bytes that carry it.
#include "protocol/EconomyWindowPort.h"
#include "protocol/GameScreenPort.h"
#include "protocol/KillTask.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"

namespace {

constexpr int KillTaskRemoved = 1;
// Outfit kinds the window knows; any other is passed as 0.
constexpr int MaxOutfitKind = 4;

int OutfitKind(int kind) {
    return kind > MaxOutfitKind ? 0 : kind;
}

// {u32 id; u8 kind; u16 value}, with u8 extra after for outfits.
std::vector<OutfitChoice> ReadOutfitChoices(NetMessage& message, int count, bool withExtra) {
    std::vector<OutfitChoice> choices;
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        OutfitChoice choice;
        choice.id = message.GetU32();
        choice.kind = OutfitKind(message.GetByte());
        choice.value = message.GetU16();
        if (withExtra)
            choice.extra = message.GetByte();
        choices.push_back(choice);
    }
    return choices;
}

} // namespace

EconomyWindowPort* Protocol::GetEconomyWindows() {
    GameScreenPort* screen = host.GetGameScreen();
    return screen ? &screen->GetEconomyWindows() : nullptr;
}

// u8 page flag; u64 bank balance only with the flag; u32 n; n x {u32 offer id; u8 value; u8 sell;
// float price; string text; u8 has details; u16 item id; item details only when it has them;
// u32 count}.
void Protocol::ParseMarketItems(NetMessage& message) {
    MarketItemsPage page;
    page.newPage = message.GetByte() != 0;
    if (page.newPage)
        page.bankBalance = message.GetU64();
    uint32_t count = message.GetU32();
    for (uint32_t i = 0; i < count && message.GetRemaining() > 0; ++i) {
        MarketItemRow row;
        row.offerId = message.GetU32();
        row.value = message.GetByte();
        row.sell = message.GetByte() != 0;
        row.price = message.GetFloat();
        row.text = message.GetString();
        bool hasDetails = message.GetByte() != 0;
        row.itemId = message.GetU16();
        if (hasDetails)
            row.details = ReadItemDetails(message);
        row.count = message.GetU32();
        page.rows.push_back(std::move(row));
    }
    if (EconomyWindowPort* windows = GetEconomyWindows())
        windows->ShowMarketItems(std::move(page));
}

// u32 n; n x {u32 offer id; string; string; float price; u32 value}.
void Protocol::ParseMarketOffers(NetMessage& message) {
    uint32_t count = message.GetU32();
    std::vector<MarketOffer> offers;
    for (uint32_t i = 0; i < count && message.GetRemaining() > 0; ++i) {
        MarketOffer offer;
        offer.id = message.GetU32();
        offer.first = message.GetString();
        offer.second = message.GetString();
        offer.price = message.GetFloat();
        offer.value = message.GetU32();
        offers.push_back(std::move(offer));
    }
    if (EconomyWindowPort* windows = GetEconomyWindows())
        windows->AddMarketOffers(std::move(offers));
}

// u16 n; n x {u16 item type id; string name}.
void Protocol::ParseMarketItemChoices(NetMessage& message) {
    int count = message.GetU16();
    std::vector<MarketItemChoice> choices;
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        MarketItemChoice choice;
        choice.itemId = message.GetU16();
        choice.name = message.GetString();
        choices.push_back(std::move(choice));
    }
    if (EconomyWindowPort* windows = GetEconomyWindows())
        windows->AddMarketItemChoices(std::move(choices));
}

// u8 open; u16 n; n x {u32 house id; string name; string; u32; u32; u32}.
void Protocol::ParseHouseBidding(NetMessage& message) {
    bool open = message.GetByte() != 0;
    int count = message.GetU16();
    std::vector<HouseAuction> houses;
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        HouseAuction house;
        house.id = message.GetU32();
        house.name = message.GetString();
        house.text = message.GetString();
        house.first = message.GetU32();
        house.second = message.GetU32();
        house.third = message.GetU32();
        houses.push_back(std::move(house));
    }
    if (EconomyWindowPort* windows = GetEconomyWindows())
        windows->ShowHouseBidding(open, std::move(houses));
}

// string name; u16 x; u16 y; u8 z; u8 role; u8 flags; u8 n invitees {string; u8 sub owner}; u8 m
// tile permissions {string; u8}; u8 k decorations {u32 id; string; string}.
void Protocol::ParseHouseManagement(NetMessage& message) {
    HouseManagement house;
    house.name = message.GetString();
    house.position.x = message.GetU16();
    house.position.y = message.GetU16();
    house.position.z = message.GetByte();
    house.role = message.GetByte();
    house.flags = message.GetByte();
    int invitees = message.GetByte();
    for (int i = 0; i < invitees && message.GetRemaining() > 0; ++i) {
        HouseInvitee invitee;
        invitee.name = message.GetString();
        invitee.subOwner = message.GetByte() != 0;
        house.invitees.push_back(std::move(invitee));
    }
    int permissions = message.GetByte();
    for (int i = 0; i < permissions && message.GetRemaining() > 0; ++i) {
        HouseTilePermission permission;
        permission.name = message.GetString();
        permission.permission = message.GetByte();
        house.tilePermissions.push_back(std::move(permission));
    }
    int decorations = message.GetByte();
    for (int i = 0; i < decorations && message.GetRemaining() > 0; ++i) {
        HouseDecoration decoration;
        decoration.id = message.GetU32();
        decoration.first = message.GetString();
        decoration.second = message.GetString();
        house.decorations.push_back(std::move(decoration));
    }
    if (EconomyWindowPort* windows = GetEconomyWindows())
        windows->ShowHouseManagement(std::move(house));
}

// string title; string text; u8 n; n x {u32; u16; string name}.
void Protocol::ParseLootDialog(NetMessage& message) {
    std::string title = message.GetString();
    std::string text = message.GetString();
    int count = message.GetByte();
    std::vector<LootReward> rewards;
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        LootReward reward;
        reward.first = message.GetU32();
        reward.second = message.GetU16();
        reward.name = message.GetString();
        rewards.push_back(std::move(reward));
    }
    host.PostToGameScreen([rewards = std::move(rewards), title, text](GameScreenPort& screen) {
        screen.GetEconomyWindows().OpenLootDialog(rewards, title, text);
    });
}

// u8 mode; u16 task id; unless mode 1 (the task is removed): string name; string description; u16
// done; u16 total.
void Protocol::ParseKillCounter(NetMessage& message) {
    int mode = message.GetByte();
    KillCounterRecord record;
    record.taskId = message.GetU16();
    if (mode == KillTaskRemoved) {
        int id = record.taskId;
        host.PostToGameScreen([id](GameScreenPort& screen) { screen.RemoveKillTask(id); });
        return;
    }
    record.name = message.GetString();
    record.description = message.GetString();
    record.done = message.GetU16();
    record.total = message.GetU16();
    KillTask task = ConvertKillCounterRecord(record);
    host.PostToGameScreen([task](GameScreenPort& screen) { screen.SetKillTask(task); });
}

// u8 n; n x {string monster name; u16 mana}.
void Protocol::ParseSummonList(NetMessage& message) {
    int count = message.GetByte();
    std::vector<SummonEntry> monsters;
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        SummonEntry entry;
        entry.monster = message.GetString();
        entry.mana = message.GetU16();
        monsters.push_back(std::move(entry));
    }
    if (EconomyWindowPort* windows = GetEconomyWindows())
        windows->OpenSummonList(std::move(monsters));
}

// u8 outfits; u8 hair styles; u8 beards; outfits {u32 id; u8 kind; u16 value; u8 extra}; hair
// styles and beards {u32 id; u8 kind; u16 value}; u8 flag.
void Protocol::ParseOutfitWindow(NetMessage& message) {
    int outfits = message.GetByte();
    int hairStyles = message.GetByte();
    int beards = message.GetByte();
    OutfitChoices choices;
    choices.outfits = ReadOutfitChoices(message, outfits, true);
    choices.hairStyles = ReadOutfitChoices(message, hairStyles, false);
    choices.beards = ReadOutfitChoices(message, beards, false);
    choices.flag = message.GetByte() != 0;
    if (EconomyWindowPort* windows = GetEconomyWindows())
        windows->ShowOutfitChoices(std::move(choices));
}
