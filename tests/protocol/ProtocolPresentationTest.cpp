// Screen effect, NPC sell window and tile sprite messages: each read whole, cut short or with
// counts beyond its bytes read safely, and in game posted to the screen's effects, the sell
// window or the map.
#include "ProtocolRig.h"
#include "RecordReader.h"
#include "WorldRig.h"
#include "dialogs/items_economy/ShopTradeWindow.h"
#include "gamescreen/ProgressBarScreenEffect.h"
#include "gamescreen/ScreenEffect.h"
#include "gamescreen/TextOverlayScreenEffect.h"
#include "gui/GUIDialog.h"
#include "gui/KGUI.h"
#include "panels/ItemGrid.h"
#include "panels/ItemSlot.h"

#include <gtest/gtest.h>

namespace {

// Builds opcode 77: the type in one byte, duration and delay in four bytes each, a one-byte count,
// then the texts. The count is taken from the list, so a message whose count is wrong has to be
// written by hand, as the test of counts beyond the bytes does.
Bytes Effect(int type, uint32_t duration, uint32_t delay, const std::vector<std::string>& texts) {
    RecordBytes bytes;
    bytes.U8(77).U8(type).U32(duration).U32(delay).U8(static_cast<int>(texts.size()));
    for (const std::string& text : texts)
        bytes.String(text);
    return bytes.bytes;
}

// Sub-command 0 of opcode 83 opens the sell window. The last two bytes are percentages in which
// 100 means no bonus: the tests expect 100 to give an epic rate of 0.0, 200 to give 1.0, and 150
// in the second byte to give a legendary rate of 0.5.
Bytes ShopOpen(int first, int second, int item = 3111, uint32_t price = 250) {
    return RecordBytes().U8(83).U8(0).U16(item).U32(price).U8(first).U8(second).bytes;
}

// Two items: a sword and 25 gold coins; refresh set.
Bytes ShopItems() {
    // Sub-command 1 carries a 16-bit count, the items and a closing flag. The varint after an
    // item's id decides what follows: 0 means no more bytes, 1 means a 16-bit value, here 25,
    // which the window's item later reports as its count.
    return RecordBytes().U8(83).U8(1).U16(2).U16(3111).Varint(0).U16(3105).Varint(1).U16(25).U8(1).bytes;
}

// The duration takes eight bytes, so values above 32 bits can be sent. Position and sprite are the
// same as in SpriteRemoved, which lets the tests take away exactly what this one placed.
Bytes SpriteAdded(uint64_t duration) {
    return RecordBytes().U8(72).U8(0).U16(100).U16(200).U8(7).U16(3122).U64(duration).String("here").bytes;
}

Bytes SpriteRemoved() {
    return RecordBytes().U8(72).U8(1).U16(100).U16(200).U8(7).U16(3122).bytes;
}

// Gives null both when no control has the id and when the control that has it is of another type,
// so a null result alone does not show that the id is free.
ShopTradeWindow* SellWindow(WorldRig& rig) {
    return dynamic_cast<ShopTradeWindow*>(rig.screen->gui->FindControl(ShopTradeWindow::WindowId));
}

} // namespace

// A handler must consume its whole message even when there is no game screen to receive it;
// otherwise the bytes left over would be taken for the next opcode.
TEST(ProtocolPresentationTest, EachMessageIsReadWholeWithAndWithoutAGameScreen) {
    struct Case {
        const char* name;
        Bytes part;
    } cases[] = {{"text overlay", Effect(2, 3000, 0, {"Welcome", "to the meadow"})},
                 {"unknown effect", Effect(9, 1000, 0, {"a", "b"})},
                 {"sell window", ShopOpen(100, 150)},
                 {"sell items", ShopItems()},
                 {"unknown shop sub-command", {83, 7}},
                 {"tile sprite", SpriteAdded(5000)},
                 {"tile sprite removed", SpriteRemoved()}};
    // Sending the part twice in one frame shows a wrong length early: if the first copy is read
    // one byte short or long, the second starts at the wrong byte and the probe that DeliverParts
    // adds is not read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // This rig has no game screen; the WorldRig below has one, and its posted work is run
            // as well.
            ProtocolRig rig;
            rig.DeliverParts({c.part, c.part});
        }
        WorldRig rig;
        rig.DeliverParts({c.part, c.part});
        rig.RunPosted();
        EXPECT_EQ(rig.State(), ConnectionState::Connected);
    }
    // Sub-command 1, x 2, y 2, floor 1 and sprite 2 make 8 bytes, and the opcode makes 9.
    EXPECT_EQ(SpriteRemoved().size(), 9u) << "a removal is 8 bytes after the opcode";
}

