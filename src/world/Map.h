#pragma once
#include "world/CreatureIndex.h"
#include "world/LocalPlayer.h"
#include "world/Thing.h"
#include "world/Position.h"
#include "world/ThingTooltip.h"
#include "world/WorldHooks.h"

#include <array>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Animation;
class Creature;
class KGraphics;
class KWindow;
class PathSearch;
class SpriteMaskCache;
class Tile;

// A light source near the player: its square relative to the origin, level and colour.
struct LightSource {
    int dx = 0;
    int dy = 0;
    int level = 0;
    uint32_t colour = 0;
};

// A short-lived sprite on a square; expiry is a Clock::Now time, 0 for never.
struct TileSprite {
    uint16_t x = 0;
    uint16_t y = 0;
    uint8_t z = 0;
    uint16_t sprite = 0;
    uint32_t expiry = 0;
    std::string text;
};

// One item the server has the world draw on a square; id 0 for none.
struct MarkerItem {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    uint32_t itemId = 0;
};

// The item under the mouse that pulses: its id, square and Clock::Now when it was met; id 0
// for none.
struct HoveredItem {
    uint32_t id = 0;
    Position square;
    int32_t since = 0;
};

// A progress bar over a square, drawn while shown is above 0; fill is a percentage.
struct TileProgress {
    int32_t shown = 0;
    int32_t fill = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 7;
};

// The dungeon countdown over the top of the view, as the player store keeps it.
struct CountdownBanner {
    bool active = false;
    int32_t number = 0;
    int32_t durationSeconds = 0;
    // 0 to 2: the sprite beside the number.
    int32_t kind = 0;
    // UnixTimeMillis when the countdown started.
    int64_t startMillis = 0;
};

// Where the game screen's columns and action bar leave room for the game view.
struct MapLayoutInput {
    int screenWidth = 0;
    int screenHeight = 0;
    int bottomHeight = 0;
    int leftColumnWidth = 0;
    int rightColumnWidth = 0;
    // The action bar's side (0 left, 1 right, 2 top, 3 bottom) and size; side -1 without one.
    int actionBarSide = -1;
    int actionBarSize = 0;
    // The option "statbarposition": 1 takes 20 pixels from both sides, 2 from the top, 3 from
    // the bottom.
    int statBarPosition = 0;
    // The option "dontresize": squares stay 32 pixels.
    bool dontResize = false;
};

// The client's picture of the world around the player: a window of 64 by 64 squares on all 16
// floors that moves with the own creature, the index of every known creature, the local player,
// targets, tile sprites, the spell cursor and the screen geometry of the game view.
//
// Window: with the own creature at (px, py) the square (x, y, z) lives in slot
// (x - px + 26, y - py + 14, z); squares off the window have no tile, and no index is formed for
// them. Everything runs on the main thread.
//
// Deleting a creature goes through one place, which also forgets it as the own creature; tiles
// and everyone else refer to creatures by id or ThingRef, so nothing keeps a dangling pointer.
class Map {
public:
    static constexpr int WindowSize = 64;
    static constexpr int FloorCount = 16;
    static constexpr int GroundFloor = 7;
    static constexpr int ViewColumns = 27;
    static constexpr int ViewRows = 15;

    Map();
    ~Map();
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    // p moved one square in the direction, or against it with reverse; z never changes, and a
    // code that is no direction gives p.
    static Position StepPosition(Position p, int direction, bool reverse) {
        DirectionDelta delta = GetDirectionDelta(direction);
        int sign = reverse ? -1 : 1;
        return {p.x + sign * delta.dx, p.y + sign * delta.dy, p.z};
    }

    // Tiles. Null off the window or for an empty slot.
    // Inline: a creature's step looks up four squares.
    Tile* GetTile(int x, int y, int z) { return TileInSlot(SlotIndex(x, y, z)); }
    Tile* GetTile(Position p) { return GetTile(p.x, p.y, p.z); }
    // Creates an empty tile in an empty slot; null off the window. Inline: a step looks up the
    // square of its step proxy.
    Tile* GetOrCreateTile(Position p) { return TileOrNewInSlot(SlotIndex(p.x, p.y, p.z)); }
    void ClearTiles();
    // Squares looked up against the window as it stands, its origin asked for once: a creature's
    // step looks up four. Good while the own creature stays where it is.
    class Squares {
    public:
        // The column first: asking for it looks the own creature up, which the row then follows.
        explicit Squares(Map& map)
            : map(map), left(int64_t{map.localPlayer->GetOriginX()} - LocalPlayer::OriginColumn),
              top(int64_t{map.localPlayer->GetOriginY()} - LocalPlayer::OriginRow) {}
        // As Map::GetTile.
        Tile* GetTile(Position p) const { return map.TileInSlot(Slot(p)); }
        // As Map::GetOrCreateTile.
        Tile* GetOrCreateTile(Position p) const { return map.TileOrNewInSlot(Slot(p)); }
        // The window slot of a square; -1 off the window.
        int Slot(Position p) const { return WindowSlot(p.x - left, p.y - top, p.z); }

