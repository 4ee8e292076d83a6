/*
 * Moves the mouse and the clock over a small world and checks what the map finds under the
 * pointer: the hovered item, whose start time belongs to its pulse, and the tooltip. The first
 * fixture places a marked chest and lets the map look through SetMousePosition() and DrawFloors().
 * The second hands the map a tooltip that records what it is told to describe, then calls
 * UpdateHover() and checks both that record and what the GUI shows. Hovering and tooltips alike
 * need the markers on and camera mode off.
 */
#include "FakeClock.h"
#include "WorldDrawing.h"

#include "gui/GUIDialog.h"
#include "world/ItemType.h"
#include "world/Thing.h"
#include "world/ThingTooltip.h"

#include <string>

namespace {

constexpr uint16_t Chest = 1300;
constexpr Position ChestSquare{101, 100, 7};
// The middle of the chest's square: view column 14, row 7 on 32-pixel squares from (4, 4).
constexpr int ChestX = 14 * 32 + 4 + 16;
constexpr int ChestY = 7 * 32 + 4 + 16;

class MapHoverTest : public ::testing::Test, public WorldDrawing {
protected:
    MapHoverTest() {
        types.Add(Chest);
        Put(ChestSquare, Chest);
        chest = map.GetTile(ChestSquare)->GetItems().back().get();
        chest->detailFlags = DetailFlag::Lootable;
    }

    FakeClock clock;
    // Owned by its tile; valid as long as the item stays on the square.
    Thing* chest = nullptr;
};

TEST_F(MapHoverTest, MarkedThingUnderTheMouseBecomesTheHoveredItem) {
    map.SetMousePosition(ChestX, ChestY);
    EXPECT_EQ(map.hoveredItem.id, Chest);
    EXPECT_EQ(map.hoveredItem.square, ChestSquare);
    int32_t since = map.hoveredItem.since;
    clock.AdvanceMilliseconds(100);
    // One pixel on is still the same item, so its start time must stay; restarting it on each
    // mouse move would make the pulse jump.
    map.SetMousePosition(ChestX + 1, ChestY);
    EXPECT_EQ(map.hoveredItem.since, since) << "the same item keeps its pulse";
    map.SetMousePosition(ChestX + 32, ChestY);
    EXPECT_EQ(map.hoveredItem.id, 0u) << "moved off it";
    map.SetMousePosition(ChestX, ChestY);
    chest->detailFlags = 0;
    // Taking the mark off does not end the hover by itself; the map has to look again, here
    // because the mouse moved.
    map.SetMousePosition(ChestX, ChestY + 1);
    EXPECT_EQ(map.hoveredItem.id, 0u) << "no longer marked";
}

TEST_F(MapHoverTest, NothingIsHoveredWithoutMarkersOrInCameraMode) {
    map.camera.showMarkers = false;
    map.SetMousePosition(ChestX, ChestY);
    EXPECT_EQ(map.hoveredItem.id, 0u);
    map.camera.showMarkers = true;
    map.camera.cameraMode = true;
    map.SetMousePosition(ChestX + 1, ChestY);
    EXPECT_EQ(map.hoveredItem.id, 0u);
}

TEST_F(MapHoverTest, DrawingLooksAgainEveryThirtyMilliseconds) {
    map.SetMousePosition(ChestX, ChestY);
    map.DrawFloors();
    ASSERT_EQ(map.hoveredItem.id, Chest);
    // The chest loses its mark while the mouse rests on it.
    chest->detailFlags = 0;
    // The limit is inclusive: 29 ms is too early, 30 is enough. The draw at 29 ms must not restart
    // the wait, or the next look would come at 59.
    clock.AdvanceMilliseconds(29);
    map.DrawFloors();
    EXPECT_EQ(map.hoveredItem.id, Chest) << "29 ms after the last look";
    clock.AdvanceMilliseconds(1);
    map.DrawFloors();
    EXPECT_EQ(map.hoveredItem.id, 0u) << "30 ms after it";
}

// Records what the map has its tooltip describe, as "creature <name>", "item <id>", "line <text>"
// or "empty".
class RecordingTooltip : public ThingTooltip {
public:
    // Without both a type and a thing it records "empty", which is how a test sees that the map
    // made the tooltip let go of a thing.
    void BuildItemTooltip(ItemType* type, Thing* thing, int, uint8_t) override {
        shown = type && thing ? "item " + std::to_string(thing->GetId()) : "empty";
    }
    void BuildCreatureTooltip(Creature* creature, uint8_t) override {
        shown = creature ? "creature " + creature->GetName() : "empty";
    }
    void ShowLine(const std::string& text, uint32_t) override {
        shown = "line " + text;
        ++lines;
    }
    GUIControl& GetControl() override { return control; }

