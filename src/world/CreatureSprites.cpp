// The sprites of a creature:
//   the three caches (walking, idle, action) and how they are built from the look
//   the frame shown now, from the clocks and the walk progress
//   drawing at a screen point, with glow, pose frames, tint and highlight
#include "world/Creature.h"

#include "engine/Clock.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/Texture.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"
#include "world/OutfitLooks.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int Directions = 4;
constexpr int TileSize = 32;
// Fallback colour distances of main frames and of pose (second-layer) frames.
constexpr int MainColourDistance = 12;
constexpr int PoseColourDistance = 4;
// Without a pose flag, pose frames are walking entries from here on.
constexpr int PoseEntryBase = 11;
constexpr int PoseShift = 12;
constexpr int PoseElevationDrop = 2;
constexpr int SlowItemPhaseMs = 300;
constexpr int FastItemPhaseMs = 150;
// A preview takes a step on the spot every second.
constexpr uint64_t SpotStepMs = 1000;
constexpr double GlowPeriod = 400.0;
constexpr double PulsePeriod = 200.0;
constexpr int HighlightAlpha = 200;
constexpr uint32_t OpaqueWhite = 0xffffffff;
constexpr uint32_t OpaqueBlack = 0xff000000;
constexpr const char* RadioactiveName = "Radioactive Creep";
constexpr int RadioactiveSwing = 155;
constexpr int RadioactiveBase = 100;

int spriteBuilds = 0;
// The number of layer builds DrawSprite may still start. At 0 it skips creatures without layers; a
// negative value sets no limit and is not counted down.
int spriteBuildBudget = -1;

// The item type that animates the look, when the look is one.
const ItemType* ItemLook(int look) {
    // A negative look is turned away before the cast, which would wrap it to a huge id.
    const ItemType* type = look >= 0 ? ItemTypes::GetInstance().Get(static_cast<unsigned>(look)) : nullptr;
    return type && type->HasFlag(ItemFlag::AnimatesCreatureLook) ? type : nullptr;
}

// Milliseconds per phase at a speed in phases per second; never 0.
int64_t PhaseLength(int speed) {
    // The inner bound prevents a division by zero, the outer one keeps speeds above 1000 from
    // giving 0. Speed 8 gives 125 ms.
    return std::max<int64_t>(1, 1000 / std::max(speed, 1));
}

// Sets that agree in all three play the same frames at the same pace, so GetAnimationFrame can run
// the idle set on the walking clock.
bool SameRhythm(const AnimationSet& a, const AnimationSet& b) {
    return a.firstSprite == b.firstSprite && a.frameCount == b.frameCount && a.speed == b.speed;
}

// The corner a picture larger than a square is drawn from: it grows up and left.
int AnchorLarge(int position, int size) {
    // Only whole squares count. Size 64 at position 100 gives 100 - 64 + 32 = 68, so the picture
    // ends where the square does; size 48 stays at 100.
    return size > TileSize ? position - (size / TileSize) * TileSize + TileSize : position;
}

// Maps the sine from -1..1 to 0..peak. A full cycle takes 2 pi times the period, so a period of
// 400 repeats after about 2513 units of time. The clamp comes before the cast because a double
// outside the byte's range has no defined conversion.
uint8_t PulseAlpha(double time, double period, double peak) {
    double value = std::trunc((std::sin(time / period) + 1.0) * 0.5 * peak);
    return static_cast<uint8_t>(std::clamp(value, 0.0, 255.0));
}

KWindow* SpriteWindow() {
    return OutfitLooks::GetInstance()->GetWindow();
}

// Null when there is no window, no store, or the sprite id is negative.
Texture* SpriteTexture(int sprite) {
    KWindow* window = SpriteWindow();
    SpriteStore* store = window ? window->GetSpriteStore() : nullptr;
    return store && sprite >= 0 ? store->GetTexture(static_cast<unsigned>(sprite)) : nullptr;
}

// How the frames of one animation are composed in a coloured cache.
struct FrameColouring {
    const Outfit& outfit;
    const AnimationSet& set;
    int colourDistance;
    // Pose frames show only the layers kept in them.
    bool keptOnly;
};

