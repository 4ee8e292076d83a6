/*
 * Checks the readers of single records against bytes written by hand. A test builds the bytes with
 * RecordBytes, turns them into a message, hands it to the reader and then compares both the
 * resulting fields and how far the message was read. The position matters as much as the values,
 * because a reader that takes one byte too many or too few puts whatever follows out of step. Many
 * targets hold old values beforehand, which shows what a reader resets and what it leaves alone.
 */
#include "RecordReader.h"
#include "protocol/BrewingRecord.h"
#include "protocol/DecompressBlock.h"
#include "protocol/DungeonRecords.h"
#include "protocol/ItemDetails.h"
#include "protocol/KillTask.h"
#include "protocol/MinimapAreaRecord.h"
#include "protocol/PeopleRecord.h"
#include "protocol/Protocol.h"
#include "protocol/Vocations.h"
#include "world/MinimapArea.h"
#include "world/Thing.h"

#include <gtest/gtest.h>
#include <lz4.h>

#include <cstring>
#include <random>
#include <vector>

// With no flag set the count goes back to 1, not 0, while texts, tier and details are emptied. The
// tag is the exception and keeps its 9.
TEST(ItemDetails, AnEmptyFlagWordResetsTheThing) {
    Thing thing;
    thing.tag = 9;
    thing.SetTier(3);
    thing.SetDetails(std::make_unique<EquipmentInfo>());
    thing.labelText = "old";
    thing.SetCount(5);
    auto message = RecordBytes().Varint(0).U8(0xEE).Message();
    Protocol::ParseItemDetails(*message, &thing);
    EXPECT_EQ(thing.GetCount(), 1);
    EXPECT_EQ(thing.labelText, "");
    EXPECT_EQ(thing.GetTier(), 0);
    EXPECT_EQ(thing.GetDetails(), nullptr);
    EXPECT_EQ(thing.tag, 9);
    EXPECT_EQ(thing.detailFlags, 0);
    // The flag word 0 is a one-byte varint, so position 1 means the 0xEE behind it was left
    // unread.
    EXPECT_EQ(message->GetPosition(), 1);
}

// In the flag word the two texts have bits 6 and 7, yet their bytes come before the tier,
// attributes and tag of bits 4 and 5. The label literal is written in pieces because a hex escape
// takes in all hex digits that follow: "\x02box" would swallow the b.
TEST(ItemDetails, FieldsComeInRecordOrderNotBitOrder) {
    // Count, owner, label, third text, tier with attributes, tag; then one byte that is not ours.
    auto message = RecordBytes()
                       .Varint(0x1F7)
                       .U16(25)
                       .String("Ann")
                       .String("\x01" "7\x02" "box")
                       .String("loot")
                       .U8(2)
                       .U32(1u << 7)
                       .U8(0)
                       .U32(0)
                       .U8(4)
                       .U8(33)
                       .U8(0xEE)
                       .Message();
    Thing thing;
    Protocol::ParseItemDetails(*message, &thing);
    EXPECT_EQ(thing.GetCount(), 25);
    EXPECT_EQ(thing.GetOwner(), "Ann");
    // One string carries both values: byte 1, the digits of the number, byte 2, then the label
    // itself.
    EXPECT_EQ(thing.GetLabel(), "box");
    EXPECT_EQ(thing.GetLabelNumber(), 7);
    EXPECT_EQ(thing.thirdText, "loot");
    EXPECT_EQ(thing.GetTier(), 2);
    ASSERT_NE(thing.GetDetails(), nullptr);
    EXPECT_EQ(thing.GetDetails()->melee, 4);
    EXPECT_EQ(thing.tag, 33);
    EXPECT_EQ(thing.detailFlags, 0x1F7);
    // Reading the foreign byte next proves that the record ended exactly before it.
    EXPECT_EQ(message->GetByte(), 0xEE);
}

