// The enchanting (item upgrade) message: each sub-command read whole, cut short or with counts
// beyond its bytes read safely, and in game posted to the enchanting window.
#include "ProtocolRig.h"
#include "RecordReader.h"
#include "WorldRig.h"
#include "dialogs/items_economy/ItemUpgradeWindow.h"
#include "gui/KGUI.h"

#include <gtest/gtest.h>

namespace {

// Owned: 12473 x 40, 3031 x 7. Recipes: item 3111 needs 3031 (1, 2, 3) and 500 (4, 5, 6), which
// the player owns none of.
Bytes UpgradeData() {
    return RecordBytes()
        .U8(85).U8(0)
        .U8(2).U16(12473).U32(40).U16(3031).U32(7)
        .U8(1).U16(3111).U8(2).U16(3031).U16(1).U16(2).U16(3).U16(500).U16(4).U16(5).U16(6)
        .bytes;
}

// Before: 3111 with count 1; after: 3111 with tier 2 and attributes (attack 9) and tag 4.
Bytes UpgradeResult() {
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
    return dynamic_cast<ItemUpgradeWindow*>(rig.screen->gui->FindControl(ItemUpgradeWindow::WindowId));
}

} // namespace

TEST(ProtocolItemUpgradeTest, EachSubCommandIsReadWholeWithAndWithoutAGameScreen) {
    for (const Bytes& part : {UpgradeData(), UpgradeResult(), Start(), Close(), Bytes{85, 9}}) {
        {
            ProtocolRig rig;
            rig.DeliverParts({part, part});
        }
        WorldRig rig;
        rig.DeliverParts({part, part});
        rig.RunPosted();
        EXPECT_EQ(rig.State(), ConnectionState::Connected);
    }
}

TEST(ProtocolItemUpgradeTest, CutShortOrWithCountsBeyondItsBytesTheMessageIsReadSafely) {
    for (const Bytes& part : {UpgradeData(), UpgradeResult()})
        ExpectEveryCutReadSafely(part);
    WorldRig rig;
    rig.Deliver({RecordBytes().U8(85).U8(0).U8(255).U16(1).U32(1).bytes});
    rig.Deliver({RecordBytes().U8(85).U8(0).U8(0).U8(255).U16(3111).U8(255).U16(3031).U16(1).U16(1).U16(1).bytes});
    rig.RunPosted();
    ItemUpgradeWindow* window = OpenWindow(rig);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->recipes.size(), 1u);
    EXPECT_EQ(window->recipes.at(3111).size(), 1u);
}

TEST(ProtocolItemUpgradeTest, DataOpensTheWindowWithRecipesAndOwnedCounts) {
    WorldRig rig;
    rig.DeliverParts({UpgradeData()});
    EXPECT_EQ(OpenWindow(rig), nullptr) << "the window's work is posted";
    rig.RunPosted();
    ItemUpgradeWindow* window = OpenWindow(rig);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->titleCount, 40u);
    ASSERT_EQ(window->recipes.size(), 1u);
    const std::vector<ItemUpgradeMaterial>& materials = window->recipes.at(3111);
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0].itemId, 3031);
    EXPECT_EQ(materials[0].amounts, (std::array<uint16_t, 3>{1, 2, 3}));
    EXPECT_EQ(materials[0].owned, 7u);
    EXPECT_EQ(materials[1].itemId, 500);
    EXPECT_EQ(materials[1].owned, 0u) << "a material the player owns none of";

    rig.DeliverParts({Start()});
    rig.RunPosted();
    EXPECT_EQ(OpenWindow(rig), window) << "the open window is used again";
    EXPECT_TRUE(window->enchanting);
}

TEST(ProtocolItemUpgradeTest, TheResultGivesTheWindowBothItemsAndTheCloseRemovesIt) {
    WorldRig rig;
    rig.DeliverParts({UpgradeResult()});
    rig.RunPosted();
    ItemUpgradeWindow* window = OpenWindow(rig);
    ASSERT_NE(window, nullptr) << "a result opens the window when it is not open";
    ASSERT_NE(window->resultBefore, nullptr);
    ASSERT_NE(window->resultAfter, nullptr);
    EXPECT_EQ(window->resultBefore->GetId(), 3111u);
    EXPECT_EQ(window->resultBefore->GetTier(), 0);
    EXPECT_EQ(window->resultAfter->GetTier(), 2);
    ASSERT_NE(window->resultAfter->GetDetails(), nullptr);
    EXPECT_FLOAT_EQ(window->resultAfter->GetDetails()->attack, 9.0f);
    EXPECT_EQ(window->resultAfter->tag, 4);

    rig.DeliverParts({Close(), Close()});
    rig.RunPosted();
    EXPECT_EQ(OpenWindow(rig), nullptr);
}
