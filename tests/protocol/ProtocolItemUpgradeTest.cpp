// The enchanting (item upgrade) message: each sub-command read whole, cut short or with counts
// beyond its bytes read safely, and in game posted to the enchanting window.
#include "ProtocolRig.h"
#include "RecordReader.h"
#include "WorldRig.h"
#include "dialogs/items_economy/ItemUpgradeResultWindow.h"
#include "dialogs/items_economy/ItemUpgradeWindow.h"
#include "gui/KGUI.h"

#include <gtest/gtest.h>

namespace {

// Owned: 12473 x 40, 3031 x 7. Recipes: item 3111 needs 3031 (1, 2, 3) and 500 (4, 5, 6), which
// the player owns none of.
Bytes UpgradeData() {
    // Owned counts come first as id and count pairs. A recipe's material carries just its id and
    // three amounts, so its owned count has to be matched by id from that first list.
    return RecordBytes()
        .U8(85).U8(0)
        .U8(2).U16(12473).U32(40).U16(3031).U32(7)
        .U8(1).U16(3111).U8(2).U16(3031).U16(1).U16(2).U16(3).U16(500).U16(4).U16(5).U16(6)
        .bytes;
}

// Before: 3111 with count 1; after: 3111 with tier 2 and attributes (attack 9) and tag 4.
Bytes UpgradeResult() {
    // A detail word of 0 is followed directly by the next item. 0x30 announces the tier byte, the
    // attribute block, whose mask 0x4 selects the attack value, and the tag at the end.
    return RecordBytes()
        .U8(85).U8(2)
        .U16(3111).Varint(0)
        .U16(3111).Varint(0x30).U8(2).U32(0x4).U8(0).U32(0).Float(9.0f).U8(4)
        .bytes;
}

Bytes Start() {
    return {85, 1};
}

Bytes Close() {
    return {85, 3};
}

ItemUpgradeWindow* OpenWindow(WorldRig& rig) {
    // Null when the GUI has no such control, so the same call serves to check that the window is
    // open and that it is gone.
    return dynamic_cast<ItemUpgradeWindow*>(rig.screen->gui->FindControl(ItemUpgradeWindow::WindowId));
}

} // namespace

TEST(ProtocolItemUpgradeTest, EachSubCommandIsReadWholeWithAndWithoutAGameScreen) {
    // The last entry is a sub-command none of the builders above use; it has to be passed over
    // without ending the session.
    for (const Bytes& part : {UpgradeData(), UpgradeResult(), Start(), Close(), Bytes{85, 9}}) {
        {
            // The inner scope destroys the rig without a game screen before the WorldRig is built.
            ProtocolRig rig;
            // Sending the part twice makes the second copy depend on the first having been read to
            // its exact end.
            rig.DeliverParts({part, part});
        }
        WorldRig rig;
        rig.DeliverParts({part, part});
        // Window work is queued while the message is read, so it has to be run before the session
        // state says anything about it.
        rig.RunPosted();
        EXPECT_EQ(rig.State(), ConnectionState::Connected);
    }
}

TEST(ProtocolItemUpgradeTest, CutShortOrWithCountsBeyondItsBytesTheMessageIsReadSafely) {
    for (const Bytes& part : {UpgradeData(), UpgradeResult()})
        ExpectEveryCutReadSafely(part);
    WorldRig rig;
    // Announces 255 owned items and holds one.
    rig.Deliver({RecordBytes().U8(85).U8(0).U8(255).U16(1).U32(1).bytes});
    // Announces 255 recipes and, in the first, 255 materials, but the bytes end after one whole
    // material. What was read whole is kept: one recipe with one material, as checked below.
    rig.Deliver({RecordBytes().U8(85).U8(0).U8(0).U8(255).U16(3111).U8(255).U16(3031).U16(1).U16(1).U16(1).bytes});
    rig.RunPosted();
    ItemUpgradeWindow* window = OpenWindow(rig);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetUpgradeData().recipes.size(), 1u);
    ASSERT_NE(window->GetUpgradeData().FindRecipe(3111), nullptr);
    EXPECT_EQ(window->GetUpgradeData().FindRecipe(3111)->materials.size(), 1u);
}

TEST(ProtocolItemUpgradeTest, DataOpensTheWindowWithRecipesAndOwnedCounts) {
    WorldRig rig;
    rig.DeliverParts({UpgradeData()});
    EXPECT_EQ(OpenWindow(rig), nullptr) << "the window's work is posted";
    rig.RunPosted();
    ItemUpgradeWindow* window = OpenWindow(rig);
    ASSERT_NE(window, nullptr);
    // titleCount is the owned count of item 12473, taken from the owned list although no recipe
    // here needs that item.
    EXPECT_EQ(window->GetUpgradeData().titleCount, 40u);
    ASSERT_EQ(window->GetUpgradeData().recipes.size(), 1u);
    ASSERT_NE(window->GetUpgradeData().FindRecipe(3111), nullptr);
    const std::vector<ItemUpgradeMaterial>& materials = window->GetUpgradeData().FindRecipe(3111)->materials;
    ASSERT_EQ(materials.size(), 2u);
    // Materials keep the order they were sent in, 3031 before 500, whereas recipes are sorted by
    // item id.
    EXPECT_EQ(materials[0].itemId, 3031);
    EXPECT_EQ(materials[0].amounts, (std::array<uint16_t, 3>{1, 2, 3}));
    // The 7 comes from the owned list, matched by item id.
    EXPECT_EQ(materials[0].owned, 7u);
    EXPECT_EQ(materials[1].itemId, 500);
    EXPECT_EQ(materials[1].owned, 0u) << "a material the player owns none of";

    rig.DeliverParts({Start()});
    rig.RunPosted();
    EXPECT_EQ(OpenWindow(rig), window) << "the open window is used again";
    EXPECT_TRUE(window->IsEnchanting());
}

