// What the game view shows over itself rather than over a square:
//   the player's large health and mana bars left and right of the view centre
//   the dungeon countdown centred at the top
//   the red frame of spell-cursor mode
#include "world/Map.h"

#include "engine/Color.h"
#include "engine/FontRegistry.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/TextFormat.h"
#include "engine/UnixTime.h"
#include "gui/StatusBars.h"
#include "world/Creature.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The large bars' two styles.
constexpr int FirstBarStyle = 1;
constexpr int SecondBarStyle = 2;

// The countdown: a clock, the time, the sprite of its kind and the number, in steps of these
// widths so that the banner does not shift as the digits change.
constexpr int CountdownTop = 8;
constexpr int CountdownClockSprite = 12438;
constexpr std::array<int, 3> CountdownKindSprites = {1104, 6611, 13534};
constexpr int TimeStep = 40;
constexpr int NumberStep = 20;
constexpr int FixedWidths = 58;
constexpr int TimeLeft = 16;
constexpr int KindLeft = 48;
constexpr int NumberLeft = 66;
constexpr uint32_t CountdownTextColour = 0xc8ffffff;

constexpr uint32_t SpellFrameColour = 0xff0000d2;

} // namespace

void Map::DrawScreenBars() {
    const Creature* own = localPlayer->GetCreature();
    if (!own || !window || (settings.screenStats != FirstBarStyle && settings.screenStats != SecondBarStyle))
        return;
    double centreX = viewX + ViewColumns * tileWidth / 2.0;
    double centreY = viewY + ViewRows * tileHeight / 2.0;
    StatusBarScale scale(ViewRows * tileHeight * settings.screenStatsSize / 100);
    double gap = settings.screenStatsMargin / 100.0 * (GetVisibleWidth() * tileWidth / 3.0 - scale.width);
    int y = static_cast<int>(std::trunc(centreY - scale.length / 2.0)) - tileHeight / 2;
    int width = static_cast<int>(scale.width);
    int length = static_cast<int>(scale.length);
    float alpha = static_cast<float>(settings.playerAnimationOpacity) / 100.0f;
    float health = own->GetHealthFraction();
    float mana = playerMaxMana < 1 ? 1.0f : static_cast<float>(playerMana) / static_cast<float>(playerMaxMana);
    DrawStatusBar(*window, static_cast<int>(centreX - gap - 2 * scale.width), y, width, length, health,
                  StatusBarTintColor(settings.statColors, false), 0, settings.screenStats, alpha);
    DrawStatusBar(*window, static_cast<int>(centreX + gap + scale.width), y, width, length,
                  std::clamp(mana, 0.0f, 1.0f), StatusBarTintColor(settings.statColors, true), 1,
                  settings.screenStats, alpha);
}

void Map::DrawCountdownBanner() {
    KGraphics* graphics = window ? window->GetGraphics() : nullptr;
    if (!graphics || !countdown.active)
        return;
    KFont* font = SmallFont ? SmallFont : window->GetDefaultFont();
    if (!font)
        return;
    SpriteStore* sprites = window->GetSpriteStore();
    auto sprite = [&](int id) { return sprites ? sprites->GetTexture(static_cast<unsigned>(id)) : nullptr; };
    // A countdown that has run out shows zero rather than a wrapped-around time.
    int64_t remaining = int64_t{countdown.durationSeconds} * 1000 + countdown.startMillis - UnixTimeMillis();
    std::string time = FormatCountdown(static_cast<uint64_t>(std::max<int64_t>(remaining, 0)));
    std::string number = std::to_string(countdown.number);
    int timeWidth = font->TextWidth(time) / TimeStep * TimeStep;
    int numberWidth = font->TextWidth(number) / NumberStep * NumberStep;
    int x = viewX + tileWidth * ViewColumns / 2 - (numberWidth + timeWidth + FixedWidths) / 2;
    int y = viewY + CountdownTop;
    Color colour = Color::FromValue(CountdownTextColour);
    if (Texture* clock = sprite(CountdownClockSprite))
        graphics->DrawSprite(clock, x, y);
    graphics->DrawText(time, x + TimeLeft, y, &colour, true, font);
    if (countdown.kind >= 0 && countdown.kind < static_cast<int>(CountdownKindSprites.size()))
        if (Texture* kind = sprite(CountdownKindSprites[static_cast<size_t>(countdown.kind)]))
            graphics->DrawSprite(kind, x + timeWidth + KindLeft, y);
    graphics->DrawText(number, x + timeWidth + NumberLeft, y, &colour, true, font);
}

void Map::DrawSpellCursorFrame() {
    KGraphics* graphics = window ? window->GetGraphics() : nullptr;
    if (!graphics || !spellCursorActive)
        return;
    int left = GetMapLeft();
    int width = GetVisibleWidth() * tileWidth;
    int height = ViewRows * tileHeight;
    graphics->DrawBevelBox(left, viewY, width, height, SpellFrameColour, SpellFrameColour, 0);
    graphics->DrawBevelBox(left + 1, viewY + 1, width - 2, height - 2, SpellFrameColour, SpellFrameColour, 0);
}
