// The map window:
//   tiles of the window and their shifting
//   the creature index, far-creature removal, walks and the screen hit test
//   targets, tile sprites, the spell cursor
//   geometry of the game view, visible floors, sight and light sources
// Path finding is in MapPath.cpp.
#include "world/Map.h"

#include "engine/Clock.h"
#include "engine/KWindow.h"
#include "engine/SpriteMaskCache.h"
#include "world/AmbientLight.h"
#include "world/Creature.h"
#include "world/CreatureFlags.h"
#include "world/ItemType.h"
#include "world/PathSearch.h"
#include "world/Tile.h"
#include "world/WorldRandom.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Whether the entry is the player's creature or stands under the own id; the two differ while
// the server has named the player anew and not yet sent its creature.
bool IsOwn(const CreatureIndex::Entry& entry, const Creature* own, uint32_t ownId) {
    return entry.creature.get() == own || entry.id == ownId;
}

// The last spare, or a new creature when none is kept.
std::unique_ptr<Creature> TakeSpare(std::vector<std::unique_ptr<Creature>>& spares) {
    if (spares.empty())
        return std::make_unique<Creature>();
    std::unique_ptr<Creature> creature = std::move(spares.back());
    spares.pop_back();
    return creature;
}

// One slot for a column, row and floor, at index (column * WindowSize + row) * FloorCount + floor.
constexpr int SlotCount = Map::WindowSize * Map::WindowSize * Map::FloorCount;
// How far from the player creatures stay known, in squares.
constexpr int KeepLeft = 14;
// One more than to the left: a creature 15 squares to the right stays, one 15 to the left goes.
constexpr int KeepRight = 15;
constexpr int KeepAbove = 8;
constexpr int KeepBelow = 9;
// Counts for a player below ground, in both directions: from floor 10, creatures on floors 8 to 12
// stay.
constexpr int KeepFloorsBelowGround = 2;
// Creatures farther from the player than this are off the view for hit tests.
constexpr int ViewHalfColumns = 13;
constexpr int ViewHalfRows = 7;
constexpr int ShakePixels = 4;
constexpr int StatBarSize = 20;
constexpr int DefaultTileSize = 32;
constexpr int ViewMargin = 4;
// Light sources are collected over the view and three squares around it.
constexpr int LightBorder = 3;
// Last offsets visited, inclusive: with the border, dx runs from -3 to 30 and dy from -3 to 18,
// which is 34 by 22 squares.
constexpr int LightColumns = 30;
constexpr int LightRows = 18;
constexpr int TileSpriteLightLevel = 6;
constexpr uint32_t TileSpriteLightColour = 0xff001e50;
constexpr int DeepFloorLightLevel = 2;
constexpr uint32_t DeepFloorLightColour = 0xff000000;
constexpr int DeepLightFloor = 8;
constexpr uint64_t PrisonTraineeExperience = 10;
constexpr int PrisonRange = 4;
constexpr int PrisonFloor = 12;

bool IsBelowGround(int z) {
    return z > Map::GroundFloor;
}

} // namespace

// The slots start null, meaning no tile there. The player keeps references to the map and to its
// members, so the map must stay at one address.
Map::Map()
    : tiles(SlotCount), localPlayer(std::make_unique<LocalPlayer>(*this)) {}

Map::~Map() {
    if (tooltip)
        HideTooltip();
    // Before the creatures are freed, as the player holds a plain pointer to one of them.
    localPlayer->SetCreature(nullptr);
    creatures.Clear();
    tiles.clear();
}

// Puts a fresh tile in the slot and frees the one that was there. The slot must lie in 0 to
// SlotCount - 1, as nothing checks it. The map owns the result, so the pointer lasts until the
// tile is cleared, replaced or shifted out of the window.
Tile* Map::CreateTile(int slot) {
    auto& tile = tiles[static_cast<size_t>(slot)];
    tile = std::make_unique<Tile>();
    return tile.get();
}

void Map::KeepSpareItem(std::unique_ptr<Thing> item) {
    if (!item)
        return;
    // Done before the room is checked, so a kept item and one freed on return are both renewed.
    item->Renew();
    if (spareItems.size() < MaxSpareItems)
        spareItems.push_back(std::move(item));
}

