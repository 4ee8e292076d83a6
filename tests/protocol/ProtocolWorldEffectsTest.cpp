// What world messages leave in the game screen and its map: the world entry, tiles, the map's
// marks, animations and container windows.
#include "FakeClock.h"
#include "WorldBytes.h"
#include "WorldRig.h"
#include "engine/KWindow.h"
#include "gui/GUIDialog.h"
#include "gui/KGUI.h"
#include "panels/Container.h"
#include "settings/Options.h"
#include "world/Animation.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace WorldBytes;

// Each test writes server messages byte by byte with RecordBytes, hands them to the real protocol
// through the rig and then reads the result from the map, the screen or the recording host. The
// first byte of a record selects the message, and the fields follow in the order in which the
// client reads them, so a field left out or swapped shifts everything behind it.
class ProtocolWorldEffectsTest : public testing::Test, protected WorldRig {
protected:
    // Builds message 3, which enters the world. Only the own creature id and the revision vary;
    // the tests find them again in the map and in host.enteredRevisions.
    static Bytes EnterWorld(uint32_t ownId, uint32_t revision) {
        return RecordBytes().U8(3).U32(ownId).U32(0).U8(0).U32(0).U32(revision).bytes;
    }
    // Builds message 13, which opens or refills the container window at index. The icon is fixed
    // at 77, and the two bytes after the name switch the extra button on and the loot button off.
    // The item count is taken from the list, not from slots, so a test can send more items than
    // the window has slots.
    static RecordBytes ContainerOpen(int index, const std::string& name, int slots, std::vector<int> items) {
        RecordBytes bytes;
        bytes.U8(13).U8(index).U32(77).String(name).U8(1).U8(0).U8(slots).String("label").U16(
            static_cast<int>(items.size()));
        for (int id : items)
            Item(bytes, id);
        return bytes;
    }
};

} // namespace

TEST_F(ProtocolWorldEffectsTest, EnteringTheWorldHandsOverAndFadesIn) {
    // Set by hand so that finding it false afterwards proves that the entry cleared it.
    protocol.initialLoad = true;
    DeliverParts({EnterWorld(0x10000001, 3)});
    EXPECT_EQ(host.enteredRevisions, std::vector<uint32_t>{3});
    EXPECT_EQ(GetMap().ownCreatureId, 0x10000001u);
    EXPECT_EQ(host.removedControls, std::vector<int>{KGUI::MessageBoxId}) << "the Connecting box goes";
    EXPECT_FALSE(protocol.initialLoad);
    uint32_t firstFade = screen->fadeInStart;

    // Again in game: the same screen, a new own creature id, another fade-in.
    GameScreen* before = screen.get();
    // Moves the stored start off by one, so a second fade-in shows even if both entries fall on
    // the same clock reading: the value would be firstFade again, not firstFade - 1.
    screen->fadeInStart = firstFade - 1;
    DeliverParts({EnterWorld(0x10000002, 3)});
    EXPECT_EQ(host.GetGameScreen(), before);
    EXPECT_EQ(GetMap().ownCreatureId, 0x10000002u);
    EXPECT_NE(screen->fadeInStart, firstFade - 1);
}

TEST_F(ProtocolWorldEffectsTest, TileContentReplacesItemsAndKeepsCreatures) {
    // The creature must stand on the square before the content arrives, as the test is about it
    // outliving the replacement.
    DeliverParts({CreatureMessage(5, 5, 7, {.id = 50}).bytes});
    // A plain item without an id, which must be gone after the refill; ItemsAt would list it as a
    // third entry otherwise.
    GetMap().GetTile({5, 5, 7})->AddThing(std::make_unique<Thing>());
    RecordBytes content;
    // Message 44 carries the square as x, y and z, then a flag byte, here 3, then the items. The
    // id 0xFFFF closes the list.
    content.U8(44).U16(5).U16(5).U8(7).U8(3);
    Item(Item(content, 3100), 3111).U16(0xFFFF);
    DeliverParts({content.bytes});
    // The items read back in the reverse of message order: 3100 was sent first and stands last.
    EXPECT_EQ(ItemsAt({5, 5, 7}), (std::vector<uint32_t>{3111, 3100}));
    EXPECT_EQ(GetMap().GetTile({5, 5, 7})->GetFlags(), 3u);
    EXPECT_TRUE(GetMap().GetTile({5, 5, 7})->HasCreature(GetMap().GetCreature(50)));

    // Nothing after the flag byte empties the square; a list ended by the message is accepted.
    Deliver({RecordBytes().U8(44).U16(5).U16(5).U8(7).U8(0).bytes});
    EXPECT_TRUE(ItemsAt({5, 5, 7}).empty());
    RecordBytes open;
    Item(open.U8(44).U16(6).U16(5).U8(7).U8(0), 3105);
    Deliver({open.bytes});
    EXPECT_EQ(ItemsAt({6, 5, 7}), std::vector<uint32_t>{3105});
    // A list that stops without 0xFFFF must not count as a malformed message, which would have
    // cost the connection.
    EXPECT_EQ(State(), ConnectionState::Connected);
}

