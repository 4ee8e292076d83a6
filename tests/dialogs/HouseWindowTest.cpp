// The house management window: its tabs, the local edits of its two lists and what its requests
// send.
#include "dialogs/library_social/HouseWindow.h"

#include "DrawnFrame.h"
#include "GuiTestWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckbox.h"
#include "gui/GUIDialog.h"
#include "gui/GUIGrid.h"
#include "gui/GUISelect.h"
#include "gui/GUITextbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the message the tests start from. "Wren" is invited twice with different sub owner
// values, which shows whether an edit goes by name or by row, and the second price is not a number
// on purpose.
HouseManagement House(int rights, int bits) {
    HouseManagement house;
    house.name = "Meadow Hut";
    house.position = Position{120, 95, 7};
    house.role = rights;
    house.flags = bits;
    house.invitees = {{"Wren", false}, {"Tobin", true}, {"Wren", true}};
    house.tilePermissions = {{"Wren", 5}, {"Tobin", 2}};
    house.decorations = {{7001, "Potted Fern", "1200"}, {7002, "Rug", "cheap"}};
    return house;
}

// The window under test is declared last because it takes the GUI window and callbacks that write
// to the two record lists. It is thus built after them and destroyed before them.
class HouseWindowTest : public testing::Test {
protected:
    HouseWindowTest() { test.UseFixedWidthFont(7); }

    // Saves are kept whole for checks of their fields. The other three requests become texts in
    // one shared list, so a test can also check the order in which they went out.
    HouseWindow::Requests Recording() {
        HouseWindow::Requests r;
        r.save = [this](const HouseSettings& settings) { saved.push_back(settings); };
        r.abandon = [this] { sent.push_back("abandon"); };
        r.transfer = [this](const std::string& name, uint32_t price) {
            sent.push_back("transfer " + name + " " + std::to_string(price));
        };
        r.buy = [this](uint32_t id) { sent.push_back("buy " + std::to_string(id)); };
        return r;
    }
    // Plays the arrival of a house message: the data is set first, then the window is opened, then
    // its controls are brought in line with the data. Tests call it again on an open window to
    // play a repeated or changed message.
    void Receive(const HouseManagement& house) {
        houseWindow.SetHouse(house);
        houseWindow.OpenWindow();
        houseWindow.UpdateControls();
    }
    // Gives null both when no control has that id and when the control is of another type.
    template <typename Control> Control* Find(int id) {
        return dynamic_cast<Control*>(test.gui.FindControl(id));
    }
    // Joins the two texts of each row with a bar, so "Wren|" is a row with nothing on its right.
    // Without a people list the result is empty, which a comparison with expected rows then
    // reports.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        auto* list = Find<GUISelect>(HouseWindow::PeopleId);
        for (int i = 0; list && i < list->GetRowCount(); ++i)
            rows.push_back(list->GetItem(i)->text + "|" + list->GetItem(i)->rightText);
        return rows;
    }
    // A control that does not exist counts as not shown, so this can be asked about any tab's
    // controls. The check below for enabled controls has no such guard and needs the control to
    // exist.
    bool Shown(int id) {
        GUIControl* control = test.gui.FindControl(id);
        return control && !control->HasFlag(GUIControlFlag::Hidden);
    }
    bool Enabled(int id) { return !test.gui.FindControl(id)->HasFlag(GUIControlFlag::Disabled); }
    bool Checked(int id) { return Find<GUICheckbox>(id)->checked; }
    // A press on that row of the people list.
    void Select(int row) {
        // Choosing the row and running the press handler are two steps here; the handler is called
        // by hand because no mouse event is sent.
        auto* list = Find<GUISelect>(HouseWindow::PeopleId);
        list->SetSelected(row);
        list->onLeftPress();
    }
    // The player's click on the grid cell showing that decoration.
    void PressDecoration(const std::string& title) {
        // The fatal checks in this helper end the helper alone, not the test that called it, so
        // callers check the grid's selection themselves.
        auto* grid = Find<GUIGrid>(HouseWindow::DecorationsId);
        ASSERT_NE(grid, nullptr);
        // The grid is drawn before its cells are looked up by position.
        test.gui.Draw();
        // Probes the grid every 4 pixels instead of working out the cell's place, so the helper
        // does not depend on the layout. A cell at least 4 pixels wide and high cannot be missed.
        for (int py = grid->y; py < grid->y + grid->height; py += 4)
            for (int px = grid->x; px < grid->x + grid->width; px += 4)
                if (GUIGridItem* item = grid->ItemAt(px, py); item && item->title == title) {
                    // The pointer is moved and a frame drawn before the button goes down, as with
                    // a real mouse. Press and release are at the same point, which makes them one
                    // click.
                    test.gui.OnMouseMove(px, py);
                    test.gui.Draw();
                    test.gui.OnMouseDown(px, py, 0);
                    test.gui.OnMouseUp(px, py, 0);
                    return;
                }
        FAIL() << title;
    }
    // Calls the add step directly after filling the name box, so no button is involved.
    void Add(const std::string& name) {
        Find<GUITextbox>(HouseWindow::NameId)->SetText(name);
        houseWindow.AddPerson();
    }

    GuiTestWindow test{1000, 700};
    std::vector<HouseSettings> saved;
    std::vector<std::string> sent;
    HouseWindow houseWindow{test.window, Recording()};
};

} // namespace

