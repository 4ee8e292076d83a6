#include "FakeClock.h"
#include "WorldFixture.h"
#include "engine/KWindow.h"
#include "world/LocalPlayer.h"

#include <gtest/gtest.h>

namespace {

// Records what walking asks of the game around it.
class LocalPlayerTest : public ::testing::Test, public WorldFixture {
protected:
    LocalPlayerTest() {
        Floor(95, 95, 105, 105);
        map.hooks.sendWalkStep = [this](int d) { sent.push_back("step " + std::to_string(d)); };
        map.hooks.sendTurn = [this](int d) { sent.push_back("turn " + std::to_string(d)); };
        map.hooks.showStatus = [this](const std::string& text) { sent.push_back(text); };
        map.hooks.closeBook = [this] { sent.push_back("book"); };
        map.hooks.stopAutoWalk = [this] { ++autoWalkStops; };
        // Step times of 0 mean "never": start the step clock and move away from its zero.
        KWindow::GetTimeMs();
        clock.AdvanceMilliseconds(100);
    }

    LocalPlayer& player() { return map.GetLocalPlayer(); }

    FakeClock clock;
    std::vector<std::string> sent;
    int autoWalkStops = 0;
};

} // namespace

TEST_F(LocalPlayerTest, OriginAndFloorWithAndWithoutTheOwnCreature) {
    EXPECT_EQ(player().GetOriginX(), 87);
    EXPECT_EQ(player().GetOriginY(), 93);
    EXPECT_EQ(player().GetFloor(), 7);
    Map empty;
    empty.GetLocalPlayer().x = 40;
    empty.GetLocalPlayer().y = 50;
    empty.GetLocalPlayer().z = 9;
    EXPECT_EQ(empty.GetLocalPlayer().GetOriginX(), 40);
    EXPECT_EQ(empty.GetLocalPlayer().GetOriginY(), 50);
    EXPECT_EQ(empty.GetLocalPlayer().GetFloor(), 7);
}

// A lookup that found no own creature is not repeated for nothing, yet the own creature is
// found as soon as it comes, or another id names one that is known.
TEST_F(LocalPlayerTest, AMissingOwnCreatureIsFoundOnceItComesOrItsIdChanges) {
    Map other;
    LocalPlayer& local = other.GetLocalPlayer();
    other.ownCreatureId = 5;
    EXPECT_EQ(local.FindCreature(), nullptr);
    auto known = std::make_unique<Creature>();
    known->SetId(6);
    Creature* six = known.get();
    other.AddCreature(std::move(known));
    EXPECT_EQ(local.FindCreature(), nullptr) << "another creature came";
    other.ownCreatureId = 6;
    EXPECT_EQ(local.FindCreature(), six) << "the id changed";
    // A map whose own creature, looked for once in vain, comes at (300, 400, 6).
    auto ownComesLater = [](Map& map) {
        map.ownCreatureId = 7;
        EXPECT_EQ(map.GetLocalPlayer().FindCreature(), nullptr);
        auto own = std::make_unique<Creature>();
        own->SetId(7);
        own->SetPosition({300, 400, 6});
        map.AddCreature(std::move(own));
    };
    Map later;
    ownComesLater(later);
    EXPECT_EQ(later.GetLocalPlayer().GetOriginX(), 300 - LocalPlayer::OriginColumn) << "the own creature came";
    // Either half of the origin finds it first: a square's two halves asked in either order agree.
    Map again;
    ownComesLater(again);
    EXPECT_EQ(again.GetLocalPlayer().GetOriginY(), 400 - LocalPlayer::OriginRow);
}

TEST_F(LocalPlayerTest, AStepIsPredictedSentAndDroppedWhileItLasts) {
    player().Walk(DirectionEast, false);
    EXPECT_EQ(own->GetPosition(), (Position{101, 100, 7}));
    EXPECT_EQ(sent, (std::vector<std::string>{"book", "step 4"}));
    // The window moved with the player.
    EXPECT_EQ(player().GetOriginX(), 88);
    player().Walk(DirectionEast, false);
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(autoWalkStops, 2);
    // The step ends on the client, and still waits for the server.
    clock.AdvanceMilliseconds(1000);
    map.UpdateWalks(60);
    player().Walk(DirectionEast, false);
    EXPECT_EQ(sent.size(), 2u);
    own->FinishStep();
    player().Walk(DirectionEast, false);
    EXPECT_EQ(sent.back(), "step 4");
    EXPECT_EQ(own->GetPosition(), (Position{102, 100, 7}));
}

TEST_F(LocalPlayerTest, TheServersCorrectionUndoesAPredictedStep) {
    Tile* start = map.GetTile(Start);
    player().Walk(DirectionSouth, false);
    own->UndoStep();
    EXPECT_EQ(own->GetPosition(), Start);
    EXPECT_EQ(player().GetOriginY(), 93);
    EXPECT_EQ(map.GetTile(Start), start);
    EXPECT_TRUE(start->HasCreature(own));
    EXPECT_FALSE(map.GetTile(100, 101, 7)->HasCreatures());
    EXPECT_TRUE(own->IsIdle());
}

TEST_F(LocalPlayerTest, DiagonalCooldownAtSpeed500) {
    own->SetSpeed(500);
    player().Walk(DirectionSouthEast, false);
    own->FinishStep();
    clock.AdvanceMilliseconds(749);
    player().Walk(DirectionNorth, false);
    EXPECT_EQ(sent, (std::vector<std::string>{"book", "step 8"}));
    clock.AdvanceMilliseconds(1);
    player().Walk(DirectionNorth, false);
    EXPECT_EQ(sent.back(), "step 3");
}

TEST_F(LocalPlayerTest, BlockedStepsAndTurns) {
    Put({99, 100, 7}, Wall);
    player().Walk(DirectionWest, false);
    EXPECT_EQ(sent, (std::vector<std::string>{"You can not move there."}));
    EXPECT_EQ(own->GetPosition(), Start);
    sent.clear();

    struct Case {
        int facing;
        bool right;
        int turned;
    };
    for (Case c : {Case{DirectionNorthEast, true, DirectionSouth}, Case{DirectionSouth, false, DirectionEast},
                   Case{DirectionEast, true, DirectionSouth}, Case{DirectionWest, false, DirectionSouth},
                   Case{DirectionSouth, true, DirectionWest}}) {
        own->SetDirection(c.facing);
        c.right ? player().TurnRight() : player().TurnLeft();
        EXPECT_EQ(own->GetDirection(), c.turned);
        EXPECT_EQ(sent.back(), "turn " + std::to_string(c.turned));
    }
    size_t before = sent.size();
    player().Walk(own->GetDirection(), true);
    EXPECT_EQ(sent.size(), before);
}

TEST_F(LocalPlayerTest, ConfusionSendsSomeStepsAnotherWay) {
    map.hooks.isConfused = [] { return true; };
    player().random.seed(7);
    int other = 0;
    for (int i = 0; i < 200; ++i) {
        player().Walk(DirectionEast, false);
        own->FinishStep();
        own->MoveTo(own->GetPosition(), Start);
        clock.AdvanceMilliseconds(5000);
        if (sent.back() != "step 4")
            ++other;
    }
    // One step in four draws a new way, which is the asked one an eighth of the time.
    EXPECT_GT(other, 20);
    EXPECT_LT(other, 80);
}
