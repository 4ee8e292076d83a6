// The game screen's frame drawn into a recording engine: the tint over the map area, the stat
// bars' flicker, options changed during play, and steady frames that build nothing again.
#include "gamescreen/GameScreen.h"

#include "DrawnText.h"
#include "GameDialogsOf.h"
#include "GuiTestWindow.h"
#include "StartedClient.h"
#include "app/Main.h"
#include "engine/Clock.h"
#include "engine/FontRegistry.h"
#include "engine/KWindow.h"
#include "gamescreen/AnimatedTexts.h"
#include "gamescreen/StatusText.h"
#include "gamescreen/TipMessages.h"
#include "gui/KGUI.h"
#include "panels/Buffs.h"
#include "panels/CStatus.h"
#include "panels/ExperienceCalculator.h"
#include "panels/ItemSlot.h"
#include "protocol/ConnectionWorker.h"
#include "protocol/NetMessage.h"
#include "protocol/Protocol.h"
#include "protocol/ServerOpcode.h"
#include "protocol/TcpSocket.h"
#include "engine/SpriteStore.h"
#include "world/Thing.h"
#include "stores/CameraStore.h"
#include "stores/PlayerStore.h"
#include "settings/Options.h"
#include "settings/Settings.h"
#include "world/Creature.h"
#include "world/CreatureFlags.h"
#include "world/Map.h"
#include "world/OutfitLooks.h"
#include "world/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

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

    void TearDown() override {
        if (serverEnd >= 0)
            close(serverEnd);
    }

    // Hands the client one message as its connection to the server reads it.
    void Deliver(const std::vector<uint8_t>& bytes) {
        Protocol& protocol = *client.App().GetProtocol();
        if (serverEnd < 0) {
            int ends[2];
            ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
            protocol.GetConnection().Adopt(std::make_unique<TcpSocket>(ends[0]));
            serverEnd = ends[1];
        }
        NetMessage message;
        message.SetData(bytes.data(), static_cast<int>(bytes.size()));
        protocol.ParsePacket(&message);
    }

    // The own creature, standing at the square.
    void PlaceOwnCreature(Position square) {
        Map& map = *screen->map;
        map.ownCreatureId = 7;
        auto creature = std::make_unique<Creature>();
        creature->SetId(7);
        creature->SetName("own");
        creature->SetPosition(square);
        Creature* added = creature.get();
        map.AddCreature(std::move(creature));
        map.GetLocalPlayer().SetCreature(added);
        map.GetOrCreateTile(square)->AddThing(added);
    }

    StartedClient client;
    GameScreen* screen = nullptr;
    RecordingGraphicsEngine* engine = nullptr;
    // The server's end of the connection Deliver makes.
    int serverEnd = -1;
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
        screen->playerStore->SetHealth(c.health);
        screen->playerStore->abilities.maxHealth = 100;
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