TEST_F(HouseWindowTest, OpensOnTheInviteListAndEachTabShowsItsControls) {
    Receive(House(HouseWindow::MayGrantSubOwner, 7));
    auto* dialog = Find<GUIDialog>(HouseWindow::WindowId);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, "House Management");
    // The native width is 1000, so the dialog's left edge lies 249 pixels left of the middle.
    EXPECT_EQ(dialog->x, 500 - 249);
    EXPECT_EQ(test.gui.defaultButtonId, HouseWindow::SaveId);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Wren|", "Tobin|Sub owner", "Wren|Sub owner"}));
    ASSERT_TRUE(test.Click(HouseWindow::PeopleId));
    EXPECT_GE(Find<GUISelect>(HouseWindow::PeopleId)->selected, 0) << "a pressed row is chosen";
    // One control stands for each group, and each flag says whether that control should be visible
    // on the tab. The people list belongs to two tabs, the others to one.
    struct Case {
        int tab;
        bool subOwner, permissions, people, ownership, decorations;
    };
    for (const Case& c : {Case{HouseWindow::InviteTab, true, false, true, false, false},
                          Case{HouseWindow::PermissionsTab, false, true, true, false, false},
                          Case{HouseWindow::OwnershipTab, false, false, false, true, false},
                          Case{HouseWindow::DecorationTab, false, false, false, false, true}}) {
        SCOPED_TRACE(c.tab);
        houseWindow.ShowTab(c.tab);
        EXPECT_EQ(Shown(HouseWindow::SubOwnerId), c.subOwner);
        EXPECT_EQ(Shown(HouseWindow::DoorId), c.permissions);
        EXPECT_EQ(Shown(HouseWindow::PeopleId), c.people);
        EXPECT_EQ(Shown(HouseWindow::TransferId), c.ownership);
        EXPECT_EQ(Shown(HouseWindow::BuyId), c.decorations);
    }
    // The same list control now holds the permission entries, so it has two rows instead of three.
    // Their right texts spell the bits: 5 gives "*+" and 2 gives "/".
    houseWindow.ShowTab(HouseWindow::PermissionsTab);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Wren|*+", "Tobin|/"}));
}

// The people list starts on its first row, as a list does: the buttons and boxes act on it at once.
TEST_F(HouseWindowTest, ThePeopleListStartsOnItsFirstRow) {
    Receive(House(HouseWindow::MayGrantSubOwner, 7));
    // No row has been pressed yet. The box is clear because the first entry, "Wren", is not a sub
    // owner.
    EXPECT_FALSE(Checked(HouseWindow::SubOwnerId));
    ASSERT_TRUE(test.Click(HouseWindow::RemoveId));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Tobin|Sub owner", "Wren|Sub owner"}));
    EXPECT_TRUE(Checked(HouseWindow::SubOwnerId)) << "the first row is Tobin's now";
}

