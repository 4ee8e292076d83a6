#include "WorldFixture.h"
#include "world/TileRefill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint16_t TopItem = 2000;
constexpr uint32_t Now = 12345;

std::vector<uint32_t> Ids(const Tile::ItemList& list) {
    std::vector<uint32_t> ids;
    for (const auto& item : list)
        ids.push_back(item->GetId());
    return ids;
}

// count items alternating between the two ids, each a little different from the one before.
std::vector<uint16_t> Stack(size_t count, uint16_t first, uint16_t second) {
    std::vector<uint16_t> ids;
    for (size_t i = 0; i < count; ++i)
        ids.push_back(static_cast<uint16_t>((i % 2 == 0 ? first : second) + 10 * (i % 7)));
    return ids;
}

class TileRefillTest : public ::testing::Test, public WorldFixture {
protected:
    TileRefillTest() {
        for (uint16_t step = 0; step < 7; ++step)
            types.Add(TopItem + 10 * step, ItemFlag::Top);
    }

    // Fills the square with the ids as a message of the square's content would.
    void Fill(Tile& square, const std::vector<uint16_t>& ids) {
        TileRefill refill(map, square, Now);
        for (uint16_t id : ids)
            refill.Add(id).SetCount(id % 5 + 1);
        refill.End();
    }
};

} // namespace

// Refilling in place must leave the lists emptying the square and adding item by item leaves:
// with fewer, as many and more items than the square held, with items moving between the lists,
// and past the stack bound, where the ring of each list must start at the oldest item.
TEST_F(TileRefillTest, LeavesWhatEmptyingAndAddingEachItemLeaves) {
    struct Case {
        std::string name;
        std::vector<uint16_t> before;
        std::vector<uint16_t> after;
    };
    const size_t bound = Tile::MaxItems;
    const Case cases[] = {
        {"into an empty square", {}, {Ground, Wall, TopItem}},
        {"fewer", {Ground, Wall, Roof, TopItem}, {Ground}},
        {"as many", {Ground, Wall}, {Roof, ViewCover}},
        {"more", {Ground}, {Ground, Wall, Roof, ViewCover}},
        {"nothing", {Ground, TopItem}, {}},
        {"plain items where top items lay", Stack(6, TopItem, TopItem), Stack(6, Ground, Wall)},
        {"mixed lists", Stack(9, Wall, TopItem), Stack(12, TopItem, Roof)},
        {"to the bound", {Ground}, Stack(2 * bound, Wall, TopItem)},
        {"past the bound", {Ground, TopItem}, Stack(2 * bound + 6, Wall, TopItem)},
        {"far past the bound", Stack(2 * bound, Wall, TopItem), Stack(5 * bound + 3, Roof, TopItem)},
        {"back from past the bound", Stack(3 * bound + 1, Wall, TopItem), {Ground, TopItem}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tile expected;
        for (uint16_t id : c.after) {
            auto item = std::make_unique<Thing>();
            item->SetId(id);
            expected.AddThing(std::move(item));
        }
        Tile square;
        Fill(square, c.before);
        square.AddThing(own);
        std::vector<ThingRef> old;
        for (const Tile::ItemList* list : {&square.GetItems(), &square.GetTopItems()})
            for (const auto& item : *list) {
                item->ownerText = "old";
                item->SetPosition({1, 2, 3});
                old.emplace_back(item.get());
            }

        Fill(square, c.after);
        EXPECT_EQ(Ids(square.GetItems()), Ids(expected.GetItems()));
        EXPECT_EQ(Ids(square.GetTopItems()), Ids(expected.GetTopItems()));
        EXPECT_TRUE(square.HasCreature(own));
        for (const ThingRef& ref : old)
            EXPECT_EQ(ref.Get(), nullptr) << "an item of the old content is gone to every reference";
        for (const Tile::ItemList* list : {&square.GetItems(), &square.GetTopItems()})
            for (const auto& item : *list) {
                ASSERT_NE(item, nullptr);
                EXPECT_EQ(item->GetCount(), static_cast<int>(item->GetId() % 5 + 1)) << "read into its own object";
                EXPECT_EQ(item->ownerText, "");
                EXPECT_EQ(item->GetPosition(), Position{});
                EXPECT_EQ(item->creationTime, Now);
            }
    }
}
