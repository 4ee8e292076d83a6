// Map animations:
//   adding effects, missiles (with chains and follow-ups) and use animations
//   the frame of a record and where it goes
//   drawing one floor and expiring records
//   use-animation sprites and clock-driven item phases
#include "world/Animation.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/Texture.h"
#include "world/Creature.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"
#include "world/Map.h"
#include "world/Tile.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int ShortCyclePhases = 3;
constexpr int CycleStep = 50;
constexpr int CyclePhasesBase = 5;
constexpr int LongestCycle = 800;
constexpr double MissileMsPerTile = 70.0;
constexpr int MissileFrameMs = 50;
constexpr float Pi = 3.1415927f;
constexpr int TileSize = 32;
constexpr int LargeSprite = 128;
constexpr int LargeSpriteShift = 16;
constexpr uint32_t OpaqueWhite = 0xffffffff;

// The window's tick, which wraps at 32 bits: records compare with it through Elapsed.
uint32_t Now() {
    return static_cast<uint32_t>(KWindow::GetTicks());
}

const ItemType* Type(int64_t id) {
    return id >= 0 && id < ItemTypes::Count ? ItemTypes::GetInstance().Get(static_cast<unsigned>(id)) : nullptr;
}

int Phases(int64_t id) {
    const ItemType* type = Type(id);
    return type ? type->phases : 0;
}

bool Started(const AnimationRecord& r, uint32_t now) {
    return r.Elapsed(now) >= 0;
}

// A record still counts as running at exactly its end. The sum is widened because a flight's
// duration can reach INT32_MAX.
bool Finished(const AnimationRecord& r, uint32_t now) {
    return r.Elapsed(now) > int64_t{r.duration} + r.hold;
}

} // namespace

// Up to three phases keep 400 ms. Beyond that it is 50 ms a phase plus 250, capped: 4 gives 450, 7
// gives 600, 11 or more give 800.
int Animation::CycleLength(int phases) {
    return phases <= ShortCyclePhases ? EffectMs
                                      : std::min(CycleStep * (phases + CyclePhasesBase), LongestCycle);
}

AnimationRecord& Animation::Append(AnimationRecord::Kind kind) {
    // Must come before the append: a full ring drops its oldest record there, and a use animation
    // lost that way has to leave the count GetUseAnimationSprite relies on.
    if (records.size() >= MaxRecords && records.front().kind == AnimationRecord::UseAnimation)
        --useAnimations;
    if (kind == AnimationRecord::UseAnimation)
        ++useAnimations;
    AnimationRecord& record = records.emplace_back();
    record.kind = kind;
    return record;
}

inline void Animation::AppendEffect(int x, int y, int z, int id, int duration, uint32_t start, int hold,
                                    uint8_t byPlayer) {
    // Only a duration of exactly EffectMs is stretched, with 7 phases from 400 to 600; a different
    // one is kept as given.
    if (const ItemType* type = duration == EffectMs ? Type(id) : nullptr; type && type->phases > ShortCyclePhases)
        duration = CycleLength(type->phases);
    AnimationRecord& r = Append(AnimationRecord::Effect);
    r.id = static_cast<uint32_t>(id);
    r.x = x, r.y = y, r.z = z;
    r.start = start;
    r.duration = duration;
    r.hold = hold;
    r.byPlayer = byPlayer;
}

void Animation::Add(int x, int y, int z, int id, int duration, int delay, int hold, uint8_t byPlayer) {
    // A start ahead of the clock, even one wrapped past 32 bits, makes Elapsed negative, so the
    // record waits.
    AppendEffect(x, y, z, id, duration, static_cast<uint32_t>(Now() + delay), hold, byPlayer);
}

void Animation::AddEffects(std::span<const EffectOrder> orders, int z) {
    auto start = static_cast<uint32_t>(Now());
    for (const EffectOrder& order : orders)
        AppendEffect(order.x, order.y, z, order.id, EffectMs, start, 0, order.byPlayer);
}

void Animation::AddMissile(Position from, Position to, int id, int delay, const std::vector<Position>& chain,
                           uint8_t byPlayer) {
    // The flights of a chain all leave the end of the first as it lands.
    const ItemType* type = Type(id);
    int64_t now = Now();
    int32_t duration = AddFlight(from, to, id, type, now + delay, byPlayer);
    for (const Position& next : chain)
        AddFlight(to, next, id, type, now + duration, 0);
}

