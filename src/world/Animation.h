#pragma once
#include "world/AnimationRecords.h"
#include "world/Position.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class ItemType;
class KWindow;
class Map;
struct Texture;

// The game screen's list of timed map animations: effects on a square, missiles from square to
// square (chained, rotated, ending in an effect) and use animations that stand in for an item.
// Records of floors that are not drawn wait for their floor, but never more than MaxRecords of
// them: the oldest goes first. Main thread only.
class Animation {
public:
    static constexpr size_t MaxRecords = AnimationRecords::Capacity;
    // What the server's effect message asks for; longer for types with many phases.
    static constexpr int EffectMs = 400;

    // The map whose view, origin and settings place and fade the pictures; null draws nothing.
    void SetMap(Map* value) { map = value; }

    void Add(int x, int y, int z, int id, int duration, int delay, int hold, uint8_t byPlayer);
    // An effect the server's effect message names, EffectMs long (longer for types with many
    // phases).
    // No initialisers: a message's list of them is made on the stack, uninitialised, each
    // filled as it is read.
    struct EffectOrder {
        int x;
        int y;
        int id;
        uint8_t byPlayer;
    };
    // The effects of one message on a floor, starting now, in order.
    void AddEffects(std::span<const EffectOrder> orders, int z);
    void AddMissile(Position from, Position to, int id, int delay, const std::vector<Position>& chain,
                    uint8_t byPlayer);
    void AddUseAnimation(Position position, int itemId);
    // Draws the effects and missiles of the floor (when draw is set) and drops finished records.
    void Render(int floor, bool draw);
    // The current frame of an effect or missile and where it goes; null for other kinds or a
    // missing sprite.
    Texture* GetFrame(AnimationRecord& record, int baseX, int baseY, int tileWidth, int tileHeight, int originX,
                      int originY, int viewOffsetX, int viewOffsetY, int& x, int& y, int& scale);
    // The sprite standing in for the item at the square while its use animation runs; 0 when none.
    int GetUseAnimationSprite(Position position, int itemId);
    // Whether an animation of the item lies on the square, started or not.
    bool HasAnimationAt(Position position, int itemId) const;
    // The item's sprite at the current phase of its clock, natural size.
    static void DrawAnimatedItem(KWindow* window, int itemId, int x, int y);
    // Milliseconds of one cycle of an item type with that many phases minus one.
    static int CycleLength(int phases);

    const AnimationRecords& GetRecords() const { return records; }

private:
    // A new record of the kind at the end of the list, filled in place by the caller.
    AnimationRecord& Append(AnimationRecord::Kind kind);
    // An effect record from start on; a duration of EffectMs grows for types with many phases.
    inline void AppendEffect(int x, int y, int z, int id, int duration, uint32_t start, int hold, uint8_t byPlayer);
    // One flight of a missile starting at start; its duration.
    int32_t AddFlight(Position from, Position to, int id, const ItemType* type, int64_t start, uint8_t byPlayer);

    Map* map = nullptr;
    // Held by value: a busy server adds several records a frame, each of which cost an
    // allocation of its own.
    AnimationRecords records;
    // The use animations among the records.
    size_t useAnimations = 0;
    // Follow-ups of the missiles one Render finished; kept to reuse its room.
    std::vector<AnimationRecord> followUps;
};