// The payloads must be consumed even when there is nowhere to put them: count, tier, attributes
// with one payload byte (8) and tag (5) are all stepped over before 0xEE.
TEST(ItemDetails, WithoutAThingTheRecordIsReadAndDropped) {
    auto message = RecordBytes().Varint(0x31).U16(3).U8(1).U32(1).U8(0).U32(0).U8(8).U8(5).U8(0xEE).Message();
    Protocol::ParseItemDetails(*message, nullptr);
    EXPECT_EQ(message->GetByte(), 0xEE);
}

TEST(ItemDetails, ARecordCutShortReadsZeroesAndStopsAtTheEnd) {
    // The record has 13 bytes (1 + 2 + 1 + 4 + 1 + 4), so every cut from 0 to 11 falls short of
    // its end. The attribute word with all bits set asks for many payloads that are not there.
    for (size_t cut = 0; cut < 12; ++cut) {
        RecordBytes full;
        full.Varint(0x31).U16(3).U8(1).U32(0xFFFFFFFF).U8(3).U32(0);
        full.bytes.resize(std::min(cut, full.bytes.size()));
        auto message = full.Message();
        Thing thing;
        Protocol::ParseItemDetails(*message, &thing);
        // Nothing remaining means that the reader neither gave up early nor moved past the end.
        EXPECT_EQ(message->GetRemaining(), 0) << cut;
    }
}

// Things read straight from the bytes must end as the record read first and then put on them
// does, over a thing that held other details, whole and cut anywhere.
TEST(ItemDetails, ReadStraightOntoAThingAsTheRecordPutsIt) {
    // The set covers no flags, the count alone, texts alone with an empty one among them,
    // attributes with two payloads, all nine low flags, and a flag word of three bytes (A0 80 04),
    // so that cuts also fall inside the varint.
    const std::vector<RecordBytes> records = {
        RecordBytes().Varint(0),
        RecordBytes().Varint(0x01).U16(7),
        RecordBytes().Varint(0xC2).String("Ann").String("").String("loot"),
        RecordBytes().Varint(0x30).U8(4).U32(1u << 7 | 1u << 30).U8(0).U32(0).U8(9).U8(3).U8(12),
        RecordBytes().Varint(0x1FF).U16(3).String("o").String("\x01" "5\x02" "l").String("t").U8(1).U32(0).U8(0).U32(0).U8(7),
        RecordBytes().Varint(0x10000 | 0x20).U8(200),
    };
    // Gives every compared field a value that differs from a fresh one, so a field that just one
    // of the two ways resets shows up as a difference.
    auto fill = [](Thing& thing) {
        thing.tag = 9;
        thing.SetTier(3);
        thing.SetCount(40);
        thing.SetDetails(std::make_unique<EquipmentInfo>());
        thing.GetDetails()->melee = 5;
        thing.ownerText = "old owner";
        thing.labelText = "old label";
        thing.thirdText = "old third";
        thing.detailFlags = 0xFFFF;
    };
    for (size_t index = 0; index < records.size(); ++index) {
        // The upper bound is included, so the last round uses the whole record.
        for (size_t cut = 0; cut <= records[index].bytes.size(); ++cut) {
            RecordBytes bytes = records[index];
            bytes.bytes.resize(cut);
            Thing viaRecord;
            Thing straight;
            fill(viaRecord);
            fill(straight);
            auto first = bytes.Message();
            // This is the reference: the record is read into a value of its own first, and that is
            // then put on the thing.
            Protocol::ReadItemDetails(*first).ApplyTo(viaRecord);
            auto second = bytes.Message();
            Protocol::ParseItemDetails(*second, &straight);
            SCOPED_TRACE(testing::Message() << "record " << index << " cut at " << cut);
            EXPECT_EQ(second->GetPosition(), first->GetPosition());
            EXPECT_EQ(straight.GetCount(), viaRecord.GetCount());
            EXPECT_EQ(straight.ownerText, viaRecord.ownerText);
            EXPECT_EQ(straight.labelText, viaRecord.labelText);
            EXPECT_EQ(straight.thirdText, viaRecord.thirdText);
            EXPECT_EQ(straight.GetTier(), viaRecord.GetTier());
            EXPECT_EQ(straight.tag, viaRecord.tag);
            EXPECT_EQ(straight.detailFlags, viaRecord.detailFlags);
            // Both must have details or both must lack them, otherwise the comparison below would
            // dereference null.
            ASSERT_EQ(straight.GetDetails() != nullptr, viaRecord.GetDetails() != nullptr);
            if (straight.GetDetails())
                EXPECT_EQ(*straight.GetDetails(), *viaRecord.GetDetails());
        }
    }
}