int32_t Animation::AddFlight(Position from, Position to, int id, const ItemType* type, int64_t start,
                             uint8_t byPlayer) {
    AnimationRecord& r = Append(AnimationRecord::Missile);
    r.id = static_cast<uint32_t>(id);
    r.x = from.x, r.y = from.y, r.z = from.z;
    r.targetX = to.x, r.targetY = to.y;
    r.start = static_cast<uint32_t>(start);
    r.byPlayer = byPlayer;
    // The type's use-animation item doubles as the effect left on the target; Render makes its
    // record once the flight has ended.
    if (type)
        r.followUpId = type->useAnimationItem;
    // The first creature of the square, in the square's order.
    if (Tile* tile = map ? map->GetTile(from) : nullptr)
        for (const ThingRef& ref : tile->GetCreatureRefs())
            if (Thing* thing = ref.Get(); Creature* creature = thing ? thing->AsCreature() : nullptr) {
                auto [launchX, launchY] = creature->GetMissileOrigin();
                r.launchX = static_cast<int32_t>(launchX);
                r.launchY = static_cast<int32_t>(launchY);
                break;
            }
    // Widened: squares come from the server and may lie anywhere in 32 bits.
    double dx = double(from.x) - to.x;
    double dy = double(from.y) - to.y;
    // Straight-line distance at 70 ms a square: 3 across and 4 down is 5 squares, 350 ms. The cap
    // keeps the cast in range.
    r.duration = static_cast<int32_t>(std::min(MissileMsPerTile * std::sqrt(dx * dx + dy * dy), double(INT32_MAX)));
    // Degrees from the right, growing downwards as screen y does: a target straight below gives
    // 90. This suits the rightward picture set GetFrame picks for rotated flights.
    if (type && type->HasFlag(ItemFlag::RotatedMissile))
        r.angle = static_cast<float>(std::atan2(double(to.y) - from.y, double(to.x) - from.x) / Pi * 180.0);
    return r.duration;
}

void Animation::AddUseAnimation(Position position, int itemId) {
    const ItemType* used = Type(itemId);
    const ItemType* type = used && used->useAnimationItem != 0 ? Type(used->useAnimationItem) : nullptr;
    if (!type)
        return;
    int64_t n = type->phases;
    // Without a phaseSpeed, n + 1 phases share a second: n = 4 gives 200 ms each. The next line
    // keeps the length at 1 or more, since the clock is divided by it below.
    int64_t length = type->phaseSpeed != 0 ? 1000 / type->phaseSpeed : 1000 / (n + 1);
    length = std::max<int64_t>(length, 1);
    int64_t now = Now();
    AnimationRecord& r = Append(AnimationRecord::UseAnimation);
    r.id = static_cast<uint32_t>(itemId);
    r.x = position.x, r.y = position.y, r.z = position.z;
    r.duration = static_cast<int32_t>(n * length);
    r.start = static_cast<uint32_t>(now);
    // Begins in step with the clock-driven phases of the type.
    int64_t f = now / length % (n + 1);
    // With n = 4 and 200 ms phases, tick 1450 is in phase 2, so the start moves to 1450 + 200 * 2
    // = 1850, when the clock enters phase 4.
    if (f != 0)
        r.start = static_cast<uint32_t>(now + length * (n - f));
}