// Sets the cache's entry to the sprite's picture, composed in the outfit's colours where the cache
// is coloured, with its silhouette.
void SetFrame(SpriteCache& cache, int index, int sprite, const FrameColouring& colouring, int directionIndex) {
    OutfitLooks& looks = *OutfitLooks::GetInstance();
    Texture* mask = looks.GetMaskTexture(sprite);
    // The mask is kept beside either kind of picture, because glow and highlight draw it on its
    // own.
    if (cache.IsColoured())
        cache.SetComposed(index,
                          looks.Compose(colouring.outfit.look, sprite, colouring.colourDistance, directionIndex,
                                        colouring.outfit, colouring.set, colouring.keptOnly),
                          mask);
    else
        cache.Set(index, {SpriteTexture(sprite), mask});
}

} // namespace

int Creature::GetSpriteBuildCount() {
    return spriteBuilds;
}

// Limits only the builds DrawSprite starts; GetSizingTexture builds without asking or lowering the
// budget.
void Creature::SetSpriteBuildBudget(int builds) {
    spriteBuildBudget = builds;
}

// The next draw or size query builds the layers again from the outfit of that moment. A reference
// from GetWalkingFrames must not be kept across this call.
void Creature::ResetSprites() {
    layers.reset();
}

// Never builds: without layers it returns one shared empty cache, so the reference is valid either
// way.
const SpriteCache& Creature::GetWalkingFrames() const {
    static const SpriteCache none;
    return layers ? layers->walkFrames : none;
}

// Frames lie direction by direction in consecutive sprites, so i / frames recovers the direction:
// with 3 frames, entry 7 is frame 1 of direction 2. The shift is added to the direction index
// handed to Compose, not to the sprite or the entry.
void Creature::FillCache(SpriteCache& cache, const AnimationSet& set, int directionShift) {
    // Must come before the frames are set, since SetFrame asks the cache whether it is coloured.
    cache.SetColoured(set.colourLayerSprite != 0);
    // A set that is not there has nothing to show (and its sprite ids name nothing of it).
    if (!set.IsPresent())
        return;
    // Guards only the division below. The loop bound uses the raw count, so a count of 0 fills
    // nothing.
    int frames = std::max(set.frameCount, 1);
    for (int i = 0; i < Directions * set.frameCount && i < SpriteCache::Size; ++i)
        SetFrame(cache, i, set.firstSprite + i, {outfit, set, set.ColourDistance(MainColourDistance), false},
                 i / frames + directionShift);
}

// Lays out all walking frames first, then one pose frame per direction: with 3 frames, entries 0
// to 11 walk and 12 to 15 are poses. DrawSprite computes its entries from this layout, so the two
// must change together.
void Creature::FillWalkingCache(SpriteCache& walkFrames, const OutfitDefinition& look, int frames) {
    const AnimationSet& set = look.walking;
    // An item's phases take the place of the frames; a look animated by an item of one phase
    // keeps its second layer.
    const ItemType* item = ItemLook(outfit.look);
    bool secondLayer = !item || item->phases <= 1;
    int secondSprite = OutfitLooks::GetSecondLayerSprite(outfit.look);
    for (int d = 0; d < Directions; ++d) {
        for (int n = 0; n < frames; ++n) {
            // Serves both as cache index and as sprite offset from the look, whose sprites run in
            // the same order.
            int entry = d * frames + n;
            if (entry >= SpriteCache::Size)
                break;
            SetFrame(walkFrames, entry, outfit.look + entry, {outfit, set, set.ColourDistance(MainColourDistance), false},
                     d);
        }
        int poseEntry = Directions * frames + d;
        if (!secondLayer || poseEntry >= SpriteCache::Size)
            continue;
        SetFrame(walkFrames, poseEntry, secondSprite + d, {outfit, set, set.ColourDistance(PoseColourDistance), true},
                 d);
    }
}

// Fills all three caches aside and moves them in at the end, so layers never points to a
// half-filled set. Needs the outfit to be set already.
void Creature::BuildSpriteLayers() {
    ++spriteBuilds;
    ResetSprites();
    auto built = std::make_unique<SpriteLayers>();
    const OutfitDefinition& look = OutfitLooks::GetDefinition(outfit.look);
    // The walking frame count: a build while an action runs must not take the action's count.
    int frames = look.walking.frameCount;
    // The item stores its phase count minus one: 3 gives 4 frames per direction, the same step
    // DrawSprite uses for item looks.
    if (const ItemType* type = ItemLook(outfit.look); type && type->phases > 1)
        frames = type->phases + 1;
    built->walkFrames.SetColoured(OutfitLooks::IsColouredLook(outfit.look) || look.walking.colourLayerSprite != 0);
    FillWalkingCache(built->walkFrames, look, std::max(frames, 0));
    FillCache(built->idleFrames, look.idle, 0);
    FillCache(built->actionFrames, look.action, 1);
    layers = std::move(built);
}