// A server's attack or defense that is no number reads as 0: the record equals its copy, so the
// item's tooltip is built once and shown rather than rebuilt every frame.
TEST(ItemAttributes, FloatsThatAreNoNumberReadAsZero) {
    // In IEEE 754 single precision these are a quiet NaN, plus infinity and minus infinity. They
    // are given as bits and copied with memcpy, since converting the integer would yield an
    // ordinary large number.
    for (uint32_t bits : {0x7fc00000u, 0x7f800000u, 0xff800000u}) {
        SCOPED_TRACE(bits);
        float notANumber;
        std::memcpy(&notANumber, &bits, sizeof notANumber);
        auto message = RecordBytes().U32(1u << 2 | 1u << 3).U8(0).U32(0).Float(notANumber).Float(notANumber).Message();
        EquipmentInfo info;
        Protocol::ParseItemAttributes(*message, info);
        EXPECT_EQ(info.attack, 0.0f);
        EXPECT_EQ(info.defense, 0.0f);
        const EquipmentInfo copy = info;
        // A NaN is not equal to itself, so with one left in the record this comparison with its
        // own copy would fail.
        EXPECT_EQ(copy, info);
    }
}

// The record opens with a 32-bit word, a byte with further flags and a 32-bit word of marks; the
// payloads follow. Some flags carry no payload and just set a field, such as the two-handed one,
// so the nine flags set here take six payloads.
TEST(ItemAttributes, PayloadsFollowTheFixedBitOrder) {
    // Mana steal (bit 31) comes after stars (bit 30) and before healing (second byte bit 0).
    auto message = RecordBytes()
                       .U32(0xC0000000u | 1u << 2 | 1u << 4 | 1u << 19 | 1u << 21 | 1u << 23)
                       .U8(0x03)
                       .U32(0x00C00001)
                       .Float(12.5f)
                       .U16(3447)
                       .U8(6)
                       .U8(3)
                       .U8(11)
                       .U8(22)
                       .Message();
    EquipmentInfo info;
    Protocol::ParseItemAttributes(*message, info);
    EXPECT_FLOAT_EQ(info.attack, 12.5f);
    EXPECT_EQ(info.ammunition, 3447);
    EXPECT_EQ(info.experienceBoost, 6);
    EXPECT_EQ(info.stars, 3);
    EXPECT_EQ(info.manaSteal, 11);
    EXPECT_EQ(info.healing, 22);
    EXPECT_EQ(info.twoHanded, 1);
    EXPECT_EQ(info.warriorClass, 0);
    EXPECT_EQ(info.rangerClass, 1);
    EXPECT_EQ(info.mageClass, 0);
    EXPECT_EQ(info.attributeList, 1);
    // The marks 0x00C00001 have bits 0, 22 and 23 set, which are attack, mana steal and healing.
    EXPECT_TRUE(info.IsFloatMarked(EquipmentField::Attack));
    EXPECT_TRUE(info.IsMarked(EquipmentField::ManaSteal));
    EXPECT_TRUE(info.IsMarked(EquipmentField::Healing));
    // The six payloads take 4 + 2 + 1 + 1 + 1 + 1 bytes; a flag wrongly given a payload would have
    // shifted the values above.
    EXPECT_EQ(message->GetRemaining(), 0);
}