// Counts are not to be believed beyond the bytes that came. Deliver is used here instead of
// DeliverParts, because the probe's bytes would be read as the items or texts the count still
// promises.
TEST(ProtocolPresentationTest, CutShortOrWithCountsBeyondItsBytesEachMessageIsReadSafely) {
    for (const Bytes& part : {Effect(4, 1000, 0, {"50", "Title", "Label"}), ShopItems(), SpriteAdded(1)})
        ExpectEveryCutReadSafely(part);
    WorldRig rig;
    // The window must be open first, since items for a closed one are dropped and there would be
    // no pending count to check.
    rig.Deliver({ShopOpen(0, 0)});
    // The count promises 65535 items but one follows, and the closing flag is missing. The missing
    // flag reads as zero, so the one item stays pending and is not shown.
    rig.Deliver({RecordBytes().U8(83).U8(1).U16(0xFFFF).U16(3111).Varint(0).bytes});
    // The count says 255 texts and one is there; the overlay is still shown, as the effect count
    // below checks.
    rig.Deliver({RecordBytes().U8(77).U8(2).U32(1000).U32(0).U8(255).String("one").bytes});
    rig.RunPosted();
    ASSERT_NE(SellWindow(rig), nullptr);
    EXPECT_EQ(SellWindow(rig)->PendingCount(), 1u) << "no last flag: waiting for the rest";
    ASSERT_EQ(rig.screen->screenEffects->Size(), 1u);
}

// The effects stay in one rig from step to step, because what is tested is how a new effect treats
// those already on the screen.
TEST(ProtocolPresentationTest, ScreenEffectsOfKnownKindsReachTheScreen) {
    WorldRig rig;
    rig.DeliverParts({Effect(9, 1000, 0, {"a", "b"})});
    rig.RunPosted();
    EXPECT_EQ(rig.screen->screenEffects->Size(), 0u) << "an unknown kind shows nothing";

    // The overlay is sent first and the bar second, so the single effect left must be the bar. A
    // type 4 effect takes its percent, title and label from its texts, and here there are none to
    // take.
    rig.DeliverParts({Effect(2, 5000, 0, {"Welcome"}), Effect(4, 5000, 0, {})});
    rig.RunPosted();
    ASSERT_EQ(rig.screen->screenEffects->Size(), 1u) << "the progress bar ends the others";
    auto* bar = dynamic_cast<const ProgressBarScreenEffect*>(rig.screen->screenEffects->At(0));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetPercent(), 0) << "no texts: percent 0 and empty texts";
    EXPECT_EQ(bar->GetTitle(), "");

    // The rule works one way: an overlay that comes while the bar is shown does not end it, and
    // takes the place after it at index 1.
    rig.DeliverParts({Effect(2, 5000, 0, {"Welcome", "home"})});
    rig.RunPosted();
    ASSERT_EQ(rig.screen->screenEffects->Size(), 2u);
    auto* text = dynamic_cast<const TextOverlayScreenEffect*>(rig.screen->screenEffects->At(1));
    ASSERT_NE(text, nullptr) << "the text overlay draws last";
    EXPECT_EQ(text->GetLines(), (std::vector<std::string>{"Welcome", "home"}));
}

TEST(ProtocolPresentationTest, TheSellWindowOpensThenTakesItsItems) {
    WorldRig rig;
    // No window is open yet, so this also checks that items do not open one by themselves.
    rig.DeliverParts({ShopItems()});
    rig.RunPosted();
    EXPECT_EQ(SellWindow(rig), nullptr) << "items for a closed sell window are dropped";

    // Both parts travel in one message, and their posted work must run in the order sent: if the
    // items ran first they would meet a closed window and be lost.
    rig.DeliverParts({ShopOpen(100, 150), ShopItems()});
    rig.RunPosted();
    ShopTradeWindow* window = SellWindow(rig);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetItemId(), 3111);
    EXPECT_EQ(window->GetPrice(), 250u);
    EXPECT_FLOAT_EQ(window->GetEpicRate(), 0.0f);
    EXPECT_FLOAT_EQ(window->GetLegendaryRate(), 0.5f);
    // Searching backwards from position 0 can match nowhere but at the start, so this tests the
    // prefix and leaves the item's name after it open.
    EXPECT_EQ(window->title.rfind("Sell ", 0), 0u);
    ASSERT_EQ(window->GetShownItems().size(), 2u);
    EXPECT_EQ(window->GetShownItems()[0]->GetId(), 3111u);
    EXPECT_EQ(window->GetShownItems()[1]->GetId(), 3105u);
    EXPECT_EQ(window->GetShownItems()[1]->GetCount(), 25);

    // With a closing flag of 0 the list is not finished, so the two items already shown must stay;
    // a handler that ignored the flag would replace them with none.
    rig.DeliverParts({RecordBytes().U8(83).U8(1).U16(0).U8(0).bytes});
    rig.RunPosted();
    EXPECT_EQ(window->GetShownItems().size(), 2u) << "an empty list without its last flag shows nothing new";
    EXPECT_EQ(window->PendingCount(), 0u);
}