// Prefers the first idle frame and falls back to the first walking frame. The result can be null,
// which the size getters turn into 0.
const Texture* Creature::GetSizingTexture() {
    if (!layers)
        BuildSpriteLayers();
    const SpriteLayers& built = *layers;
    return built.idleFrames.HasFirstTexture() ? built.idleFrames.Get(0).texture : built.walkFrames.Get(0).texture;
}

// Like the other size getters, this may cost a full build when the layers are missing.
int Creature::GetSpriteWidth() {
    const Texture* t = GetSizingTexture();
    return t ? t->width : 0;
}

int Creature::GetSpriteHeight() {
    const Texture* t = GetSizingTexture();
    return t ? t->height : 0;
}

int Creature::GetSpriteTextureWidth() {
    const Texture* t = GetSizingTexture();
    return t ? t->extentX : 0;
}

int Creature::GetSpriteTextureHeight() {
    const Texture* t = GetSizingTexture();
    return t ? t->extentY : 0;
}

// Composes the look's first walking sprite directly, so it needs no layers and leaves the build
// count and budget alone.
std::shared_ptr<Texture> Creature::GetOutfitTexture() {
    const OutfitDefinition& look = OutfitLooks::GetDefinition(outfit.look);
    return OutfitLooks::GetInstance()->Compose(outfit.look, outfit.look,
                                               look.walking.ColourDistance(MainColourDistance), 0, outfit,
                                               look.walking, false);
}

std::pair<float, float> Creature::GetMissileOrigin() const {
    return OutfitLooks::GetInstance()->GetMissileOrigin(outfit.look, direction);
}

// Calling it during a running action starts that action over. The start time is not cleared at the
// end; IsActionAnimating compares it with the clock instead.
void Creature::StartActionAnimation() {
    if (OutfitLooks::HasAction(outfit.look))
        actionStart = KWindow::GetTimeMs();
}

bool Creature::IsActionAnimating() const {
    // A start time of 0 means that no action was started.
    if (actionStart == 0)
        return false;
    const AnimationSet& action = OutfitLooks::GetDefinition(outfit.look).action;
    if (!action.IsPresent())
        return false;
    // The delay counts as extra phases: 6 frames and 2 delay phases at speed 8 last 8 * 125 = 1000
    // ms. A negative sum is raised to 0 before the cast to unsigned, which would otherwise make it
    // huge.
    int64_t phases = int64_t{action.frameCount} + action.delayPhases;
    return KWindow::GetTimeMs() < actionStart + static_cast<uint64_t>(std::max<int64_t>(phases, 0)) *
                                                    static_cast<uint64_t>(PhaseLength(action.speed));
}

// The order is action, then idle, then walking. The action's count includes its delay phases, so
// it is not the step of the action cache, for which DrawSprite uses frameCount alone.
int Creature::GetFramesPerDirection() const {
    const OutfitDefinition& look = OutfitLooks::GetDefinition(outfit.look);
    bool action = IsActionAnimating();
    if (layers && layers->idleFrames.HasFirstTexture() && !stepProxy && !action)
        return look.idle.frameCount;
    if (action)
        return look.action.frameCount + look.action.delayPhases;
    return look.walking.frameCount;
}