// A record without class bits writes 0 to the class flags, but the two-handed flag is not written
// when its bit is clear, so the earlier 1 survives.
TEST(ItemAttributes, ClearClassBitsClearAllThreeFlagsAndTwoHandedStays) {
    EquipmentInfo info;
    info.twoHanded = 1;
    auto message = RecordBytes().U32(0).U8(0).U32(0).Message();
    Protocol::ParseItemAttributes(*message, info);
    EXPECT_EQ(info.warriorClass + info.rangerClass + info.mageClass, 0);
    EXPECT_EQ(info.twoHanded, 1);
}

// An attribute's mark sits one bit below its key: magic level has key 3 and bit 2, healing key 24
// and bit 23. The kind is part of the lookup, so attack has a key as a float and gets -1 as an
// integer.
TEST(EquipmentInfo, AttributeKeysAndMarks) {
    EXPECT_EQ(FindEquipmentAttributeKey(EquipmentField::Attack, AttributeKind::Float), 1);
    EXPECT_EQ(FindEquipmentAttributeKey(EquipmentField::Attack, AttributeKind::Integer), -1);
    EXPECT_EQ(FindEquipmentAttributeKey(EquipmentField::MagicLevel, AttributeKind::Integer), 3);
    EXPECT_EQ(FindEquipmentAttributeKey(EquipmentField::Healing, AttributeKind::Integer), 24);
    EXPECT_EQ(FindEquipmentAttributeKey(EquipmentField::None, AttributeKind::Integer), -1);
    struct Case {
        EquipmentField field;
        int bit;
    };
    for (Case c : {Case{EquipmentField::MagicLevel, 2}, Case{EquipmentField::HealthSteal, 8},
                   Case{EquipmentField::PhysicalResistance, 9}, Case{EquipmentField::CollectibleLootBoost, 21},
                   Case{EquipmentField::ManaSteal, 22}, Case{EquipmentField::Healing, 23}}) {
        EquipmentInfo info;
        info.markedAttributes = 1u << c.bit;
        EXPECT_TRUE(info.IsMarked(c.field)) << c.bit;
        // The inverse mask sets all the other bits, so a lookup that tested a wrong bit would
        // answer true here.
        info.markedAttributes = ~(1u << c.bit);
        EXPECT_FALSE(info.IsMarked(c.field)) << c.bit;
    }
    EquipmentInfo info;
    // Bits 0 and 1 belong to the floats attack and defense. IsMarked looks for integer attributes
    // and so says no to attack although its bit is set.
    info.markedAttributes = 0x3;
    EXPECT_FALSE(info.IsMarked(EquipmentField::Attack));
    EXPECT_TRUE(info.IsFloatMarked(EquipmentField::Defense));
    EXPECT_FALSE(info.IsFloatMarked(EquipmentField::MagicLevel));
}

TEST(MinimapArea, RunsCopyTheKindToTheEndOfTheRowOnly) {
    // The leading 0 says that cells follow; a 1 there marks an empty area.
    RecordBytes bytes;
    bytes.U8(0);
    // Row 0: cells 0 to 124 empty, then kind 3 run over 4 cells from x 125.
    for (int x = 0; x < 125; ++x)
        bytes.U8(0);
    // The count gives the cells after the first one, so this run would cover x 125 to 129. It
    // stops at 127, and the surplus does not spill into row 1.
    bytes.U8(0x81).U8(4);
    // Row 1, cell 0: kind payload 9, byte 2 = 7, byte 1 = 150; then kind 6 run of 2 cells.
    bytes.U8(0x70).U8(9).U8(7).U8(150);
    // One cell and two more: x 1 to 3 become kind 6, and x 4 is not touched.
    bytes.U8(0x88).U8(2);
    auto message = bytes.Message();
    auto area = std::make_unique<MinimapArea>();
    // Set before reading to show that a run copies the kind alone: cell 2 becomes kind 6 but keeps
    // its speed of 44.
    area->At(2, 1).speed = 44;
    ReadMinimapArea(*area, *message);
    for (int x : {125, 126, 127})
        EXPECT_EQ(area->At(x, 0).kind, 3) << x;
    EXPECT_EQ(area->At(124, 0).kind, 0);
    EXPECT_EQ(area->At(0, 1).kind, 9);
    EXPECT_EQ(area->At(0, 1).speed, 150);
    EXPECT_EQ(area->At(0, 1).further, 7);
    EXPECT_EQ(area->At(1, 1).kind, 6);
    EXPECT_EQ(area->At(2, 1).kind, 6);
    EXPECT_EQ(area->At(2, 1).speed, 44);
    EXPECT_EQ(area->At(3, 1).kind, 6);
    EXPECT_EQ(area->At(4, 1).kind, 0);
}

