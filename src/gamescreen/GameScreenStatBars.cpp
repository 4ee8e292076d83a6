// The player's health and mana bars beside, above or below the map, by the option
// "statbarposition".
#include "gamescreen/GameScreen.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "gui/GUIControl.h"
#include "gui/GUIStyle.h"
#include "gui/KGUI.h"
#include "gui/StatusBars.h"
#include "panels/CStatus.h"
#include "settings/Options.h"
#include "world/Map.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int BarsBeside = 1;
constexpr int BarsAbove = 2;
constexpr int BarThickness = 15;
// Beside the map: 21 pixels left of it, 5 right of it.
constexpr int BesideLeft = 21;
constexpr int BesideRight = 5;
// Above or below: 21 pixels above, 6 below; each bar takes half the width less 4, the mana
// bar 6 right of the middle.
constexpr int AboveRise = 21;
constexpr int BelowGap = 6;
constexpr int HalfRoom = 4;
constexpr int ManaAfterMiddle = 6;
// The bar sprite's source size.
constexpr float SpriteWidth = 64;
constexpr float SpriteHeight = 13;
constexpr int FlickerShade = 6;
constexpr int FlickerAlpha = 10;

float Fraction(int value, int maximum) {
    return maximum < 1 ? 1.0f : static_cast<float>(value) / static_cast<float>(maximum);
}

} // namespace

GameScreen::StatBar GameScreen::StatBarRect(int position, bool mana, float fraction, int mapLeft, int viewY,
                                            int mapWidth, int mapHeight) {
    // A value above its maximum (or below 0) from the server fills the bar and no further; the
    // comparison also sends a fraction that is no number to 0.
    fraction = fraction > 0 ? std::min(fraction, 1.0f) : 0.0f;
    StatBar bar;
    if (position == BarsBeside) {
        bar.x = mana ? mapLeft + mapWidth + BesideRight : mapLeft - BesideLeft;
        bar.y = viewY - 1;
        bar.width = BarThickness;
        bar.height = mapHeight + 2;
        bar.filledWidth = bar.width;
        bar.filledHeight = static_cast<int>(static_cast<float>(bar.height) * fraction);
        // The filled part grows from the bottom.
        bar.filledY = bar.y + bar.height - bar.filledHeight;
        return bar;
    }
    bar.x = mana ? mapLeft + mapWidth / 2 + ManaAfterMiddle : mapLeft - 1;
    bar.y = position == BarsAbove ? viewY - AboveRise : viewY + mapHeight + BelowGap;
    bar.width = mapWidth / 2 - HalfRoom;
    bar.height = BarThickness;
    bar.filledWidth = static_cast<int>(static_cast<float>(bar.width) * fraction);
    bar.filledHeight = bar.height;
    bar.filledY = bar.y;
    return bar;
}

void GameScreen::DrawStatBars() {
    int position = options->GetStatBarPosition();
    if (position == 0)
        return;
    KGraphics& graphics = *window->GetGraphics();
    SpriteStore* sprites = window->GetSpriteStore();
    GUIStyle style = gui->root ? gui->root->GetStyle() : GUIStyle{};
    int kind = options->GetStatColors();
    int mapLeft = GetMapViewX();
    int mapWidth = map->GetVisibleWidth() * map->tileWidth;
    int mapHeight = Map::ViewRows * map->tileHeight;
    uint32_t background = status ? status->GetBarBackground() : 0;
    for (bool mana : {false, true}) {
        float fraction = mana ? Fraction(status ? status->GetMana() : 0, status ? status->GetMaxMana() : 0)
                              : Fraction(status ? status->GetHealth() : 0, status ? status->GetMaxHealth() : 0);
        StatBar bar = StatBarRect(position, mana, fraction, mapLeft, map->viewY, mapWidth, mapHeight);
        graphics.DrawBevelBox(bar.x, bar.y, bar.width, bar.height, style.lightColor, style.darkColor, background);
        int insideX = bar.x + 1;
        int insideY = bar.filledY + 1;
        int insideWidth = bar.filledWidth - 2;
        int insideHeight = bar.filledHeight - 2;
        if (insideWidth <= 0 || insideHeight <= 0)
            continue;
        if (Texture* texture = sprites ? sprites->GetTexture(static_cast<unsigned>(StatusBarIconSprite(kind, mana)))
                                       : nullptr)
            graphics.DrawSprite(texture, insideX, insideY, insideWidth, insideHeight, SpriteWidth, SpriteHeight);
        // One draw a statement: the operands of one expression are drawn in no fixed order.
        uint32_t red = static_cast<uint32_t>(std::rand() % FlickerShade);
        uint32_t green = static_cast<uint32_t>(std::rand() % FlickerShade);
        uint32_t blue = static_cast<uint32_t>(std::rand() % FlickerShade);
        uint32_t alpha = static_cast<uint32_t>(std::rand() % FlickerAlpha);
        uint32_t flicker = alpha << 24 | blue << 16 | green << 8 | red;
        graphics.FillRect(flicker, insideX, insideY, insideWidth, insideHeight);
    }
}
