// Drawing the world into the game view:
//   the floors from the deepest visible one up, with the fade of a floor shown or hidden
//   one square in two passes (grounds, then items, creatures and top items), marks and fades
//   one item: never-drawn ids, pattern grounds, use animations, elevation, large sprites, highlight
//   one creature: the deferred targets, target markers, the creature and its extras
//   the target frame
#include "world/Map.h"

#include "engine/Clock.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteMaskCache.h"
#include "engine/SpriteStore.h"
#include "engine/Texture.h"
#include "world/Animation.h"
#include "world/Creature.h"
#include "world/MapSquares.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"
#include "world/Tile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// One level moves a thing 8 pixels left and 8 up; the cap of four levels makes 32 pixels, a whole
// square.
constexpr int ElevationPixels = 8;
constexpr int MaxElevation = 4;
constexpr uint32_t OpaqueWhite = 0xffffffff;
constexpr uint8_t PlainGroundKind = 5;

// Items the world never shows, whatever the server sends.
constexpr uint32_t NeverDrawn[] = {1117, 1118, 1804, 1805};
// Sprites drawn flat even on a raised stack.
constexpr int FirstFlatSprite = 6846;
constexpr int LastFlatSprite = 6855;
// Drawn only through map animations, which the drawing starts on demand.
constexpr uint32_t AnimationOnlyItem = 5617;
constexpr int AnimationOnlyDuration = 1000;
// Both delays of the animation are drawn from these two values, independently, so that
// neighbouring squares fall out of step.
constexpr int AnimationOnlyDelays[] = {1000, 2000};
// A lone item of this id now and then shows a short animation.
constexpr uint32_t RareAnimationItem = 6239;
constexpr int RareAnimationSprite = 6231;
constexpr int RareAnimationDuration = 800;
constexpr int RareAnimationOdds = 15000;
constexpr int RareAnimationHit = 10;
// Fading out the item last removed from a square.
constexpr uint32_t FadeMs = 500;

// Marks: an item that makes the next thing on the square drawn with a mark.
constexpr uint32_t FirstNumberedMark = 269;
constexpr uint32_t LastNumberedMark = 272;
// Subtracted from the item id to give the mark kind: 269 gives 1 and 272 gives 4.
constexpr uint32_t NumberedMarkBase = 268;
constexpr uint32_t MarkTwoSprite = 387;
constexpr uint32_t MarkThreeSprite = 386;

// Loot marker over a lootable item.
constexpr int LootMarker = 10827;
constexpr int WideLootMarker = 10835;
constexpr int WideLootWidth = 64;
constexpr uint32_t LootMarkerColour = 0xb4ffffff;

// Multi-square pieces that highlight together with a hovered piece nearby.
constexpr int FamilyReach = 2;
constexpr uint32_t HighlightMaskColour = 0xc8ffffff;
constexpr int HighlightPeak = 200;
// Divides milliseconds to get the sine's angle, so a full pulse takes 2 pi x 200, about 1257 ms.
constexpr double HighlightPeriod = 200.0;

// Creature extras.
constexpr uint32_t BadgeFlag = 0x2;
constexpr uint32_t AuraFlag = 0x100000;
constexpr int BadgeSprite = 2032;
constexpr int BadgeSize = 18;
constexpr int AuraEffect = 13785;
constexpr int AuraShift = 64;
constexpr int CreatureShift = 8;