TEST(MinimapArea, AnEmptyMarkerReadsNoCells) {
    auto message = RecordBytes().U8(1).U8(0x01).Message();
    auto area = std::make_unique<MinimapArea>();
    ReadMinimapArea(*area, *message);
    EXPECT_EQ(area->At(0, 0).kind, 0);
    // The second byte looks like a cell but must stay unread after the marker.
    EXPECT_EQ(message->GetRemaining(), 1);
}

// Stepping over a record ends where reading it ends, whole or cut anywhere: inside a cell's
// payload or run count, or between cells, and with a byte after the cut or the message's end.
TEST(MinimapArea, SkippingARecordEndsWhereReadingItEnds) {
    RecordBytes whole;
    whole.U8(0);
    // Odd rows: a cell with every payload, then a run over the rest; even rows: one run.
    for (int y = 0; y < 128; ++y) {
        // Both forms fill a row of 128 exactly: one cell, then a run of 1 + 126, or a single run
        // of 1 + 127. The whole record has 1 + 64 * 2 + 64 * 6 = 513 bytes.
        if (y % 2)
            whole.U8(0x70).U8(9).U8(7).U8(150).U8(0x88).U8(126);
        else
            whole.U8(0x81).U8(127);
    }
    const std::vector<uint8_t>& record = whole.bytes;
    // One area serves all rounds, since the comparisons look at the return value and the position
    // and not at the cells.
    auto area = std::make_unique<MinimapArea>();
    for (size_t length = 0; length <= record.size(); ++length) {
        for (bool byteAfter : {true, false}) {
            RecordBytes cut;
            // Room even for no bytes: a message is never set from a null pointer.
            cut.bytes.reserve(record.size() + 1);
            cut.Raw({record.begin(), record.begin() + static_cast<std::ptrdiff_t>(length)});
            // With this byte a cell that was cut in its payload finds one more byte to take,
            // without it the message ends there; the two readers must agree in both cases.
            if (byteAfter)
                cut.U8(0x2A);
            auto read = cut.Message();
            auto skipped = cut.Message();
            bool readWhole = ReadMinimapArea(*area, *read);
            EXPECT_EQ(SkipMinimapArea(*skipped), readWhole) << length << " " << byteAfter;
            EXPECT_EQ(skipped->GetPosition(), read->GetPosition()) << length << " " << byteAfter;
        }
    }
}

// Any flag bytes, runs that pass a row's end included: stepping over ends where reading ends.
TEST(MinimapArea, SkippingAnyCellsEndsWhereReadingThemEnds) {
    // A fixed seed makes the generator give the same numbers on each run, so a failing round can
    // be repeated with the same standard library.
    std::mt19937 random(86);
    auto area = std::make_unique<MinimapArea>();
    for (int round = 0; round < 300; ++round) {
        RecordBytes record;
        record.bytes.reserve(2048);
        // Six of the 300 rounds start with the marker of an empty area, where both readers should
        // stop at once whatever follows.
        record.U8(round % 50 == 0 ? 1 : 0);
        std::uniform_int_distribution<int> length(0, 1500);
        for (int i = length(random); i > 0; --i)
            record.U8(static_cast<uint8_t>(random()));
        auto read = record.Message();
        auto skipped = record.Message();
        bool readWhole = ReadMinimapArea(*area, *read);
        EXPECT_EQ(SkipMinimapArea(*skipped), readWhole) << round;
        EXPECT_EQ(skipped->GetPosition(), read->GetPosition()) << round;
    }
}

