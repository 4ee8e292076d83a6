// The game screen's texts over the map that are not the status texts: the floating texts and
// the tips, both placed on the map view with the camera and the player's step offset.
#include "engine/FontRegistry.h"
#include "engine/KWindow.h"
#include "gamescreen/AnimatedTexts.h"
#include "gamescreen/GameScreen.h"
#include "gamescreen/MapTextView.h"
#include "gamescreen/TipMessages.h"
#include "world/Map.h"

namespace {

constexpr int WalkTileSize = 32;

} // namespace

MapTextView GameScreen::MapTextPlacement() {
    LocalPlayer& player = map->GetLocalPlayer();
    MapTextView view{map->viewX,          map->viewY,          map->tileWidth, map->tileHeight,
                     player.GetOriginX(), player.GetOriginY(), 0,              0,
                     player.GetFloor()};
    player.GetWalkOffset(view.walkX, view.walkY, WalkTileSize);
    return view;
}

void GameScreen::DrawAnimatedTexts() {
    KFont* font = window ? window->GetDefaultFont() : nullptr;
    if (!font)
        return;
    animatedTexts->Draw(MapTextPlacement(), *window->GetGraphics(), *font, SmallFont ? *SmallFont : *font,
                        static_cast<uint32_t>(KWindow::GetTicks()));
}

void GameScreen::DrawTips() {
    KFont* font = window ? window->GetDefaultFont() : nullptr;
    if (!font)
        return;
    tipMessages->Draw(MapTextPlacement(), *window->GetGraphics(), window->GetSpriteStore(), *font,
                      static_cast<uint32_t>(KWindow::GetTicks()));
}
