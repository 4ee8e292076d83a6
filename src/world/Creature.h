#pragma once
#include "engine/Color.h"
#include "world/Outfit.h"
#include "world/SpriteCache.h"
#include "world/Thing.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class Creature;
class Map;
class Tile;
struct AnimationSet;
struct OutfitDefinition;

// The light a creature gives: its glow colour and size.
struct CreatureLight {
    Color colour;
    uint8_t size = 0;
};

// A creature's values that the server and the map set, as a new creature has them.
struct CreatureFigures {
    int32_t health = 100;
    int32_t maxHealth = 100;
    int32_t level = 1;
    int32_t rebornCount = 0;
    // The elevation level (0 to 4) at which the map last drew the creature.
    int32_t elevationLevel = 0;
    // The account's level of rights; game masters step onto blocking squares.
    int32_t walkThroughLevel = 0;
    // 1 to 13 make the creature a light source of that reach.
    int32_t lightReach = 6;
    bool glowOn = false;
    Color glowColour;
    uint8_t glowSize = 4;
    bool silhouette = false;
    // KWindow::GetTimeMs of the first step ever; walking frames run on it.
    uint64_t walkClockStart = 0;
    // KWindow::GetTimeMs when the action animation started.
    uint64_t actionStart = 0;
};

// What Creature keeps to itself of where it stands and walks, as a new creature has it.
struct CreatureMotion {
    Map* map = nullptr;
    Outfit outfit;
    uint32_t creatureFlags = 0;
    int32_t direction = 1;
    Creature* proxyOwner = nullptr;
    float walkProgress = 1.0f;
    float speed = 500.0f;
    uint64_t diagonalStepTime = 0;
    uint64_t stepStart = 0;
    bool idle = true;
};

// A thing that stands on the map and can walk: a player, monster or NPC. The map's creature
// index owns it. A step is shown at once: the creature moves to the next square when the step
// starts and is drawn shifted back by its walk offset until the progress reaches 1; meanwhile a
// step proxy (a nameless copy owned by the walker) stands on the later of the two squares in
// drawing order, so that the walker is drawn over both.
//
// What decides where the creature is drawn (position, direction, flags, progress, proxy) changes
// only through members, which tell the map so that its hit test stays current.
class Creature final : public Thing, public CreatureFigures, private CreatureMotion {
public:
    // 150 speed units are one square per second on normal ground.
    static constexpr float SpeedPerSquare = 150.0f;
    // Walk-through levels from this one step onto blocking squares.
    static constexpr int GameMasterLevel = 3;
    // The name's first bytes kept: it is measured and drawn over the creature and in the battle
    // list every frame.
    static constexpr size_t MaxNameLength = 255;

    Creature();
    ~Creature() override;

    bool IsCreature() const override { return true; }
    Creature* AsCreature() override { return this; }
    void SetPosition(Position value) override;
    virtual CreatureLight GetLight() const { return {glowColour, glowSize}; }

    // The map whose tiles and window the creature walks on; set by Map::AddCreature.
    void SetMap(Map* value) { map = value; }

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    // The name, for a reader that fills it in place and cuts it to MaxNameLength.
    std::string& NameToFill() { return name; }
    // Health of maximum in percent, truncated, 0 to 100; 0 when the maximum is 0 or less.
    int GetHealthPercent() const;
    // Health of maximum, 0 to 1; 0 when the maximum is 0 or less.
    float GetHealthFraction() const;

    const Outfit& GetOutfit() const { return outfit; }
    // A different outfit drops the built sprites.
    void SetOutfit(const Outfit& value);

    // Sprites (CreatureSprites.cpp). The caches are built from the look on first need and kept
    // until the outfit changes or ResetSprites (after a change of graphics engine). They exist
    // only from then on: most creatures a server names come and go unseen, and step proxies
    // are never drawn themselves.
    void ResetSprites();
    bool AreLayersBuilt() const { return layers != nullptr; }
    void BuildSpriteLayers();
    // The walking frames as built: by direction and frame, then the second layers; empty before
    // the build.
    const SpriteCache& GetWalkingFrames() const;
    // Of the first idle texture, else the first walking texture, else 0.
    int GetSpriteWidth();
    int GetSpriteHeight();
    int GetSpriteTextureWidth();
    int GetSpriteTextureHeight();
    // The composed first frame facing south, for menus; shared with its other holders, or null.
    std::shared_ptr<Texture> GetOutfitTexture();
    // The server reported an attack by this creature.
    void StartActionAnimation();
    bool IsActionAnimating() const;
    int GetFramesPerDirection() const;
    int GetAnimationFrame() const;
    // A picture off the map (a preview) walks on the spot: its walk progress runs through each
    // second of KWindow::GetTimeMs, so a look that walks in three frames steps through them.
    void WalkOnTheSpot();
    // Draws the creature at the screen point; pose above 0 shows a pose frame.
    void Draw(int x, int y, int pose, bool anchorLarge, bool noLookOffset, bool highlight);
    // The launch offset of a missile leaving this creature.
    std::pair<float, float> GetMissileOrigin() const;
    // Cache builds of every creature since the program started, so that tests can tell.
    static int GetSpriteBuildCount();
    // Composing a creature's pictures is the dearest work a frame of the map can meet. While a
    // budget is set (0 and above), drawing builds at most that many creatures' caches, and a
    // creature left unbuilt is not drawn (it shows from a later frame on); -1 lifts it.
    static void SetSpriteBuildBudget(int builds);