// The counts are single bytes in front of each list. Key 5 comes twice, with 1 and then 2, and the
// map must end with one entry holding 2. The last map belongs to the player's data and not to the
// recipe.
TEST(Brewing, RecipesAndMapsKeepTheLastValueOfAKey) {
    auto message = RecordBytes()
                       .U8(1)
                       .String("Potion")
                       .String("heals")
                       .U8(2)
                       .U8(2)
                       .U16(7)
                       .U16(65535)
                       .U8(2)
                       .U16(5)
                       .U32(1)
                       .U16(5)
                       .U32(2)
                       .U8(1)
                       .U16(9)
                       .U32(70000)
                       .Message();
    PlayerBrewingData data;
    ReadBrewingRecord(data, *message);
    ASSERT_EQ(data.recipes.size(), 1u);
    const BrewingRecipe& recipe = data.recipes[0];
    EXPECT_EQ(recipe.text1, "Potion");
    // The byte on the wire is 2, so anything but 0 counts as true.
    EXPECT_TRUE(recipe.flag);
    // 65535 has to stay positive, which a signed 16-bit step on the way would turn into -1.
    EXPECT_EQ(recipe.values, (std::vector<int32_t>{7, 65535}));
    EXPECT_EQ(recipe.amounts.at(5), 2u);
    EXPECT_EQ(recipe.amounts.size(), 1u);
    EXPECT_EQ(data.amounts.at(9), 70000u);
    EXPECT_EQ(message->GetRemaining(), 0);
}

// The count promises 255 recipes but the bytes end inside the first. That one is kept, and no
// empty ones are added for the rest.
TEST(Brewing, ACountPastTheEndStopsAtTheEnd) {
    auto message = RecordBytes().U8(255).String("a").Message();
    PlayerBrewingData data;
    ReadBrewingRecord(data, *message);
    EXPECT_EQ(data.recipes.size(), 1u);
}

// A dungeon record read over the last one: fields a message cut short does not reach read 0,
// wherever the cut falls, and nothing of the last record stays.
TEST(Dungeon, ARecordCutShortReadsZeroPastTheEndOverTheLastOne) {
    // The name takes 7 bytes, the value 1, the six numbers 24, the reward 2 + 4 + 4 and the three
    // triples 4 each, which makes 47 bytes after the name.
    RecordBytes full;
    full.String("Crypt").U8(3);
    for (uint32_t i = 1; i <= 6; ++i)
        full.U32(i);
    full.U16(2400).U32(1500000).U32(2500);
    for (int i = 0; i < 3; ++i)
        full.U16(100 + i).U8(i + 1).U8(200);
    struct Case {
        // The cuts fall at field borders. At 25 the numbers are complete, at 31 the reward lacks
        // just its gold, at 39 one triple has been read, and 47 is the whole record.
        size_t cut; // bytes after the name's 7
        int value;
        int lastNumber;
        int gold;
        int lastTripleA;
    };
    for (const Case& c : {Case{0, 0, 0, 0, 0}, Case{1, 3, 0, 0, 0}, Case{25, 3, 6, 0, 0}, Case{31, 3, 6, 0, 0},
                          Case{39, 3, 6, 2500, 0}, Case{47, 3, 6, 2500, 102}}) {
        DungeonEntry entry;
        // The entry is filled from the whole record first, so a field that the cut record fails to
        // overwrite would still show its old value, such as 2500 gold.
        ReadDungeonRecord(entry, *full.Message());
        RecordBytes cut;
        cut.bytes.assign(full.bytes.begin(), full.bytes.begin() + static_cast<std::ptrdiff_t>(7 + c.cut));
        auto message = cut.Message();
        ReadDungeonRecord(entry, *message);
        EXPECT_EQ(entry.name, "Crypt") << c.cut;
        EXPECT_EQ(entry.value, c.value) << c.cut;
        EXPECT_EQ(entry.numbers[5], c.lastNumber) << c.cut;
        EXPECT_EQ(entry.reward.gold, c.gold) << c.cut;
        EXPECT_EQ(entry.triples[2].a, c.lastTripleA) << c.cut;
        EXPECT_EQ(entry.triples[2].c, c.cut == 47 ? 200 : 0) << c.cut;
        EXPECT_EQ(message->GetRemaining(), 0) << c.cut;
    }
}