TEST_F(GameScreenFrameTest, HiddenBuffsAndExperienceCalculatorLeaveNoTooltipAreas) {
    screen->buffs->Add(Buff{1, "Haste", 0, 600'000, 1, 0});
    auto shows = [&](int owner) {
        const auto& areas = screen->gui->tooltipAreas;
        return std::any_of(areas.begin(), areas.end(), [&](const auto& area) { return area.first.first == owner; });
    };
    struct Step {
        const char* state;
        bool recording;
        bool calculator;
        bool buffArrives = false;
    };
    const Step steps[] = {
        {"both shown", false, true},
        {"calculator off", false, false},
        {"recording", true, true},
        {"shown again", false, true},
        {"recording from the frame a buff arrives in", true, true, true},
    };
    for (const Step& step : steps) {
        if (step.buffArrives)
            screen->buffs->Add(Buff{2, "Shield", 0, 600'000, 1, 0});
        screen->cameraStore->recording = step.recording;
        screen->options->SetExperienceCalculator(step.calculator);
        screen->Draw();
        EXPECT_EQ(shows(Buffs::TooltipOwner), !step.recording) << step.state;
        EXPECT_EQ(shows(ExperienceCalculator::TooltipOwner), !step.recording && step.calculator) << step.state;
    }
}

TEST_F(GameScreenFrameTest, ItemCellsFollowTheLootIndicatorOptionAtOnce) {
    constexpr unsigned LootMarkSprite = 14535;
    Thing item;
    item.SetId(3111);
    item.detailFlags = DetailFlag::LootMark;
    KWindow& window = *client.App().GetWindow();
    const Texture* mark = window.GetSpriteStore()->GetTexture(LootMarkSprite);
    ASSERT_NE(mark, nullptr);
    for (bool shown : {true, false, true}) {
        screen->options->SetLootIndicator(shown);
        engine->Reset();
        DrawItemSlot(window, *screen->gui, &item, 10, 10, 34, -1, -1, 0, false, false, false, false);
        bool drawn = std::any_of(engine->calls.begin(), engine->calls.end(),
                                 [&](const auto& call) { return call.texture == mark; });
        EXPECT_EQ(drawn, shown);
    }
}

// The Options window changes these while the game runs; the next frame shows and walks by them.
TEST_F(GameScreenFrameTest, ScreenSizeAndWalkingOptionsChangedDuringPlayHoldFromTheNextFrame) {
    Map& map = *screen->map;
    struct Case {
        int screenSize;
        int columns;
        bool walkingOptions;
    };
    screen->buffs->Add(Buff{1, "Haste", 0, 600'000, 1, 0});
    for (const Case c : {Case{0, 19, false}, Case{1, 22, true}, Case{2, 27, false}, Case{0, 19, true}}) {
        screen->options->SetScreenSize(c.screenSize);
        screen->options->SetSmoothSidestep(c.walkingOptions);
        screen->options->SetTimerMovement(c.walkingOptions);
        screen->options->SetFloorFading(c.walkingOptions);
        engine->Reset();
        screen->Draw();
        int width = c.columns * map.tileWidth;
        int left = map.viewX + map.tileWidth * (Map::ViewColumns - c.columns) / 2;
        // The frame's dark top line runs one pixel beyond the view on each side.
        std::string topLine = ", " + std::to_string(left - 1) + ", " + std::to_string(map.viewY - 1) + ", " +
                              std::to_string(width + 2) + ", 1,";
        bool framed = std::any_of(engine->calls.begin(), engine->calls.end(), [&](const auto& call) {
            return call.op == "FillRect" && call.args.find(topLine) != std::string::npos;
        });
        EXPECT_TRUE(framed) << c.columns << " columns";
        EXPECT_EQ(screen->GetMapViewX(), left) << c.columns << " columns";
        EXPECT_EQ(map.IsInsideView(map.viewX + 1, map.viewY + 1), c.columns == Map::ViewColumns)
            << c.columns << " columns";
        EXPECT_EQ(map.settings.smoothSidestep, c.walkingOptions) << c.columns << " columns";
        EXPECT_EQ(map.settings.timerMovement, c.walkingOptions) << c.columns << " columns";
        EXPECT_EQ(map.settings.floorFading, c.walkingOptions) << c.columns << " columns";
        // The buff's icon stands in the shown view's top-right corner, 10 pixels in.
        const Buffs::Active& buff = screen->buffs->GetBuffs().front();
        EXPECT_EQ(buff.hoverX + 36 - 2, left + width - 10) << c.columns << " columns";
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

TEST_F(GameScreenFrameTest, FloatingTextsComeBeforeTheStatusTextsAndTipsOverTheColumns) {
    InstallFixedFont(*client.App().GetWindow());
    // The floating texts' own small font is not one the test can read back.
    KFont* smallFont = SmallFont;
    SmallFont = nullptr;
    LocalPlayer& player = screen->map->GetLocalPlayer();
    int ox = player.GetOriginX();
    int oy = player.GetOriginY();
    StatusText::Instance()->status = {{"status"}, static_cast<uint32_t>(Clock::Now()) - 1000, 60000};
    uint32_t ticks = static_cast<uint32_t>(KWindow::GetTicks());
    screen->tipMessages->Add({"", "tipped", "here", ox + 10, oy + 7, player.GetFloor(), 0}, ticks - 2000);
    // A floating text lives about a second, which a busy machine may spend on one frame: the
    // frame checked is one drawn within its life.
    bool inTime = false;
    for (int attempt = 0; attempt < 5 && !inTime; ++attempt) {
        ticks = static_cast<uint32_t>(KWindow::GetTicks());
        screen->animatedTexts->Add(ox + 5, oy + 5, 1, "floating", ticks);
        engine->Reset();
        screen->Draw();
        inTime = static_cast<uint32_t>(KWindow::GetTicks()) - ticks < AnimatedTexts::LifeMs;
    }
    SmallFont = smallFont;
    StatusText::Instance()->status.lines.clear();
    if (!inTime)
        GTEST_SKIP() << "no frame was drawn within a floating text's life";

    auto names = [&] {
        std::vector<std::string> texts;
        for (const DrawnText& drawn : DrawnTextsWithoutOutline(*engine))
            texts.push_back(drawn.text);
        return texts;
    };
    auto at = [](const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) - texts.begin();
    };
    std::vector<std::string> all = names();
    ASSERT_LT(at(all, "tipped"), static_cast<long>(all.size()));
    // The frame's top line over the map, drawn with the band around it, parts what comes before
    // the columns from what comes after them.
    const Map& map = *screen->map;
    std::string topLine = ", " + std::to_string(screen->GetMapViewX() - 1) + ", " +
                          std::to_string(map.viewY - 1) + ", " +
                          std::to_string(map.GetVisibleWidth() * map.tileWidth + 2) + ", 1,";
    auto line = std::find_if(engine->calls.begin(), engine->calls.end(), [&](const auto& call) {
        return call.op == "FillRect" && call.args.find(topLine) != std::string::npos;
    });
    ASSERT_NE(line, engine->calls.end());
    engine->calls.erase(line, engine->calls.end());
    std::vector<std::string> before = names();
    long floating = at(before, "floating");
    long status = at(before, "status");
    ASSERT_LT(floating, static_cast<long>(before.size()));
    ASSERT_LT(status, static_cast<long>(before.size()));
    EXPECT_LT(floating, status);
    EXPECT_EQ(at(before, "tipped"), static_cast<long>(before.size())) << "tips come after the columns";
}

TEST_F(GameScreenFrameTest, AnOpenBookIsDrawnOverTheTips) {
    InstallFixedFont(*client.App().GetWindow());
    LocalPlayer& player = screen->map->GetLocalPlayer();
    uint32_t ticks = static_cast<uint32_t>(KWindow::GetTicks());
    screen->tipMessages->Add(
        {"", "tipped", "here", player.GetOriginX() + 10, player.GetOriginY() + 7, player.GetFloor(), 0},
        ticks - 2000);
    BookRecord book;
    book.text = "Ferry log|Day one";
    DialogsOf(*screen).OpenBook(book);
    engine->Reset();
    screen->Draw();
    std::vector<std::string> texts;
    for (const DrawnText& drawn : DrawnTextsWithoutOutline(*engine))
        texts.push_back(drawn.text);
    auto tip = std::find(texts.begin(), texts.end(), "tipped");
    auto page = std::find(texts.begin(), texts.end(), "< Page 1");
    ASSERT_NE(tip, texts.end());
    ASSERT_NE(page, texts.end());
    EXPECT_LT(tip, page) << "the tips come before the book";
}

TEST_F(GameScreenFrameTest, TheStatBarsFlickerInAColourDrawnRedGreenBlueThenAlpha) {
    screen->options->SetStatBarPosition(3);
    screen->Draw(); // the first frame loads what the later ones reuse
    const unsigned seed = 20261217;
    std::srand(seed);
    engine->Reset();
    screen->Draw();
    // Below the map each bar's filled part starts at its own left edge, whatever the fraction.
    int mapLeft = screen->GetMapViewX();
    int mapWidth = screen->map->GetVisibleWidth() * screen->map->tileWidth;
    int mapHeight = Map::ViewRows * screen->map->tileHeight;
    std::srand(seed);
    for (bool mana : {false, true}) {
        uint32_t red = static_cast<uint32_t>(std::rand() % 6);
        uint32_t green = static_cast<uint32_t>(std::rand() % 6);
        uint32_t blue = static_cast<uint32_t>(std::rand() % 6);
        uint32_t alpha = static_cast<uint32_t>(std::rand() % 10);
        GameScreen::StatBar bar =
            GameScreen::StatBarRect(3, mana, 1.0f, mapLeft, screen->map->viewY, mapWidth, mapHeight);
        std::string at = ", " + std::to_string(bar.x + 1) + ", " + std::to_string(bar.filledY + 1) + ",";
        std::vector<uint32_t> fills;
        for (const auto& call : engine->calls)
            if (call.op == "FillRect" && call.args.find(at) != std::string::npos)
                fills.push_back(
                    static_cast<uint32_t>(std::stoul(call.args.substr(0, call.args.find(',')), nullptr, 16)));
        // The flicker is the last fill there, over the bar's background.
        ASSERT_EQ(fills.size(), 2u) << mana;
        EXPECT_EQ(fills.back(), alpha << 24 | blue << 16 | green << 8 | red) << mana;
    }
}

namespace {

void PutU16(std::vector<uint8_t>& out, int value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    PutU16(out, static_cast<int>(value & 0xffff));
    PutU16(out, static_cast<int>(value >> 16));
}

void PutString(std::vector<uint8_t>& out, const std::string& text) {
    PutU16(out, static_cast<int>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// Colour codes, each in a colour of its own, and nothing else.
std::string ColourCodes(size_t length) {
    std::string text;
    for (int i = 0; text.size() < length; ++i)
        text += {'\x01', static_cast<char>(i * 37), static_cast<char>(i * 91 + 40), static_cast<char>(255 - i * 13), '\xff'};
    text.resize(length);
    return text;
}

} // namespace

TEST_F(GameScreenFrameTest, AHugeCreatureNameAndFloatingTextSendOnlyTheGlyphsInTheWindow) {
    const Position own{100, 100, 7};
    PlaceOwnCreature(own);
    // u8 opcode; u16 x, y; u8 floor; u32 flags, id; string name; u32 health, maximum health; u8
    // direction; u16 speed; u8 light reach; the outfit (13 bytes).
    std::vector<uint8_t> creature{static_cast<uint8_t>(ServerOpcode::Creature)};
    PutU16(creature, own.x + 2);
    PutU16(creature, own.y + 1);
    creature.push_back(static_cast<uint8_t>(own.z));
    PutU32(creature, CreatureFlag::Monster);
    PutU32(creature, 0x40000000);
    PutString(creature, ColourCodes(60'000));
    PutU32(creature, 70);
    PutU32(creature, 100);
    creature.push_back(2);
    PutU16(creature, 220);
    creature.push_back(0);
    creature.insert(creature.end(), 13, 0);
    Deliver(creature);
    ASSERT_NE(screen->map->GetCreature(0x40000000), nullptr);
    // u8 opcode; u16 x, y; string text; u8 kind.
    std::string floating;
    while (floating.size() < 30'000)
        floating += "\x01\x30\xc0\x90\xff" "gold and silver ";
    std::vector<uint8_t> text{static_cast<uint8_t>(ServerOpcode::AnimatedText)};
    PutU16(text, own.x);
    PutU16(text, own.y);
    PutString(text, floating);
    text.push_back(2);
    Deliver(text);

    engine->Reset();
    screen->Draw();
    const KWindow& window = *client.App().GetWindow();
    size_t sent = 0;
    size_t outside = 0;
    // While the text pops it is drawn into the capture, of which a strip of one line is shown.
    constexpr float PoppingStrip = 22;
    bool capturing = false;
    for (const auto& call : engine->calls) {
        capturing = call.op == "BeginCapture" || (capturing && call.op != "EndCapture");
        const float right = capturing ? GraphicsEngine::CaptureSize : static_cast<float>(window.GetWidth());
        const float bottom = capturing ? PoppingStrip : static_cast<float>(window.GetHeight());
        for (const GlyphQuad& quad : call.quads) {
            ++sent;
            outside += quad.x + quad.w <= -1 || quad.x >= right + 1 || quad.y + quad.h <= -1 || quad.y >= bottom + 1;
        }
    }
    EXPECT_EQ(outside, 0u);
    // A glyph of the window's width in each of the name's five passes and the text's, and the
    // frame's other texts; not the hundred thousands of the whole name and text.
    EXPECT_LT(sent, 8'000u);
}