// Returns a frame within one direction. A running action wins, then the idle set; a walk of three
// frames follows the step's progress, and other walks follow the clock.
int Creature::GetAnimationFrame() const {
    const OutfitDefinition& look = OutfitLooks::GetDefinition(outfit.look);
    int64_t now = static_cast<int64_t>(KWindow::GetTimeMs());
    auto walkingClockFrame = [&] {
        int64_t frames = std::max(look.walking.frameCount, 1);
        // A clock start later than now counts as no time passed, which keeps the frame from going
        // negative.
        int64_t elapsed = std::max<int64_t>(now - static_cast<int64_t>(walkClockStart), 0);
        return static_cast<int>(elapsed / PhaseLength(look.walking.speed) % frames);
    };
    if (IsActionAnimating()) {
        const AnimationSet& action = look.action;
        int64_t length = PhaseLength(action.speed);
        int64_t elapsed = now - static_cast<int64_t>(actionStart);
        // Frame 0 is held through the delay. With 2 delay phases at speed 8 that is 250 ms, so 700
        // ms after the start gives (700 - 250) / 125 = frame 3.
        int64_t delay = int64_t{action.delayPhases} * length;
        if (elapsed < delay)
            return 0;
        return static_cast<int>((elapsed - delay) / length % std::max(action.frameCount, 1));
    }
    if (layers && layers->idleFrames.HasFirstTexture() && !stepProxy && look.idle.IsPresent()) {
        if (SameRhythm(look.idle, look.walking) && walkClockStart != 0)
            return walkingClockFrame();
        // Runs on the common clock with no start of its own, so creatures with the same idle set
        // move in step.
        return static_cast<int>(now / PhaseLength(look.idle.speed) % look.idle.frameCount);
    }
    // Frame 0 is the standing picture, shown once the step is done. The quarters of a step show
    // frames 1, 2, 1, 2; progress 0.6 lies in the third and gives 1.
    if (look.walking.frameCount == 3) {
        float p = walkProgress;
        if (p >= 1.0f)
            return 0;
        return (p < 0.25f || (p >= 0.5f && p < 0.75f)) ? 1 : 2;
    }
    // Walks of other lengths move only while there is a step proxy and a clock start.
    if (!stepProxy || walkClockStart == 0)
        return 0;
    return walkingClockFrame();
}

void Creature::WalkOnTheSpot() {
    // The progress runs from 0 to 0.999 and never reaches 1, so a look of three frames keeps
    // stepping instead of showing its standing frame.
    walkProgress = static_cast<float>(KWindow::GetTimeMs() % SpotStepMs) / static_cast<float>(SpotStepMs);
    Touch();
}

void Creature::Draw(int x, int y, int pose, bool anchorLarge, bool noLookOffset, bool highlight) {
    // A step proxy is drawn as the walker it stands for.
    Creature* drawn = this;
    // An empty name marks a proxy. The loop follows the owners to the first named creature, and
    // nothing is drawn if it ends at null.
    while (drawn && drawn->name.empty())
        drawn = drawn->proxyOwner;
    if (drawn)
        drawn->DrawSprite(x, y, pose, anchorLarge, noLookOffset, highlight);
}