// Target markers.
constexpr int AttackMarkerSprite = 3210;
constexpr int MarkedMarkerSprite = 3201;
constexpr int FollowMarkerSprite = 3218;
// 400 ms at 50 ms a frame make eight frames, so a marker uses its base sprite and the seven after
// it.
constexpr uint32_t MarkerCycleMs = 400;
constexpr uint32_t MarkerFrameMs = 50;
constexpr uint32_t TranslucentMarker = 0x28ffffff;
constexpr int NearColumns = 10;
constexpr FrameColours AttackNear{0xa00000c8, 0xdc0000ff, 0x280000ff};
constexpr FrameColours AttackFar{0x3c0000c8, 0x640000ff, 0x0a0000ff};
constexpr FrameColours MarkedFar{0x3c32aacd, 0x643dcdf8, 0x0a3dcdf8};
constexpr FrameColours Follow{0xa0ff4415, 0xdccd3611, 0x28ff4415};
constexpr int PulseMs = 1500;
// The pulse factor peaks at 0.5, so the frame and corners gain at most 40 alpha and the fill at
// most 20.
constexpr int FramePulse = 80;
constexpr int FillPulse = 40;
constexpr int LongCornerMs = 500;
constexpr int CornerCycleMs = 1000;

// Drawn in the first pass of a square, under everything else, when among its items (top items
// are never): a walkable floor, or an item of the plain ground kind whose type has no flag at all.
bool IsGround(const ItemType* type) {
    // A null type, as creatures have, is no ground and so waits for the second pass.
    return type && (type->kind == GroundKind || (type->kind == PlainGroundKind && type->flags == 0));
}

// Replaces the colour's own alpha. The clamp keeps a value out of range from wrapping when it is
// cut to the top eight bits: 300 becomes 255 rather than 44.
uint32_t WithAlpha(uint32_t colour, int alpha) {
    return static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24 | (colour & 0xffffff);
}

uint32_t AddAlpha(uint32_t colour, int extra) {
    return WithAlpha(colour, std::min(static_cast<int>(colour >> 24) + extra, 255));
}

// The remainder in 0 to n - 1 for negative values too, where % alone would give a negative one: -1
// with n = 4 gives 3. n must be above 0.
int Modulo(int64_t value, int64_t n) {
    return static_cast<int>((value % n + n) % n);
}

bool InRange(uint32_t id, uint32_t first, uint32_t last) {
    return id >= first && id <= last;
}

// Pieces that lie side by side in a row: they light up together along x, those of the column
// family along y.
bool InRowFamily(uint32_t id) {
    return InRange(id, 5639, 5641) || InRange(id, 5648, 5653);
}

bool InColumnFamily(uint32_t id) {
    return InRange(id, 5636, 5638) || InRange(id, 5642, 5647);
}

// The things a square draws first.
constexpr int FetchedThings = 4;

// Tiles, their lists and their things lie all over the heap, and drawing a square waits for each
// in turn: the squares ahead are asked for early, the tile three ahead, the lists of the one two
// ahead, the first things of the next, so that the fetches overlap the drawing.
void FetchAhead(const Tile* third, const Tile* second, const Tile* next) {
    // Squares without a tile come as null, and forming the list references needs a real tile. The
    // prefetch itself only hints at an address and changes nothing.
    if (third) {
        __builtin_prefetch(third);
        __builtin_prefetch(&third->GetItems());
    }
    if (second)
        for (const Tile::ItemList* list : {&second->GetItems(), &second->GetTopItems()})
            if (!list->empty())
                __builtin_prefetch(&list->front());
    if (next)
        for (const Tile::ItemList* list : {&next->GetItems(), &next->GetTopItems()}) {
            // At most four things of each list are asked for, so a tall stack does not flood the
            // cache.
            int fetched = 0;
            for (auto it = list->begin(); it != list->end() && fetched < FetchedThings; ++it, ++fetched)
                __builtin_prefetch(it->get());
        }
}

} // namespace

// Squares are laid out at TileSize even when tileWidth differs; the view origin is then left out.
// With viewX 4, a tileWidth of 32 and no camera offset, column 3 starts at pixel 100.
int Map::ScreenX(int c) const {
    int base = tileWidth == TileSize ? viewX : 0;
    return c * TileSize + base - viewOffsetX;
}

int Map::ScreenY(int r) const {
    int base = tileWidth == TileSize ? viewY : 0;
    return r * TileSize + base - viewOffsetY;
}

