// Economy, house and hunting messages. The market, house, summon and outfit messages change the
// game screen's windows at once (nothing without a game screen); the loot dialog and the kill
// counter are posted to it.
//  47 market items          48 market history       54 market item choices
//  41 house bidding         40 house management     71 loot dialog
//  65 kill counter          45 summon list          51 outfit window
// Entries that come up to a count stop early at the end of the message, so a count never costs
// more than the bytes that carry it.
#include "protocol/EconomyWindowPort.h"
#include "protocol/FieldBlock.h"
#include "protocol/GameScreenPort.h"
#include "protocol/KeptRecords.h"
#include "protocol/KillTask.h"
#include "protocol/Protocol.h"
#include "protocol/ProtocolHost.h"

#include <algorithm>

namespace {

constexpr int KillTaskRemoved = 1;
// Outfit kinds the window knows; any other is passed as 0.
constexpr int MaxOutfitKind = 4;

int OutfitKind(int kind) {
    return kind > MaxOutfitKind ? 0 : kind;
}

// {u32 id; u8 kind; u16 value}, with u8 extra after for outfits.
void ReadOutfitChoices(NetMessage& message, int count, bool withExtra, std::vector<OutfitChoice>& choices) {
    KeptRecords kept(choices);
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        OutfitChoice& choice = kept.Next();
        choice.id = message.GetU32();
        choice.kind = OutfitKind(message.GetByte());
        choice.value = message.GetU16();
        choice.extra = withExtra ? message.GetByte() : 0;
    }
    kept.Finish();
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
    MarketItemsPage& page = marketPage;
    int start = message.GetPosition();
    page.newPage = message.GetByte() != 0;
    page.bankBalance = page.newPage ? message.GetU64() : 0;
    uint32_t count = message.GetU32();
    KeptRecords rows(page.rows);
    for (uint32_t i = 0; i < count && message.GetRemaining() > 0; ++i) {
        MarketItemRow& row = rows.Next();
        ReadFieldRun<6>(message, [&row](auto& in) {
            row.offerId = in.GetU32();
            row.value = in.GetByte();
            row.sell = in.GetByte() != 0;
        });
        row.price = message.GetFloat();
        message.ReadString(row.text);
        ReadFieldRun<3>(message, [&row](auto& in) {
            row.hasDetails = in.GetByte() != 0;
            row.itemId = in.GetU16();
        });
        if (row.hasDetails)
            ReadItemDetails(message, row.details);
        row.count = message.GetU32();
    }
    rows.Finish();
    std::span<const uint8_t> body = message.GetContent(start, message.GetPosition());
    if (!std::equal(body.begin(), body.end(), marketPageBytes.begin(), marketPageBytes.end())) {
        marketPageBytes.assign(body.begin(), body.end());
        ++page.serial;
    }
    if (EconomyWindowPort* windows = GetEconomyWindows())
        windows->ShowMarketItems(page);
}

// u32 n; n x {u32 time; string item name; string seller; float price each; u32 count}.
void Protocol::ParseMarketOffers(NetMessage& message) {
    uint32_t count = message.GetU32();
    KeptRecords entries(marketHistory);
    for (uint32_t i = 0; i < count && message.GetRemaining() > 0; ++i) {
        MarketHistoryEntry& entry = entries.Next();
        entry.time = static_cast<int32_t>(message.GetU32());
        message.ReadString(entry.itemName);
        message.ReadString(entry.seller);
        entry.price = message.GetFloat();
        entry.count = message.GetU32();
    }
    entries.Finish();
    if (EconomyWindowPort* windows = GetEconomyWindows())
        windows->AddMarketHistory(marketHistory);
}

// u16 n; n x {u16 item type id; string name}.
void Protocol::ParseMarketItemChoices(NetMessage& message) {
    int count = message.GetU16();
    KeptRecords choices(marketItemChoices);
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        MarketItemChoice& choice = choices.Next();
        choice.itemId = message.GetU16();
        message.ReadString(choice.name);
    }
    choices.Finish();
    if (EconomyWindowPort* windows = GetEconomyWindows())
        windows->AddMarketItemChoices(marketItemChoices);
}

// u8 open; u16 n; n x {u32 house id; string name; string; u32; u32; u32}.
void Protocol::ParseHouseBidding(NetMessage& message) {
    bool open = message.GetByte() != 0;
    int count = message.GetU16();
    KeptRecords houses(houseAuctions);
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        HouseAuction& house = houses.Next();
        house.id = message.GetU32();
        message.ReadString(house.name);
        message.ReadString(house.text);
        ReadFieldRun<12>(message, [&house](auto& in) {
            house.first = static_cast<int32_t>(in.GetU32());
            house.second = static_cast<int32_t>(in.GetU32());
            house.third = static_cast<int32_t>(in.GetU32());
        });
    }
    houses.Finish();
    if (EconomyWindowPort* windows = GetEconomyWindows())
        windows->ShowHouseBidding(open, houseAuctions);
}

