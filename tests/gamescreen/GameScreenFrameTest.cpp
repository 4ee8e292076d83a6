// The game screen's frame drawn into a recording engine: the tint over the map area, and steady
// frames that build nothing again.
#include "gamescreen/GameScreen.h"

#include "GuiTestWindow.h"
#include "StartedClient.h"
#include "app/Main.h"
#include "engine/KWindow.h"
#include "panels/CStatus.h"
#include "settings/Options.h"
#include "settings/Settings.h"
#include "world/Creature.h"
#include "world/Map.h"
#include "world/OutfitLooks.h"
#include "world/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class GameScreenFrameTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(client.Start());
        client.App().EnterGame(1);
        screen = client.App().GetGameScreen();
        ASSERT_NE(screen, nullptr);
        engine = &InstallRecordingEngine(*client.App().GetWindow());
    }

    // The fills of one frame that cover the whole map area: "colour alpha".
    std::vector<uint32_t> MapTints() {
        engine->Reset();
        drawStart = static_cast<uint32_t>(KWindow::GetTicks());
        screen->Draw();
        drawEnd = static_cast<uint32_t>(KWindow::GetTicks());
        std::vector<uint32_t> tints;
        std::string area = ", " + std::to_string(Map::ViewColumns * 32) + ", " + std::to_string(Map::ViewRows * 32) + ",";
        for (const auto& call : engine->calls)
            if (call.op == "FillRect" && call.args.find(area) != std::string::npos)
                tints.push_back(static_cast<uint32_t>(std::stoul(call.args.substr(0, call.args.find(',')), nullptr, 16)));
        return tints;
    }

    StartedClient client;
    GameScreen* screen = nullptr;
    RecordingGraphicsEngine* engine = nullptr;
    // KWindow::GetTicks around the last drawn frame.
    uint32_t drawStart = 0;
    uint32_t drawEnd = 0;
};

} // namespace

TEST_F(GameScreenFrameTest, TheWorldFadesInThenLowHealthPulsesRed) {
    MapTints(); // the first frame loads what the later ones reuse
    struct Case {
        bool fading;
        int health;
        bool warning; // the option "healthwarning"
        uint32_t colour;
        int leastAlpha;
        int mostAlpha;
    };
    for (Case c : {Case{true, 10, true, 0x000000, 0, 0}, Case{false, 29, true, 0x0000ff, 7, 38},
                   Case{false, 30, true, 0, 0, 0}, Case{false, 29, false, 0, 0, 0}, Case{false, 0, true, 0x0000ff, 7, 38}}) {
        screen->status->health = c.health;
        screen->status->maxHealth = 100;
        screen->options->WriteBool(Settings::HealthWarning, c.warning);
        if (c.fading)
            screen->StartFadeIn();
        else
            screen->fadeInStart = static_cast<uint32_t>(KWindow::GetTicks()) - 1000;
        std::vector<uint32_t> tints = MapTints();
        if (c.fading) {
            // Black, fading from opaque over 750 ms, and no red however low the health; a frame
            // slowed past the fade by a busy machine shows nothing to check.
            int earliest = static_cast<int>(drawStart - screen->fadeInStart);
            int latest = static_cast<int>(drawEnd - screen->fadeInStart);
            if (latest >= 750)
                continue;
            c.leastAlpha = 255 - latest * 255 / 750 - 1;
            c.mostAlpha = 255 - earliest * 255 / 750;
        }
        if (c.mostAlpha == 0) {
            EXPECT_TRUE(tints.empty()) << c.health;
            continue;
        }
        ASSERT_EQ(tints.size(), 1u) << c.health;
        EXPECT_EQ(tints[0] & 0xffffff, c.colour) << c.health;
        EXPECT_GE(int(tints[0] >> 24), c.leastAlpha) << c.health;
        EXPECT_LE(int(tints[0] >> 24), c.mostAlpha) << c.health;
    }
}

TEST_F(GameScreenFrameTest, SteadyFramesComposeNoOutfitsAndBuildNoSprites) {
    Map& map = *screen->map;
    map.ownCreatureId = 7;
    Outfit outfit;
    outfit.look = 4780; // a coloured look of the demo art
    for (uint32_t id = 7; id < 40; ++id) {
        auto creature = std::make_unique<Creature>();
        creature->SetId(id);
        creature->SetName(std::string("c").append(std::to_string(id)));
        creature->SetOutfit(outfit);
        Position p{100 + int(id % 9) - 4, 100 + int(id / 9) - 2, 7};
        creature->SetPosition(p);
        Creature* added = creature.get();
        map.AddCreature(std::move(creature));
        if (id == 7)
            map.GetLocalPlayer().SetCreature(added);
        map.GetOrCreateTile(p)->AddThing(added);
    }
    // The first frames compose the crowd, a share of it each.
    for (int built = 0; built < 40; built += Map::MaxSpriteBuildsPerFrame)
        screen->Draw();
    int builds = Creature::GetSpriteBuildCount();
    int compositions = OutfitLooks::GetInstance()->GetCompositionCount();
    for (int frame = 0; frame < 3; ++frame) {
        screen->Update();
        screen->Draw();
    }
    EXPECT_EQ(Creature::GetSpriteBuildCount(), builds);
    EXPECT_EQ(OutfitLooks::GetInstance()->GetCompositionCount(), compositions);
}