TEST_F(ProtocolWorldEffectsTest, TileContentItemsKeepNothingOfTheItemsTheyReplace) {
    // Squares filled again with fewer, as many and more items than they held, some of which the
    // server removed before: a removed item's object may serve a later item.
    struct Case {
        int before;
        int removed;
        int after;
    };
    // The case {3, 2, 2} fills the square with three items, removes two of them and refills it
    // with two, so one item is replaced in place of three. In {1, 1, 1} the square is already
    // empty when the refill comes.
    const Case cases[] = {{3, 0, 1}, {2, 0, 2}, {1, 0, 3}, {3, 2, 2}, {2, 1, 3}, {1, 1, 1}};
    FakeClock clock;
    for (const auto& [before, removed, after] : cases) {
        RecordBytes first;
        first.U8(44).U16(5).U16(5).U8(7).U8(0);
        for (int i = 0; i < before; ++i)
            Item(first, 3100 + i);
        DeliverParts({first.U16(0xFFFF).bytes});
        // The pointer is used again after the refill, so the test also relies on the square
        // keeping its Tile object while its items change.
        Tile* tile = GetMap().GetTile({5, 5, 7});
        // A ThingRef reads null once its item is gone, so these references can be asked about
        // items that no longer exist, where plain pointers would dangle.
        std::vector<ThingRef> replaced;
        for (const auto& item : tile->GetItems()) {
            // Every property compared below gets a value unlike that of a new Thing, as a leftover
            // could not be told from a default otherwise.
            item->SetCount(7);
            item->SetTier(2);
            item->tag = 4;
            item->ownerText = item->labelText = item->thirdText = "old";
            item->detailFlags = DetailFlag::Marked;
            item->SetDetails(std::make_unique<EquipmentInfo>());
            item->SetPosition({1, 2, 3});
            replaced.emplace_back(item.get());
        }
        for (int i = 0; i < removed; ++i) {
            // Message 59 removes one item by square and id. Items are held in reverse of message
            // order, so with three items id 3100 is at index 2 and 3101 at index 1, which is what
            // before - 1 - i gives.
            DeliverParts({RecordBytes().U8(59).U16(5).U16(5).U8(7).U16(3100 + i).bytes});
            EXPECT_EQ(replaced[static_cast<size_t>(before - 1 - i)].Get(), nullptr) << "a removed item is gone at once";
        }
        // Puts 100 ms between the old items and the new ones. Without this step a creation time
        // carried over from an old item would equal the fresh one and go unnoticed.
        clock.AdvanceMilliseconds(100);
        RecordBytes second;
        second.U8(44).U16(5).U16(5).U8(7).U8(0);
        for (int i = 0; i < after; ++i)
            Item(second, 3200 + i);
        DeliverParts({second.U16(0xFFFF).bytes});
        // Stops the test on a wrong count, since the loop over the items below would pass without
        // checking anything if the square were empty.
        ASSERT_EQ(tile->GetItems().size(), static_cast<size_t>(after)) << before << " then " << after;
        for (const ThingRef& ref : replaced)
            EXPECT_EQ(ref.Get(), nullptr) << "a replaced item is gone, " << before << " then " << after;
        // The yardstick for the refilled items. It is made after the second message with the clock
        // unmoved, so its creation time is the one the new items must have.
        Thing fresh;
        for (const auto& item : tile->GetItems()) {
            EXPECT_EQ(item->GetCount(), fresh.GetCount());
            EXPECT_EQ(item->GetTier(), fresh.GetTier());
            EXPECT_EQ(item->tag, fresh.tag);
            EXPECT_EQ(item->ownerText + item->labelText + item->thirdText, "");
            EXPECT_EQ(item->detailFlags, fresh.detailFlags);
            EXPECT_EQ(item->GetDetails(), nullptr);
            EXPECT_EQ(item->creationTime, fresh.creationTime) << "an item's one-shot animation starts anew";
            // A leftover would show as {1, 2, 3}, the position given to the old items.
            EXPECT_EQ(item->GetPosition(), fresh.GetPosition()) << before << " then " << after;
        }
    }
}