    int GetDirection() const { return direction; }
    // Codes that are no direction are ignored.
    void SetDirection(int value);
    uint32_t GetCreatureFlags() const { return creatureFlags; }
    void SetCreatureFlags(uint32_t value);
    float GetSpeed() const { return speed; }
    // At least 1, so that a step always ends.
    void SetSpeed(float value);
    float GetWalkProgress() const { return walkProgress; }
    bool IsIdle() const { return idle; }
    // Not in a step: none under way, and none whose proxy still stands on its square.
    bool IsSettled() const { return idle && walkProgress >= 1.0f && !stepProxy; }
    uint64_t GetDiagonalStepTime() const { return diagonalStepTime; }

    bool IsStepProxy() const { return proxyOwner != nullptr; }
    // The walking creature a step proxy stands for; null for a creature.
    Creature* GetProxyOwner() const { return proxyOwner; }
    Creature* GetStepProxy() const { return stepProxy.get(); }

    bool CanStep(int direction) const;
    void StartWalk();
    // Once a frame; frames per second below 1 count as 1.
    void UpdateWalk(float framesPerSecond);
    void StopWalk();
    // The server confirmed the step: it ends now, with or without a proxy.
    void FinishStep();
    // The server moved the creature a square in the direction: the step it is in, if any, ends,
    // and the new one starts from the square it reached, looking its squares up once. As
    // FinishStep, then SetDirection, StartWalk and StopWalk, which it is without a map. The own
    // creature (the local player's, looked up by its id when not known yet) walks ahead of the
    // server: a step of its own under way is undone, the server's taken, and the own one begun
    // again from the new square. A code that is no direction changes nothing.
    void TakeServerStep(int stepDirection);
    // The server refused the step: back one square against the direction.
    void UndoStep();
    void MoveTo(Position from, Position to);
    // MoveTo with the two squares' tiles (null for none) looked up already.
    void MoveTo(Position from, Tile* fromTile, Position to, Tile* toTile);
    void RemoveStepProxy();
    // The proxy kept for the next step, given up; null when none.
    std::unique_ptr<Creature> ReleaseSpareProxy() { return std::move(spareProxy); }
    // For a creature being deleted, whose step proxy the caller took off its square: the step
    // proxy (the spare one is deleted), else the spare one; null when none.
    std::unique_ptr<Creature> ReleaseProxies();
    // A deleted creature serves as a new one: as a freshly made creature, with a serial of its
    // own (references to it find nothing); only the room of its strings stays.
    void MakeNew();
    void EnsureProxyOnTile();
    // Pixels the creature is drawn away from its square; nothing for a direction out of 1 to 8.
    void GetWalkOffset(int& dx, int& dy, int tileSize) const;
    bool IsPrisonCreature() const;

private:
    // The proxy of the step just begun, made new on the square's tile (put there by the caller
    // without onTile). Inline: every step makes one.
    inline void PlaceStepProxy(Position square, Tile& tile, bool onTile = true);
    // The step begun now: its start, a diagonal's, and the first step's for the walking frames.
    void StampStepStart();
    // The step proxy, off the map, becomes the spare one for the next step.
    void ParkStepProxy() {
        stepProxy->map = nullptr;
        spareProxy = std::move(stepProxy);
    }
    // TakeServerStep of the own creature, whose steps the client begins itself.
    void TakeOwnServerStep(int stepDirection);
    // A fresh walk of one square from where the creature stands.
    void WalkOneSquare(int stepDirection) {
        SetDirection(stepDirection);
        StartWalk();
        StopWalk();
    }
    bool IsOwnCreature() const;
    void Touch();
    void DrawSprite(int x, int y, int pose, bool anchorLarge, bool noLookOffset, bool highlight);
    void FillWalkingCache(SpriteCache& walkFrames, const OutfitDefinition& look, int frames);
    void FillCache(SpriteCache& cache, const AnimationSet& set, int directionShift);
    // The first idle texture, else the first walking one; null before the build.
    const Texture* GetSizingTexture();

    struct SpriteLayers {
        SpriteCache walkFrames;
        SpriteCache idleFrames;
        SpriteCache actionFrames;
    };

    std::unique_ptr<SpriteLayers> layers;
    std::string name;
    std::unique_ptr<Creature> stepProxy;
    // The last proxy removed, which stands for the next step: most creature messages are steps.
    std::unique_ptr<Creature> spareProxy;
};
