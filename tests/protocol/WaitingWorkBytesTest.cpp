// Work that waits for the game screen states what it holds, and the host bounds the waiting work
// by it. Each case is a message of about a frame that builds records many times its size; the
// work it posts must state no less than the heap the kept work frees when dropped, as the address
// sanitizer's allocator counts it.
#include "ProtocolRig.h"
#include "RecordReader.h"
#include "protocol/ServerOpcode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define COUNTS_ALLOCATIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COUNTS_ALLOCATIONS 1
#endif
#endif
#ifdef COUNTS_ALLOCATIONS
#include <sanitizer/allocator_interface.h>
#endif

namespace {

constexpr int MonsterId = 100;
// More than a message holds, so that a piece that reaches it holds more than its message.
constexpr size_t TwoMessages = 2 * 65536;

RecordBytes Opcode(ServerOpcode opcode) {
    return RecordBytes().U8(static_cast<int>(opcode));
}

RecordBytes& Outfit(RecordBytes& bytes) {
    return bytes.U16(130).U16(0).U16(0).U8(1).U8(2).U8(3).U8(4).U8(5).U8(6).U8(0);
}

// One boost kind and one monster name, each longer than a record copies of it.
RecordBytes BestiaryTablesOfLongTexts() {
    const std::string longText(300, 'x');
    RecordBytes bytes = Opcode(ServerOpcode::Bestiary).U8(0);
    bytes.U8(1).U8(2).String(longText).String(longText);
    bytes.U8(1).U8(1).String("Beasts");
    bytes.U16(0);
    bytes.U16(1).U16(MonsterId).String(longText);
    return bytes.U16(0xFFFF);
}

RecordBytes& EightBoosts(RecordBytes& bytes) {
    bytes.U8(8);
    for (int i = 0; i < 8; ++i)
        bytes.U8(2).U8(0).U32(0).U32(0);
    return bytes;
}

// Entries of 85 bytes, each copying the name and eight boosts' texts.
RecordBytes BestiaryProgress() {
    RecordBytes bytes = Opcode(ServerOpcode::Bestiary).U8(1);
    for (int i = 0; i < 740; ++i)
        EightBoosts(bytes.U16(MonsterId).U8(0).Varint(0));
    return bytes.U16(0xFFFF);
}

RecordBytes BestiaryPage() {
    RecordBytes bytes = Opcode(ServerOpcode::Bestiary).U8(2);
    for (int i = 0; i < 580; ++i) {
        bytes.U16(MonsterId).U8(1).Varint(1).Varint(1).Varint(1).Varint(1).Varint(1).Varint(1);
        Outfit(bytes).U8(0).Varint(1).Varint(2).Varint(3);
        EightBoosts(bytes);
    }
    return bytes.U16(0xFFFF);
}

// One quest of empty description lines, 2 bytes each.
RecordBytes QuestOfEmptyLines() {
    RecordBytes bytes = Opcode(ServerOpcode::QuestAndAchievementData).U16(1).U8(0);
    bytes.U16(1).String("Quest").U8(0).U8(0).U16(30000);
    for (int i = 0; i < 30000; ++i)
        bytes.String("");
    return bytes.U8(0);
}

// As many spells as the store keeps, with names long enough to be held apart.
RecordBytes Spells() {
    RecordBytes bytes = Opcode(ServerOpcode::LibraryEntries).U16(1);
    for (int id = 1; id <= 1000; ++id)
        bytes.U16(id).U8(1).U8(1).String(std::string(45, 's')).U16(0).U16(0).String("").U8(0).U8(0);
    return bytes.U16(0xFFFF);
}

RecordBytes Talents() {
    RecordBytes bytes = Opcode(ServerOpcode::TalentLibrary).U8(1).U8(1).U8(1).U8(255);
    for (int tier = 0; tier < 255; ++tier) {
        bytes.U8(0).U8(0).U8(0).U8(20);
        for (int talent = 0; talent < 20; ++talent)
            bytes.U8(0).U8(1).U16(0).U16(0).String("").String("");
    }
    return bytes;
}

RecordBytes People() {
    RecordBytes bytes = Opcode(ServerOpcode::PeopleLibrary).U16(2500);
    for (int i = 0; i < 2500; ++i)
        Outfit(bytes.U16(1).U16(1).U8(7).U8(0).String("").String(""));
    return bytes;
}

// Items of three bytes: an id and no details.
RecordBytes ShopTradeItems() {
    RecordBytes bytes = Opcode(ServerOpcode::ShopTrade).U8(1).U16(20000);
    for (int i = 0; i < 20000; ++i)
        bytes.U16(3031).Varint(0);
    return bytes.U8(0);
}

RecordBytes HuntSession() {
    RecordBytes bytes = Opcode(ServerOpcode::Analyzer).U8(0).Varint(1).Varint(0);
    for (int series = 0; series < 5; ++series)
        bytes.U8(0);
    bytes.Varint(500);
    for (int i = 0; i < 500; ++i)
        bytes.String(std::string(90, 'a') + std::to_string(i)).Varint(1);
    return bytes.Varint(0);
}

// Members of six bytes, each four series of an hour.
RecordBytes PartySession() {
    RecordBytes bytes = Opcode(ServerOpcode::Analyzer).U8(3).Varint(1).Varint(0).U8(0).U8(0).U8(255);
    for (int i = 0; i < 255; ++i)
        bytes.String("").U8(0).U8(0).U8(0).U8(0);
    return bytes;
}

// The pet block's conditions: every distinct id the message holds.
RecordBytes StatisticsOfManyConditions() {
    constexpr uint32_t PetBlock = 1u << 14;
    RecordBytes bytes = Opcode(ServerOpcode::Stats).U32(PetBlock);
    bytes.U16(1).String("").U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U16(32000);
    for (int id = 0; id < 32000; ++id)
        bytes.U16(id);
    return bytes;
}

#ifdef COUNTS_ALLOCATIONS
// The heap bytes dropping the work frees.
template <typename Work> size_t FreedByDropping(std::vector<Work>& works) {
    size_t before = __sanitizer_get_current_allocated_bytes();
    works.clear();
    return before - __sanitizer_get_current_allocated_bytes();
}
#endif

} // namespace

