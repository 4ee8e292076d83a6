// Where the player's health and mana bars lie around the map by the option "statbarposition".
#include "gamescreen/GameScreen.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

TEST(StatBarRectTest, BesideAboveAndBelowTheMap) {
    // A map 608 wide and 480 high at (100, 20).
    struct Case {
        const char* name;
        int position;
        bool mana;
        float fraction;
        std::tuple<int, int, int, int> bar;
        std::tuple<int, int, int> filled;
    };
    const Case cases[] = {
        // Beside: the filled part grows upward from the bottom.
        {"health beside", 1, false, 0.5f, {79, 19, 15, 482}, {260, 15, 241}},
        {"mana beside", 1, true, 1.0f, {713, 19, 15, 482}, {19, 15, 482}},
        {"health above", 2, false, 0.25f, {99, -1, 300, 15}, {-1, 75, 15}},
        {"mana below", 3, true, 0.0f, {410, 506, 300, 15}, {506, 0, 15}},
        // A server's value above the maximum or below 0 fills the bar, or nothing, and no more.
        {"health above its maximum beside", 1, false, 1.5f, {79, 19, 15, 482}, {19, 15, 482}},
        {"mana above its maximum above", 2, true, 3.0f, {410, -1, 300, 15}, {-1, 300, 15}},
        {"health below nothing below", 3, false, -0.5f, {99, 506, 300, 15}, {506, 0, 15}},
    };
    for (const Case& c : cases) {
        GameScreen::StatBar bar = GameScreen::StatBarRect(c.position, c.mana, c.fraction, 100, 20, 608, 480);
        EXPECT_EQ(std::make_tuple(bar.x, bar.y, bar.width, bar.height), c.bar) << c.name;
        EXPECT_EQ(std::make_tuple(bar.filledY, bar.filledWidth, bar.filledHeight), c.filled) << c.name;
    }
}

} // namespace
