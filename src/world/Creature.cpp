#include "world/Creature.h"

#include "engine/KWindow.h"
#include "world/LocalPlayer.h"
#include "world/Map.h"
#include "world/Tile.h"

#include <algorithm>
#include <cmath>

namespace {

// A diagonal step lasts this much longer with smooth side steps.
constexpr float DiagonalSlowdown = 2.5f;
constexpr int NormalGroundSpeed = 100;

} // namespace

Creature::Creature() : Thing(Unclocked{}) {}

Creature::~Creature() {
    if (map)
        map->TouchCreatures();
}

void Creature::MakeNew() {
    Recycle(0);
    static_cast<CreatureFigures&>(*this) = CreatureFigures{};
    static_cast<CreatureMotion&>(*this) = CreatureMotion{};
    layers.reset();
    name.clear();
    stepProxy.reset();
    spareProxy.reset();
}

void Creature::SetPosition(Position value) {
    Thing::SetPosition(value);
    Touch();
}

void Creature::Touch() {
    if (map)
        map->TouchCreatures();
}

bool Creature::IsOwnCreature() const {
    return map && map->GetLocalPlayer().GetCreature() == this;
}

float Creature::GetHealthFraction() const {
    if (maxHealth <= 0)
        return 0.0f;
    return static_cast<float>(std::clamp(static_cast<double>(health) / maxHealth, 0.0, 1.0));
}

