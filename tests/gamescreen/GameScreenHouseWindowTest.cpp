// The "House" side window follows the square the player stands on, and its buttons send their
// requests.
#include "DevServer.h"
#include "EnteredGameScreen.h"
#include "WaitUntil.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/KGUI.h"
#include "panels/HouseSideWindow.h"
#include "protocol/ClientOpcode.h"

namespace {

// Checks a side window against the flags of the tile at Start. A test changes the flags, runs a
// client frame and only then reads the window, because the frame is what carries the flags over to
// the dialog and its lock button. SetUp connects first and then takes the window's pointer from
// the entered screen. The button test compares what the server logged with the clicks made on the
// dialog.
class GameScreenHouseWindowTest : public EnteredGameScreen {
protected:
    void SetUp() override {
        EnteredGameScreen::SetUp();
        EnterConnected(server);
        house = screen->houseSideWindow;
    }

    bool Shown() const { return house->ShownDialog() != nullptr; }

    // Looks the control up afresh at each call. The id must belong to a button in the window's
    // dialog, because the result of the cast is dereferenced at once.
    GUIButton& Button(int id) { return *dynamic_cast<GUIButton*>(house->GetDialog()->FindById(id)); }

    DevServer server;
    HouseSideWindow* house = nullptr;
};

} // namespace

TEST_F(GameScreenHouseWindowTest, ShownOnAHouseSquareWithItsLockStateAndHiddenOffIt) {
    Tile& square = *screen->map->GetTile(Start);
    client.RunOneFrame();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(house->GetShownTitle(), "House");
    square.SetFlags(TileFlag::House | TileFlag::HouseLocked);
    client.RunOneFrame();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Button(HouseSideWindow::LockButtonId).label, "Unlock");
    EXPECT_TRUE(Button(HouseSideWindow::LockButtonId).toggled);
    square.SetFlags(TileFlag::House);
    client.RunOneFrame();
    EXPECT_EQ(Button(HouseSideWindow::LockButtonId).label, "Lock");
    square.SetFlags(0);
    client.RunOneFrame();
    EXPECT_FALSE(Shown());
    // An empty name falls back to the plain title, not to a blank one.
    house->SetHouseName("");
    EXPECT_EQ(house->GetShownTitle(), "House");
}

TEST_F(GameScreenHouseWindowTest, TheButtonsSendTheirRequests) {
    screen->map->GetTile(Start)->SetFlags(TileFlag::House | TileFlag::HouseLocked);
    client.RunOneFrame();
    // The click order decides the log order: Exit comes before Manage, so talks[0] is the exit
    // request and talks[1] the manage request.
    for (int id : {HouseSideWindow::ExitButtonId, HouseSideWindow::ManageButtonId, HouseSideWindow::LockButtonId})
        Button(id).Click(0, 0);
    std::vector<std::string> talks;
    std::vector<std::string> locks;
    // Requests reach the server some time after the clicks, so both logs are read again until two
    // talks and one lock request are there.
    ASSERT_TRUE(WaitUntil([&] {
        talks = LoggedPayloads(server, static_cast<int>(ClientOpcode::Talk));
        locks = LoggedPayloads(server, static_cast<int>(ClientOpcode::HouseLock));
        return talks.size() >= 2 && !locks.empty();
    }));
    // "#houseexit" and "#house" on "Main"; the locked house asks to be unlocked.
    EXPECT_NE(talks[0].find("23686f757365657869"), std::string::npos) << talks[0];
    EXPECT_NE(talks[1].find("23686f757365"), std::string::npos) << talks[1];
    EXPECT_EQ(locks, (std::vector<std::string>{"5d00"}));
}