std::unique_ptr<Thing> Map::TakeItem(uint32_t now) {
    if (spareItems.empty()) {
        auto item = std::make_unique<Thing>();
        item->creationTime = now;
        return item;
    }
    std::unique_ptr<Thing> item = std::move(spareItems.back());
    spareItems.pop_back();
    item->Recycle(now);
    return item;
}

void Map::KeepStepProxy(std::unique_ptr<Creature> proxy) {
    // Beyond the limit the proxy is simply freed on return, as the pointer was passed by value.
    if (!proxy || spareProxies.size() >= MaxSpareProxies)
        return;
    // Gone to every reference, as its walker is.
    proxy->Renew();
    spareProxies.push_back(std::move(proxy));
}

std::unique_ptr<Creature> Map::TakeStepProxy() {
    return TakeSpare(spareProxies);
}

std::unique_ptr<Creature> Map::TakeCreature() {
    return TakeSpare(spareCreatures);
}

void Map::ClearTiles() {
    for (auto& tile : tiles) {
        // The tooltip may belong to this tile, so it is hidden while the tile still exists.
        if (tile)
            HideTooltipForTile(*tile);
        tile.reset();
    }
}

void Map::ShiftTiles(int dx, int dy) {
    if (dx == 0 && dy == 0)
        return;
    // Slots are visited from the side the tiles move towards, so each target is free already.
    auto order = [](int delta, int k) { return delta > 0 ? WindowSize - 1 - k : k; };
    // With dx = 1 the last column is visited first and falls out, then the one before it moves
    // into its place, and so on down to column 0. A shift wider than the window drops everything.
    for (int a = 0; a < WindowSize; ++a) {
        int i = order(dx, a);
        for (int b = 0; b < WindowSize; ++b) {
            int j = order(dy, b);
            int ni = i + dx;
            int nj = j + dy;
            bool inside = ni >= 0 && ni < WindowSize && nj >= 0 && nj < WindowSize;
            for (int z = 0; z < FloorCount; ++z) {
                auto& from = tiles[static_cast<size_t>((i * WindowSize + j) * FloorCount + z)];
                if (inside) {
                    // The move leaves the old slot null, so the columns and rows that the shift
                    // opens up end empty.
                    tiles[static_cast<size_t>((ni * WindowSize + nj) * FloorCount + z)] = std::move(from);
                } else {
                    if (from)
                        HideTooltipForTile(*from);
                    from.reset();
                }
            }
        }
    }
}

void Map::AddCreature(std::unique_ptr<Creature> creature) {
    if (!creature)
        return;
    uint32_t id = creature->GetId();
    auto found = creatures.Locate(id);
    if (found != creatures.end()) {
        // Ids stay unique: the old holder leaves its square and the index before the new creature
        // enters. If it was the player's own, the player's pointer is cleared too and the new one
        // is found again by id.
        DeleteCreature(found);
    } else if (creatures.size() >= MaxCreatures) {
        RemoveFarCreatures();
        // Asked again because the removal may free nothing: the others may all be near, or there
        // may be no own creature to measure from.
        if (creatures.size() >= MaxCreatures) {
            if (id != ownCreatureId)
                return;
            // The own creature takes another one's place rather than growing the index: a server
            // that names the player anew again and again must not grow it without end.
            DeleteCreature(OtherThanOwn());
        }
    }
    creature->SetMap(this);
    // Taken before the move below empties the pointer; the creature itself stays where it is in
    // memory.
    Creature& added = *creature;
    creatures.Insert(id, std::move(creature));
    // LocalPlayer watches this count. Without the change it would trust its remembered miss and
    // not look for an own creature that has just come.
    ++creatureAdditions;
    TouchCreatures();
    ShowMonsterHints(added);
}

void Map::ShowMonsterHints(const Creature& creature) {
    uint32_t flags = creature.GetCreatureFlags();
    Position where = creature.GetPosition();
    if ((flags & CreatureFlag::Enraged) != 0 && !settings.seenEnraged) {
        // Set even without a hook, so the hint is not tried again for the next such creature. A
        // creature with both flags gives both hints.
        settings.seenEnraged = true;
        if (hooks.showMonsterHint)
            hooks.showMonsterHint(EnragedHintKind, "Glowing enraged monsters are harder",
                                  "but yield more experience and loot.", where);
    }
    if ((flags & CreatureFlag::Elite) != 0 && !settings.seenElite) {
        settings.seenElite = true;
        if (hooks.showMonsterHint)
            hooks.showMonsterHint(EliteHintKind, "Elite monsters are very tough but",
                                  "yield great experience and loot!", where);
    }
}