    private:
        Map& map;
        // Widened: positions come from the server and may lie anywhere in 32 bits.
        int64_t left;
        int64_t top;
    };
    // An item the server removes, or a square's item that no item of its new content took
    // (TileRefill), serves a later item, which saves an allocation per item: KeepSpareItem keeps
    // it, gone to every reference as a deleted item would be (beyond MaxSpareItems it is
    // deleted), and TakeItem gives a spare made new at now (or a new thing).
    static constexpr size_t MaxSpareItems = 16;
    void KeepSpareItem(std::unique_ptr<Thing> item);
    std::unique_ptr<Thing> TakeItem(uint32_t now);
    // A deleted creature's spare step proxy serves the first step of a creature that has none:
    // creatures come and go all the time, and a proxy is a whole creature to make and delete.
    // KeepStepProxy takes a proxy on no square, gone to every reference from then on (beyond
    // MaxSpareProxies it is deleted); TakeStepProxy gives a kept one, or a new creature, for
    // Creature to make new.
    static constexpr size_t MaxSpareProxies = 32;
    void KeepStepProxy(std::unique_ptr<Creature> proxy);
    std::unique_ptr<Creature> TakeStepProxy();
    // A deleted creature is made new (Creature::MakeNew) and kept, up to MaxSpareCreatures, to
    // serve as the next new one: creatures come into view and go all the time, and each is a
    // whole object to make and delete. TakeCreature gives a kept one, or a new creature.
    static constexpr size_t MaxSpareCreatures = 8;
    std::unique_ptr<Creature> TakeCreature();
    // After the own creature moved by (-dx, -dy): every tile moves by (dx, dy) in the window;
    // tiles moved off it are deleted.
    void ShiftTiles(int dx, int dy);

    // The index keeps at most MaxCreatures creatures (the own one always finds room, in another's
    // place when it must). The view
    // shows 27 by 15 squares on up to 8 floors, and a crowd of a few hundred is more than a
    // player can tell apart; each known creature costs its composed pictures, so a server naming
    // ever new ids must not grow the index without end.
    static constexpr size_t MaxCreatures = 400;

    // Creatures. Takes the creature; a creature already known under its id is replaced (and
    // deleted when it is another object). A new one arriving at a full index first drops the
    // creatures the player can no longer see; when it is still full the new one is deleted,
    // unless it is the own creature, which takes the place of the first other one.
    void AddCreature(std::unique_ptr<Creature> creature);
    size_t GetCreatureCount() const { return creatures.size(); }
    // Counts the creatures added to the index, so that a search that found nothing need not be
    // repeated until one came.
    const uint64_t& GetCreatureAdditions() const { return creatureAdditions; }
    Creature* GetCreature(uint32_t id) const { return creatures.Find(id); }
    Creature* FindCreatureByName(const std::string& name) const;
    // Ignores unknown ids and the own creature's.
    void RemoveCreature(uint32_t id);
    // The one-time hints for an enraged or elite creature; AddCreature shows them for a new one.
    void ShowMonsterHints(const Creature& creature);
    // Deletes every creature (but the own one) the player can no longer see.
    void RemoveFarCreatures();
    void UpdateWalks(float framesPerSecond);
    // Visits every creature of the index (not the step proxies), in id order.
    template <typename Visit>
    void ForEachCreature(Visit visit) const {
        for (const auto& entry : creatures)
            visit(static_cast<const Creature&>(*entry.creature));
    }
    template <typename Visit>
    void ForEachCreature(Visit visit) {
        for (auto& entry : creatures)
            visit(*entry.creature);
    }
    void ResetCreatureSprites();
    // The creatures whose square (or step proxy's square), shifted by the walk offset, covers
    // the screen point, in id order; hidden creatures and those off the player's floor or view
    // are left out, the own one unless includeOwn.
    std::vector<Creature*> GetCreaturesAtScreen(int x, int y, bool includeOwn);
    // Something that decides where a creature is drawn changed.
    void TouchCreatures() { ++creatureRevision; }

