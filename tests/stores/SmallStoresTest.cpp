// The equipment, interface-hint, premium-shop and camera stores from the bytes of their
// messages: one emit per change, none for equal data.
#include "StoreRig.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"

#include <gtest/gtest.h>

namespace {

// 17 slot records; the given slots carry an item without attributes, with a count.
RecordBytes Equipment(const std::vector<std::pair<int, int>>& worn) {
    // The message has no slot numbers: a record's position is its slot, so empty slots must be
    // written as well.
    RecordBytes bytes = RecordBytes().U8(12);
    for (int slot = 0; slot < EquipmentStore::Slots; ++slot) {
        int id = 0;
        int count = 0;
        for (const auto& [wornSlot, wornId] : worn) {
            if (wornSlot == slot) {
                id = wornId;
                count = 3;
            }
        }
        bytes.U16(id);
        // Id 0 is an empty slot and has no details. For an item, flag 0x01 announces the count
        // that follows; the closing zero byte is written in both cases.
        if (id != 0)
            bytes.Varint(0x01).U16(count);
        bytes.U8(0);
    }
    return bytes;
}

// Offers differ by their index: offer 1 is a currency offer (1 % 2), has id 11 (10 + 1) and is the
// only one with a link.
RecordBytes Shop(uint32_t coins, int offers) {
    RecordBytes bytes = RecordBytes().U8(66).U32(2).U32(coins).U32(150).U64(90000).U8(offers);
    for (int i = 0; i < offers; ++i)
        bytes.U8(i % 2).U8(10 + i).U32(14253).U16(25).String("Offer").String("below").String(i == 1 ? "/shop" : "");
    return bytes;
}

} // namespace

TEST(SmallStoresTest, EquipmentSlotsChangeInPlaceAndEmitOnlyForADifferentItem) {
    StoreRig rig;
    // Taken before any message, this pointer must stay valid through all of them, because a slot's
    // thing is changed and not replaced.
    Thing* helmet = rig.equipment.GetSlot(0);
    EXPECT_NE(rig.equipment.GetSlot(16), nullptr);
    EXPECT_EQ(rig.equipment.GetSlot(17), nullptr);
    // Emits are counted per changed slot, not per message: slots 0 and 16 both go from empty to
    // worn, which makes 2.
    EXPECT_EQ(rig.Deliver(Equipment({{0, 3031}, {16, 500}})), 2);
    EXPECT_EQ(rig.equipment.GetSlot(0), helmet) << "the same thing, changed in place";
    EXPECT_EQ(helmet->GetId(), 3031u);
    EXPECT_EQ(helmet->GetCount(), 3);
    EXPECT_EQ(rig.Deliver(Equipment({{0, 3031}, {16, 500}})), 0);
    // Slot 0 is now sent with id 0 and is emptied, while slot 16 is equal to before, so only one
    // emit comes.
    EXPECT_EQ(rig.Deliver(Equipment({{16, 500}})), 1);
    EXPECT_EQ(helmet->GetId(), 0u);
}

// A worn bag's tag (the container window it opened) comes only in the details that carry one;
// details without it leave the slot's tag as it was, until the slot is emptied.
TEST(SmallStoresTest, AWornItemSentWithoutATagKeepsTheTagOfItsSlot) {
    // Slot 2 alone holds an item: with details of a count, and of a tag when one is given.
    auto backpack = [](int id, int tag) {
        // Slots 0 and 1 are written empty, which puts the given id into slot 2.
        RecordBytes bytes = RecordBytes().U8(12).U16(0).U8(0).U16(0).U8(0).U16(id);
        // 0x21 is the count flag 0x01 together with 0x20 for the tag, whose byte comes after the
        // count.
        if (id != 0 && tag >= 0)
            bytes.Varint(0x21).U16(1).U8(tag);
        else if (id != 0)
            bytes.Varint(0x01).U16(1);
        bytes.U8(0);
        // The remaining slots are sent empty to complete the fixed number of records.
        for (int slot = 3; slot < EquipmentStore::Slots; ++slot)
            bytes.U16(0).U8(0);
        return bytes;
    };
    // Stands both for a message that sends no tag and for the value a slot without a tag is
    // expected to hold.
    constexpr int NoTag = -1;
    struct Step {
        const char* what;
        int id;
        int tagSent;
        int tag;
        int emits;
    };
    // Each row starts from the slot as the row before left it. Item 2853 arrives without a tag and
    // still shows 4, because the tag stays with the slot and not with the item; after id 0 the
    // same kind of message gives NoTag.
    const Step steps[] = {
        {"a bag with its tag", 2854, 4, 4, 1},
        {"the same bag without a tag, which changes its detail flags", 2854, NoTag, 4, 1},
        {"the same again", 2854, NoTag, 4, 0},
        {"another item without a tag", 2853, NoTag, 4, 1},
        {"a new tag", 2853, 7, 7, 1},
        {"the slot emptied", 0, NoTag, NoTag, 1},
        {"a bag without a tag in the emptied slot", 2854, NoTag, NoTag, 1},
    };
    StoreRig rig;
    for (const Step& step : steps) {
        EXPECT_EQ(rig.Deliver(backpack(step.id, step.tagSent)), step.emits) << step.what;
        EXPECT_EQ(rig.equipment.GetSlot(2)->GetId(), static_cast<uint32_t>(step.id)) << step.what;
        EXPECT_EQ(rig.equipment.GetSlot(2)->tag, step.tag) << step.what;
    }
}

