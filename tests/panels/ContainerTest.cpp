// The container window: its columns and margin by width, its height limits by the shown slots,
// the scroll range, where its slots lie and which a point hits, its title, and a beginner's hints.
#include "panels/Container.h"

#include "DrawnText.h"
#include "FakeClock.h"
#include "GuiTestWindow.h"
#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIScrollbar.h"
#include "panels/ItemSlot.h"
#include "world/Thing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <list>
#include <tuple>
#include <typeinfo>
#include <memory>
#include <string>
#include <vector>

namespace {

// The container is declared after the GUI, so it is destroyed first, while the tree that holds its
// dialog still exists.
struct ContainerTest : ::testing::Test {
    GuiTestWindow test{1000, 700};
    std::unique_ptr<Container> container;

    // Opens window index 2 at (300, 100) and draws one frame. The slot count is set before
    // Relayout, and the slots get their places from the frame, so a test can read positions as
    // soon as this returns. Called again, it replaces the earlier window.
    void Open(int width, int height, int slots) {
        container = std::make_unique<Container>(2);
        container->Create(test.gui, "bag", width, height, 300, 100, false);
        container->AddCloseButton();
        container->AddMinimizeButton();
        container->SetSlotCount(slots);
        container->Relayout();
        test.gui.Draw();
    }
    GUIDialog& Dialog() { return *container->GetDialog(); }
};

TEST_F(ContainerTest, ColumnsMarginAndTallestHeightFollowTheWidthAndTheSlots) {
    struct Case {
        int width;
        int slots;
        int columns;
        int margin;
        float tallest;
    };
    // With 20 slots, 3 columns need 7 rows (330 pixels) and 5 columns need 4 (210); a started row
    // counts in full. With no slots the sum is only 50, so the least height of 88 stands.
    const Case cases[] = {
        {165, 20, 3, 16, 7 * 40 + 50},
        {241, 20, 5, 14, 4 * 40 + 50},
        // Never lower than the least height.
        {165, 0, 3, 16, 88},
    };
    for (const Case& c : cases) {
        Open(c.width, 88, c.slots);
        EXPECT_EQ(container->GetColumns(), c.columns) << c.width;
        EXPECT_EQ(container->GetLeftMargin(), c.margin) << c.width;
        EXPECT_EQ(Dialog().maxHeight, c.tallest) << c.width << " " << c.slots;
        EXPECT_EQ(Dialog().minHeight, 88.0f);
        // Window ids are 20000 plus twice the index, 20004 for index 2, which leaves the odd
        // number after each for its scroll bar.
        EXPECT_EQ(container->GetWindowId(), 20004);
    }
}

TEST_F(ContainerTest, SlotsLieInTheGridAndAPointHitsTheLowestCellWhoseAreaHoldsIt) {
    Open(165, 210, 8);
    const ItemSlot* first = container->GetSlotControl(0);
    const ItemSlot* fourth = container->GetSlotControl(3);
    // The dialog's corner (300, 100) plus the left margin of 16 and the 30 pixels above the
    // content gives (316, 130). A row is 40 pixels, so slot 3, the first of the second row, lies
    // at y 170.
    EXPECT_EQ(std::make_tuple(first->x, first->y, first->requestedWidth), std::make_tuple(316, 130, 34));
    EXPECT_EQ(std::make_tuple(fourth->x, fourth->y), std::make_tuple(316, 170));
    EXPECT_FALSE(first->HasFlag(GUIControlFlag::Hidden));
    EXPECT_TRUE(container->GetSlotControl(8)->HasFlag(GUIControlFlag::Hidden)) << "past the shown slots";
    struct Case {
        const char* name;
        int x;
        int y;
        int slot;
    };
    // The last point would fall in the fourth row, which starts at 130 + 3 * 40 = 250, and so in
    // cell 9, beyond the 8 slots. The point at 299 is one pixel outside the window's left edge.
    const Case cases[] = {
        {"the first cell", 320, 135, 0},
        // 35 right of the first cell's left edge, inside the second's reach too.
        {"where two reaches overlap", 351, 135, 0},
        {"the second cell", 360, 135, 1},
        {"the second row", 320, 175, 3},
        {"the title bar", 320, 115, -1},
        {"left of the window", 299, 135, -1},
        {"below the shown slots", 320, 255, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(container->HitTest(c.x, c.y), c.slot) << c.name;
    container->ToggleMinimized();
    EXPECT_EQ(container->HitTest(320, 135), -1) << "minimised";
    EXPECT_TRUE(first->HasFlag(GUIControlFlag::Hidden));
}

TEST_F(ContainerTest, TheScrollRangeCountsInColumnsAndMovesTheSlots) {
    // 20 slots in 3 columns: 7 rows, 330 pixels of content for 88 shown.
    Open(165, 88, 20);
    ASSERT_NE(container->scrollbar, nullptr);
    EXPECT_EQ(container->scrollbar->id, 20005);
    // Visible (88 - 34) / 3 = 18 units, total (330 - 34) / 3 = 98.
    EXPECT_EQ(container->scrollbar->GetMax(), 80);
    container->SetScroll(20);
    test.gui.Draw();
    // Twenty units of three pixels each.
    EXPECT_EQ(container->GetSlotControl(0)->y, 130 - 60);
    // Slot 0 now spans y 70 to 104, wholly above the content's top at 130, so it is hidden. Slot 3
    // is one row lower, 110 to 144, and still reaches into view.
    EXPECT_TRUE(container->GetSlotControl(0)->HasFlag(GUIControlFlag::Hidden)) << "scrolled above the top";
    EXPECT_FALSE(container->GetSlotControl(3)->HasFlag(GUIControlFlag::Hidden));
}

TEST_F(ContainerTest, TheTitleJoinsTheLabelAndTheNameAndTheLabelNumberIsTheIcon) {
    Open(165, 88, 4);
    container->SetNameAndLabel("bag", "");
    EXPECT_EQ(container->GetFullTitle(), "bag");
    container->SetNameAndLabel("bag", "loot");
    EXPECT_EQ(container->GetFullTitle(), "loot (bag)");
    EXPECT_EQ(container->icon, 0);
    // The label's number stands between the bytes 1 and 2 and is cut from the title. The first
    // byte is a literal of its own because a hex escape takes in all hex digits after it:
    // "\x011535" would be one oversized character.
    container->SetNameAndLabel("bag", std::string("\x01") + "1535\x02" + "quiver");
    EXPECT_EQ(container->GetFullTitle(), "quiver (bag)");
    EXPECT_EQ(container->icon, 1535);
    // The same name and label again, as every refill brings them.
    container->icon = 7;
    // The icon was just overwritten with 7, so 1535 coming back shows that an unchanged name and
    // label still set it. A shortcut for equal input must not skip that.
    container->SetNameAndLabel("bag", std::string("\x01") + "1535\x02" + "quiver");
    EXPECT_EQ(container->GetFullTitle(), "quiver (bag)");
    EXPECT_EQ(container->icon, 1535);
    container->SetNameAndLabel("chest", std::string("\x01") + "1535\x02" + "quiver");
    EXPECT_EQ(container->GetFullTitle(), "quiver (chest)");
    container->SetNameAndLabel("chest", "");
    EXPECT_EQ(container->GetFullTitle(), "chest");
    EXPECT_EQ(container->icon, 1535) << "a label without a number leaves the icon";
    // Given another title, the window takes its name and label's back.
    container->SetTitle("other");
    container->SetNameAndLabel("chest", "");
    EXPECT_EQ(container->GetFullTitle(), "chest");
    EXPECT_EQ(container->GetShownTitle(), "chest");
    EXPECT_EQ(Dialog().title, "chest");
}

TEST_F(ContainerTest, RefillsEmptyEveryThingAndCountTheSlotsAgain) {
    Open(165, 88, 6);
    container->SlotAt(0)->SetId(3105);
    container->SlotAt(5)->SetId(3111);
    // The first and last slots hold items but 1 to 4 are empty, so checking only the ends would
    // wrongly report a full container.
    EXPECT_FALSE(container->IsFull());
    for (int slot = 1; slot < 5; ++slot)
        container->SlotAt(slot)->SetId(3115);
    EXPECT_TRUE(container->IsFull());
    EXPECT_TRUE(container->ContainsThing(container->SlotAt(5)));
    Thing stranger;
    EXPECT_FALSE(container->ContainsThing(&stranger));
    // Setting the count empties the slots as well, so a refill must set the count first and the
    // items after it.
    container->SetSlotCount(2);
    EXPECT_EQ(container->SlotAt(0)->GetId(), 0u);
    EXPECT_EQ(container->usedSlots, 2);
    // Ensuring index 4 raises the count from 2 to 5, the index plus one. The indices 100 and -1
    // name no slot and leave the count alone.
    container->EnsureSlot(4);
    container->EnsureSlot(100);
    container->EnsureSlot(-1);
    EXPECT_EQ(container->usedSlots, 5);
    EXPECT_EQ(container->SlotAt(100), nullptr);
    EXPECT_EQ(container->SlotAt(-1), nullptr);
    test.gui.Draw();
    EXPECT_TRUE(container->GetSlotControl(5)->HasFlag(GUIControlFlag::Hidden)) << "fewer slots than before";
}

TEST_F(ContainerTest, ASlotsOptionsNameItsPlaceAndItsItem) {
    Open(165, 88, 6);
    Position place;
    Thing* item = nullptr;
    container->showItemOptions = [&](int, int, const Position& at, Thing* thing) {
        place = at;
        item = thing;
    };
    // The place carries the window's index and the slot's number counted from 1, so slot 0 gives
    // 1. The last slot answers too, though only 6 are shown, because onOptions is called directly
    // here.
    for (int slot : {0, 5, Container::MaxSlots - 1}) {
        container->GetSlotControl(slot)->onOptions(10, 20);
        EXPECT_EQ(place, (Position{0xFFFE, 2, slot + 1})) << slot;
        EXPECT_EQ(item, container->SlotAt(slot)) << slot;
    }
}

// The options button opens the menu only for a press and a release both on it where it shows now
// and with no other window over it.
TEST_F(ContainerTest, ASlotsOptionsButtonAnswersOnlyWhereItShowsUncovered) {
    test.OpenNativeWindow();
    struct Case {
        const char* name;
        // What happens after the pointer rested on slot 0's button, between its frame and the click.
        std::function<void(ContainerTest&)> meanwhile;
        // Where the button goes down; the release is at (340, 136) in each case, inside the
        // button's original box.
        int pressX;
        int pressY;
        int opened;
    };
    // Slot 0 lies at (316, 130), 34 square: its button is the box from (337, 133) to (347, 143).
    const Case cases[] = {
        {"clicked where it shows", [](ContainerTest&) {}, 340, 136, 1},
        {"the window moved down its column",
         [](ContainerTest& t) {
             // The button's box now starts at y 333, and the click at 136 falls above the whole
             // window, though the slot last saw the pointer on its button.
             t.Dialog().SetPosition(300, 300);
             t.test.gui.Draw();
         },
         340, 136, 0},
        {"another window laid over it",
         [](ContainerTest& t) {
             auto* cover = new GUIDialog;
             // The cover spans (320, 120) to (420, 220), which takes in the whole button box, so
             // the click belongs to the cover.
             cover->SetRect(320, 120, 100, 100);
             t.test.gui.AddControl(cover, true);
             t.test.gui.Draw();
         },
         340, 136, 0},
        {"pressed on the cell off the button", [](ContainerTest&) {}, 325, 155, 0},
    };
    for (const Case& c : cases) {
        Open(165, 210, 6);
        container->SlotAt(0)->SetId(3105);
        int opened = 0;
        container->showItemOptions = [&](int, int, const Position&, Thing*) { ++opened; };
        // The pointer rests and a frame is drawn before the case's change, so the slot has a hover
        // position that may be out of date at the click.
        test.gui.OnMouseMove(340, 136);
        test.gui.Draw();
        c.meanwhile(*this);
        // Press and release points are given apart: (325, 155) lies in the slot's square but left
        // of and below the button's box, and the release on the button must not make up for it.
        test.gui.OnMouseMove(c.pressX, c.pressY);
        test.gui.OnMouseDown(c.pressX, c.pressY, 0);
        test.gui.OnMouseMove(340, 136);
        test.gui.OnMouseUp(340, 136, 0);
        EXPECT_EQ(opened, c.opened) << c.name;
        // The GUI outlives the case, so it is emptied here; a cover left behind would lie over the
        // next case's window.
        container.reset();
        test.gui.Clear();
    }
}

// Gives the window a state to forget (scrolled, selected, minimised, extra buttons, an icon, an
// item), parks it and opens it under index 7, then checks that it starts afresh.
TEST_F(ContainerTest, AParkedWindowOpensAgainForAnotherIndexAsANewOne) {
    Open(165, 88, 20);
    container->AddExtraButton();
    container->AddLootButton(true);
    container->SetNameAndLabel("corpse", std::string("\x01") + "1535\x02" + "rat");
    container->SlotAt(0)->SetId(3105);
    container->SetScroll(20);
    container->SetSelected(true);
    container->ToggleMinimized();
    test.gui.Draw();
    ThingRef item(container->SlotAt(0));
    ASSERT_TRUE(container->Park());
    EXPECT_EQ(container->GetDialog(), nullptr);
    EXPECT_EQ(test.gui.FindControl(20004), nullptr) << "out of the GUI tree";
    EXPECT_EQ(item.Get(), nullptr) << "what referred to an item of the closed window finds nothing";

    // The index comes before Create because the ids of the dialog and the scroll bar follow from
    // it: 20000 + 2 * 7 = 20014, and 20015 for the bar.
    container->SetIndex(7);
    container->SetSlotCount(3);
    container->SetNameAndLabel("chest", "");
    container->Create(test.gui, container->GetFullTitle(), 165, 88, 300, 100, false);
    container->AddCloseButton();
    container->AddMinimizeButton();
    container->Relayout();
    test.gui.Draw();
    GUIControl* shown = test.gui.FindControl(20014);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, container->GetDialog());
    EXPECT_EQ(container->scrollbar->id, 20015);
    EXPECT_EQ(container->GetScroll(), 0);
    EXPECT_FALSE(container->IsMinimized());
    EXPECT_EQ(Dialog().requestedHeight, 88);
    EXPECT_FALSE(container->IsSelected());
    EXPECT_FALSE(container->HasExtraButton());
    EXPECT_FALSE(container->HasLootButton());
    EXPECT_EQ(container->GetShownTitle(), "chest");
    EXPECT_EQ(container->icon, 0);
    EXPECT_EQ(container->SlotAt(0)->GetId(), 0u);
    for (int slot : {0, 2})
        EXPECT_FALSE(container->GetSlotControl(slot)->HasFlag(GUIControlFlag::Hidden)) << slot;
    EXPECT_TRUE(container->GetSlotControl(3)->HasFlag(GUIControlFlag::Hidden));
    // The slots, the scroll bar and the close and minimise buttons, as a new window has them.
    EXPECT_EQ(Dialog().children.size(), static_cast<size_t>(Container::MaxSlots + 3));
    Position place;
    container->showItemOptions = [&](int, int, const Position& at, Thing*) { place = at; };
    container->GetSlotControl(1)->onOptions(10, 20);
    EXPECT_EQ(place, (Position{0xFFFE, 7, 2}));
    // Parked once more, the window is deleted with its dialog out of the tree.
    EXPECT_TRUE(container->Park());
}

// A closed window opened again shows the root's colours on all its controls, the root's having
// changed while it was closed or not.
TEST_F(ContainerTest, AReopenedWindowsControlsCarryTheRootsColours) {
    Open(165, 88, 20);
    container->AddLootButton(false);
    test.gui.Draw();
    GUIControl& root = *test.gui.root;
    // Each round parks the window that was left open before it and opens it again, so the second
    // round starts from controls that already carry the old colours.
    for (bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed while closed" : "unchanged");
        ASSERT_TRUE(container->Park());
        if (changed) {
            root.SetFrameColors(0xff123456, 0xff654321);
            root.SetThemeInsets(11, 12, 13, 14);
        }
        container->Create(test.gui, "bag", 165, 88, 300, 100, false);
        container->AddCloseButton();
        container->AddMinimizeButton();
        container->AddLootButton(false);
        std::list<GUIControl*> controls{&Dialog()};
        Dialog().GetDescendants(controls);
        // The five beyond the slots are the dialog, the scroll bar and the close, minimise and
        // loot buttons. The exact count shows that no control escapes the comparison.
        ASSERT_EQ(controls.size(), static_cast<size_t>(Container::MaxSlots + 5));
        for (const GUIControl* control : controls) {
            EXPECT_EQ(control->window, &test.window);
            EXPECT_EQ(std::make_tuple(control->lightColor, control->darkColor, control->fillColor, control->textColor,
                                      control->backgroundSprite),
                      std::make_tuple(root.lightColor, root.darkColor, root.fillColor, root.textColor,
                                      root.backgroundSprite));
            EXPECT_EQ(std::make_tuple(control->arrowIcons.up, control->arrowIcons.down, control->arrowIcons.left,
                                      control->arrowIcons.right),
                      std::make_tuple(root.arrowIcons.up, root.arrowIcons.down, root.arrowIcons.left,
                                      root.arrowIcons.right));
        }
    }
}

// What the pointer and the frames left on a window's slots is gone when it opens again: no slot
// shows, none is hovered, and none draws its options button for a pointer it saw before the
// window closed, whether the slots were shown, the pointer moved, both or neither.
struct SlotMemoryCase {
    // Ends up in the test's name, which GoogleTest limits to letters, digits and underscores, so
    // no spaces here.
    const char* name;
    bool shown;
    bool moved;
};

class ContainerSlotMemory : public ContainerTest, public testing::WithParamInterface<SlotMemoryCase> {};

TEST_P(ContainerSlotMemory, AReopenedWindowsSlotsForgetThePointerAndHide) {
    const SlotMemoryCase& param = GetParam();
    // Opened with no slots, the window draws its frame with none showing; the count of 20 set
    // afterwards reaches no frame, so the slots stay hidden until the window is parked.
    Open(165, 88, param.shown ? 20 : 0);
    container->SetSlotCount(20);
    int cellX = Dialog().x + container->GetLeftMargin() + Container::SlotSize / 2;
    int cellY = Dialog().y + Container::ContentTop + Container::SlotSize / 2;
    if (param.moved)
        test.gui.OnMouseMove(cellX, cellY);
    EXPECT_EQ(container->GetSlotControl(0)->IsHovered(), param.shown && param.moved);
    ASSERT_TRUE(container->Park());
    container->SetSlotCount(20);
    container->Create(test.gui, "bag", 165, 88, 300, 100, false);
    // No frame has been drawn since Create, so all slots must be hidden, the 20 in use included.
    for (int slot = 0; slot < Container::MaxSlots; ++slot) {
        EXPECT_TRUE(container->GetSlotControl(slot)->HasFlag(GUIControlFlag::Hidden)) << slot;
        EXPECT_FALSE(container->GetSlotControl(slot)->IsHovered()) << slot;
    }
    container->Relayout();
    // Drops the calls recorded so far, so that the fills below come from this one frame. The
    // pointer hasn't moved since the window opened again and may still lie over slot 0.
    test.engine.Reset();
    test.gui.Draw();
    EXPECT_FALSE(container->GetSlotControl(0)->HasFlag(GUIControlFlag::Hidden)) << "shown by the frame";
    for (const std::string& fill : test.engine.Texts("FillRect"))
        for (const char* edge : {"0x96c0c0c0", "0xffc0c0c0"})
            EXPECT_EQ(fill.find(edge), std::string::npos) << "an options button: " << fill;
}

INSTANTIATE_TEST_SUITE_P(Openings, ContainerSlotMemory,
                         testing::Values(SlotMemoryCase{"ShownAndHovered", true, true},
                                         SlotMemoryCase{"ShownPointerStill", true, false},
                                         SlotMemoryCase{"HiddenPointerMoved", false, true},
                                         SlotMemoryCase{"NeitherShownNorMoved", false, false}),
                         [](const testing::TestParamInfo<SlotMemoryCase>& info) { return std::string(info.param.name); });

// A one-shot animation of an item starts when its window opened, however late the item came.
TEST_F(ContainerTest, AReopenedWindowsThingsCarryTheTimeItOpened) {
    FakeClock clock;
    Open(165, 88, 20);
    container->SlotAt(0)->SetId(3105);
    ASSERT_TRUE(container->Park());
    // Time passes while the window is closed, so the first opening's time and the second's differ
    // and a kept old time would fail.
    clock.AdvanceMilliseconds(500);
    container->Create(test.gui, "bag", 165, 88, 300, 100, false);
    // The ticks pass through 32 unsigned bits, so that widening to 64 never fills the upper half
    // with a sign.
    auto opened = static_cast<uint64_t>(static_cast<uint32_t>(KWindow::GetTicks()));
    clock.AdvanceMilliseconds(300);
    // The slots are asked for out of order and 300 ms late: a thing made or stamped on first use
    // must still carry the opening's time.
    for (int slot : {5, 0, 99, 42})
        EXPECT_EQ(container->SlotAt(slot)->creationTime, opened) << slot;
    clock.AdvanceMilliseconds(300);
    container->SetSlotCount(100);
    for (int slot : {1, 60, 99})
        EXPECT_EQ(container->SlotAt(slot)->creationTime, opened) << "refilled, slot " << slot;
}

// Parking keeps the title buttons and the scroll bar for the next opening: whatever the pointer,
// the minimising and the last owner left on them, they come back as a new window's are.
TEST_F(ContainerTest, TitleButtonsAndTheScrollBarOfAParkedWindowComeBackAsNewOnes) {
    Open(165, 88, 20);
    container->AddExtraButton();
    container->AddLootButton(true);
    test.gui.Draw();
    container->SetScroll(20);
    container->ToggleMinimized();
    // Leaves the title bar with a pointer over it and a press without a release, so parking
    // happens in the middle of a click.
    test.gui.OnMouseMove(container->GetDialog()->x + 150, container->GetDialog()->y + 8);
    test.gui.OnMouseDown(container->GetDialog()->x + 150, container->GetDialog()->y + 8, 0);
    ASSERT_TRUE(container->Park());

    // Runs the same steps on the reused window and on a new one, so a difference between them can
    // come only from what parking kept. Their x differs, which is why places are compared relative
    // to each dialog.
    auto reopen = [this](Container& window, int index, int x) {
        window.SetIndex(index);
        window.SetSlotCount(12);
        window.Create(test.gui, "chest", 200, 200, x, 300, false);
        window.AddCloseButton();
        window.AddMinimizeButton();
        window.AddLootButton(false);
        window.Relayout();
        window.SetScroll(0);
        // As the game screen does every frame.
        window.LayoutTitleButtons();
        window.InternalUpdate();
    };
    reopen(*container, 5, 100);
    Container fresh(9);
    reopen(fresh, 9, 600);
    EXPECT_FALSE(container->HasExtraButton()) << "a kept button shows only when added again";

    const GUIDialog& kept = Dialog();
    const GUIDialog& made = *fresh.GetDialog();
    ASSERT_EQ(kept.children.size(), made.children.size());
    for (auto a = kept.children.begin(), b = made.children.begin(); a != kept.children.end(); ++a, ++b) {
        SCOPED_TRACE(std::distance(kept.children.begin(), a));
        const GUIControl& own = **a;
        const GUIControl& other = **b;
        EXPECT_EQ(typeid(own), typeid(other)) << "in the order of a new window's controls";
        EXPECT_EQ(own.GetFlags(), other.GetFlags());
        // Slots are placed by the next frame; the rest where a new window has them.
        if (!dynamic_cast<const ItemSlot*>(&own))
            EXPECT_EQ(std::make_tuple(own.x - kept.x, own.y - kept.y, own.requestedWidth, own.requestedHeight),
                      std::make_tuple(other.x - made.x, other.y - made.y, other.requestedWidth, other.requestedHeight));
        EXPECT_EQ(own.highlighted, other.highlighted);
        EXPECT_EQ(own.normalSprite, other.normalSprite);
        if (const auto* button = dynamic_cast<const GUIButton*>(&own)) {
            const auto& twin = dynamic_cast<const GUIButton&>(other);
            EXPECT_EQ(std::make_tuple(button->pressed, button->hovered, button->lastMouseX, button->lastMouseY,
                                      button->label, static_cast<bool>(button->onClick)),
                      std::make_tuple(twin.pressed, twin.hovered, twin.lastMouseX, twin.lastMouseY, twin.label,
                                      static_cast<bool>(twin.onClick)));
        }
        if (const auto* bar = dynamic_cast<const GUIScrollbar*>(&own)) {
            const auto& twin = dynamic_cast<const GUIScrollbar&>(other);
            // The ids differ by index, 20011 against 20019, but each bar's lies one above its
            // dialog's, 20010 and 20018.
            EXPECT_EQ(bar->id - kept.id, twin.id - made.id);
            EXPECT_EQ(std::make_tuple(bar->value, bar->maximum, bar->thumbOffset, bar->pageSize, bar->totalSize,
                                      bar->step, bar->draggingThumb),
                      std::make_tuple(twin.value, twin.maximum, twin.thumbOffset, twin.pageSize, twin.totalSize,
                                      twin.step, twin.draggingThumb));
        }
    }

    // The kept close button closes the window it now belongs to.
    int closed = -1;
    container->closeWindow = [&closed](int index) { closed = index; };
    test.gui.Draw();
    // Close, minimise and loot were added in that order after the other children, so the third
    // from the end is the close button.
    test.Click(**std::prev(Dialog().children.end(), 3));
    EXPECT_EQ(closed, 5);
    // Parked again with the extra button still kept aside, then deleted with it.
    EXPECT_TRUE(container->Park());
    container.reset();
}

TEST(ContainerHintTest, HealingComesFirstThenManaThenLootingForTheNewest) {
    struct Case {
        const char* name;
        ContainerHintFacts facts;
        bool lootButton;
        bool holdsItem;
        std::string hint;
    };
    // The facts read as beginner or not, health, mana and level. Mana 9 brings the hint and 10
    // doesn't; health 100 does and 150 doesn't. The first row meets the heal and the mana
    // condition together, and healing wins.
    const Case cases[] = {
        {"low health and mana", {true, 100, 5, 3}, true, true, Container::HealHint},
        {"low mana", {true, 150, 9, 3}, true, true, Container::ManaHint},
        {"level 1 looting", {true, 150, 10, 1}, true, true, Container::LootHint},
        {"level 2", {true, 150, 10, 2}, true, true, ""},
        {"no loot button", {true, 150, 10, 1}, false, true, ""},
        {"an empty body", {true, 150, 10, 1}, true, false, ""},
        {"no beginner", {false, 100, 5, 5}, true, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Container::BeginnerHint(c.facts, c.lootButton, c.holdsItem), c.hint) << c.name;
}

TEST_F(ContainerTest, AHintPointsIntoTheWindowFromTheMapSide) {
    constexpr int GlyphWidth = 6;
    test.UseFixedWidthFont(GlyphWidth);
    const int heal = static_cast<int>(std::string(Container::HealHint).size()) * GlyphWidth;
    struct Case {
        int x;
        int textX;
    };
    // Text 48 pixels beyond the point: left of the first column, or right of a window at the
    // left edge.
    const Case cases[] = {{300, 300 + 16 - heal - 48}, {0, 165 + 48}};
    for (const Case& c : cases) {
        Open(165, 130, 3);
        // Health 100, mana 0 and level 1 would call for more than one hint; healing comes first,
        // so HealHint is the text to look for.
        container->hintFacts = [] { return ContainerHintFacts{true, 100, 0, 1}; };
        // The window is moved before the recorded calls are dropped, so the texts found come from
        // the frame at the new place. For x 0 the text starts at 165 + 48 = 213, and in both cases
        // it lies at y 138.
        Dialog().SetPosition(c.x, 100);
        test.engine.Reset();
        test.gui.Draw();
        std::vector<DrawnText> texts = DrawnTextsWithoutOutline(test.engine);
        EXPECT_NE(std::find(texts.begin(), texts.end(), DrawnText{Container::HealHint, c.textX, 100 + 30 + 8}),
                  texts.end())
            << c.x;
    }
}

} // namespace