    // Targets.
    void SetTargets(uint32_t attack, uint32_t follow);
    void SetHoveredCreature(uint32_t id);
    void SetListHoveredCreature(uint32_t id) { listHoveredCreature = id; }
    void SetWalkDestination(Position p) { walkDestination = p; }

    // At most this many tile sprites are kept; a new one over it ends the oldest. The server shows
    // a few at a time, and each is looked at for every square when the light is collected.
    static constexpr size_t MaxTileSprites = 64;
    // Tile sprites; a duration below 1 never expires.
    void AddTileSprite(int x, int y, int z, int sprite, int durationMs, const std::string& text);
    // The first live sprite on the square; expired ones are dropped on the way.
    const TileSprite* GetTileSprite(int x, int y, int z);
    void RemoveTileSprite(int x, int y, int z, int sprite);

    void CancelSpellCursor();
    void CastSpellCursorAt(int x, int y);

    // Geometry.
    void Layout(const MapLayoutInput& input);
    struct Rect {
        int left, top, right, bottom;
    };
    Rect GetViewRect() const;
    int GetVisibleWidth() const;
    int GetMapLeft() const;
    bool IsInsideView(int x, int y) const;
    // The square under a screen point, {0, 0, 0} outside the view; see the source for the floor.
    Position ScreenToPosition(int x, int y, bool playerFloor);
    // The highest floor drawn: everything above a floor that covers the player is hidden.
    int GetFirstVisibleFloor();
    bool IsSightClear(Position a, Position b);

    // The mouse moved over the game: what lies under it is looked at again.
    void SetMousePosition(int x, int y);
    // The hovered item, the tooltip and the cursors of what lies under the mouse (MapHover.cpp).
    void UpdateHover();

    // The GUI manager's keys of the map's tooltip.
    static constexpr int TooltipOwnerKey = 7;
    static constexpr int TooltipAreaKey = 0;
    // The hover panel of the game field; without one the map shows no tooltips. The window must
    // outlive a map that holds one.
    void SetTooltip(std::unique_ptr<ThingTooltip> panel);
    ThingTooltip* GetTooltip() const { return tooltip.get(); }
    // Empties and hides the tooltip when it shows one of the tile's things.
    void HideTooltipForTile(const Tile& tile);
    // The tooltip describes the creature (the walker itself for a step proxy).
    void SetTooltipCreature(Creature& creature);

    // Something that gives light changed. The sources are collected again once, before the next
    // frame's light or the next look at them, so that a flood of square messages costs one
    // collection a frame rather than one a message.
    void RefreshLightSources() { lightSourcesStale = true; }
    // Collects the light sources when they changed and hands them to the ambient light.
    void UpdateLightSources();
    const std::vector<LightSource>& GetLightSources() {
        UpdateLightSources();
        return lightSources;
    }
    // The prison creature a beginner (experience up to 10, no attack target) is pointed to.
    bool IsNearestPrisonTarget(const Creature* creature, uint64_t playerExperience);
    int GetElevationOffset(const Creature* creature) const;

    // Path finding: direction codes from start to goal inserted at the front of path; true when
    // path is not empty afterwards. At most limit squares are expanded.
    bool FindPath(Position start, Position goal, int limit, std::list<int>& path);
    // The walking speed (percent) path finding gives the square, 0 when it may not enter it:
    // known tiles by their blocking rules and ground, unknown squares near the start never,
    // farther ones by the explored minimap.
    int GetPathSpeed(Position square, Position start, bool isGoal, bool ignoreCreatures);