// Items 19001 and 19002 both list three ids, of which 19003 is not worn, so each counts 2. Item
// 19004 lists none and gets NoSet rather than a count.
TEST(SmallStoresTest, SetPiecesCountTheWornIdsOfEachItemsSet) {
    // This instance is shared by the whole process, so the types added here would be seen by later
    // tests if they stayed.
    ItemTypes& types = ItemTypes::GetInstance();
    const std::vector<std::pair<unsigned, std::vector<uint16_t>>> sets = {
        {19001, {19001, 19002, 19003}}, {19002, {19001, 19002, 19003}}, {19004, {}}};
    for (const auto& [id, listed] : sets) {
        auto type = std::make_unique<ItemType>(static_cast<uint16_t>(id));
        for (uint16_t member : listed)
            type->AddListedId(member);
        types.Add(std::move(type), id);
    }
    EquipmentStore store;
    for (auto [slot, id] : {std::pair{0, 19001u}, std::pair{1, 19002u}, std::pair{2, 19004u}}) {
        Thing item;
        item.SetId(id);
        item.SetDetails(std::make_unique<EquipmentInfo>());
        store.SetSlot(slot, item);
    }
    // Called after the last slot is set, since the count of one item depends on what the other
    // slots hold.
    store.CountSetPieces();
    EXPECT_EQ(store.GetSlot(0)->setPieces, 2);
    EXPECT_EQ(store.GetSlot(1)->setPieces, 2);
    EXPECT_EQ(store.GetSlot(2)->setPieces, EquipmentStore::NoSet);
    // Puts null in place of each type added above. Failed EXPECT checks do not end the test, so
    // this still runs after them.
    for (const auto& entry : sets)
        types.Add(nullptr, entry.first);
}

TEST(SmallStoresTest, AHintShowsForAMinuteAndOnlyANewHintEmits) {
    StoreRig rig;
    auto hint = [](int kind, const std::string& text) { return RecordBytes().U8(76).U8(kind).String(text); };
    EXPECT_EQ(rig.Deliver(hint(3, "Press F1")), 1);
    EXPECT_EQ(rig.interfaceHint.GetHintText(), "Press F1");
    EXPECT_EQ(rig.interfaceHint.GetHintKind(), 3);
    uint32_t firstExpiry = rig.interfaceHint.GetHintExpiry();
    EXPECT_NE(firstExpiry, 0u);
    EXPECT_EQ(rig.Deliver(hint(3, "Press F1")), 0);
    EXPECT_EQ(rig.Deliver(hint(3, "Press F2")), 1);

    // A store of its own takes the time as an argument, so the expiry can be checked exactly; the
    // rig's hints above only allow a check against 0.
    InterfaceHintStore store;
    int emits = 0;
    store.changed.AddListener([&] { ++emits; });
    store.SetHint(1, "a", 1000);
    store.SetHint(2, "b", 5000);
    EXPECT_EQ(store.GetHintExpiry(), 5000u + InterfaceHintStore::HintMilliseconds) << "a new hint restarts the minute";
    store.MarkAttackSpellUsed();
    store.MarkAttackSpellUsed();
    store.CountLoot();
    EXPECT_EQ(store.GetLootCount(), 1);
    // Five calls give four emits: two for the hints, one for the loot and one for the spell, whose
    // second mark changes nothing.
    EXPECT_EQ(emits, 4);
}

TEST(SmallStoresTest, ThePremiumShopReplacesOffersAndBalancesAndSendsItsRequests) {
    StoreRig rig;
    EXPECT_EQ(rig.Deliver(Shop(7, 2)), 1);
    ASSERT_EQ(rig.premiumShop.GetOffers().size(), 2u);
    // A reference into the store's own list, so it is read before a message with other offers
    // replaces that list.
    const PremiumShopOffer& second = rig.premiumShop.GetOffers()[1];
    EXPECT_TRUE(second.currency);
    EXPECT_EQ(second.offerId, 11);
    EXPECT_EQ(second.picture, 14253u);
    EXPECT_EQ(second.price, 25);
    EXPECT_EQ(second.link, "/shop");
    EXPECT_EQ(rig.premiumShop.GetNobleCoins(), 7u);
    EXPECT_EQ(rig.premiumShop.GetNobleCoinPrice(), 150u);
    EXPECT_EQ(rig.premiumShop.GetGold(), 90000u);
    EXPECT_EQ(rig.Deliver(Shop(7, 2)), 0);
    // An offer count of 0 empties the list instead of keeping the old offers, and the new balance
    // comes with the same emit.
    EXPECT_EQ(rig.Deliver(Shop(9, 0)), 1);
    EXPECT_TRUE(rig.premiumShop.GetOffers().empty());
    EXPECT_EQ(rig.premiumShop.GetNobleCoins(), 9u);

    rig.premiumShop.RequestShop();
    rig.premiumShop.BuyNobleCoins(10000);
    // The rig's recorder stands in for the connection and notes the requests in call order, so
    // both the values and the order are checked.
    EXPECT_EQ(rig.requests.sent, (std::vector<std::string>{"shop", "coins 10000"}));
}

// Checks the values set by construction alone, so no message is delivered.
TEST(SmallStoresTest, ANewCameraRecordsNothingAndShowsEverything) {
    CameraStore camera;
    EXPECT_FALSE(camera.recording);
    EXPECT_TRUE(camera.showPlayer && camera.showPlayerName && camera.showCreatureNames &&
                camera.showScreenMessages && camera.showHoverIndicators && camera.showAnimations);
}