// Takes the creature off its square and away from the player, then out of the index, and keeps it
// as a spare if there is room. The entry must be a real one, not the end. It is used up by the
// call, so a loop has to go on from the returned one.
CreatureIndex::List::iterator Map::DeleteCreature(CreatureIndex::List::iterator entry) {
    Creature* creature = entry->creature.get();
    const Squares squares(*this);
    const Position at = creature->GetPosition();
    Tile* tile = squares.GetTile(at);
    if (tile)
        HideTooltipForTile(*tile);
    // Its step proxy leaves its square too, with it when they share one: no square keeps a
    // reference to a gone creature.
    if (const Creature* proxy = creature->GetStepProxy()) {
        const Position proxyAt = proxy->GetPosition();
        // The usual case of a shared square needs no second lookup.
        Tile* proxyTile = proxyAt == at ? tile : squares.GetTile(proxyAt);
        if (proxyTile && proxyTile == tile) {
            tile->RemoveCreatureRefs(ThingRef(creature), ThingRef(proxy));
            // Both references went in one pass, so the removal below must not run again for this
            // square.
            tile = nullptr;
        } else if (proxyTile) {
            proxyTile->RemoveCreature(proxy);
        }
    }
    if (tile)
        tile->RemoveCreature(creature);
    // Not earlier, because the proxy's position and reference were still needed above.
    KeepStepProxy(creature->ReleaseProxies());
    // The object may live on as a spare and later become another creature, so the player must not
    // keep pointing to it.
    if (localPlayer->GetCreature() == creature)
        localPlayer->SetCreature(nullptr);
    TouchCreatures();
    std::unique_ptr<Creature> gone;
    auto next = creatures.Erase(entry, gone);
    // Past the limit the creature is freed when this function ends.
    if (spareCreatures.size() < MaxSpareCreatures) {
        // Made new at once: gone to every reference, as a deleted creature would be.
        gone->MakeNew();
        spareCreatures.push_back(std::move(gone));
    }
    return next;
}

// Compares whole names, case included, and gives the first match in index order, or null. The
// index keeps ownership, so the pointer should not outlive the creature's entry.
Creature* Map::FindCreatureByName(const std::string& name) const {
    for (const auto& [id, creature] : creatures)
        if (creature->GetName() == name)
            return creature.get();
    return nullptr;
}

void Map::RemoveCreature(uint32_t id) {
    // The own creature is not removed this way, and an unknown id is ignored, which also keeps the
    // end of the index from reaching DeleteCreature.
    if (id == ownCreatureId || !creatures.Find(id))
        return;
    DeleteCreature(creatures.Locate(id));
}

// The search has no end check, so the index must hold an entry that is neither the player's
// creature nor under the own id. AddCreature calls it with a full index.
CreatureIndex::List::iterator Map::OtherThanOwn() {
    const Creature* own = localPlayer->GetCreature();
    auto entry = creatures.begin();
    while (IsOwn(*entry, own, ownCreatureId))
        ++entry;
    return entry;
}

void Map::RemoveFarCreatures() {
    Creature* own = localPlayer->GetCreature();
    // Without the own creature there is no centre to measure from, so nothing is removed.
    if (!own)
        return;
    Position player = own->GetPosition();
    for (auto entry = creatures.begin(); entry != creatures.end();) {
        Position p = entry->creature->GetPosition();
        // In 64 bits, so that coordinates far apart in the 32-bit range can't overflow the
        // difference.
        int64_t dx = int64_t{p.x} - player.x;
        int64_t dy = int64_t{p.y} - player.y;
        // For a player above ground the number of floors between doesn't matter: creatures above
        // ground stay and those below it go.
        bool far = IsBelowGround(player.z) ? std::abs(p.z - player.z) > KeepFloorsBelowGround : IsBelowGround(p.z);
        // Around a player at 100, 100 this keeps x from 86 to 115 and y from 92 to 109.
        far = far || dx < -KeepLeft || dx > KeepRight || dy < -KeepAbove || dy > KeepBelow;
        if (far && !IsOwn(*entry, own, ownCreatureId))
            entry = DeleteCreature(entry);
        else
            ++entry;
    }
}

