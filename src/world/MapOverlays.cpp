// What the game view shows over the world, after it is drawn and scaled to the view:
//   the name, health bar (and the own mana bar) and status icons over each creature
//   the arrow to the prison creature a beginner is to fight
//   the progress bar over a square
#include "world/Map.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/Texture.h"
#include "gui/DefaultFont.h"
#include "gui/HintArrow.h"
#include "gui/StatusBars.h"
#include "world/Creature.h"
#include "world/CreatureFlags.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int TileSize = 32;
constexpr int NameRise = 20;
constexpr int BarsBelowName = 15;
constexpr uint32_t Black = 0xff000000;

// Name colours that replace the health colour, in order of precedence.
constexpr uint32_t StaffColour = 0xffffbe00;
constexpr uint32_t PartyColour = 0xff00c800;
constexpr uint32_t AllyColour = 0xff00a000;
constexpr int StaffLevel = 2;
constexpr uint32_t AllyFlags = 0x600000;
constexpr uint32_t AllyFlag = 0x200000;

// A sprite over the name of a creature with the flag.
constexpr uint32_t CrownFlag = 0x2000;
constexpr int CrownSprite = 2767;

// The health and mana bars are 28 pixels long inside a 30-pixel frame.
constexpr int BarLength = 28;
constexpr int BarFrame = 30;
constexpr int BarHeight = 2;

// Status icons, 12 pixels square, 14 apart; the warning ones pulse on a red square behind them.
constexpr int IconSize = 12;
constexpr int IconStep = 14;
constexpr int HalfIconStep = 7;
constexpr int NpcIcon = 14311;
constexpr int PartyIcon = 14467;
constexpr int SkullIcon = 14404;
constexpr int SwordIcon = 14410;
constexpr int PulseSprite = 1104;
constexpr int PulseSize = 16;
constexpr uint32_t PulseRed = 0x0000ff;
constexpr double PulsePeriod = 200.0;
constexpr int PulsePeak = 128;
struct FlagIcon {
    uint32_t flag;
    int sprite;
};
constexpr FlagIcon FlagIconsBeforeSkull[] = {{0x10000, 14407}, {0x20000, 14401}};
constexpr uint32_t SkullFlag = 0x400;
constexpr uint32_t SwordFlag = 0x4;
constexpr FlagIcon FlagIconsAfterSkull[] = {{0x800, 14480}, {0x100, 14405}};
constexpr int LoneAllyIcon = 14475;
constexpr int AllyIcon = 14476;
constexpr FlagIcon LastFlagIcons[] = {{0x800000, 14027}, {0x1000000, 14385}, {0x2000000, 14463}};
// A non-player character by this name gets no icon of its kind.
constexpr const char* OutlawName = "Outlaw";

// The hint at a beginner's prison target, left of its square, with the mouse picture.
constexpr const char* PrisonHintText = "Right click to fight";
constexpr int PrisonHintSprite = 11169;
constexpr int PrisonHintLeft = 8;
constexpr int PrisonHintDown = 8;

// The square progress bar: a black box with a grey bar one pixel inside.
constexpr int ProgressWidth = 32;
constexpr int ProgressHeight = 6;
constexpr int ProgressRise = 4;
constexpr uint32_t ProgressColour = 0xffc8c8c8;
constexpr double ProgressScale = 0.3;

std::vector<int> StatusIcons(const Creature& creature, bool partyMember) {
    uint32_t flags = creature.GetCreatureFlags();
    std::vector<int> icons;
    auto add = [&](const FlagIcon* first, const FlagIcon* last) {
        for (const FlagIcon* icon = first; icon != last; ++icon)
            if ((flags & icon->flag) != 0)
                icons.push_back(icon->sprite);
    };
    if ((flags & CreatureFlag::Npc) != 0 && creature.GetName() != OutlawName)
        icons.push_back(NpcIcon);
    if (partyMember)
        icons.push_back(PartyIcon);
    add(std::begin(FlagIconsBeforeSkull), std::end(FlagIconsBeforeSkull));
    if ((flags & SkullFlag) != 0)
        icons.push_back(SkullIcon);
    else if ((flags & SwordFlag) != 0)
        icons.push_back(SwordIcon);
    add(std::begin(FlagIconsAfterSkull), std::end(FlagIconsAfterSkull));
    if ((flags & AllyFlags) == AllyFlag)
        icons.push_back(LoneAllyIcon);
    else if ((flags & AllyFlags) == AllyFlags)
        icons.push_back(AllyIcon);
    add(std::begin(LastFlagIcons), std::end(LastFlagIcons));
    return icons;
}

} // namespace