TEST(ProtocolItemUpgradeTest, TheResultGivesTheWindowBothItemsAndTheCloseRemovesIt) {
    WorldRig rig;
    // Neither data nor a start has been sent, so the result alone has to bring up both windows.
    rig.DeliverParts({UpgradeResult()});
    rig.RunPosted();
    ItemUpgradeWindow* window = OpenWindow(rig);
    ASSERT_NE(window, nullptr) << "a result opens the window when it is not open";
    auto* result = dynamic_cast<ItemUpgradeResultWindow*>(rig.screen->gui->FindControl(ItemUpgradeResultWindow::WindowId));
    ASSERT_NE(result, nullptr) << "a result while nothing is enchanted shows at once";
    ASSERT_NE(result->GetBefore(), nullptr);
    ASSERT_NE(result->GetAfter(), nullptr);
    EXPECT_EQ(result->GetBefore()->GetId(), 3111u);
    // The item before was sent with a detail word of 0, which leaves the tier at 0.
    EXPECT_EQ(result->GetBefore()->GetTier(), 0);
    EXPECT_EQ(result->GetAfter()->GetTier(), 2);
    ASSERT_NE(result->GetAfter()->GetDetails(), nullptr);
    EXPECT_FLOAT_EQ(result->GetAfter()->GetDetails()->attack, 9.0f);
    EXPECT_EQ(result->GetAfter()->tag, 4);

    // The second close finds the window already removed and must do nothing.
    rig.DeliverParts({Close(), Close()});
    rig.RunPosted();
    EXPECT_EQ(OpenWindow(rig), nullptr);
}

// The data is read into records the protocol keeps from one message to the next: recipes come in
// item id order, a repeated item or owned material replaces the earlier one, and nothing of a
// longer message before shows.
TEST(ProtocolItemUpgradeTest, EachDataMessageShowsItsOwnRecipesInItemIdOrder) {
    WorldRig rig;
    // This message's window work is still waiting when the next one is read, so both run in the
    // single RunPosted below and the later data must win.
    rig.DeliverParts({UpgradeData()});
    // Item 12473 is owned 1 and then 2, so 2 stands. Recipes arrive as 900, 200, 900: the last one
    // replaces the first, which leaves 200 with two materials and 900 with the amounts 7, 8, 9.
    rig.DeliverParts({RecordBytes()
                          .U8(85).U8(0)
                          .U8(3).U16(12473).U32(1).U16(600).U32(5).U16(12473).U32(2)
                          .U8(3)
                          .U16(900).U8(1).U16(600).U16(1).U16(1).U16(1)
                          .U16(200).U8(2).U16(600).U16(1).U16(1).U16(1).U16(3031).U16(2).U16(2).U16(2)
                          .U16(900).U8(1).U16(12473).U16(7).U16(8).U16(9)
                          .bytes});
    rig.RunPosted();
    ItemUpgradeWindow* window = OpenWindow(rig);
    ASSERT_NE(window, nullptr);
    const ItemUpgradeData& data = window->GetUpgradeData();
    EXPECT_EQ(data.titleCount, 2u) << "the later owned count of a material replaces the earlier";
    ASSERT_EQ(data.recipes.size(), 2u);
    EXPECT_EQ(data.recipes[0].itemId, 200);
    EXPECT_EQ(data.recipes[1].itemId, 900);
    const std::vector<ItemUpgradeMaterial>& first = data.recipes[0].materials;
    ASSERT_EQ(first.size(), 2u);
    // Item 600 takes the 5 from this message's owned list.
    EXPECT_EQ(first[0].owned, 5u);
    EXPECT_EQ(first[1].itemId, 3031);
    EXPECT_EQ(first[1].owned, 0u) << "owned in the message before, not in this one";
    const std::vector<ItemUpgradeMaterial>& repeated = data.recipes[1].materials;
    ASSERT_EQ(repeated.size(), 1u) << "a repeated item's recipe replaces the earlier one";
    EXPECT_EQ(repeated[0].itemId, 12473);
    EXPECT_EQ(repeated[0].amounts, (std::array<uint16_t, 3>{7, 8, 9}));
    EXPECT_EQ(repeated[0].owned, 2u);

    // The shortest list with a recipe: nothing owned, and item 5 with no materials. Counts or
    // materials kept from the longer message before would show up here.
    rig.DeliverParts({RecordBytes().U8(85).U8(0).U8(0).U8(1).U16(5).U8(0).bytes});
    rig.RunPosted();
    // The window pointer from before is still good, as new data refreshes the open window. With
    // 12473 missing from the owned list, its count falls back to 0.
    EXPECT_EQ(window->GetUpgradeData().titleCount, 0u);
    ASSERT_EQ(window->GetUpgradeData().recipes.size(), 1u);
    EXPECT_EQ(window->GetUpgradeData().recipes[0].itemId, 5);
    EXPECT_TRUE(window->GetUpgradeData().recipes[0].materials.empty());
}