TEST_F(ProtocolWorldEffectsTest, ARemovedThingFadesFromItsTile) {
    RecordBytes content;
    content.U8(44).U16(5).U16(5).U8(7).U8(0);
    Item(Item(content, 3100), 3111).U16(0xFFFF);
    // Only the first removal can take effect. The second names an id the square lacks, and the
    // third names 3100, which is on this square, but at 900, 900; so 3100 must stay and fadeItem
    // must still hold 3111 after both.
    DeliverParts({content.bytes, RecordBytes().U8(59).U16(5).U16(5).U8(7).U16(3111).bytes,
                  RecordBytes().U8(59).U16(5).U16(5).U8(7).U16(4000).bytes,
                  RecordBytes().U8(59).U16(900).U16(900).U8(7).U16(3100).bytes});
    EXPECT_EQ(ItemsAt({5, 5, 7}), std::vector<uint32_t>{3100});
    EXPECT_EQ(GetMap().GetTile({5, 5, 7})->fadeItem, 3111) << "an id not on the tile changes nothing";
}

TEST_F(ProtocolWorldEffectsTest, TargetsMarkerProgressAndSpellCursorGoToTheMap) {
    GetMap().SetWalkDestination({3, 4, 7});
    // Message 18 sets the attack target, the follow target and a flag that says whether the walk
    // marker is cleared. Message 29 places the marker item, and message 63 shows the progress on a
    // square with its style, fill and position.
    DeliverParts({RecordBytes().U8(18).U32(42).U32(43).U8(0).bytes,
                  RecordBytes().U8(29).U16(10).U16(11).U8(6).U32(3105).bytes,
                  RecordBytes().U8(63).U8(1).U16(2).U8(50).U16(12).U16(13).U8(7).bytes});
    EXPECT_EQ(GetMap().attackTarget, 42u);
    EXPECT_EQ(GetMap().followTarget, 43u);
    EXPECT_EQ(GetMap().walkDestination, (Position{3, 4, 7})) << "flag 0 keeps the marker";
    EXPECT_EQ(GetMap().markerItem.itemId, 3105u);
    EXPECT_EQ((std::vector<int>{GetMap().markerItem.x, GetMap().markerItem.y, GetMap().markerItem.z}),
              (std::vector<int>{10, 11, 6}));
    EXPECT_EQ(GetMap().tileProgress.shown, 2);
    EXPECT_EQ(GetMap().tileProgress.fill, 50);
    EXPECT_EQ(GetMap().tileProgress.x, 12);

    RecordBytes cursor;
    // The area is sent as 165 cells, one byte each. Only cell 82, the middle one, is set, so a
    // shift by a single cell would be noticed.
    cursor.U8(89).U8(1);
    for (int cell = 0; cell < 165; ++cell)
        cursor.U8(cell == 82 ? 1 : 0);
    // The counterparts of the first delivery: flag 1 clears the walk marker, and a 0 after 63
    // hides the progress with no further fields. The short {89, 2} follows the area and must leave
    // the cursor and its cells as they are.
    DeliverParts({RecordBytes().U8(18).U32(0).U32(0).U8(1).bytes, {63, 0}, cursor.bytes, {89, 2}});
    EXPECT_EQ(GetMap().walkDestination, (Position{0, 0, 0}));
    EXPECT_EQ(GetMap().tileProgress.shown, 0);
    EXPECT_FALSE(GetMap().spellCursorActive) << "posted, not run yet";
    // The cursor changes in a posted step and not while the message is read, so the map shows it
    // only after this call.
    RunPosted();
    EXPECT_TRUE(GetMap().spellCursorActive);
    EXPECT_EQ(GetMap().spellArea[82], 1);
    // With the one set cell, 164 zeros account for all 165 cells sent.
    EXPECT_EQ(std::count(GetMap().spellArea.begin(), GetMap().spellArea.end(), 0), 164);
    DeliverParts({{89, 0}});
    RunPosted();
    EXPECT_FALSE(GetMap().spellCursorActive);
}