// A sell window closed by the server, or by the player in the frame the server opens it again, is
// kept and opens again as one just built for the next item: no pieces, nothing selected, centred.
TEST(ProtocolPresentationTest, TheSellWindowIsKeptBetweenAClosingAndTheNextOpening) {
    WorldRig rig;
    KGUI& gui = *rig.screen->gui;
    rig.DeliverParts({ShopOpen(100, 150), ShopItems()});
    rig.RunPosted();
    ShopTradeWindow* window = SellWindow(rig);
    ASSERT_NE(window, nullptr);
    // The serial is compared later because an address proves little: a new window could be
    // allocated where a deleted one had been.
    const int32_t serial = window->serial;
    // The position is noted before the window is moved, so it is the one a freshly opened window
    // has.
    const int x = window->x;
    const int y = window->y;
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "closed by the server" : "cancelled by the player");
        // Selecting a slot and moving the window leave traces that a reopening without a full
        // reset would still show.
        window->GetGrid().GetSlot(1)->SetSelected(true);
        window->MoveBy(-30, 20);
        if (way == 0) {
            rig.DeliverParts({{84}});
            rig.RunPosted();
            EXPECT_EQ(SellWindow(rig), nullptr) << "gone from the screen";
        } else {
            // The removal is only queued here and no frame finishes it before the window is opened
            // again. Opening must take the window off that queue, or it would vanish after having
            // been shown anew.
            gui.RemoveLater(ShopTradeWindow::WindowId);
        }
        // Item, price and both rates differ from the first opening, so a value left from it would
        // be noticed.
        rig.DeliverParts({ShopOpen(200, 100, 3105, 7)});
        rig.RunPosted();
        window = SellWindow(rig);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->serial, serial) << "kept, not built again";
        EXPECT_FALSE(gui.IsRemovalQueued(ShopTradeWindow::WindowId));
        EXPECT_EQ(gui.root->children.back(), window) << "on top";
        EXPECT_EQ(window->x, x);
        EXPECT_EQ(window->y, y);
        EXPECT_EQ(window->GetItemId(), 3105);
        EXPECT_EQ(window->GetPrice(), 7u);
        EXPECT_FLOAT_EQ(window->GetEpicRate(), 1.0f);
        EXPECT_TRUE(window->GetShownItems().empty()) << "the last item's pieces are gone";
        EXPECT_EQ(window->GetGrid().GetSlotCount(), 0);
        // The same two items come back, so slot 1 exists again; if its selection had been kept,
        // the sale would be possible.
        rig.DeliverParts({ShopItems()});
        rig.RunPosted();
        ASSERT_EQ(window->GetShownItems().size(), 2u);
        EXPECT_FALSE(window->CanSell()) << "nothing selected";
    }
}

// The sell window is told apart by its exact type: another window holding its id takes no items.
TEST(ProtocolPresentationTest, SellItemsPassOverAnotherWindowHoldingTheSellWindowsId) {
    WorldRig rig;
    auto* stranger = new GUIDialog;
    stranger->id = ShopTradeWindow::WindowId;
    // The stranger takes the id before the items come. A lookup by id finds it, and using it as a
    // ShopTradeWindow without checking its type would be undefined behaviour.
    rig.screen->gui->AddControl(stranger, true);
    rig.DeliverParts({ShopItems()});
    rig.RunPosted();
    // The stranger must still be there: the items neither replace it nor open a sell window beside
    // it.
    EXPECT_EQ(rig.screen->gui->FindWindow(ShopTradeWindow::WindowId), stranger);
    EXPECT_EQ(SellWindow(rig), nullptr);
}

TEST(ProtocolPresentationTest, TileSpritesArePlacedAndRemovedWithTheirDurations) {
    WorldRig rig;
    // These three durations mean no expiry: zero, 2 to the power of 32, whose lower 32 bits are
    // all zero, and the largest 32-bit value.
    for (uint64_t duration : {uint64_t{0}, uint64_t{4294967296}, uint64_t{0xFFFFFFFF}}) {
        SCOPED_TRACE(duration);
        rig.DeliverParts({SpriteAdded(duration)});
        rig.RunPosted();
        const TileSprite* sprite = rig.GetMap().GetTileSprite(100, 200, 7);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->sprite, 3122);
        EXPECT_EQ(sprite->text, "here");
        EXPECT_EQ(sprite->expiry, 0u) << "never expires";
        // Removing the sprite in each round makes sure that the next lookup finds the newly placed
        // one and not the one from the round before.
        rig.DeliverParts({SpriteRemoved()});
        rig.RunPosted();
        EXPECT_EQ(rig.GetMap().GetTileSprite(100, 200, 7), nullptr);
    }
    rig.DeliverParts({SpriteAdded(5000)});
    rig.RunPosted();
    ASSERT_NE(rig.GetMap().GetTileSprite(100, 200, 7), nullptr);
    // An ordinary duration must set an expiry; its value is left unchecked, only that it is not
    // the 0 that stands for never.
    EXPECT_NE(rig.GetMap().GetTileSprite(100, 200, 7)->expiry, 0u);
}