void Map::UpdateWalks(float framesPerSecond) {
    for (auto& [id, creature] : creatures)
        creature->UpdateWalk(framesPerSecond);
}

void Map::ResetCreatureSprites() {
    for (auto& [id, creature] : creatures)
        creature->ResetSprites();
}

// Makes one box for each visible creature near the player on the same floor, in pixels from the
// corner of the tile window. The boxes hold plain pointers, so the list is good only for the state
// noted at the end, which GetCreaturesAtScreen compares before use.
void Map::RebuildHitBoxes(const Creature& own) {
    hitBoxes.clear();
    Position player = own.GetPosition();
    for (const auto& [id, creature] : creatures) {
        if ((creature->GetCreatureFlags() & CreatureFlag::Hidden) != 0)
            continue;
        // A walking creature may be drawn through its proxy, so the place comes from the proxy
        // while the box still names the creature itself.
        const Creature* drawn = creature->GetStepProxy() ? creature->GetStepProxy() : creature.get();
        Position p = drawn->GetPosition();
        int64_t column = int64_t{p.x} - player.x;
        int64_t row = int64_t{p.y} - player.y;
        if (p.z != player.z || std::abs(column) > ViewHalfColumns || std::abs(row) > ViewHalfRows)
            continue;
        int dx = 0;
        int dy = 0;
        drawn->GetWalkOffset(dx, dy, tileWidth);
        // With 32-pixel tiles the own square starts at 13 * 32 = 416 across and 7 * 32 = 224 down,
        // before the walk offset is added.
        int left = (static_cast<int>(column) + LocalPlayer::OriginColumn) * tileWidth + dx;
        int top = (static_cast<int>(row) + LocalPlayer::OriginRow) * tileHeight + dy;
        hitBoxes.push_back({left, top, left + tileWidth, top + tileHeight, creature.get()});
    }
    hitBoxRevision = creatureRevision;
    hitBoxPlayer = &own;
    hitBoxPlayerSquare = player;
}

// Gives the creatures whose box holds the point, in index order and not by distance. Several can
// share a square, and without an own creature the list is empty.
std::vector<Creature*> Map::GetCreaturesAtScreen(int x, int y, bool includeOwn) {
    std::vector<Creature*> result;
    Creature* own = localPlayer->GetCreature();
    if (!own)
        return result;
    // The boxes lie relative to the player's square, so a move of the player outdates them even
    // when the revision is the same.
    if (hitBoxRevision != creatureRevision || hitBoxPlayer != own || !(hitBoxPlayerSquare == own->GetPosition()))
        RebuildHitBoxes(*own);
    // From screen pixels to the pixels of the boxes, which don't include the place of the view or
    // its scroll offset.
    int px = x + viewOffsetX - viewX;
    int py = y + viewOffsetY - viewY;
    for (const HitBox& box : hitBoxes) {
        // The edges count as hits, so a point on the border of two squares finds the creatures of
        // both.
        if (px < box.left || px > box.right || py < box.top || py > box.bottom)
            continue;
        if (box.creature == own && !includeOwn)
            continue;
        result.push_back(box.creature);
    }
    return result;
}

void Map::SetTargets(uint32_t attack, uint32_t follow) {
    // The marker starts over for a new target that isn't 0. Setting the same target again, or
    // clearing one, leaves its time alone.
    bool newAttack = attack != 0 && attack != attackTarget;
    bool newFollow = follow != 0 && follow != followTarget && (attack == attackTarget || attack == 0);
    if (newAttack || newFollow)
        markerStart = static_cast<uint32_t>(KWindow::GetTicks());
    attackTarget = attack;
    followTarget = follow;
}

void Map::SetHoveredCreature(uint32_t id) {
    // Hovering shares the start time with the targets, so while something is attacked or followed
    // it must not restart the marker.
    if (id != markedCreature && id != 0 && attackTarget == 0 && followTarget == 0)
        markerStart = static_cast<uint32_t>(KWindow::GetTicks());
    markedCreature = id;
}