TEST(WaitingWorkBytes, WorkWhoseRecordsOutgrowItsMessageStatesNoLessThanItHolds) {
#ifndef COUNTS_ALLOCATIONS
    GTEST_SKIP() << "needs the address sanitizer's allocator counts";
#else
    struct Case {
        const char* name;
        RecordBytes (*message)();
        bool toStores;
    };
    const Case cases[] = {
        {"bestiary progress", BestiaryProgress, true},
        {"bestiary page", BestiaryPage, true},
        {"quest", QuestOfEmptyLines, true},
        {"spells", Spells, true},
        {"talents", Talents, true},
        {"people", People, true},
        {"sell window items", ShopTradeItems, false},
        {"hunt session", HuntSession, true},
        {"party session", PartySession, true},
        {"statistics", StatisticsOfManyConditions, true},
    };
    for (const Case& c : cases) {
        ProtocolRig rig;
        rig.DeliverParts({BestiaryTablesOfLongTexts().bytes});
        rig.host.postedToStores.clear();
        RecordBytes message = c.message();
        ASSERT_LT(message.bytes.size(), 65000u) << c.name;
        rig.DeliverParts({message.bytes});
        std::vector<size_t>& stated =
            c.toStores ? rig.host.postedToStoresHeldBytes : rig.host.postedHeldBytes;
        ASSERT_EQ(c.toStores ? rig.host.postedToStores.size() : rig.host.posted.size(), 1u) << c.name;
        size_t held =
            c.toStores ? FreedByDropping(rig.host.postedToStores) : FreedByDropping(rig.host.posted);
        EXPECT_GT(held, TwoMessages) << c.name;
        EXPECT_GE(stated.back(), held) << c.name;
    }
#endif
}
