#pragma once
#include "protocol/DungeonRecords.h"
#include "protocol/EconomyRecords.h"
#include "protocol/ItemUpgradeRecords.h"
#include "protocol/KillTask.h"

#include <string>

class GameScreenPort;

// Work for the game screen around a record the protocol keeps from one message to the next. A
// handler refills the record and posts the work by name: run at once it is only borrowed, kept it
// is copied (PostedWork::Keep), so the next message's refill never reaches work that waits.

// The loot dialog opens with the message's rewards, title and text.
struct LootDialogWork {
    LootDialogRecord dialog;

    void operator()(GameScreenPort& screen) const;
};

// A row of the task tracker is added or replaced.
struct KillTaskWork {
    KillTask task;

    void operator()(GameScreenPort& screen) const;
};

// The enchanting window takes the message's data.
struct ItemUpgradeWork {
    ItemUpgradeData data;

    void operator()(GameScreenPort& screen) const;
};

// The dungeon window opens on the message's dungeon.
struct DungeonWork {
    DungeonEntry entry;

    void operator()(GameScreenPort& screen) const;
};

// The house information text is shown.
struct HouseInfoWork {
    std::string text;

    void operator()(GameScreenPort& screen) const;
};