void Map::AddTileSprite(int x, int y, int z, int sprite, int durationMs, const std::string& text) {
    uint32_t expiry = durationMs < 1 ? 0 : static_cast<uint32_t>(Clock::Now()) + static_cast<uint32_t>(durationMs);
    // 0 is a sprite that stays: an end that the wrap of the tick puts there comes a millisecond later.
    if (durationMs >= 1 && expiry == 0)
        expiry = 1;
    // The fields are narrower than the parameters: x, y and sprite must fit 16 bits and z 8, or
    // the later comparisons with full integers find no match.
    tileSprites.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(y), static_cast<uint8_t>(z),
                           static_cast<uint16_t>(sprite), expiry, text});
    // One sprite comes in with each call, so dropping the oldest one is enough to hold the limit.
    if (tileSprites.size() > MaxTileSprites)
        tileSprites.pop_front();
    RefreshLightSources();
}

const TileSprite* Map::GetTileSprite(int x, int y, int z) {
    // Asked for every list of every drawn square: without sprites, not even the clock is read.
    if (tileSprites.empty())
        return nullptr;
    uint32_t now = static_cast<uint32_t>(Clock::Now());
    size_t before = tileSprites.size();
    // Signed difference, so that the wrap of the 32-bit tick does not expire everything.
    std::erase_if(tileSprites, [now](const TileSprite& s) {
        // An end at 0xfffffff0 and a time of 0x10 differ by 32, so the sprite is over. One that
        // ends in 500 ms gives -500 and stays. This holds for durations below half the tick's
        // range, about 24 days.
        return s.expiry != 0 && static_cast<int32_t>(now - s.expiry) >= 0;
    });
    // This runs while drawing, so the lights are refreshed just when a sprite really went.
    if (tileSprites.size() != before)
        RefreshLightSources();
    // The oldest sprite on a square wins. The pointer leads into the list and must not be kept
    // over a later change of it.
    for (const TileSprite& s : tileSprites)
        if (s.x == x && s.y == y && s.z == z)
            return &s;
    return nullptr;
}

void Map::RemoveTileSprite(int x, int y, int z, int sprite) {
    // Takes every equal entry, so a sprite added twice to one square is gone after a single call.
    std::erase_if(tileSprites, [&](const TileSprite& s) { return s.x == x && s.y == y && s.z == z && s.sprite == sprite; });
    RefreshLightSources();
}

void Map::CancelSpellCursor() {
    // Keeps a second cancel from sending another message.
    if (!spellCursorActive)
        return;
    if (hooks.sendSpellCursorCancel)
        hooks.sendSpellCursorCancel();
    spellCursorActive = false;
    spellArea.fill(0);
}

void Map::CastSpellCursorAt(int x, int y) {
    Creature* own = localPlayer->GetCreature();
    if (!spellCursorActive || !own)
        return;
    // Sends the distance from the own square, not the target itself: from 100, 100 a click on 103,
    // 98 sends 3, -2.
    if (hooks.sendSpellCursorCast)
        hooks.sendSpellCursorCast(x - own->GetPosition().x, y - own->GetPosition().y);
    spellCursorActive = false;
}

// Takes the columns, bars and margins off the screen, picks the tile size for what is left and
// centres the view in it. The hit tests and screen conversions build on the values set here, so it
// has to run again when an input changes.
void Map::Layout(const MapLayoutInput& input) {
    int left = input.leftColumnWidth + ViewMargin;
    int top = ViewMargin;
    int right = input.screenWidth - input.rightColumnWidth - ViewMargin;
    int bottom = input.screenHeight - input.bottomHeight - ViewMargin;
    switch (input.actionBarSide) {
    case 0: left += input.actionBarSize; break;
    case 1: right -= input.actionBarSize; break;
    // The top still holds just the margin here, so this assignment adds the bar as the other cases
    // do.
    case 2: top = input.actionBarSize + ViewMargin; break;
    case 3: bottom -= input.actionBarSize; break;
    default: break;
    }
    switch (input.statBarPosition) {
    case 1:
        left += StatBarSize;
        right -= StatBarSize;
        break;
    case 2: top += StatBarSize; break;
    case 3: bottom -= StatBarSize; break;
    default: break;
    }
    // The largest square tile that fits both ways. The lower bound of 1 covers a window too small
    // for its bars, where the space left is zero or negative.
    int size = std::max(std::min((bottom - top) / ViewRows, (right - left) / ViewColumns), 1);
    int previous = tileWidth;
    tileWidth = tileHeight = input.dontResize ? DefaultTileSize : size;
    // Hit boxes are kept in pixels of the old tile size and would be wrong after this.
    if (tileWidth != previous)
        TouchCreatures();
    // With the fixed tile size the view may be wider than the space; the difference is then
    // negative and the view sticks out on both sides by half of it.
    viewX = (right - tileWidth * ViewColumns - left) / 2 + left;
    viewY = (bottom - tileHeight * ViewRows - top) / 2 + top;
    if (shaking) {
        // Drawn anew at each layout and added to a freshly computed place, so the shakes don't add
        // up and the view stays within 4 pixels of it.
        std::uniform_int_distribution<int> offset(-ShakePixels, ShakePixels);
        viewX += offset(MapShakeRandom);
        viewY += offset(MapShakeRandom);
    }
}