TEST_F(HouseWindowTest, RightsDecideWhatMayBeAddedAndWhichBoxesAct) {
    // No right to grant sub owners and a single allowed permission bit, so the two tabs must
    // answer the same attempt to add a name differently.
    Receive(House(0, HouseWindow::OpenDoor));
    Add("Sam");
    EXPECT_EQ(Rows().size(), 3u) << "no invite rights: the name is dropped";
    // The box is emptied even though the name was refused.
    EXPECT_TRUE(Find<GUITextbox>(HouseWindow::NameId)->GetText().empty());
    EXPECT_FALSE(Enabled(HouseWindow::SubOwnerId));
    houseWindow.ShowTab(HouseWindow::PermissionsTab);
    EXPECT_FALSE(Enabled(HouseWindow::CantEnterId));
    EXPECT_TRUE(Enabled(HouseWindow::DoorId));
    EXPECT_FALSE(Enabled(HouseWindow::EditPermissionsId));
    Add("Sam");
    EXPECT_EQ(Rows().back(), "Sam|") << "any allowed bit lets a name be added";
}

TEST_F(HouseWindowTest, EditsActOnTheFirstEntryOfTheSelectedNameAndSaveSendsThemWhole) {
    Receive(House(HouseWindow::MayGrantSubOwner, 7));
    Select(2); // the second "Wren"
    // Removal goes by name and takes the first match. Row 2 was chosen, yet the entry that goes is
    // row 0, and the "Wren" that remains is the sub owner. Removal by row would have left "Wren"
    // without the right.
    houseWindow.RemoveSelectedPerson();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Tobin|Sub owner", "Wren|Sub owner"}));
    Select(1);
    ASSERT_TRUE(test.Click(HouseWindow::SubOwnerId));
    EXPECT_EQ(Rows().back(), "Wren|");
    houseWindow.ShowTab(HouseWindow::PermissionsTab);
    Select(0);
    EXPECT_TRUE(Checked(HouseWindow::CantEnterId));
    EXPECT_FALSE(Checked(HouseWindow::DoorId));
    ASSERT_TRUE(test.Click(HouseWindow::DoorId));
    EXPECT_EQ(Rows().front(), "Wren|*/+");
    ASSERT_TRUE(test.Click(HouseWindow::SaveId));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].house.x, 120);
    EXPECT_EQ(saved[0].house.z, 7);
    // Both lists travel in the one save. Removing a "Wren" from the invited left the permission
    // entry of that name alone, so two entries remain there as well.
    ASSERT_EQ(saved[0].invited.size(), 2u);
    // The value is 0 because the sub owner box was cleared above.
    EXPECT_EQ(saved[0].invited[1].name + std::to_string(saved[0].invited[1].value), "Wren0");
    ASSERT_EQ(saved[0].permissions.size(), 2u);
    EXPECT_EQ(saved[0].permissions[0].value, 7);
    // The closed window is looked for after a frame has been drawn, since closing may not take it
    // out of the GUI at once.
    test.gui.Draw();
    EXPECT_EQ(test.gui.FindWindow(HouseWindow::WindowId), nullptr);
}

// With no row selected the boxes change no entry, not even one the server sent with no name.
TEST_F(HouseWindowTest, WithoutASelectionTheBoxesChangeNoEntry) {
    HouseManagement house = House(HouseWindow::MayGrantSubOwner, 7);
    // An entry with an empty name is what a lookup by name could wrongly match when no row is
    // chosen and the name is therefore empty.
    house.invitees.push_back({"", false});
    house.tilePermissions.push_back({"", 0});
    Receive(house);
    Find<GUISelect>(HouseWindow::PeopleId)->selected = -1;
    houseWindow.SetSubOwner(true);
    EXPECT_EQ(Rows().back(), "|");
    houseWindow.ShowTab(HouseWindow::PermissionsTab);
    // The list has been given the other tab's rows, so the selection is cleared again before the
    // second check.
    Find<GUISelect>(HouseWindow::PeopleId)->selected = -1;
    houseWindow.SetPermissionBit(HouseWindow::OpenDoor, true);
    EXPECT_EQ(Rows().back(), "|");
}

