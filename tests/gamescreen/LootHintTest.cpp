/*
 * Puts lootable things on the map around a player who has entered the game and checks which square
 * the loot hint points at. The tests read the target through one helper, which moves a fake clock
 * on, draws the hint and turns its column and row into an offset from the player's own. A change
 * of loot, position or level is therefore checked only after a further draw.
 */
#include "gamescreen/LootHint.h"

#include "EnteredGameScreen.h"
#include "FakeClock.h"
#include "stores/InterfaceHintStore.h"
#include "stores/PlayerStore.h"

#include <SDL_keycode.h>

namespace {

class LootHintTest : public EnteredGameScreen {
protected:
    void SetUp() override {
        EnteredGameScreen::SetUp();
        Enter();
    }

    void PutLoot(Position where) {
        auto body = std::make_unique<Thing>();
        body->SetId(Coins);
        body->detailFlags = DetailFlag::Lootable;
        screen->map->GetTile(where)->AddThing(std::move(body));
    }

    FakeClock clock;

    // The square pointed at after a draw that many milliseconds on, relative to the start
    // square; {-99, -99} for none.
    std::pair<int, int> Pointed(int afterMilliseconds = 16) {
        // The clock has to move before the draw, and the target is read after it, because drawing
        // is what brings the hint up to date.
        clock.AdvanceMilliseconds(afterMilliseconds);
        screen->lootHint->Draw(*client.App().GetWindow());
        if (screen->lootHint->GetColumn() == LootHint::NoTarget)
            return {-99, -99};
        return {screen->lootHint->GetColumn() - LocalPlayer::OriginColumn,
                screen->lootHint->GetRow() - LocalPlayer::OriginRow};
    }
};

TEST_F(LootHintTest, PointsABeginnerAtTheNearestSquareToLoot) {
    EXPECT_EQ(Pointed(), std::make_pair(-99, -99)) << "nothing to loot";
    // This square and the next are both two away, so the tie goes to column 0 over column 2. The
    // third is four off both ways and loses.
    PutLoot({Start.x + 2, Start.y, Start.z});
    PutLoot({Start.x, Start.y + 2, Start.z});
    PutLoot({Start.x + 4, Start.y - 4, Start.z});
    EXPECT_EQ(Pointed(), std::make_pair(0, 2)) << "of two as near, the one in the smaller column";
    PutLoot({Start.x - 1, Start.y + 1, Start.z});
    EXPECT_EQ(Pointed(), std::make_pair(-1, 1)) << "a nearer square, found by the next frame's search";
}

TEST_F(LootHintTest, FollowsAStepAtTheNextFrameAndSearchesAgainAfterAPause) {
    PutLoot({Start.x + 2, Start.y, Start.z});
    EXPECT_EQ(Pointed(), std::make_pair(2, 0));
    Tap(SDLK_UP);
    ASSERT_EQ(Own().GetPosition(), (Position{Start.x, Start.y - 1, Start.z}));
    EXPECT_EQ(Pointed(), std::make_pair(2, 1)) << "the view moved a square north with the step";
    PutLoot({Start.x + 1, Start.y - 1, Start.z});
    EXPECT_EQ(Pointed(10000), std::make_pair(1, 0)) << "a frame after a long pause";
}

TEST_F(LootHintTest, OnlyNewCharactersWithFewLootsSeeIt) {
    PutLoot({Start.x + 2, Start.y, Start.z});
    screen->playerStore->level = 2;
    EXPECT_EQ(Pointed(), std::make_pair(-99, -99)) << "level 2";
    // Back to level 1, so that only the three loots can be what hides the hint.
    screen->playerStore->level = 1;
    for (int i = 0; i < 3; ++i)
        screen->interfaceHintStore->CountLoot();
    EXPECT_EQ(Pointed(), std::make_pair(-99, -99)) << "looted three times";
}

} // namespace
