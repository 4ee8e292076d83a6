/*
 * Decodes analyzer messages by reading fields strictly in wire order from the NetMessage, whose
 * position is the only state the functions share. The session readers build on ReadAnalyzerSeries,
 * so each series must consume exactly its own bytes or everything after it shifts.
 */
#include "protocol/AnalyzerRecords.h"

#include "protocol/NetMessage.h"

void ReadAnalyzerSeries(AnalyzerSeries& out, NetMessage& message) {
    // Reset first, so an absent series clears what the caller's object held before.
    out = {};
    if (message.GetByte() == 0)
        return;
    out.total = message.GetVarint();
    out.minute = message.GetVarint();
    int count = message.GetByte();
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        // Read even when i is past the kept minutes: skipping the read would leave those bytes to
        // be taken for the next field.
        uint64_t amount = message.GetVarint();
        if (i < AnalyzerSeries::Minutes)
            out.perMinute[static_cast<size_t>(i)] = amount;
    }
}

AnalyzerUpdate ReadAnalyzerUpdate(NetMessage& message) {
    AnalyzerUpdate update;
    update.kind = message.GetByte();
    update.value = message.GetVarint();
    // Keeps the low 32 bits and reinterprets them as signed: 4294967295 becomes -1.
    update.id = static_cast<int32_t>(static_cast<uint32_t>(message.GetVarint()));
    update.name = message.GetString();
    return update;
}

void ReadHuntAnalyzerSession(HuntAnalyzerSession& out, NetMessage& message) {
    out = {};
    out.start = message.GetVarint();
    out.end = message.GetVarint();
    // The list's order is the wire order.
    for (AnalyzerSeries* series : {&out.experience, &out.damage, &out.healing, &out.loot, &out.supplies})
        ReadAnalyzerSeries(*series, message);
    uint64_t monsters = message.GetVarint();
    for (uint64_t i = 0; i < monsters && message.GetRemaining() > 0; ++i) {
        // Read in a statement of its own, because C++ leaves the order of evaluating arguments
        // open and the name precedes the count.
        std::string name = message.GetString();
        out.SetKilledMonster(name, static_cast<int32_t>(static_cast<uint32_t>(message.GetVarint())));
    }
    uint64_t items = message.GetVarint();
    for (uint64_t i = 0; i < items && message.GetRemaining() > 0; ++i) {
        uint16_t item = message.GetU16();
        out.SetLootedItem(item, static_cast<int32_t>(static_cast<uint32_t>(message.GetVarint())));
    }
    out.SortTallies();
}

void ReadPartyAnalyzerSession(PartyAnalyzerSession& out, NetMessage& message) {
    out = {};
    out.start = message.GetVarint();
    out.end = message.GetVarint();
    ReadAnalyzerSeries(out.loot, message);
    ReadAnalyzerSeries(out.supplies, message);
    int count = message.GetByte();
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        PartyAnalyzerMember member;
        member.name = message.GetString();
        // Here loot and supplies come before damage and healing, unlike in a hunt session.
        ReadAnalyzerSeries(member.loot, message);
        ReadAnalyzerSeries(member.supplies, message);
        ReadAnalyzerSeries(member.damage, message);
        ReadAnalyzerSeries(member.healing, message);
        out.members.push_back(std::move(member));
    }
}