    // A frame of the map composes the pictures of at most this many creatures; a crowd that
    // came in at once shows over the next frames, the window answering meanwhile.
    static constexpr int MaxSpriteBuildsPerFrame = 16;
    // Drawing (MapDraw.cpp): the floors from the deepest visible one up, square by square, into
    // the window's graphics; then each floor's map animations.
    void DrawFloors();
    // Fills the 864 by 480 map area in the colour's red, green and blue with alpha trunc(alpha x 255).
    void DrawTint(uint32_t colour, float alpha);
    // Into the view after the world (MapHighlights.cpp), on the player's floor: the drop marker
    // under a dragged thing, the spell area, the frame of the square under the mouse and the walk
    // destination (forgotten once the own creature stands on it).
    void DrawTileHighlights();
    // Over the drawn (and scaled) world (MapOverlays.cpp): each creature's name in its health
    // colour, its health bar (and the own creature's mana bar) and status icons, for the
    // creatures on the player's floor that the camera flags show, and the arrow to a beginner's
    // prison target; then the square progress bar and the player's bars beside the view centre
    // (MapScreenOverlays.cpp).
    void DrawCreatureBars();
    // The remaining time and the number of the countdown, centred at the top of the view.
    void DrawCountdownBanner();
    // In spell-cursor mode, a red double frame around the visible view.
    void DrawSpellCursorFrame();
    // The target frame of a square, moved by (dx, dy) pixels, pulsing with the clock.
    void DrawTargetFrame(int c, int r, uint32_t frame, uint32_t corners, uint32_t fill, int dx, int dy);
    // The screen pixel of view column c and row r, with the view and camera offsets.
    int ScreenX(int c) const;
    int ScreenY(int r) const;

    LocalPlayer& GetLocalPlayer() { return *localPlayer; }
    const LocalPlayer& GetLocalPlayer() const { return *localPlayer; }

    int32_t viewX = 4;
    int32_t viewY = 4;
    int32_t tileWidth = 32;
    int32_t tileHeight = 32;
    // The game screen's smooth-camera offset of the view, in pixels.
    int32_t viewOffsetX = 0;
    int32_t viewOffsetY = 0;
    // The world-entered message's map revision.
    uint32_t revision = 0;
    // Floors the first visible floor moved at the player's last step.
    int32_t floorFade = 0;
    bool shaking = false;
    bool spellCursorActive = false;
    // 11 rows of 15 cells around the aimed square; non-zero cells are hit.
    std::array<int32_t, 165> spellArea{};
    uint32_t ownCreatureId = 0;
    // The player's mana and maximum mana, for the own creature's mana bar.
    int32_t playerMana = 0;
    int32_t playerMaxMana = 0;
    // The player's experience: a beginner is pointed to the prison's creatures.
    uint64_t playerExperience = 0;
    CountdownBanner countdown;
    uint32_t attackTarget = 0;
    uint32_t followTarget = 0;
    uint32_t markedCreature = 0;
    uint32_t listHoveredCreature = 0;
    // KWindow::GetTicks when the target marker animation restarted.
    uint32_t markerStart = 0;
    Position walkDestination;
    MarkerItem markerItem;
    HoveredItem hoveredItem;
    // The hover code changed the mouse cursor (and may set it back).
    bool hoverCursorChanged = false;
    TileProgress tileProgress;
    WorldSettings settings;
    CameraFlags camera;
    WorldHooks hooks;
    // Where the world is drawn and whose sprites it uses; null draws nothing.
    KWindow* window = nullptr;
    // The game screen's map animations; null for none.
    Animation* animations = nullptr;

private:
    // A creature the hit test may find, in map pixels from the window origin.
    struct HitBox {
        int left, top, right, bottom;
        Creature* creature;
    };

    // An empty tile made in the empty slot.
    Tile* CreateTile(int slot);
    // The one way a creature is deleted.
    CreatureIndex::List::iterator DeleteCreature(CreatureIndex::List::iterator entry);
    // The first creature that is neither the player's nor under the own id; asked only of a full
    // index, which always holds one.
    CreatureIndex::List::iterator OtherThanOwn();
    // A floor out of range is answered before the origin is asked for.
    int SlotIndex(int x, int y, int z) {
        if (z < 0 || z >= FloorCount)
            return -1;
        return Squares(*this).Slot({x, y, z});
    }
    Tile* TileInSlot(int slot) const { return slot < 0 ? nullptr : tiles[static_cast<size_t>(slot)].get(); }
    Tile* TileOrNewInSlot(int slot) {
        if (slot < 0)
            return nullptr;
        Tile* tile = tiles[static_cast<size_t>(slot)].get();
        return tile ? tile : CreateTile(slot);
    }
    // The slot of window column i, row j (the origin at 0, 0) and floor z; -1 outside the window.
    static int WindowSlot(int64_t i, int64_t j, int z) {
        if (z < 0 || z >= FloorCount || i < 0 || i >= WindowSize || j < 0 || j >= WindowSize)
            return -1;
        return static_cast<int>((i * WindowSize + j) * FloorCount + z);
    }
    // GetTile of the square c columns and r rows from the origin, without asking for the origin:
    // drawing visits every square of every floor.
    Tile* ViewTile(int c, int r, int z) const {
        const int slot = WindowSlot(int64_t{c} + LocalPlayer::OriginColumn, int64_t{r} + LocalPlayer::OriginRow, z);
        return slot < 0 ? nullptr : tiles[static_cast<size_t>(slot)].get();
    }
    void RebuildHitBoxes(const Creature& own);