TEST_F(ProtocolWorldEffectsTest, EffectsAndMissilesPlayOnThePlayersFloor) {
    // A reference to the live list, so each delivery below shows up in it without asking again.
    const auto& records = screen->animations->GetRecords();
    DeliverParts({{17, 0}});
    EXPECT_TRUE(records.empty()) << "count 0 is one byte and adds nothing";
    DeliverParts({RecordBytes().U8(17).U8(1).U16(5).U16(6).U16(3101).U8(1).bytes});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, AnimationRecord::Effect);
    // The message has only x and y; the 7 is the floor of the player.
    EXPECT_EQ((std::vector<int>{records[0].x, records[0].y, records[0].z}), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(records[0].duration, Animation::EffectMs);
    EXPECT_EQ(records[0].byPlayer, 1);

    struct Case {
        int count;
        size_t missiles;
    } cases[] = {{0, 1}, {1, 1}, {3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        size_t before = records.size();
        RecordBytes path;
        path.U8(21).U16(3101).U16(10).U16(10).U8(c.count).U16(13).U16(14);
        // Starts at 1 because the end point 13, 14 is already written. Count 3 adds 21, 20 and 22,
        // 20.
        for (int i = 1; i < c.count; ++i)
            path.U16(20 + i).U16(20);
        DeliverParts({path.U8(0).bytes});
        ASSERT_EQ(records.size() - before, c.missiles);
        const AnimationRecord& first = records[before];
        EXPECT_EQ(first.kind, AnimationRecord::Missile);
        // From 10, 10 to 13, 14 is 3 across and 4 down, a distance of 5, and 5 * 70 = 350.
        EXPECT_EQ(first.duration, 350) << "five squares at 70 ms";
        for (size_t i = before + 1; i < records.size(); ++i) {
            // All further missiles leave from the first end point at the same moment, when the
            // first one lands. The third does not wait for the second or start from its end.
            EXPECT_EQ(records[i].x, 13) << "chained from the end point";
            EXPECT_EQ(records[i].start, first.start + 350);
        }
    }
}

TEST_F(ProtocolWorldEffectsTest, ContainerWindowsOpenAndRefill) {
    DeliverParts({ContainerOpen(2, "backpack", 20, {3105, 0, 3111}).bytes});
    Container* container = screen->GetContainer(2);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->GetFullTitle(), "label (backpack)");
    EXPECT_EQ(container->icon, 77);
    EXPECT_TRUE(container->HasExtraButton());
    EXPECT_FALSE(container->HasLootButton());
    // The slot count comes from the message and not from the three items it carries.
    EXPECT_EQ(container->usedSlots, 20);
    EXPECT_EQ(container->SlotAt(0)->GetId(), 3105u);
    EXPECT_EQ(container->SlotAt(1)->GetId(), 0u) << "id 0 empties its slot";
    EXPECT_EQ(container->SlotAt(2)->GetId(), 3111u);
    EXPECT_EQ(container->SlotAt(3)->GetId(), 0u);

    // A refill of the same window, and more items than slots; index 255 has no slot.
    std::vector<int> many(120, 3100);
    // The slot byte 255 is cut to Container::MaxSlots, and the items beyond the last slot are
    // dropped.
    DeliverParts({ContainerOpen(2, "bag", 255, many).bytes, ContainerOpen(255, "lost", 1, {3100}).bytes});
    // The same pointer shows that the message refilled the open window and did not make a second
    // one.
    EXPECT_EQ(screen->GetContainer(2), container);
    EXPECT_EQ(container->GetFullTitle(), "label (bag)");
    EXPECT_EQ(container->usedSlots, Container::MaxSlots);
    EXPECT_EQ(container->SlotAt(99)->GetId(), 3100u);
    EXPECT_EQ(screen->GetContainer(255), nullptr);
}

