// The titled item slot: the name and rarity of what it shows, and where its texts lie.
#include "panels/TitledItemSlot.h"

#include "GuiTestWindow.h"
#include "ScopedItemTypes.h"
#include "gui/GUIDialog.h"
#include "gui/GUIText.h"
#include "panels/ItemSlot.h"
#include "world/Thing.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

constexpr uint16_t Sword = 3111;
// Every glyph being equally wide lets the tests work out a text's width as its length times 6.
constexpr int GlyphWidth = 6;

// Puts a slot at (100, 50) inside a dialog that is already attached to the GUI. The dialog and the
// slot are handed over with AddControl and AddChild and are not deleted here. Members are
// destroyed in reverse order, so item goes before the GUI that may still show it.
struct TitledItemSlotTest : ::testing::Test {
    TitledItemSlotTest() {
        test.UseFixedWidthFont(GlyphWidth);
        types.Add(Sword).name = "a long enchanted sword";
        auto* dialog = new GUIDialog;
        dialog->SetRect(0, 0, 400, 400);
        test.gui.AddControl(dialog, true);
        slot = new TitledItemSlot;
        slot->SetPosition(100, 50);
        dialog->AddChild(slot, true);
        item.SetId(Sword);
    }

    bool Hidden(const GUIText* text) const { return text->HasFlag(GUIControlFlag::Hidden); }

    GuiTestWindow test;
    ScopedItemTypes types;
    TitledItemSlot* slot = nullptr;
    Thing item;
};

// Tier 0 has no rarity text and tier 1 reads "Ordinary", yet both use the plain colour; the higher
// tiers bring their own.
TEST_F(TitledItemSlotTest, TheRarityIsNamedInItsColourAndAnOrdinaryOneNearWhite) {
    struct Case {
        int tier;
        const char* rarity;
        uint32_t colour;
    };
    const Case cases[] = {
        {0, "", TitledItemSlot::PlainRarityColour},
        {1, "Ordinary", TitledItemSlot::PlainRarityColour},
        {2, "Epic", 0xe6ee35a3},
        {3, "Legendary", 0xe600c8f0},
    };
    for (const Case& c : cases) {
        item.SetTier(static_cast<uint8_t>(c.tier));
        // The same pointer is handed over in each round with a new tier, so SetItem has to read
        // the item again even when it already shows it.
        slot->SetItem(&item);
        EXPECT_EQ(slot->GetNameText()->text, "a long enchanted sword");
        EXPECT_EQ(std::make_tuple(slot->GetRarityText()->text, slot->GetRarityText()->textColor),
                  std::make_tuple(std::string(c.rarity), c.colour))
            << c.tier;
    }
    slot->SetItem(nullptr);
    EXPECT_EQ(slot->GetSlot()->GetItem(), nullptr);
    EXPECT_EQ(slot->GetNameText()->text, "");
    EXPECT_EQ(slot->GetRarityText()->text, "");
}

TEST_F(TitledItemSlotTest, TextsAreCentredUnderTheCellWhichTheNameMayOutgrow) {
    item.SetTier(2);
    slot->SetItem(&item);
    slot->Layout();
    // The name has 22 characters, 132 wide, which is more than the cell's 42 and so sets the
    // slot's width. The middle is then 100 + 66 = 166, the cell starts at 166 - 21 = 145 and
    // "Epic" at 166 - 12 = 154.
    int nameWidth = 22 * GlyphWidth;
    int middle = 100 + nameWidth / 2;
    EXPECT_EQ(slot->width, nameWidth);
    EXPECT_EQ(std::make_tuple(slot->GetSlot()->x, slot->GetSlot()->y), std::make_tuple(middle - 21, 50));
    const GUIText* name = slot->GetNameText();
    EXPECT_EQ(std::make_tuple(name->x, name->y), std::make_tuple(100, 50 + 42 + 10));
    const GUIText* rarity = slot->GetRarityText();
    EXPECT_EQ(rarity->x, middle - 4 * GlyphWidth / 2);
    EXPECT_EQ(rarity->y, name->y + name->requestedHeight + 5);
    EXPECT_TRUE(Hidden(slot->GetTitleText()));

    // No item: the cell's width; a title shows, the name and rarity are switched off.
    slot->SetItem(nullptr);
    slot->SetTitle("Drag here");
    slot->SetHighlighted(false);
    slot->Layout();
    EXPECT_EQ(slot->width, 42);
    const GUIText* title = slot->GetTitleText();
    // The title does not widen the slot: its 9 characters take 54, so it starts at 121 - 27 = 94,
    // left of the slot's own edge.
    EXPECT_EQ(std::make_tuple(title->x, title->y), std::make_tuple(100 + 21 - 9 * GlyphWidth / 2, 50 + 52));
    EXPECT_EQ(std::make_tuple(Hidden(title), Hidden(name), Hidden(rarity)), std::make_tuple(false, true, true));
}

// A window built whole before it is attached, as the enchanting windows are: attaching hands the
// theme's colours down to every text, and the next frame shows the slot's own again.
TEST_F(TitledItemSlotTest, TheTitleAndTheRarityKeepTheirColoursThroughAttaching) {
    auto* window = new GUIDialog;
    window->SetRect(0, 0, 300, 300);
    auto* titled = new TitledItemSlot;
    window->AddChild(titled, true);
    item.SetTier(3);
    titled->SetItem(&item);
    titled->SetTitle("Drag here");
    test.gui.AddControl(window, true);
    test.gui.Draw();
    EXPECT_EQ(titled->GetTitleText()->textColor, TitledItemSlot::TitleColour);
    EXPECT_EQ(titled->GetRarityText()->textColor, 0xe600c8f0u);
    // The window stays in the GUI after the test body, while item is destroyed before the GUI is,
    // so the slot lets go of it here.
    titled->SetItem(nullptr);
}

} // namespace