    // What one pass over a square carries from thing to thing.
    struct SquareState {
        int elevation = 0;
        int markKind = 0;
        int markId = 0;
        bool toggle = false;
        int index = 0;
    };
    enum class Pass { Grounds, Rest };
    void DrawTile(Tile& tile, int c, int r, int floor, Pass pass);
    // The things of a list that are drawn: the grounds among the items go first, alone; the other
    // items follow, and after them every creature and top item, whatever its kind.
    enum class Pick { Grounds, NotGrounds, All };
    template <typename List, typename Get>
    void DrawThings(Tile& tile, const List& list, Get get, int c, int r, int floor, SquareState& state, Pick pick);
    void DrawThing(Thing& thing, int c, int r, int floor, SquareState& state);
    void DrawItem(int id, int count, int c, int r, int floor, int elevation, const Thing* thing);
    void DrawCreature(Creature& creature, int c, int r, int elevation, int markKind, bool deferred);
    void DrawTargetMarkers(Creature& creature, int c, int r, int x, int y);
    bool IsHighlighted(int id, Position square) const;
    // The hovered item itself, or a piece of its multi-square family close to it.
    bool IsHoveredPiece(uint32_t id, Position square) const;
    // Runs the hover update when its 30 ms have passed.
    void RefreshHover();
    // The tooltip at the mouse, or gone; its content stays.
    void ShowTooltip();
    void HideTooltip();
    // Shows the text of a tile sprite, rebuilt only for another sprite than the one shown.
    void ShowTileSpriteText(const TileSprite& sprite);
    // Shows a thing the hover meets when the options ask for it; whether it did.
    bool ShowTooltipFor(Thing& thing);
    void DrawTileProgress(KGraphics& graphics);
    void DrawScreenBars();
    void DrawSpellArea(Position aimed);
    void DrawDropMarker(int c, int r, bool blocked);
    // The eight corner strokes of a square's frame, each length pixels long.
    void DrawCorners(int x, int y, int length, uint32_t colour);
    // A target marker's animated sprite at a screen point.
    void DrawMarkerSprite(int sprite, int x, int y, bool translucent);

    std::vector<std::unique_ptr<Tile>> tiles;
    std::vector<std::unique_ptr<Thing>> spareItems;
    CreatureIndex creatures;
    std::vector<std::unique_ptr<Creature>> spareProxies;
    std::vector<std::unique_ptr<Creature>> spareCreatures;
    std::unique_ptr<LocalPlayer> localPlayer;
    // Oldest first; a deque, as a full list ends its oldest sprite at each new one.
    std::deque<TileSprite> tileSprites;
    std::vector<LightSource> lightSources;
    bool lightSourcesStale = false;
    std::unique_ptr<PathSearch> pathSearch;
    // The boxes of the creatures on the player's floor and view, rebuilt after any change to a
    // creature or the own creature's square.
    std::vector<HitBox> hitBoxes;
    int mouseX = 0;
    int mouseY = 0;
    // KWindow::GetTicks of the next hover update by the drawing, once the first one ran.
    uint32_t hoverTimer = 0;
    bool hoverTimerRunning = false;
    uint64_t creatureRevision = 1;
    uint64_t creatureAdditions = 0;
    uint64_t hitBoxRevision = 0;
    const Creature* hitBoxPlayer = nullptr;
    Position hitBoxPlayerSquare;
    // Creatures queued for the end of their floor, and a copy of a tile's creature list that
    // drawing walks while a step proxy may join it; both keep their room between frames.
    struct DeferredCreature {
        Creature* creature;
        int c, r, elevation, markKind;
    };
    std::vector<DeferredCreature> deferredCreatures;
    std::vector<ThingRef> drawnCreatures;
    std::unique_ptr<SpriteMaskCache> highlightMasks;
    std::unique_ptr<ThingTooltip> tooltip;
    // What the tooltip describes: a thing, or the text of a tile sprite (sprite 0 for none).
    ThingRef tooltipSubject;
    TileSprite tooltipSprite;
    // The colour every item draw returns to: white, or the fade of a floor being shown or hidden.
    uint32_t floorColour = 0xffffffff;
};