TEST(Dungeon, EntryStateAndRewardTexts) {
    RecordBytes bytes;
    bytes.String("Crypt").U8(3);
    for (uint32_t i = 1; i <= 6; ++i)
        bytes.U32(i);
    bytes.U16(2400).U32(1500000).U32(2500);
    for (int i = 0; i < 3; ++i)
        bytes.U16(100 + i).U8(i).U8(200);
    auto message = bytes.Message();
    DungeonEntry entry;
    ReadDungeonRecord(entry, *message);
    EXPECT_EQ(entry.name, "Crypt");
    EXPECT_EQ(entry.value, 3);
    EXPECT_EQ(entry.numbers[5], 6);
    EXPECT_EQ(entry.reward.item, 2400);
    EXPECT_EQ(entry.triples[2].a, 102);
    EXPECT_EQ(entry.triples[2].c, 200);
    EXPECT_EQ(message->GetRemaining(), 0);

    struct Case {
        DungeonReward reward;
        std::string item;
        std::string text;
    };
    // The rewards are item, experience and gold. An item is named alone, even with experience
    // beside it, but needs both an id and a name: 7 with an empty name falls back to the
    // experience, and "Sword" with id 0 is ignored. Zero amounts are left out, and thousands are
    // set apart by spaces.
    for (const Case& c : {Case{{0, 1500000, 0}, "", "Next reward: 1 500 000 experience"},
                          Case{{0, 0, 2500}, "", "Next reward: 2 500 gold"},
                          Case{{0, 10, 5}, "", "Next reward: 10 experience and 5 gold"},
                          Case{{0, 0, 0}, "", ""}, Case{{7, 10, 0}, "Sword", "Next reward: Sword"},
                          Case{{7, 10, 0}, "", "Next reward: 10 experience"},
                          Case{{0, 0, 5}, "Sword", "Next reward: 5 gold"}})
        EXPECT_EQ(GetNextRewardText(c.reward, c.item), c.text);

    DungeonState state;
    // The first byte is 2, yet present becomes 1: it is stored as a yes or no and not as sent.
    auto active = RecordBytes().U8(2).U16(7).U32(8).U8(9).Message();
    ReadDungeonState(state, *active);
    EXPECT_EQ(state.present, 1);
    EXPECT_EQ(state.c, 9);
    // A first byte of 0 ends the record, so the two bytes of the 7 stay unread and the values of
    // the active state are cleared.
    auto idle = RecordBytes().U8(0).U16(7).Message();
    ReadDungeonState(state, *idle);
    EXPECT_EQ(state.present + state.a + state.b + state.c, 0);
    EXPECT_EQ(idle->GetRemaining(), 2);
}

// The description goes in front of the name while the joined title has at most 27 characters. 22 +
// 2 + 3 = 27 still fits, 22 + 2 + 4 = 28 does not and leaves the name alone. An empty description
// adds no colon.
TEST(KillTask, TitleAndDoNotKill) {
    EXPECT_EQ((KillTask{0, 0, 0, "Orc", "Hunt"}).GetTitle(), "Hunt: Orc");
    EXPECT_EQ((KillTask{0, 0, 0, "Orc", std::string(30, 'd')}).GetTitle(), "Orc");
    EXPECT_EQ((KillTask{0, 0, 0, "Orc", ""}).GetTitle(), "Orc");
    EXPECT_EQ((KillTask{0, 0, 0, "Orcs", std::string(22, 'd')}).GetTitle(), "Orcs");
    EXPECT_EQ((KillTask{0, 0, 0, "Orc", std::string(22, 'd')}).GetTitle(), std::string(22, 'd') + ": Orc");
    EXPECT_TRUE((KillTask{0, 0, 0, "", "Do Not Kill!"}).IsDoNotKill());
    EXPECT_FALSE((KillTask{0, 0, 0, "", "Do not kill them"}).IsDoNotKill());
    // Starts with values the record does not contain, so each of the five fields has to be
    // overwritten. The 65535 must not come out as -1.
    KillTask task{-1, -1, -1, "Bats", std::string(40, 'x')};
    ConvertKillCounterRecord({65535, "Rat", "Kill rats", 65000, 65535}, task);
    EXPECT_EQ(task.id, 65535);
    EXPECT_EQ(task.done, 65000);
    EXPECT_EQ(task.total, 65535);
    EXPECT_EQ(task.name, "Rat");
    EXPECT_EQ(task.description, "Kill rats");
}

