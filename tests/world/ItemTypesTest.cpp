/*
 * Checks the item type registry and the records it holds. The first two tests go through the
 * shared registry, filling slots with the scoped helper and reading them back by id, by name and
 * as the list of type names. The others build a lone ItemType and check its attributes, tier
 * lookup, offer order and path flags without touching the registry.
 */
#include "ScopedItemTypes.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(ItemTypes, LookupsPastTheSlotsOrOfEmptySlotsFindNothing) {
    ScopedItemTypes types;
    types.Add(19999).name = "last";
    ItemTypes& registry = ItemTypes::GetInstance();
    EXPECT_NE(registry.Get(19999), nullptr);
    EXPECT_EQ(registry.GetName(19999), "last");
    // Just past the last slot, the largest unsigned value, which a signed comparison would see as
    // -1 and let under an upper bound, and an empty slot within range.
    for (unsigned id : {20000u, static_cast<unsigned>(-1), 19998u}) {
        EXPECT_EQ(registry.Get(id), nullptr) << id;
        EXPECT_EQ(registry.GetName(id), "Unknown Item") << id;
    }
}

TEST(ItemTypes, ARecordPastTheSlotsIsDroppedAndAReplacementKeepsTheOldTypeName) {
    ScopedItemTypes types;
    ItemTypes& registry = ItemTypes::GetInstance();
    auto far = std::make_unique<ItemType>(0);
    far->AddAttribute("Type", "Far");
    // The slot comes from the second argument, not from the record's own id of 0.
    registry.Add(std::move(far), 20000);

    // The second record takes slot 17001 from the first, yet both names must stay listed; the
    // empty name must not be.
    for (auto [id, name] : {std::pair<uint16_t, const char*>{17001, "Sword"}, {17001, "Axe"}, {17002, ""}}) {
        auto type = std::make_unique<ItemType>(id);
        type->AddAttribute("Type", name);
        types.Add(std::move(type));
    }
    auto names = registry.GetTypeNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Sword"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Axe"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "Far"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), ""), names.end());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(registry.Get(17001)->GetAttribute("Type"), "Axe");
}

TEST(ItemType, AttributesMatchWholeNamesOnly) {
    ItemType type(1);
    type.AddAttribute("Weight", "3");
    // A repeated name doesn't overwrite: the lookup returns the first value added.
    type.AddAttribute("Weight", "4");
    EXPECT_EQ(type.GetAttribute("Weight"), "3");
    EXPECT_EQ(type.GetAttribute("Weigh"), "");
    EXPECT_EQ(type.GetAttribute("Weights"), "");
}

TEST(ItemType, TierDetailsComeFromTheHighestKeyAtMostTheTier) {
    ItemType type(1);
    EXPECT_EQ(type.GetLastTierKey(), 0);
    for (int key : {1, 3, 5}) {
        TierDetails record{key, {}};
        record.details.melee = key * 10;
        type.AddTierDetails(record);
    }
    EXPECT_EQ(type.GetLastTierKey(), 5);
    struct Case {
        int tier;
        bool found;
        int melee;
    };
    // Tier 4 has no key of its own, so it falls back to key 3 and melee 30; tier 0 lies below the
    // lowest key and finds nothing.
    for (Case c : {Case{4, true, 30}, Case{9, true, 50}, Case{1, true, 10}, Case{0, false, 0}}) {
        auto lookup = type.FindTierDetails(c.tier);
        EXPECT_EQ(lookup.found, c.found) << c.tier;
        if (c.found) {
            EXPECT_EQ(lookup.details.melee, c.melee) << c.tier;
        }
    }
}

TEST(ItemType, OffersSortBoughtDearestFirstThenSoldCheapestFirst) {
    ItemType type(1);
    for (TradeOffer offer : {TradeOffer{"a", 5, 1}, TradeOffer{"b", 7, 0}, TradeOffer{"c", 2, 1},
                             TradeOffer{"d", 9, 0}})
        type.AddProperty(offer);
    type.SortProperties();
    std::string order;
    for (const TradeOffer& offer : type.GetProperties())
        order += offer.text;
    // Offers with a last field of 0 lead, 9 before 7, then those with 1, 2 before 5.
    EXPECT_EQ(order, "dbca");
    EXPECT_EQ(type.GetFlaggedProperties().size(), 2u);
    EXPECT_EQ(type.GetUnflaggedProperties().front().text, "d");
}

TEST(ItemType, BlocksPathByTheTestAsked) {
    ItemType type(1);
    type.flags = ItemFlag::BlocksWalking;
    EXPECT_TRUE(type.BlocksPath(true));
    EXPECT_FALSE(type.BlocksPath(false));
    // Assignment clears the walking flag, so each flag is tested alone.
    type.flags = ItemFlag::BlocksDrop;
    EXPECT_FALSE(type.BlocksPath(true));
    EXPECT_TRUE(type.BlocksPath(false));
}