// string name; u16 x; u16 y; u8 z; u8 role; u8 flags; u8 n invitees {string; u8 sub owner}; u8 m
// tile permissions {string; u8}; u8 k decorations {u32 id; string; string}.
void Protocol::ParseHouseManagement(NetMessage& message) {
    HouseManagement& house = houseRecord;
    message.ReadString(house.name);
    ReadFieldRun<7>(message, [&house](auto& in) {
        house.position.x = in.GetU16();
        house.position.y = in.GetU16();
        house.position.z = in.GetByte();
        house.role = in.GetByte();
        house.flags = in.GetByte();
    });
    int inviteeCount = message.GetByte();
    KeptRecords invitees(house.invitees);
    for (int i = 0; i < inviteeCount && message.GetRemaining() > 0; ++i) {
        HouseInvitee& invitee = invitees.Next();
        message.ReadString(invitee.name);
        invitee.subOwner = message.GetByte() != 0;
    }
    invitees.Finish();
    int permissionCount = message.GetByte();
    KeptRecords permissions(house.tilePermissions);
    for (int i = 0; i < permissionCount && message.GetRemaining() > 0; ++i) {
        HouseTilePermission& permission = permissions.Next();
        message.ReadString(permission.name);
        permission.permission = message.GetByte();
    }
    permissions.Finish();
    int decorationCount = message.GetByte();
    KeptRecords decorations(house.decorations);
    for (int i = 0; i < decorationCount && message.GetRemaining() > 0; ++i) {
        HouseDecoration& decoration = decorations.Next();
        decoration.id = message.GetU32();
        message.ReadString(decoration.first);
        message.ReadString(decoration.second);
    }
    decorations.Finish();
    if (EconomyWindowPort* windows = GetEconomyWindows())
        windows->ShowHouseManagement(house);
}

// string title; string text; u8 n; n x {u32; u16; string name}.
void Protocol::ParseLootDialog(NetMessage& message) {
    LootDialogRecord& dialog = lootDialog.dialog;
    message.ReadString(dialog.title);
    message.ReadString(dialog.text);
    int count = message.GetByte();
    KeptRecords rewards(dialog.rewards);
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        LootReward& reward = rewards.Next();
        ReadFieldRun<6>(message, [&reward](auto& in) {
            reward.first = in.GetU32();
            reward.second = in.GetU16();
        });
        message.ReadString(reward.name);
    }
    rewards.Finish();
    host.PostToGameScreen(lootDialog);
}

void LootDialogWork::operator()(GameScreenPort& screen) const {
    screen.GetEconomyWindows().OpenLootDialog(dialog.rewards, dialog.title, dialog.text);
}

// u8 mode; u16 task id; unless mode 1 (the task is removed): string name; string description; u16
// done; u16 total.
void Protocol::ParseKillCounter(NetMessage& message) {
    int mode = message.GetByte();
    KillCounterRecord& record = killCounter;
    record.taskId = message.GetU16();
    if (mode == KillTaskRemoved) {
        int id = record.taskId;
        host.PostToGameScreen([id](GameScreenPort& screen) { screen.RemoveKillTask(id); });
        return;
    }
    message.ReadString(record.name);
    message.ReadString(record.description);
    ReadFieldRun<4>(message, [&record](auto& in) {
        record.done = in.GetU16();
        record.total = in.GetU16();
    });
    ConvertKillCounterRecord(record, killTask.task);
    host.PostToGameScreen(killTask);
}

void KillTaskWork::operator()(GameScreenPort& screen) const {
    screen.SetKillTask(task);
}

// u8 n; n x {string monster name; u16 mana}.
void Protocol::ParseSummonList(NetMessage& message) {
    int count = message.GetByte();
    KeptRecords monsters(summonEntries);
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        SummonEntry& entry = monsters.Next();
        message.ReadString(entry.monster);
        entry.mana = message.GetU16();
    }
    monsters.Finish();
    if (EconomyWindowPort* windows = GetEconomyWindows())
        windows->OpenSummonList(summonEntries);
}

// u8 outfits; u8 hair styles; u8 beards; outfits {u32 id; u8 kind; u16 value; u8 extra}; hair
// styles and beards {u32 id; u8 kind; u16 value}; u8 flag.
void Protocol::ParseOutfitWindow(NetMessage& message) {
    int outfits = message.GetByte();
    int hairStyles = message.GetByte();
    int beards = message.GetByte();
    OutfitChoices& choices = outfitChoices;
    ReadOutfitChoices(message, outfits, true, choices.outfits);
    ReadOutfitChoices(message, hairStyles, false, choices.hairStyles);
    ReadOutfitChoices(message, beards, false, choices.beards);
    choices.flag = message.GetByte() != 0;
    if (EconomyWindowPort* windows = GetEconomyWindows())
        windows->ShowOutfitChoices(choices);
}