TEST_F(HouseWindowTest, OwnershipAbandonsOnlyAfterTheCheckAndTransfersTheTypedPrice) {
    Receive(House(HouseWindow::MayGrantSubOwner, 7));
    houseWindow.ShowTab(HouseWindow::OwnershipTab);
    EXPECT_FALSE(Enabled(HouseWindow::AbandonId));
    Find<GUITextbox>(HouseWindow::NewOwnerId)->SetText("Maelis");
    Find<GUITextbox>(HouseWindow::PriceId)->SetText("2500 gold");
    ASSERT_TRUE(test.Click(HouseWindow::TransferId));
    // This click comes after the transfer, so it also shows that a transfer leaves the window
    // open.
    ASSERT_TRUE(test.Click(HouseWindow::AbandonCheckId));
    // Leaving the tab and coming back must not lose the tick, or the abandon button would be
    // disabled again.
    houseWindow.ShowTab(HouseWindow::InviteTab);
    houseWindow.ShowTab(HouseWindow::OwnershipTab);
    EXPECT_TRUE(Enabled(HouseWindow::AbandonId));
    ASSERT_TRUE(test.Click(HouseWindow::AbandonId));
    EXPECT_EQ(sent, (std::vector<std::string>{"transfer Maelis 2500", "abandon"}));
}

TEST_F(HouseWindowTest, ATransferPriceTooLargeForAnIntGoesOutAtTheEndOfTheIntRange) {
    Receive(House(HouseWindow::MayGrantSubOwner, 7));
    houseWindow.ShowTab(HouseWindow::OwnershipTab);
    Find<GUITextbox>(HouseWindow::NewOwnerId)->SetText("Maelis");
    // The typed number is limited to the signed range before it is sent as unsigned. So 2147483648
    // becomes 2147483647, and -2147483649 becomes -2147483648, which reads as 2147483648 when
    // unsigned. The last case is the largest value that passes unchanged.
    struct Case {
        const char* typed;
        const char* sent;
    };
    // A negative price goes out as its two's complement, as any typed below 0 does.
    for (const Case& c : {Case{"2147483648", "transfer Maelis 2147483647"},
                          Case{"99999999999999999999 gold", "transfer Maelis 2147483647"},
                          Case{"-2147483649", "transfer Maelis 2147483648"},
                          Case{"2147483647", "transfer Maelis 2147483647"}}) {
        // Emptied for each case so that the comparison with a single text also proves that one
        // click sent one request.
        sent.clear();
        Find<GUITextbox>(HouseWindow::PriceId)->SetText(c.typed);
        ASSERT_TRUE(test.Click(HouseWindow::TransferId));
        test.gui.Draw();
        EXPECT_EQ(sent, std::vector<std::string>{c.sent}) << c.typed;
        EXPECT_NE(test.gui.FindWindow(HouseWindow::WindowId), nullptr) << c.typed;
    }
}

TEST_F(HouseWindowTest, DecorationsShowTheirPricesAndBuyTheSelectedOne) {
    Receive(House(HouseWindow::MayGrantSubOwner, 7));
    houseWindow.ShowTab(HouseWindow::DecorationTab);
    auto* grid = Find<GUIGrid>(HouseWindow::DecorationsId);
    ASSERT_EQ(grid->items.size(), 2u);
    EXPECT_EQ(grid->items[0].subtitle, "1 200");
    EXPECT_EQ(grid->items[1].subtitle, "0") << "a price that is no number shows 0";
    ASSERT_TRUE(test.Click(HouseWindow::BuyId));
    EXPECT_TRUE(sent.empty()) << "nothing selected";
    // Index 1 is the rug, and the request carries its id 7002, neither its index nor its price.
    grid->selectedIndex = 1;
    ASSERT_TRUE(test.Click(HouseWindow::BuyId));
    EXPECT_EQ(sent, (std::vector<std::string>{"buy 7002"}));
}