// Builds the layers if the budget allows, picks one cache entry, then draws glow, body and
// highlight in that order. Each coloured stage sets the draw colour back to white, so the next
// draw is not tinted.
void Creature::DrawSprite(int x, int y, int pose, bool anchorLarge, bool noLookOffset, bool highlight) {
    KWindow* window = SpriteWindow();
    KGraphics* graphics = window ? window->GetGraphics() : nullptr;
    if (!graphics)
        return;
    if (!layers) {
        // The creature is left out of this draw and appears in a later one, once the budget is
        // raised or its layers were built elsewhere.
        if (spriteBuildBudget == 0)
            return;
        if (spriteBuildBudget > 0)
            --spriteBuildBudget;
        BuildSpriteLayers();
    }
    const OutfitDefinition& look = OutfitLooks::GetDefinition(outfit.look);
    // There are frames for four directions only, so the diagonals 5 and 6 use west, 7 and 8 east.
    int facing = direction == 5 || direction == 6 ? DirectionWest : direction == 7 || direction == 8 ? DirectionEast
                                                                                                    : direction;
    // Directions count from 1, cache rows from 0.
    int i = facing - 1;
    int frames = GetFramesPerDirection();
    int frame = GetAnimationFrame();
    int entry = i * frames + frame;
    // Poses count from 1. A look without idle frames shows its pose only on frame 0, so the pose
    // goes away while it steps.
    if (pose > 0 && (frame == 0 || look.idle.frameCount > 0)) {
        // With the flag, poses follow the walking frames: 4 frames per direction put pose 1 at 1 -
        // 1 + 16 = 16. Without it, pose 1 is entry 12, the place after a walk of three frames.
        entry = look.poseFlag ? pose - 1 + Directions * frames : pose + PoseEntryBase;
        x += PoseShift;
        y += PoseShift;
        elevationLevel -= PoseElevationDrop;
    }
    // An item look replaces the entry chosen above, pose included. A phases value of 3 gives 4
    // phases of 150 ms: tick 1000 is 6 % 4 = phase 2. Values 0 and 1 both alternate between two
    // entries every 300 ms.
    if (const ItemType* type = ItemLook(outfit.look)) {
        int phases = std::max(type->phases + 1, 2);
        int phaseTime = type->phases < 2 ? SlowItemPhaseMs : FastItemPhaseMs;
        entry = static_cast<int>(static_cast<uint32_t>(KWindow::GetTicks()) / phaseTime % phases) + i * phases;
    }
    bool action = IsActionAnimating();
    const SpriteLayers& built = *layers;
    SpriteCacheEntry chosen;
    // A pose of a flagged look passes over the idle frames, because pose frames are kept in the
    // walking cache.
    if (look.idle.IsPresent() && built.idleFrames.HasFirstTexture() && !stepProxy && !action &&
        !(pose > 0 && look.poseFlag))
        chosen = built.idleFrames.Get(frame + i * look.idle.frameCount);
    else if (look.action.IsPresent() && action)
        chosen = built.actionFrames.Get(frame + i * look.action.frameCount);
    else
        chosen = built.walkFrames.Get(entry);
    if (!chosen.texture)
        return;
    if (!noLookOffset) {
        x += OutfitLooks::GetDrawOffsetX(outfit.look);
        y += OutfitLooks::GetDrawOffsetY(outfit.look);
    }
    Texture* mask = chosen.mask;
    // Four copies of the mask, each moved by glowSize to one side, are drawn before the body,
    // which then covers the middle and leaves a rim. The mask is anchored as a large picture
    // whatever anchorLarge says.
    if (mask && glowOn) {
        int maskX = AnchorLarge(x, mask->width);
        int maskY = AnchorLarge(y, mask->height);
        Color glow = glowColour;
        // The glow colour's own alpha is the peak of the pulse.
        glow.alpha = PulseAlpha(KWindow::GetTicks(), GlowPeriod, glowColour.alpha);
        graphics->SetColor(glow.Value());
        graphics->DrawSprite(mask, maskX - glowSize, maskY);
        graphics->DrawSprite(mask, maskX + glowSize, maskY);
        graphics->DrawSprite(mask, maskX, maskY - glowSize);
        graphics->DrawSprite(mask, maskX, maskY + glowSize);
        graphics->SetColor(OpaqueWhite);
    }
    Texture* texture = chosen.texture;
    // Without large anchoring, noLookOffset lines the picture up with the far edge of its extent:
    // width 40 in extent 64 at position 100 starts at 124 and ends at 164. Otherwise the position
    // is used as it is.
    auto place = [&](int position, int size, int extent) {
        if (anchorLarge)
            return AnchorLarge(position, size);
        return noLookOffset ? position + extent - size : position;
    };
    int spriteX = place(x, texture->width, texture->extentX);
    int spriteY = place(y, texture->height, texture->extentY);
    bool tinted = silhouette || name == RadioactiveName;
    // The silhouette wins over the pulsing tint.
    if (silhouette) {
        graphics->SetColor(OpaqueBlack);
    } else if (tinted) {
        // Swings between 100 and 255: the swing of 155 plus the base just fits a colour channel.
        int v = PulseAlpha(KWindow::GetTicks(), PulsePeriod, RadioactiveSwing) + RadioactiveBase;
        graphics->SetColor(Color(v, v, 0, 255).Value());
    }
    graphics->DrawSprite(texture, spriteX, spriteY);
    if (tinted)
        graphics->SetColor(OpaqueWhite);
    if (highlight && mask) {
        graphics->SetColor(Color(255, 255, 255, PulseAlpha(Clock::Now(), PulsePeriod, HighlightAlpha)).Value());
        // A mask smaller than the picture is moved so that their lower right corners meet: a 32
        // wide mask on a 64 wide picture moves 32 right.
        int dx = mask->width < texture->width ? texture->width - mask->width : 0;
        int dy = mask->height < texture->height ? texture->height - mask->height : 0;
        graphics->DrawSprite(mask, spriteX + dx, spriteY + dy);
        graphics->SetColor(OpaqueWhite);
    }
}