// Works out the range of floors and the fade, then paints from the deepest floor up so that higher
// floors cover lower ones. floorColour carries the current floor's alpha to every draw below and
// is white again at the end.
void Map::DrawFloors() {
    KGraphics* graphics = window ? window->GetGraphics() : nullptr;
    if (!graphics)
        return;
    // Runs before any square is drawn, so the highlights of this frame follow the item now under
    // the mouse.
    RefreshHover();
    int z = localPlayer->GetFloor();
    // On floors 0 to 7 the range is 7 up to 0. Below ground it is two floors either way: floor 10
    // draws 12 up to 8, and floor 15 starts at 15, as there is no floor 17.
    int deepest = z <= GroundFloor ? GroundFloor : std::min(z + 2, FloorCount - 1);
    int highest = z <= GroundFloor ? 0 : z - 2;
    int firstVisible = GetFirstVisibleFloor();
    int drawFrom = firstVisible;
    // FloorCount is one past the last floor and stands for no fade.
    int fadeFloor = FloorCount;
    int fadeAlpha = 255;
    Creature* own = localPlayer->GetCreature();
    // The fade lasts as long as the player's step and takes its progress from it; once the
    // creature stands still the floors are simply shown or not.
    if (own && (!own->IsIdle() || own->GetWalkProgress() < 1.0f) && floorFade != 0) {
        int shown = static_cast<int>(std::trunc(own->GetWalkProgress() * 255.0f));
        // Floors just hidden are still drawn while they fade out. With a first visible floor of 6
        // and a floorFade of 2, drawing goes on to floor 4, floors 5 and 4 fade, and halfway
        // through the step their alpha is 255 - 127 = 128.
        if (floorFade >= 1) {
            drawFrom = firstVisible - floorFade;
            fadeFloor = firstVisible - 1;
            fadeAlpha = 255 - shown;
        } else {
            // Floors just uncovered fade in: with a first visible floor of 4 and a floorFade of
            // -2, fadeFloor is 5, so floors 5 and 4 take the growing alpha.
            fadeFloor = firstVisible - floorFade - 1;
            fadeAlpha = shown;
        }
    }
    int ox = localPlayer->GetOriginX();
    int oy = localPlayer->GetOriginY();
    floorColour = OpaqueWhite;
    Creature::SetSpriteBuildBudget(MaxSpriteBuildsPerFrame);
    for (int floor = deepest; floor >= highest && floor >= drawFrom; --floor) {
        // Floors are walked with falling numbers, so once fadeFloor is reached the faded colour
        // stays for all the floors above it.
        if (floor <= fadeFloor && fadeFloor < FloorCount)
            floorColour = WithAlpha(OpaqueWhite, fadeAlpha);
        graphics->SetColor(floorColour);
        // Columns run left to right and rows top to bottom. Sprites larger than a square reach
        // left and up, over squares that are already painted.
        for (int c = FirstColumn; c <= LastColumn; ++c) {
            for (int r = FirstRow; r <= LastRow; ++r) {
                // The inner loop goes down the column, so the squares to come are the next rows of
                // the same column. Rows off the window give null, which the fetch skips.
                FetchAhead(ViewTile(c, r + 3, floor), ViewTile(c, r + 2, floor), ViewTile(c, r + 1, floor));
                Tile* tile = ViewTile(c, r, floor);
                if (!tile)
                    continue;
                // Both passes finish on one square before the next begins, so a later square's
                // ground covers whatever reaches into it from an earlier one.
                DrawTile(*tile, c, r, floor, Pass::Grounds);
                DrawTile(*tile, c, r, floor, Pass::Rest);
                // Drawn after the square's own things and at elevation 0, whatever is stacked
                // there.
                if (markerItem.itemId != 0 && markerItem.x == ox + c && markerItem.y == oy + r && markerItem.z == floor)
                    DrawItem(static_cast<int>(markerItem.itemId), 1, c, r, floor, 0, nullptr);
            }
        }
        // Targets come last on their floor, over everything around them.
        for (const DeferredCreature& d : deferredCreatures)
            DrawCreature(*d.creature, d.c, d.r, d.elevation, d.markKind, true);
        // The entries hold plain pointers and belong to this floor alone; left in place they would
        // be drawn again on the next one.
        deferredCreatures.clear();
        if (animations)
            animations->Render(floor, camera.showAnimations);
    }
    Creature::SetSpriteBuildBudget(-1);
    floorColour = OpaqueWhite;
    graphics->SetColor(OpaqueWhite);
}