// The chosen decoration stays chosen, wherever it moves, through tab presses and house messages,
// until a message no longer holds it.
TEST_F(HouseWindowTest, TheChosenDecorationStaysChosenWhileItIsOffered) {
    Receive(House(HouseWindow::MayGrantSubOwner, 7));
    houseWindow.ShowTab(HouseWindow::DecorationTab);
    // Goes through real mouse events, so the choice is made the way a player makes it and not by
    // writing the index.
    PressDecoration("Rug");
    // This pointer is used across the later messages, which works as long as a message refills the
    // open window and does not build a new one.
    auto* grid = Find<GUIGrid>(HouseWindow::DecorationsId);
    ASSERT_EQ(grid->GetSelectedIndex(), 1);
    houseWindow.ShowTab(HouseWindow::DecorationTab);
    EXPECT_EQ(grid->GetSelectedIndex(), 1) << "a tab press";
    HouseManagement moved = House(HouseWindow::MayGrantSubOwner, 7);
    // A new first entry pushes the rug from index 1 to 2. Keeping the index would leave the fern
    // chosen, so the choice has to follow the id.
    moved.decorations = {{7003, "Lamp", "50"}, {7001, "Potted Fern", "1200"}, {7002, "Rug", "cheap"}};
    Receive(moved);
    EXPECT_EQ(grid->GetSelectedIndex(), 2) << "a message that moves it";
    ASSERT_TRUE(test.Click(HouseWindow::BuyId));
    EXPECT_EQ(sent, (std::vector<std::string>{"buy 7002"}));
    // The rug is the last entry, so this takes away the chosen one. The selection must become -1
    // and not move to a neighbour, or the next click would buy something the player did not
    // choose.
    moved.decorations.pop_back();
    Receive(moved);
    EXPECT_EQ(grid->GetSelectedIndex(), -1) << "a message without it";
    ASSERT_TRUE(test.Click(HouseWindow::BuyId));
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(HouseWindowTest, AddStopsAtWhatOneRequestCarries) {
    HouseManagement house = House(HouseWindow::MayGrantSubOwner, 7);
    // One entry below the limit: "Last" fills the list and the next name must be dropped. The
    // equal names show that duplicates count separately.
    house.invitees.assign(HouseWindow::MaxListEntries - 1, {"Guest", false});
    Receive(house);
    Add("Last");
    Add("OneTooMany");
    EXPECT_EQ(Rows().size(), HouseWindow::MaxListEntries);
    EXPECT_EQ(Rows().back(), "Last|");
    test.gui.Draw();
}

// The same house message again leaves the open window as a refill of it leaves it, on either list
// tab and with the player's chosen row; a local edit is lost and a changed entry shows.
TEST_F(HouseWindowTest, TheSameMessageAgainLeavesTheWindowAsARefillAndAChangeShows) {
    const HouseManagement house = House(HouseWindow::MayGrantSubOwner, 7);
    Receive(house);
    for (int tab : {HouseWindow::InviteTab, HouseWindow::PermissionsTab}) {
        SCOPED_TRACE(tab);
        houseWindow.ShowTab(tab);
        // Row 1 is not the default row, so a message that reset the selection would be noticed. It
        // is "Tobin" on both tabs, with the sub owner box ticked on one and the door box, from the
        // value 2, on the other.
        Select(1);
        const std::vector<std::string> rows = Rows();
        // The drawn frame is compared as well as the rows, which catches differences that the row
        // texts and the boxes do not show.
        const std::vector<std::string> frame = DrawnFrame(test);
        const bool checked =
            Checked(tab == HouseWindow::InviteTab ? HouseWindow::SubOwnerId : HouseWindow::DoorId);
        Receive(house);
        EXPECT_EQ(Rows(), rows);
        EXPECT_EQ(Find<GUISelect>(HouseWindow::PeopleId)->selected, 1);
        EXPECT_EQ(Checked(tab == HouseWindow::InviteTab ? HouseWindow::SubOwnerId : HouseWindow::DoorId),
                  checked);
        EXPECT_EQ(DrawnFrame(test), frame);
    }
    houseWindow.ShowTab(HouseWindow::InviteTab);
    // The message that follows equals the last one received but not what the window now holds.
    // Skipping the refill because the messages match would wrongly leave "Sam" in the list.
    Add("Sam");
    Receive(house);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Wren|", "Tobin|Sub owner", "Wren|Sub owner"}))
        << "the edit is lost";
    HouseManagement changed = house;
    changed.invitees[1].subOwner = false;
    Receive(changed);
    EXPECT_EQ(Rows()[1], "Tobin|");
    EXPECT_FALSE(Checked(HouseWindow::SubOwnerId)) << "the chosen row's box follows the new entry";
    // The value goes from 5 to 2, so the text turns from "*+" to "/". The message arrives while
    // the permissions tab is open, which checks the refill of that list too.
    changed.tilePermissions[0].permission = 2;
    houseWindow.ShowTab(HouseWindow::PermissionsTab);
    Receive(changed);
    EXPECT_EQ(Rows()[0], "Wren|/");
}

// The window the player closed, gone at once or only at the next frame, is built anew by the next
// house message: it shows as the first one did and its controls act, never the closed window's.
TEST_F(HouseWindowTest, AWindowClosedByThePlayerIsBuiltAnewByTheNextMessage) {
    const HouseManagement house = House(HouseWindow::MayGrantSubOwner, 7);
    Receive(house);
    // The frame of the first opening is the measure for each rebuilt window in the loop.
    const std::vector<std::string> fresh = DrawnFrame(test);
    // Without a frame in between, the message arrives right after the cancel click; with one, a
    // frame has already been drawn since the closing.
    for (bool frameBetween : {false, true}) {
        SCOPED_TRACE(frameBetween);
        // Moves the window away from its starting tab and row, so anything carried over from the
        // closed window would make the new frame differ.
        houseWindow.ShowTab(HouseWindow::PermissionsTab);
        Select(1);
        ASSERT_TRUE(test.Click(HouseWindow::CancelId));
        if (frameBetween) {
            test.gui.Draw();
            houseWindow.ShowTab(HouseWindow::InviteTab);
            EXPECT_FALSE(houseWindow.IsOpen()) << "a closed window's tab changes nothing";
        }
        Receive(house);
        EXPECT_EQ(houseWindow.GetTab(), HouseWindow::InviteTab);
        EXPECT_EQ(DrawnFrame(test), fresh);

        // From here on the rebuilt window is used: a changed message, an added name, a chosen row,
        // a tab change and a transfer must each reach the new controls.
        HouseManagement changed = house;
        changed.invitees[0].subOwner = true;
        Receive(changed);
        EXPECT_EQ(Rows()[0], "Wren|Sub owner");
        Add("Sam");
        EXPECT_EQ(Rows().back(), "Sam|");
        Select(0);
        EXPECT_TRUE(Checked(HouseWindow::SubOwnerId));
        houseWindow.ShowTab(HouseWindow::OwnershipTab);
        EXPECT_FALSE(Shown(HouseWindow::PeopleId));
        EXPECT_TRUE(Shown(HouseWindow::TransferId));
        Find<GUITextbox>(HouseWindow::NewOwnerId)->SetText("Tobin");
        Find<GUITextbox>(HouseWindow::PriceId)->SetText("50");
        ASSERT_TRUE(test.Click(HouseWindow::TransferId));
        // Takes back the changed entry and the added name, so the second pass starts from the same
        // data as the first.
        Receive(house);
    }
    // One transfer for each pass, which shows that the button worked in both rebuilt windows and
    // that no click was sent twice.
    EXPECT_EQ(sent, (std::vector<std::string>{"transfer Tobin 50", "transfer Tobin 50"}));
}