void Map::DrawCreatureBars() {
    KGraphics* graphics = window ? window->GetGraphics() : nullptr;
    if (!graphics)
        return;
    SpriteStore* store = window->GetSpriteStore();
    auto sprite = [&](int id) { return store ? store->GetTexture(static_cast<unsigned>(id)) : nullptr; };
    int q = tileWidth / 4;
    int h = tileHeight / 4;
    int cameraX = viewOffsetX * tileWidth / TileSize;
    int cameraY = viewOffsetY * tileHeight / TileSize;
    int ox = localPlayer->GetOriginX();
    int oy = localPlayer->GetOriginY();
    int floor = localPlayer->GetFloor();
    const Creature* own = localPlayer->GetCreature();
    for (const auto& [id, entry] : creatures) {
        const Creature& creature = *entry;
        bool isOwn = &creature == own;
        if (camera.cameraMode || !(isOwn ? camera.showOwnName : camera.showOtherNames))
            continue;
        Position at = creature.GetPosition();
        if ((creature.GetCreatureFlags() & CreatureFlag::Hidden) != 0 || at.z != floor)
            continue;
        int walkX = 0;
        int walkY = 0;
        creature.GetWalkOffset(walkX, walkY, TileSize);
        int elevation = GetElevationOffset(&creature);
        const std::string& name = creature.GetName();
        int centre = (at.x - ox) * tileWidth + tileWidth / 2 - q + viewX + walkX * tileWidth / TileSize - cameraX -
                     elevation * q;
        int x = centre - DefaultTextWidth(window, name) / 2;
        int y = (at.y - oy) * tileHeight - h + viewY - NameRise + walkY * tileHeight / TileSize - cameraY -
                elevation * h;

        // The party icon shows over the player's own creature too; only the name colour is for
        // the others.
        bool inParty = hooks.isPartyMember && hooks.isPartyMember(name);
        bool partyMember = !isOwn && inParty;
        uint32_t colour = StatusBarColor(settings.statColors, creature.GetHealthFraction()).Value();
        uint32_t flags = creature.GetCreatureFlags();
        if (creature.walkThroughLevel > StaffLevel)
            colour = StaffColour;
        else if (partyMember)
            colour = PartyColour;
        else if ((flags & AllyFlags) == AllyFlags)
            colour = AllyColour;
        DrawOutlinedText(graphics, name, x, y, colour);
        if ((flags & CrownFlag) != 0)
            if (Texture* crown = sprite(CrownSprite))
                graphics->DrawSprite(crown, centre - 16, y - 28);

        y += BarsBelowName;
        int healthFill = static_cast<int>(std::trunc(creature.GetHealthPercent() * (BarLength / 100.0)));
        DrawHealthBar(*graphics, Color::FromValue(colour), centre - BarLength / 2, y + 1, healthFill, BarHeight,
                      BarFrame, Black, Black, Black);
        if (isOwn && settings.manaBar) {
            double share = playerMaxMana > 0 ? static_cast<double>(playerMana) / playerMaxMana : 0.0;
            int manaFill = std::clamp(static_cast<int>(std::trunc(share * BarLength)), 0, BarLength);
            DrawHealthBar(*graphics, Color::FromValue(StatusBarFrameColor(settings.statColors, true)),
                          centre - BarLength / 2, y + 5, manaFill, BarHeight, BarFrame, Black, Black, Black);
        }

        std::vector<int> icons = StatusIcons(creature, inParty);
        int iconX = centre + HalfIconStep * (static_cast<int>(icons.size()) + 1);
        for (int icon : icons) {
            if (icon == SkullIcon || icon == SwordIcon) {
                if (Texture* pulse = sprite(PulseSprite)) {
                    double wave = (std::sin(KWindow::GetTicks() / PulsePeriod) + 1.0) * 0.5 * PulsePeak;
                    int alpha = std::clamp(static_cast<int>(std::trunc(wave)), 0, 255);
                    graphics->SetColor(static_cast<uint32_t>(alpha) << 24 | PulseRed);
                    graphics->DrawSprite(pulse, iconX - 2, y + 3, PulseSize, PulseSize);
                    graphics->SetColor(0xffffffff);
                }
            }
            if (Texture* texture = sprite(icon))
                graphics->DrawSprite(texture, iconX, y + 5, IconSize, IconSize);
            iconX -= IconStep;
        }

        if (IsNearestPrisonTarget(&creature, playerExperience)) {
            int squareX = (at.x - ox) * tileWidth + viewX + walkX * tileWidth / TileSize - cameraX;
            int squareY = (at.y - oy) * tileHeight + viewY + walkY * tileHeight / TileSize - cameraY;
            DrawHintArrow(window, PrisonHintText, squareX - PrisonHintLeft, squareY + PrisonHintDown,
                          HintArrowSprite::LeftOfPoint, PrisonHintSprite);
        }
    }
    DrawTileProgress(*graphics);
    DrawScreenBars();
}

void Map::DrawTileProgress(KGraphics& graphics) {
    // The square comes from the server: one far off the window is not drawn (nor multiplied).
    int64_t column = int64_t{tileProgress.x} - localPlayer->GetOriginX();
    int64_t row = int64_t{tileProgress.y} - localPlayer->GetOriginY();
    if (tileProgress.shown <= 0 || std::abs(column) > WindowSize || std::abs(row) > WindowSize)
        return;
    int cameraX = viewOffsetX * tileWidth / TileSize;
    int cameraY = viewOffsetY * tileHeight / TileSize;
    int centreX = static_cast<int>(column) * tileWidth + tileWidth / 2 + viewX - cameraX;
    int centreY = static_cast<int>(row) * tileHeight + tileHeight / 2 + viewY - cameraY;
    int left = centreX - ProgressWidth / 2;
    int top = centreY - ProgressRise;
    graphics.FillRect(Black, left, top, ProgressWidth, ProgressHeight);
    int fill = static_cast<int>(std::trunc(std::clamp(tileProgress.fill, 0, 100) * ProgressScale));
    graphics.FillRect(ProgressColour, left + 1, top + 1, fill, ProgressHeight - 2);
}