// A new window without a saved place is not moved: it stays where a new side window goes, below
// every other one of the right column, or, with "forcewindowsright" off and a left column, of the
// left one.
TEST_F(ProtocolWorldEffectsTest, ANewContainerWindowWithoutASavedPlaceStaysBelowItsColumn) {
    struct Case {
        const char* name;
        bool forceRight;
        // Each case has its own index, since a message for an open window refills it and would not
        // place a new one.
        int index;
    } cases[] = {{"forced right", true, 2}, {"left column", false, 3}};
    const bool forceRight = screen->options->GetForceWindowsRight();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->options->SetForceWindowsRight(c.forceRight);
        DeliverParts({ContainerOpen(c.index, "bag", 8, {3100}).bytes});
        Container* container = screen->GetContainer(c.index);
        ASSERT_NE(container, nullptr);
        const GUIDialog& dialog = *container->GetDialog();
        EXPECT_EQ(dialog.x, c.forceRight ? screen->window->GetWidth() - SideWindow::MinWidth : 0);
        // The height follows from the index alone: index 3 lies 200 below index 2, whichever
        // column is used.
        EXPECT_EQ(dialog.y, (Container::FirstWindowId + 2 * c.index) * 100 + 1000);
    }
    screen->options->SetForceWindowsRight(forceRight);
}

// Items of a container message keep nothing of the items of the message before, whichever window
// that filled and however many items each carried.
TEST_F(ProtocolWorldEffectsTest, ContainerItemsKeepNothingOfTheLastContainerMessage) {
    struct Case {
        int detailed;
        int plain;
    };
    // The plain message is shorter than, as long as and longer than the detailed one, and finally
    // empty, so leftovers are looked for in filled and in unfilled slots.
    const Case cases[] = {{3, 1}, {2, 2}, {1, 3}, {3, 0}};
    int index = 0;
    for (const auto& [detailed, plain] : cases) {
        RecordBytes first;
        first.U8(13).U8(index).U32(77).String("first").U8(0).U8(0).U8(8).String("").U16(detailed);
        // Count, owner, attributes (tier 2, no attribute bits), tag 9, label and third text.
        for (int i = 0; i < detailed; ++i)
            first.U16(3100 + i).Varint(0x01 | 0x02 | 0x10 | 0x20 | 0x40 | 0x80).U16(7).String("owner")
                .String("label").String("third").U8(2).U32(0).U8(0).U32(0).U8(9);
        RecordBytes second;
        second.U8(13).U8(index + 1).U32(77).String("second").U8(0).U8(0).U8(8).String("").U16(plain);
        for (int i = 0; i < plain; ++i)
            Item(second, 3200 + i);
        DeliverParts({first.bytes, second.bytes});
        Container* filled = screen->GetContainer(index);
        ASSERT_NE(filled, nullptr);
        // Makes sure the details were read at all; without it the checks on the second window
        // could pass for lack of anything to leave behind.
        EXPECT_EQ(filled->SlotAt(0)->tag, 9) << "the first message's items have their details";
        Container* container = screen->GetContainer(index + 1);
        ASSERT_NE(container, nullptr);
        Thing fresh;
        // Four slots are one more than the longest list, so every case also checks at least one
        // slot that got no item.
        for (int slot = 0; slot < 4; ++slot) {
            SCOPED_TRACE(std::to_string(detailed) + " then " + std::to_string(plain) + ", slot " +
                         std::to_string(slot));
            const Thing* item = container->SlotAt(slot);
            EXPECT_EQ(item->GetId(), slot < plain ? static_cast<uint32_t>(3200 + slot) : 0u);
            if (slot < plain)
                EXPECT_EQ(item->GetCount(), 1) << "no count given";
            EXPECT_EQ(item->GetTier(), fresh.GetTier());
            EXPECT_EQ(item->tag, fresh.tag);
            EXPECT_EQ(item->ownerText + item->labelText + item->thirdText, "");
            EXPECT_EQ(item->detailFlags, fresh.detailFlags);
            EXPECT_EQ(item->GetDetails(), nullptr);
        }
        // Each case uses two unopened windows, 0 and 1, then 2 and 3 and so on, so a leftover can
        // only come from the message before and not from the window's own earlier content.
        index += 2;
    }
}