Map::Rect Map::GetViewRect() const {
    return {viewX, viewY, viewX + tileWidth * ViewColumns, viewY + tileHeight * ViewRows};
}

int Map::GetVisibleWidth() const {
    switch (settings.screenSize) {
    case 0: return 19;
    case 1: return 22;
    default: return ViewColumns;
    }
}

int Map::GetMapLeft() const {
    // Multiplies before halving, so an odd number of hidden columns still centres: 5 columns of 32
    // pixels give 80, not 64.
    return viewX + tileWidth * (ViewColumns - GetVisibleWidth()) / 2;
}

bool Map::IsInsideView(int x, int y) const {
    int left = GetMapLeft();
    return x >= left && x <= left + tileWidth * GetVisibleWidth() && y >= viewY && y <= viewY + tileHeight * ViewRows;
}

// A point outside the visible part gives 0, 0, 0. Inside it, the floor is the player's when asked
// for, or else the first visible one with something on that square.
Position Map::ScreenToPosition(int x, int y, bool playerFloor) {
    if (!IsInsideView(x, y) || tileWidth < 1 || tileHeight < 1)
        return {0, 0, 0};
    int column = (viewOffsetX + x - viewX) / tileWidth + localPlayer->GetOriginX();
    int row = (viewOffsetY + y - viewY) / tileHeight + localPlayer->GetOriginY();
    if (playerFloor)
        return {column, row, localPlayer->GetFloor()};
    // Floor numbers grow downwards, so this goes from the highest visible floor to the deepest and
    // stops at what covers the rest.
    for (int z = GetFirstVisibleFloor(); z < FloorCount; ++z) {
        Tile* tile = GetTile(column, row, z);
        if (tile && !tile->GetThings().empty())
            return {column, row, z};
    }
    // Nothing lies there on these floors: column and row still hold, with floor 0.
    return {column, row, 0};
}

// Finds the highest floor to show, given what is over and next to the player. The own square is
// worked out from the origin, so this also works with the fallback origin while there is no own
// creature.
int Map::GetFirstVisibleFloor() {
    int px = localPlayer->GetOriginX() + LocalPlayer::OriginColumn;
    int py = localPlayer->GetOriginY() + LocalPlayer::OriginRow;
    int pz = localPlayer->GetFloor();
    for (int z = pz - 1; z >= 1; --z) {
        // The nearest cover overhead sets the limit: for a player on floor 7 with something on
        // floor 5 but not on 6, the answer is 6.
        Tile* tile = GetTile(px, py, z);
        if (tile && !tile->GetThings().empty())
            return z + 1;
    }
    // Covers the four straight neighbours; one with view cover limits the view to the player's own
    // floor.
    for (int direction = DirectionSouth; direction <= DirectionEast; ++direction) {
        Tile* tile = GetTile(StepPosition({px, py, pz}, direction, false));
        if (tile && tile->HasViewCover())
            return pz;
    }
    // Nothing hides the upper floors, so they show from floor 1; a player on floor 0 or 1 gets
    // that floor back.
    return pz <= 1 ? pz : 1;
}