TEST(Vocations, NamesOfTheSevenSubclasses) {
    EXPECT_EQ(GetVocationName(1), "Shaman");
    EXPECT_EQ(GetVocationName(7), "Marksman");
    // Numbers on either side of 1 to 7 give an empty name rather than an error.
    EXPECT_EQ(GetVocationName(0), "");
    EXPECT_EQ(GetVocationName(8), "");
}

TEST(DecompressBlock, DecodesIntoTheLimitAndReportsFailureAsZero) {
    std::string text(300, 'x');
    // LZ4_compressBound gives the largest size the compressed block can reach, so compressing
    // cannot fail for lack of room; the real size is returned in the next step.
    std::vector<char> block(LZ4_compressBound(static_cast<int>(text.size())));
    int size = LZ4_compress_default(text.data(), block.data(), static_cast<int>(text.size()),
                                    static_cast<int>(block.size()));
    const auto* source = reinterpret_cast<const uint8_t*>(block.data());
    std::vector<uint8_t> out(300);
    EXPECT_EQ(DecompressBlock(source, out.data(), size, 300), 300);
    // The output limit is one byte short of the text. The result is 0 and not 299, so a partly
    // decoded block is never reported as a success.
    EXPECT_EQ(DecompressBlock(source, out.data(), size, 299), 0);
    // Here the compressed input lacks its last byte, and in the next check it is empty; both count
    // as failure too.
    EXPECT_EQ(DecompressBlock(source, out.data(), size - 1, 300), 0);
    EXPECT_EQ(DecompressBlock(source, out.data(), 0, 300), 0);
}

TEST(People, EntriesWithTheirOutfitsACountPastTheEndAndAnEmptyListReplacingThem) {
    RecordBytes bytes;
    // The count claims 500 people while the bytes hold one, so the reader has to stop at the end
    // of the message.
    bytes.U16(500).U16(1).U16(2).U8(3).U8(4).String("Mira").String("smith");
    // The outfit follows the two texts directly: three 16-bit numbers, six bytes and the layer
    // mask. Its last byte is also the last of the message.
    bytes.U16(130).U16(0).U16(0).U8(1).U8(2).U8(3).U8(4).U8(5).U8(6).U8(0x81);
    auto message = bytes.Message();
    std::vector<PersonInfo> people;
    ReadPeopleRecord(people, *message);
    ASSERT_EQ(people.size(), 1u);
    EXPECT_EQ(people[0].name, "Mira");
    EXPECT_EQ(people[0].secondText, "smith");
    EXPECT_EQ(people[0].x, 1);
    EXPECT_EQ(people[0].floor, 3);
    EXPECT_EQ(people[0].flags, 4);
    EXPECT_EQ(people[0].look.look, 130);
    EXPECT_EQ(people[0].look.layerMask, 0x81);
    auto none = RecordBytes().U16(0).U8(9).Message();
    // The list still holds Mira at this point, so reading must replace it and not add to it.
    ReadPeopleRecord(people, *none);
    EXPECT_TRUE(people.empty()) << "a count of 0 is an empty list";
    // The 9 lies behind the two count bytes and is left for whatever reads next.
    EXPECT_EQ(none->GetRemaining(), 1);
}
