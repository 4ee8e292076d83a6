// The item-type list message filling the item registry.
#include "ProtocolRig.h"
#include "RecordReader.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Feeds hand-built item-type lists through the protocol and checks the records they leave in the
// ItemTypes singleton. A record is an id, a 16-bit mask and the fields its bits announce, so a
// field misread by one byte shifts everything behind it. DeliverList turns such a shift into a
// failure by placing a probe right behind the list. The registry outlives each test, so the
// fixture clears the ids it used when it is destroyed.
class ProtocolItemTypesTest : public testing::Test, protected ProtocolRig {
protected:
    // Adding a null record replaces what a test left at that id. An id newly filled by a test
    // belongs in this list too, or later tests see its record. 20000 is absent because the
    // registry refuses it.
    ~ProtocolItemTypesTest() override {
        for (uint16_t id : {3100, 3101, 3102, 19999})
            ItemTypes::GetInstance().Add(nullptr, id);
    }
    // Delivers the list, then a probe that shows whether the reader stayed in step.
    void DeliverList(const RecordBytes& list) {
        // The probe shares the message with the list: if the list reader stops a byte early or
        // late, the probe's opcode is missed and the latency does not become 55.
        RecordBytes payload;
        payload.U8(49);
        payload.bytes.insert(payload.bytes.end(), list.bytes.begin(), list.bytes.end());
        Deliver({Join({payload.bytes, Probe(5, 55)})});
        EXPECT_EQ(protocol.GetLatency(), 55);
    }
};

} // namespace

TEST_F(ProtocolItemTypesTest, FieldsOfTheSetBitsAndTheLightTheFlagsAskFor) {
    constexpr uint32_t LightFlags = ItemFlag::GivesLight | ItemFlag::OwnLightLevel | ItemFlag::OwnLightColour;
    // The five bytes after the ground speed have no mask bit of their own. They are present
    // because the flags field holds the light flags, so the reader must have the flags before it
    // can tell where the phase speed starts.
    DeliverList(RecordBytes()
                    .U16(2)
                    // Name, kind, flags, phases, ground speed; light level and colour; phase
                    // speed, use animation.
                    .U16(3100)
                    .U16(0x0001 | 0x0004 | 0x0008 | 0x0020 | 0x0080 | 0x1000 | 0x2000)
                    .String("torch")
                    .U8(1)
                    .U32(LightFlags)
                    .U16(0x0203)
                    .U8(130)
                    .U8(5)
                    .U8(10)
                    .U8(20)
                    .U8(30)
                    .U8(40)
                    .U8(4)
                    .U16(3101)
                    // An empty name takes the one before; base attributes, attributes, offers,
                    // set ids and tier details.
                    .U16(3101)
                    .U16(0x0001 | 0x0100 | 0x0200 | 0x0400 | 0x0800)
                    .String("")
                    .U32(1 << 2).U8(0).U32(0).Float(7.5f)
                    .U8(1).String("Type").String("Weapon")
                    .U8(2).String("Tobin").U32(10).U8(1).String("Mara").U32(30).U8(0)
                    .U8(1).U16(3102)
                    .U8(1).U8(3).U32(1 << 3).U8(0).U32(0).Float(2.0f));
    ItemType* torch = ItemTypes::GetInstance().Get(3100);
    ASSERT_NE(torch, nullptr);
    EXPECT_EQ(torch->name, "torch");
    EXPECT_EQ(torch->kind, 1);
    EXPECT_EQ(torch->flags, LightFlags);
    EXPECT_EQ(torch->phases, 3) << "only the low byte";
    EXPECT_EQ(torch->groundSpeed, 130);
    EXPECT_EQ(torch->lightLevel, 5);
    // The colour bytes 10, 20, 30, 40 arrive lowest first: 0x0A, 0x14, 0x1E, 0x28 make 0x281E140A.
    EXPECT_EQ(torch->lightColour.Value(), 0x281E140Au);
    EXPECT_EQ(torch->phaseSpeed, 4);
    EXPECT_EQ(torch->useAnimationItem, 3101);

    ItemType* sword = ItemTypes::GetInstance().Get(3101);
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->name, "torch");
    ASSERT_NE(sword->GetExtra(), nullptr);
    EXPECT_FLOAT_EQ(sword->GetExtra()->attack, 7.5f);
    EXPECT_EQ(sword->GetAttribute("Type"), "Weapon");
    ASSERT_EQ(sword->GetProperties().size(), 2u);
    // Mara was sent second, with 0 as the closing byte against Tobin's 1, and still ends up in
    // front.
    EXPECT_EQ(sword->GetProperties()[0].text, "Mara") << "offers the NPCs buy come first";
    EXPECT_EQ(sword->GetListedIds(), std::vector<uint16_t>{3102});
    EXPECT_EQ(sword->GetLastTierKey(), 3);
    // Tier details were sent for key 3 alone, yet a lookup of 4 finds some.
    EXPECT_TRUE(sword->FindTierDetails(4).found);
}

TEST_F(ProtocolItemTypesTest, ARecordWithoutFlagsReadsNoLightAndAnIdPastTheRegistryIsDropped) {
    // The record for 20000 is dropped, but its mask and kind byte must still be consumed or the
    // probe falls out of step. 19999, used in the next test, is accepted.
    DeliverList(RecordBytes().U16(2).U16(3102).U16(0x0001).String("stone").U16(20000).U16(0x0004).U8(1));
    ASSERT_NE(ItemTypes::GetInstance().Get(3102), nullptr);
    EXPECT_EQ(ItemTypes::GetInstance().Get(3102)->lightLevel, 0);
    EXPECT_EQ(ItemTypes::GetInstance().Get(20000), nullptr);
}

TEST_F(ProtocolItemTypesTest, AListCutShortEndsWithTheMessage) {
    // 60000 records are announced and one is sent. No probe follows, since its bytes would be
    // taken for the next record.
    Deliver({RecordBytes().U8(49).U16(60000).U16(19999).U16(0x0001).String("last").bytes});
    ASSERT_NE(ItemTypes::GetInstance().Get(19999), nullptr);
    EXPECT_EQ(ItemTypes::GetInstance().Get(19999)->name, "last");
    EXPECT_EQ(State(), ConnectionState::Connected);
}

TEST_F(ProtocolItemTypesTest, TheItemCategoriesStopGrowingAtTheirBound) {
    // The same slot over and over, each time in a category of its own: a replaced record's
    // category stays, so only the bound keeps the list from growing.
    size_t sent = 0;
    // Messages carry 50 records each, so the count passes the bound by at least 20 before the loop
    // ends.
    while (sent < ItemTypes::MaxTypeNames + 20) {
        RecordBytes list;
        constexpr int PerMessage = 50;
        list.U16(PerMessage);
        for (int i = 0; i < PerMessage; ++i, ++sent)
            list.U16(3100).U16(0x0200).U8(1).String("Type").String("Kind " + std::to_string(sent));
        DeliverList(list);
    }
    std::vector<std::string> names = ItemTypes::GetInstance().GetTypeNames();
    EXPECT_EQ(names.size(), ItemTypes::MaxTypeNames);
    EXPECT_NE(std::find(names.begin(), names.end(), "Kind 0"), names.end()) << "the first ones stay";
    // The newest category is missing from the full list, while the record itself still carries it.
    EXPECT_EQ(ItemTypes::GetInstance().Get(3100)->GetAttribute("Type"), "Kind " + std::to_string(sent - 1))
        << "the records themselves still arrive";
}