void Map::DrawTint(uint32_t colour, float alpha) {
    KGraphics* graphics = window ? window->GetGraphics() : nullptr;
    if (!graphics)
        return;
    int a = static_cast<int>(std::trunc(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    // ScreenX and ScreenY subtract the camera offset; adding it back keeps the tint still while
    // the world scrolls beneath it. The alpha is clamped first, so 1.5 counts as 1.
    graphics->FillRect(WithAlpha(colour, a), ScreenX(0) + viewOffsetX, ScreenY(0) + viewOffsetY, ViewColumns * TileSize,
                       ViewRows * TileSize);
}

// Each pass starts with a fresh state, so elevation and marks gathered by the grounds do not reach
// the second pass. Within that pass one state runs through items, creatures and top items, which
// is how a stack of items raises the creature standing on it.
void Map::DrawTile(Tile& tile, int c, int r, int floor, Pass pass) {
    SquareState state;
    auto item = [](const std::unique_ptr<Thing>& thing) { return thing.get(); };
    Pick items = pass == Pass::Grounds ? Pick::Grounds : Pick::NotGrounds;
    DrawThings(tile, tile.GetItems(), item, c, r, floor, state, items);
    if (pass == Pass::Grounds)
        return;
    // The proxy of a walker drawn here may join this very list while it is walked.
    drawnCreatures.assign(tile.GetCreatureRefs().begin(), tile.GetCreatureRefs().end());
    DrawThings(tile, drawnCreatures, [](const ThingRef& ref) { return ref.Get(); }, c, r, floor, state, Pick::All);
    DrawThings(tile, tile.GetTopItems(), item, c, r, floor, state, Pick::All);
}

// Draws the list's entries that pick lets through and updates the state after each, so a thing
// affects those that follow it and not itself. References whose creature is gone read as null and
// are skipped. The window and its graphics must exist, which DrawFloors has checked.
template <typename List, typename Get>
void Map::DrawThings(Tile& tile, const List& list, Get get, int c, int r, int floor, SquareState& state, Pick pick) {
    KGraphics& graphics = *window->GetGraphics();
    for (const auto& entry : list) {
        Thing* thing = get(entry);
        if (!thing)
            continue;
        bool creature = thing->IsCreature();
        const ItemType* type = creature ? nullptr : thing->GetItemType();
        if (pick != Pick::All && IsGround(type) != (pick == Pick::Grounds))
            continue;
        DrawThing(*thing, c, r, floor, state);
        // markId is set only by items 269 to 272. A mark of kind 2 or 3 from another item
        // therefore adds no sprite here unless a numbered mark came before it in this pass. The
        // sprite lies one level lower than the creature, 8 pixels right and down.
        if (creature && (state.markKind == 2 || state.markKind == 3) && state.markId > 0)
            DrawItem(static_cast<int>(state.markKind == 2 ? MarkTwoSprite : MarkThreeSprite), 1, c, r, floor,
                     state.elevation - 1, nullptr);
        // Raised only after the item is drawn: the first raising item lies at level 0, the next
        // thing at level 1, and from the fourth on the level stays at 4.
        if (type && type->HasFlag(ItemFlag::Elevates))
            state.elevation = std::min(state.elevation + 1, MaxElevation);
        // A mark lasts for exactly one more thing. The marking item turns toggle on; the next
        // thing drawn turns it off and clears the mark. If that next thing is a marking item too,
        // its own mark is cleared with it.
        if (state.markKind > 0) {
            state.toggle = !state.toggle;
            if (!state.toggle)
                state.markKind = 0;
        }
        // index counts the things drawn in this pass, so the fading item lies directly over the
        // first of them.
        if (++state.index == 1 && floor == localPlayer->GetFloor() && tile.fadeItem >= 1) {
            // Ticks wrap at 32 bits: their unsigned difference is the time elapsed.
            uint32_t elapsed = static_cast<uint32_t>(KWindow::GetTicks()) - tile.fadeStart;
            if (elapsed < FadeMs) {
                // Halfway, at 250 ms, the alpha is 255 - 127 = 128. The limit on elapsed keeps it
                // from going below 0.
                graphics.SetColor(WithAlpha(OpaqueWhite, 255 - static_cast<int>(elapsed * 255 / FadeMs)));
                DrawItem(tile.fadeItem, 1, c, r, floor, 0, nullptr);
                graphics.SetColor(floorColour);
            }
        }
    }
    // The roll succeeds for one remainder in 15000, and it is made anew each time the list is
    // drawn.
    if (list.size() == 1 && animations) {
        const Thing* only = get(list.front());
        if (only && only->GetId() == RareAnimationItem && std::rand() % RareAnimationOdds == RareAnimationHit)
            animations->Add(localPlayer->GetOriginX() + c, localPlayer->GetOriginY() + r, floor, RareAnimationSprite,
                            RareAnimationDuration, 0, 0, 0);
    }
    // Every list of the square ends with its tile sprite, at the elevation reached so far. Most
    // maps have none: then not even the origin is asked for.
    if (const TileSprite* sprite = tileSprites.empty() ? nullptr
                                   : GetTileSprite(localPlayer->GetOriginX() + c, localPlayer->GetOriginY() + r, floor))
        DrawItem(sprite->sprite, 1, c, r, floor, state.elevation, nullptr);
}

void Map::DrawThing(Thing& thing, int c, int r, int floor, SquareState& state) {
    if (Creature* creature = thing.AsCreature()) {
        DrawCreature(*creature, c, r, state.elevation, state.markKind, false);
        return;
    }
    uint32_t id = thing.GetId();
    DrawItem(static_cast<int>(id), thing.GetCount(), c, r, floor, state.elevation, &thing);
    // The marker sits one level above the item, with the wide sprite for pictures that extend 64
    // pixels or more. Drawing uses the colour last set, so the floor's colour has to be put back
    // for the next thing.
    if ((thing.detailFlags & DetailFlag::Lootable) != 0) {
        Texture* texture = window->GetSpriteStore() ? window->GetSpriteStore()->GetTexture(id) : nullptr;
        int marker = texture && texture->extentX >= WideLootWidth ? WideLootMarker : LootMarker;
        window->GetGraphics()->SetColor(LootMarkerColour);
        DrawItem(marker, 1, c, r, floor, state.elevation + 1, nullptr);
        window->GetGraphics()->SetColor(floorColour);
    }
    // Marks are recorded after the item itself is drawn, for DrawThings to hand to the next thing.
    if (InRange(id, FirstNumberedMark, LastNumberedMark)) {
        state.markKind = static_cast<int>(id - NumberedMarkBase);
        state.markId = static_cast<int>(id);
    } else if (id == 2964 || id == 2965 || id == 6806) {
        state.markKind = 1;
    } else if (id == 3008 || id == 3009) {
        state.markKind = 2;
    } else if (id == 3006 || id == 3007) {
        state.markKind = 3;
    } else if (id == 2966 || id == 2967) {
        state.markKind = 4;
    }
}

// With piece 5639 hovered at (100, 50), piece 5640 at (102, 50) belongs to it; at (103, 50) it is
// too far, and at (101, 51) it is in another row.
bool Map::IsHoveredPiece(uint32_t id, Position square) const {
    const HoveredItem& hovered = hoveredItem;
    if (hovered.id == 0)
        return false;
    if (id == hovered.id && square == hovered.square)
        return true;
    // The same id on another square is taken as part of another object, not as a further piece of
    // the hovered one.
    if (id == hovered.id || square.z != hovered.square.z)
        return false;
    // Widened to 64 bits, as the difference of two 32-bit coordinates may not fit in 32.
    int64_t dx = std::abs(int64_t{square.x} - hovered.square.x);
    int64_t dy = std::abs(int64_t{square.y} - hovered.square.y);
    if (InRowFamily(id) && InRowFamily(hovered.id))
        return square.y == hovered.square.y && dx <= FamilyReach;
    if (InColumnFamily(id) && InColumnFamily(hovered.id))
        return square.x == hovered.square.x && dy <= FamilyReach;
    return false;
}

bool Map::IsHighlighted(int id, Position square) const {
    uint32_t item = static_cast<uint32_t>(id);
    if (!IsHoveredPiece(item, square))
        return false;
    // The hovered item's own pulse is an option; the rest of its family always pulses with it.
    return settings.hoverAnimations || item != hoveredItem.id || !(square == hoveredItem.square);
}

// Draws by id in whatever colour is set, so callers can fade or tint an item. thing may be null
// for sprites that stand for no real thing. A highlight leaves the floor's colour set, not the
// caller's.
void Map::DrawItem(int id, int count, int c, int r, int floor, int elevation, const Thing* thing) {
    if (std::find(std::begin(NeverDrawn), std::end(NeverDrawn), static_cast<uint32_t>(id)) != std::end(NeverDrawn))
        return;
    SpriteStore* store = window->GetSpriteStore();
    KGraphics& graphics = *window->GetGraphics();
    Position square{localPlayer->GetOriginX() + c, localPlayer->GetOriginY() + r, floor};
    // A negative id has no type; a negative sprite or one without a texture draws nothing further
    // down.
    const ItemType* type = id >= 0 ? ItemTypes::GetInstance().Get(static_cast<unsigned>(id)) : nullptr;
    // The item is never painted here: it starts its animation when none of its own is running on
    // the square, and the animations are rendered at the end of the floor.
    if (type && type->phases > 0 && static_cast<uint32_t>(id) == AnimationOnlyItem) {
        // Only an animation of its own counts: another effect on the square must not hide it.
        if (animations && !animations->HasAnimationAt(square, id))
            animations->Add(square.x, square.y, floor, id, AnimationOnlyDuration,
                            AnimationOnlyDelays[std::rand() % 2], AnimationOnlyDelays[std::rand() % 2], 0);
        return;
    }
    // 0 means that no use animation replaces the item's normal sprite.
    int sprite = animations ? animations->GetUseAnimationSprite(square, id) : 0;
    if (sprite == 0) {
        // The sprites of a pattern follow the id row by row. With a pattern of 96 pixels n is 3,
        // so id 100 on square (7, 5) gives 100 + 1 + 3 x 2 = 107. Taking the coordinates from the
        // map and not from the view keeps the pattern in place as the player walks.
        if (type && type->kind == GroundKind && type->patternSize > TileSize) {
            int n = type->patternSize / TileSize;
            sprite = id + Modulo(std::abs(int64_t{square.x}), n) + n * Modulo(std::abs(int64_t{square.y}), n);
        } else {
            sprite = Thing::GetSpriteIndex(static_cast<uint32_t>(id), count, thing);
        }
    }
    if (type && type->HasFlag(ItemFlag::Top))
        elevation = 0;
    if (sprite >= FirstFlatSprite && sprite <= LastFlatSprite)
        elevation = 0;
    Texture* texture = store && sprite >= 0 ? store->GetTexture(static_cast<unsigned>(sprite)) : nullptr;
    if (!texture)
        return;
    // A large sprite has its lower right corner on its own square: 64 pixels wide in column 5, it
    // starts in column 4.
    int column = texture->width > TileSize ? c - texture->width / TileSize + 1 : c;
    int row = texture->height > TileSize ? r - texture->height / TileSize + 1 : r;
    int left = ScreenX(column) - elevation * ElevationPixels;
    int top = ScreenY(row) - elevation * ElevationPixels;
    graphics.DrawSprite(texture, left, top);
    if (!camera.showMarkers || !IsHighlighted(id, square))
        return;
    // Made at the first highlight and kept, so the masks can be reused in later frames.
    if (!highlightMasks)
        highlightMasks = std::make_unique<SpriteMaskCache>(*window, HighlightMaskColour);
    if (Texture* mask = highlightMasks->GetTexture(sprite)) {
        // The sine is mapped from -1 to 1 onto 0 to 200, so the pulse starts at alpha 100 when the
        // item is first met.
        double pulse = (std::sin((Clock::Now() - hoveredItem.since) / HighlightPeriod) + 1.0) * 0.5 * HighlightPeak;
        graphics.SetColor(WithAlpha(OpaqueWhite, static_cast<int>(std::trunc(pulse))));
        graphics.DrawSprite(mask, left, top);
        graphics.SetColor(floorColour);
    }
}

void Map::DrawCreature(Creature& creature, int c, int r, int elevation, int markKind, bool deferred) {
    Creature* own = localPlayer->GetCreature();
    // A step proxy stands in for a walking creature; whether this is the player is decided by the
    // creature behind it.
    Creature* walker = creature.GetProxyOwner() ? creature.GetProxyOwner() : &creature;
    if (walker == own && (!camera.showOwnCreature || camera.cameraMode))
        return;
    // A creature with a step proxy is not drawn on its own square: the proxy, once on its tile, is
    // drawn in its place. Putting it there may change a tile's creature list in the middle of the
    // drawing.
    if (creature.GetStepProxy()) {
        creature.EnsureProxyOnTile();
        return;
    }
    uint32_t id = creature.GetId();
    // Targets wait for the end of the floor. The deferred flag stops the second call from queueing
    // them again, which would also grow the list while DrawFloors walks it.
    if (!deferred && id != 0 &&
        (id == attackTarget || id == markedCreature || id == listHoveredCreature || id == followTarget)) {
        deferredCreatures.push_back({&creature, c, r, elevation, markKind});
        return;
    }
    int dx = 0;
    int dy = 0;
    creature.GetWalkOffset(dx, dy, TileSize);
    // The walk offset slides the creature between squares, and the elevation moves it left and up
    // as it does items.
    int x = ScreenX(c) + dx - elevation * ElevationPixels;
    int y = ScreenY(r) + dy - elevation * ElevationPixels;
    creature.elevationLevel = elevation;
    // Markers go first, so that the creature stands over them.
    if (camera.showMarkers && !camera.cameraMode)
        DrawTargetMarkers(creature, c, r, x, y);
    creature.Draw(x - CreatureShift, y - CreatureShift, markKind, true, false, id != 0 && id == listHoveredCreature);
    KGraphics& graphics = *window->GetGraphics();
    // The badge shows for a flag on the creature or on the walker behind it, the aura only for the
    // creature's own flag.
    if (((creature.GetCreatureFlags() | walker->GetCreatureFlags()) & BadgeFlag) != 0) {
        SpriteStore* store = window->GetSpriteStore();
        if (Texture* badge = store ? store->GetTexture(BadgeSprite) : nullptr)
            graphics.DrawSprite(badge, x + 10, y - 13, BadgeSize, BadgeSize);
    }
    if ((creature.GetCreatureFlags() & AuraFlag) != 0)
        Animation::DrawAnimatedItem(window, AuraEffect, x - AuraShift, y - AuraShift);
    // The things that follow on this floor count on its colour being set.
    graphics.SetColor(floorColour);
}

void Map::DrawTargetMarkers(Creature& creature, int c, int r, int x, int y) {
    uint32_t id = creature.GetId();
    // The targets read 0 while nothing is targeted, and a server may name a creature 0.
    if (id == 0)
        return;
    Creature* own = localPlayer->GetCreature();
    // Only columns count, not rows: more than ten columns away the fainter colours are used.
    // Without an own creature the distance reads 0, which is near.
    int64_t columns = own ? std::abs(int64_t{creature.GetPosition().x} - own->GetPosition().x) : 0;
    bool near = columns <= NearColumns;
    int dx = 0;
    int dy = 0;
    creature.GetWalkOffset(dx, dy, TileSize);
    // Style 0 draws frames, which follow the walk but stay at ground level; the other styles draw
    // a sprite at x and y, which include the elevation.
    auto marker = [&](int sprite, FrameColours colours, bool translucent) {
        if (settings.targetStyle == 0)
            DrawTargetFrame(c, r, colours.frame, colours.corners, colours.fill, dx, dy);
        else
            DrawMarkerSprite(sprite, x, y, translucent);
    };
    // Being attacked hides the mark of the same creature, while the follow marker is drawn in
    // addition to either.
    if (id == attackTarget)
        marker(AttackMarkerSprite, near ? AttackNear : AttackFar, true);
    else if (id == markedCreature)
        marker(MarkedMarkerSprite, near ? MarkedCreatureFrame : MarkedFar, true);
    if (id == followTarget)
        marker(FollowMarkerSprite, Follow, false);
}

void Map::DrawMarkerSprite(int sprite, int x, int y, bool translucent) {
    KGraphics& graphics = *window->GetGraphics();
    SpriteStore* store = window->GetSpriteStore();
    // The unsigned difference stays right when the ticks wrap. At 775 ms it is 375 ms into the
    // second cycle, which gives frame 7, the last one.
    uint32_t elapsed = static_cast<uint32_t>(KWindow::GetTicks()) - markerStart;
    auto frame = static_cast<int>(elapsed % MarkerCycleMs / MarkerFrameMs);
    if (Texture* texture = store ? store->GetTexture(static_cast<unsigned>(sprite + frame)) : nullptr) {
        graphics.SetColor(translucent ? TranslucentMarker : OpaqueWhite);
        graphics.DrawSprite(texture, x, y);
        graphics.SetColor(floorColour);
    }
}

void Map::DrawTargetFrame(int c, int r, uint32_t frame, uint32_t corners, uint32_t fill, int dx, int dy) {
    KGraphics* graphics = window ? window->GetGraphics() : nullptr;
    if (!graphics)
        return;
    uint64_t now = KWindow::GetTimeMs();
    // m climbs from 0 to 0.5 and falls back within 1500 ms. At 375 ms it is 0.25, adding 20 alpha
    // to the frame and corners and 10 to the fill; at 750 ms it peaks and adds 40 and 20.
    double m = static_cast<double>(now % PulseMs) / PulseMs;
    if (m > 0.5)
        m = 1.0 - m;
    frame = AddAlpha(frame, static_cast<int>(m * FramePulse));
    corners = AddAlpha(corners, static_cast<int>(m * FramePulse));
    fill = AddAlpha(fill, static_cast<int>(m * FillPulse));
    int x = ScreenX(c) + dx;
    int y = ScreenY(r) + dy;
    graphics->DrawBevelBox(x, y, TileSize, TileSize, frame, frame, fill);
    // The corner strokes are 4 pixels long in the first half of each second and 5 in the second
    // half.
    DrawCorners(x, y, now % CornerCycleMs >= LongCornerMs ? 5 : 4, corners);
}

void Map::DrawCorners(int x, int y, int length, uint32_t colour) {
    int l = length;
    int far = TileSize - 1;
    // Each stroke is x, y, width and height, one pixel thick and inside the square. With x at 100
    // and length 4, the right-hand strokes along the top and bottom cover pixels 128 to 131.
    const int strokes[8][4] = {
        {x, y, l, 1},           {x, y, 1, l},           {x + TileSize - l, y, l, 1}, {x + far, y, 1, l},
        {x, y + far, l, 1},     {x, y + TileSize - l, 1, l}, {x + TileSize - l, y + far, l, 1},
        {x + far, y + TileSize - l, 1, l}};
    for (const auto& s : strokes)
        window->GetGraphics()->FillRect(colour, s[0], s[1], s[2], s[3]);
}