// Turns elapsed time into a sprite id and a pixel position. The outputs are complete only when a
// texture comes back; x and y may already be written when the result is null. It can clear the
// record's angle, so a caller reads that afterwards.
Texture* Animation::GetFrame(AnimationRecord& r, int baseX, int baseY, int tileWidth, int tileHeight, int originX,
                             int originY, int viewOffsetX, int viewOffsetY, int& x, int& y, int& scale) {
    KWindow* window = map ? map->window : nullptr;
    SpriteStore* store = window ? window->GetSpriteStore() : nullptr;
    if (!store || (r.kind != AnimationRecord::Effect && r.kind != AnimationRecord::Missile))
        return nullptr;
    int64_t elapsed = std::max(r.Elapsed(Now()), 0);
    int n = Phases(r.id);
    int64_t sprite = 0;
    if (r.kind == AnimationRecord::Effect) {
        x = (r.x - originX) * tileWidth - viewOffsetX + baseX;
        y = (r.y - originY) * tileHeight - viewOffsetY + baseY;
        // With 400 ms and n = 3 a phase lasts 100 ms, so 250 ms in shows phase 2. At 400 the
        // quotient is 4, which the clamp brings back to 3.
        int64_t phaseLength = r.duration / (n + 1);
        // A record too short for its phases shows the last one.
        int64_t frame = phaseLength > 0 ? elapsed / phaseLength : n;
        sprite = int64_t{r.id} + std::clamp<int64_t>(frame, 0, n);
    } else {
        const ItemType* type = Type(r.id);
        // 4 is right, 2 left, 3 up and 1 down. A sideways offset wins, so a diagonal flight uses a
        // sideways set.
        int direction = r.targetX > r.x ? 4 : r.targetX < r.x ? 2 : r.targetY < r.y ? 3 : 1;
        if (r.angle != AnimationRecord::NotRotated)
            direction = 4;
        if (type && type->HasFlag(ItemFlag::OneFrameSetMissile)) {
            direction = 1;
            // Written into the record itself, so Render, which reads the angle after this call,
            // draws the picture unturned.
            r.angle = AnimationRecord::NotRotated;
        }
        // A missile onto its own square has no flight: it stands at its target.
        double f = r.duration > 0 ? double(std::min<int64_t>(elapsed, r.duration)) / r.duration : 1.0;
        // The launch offset is taken off here and given back in proportion to f, so at f = 1 it
        // cancels out and the missile is exactly on its target square.
        int x0 = (r.x - originX) * tileWidth - r.launchX - viewOffsetX + baseX;
        int y0 = (r.y - originY) * tileHeight - r.launchY - viewOffsetY + baseY;
        x = x0 + static_cast<int>((double(r.targetX - r.x) * tileWidth + r.launchX) * f);
        y = y0 + static_cast<int>((double(r.targetY - r.y) * tileHeight + r.launchY) * f);
        int64_t frame = std::clamp<int64_t>(elapsed / MissileFrameMs, 0, n);
        // Each direction has n + 1 consecutive sprites: with n = 1, direction 3 and frame 1 this
        // is id + 2 * 2 + 1 = id + 5.
        sprite = int64_t{r.id} + int64_t{n + 1} * (direction - 1) + frame;
    }
    if (sprite < 0 || sprite > SpriteStore::MaxSpriteId)
        return nullptr;
    Texture* texture = store->GetTexture(static_cast<unsigned>(sprite));
    if (!texture)
        return nullptr;
    // Larger sprites extend up and left: one 64 pixels wide gets scale 2 and moves one tile each
    // way, so its lower right tile covers the square.
    scale = std::max(texture->width / TileSize, 1);
    x -= tileWidth * (scale - 1);
    y -= tileHeight * (scale - 1);
    return texture;
}