int Creature::GetHealthPercent() const {
    if (maxHealth <= 0)
        return 0;
    double percent = std::trunc(static_cast<double>(health) / maxHealth * 100.0);
    return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

void Creature::SetOutfit(const Outfit& value) {
    if (value == outfit)
        return;
    outfit = value;
    ResetSprites();
}

void Creature::SetDirection(int value) {
    if (!IsDirection(value))
        return;
    direction = value;
    Touch();
}

void Creature::SetCreatureFlags(uint32_t value) {
    creatureFlags = value;
    Touch();
}

void Creature::SetSpeed(float value) {
    speed = std::max(1.0f, value);
}

bool Creature::CanStep(int stepDirection) const {
    if (!map)
        return false;
    Position first = Map::StepPosition(position, stepDirection, false);
    Position second = Map::StepPosition(first, stepDirection, false);
    Tile* target = map->GetTile(first);
    if (!target)
        return false;
    bool passThrough = IsOwnCreature() && map->GetLocalPlayer().passThrough;
    if (walkThroughLevel < GameMasterLevel && target->IsBlocking(true, passThrough))
        return false;
    Tile* beyond = map->GetTile(second);
    return !(beyond && beyond->HasStepBlocker() && target->HasCreatures());
}

inline void Creature::PlaceStepProxy(Position square, Tile& tile, bool onTile) {
    if (!stepProxy)
        stepProxy = spareProxy ? std::move(spareProxy) : map->TakeStepProxy();
    Creature& proxy = *stepProxy;
    proxy.Renew();
    proxy.elevationLevel = 0;
    proxy.id = id;
    proxy.direction = direction;
    proxy.creatureFlags = creatureFlags;
    proxy.position = square;
    proxy.idle = false;
    proxy.walkProgress = 0;
    proxy.proxyOwner = this;
    proxy.map = map;
    if (onTile)
        tile.AddCreatureRef(ThingRef(&proxy));
}

void Creature::StartWalk() {
    if (walkProgress < 1.0f || !map)
        return;
    walkProgress = 0;
    idle = false;
    if (stepProxy)
        RemoveStepProxy();
    // The proxy stands on the later of the two squares in drawing order (rows from the top,
    // columns from the left): the square left or the one entered, whose tile is then not looked
    // up again, but for a step across that order (north-east, south-west).
    const Position from = position;
    const Position to = Map::StepPosition(from, direction, false);
    const Position later{std::max(from.x, to.x), std::max(from.y, to.y), to.z};
    Tile* proxyTile = map->GetOrCreateTile(later);
    if (proxyTile)
        PlaceStepProxy(later, *proxyTile);
    // Only the own creature's step can change the floors shown.
    bool own = IsOwnCreature();
    int oldFloor = own ? map->GetFirstVisibleFloor() : 0;
    Tile* fromTile = proxyTile && later == from ? proxyTile : map->GetTile(from);
    Tile* toTile = proxyTile && later == to ? proxyTile : map->GetTile(to);
    MoveTo(from, fromTile, to, toTile);
    StampStepStart();
    if (own)
        map->floorFade = map->settings.floorFading ? map->GetFirstVisibleFloor() - oldFloor : 0;
    Touch();
}

void Creature::UpdateWalk(float framesPerSecond) {
    if (walkProgress >= 1.0f) {
        walkProgress = 1.0f;
        if (stepProxy)
            stepProxy->walkProgress = 1.0f;
        if (idle && stepProxy)
            RemoveStepProxy();
        return;
    }
    float squaresPerSecond = speed;
    if (IsDiagonal(direction) && map && map->settings.smoothSidestep)
        squaresPerSecond /= DiagonalSlowdown;
    if (Tile* tile = map ? map->GetTile(position) : nullptr)
        squaresPerSecond = squaresPerSecond * static_cast<float>(std::max(tile->GetGroundSpeed(), 1)) / NormalGroundSpeed;
    squaresPerSecond /= SpeedPerSquare;
    if (map && map->settings.timerMovement) {
        uint64_t now = KWindow::GetTimeMs();
        float seconds = now > stepStart ? static_cast<float>(now - stepStart) / 1000.0f : 0.0f;
        walkProgress = seconds * squaresPerSecond;
    } else {
        walkProgress += squaresPerSecond / std::max(framesPerSecond, 1.0f);
    }
    if (walkProgress >= 1.0f) {
        walkProgress = 1.0f;
        if (idle && stepProxy)
            RemoveStepProxy();
    }
    if (stepProxy)
        stepProxy->walkProgress = walkProgress;
    Touch();
}

void Creature::StopWalk() {
    if (idle)
        return;
    if (IsOwnCreature())
        map->RemoveFarCreatures();
    idle = true;
}

void Creature::FinishStep() {
    // Also a step without a proxy, whose square lay off the window: left unfinished, it would
    // hold off the next step.
    idle = true;
    walkProgress = 1.0f;
    RemoveStepProxy();
    Touch();
}

void Creature::TakeOwnServerStep(int stepDirection) {
    if (IsSettled()) {
        WalkOneSquare(stepDirection);
    } else if (idle) {
        FinishStep();
        WalkOneSquare(stepDirection);
    } else {
        // The server's step comes first; the step the client began on its own is then taken
        // again from the new square.
        int ownDirection = direction;
        UndoStep();
        WalkOneSquare(stepDirection);
        FinishStep();
        SetDirection(ownDirection);
        StartWalk();
    }
}

void Creature::TakeServerStep(int stepDirection) {
    if (!IsDirection(stepDirection))
        return;
    if (!map) {
        FinishStep();
        WalkOneSquare(stepDirection);
        return;
    }
    if (map->GetLocalPlayer().FindCreature() == this) {
        TakeOwnServerStep(stepDirection);
        return;
    }
    // No other creature's step moves the window, so one origin serves every square, and each
    // square's tile is looked up once: the proxy stands on the later of the two squares in
    // drawing order, as in StartWalk, and the last step's proxy mostly on one of them.
    const Map::Squares squares(*map);
    const DirectionDelta delta = GetDirectionDelta(stepDirection);
    const Position from = position;
    const Position to{from.x + delta.dx, from.y + delta.dy, from.z};
    const Position later{from.x + std::max(delta.dx, 0), from.y + std::max(delta.dy, 0), from.z};
    // The later square is the one entered on a step south or east, the one left north or west.
    const bool laterIsFrom = delta.dx <= 0 && delta.dy <= 0;
    const bool laterIsTo = delta.dx >= 0 && delta.dy >= 0;
    Tile* proxyTile = squares.GetOrCreateTile(later);
    Tile* fromTile = laterIsFrom ? proxyTile : squares.GetTile(from);
    Tile* toTile = laterIsTo ? proxyTile : squares.GetTile(to);
    const ThingRef walker(this);
    // The last step's proxy and the walker leave their squares, and the new proxy and the walker
    // arrive, in this order on each square; two on one square at once. The last proxy serves as
    // the new one.
    if (stepProxy) {
        const Position last = stepProxy->position;
        Tile* lastTile = last == from ? fromTile : last == to ? toTile : squares.GetTile(last);
        const ThingRef lastProxy(stepProxy.get());
        if (lastTile == fromTile && fromTile && proxyTile != fromTile) {
            fromTile->RemoveCreatureRefs(lastProxy, walker);
            fromTile = nullptr;
        } else if (lastTile) {
            lastTile->RemoveCreatureRef(lastProxy);
        }
        if (!proxyTile)
            ParkStepProxy();
    }
    direction = stepDirection;
    if (proxyTile)
        PlaceStepProxy(later, *proxyTile, proxyTile != toTile);
    if (fromTile)
        fromTile->RemoveCreatureRef(walker);
    if (toTile && toTile == proxyTile)
        toTile->AddCreatureRefs(walker, ThingRef(stepProxy.get()));
    else if (toTile)
        toTile->AddCreatureRef(walker);
    position = to;
    walkProgress = 0;
    idle = true;
    StampStepStart();
    map->TouchCreatures();
}

void Creature::StampStepStart() {
    uint64_t now = KWindow::GetTimeMs();
    if (walkClockStart == 0)
        walkClockStart = now;
    stepStart = now;
    if (IsDiagonal(direction))
        diagonalStepTime = static_cast<uint32_t>(now);
}

void Creature::UndoStep() {
    MoveTo(position, Map::StepPosition(position, direction, true));
    idle = true;
    walkProgress = 1.0f;
    RemoveStepProxy();
}

void Creature::MoveTo(Position from, Position to) {
    if (map)
        MoveTo(from, map->GetTile(from), to, map->GetTile(to));
    else
        SetPosition(to);
}

void Creature::MoveTo(Position from, Tile* fromTile, Position to, Tile* toTile) {
    if (fromTile)
        fromTile->RemoveCreature(this);
    if (toTile)
        toTile->AddThing(this);
    SetPosition(to);
    if (IsOwnCreature()) {
        map->ShiftTiles(from.x - to.x, from.y - to.y);
        map->RefreshLightSources();
    }
}

void Creature::RemoveStepProxy() {
    if (!stepProxy)
        return;
    if (Tile* tile = map ? map->GetTile(stepProxy->position) : nullptr)
        tile->RemoveCreature(stepProxy.get());
    ParkStepProxy();
    Touch();
}

std::unique_ptr<Creature> Creature::ReleaseProxies() {
    if (stepProxy)
        ParkStepProxy();
    return std::move(spareProxy);
}

void Creature::EnsureProxyOnTile() {
    if (!stepProxy || !map)
        return;
    Tile* tile = map->GetTile(stepProxy->position);
    if (tile && !tile->HasCreature(stepProxy.get()))
        tile->AddThing(stepProxy.get());
}

void Creature::GetWalkOffset(int& dx, int& dy, int tileSize) const {
    if (!IsDirection(direction))
        return;
    DirectionDelta delta = GetDirectionDelta(direction);
    float size = static_cast<float>(tileSize);
    auto axis = [&](int sign) {
        if (sign > 0)
            return static_cast<int>(size * walkProgress - size);
        if (sign < 0)
            return static_cast<int>(size - size * walkProgress - (IsStepProxy() ? size : 0.0f));
        return 0;
    };
    dx = axis(delta.dx);
    dy = axis(delta.dy);
}

bool Creature::IsPrisonCreature() const {
    return name == "Prison Orc" || name == "Prison Dragon";
}