    std::string shown;
    int lines = 0;
    // Hover() recognises the map's tooltip in the GUI by the address of this control.
    GUIControl control;
};

constexpr uint16_t Stone = 1301;
constexpr uint16_t Lantern = 1302;
constexpr Position Square{102, 100, 7};
// Two columns east of the player's column 13: 15 x 32 + 4 + 16 = 500 across, and 7 x 32 + 4 + 16 =
// 244 down.
constexpr int SquareX = 15 * 32 + 4 + 16;
constexpr int SquareY = 7 * 32 + 4 + 16;

class MapTooltipTest : public ::testing::Test, public WorldDrawing {
protected:
    MapTooltipTest() : gui(KGUI::Install(window)) {
        types.Add(Stone);
        types.Add(Lantern, ItemFlag::DimLight);
        auto panel = std::make_unique<RecordingTooltip>();
        // Ownership passes to the map on the next line, so this plain pointer is kept for reading
        // the record.
        tooltip = panel.get();
        map.SetTooltip(std::move(panel));
        map.SetMousePosition(SquareX, SquareY);
    }
    // Runs before the base classes are torn down, so the map gives up the tooltip while the rest
    // of the fixture still exists.
    ~MapTooltipTest() override { map.SetTooltip(nullptr); }

    // Looks at what lies under the mouse; whether the map's tooltip is shown there.
    bool Hover() {
        map.UpdateHover();
        return gui.shownTooltip && gui.shownOwnerKey == Map::TooltipOwnerKey &&
               gui.shownAreaKey == Map::TooltipAreaKey && gui.shownTooltip->control == &tooltip->control &&
               gui.shownTooltip->x == SquareX && gui.shownTooltip->y == SquareY;
    }