void Animation::Render(int floor, bool draw) {
    if (!map)
        return;
    KGraphics* graphics = map->window ? map->window->GetGraphics() : nullptr;
    bool unscaled = map->tileWidth == TileSize && map->tileHeight == TileSize;
    int baseX = unscaled ? map->viewX : 0;
    int baseY = unscaled ? map->viewY : 0;
    LocalPlayer& player = map->GetLocalPlayer();
    int originX = player.GetOriginX();
    int originY = player.GetOriginY();
    uint32_t now = Now();
    followUps.clear();
    for (size_t i = 0; i < records.size();) {
        AnimationRecord& r = records[i];
        // Records of other floors are passed over before the expiry test, so a finished missile
        // there still leaves its follow-up when its floor is next rendered.
        if (!Started(r, now) || r.z != floor) {
            ++i;
            continue;
        }
        if (Finished(r, now)) {
            if (r.followUpId != 0)
                followUps.push_back(r);
            if (r.kind == AnimationRecord::UseAnimation)
                --useAnimations;
            // From here r may name another record, so its fields are read above. i stays put
            // because the next record now has this index.
            records.erase(i);
            continue;
        }
        int x = 0, y = 0, scale = 1;
        Texture* texture = nullptr;
        if (draw && graphics && r.Elapsed(now) <= r.duration)
            texture = GetFrame(r, baseX, baseY, TileSize, TileSize, originX, originY, map->viewOffsetX,
                               map->viewOffsetY, x, y, scale);
        int opacity = std::clamp(r.byPlayer ? map->settings.playerAnimationOpacity
                                            : map->settings.creatureAnimationOpacity,
                                 0, 255);
        if (texture && opacity > 0) {
            // Scale 4 made GetFrame move such a sprite 96 pixels left and up; this reduces the
            // shift to 80.
            if (texture->width == LargeSprite && texture->height == LargeSprite) {
                x += LargeSpriteShift;
                y += LargeSpriteShift;
            }
            bool rotate = r.angle != AnimationRecord::NotRotated;
            graphics->SetColor(static_cast<uint32_t>(opacity) << 24 | 0xffffff);
            graphics->DrawSprite(texture, x, y, scale * TileSize, scale * TileSize, 0, 0, 0, 0, 0, 0,
                                 rotate ? r.angle : 0, rotate);
            graphics->SetColor(OpaqueWhite);
        }
        ++i;
    }
    // Appended only after the walk: in a full ring an append drops the oldest record, which would
    // shift the indexes under the loop. Starting at now, not at the landing time, lets an effect
    // play whole even if its floor went unrendered for a while.
    for (const AnimationRecord& missile : followUps) {
        auto id = static_cast<uint32_t>(missile.followUpId);
        int phases = Phases(id);
        AnimationRecord& r = Append(AnimationRecord::Effect);
        r.id = id;
        r.x = missile.targetX, r.y = missile.targetY, r.z = floor;
        r.start = now;
        r.duration = Type(id) && phases > ShortCyclePhases ? CycleLength(phases) : EffectMs;
        r.byPlayer = missile.byPlayer;
    }
}

int Animation::GetUseAnimationSprite(Position position, int itemId) {
    // Asked for every item drawn: with no use animation running, neither the clock nor the list.
    if (useAnimations == 0)
        return 0;
    uint32_t now = Now();
    // Sweeps all floors, and drops a record at exactly its end, where Finished would still keep
    // it. The number removed keeps the counter equal to the use animations left in the list.
    useAnimations -= records.erase_if([now](const AnimationRecord& r) {
        return r.kind == AnimationRecord::UseAnimation && r.Elapsed(now) >= int64_t{r.duration} + r.hold;
    });
    for (const AnimationRecord& r : records) {
        if (r.kind != AnimationRecord::UseAnimation || r.id != static_cast<uint32_t>(itemId) || !Started(r, now) ||
            !(Position{r.x, r.y, r.z} == position))
            continue;
        const ItemType* used = Type(itemId);
        return used ? Thing::GetSpriteIndex(used->useAnimationItem, 1, nullptr) : 0;
    }
    return 0;
}

// Counts records of each kind, including ended ones not yet dropped. A missile is found at its
// source square, not its target.
bool Animation::HasAnimationAt(Position position, int itemId) const {
    return std::any_of(records.begin(), records.end(), [&](const AnimationRecord& r) {
        return r.id == static_cast<uint32_t>(itemId) && Position{r.x, r.y, r.z} == position;
    });
}

void Animation::DrawAnimatedItem(KWindow* window, int itemId, int x, int y) {
    SpriteStore* store = window ? window->GetSpriteStore() : nullptr;
    KGraphics* graphics = window ? window->GetGraphics() : nullptr;
    if (!store || !graphics)
        return;
    int n = Phases(itemId);
    int phase = 0;
    if (n > 0) {
        // The phase comes from the shared clock, not a record, so equal items move in step. With n
        // = 11 the cycle is 800 and a phase 66 ms; at 799 the quotient is 12, hence the clamp to
        // 11.
        int cycle = CycleLength(n);
        int phaseLength = std::max(cycle / (n + 1), 1);
        phase = std::clamp(static_cast<int>(Now() % cycle / phaseLength), 0, n);
    }
    int64_t sprite = int64_t{itemId} + phase;
    if (sprite < 0 || sprite > SpriteStore::MaxSpriteId)
        return;
    if (Texture* texture = store->GetTexture(static_cast<unsigned>(sprite)))
        graphics->DrawSprite(texture, x, y);
}