// Walks a line of squares from a to b, in the manner of Bresenham, and fails at the first one that
// blocks sight. Different floors, or squares farther apart than half the view, are not in sight.
bool Map::IsSightClear(Position a, Position b) {
    if (a.z != b.z)
        return false;
    int64_t dx = int64_t{b.x} - a.x;
    int64_t dy = int64_t{b.y} - a.y;
    if (std::abs(dx) > ViewHalfColumns || std::abs(dy) > ViewHalfRows)
        return false;
    // Neighbours have nothing between them. Equal squares must end here too, because the loop
    // steps before it compares and would walk away from b.
    if (std::max(std::abs(dx), std::abs(dy)) <= 1)
        return true;
    int stepX = dx < 0 ? -1 : 1;
    int stepY = dy < 0 ? -1 : 1;
    int64_t adx = std::abs(dx);
    int64_t ady = -std::abs(dy);
    int64_t error = adx + ady;
    int x = a.x;
    int y = a.y;
    while (true) {
        // From 0, 0 to 3, 1 the error starts at 3 - 1 = 2. The passes reach 1, 0, then 2, 1, then
        // the end, so two squares are tested. Both tests use the doubled value from before the
        // pass, which lets one pass step diagonally.
        int64_t doubled = 2 * error;
        if (doubled >= ady) {
            error += ady;
            x += stepX;
        }
        if (doubled <= adx) {
            error += adx;
            y += stepY;
        }
        // Compared before the tile is read, so a blocking item on b doesn't count, and neither
        // does one on a, which is never tested.
        if (x == b.x && y == b.y)
            return true;
        Tile* tile = GetTile(x, y, a.z);
        // A square without a tile lets sight through.
        if (tile && tile->HasItemFlag(ItemFlag::BlocksSight))
            return false;
    }
}

// Collects the lights of the player's floor as offsets from the window's origin and hands them to
// the ambient light. It does nothing until the sources are marked stale, so it can be called
// often.
void Map::UpdateLightSources() {
    if (!lightSourcesStale)
        return;
    lightSourcesStale = false;
    lightSources.clear();
    int ox = localPlayer->GetOriginX();
    int oy = localPlayer->GetOriginY();
    int z = localPlayer->GetFloor();
    for (int dx = -LightBorder; dx <= LightColumns; ++dx) {
        for (int dy = -LightBorder; dy <= LightRows; ++dy) {
            int x = ox + dx;
            int y = oy + dy;
            if (Tile* tile = GetTile(x, y, z)) {
                // Filled by GetLight through its references; the zeros are not used when the tile
                // gives no light.
                LightSource source{dx, dy, 0, 0};
                if (tile->GetLight(source.colour, source.level))
                    lightSources.push_back(source);
                else if (z == DeepLightFloor && tile->HasItemFlag(ItemFlag::AvoidA))
                    lightSources.push_back({dx, dy, DeepFloorLightLevel, DeepFloorLightColour});
            }
            // Outside the tile check, so a sprite shines even where no tile is, and in addition to
            // the tile's own light.
            for (const TileSprite& s : tileSprites)
                if (s.x == x && s.y == y && s.z == z)
                    lightSources.push_back({dx, dy, TileSpriteLightLevel, TileSpriteLightColour});
        }
    }
    std::vector<StaticLight> lights;
    lights.reserve(lightSources.size());
    for (const LightSource& source : lightSources)
        lights.push_back({source.dx, source.dy, source.level, Color::FromValue(source.colour)});
    AmbientLight::GetInstance()->SetSources(std::move(lights));
}

// True for the one prison creature that is nearest to a player with at most 10 experience who has
// no attack target yet, if it is within 4 squares.
bool Map::IsNearestPrisonTarget(const Creature* creature, uint64_t playerExperience) {
    Creature* own = localPlayer->GetCreature();
    if (!creature || !own || attackTarget != 0 || playerExperience > PrisonTraineeExperience)
        return false;
    if (!creature->IsPrisonCreature() || creature->GetPosition().z != PrisonFloor)
        return false;
    Position player = own->GetPosition();
    auto distance = [&](const Creature& c) {
        // The larger of the two differences, so 3 across and 2 down is a distance of 3 and a
        // diagonal counts as one square.
        return std::max(std::abs(int64_t{c.GetPosition().x} - player.x), std::abs(int64_t{c.GetPosition().y} - player.y));
    };
    const Creature* nearest = nullptr;
    // The strict comparison leaves a tie to the creature that comes first in the index, so two
    // equally near ones never both pass.
    for (const auto& [id, candidate] : creatures)
        if (candidate->IsPrisonCreature() && (!nearest || distance(*candidate) < distance(*nearest)))
            nearest = candidate.get();
    return nearest == creature && distance(*creature) <= PrisonRange;
}

int Map::GetElevationOffset(const Creature* creature) const {
    if (!creature)
        return 0;
    // A proxy may have a proxy of its own; the height comes from the last in the chain.
    while (creature->GetStepProxy())
        creature = creature->GetStepProxy();
    return creature->elevationLevel;
}