    KGUI& gui;
    RecordingTooltip* tooltip = nullptr;
};

TEST_F(MapTooltipTest, PlayersAndMonstersShowByTheirOptions) {
    struct Case {
        const char* name;
        uint32_t flags;
        bool players;
        bool monsters;
        bool shown;
    };
    const Case cases[] = {
        {"a monster", 0x80, true, true, true},
        {"a monster, monsters off", 0x80, true, false, false},
        {"a player", 0x40, true, true, true},
        {"a player, players off", 0x40, false, true, false},
        {"a hidden one counts as a player", 0x20, true, false, true},
        {"an npc", 0x10, true, true, false},
    };
    Creature* creature = AddCreature(50, Square);
    for (const Case& c : cases) {
        creature->SetCreatureFlags(c.flags);
        map.settings.playerTooltips = c.players;
        map.settings.monsterTooltips = c.monsters;
        tooltip->shown.clear();
        EXPECT_EQ(Hover(), c.shown) << c.name;
        // Where nothing is to be shown the record stays blank: the map must not call the tooltip
        // at all, since even a null creature would leave "empty".
        EXPECT_EQ(tooltip->shown, c.shown ? "creature c50" : "") << c.name;
    }
}

TEST_F(MapTooltipTest, ItemsWithAnOwnerOrOfATypeThatAsksShowAndGoWithTheirTile) {
    Put(Square, Stone);
    EXPECT_FALSE(Hover()) << "a plain item";
    Thing* stone = map.GetTile(Square)->GetItems().back().get();
    stone->ownerText = "Aldric";
    EXPECT_TRUE(Hover());
    EXPECT_EQ(tooltip->shown, "item 1301");
    // With the owner gone, only the lantern's type flag can bring the tooltip up.
    stone->ownerText.clear();
    Put(Square, Lantern);
    EXPECT_TRUE(Hover()) << "the lantern's type asks for a tooltip";
    EXPECT_EQ(tooltip->shown, "item 1302");
    map.ClearTiles();
    // There is no Hover() in between: ClearTiles() itself has to hide the tooltip and make it
    // forget the thing, or it would keep pointing at an item that is gone.
    EXPECT_FALSE(gui.shownTooltip) << "the tile went, and its thing's tooltip with it";
    EXPECT_EQ(tooltip->shown, "empty");
}

TEST_F(MapTooltipTest, ATileSpritesTextShowsOnceAndAWindowOverTheMapHidesIt) {
    map.AddTileSprite(Square.x, Square.y, Square.z, 77, 0, "A sparkle");
    EXPECT_TRUE(Hover());
    EXPECT_TRUE(Hover());
    EXPECT_EQ(tooltip->shown, "line A sparkle");
    EXPECT_EQ(tooltip->lines, 1) << "built once for the same sprite";
    auto* dialog = new GUIDialog;
    // Starts at (490, 234) and reaches 50 pixels each way, so it covers the mouse at (500, 244).
    dialog->SetRect(SquareX - 10, SquareY - 10, 50, 50);
    dialog->width = dialog->height = 50;
    gui.AddControl(dialog, true);
    EXPECT_FALSE(Hover());
}

TEST_F(MapTooltipTest, WhatIsShownEndsTheLookAtWhatLiesBelowIt) {
    // A monster on a lootable stone: once the monster's tooltip shows, the stone under it is not
    // looked at, so it does not pulse. A shown thing that is itself marked is hovered all the same.
    struct Case {
        const char* name;
        bool monsterTooltips;
        bool stoneOwned;
        bool monsterOnTop;
        const char* shown;
        bool stoneHovered;
    };
    const Case cases[] = {
        {"the monster is shown", true, false, true, "creature c50", false},
        {"the monster is not shown", false, false, true, "", true},
        {"the marked stone is shown itself", true, true, false, "item 1301", true},
    };
    for (const Case& c : cases) {
        map.ClearTiles();
        // Reset by hand, so a stone hovered in one case cannot pass for a result of the next.
        map.hoveredItem = {};
        Put(Square, Stone);
        Thing* stone = map.GetTile(Square)->GetItems().back().get();
        stone->detailFlags = DetailFlag::Lootable;
        if (c.stoneOwned)
            stone->ownerText = "Aldric";
        if (c.monsterOnTop)
            AddCreature(50, Square, 0x80);
        map.settings.monsterTooltips = c.monsterTooltips;
        tooltip->shown.clear();
        EXPECT_EQ(Hover(), !std::string(c.shown).empty()) << c.name;
        EXPECT_EQ(tooltip->shown, c.shown) << c.name;
        EXPECT_EQ(map.hoveredItem.id, c.stoneHovered ? Stone : 0u) << c.name;
        if (c.monsterOnTop)
            map.RemoveCreature(50);
    }
}

TEST_F(MapTooltipTest, NoTooltipWithoutMarkersOrInCameraMode) {
    AddCreature(50, Square, 0x80);
    EXPECT_TRUE(Hover());
    map.camera.cameraMode = true;
    EXPECT_FALSE(Hover());
    map.camera.cameraMode = false;
    map.camera.showMarkers = false;
    EXPECT_FALSE(Hover());
}

} // namespace
