#pragma once
#include "engine/Color.h"
#include "world/Outfit.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

class CompositionCache;
class KWindow;
class SpriteMaskCache;
struct Image;
struct Texture;

// One extra layer of an animation set, shown when its bit of the outfit's layer mask is set.
struct OutfitLayer {
    struct Alternative {
        int32_t maskBit = -1; // -1 = none
        int32_t sprite = 0;
    };
    int32_t sprite = 0;     // first sprite of the layer; 0 = none
    int32_t frameCount = 0; // frames per direction; 0 = as many as the set
    int32_t maskSprite = 0; // above 0: the layer has colour-mask frames (at the colour distance)
    uint8_t behind = 0;
    uint8_t kept = 1; // drawn also in pose frames
    uint8_t tint = 1; // transparent mask pixels shade the layer with its tint colour
    uint8_t exclusive = 0; // may not be worn together with another exclusive layer of the set
    std::array<Alternative, 4> alternatives{};
};

// The frames of one animation of a look: frameCount frames per direction, direction after
// direction (south, west, north, east), from firstSprite on.
struct AnimationSet {
    int32_t firstSprite = 0;
    int32_t frameCount = 3;
    int32_t speed = 15;            // phases per second
    int32_t colourLayerSprite = 0; // first colour-mask frame; 0 = none
    int32_t delayPhases = 0;
    std::array<int32_t, 8> variantSprites{}; // for variants 1 to 8; 0 = none
    std::array<OutfitLayer, 8> layers{};

    // First sprite, frame count and speed are all at least 1.
    bool IsPresent() const { return firstSprite >= 1 && frameCount >= 1 && speed >= 1; }
    // The colour distance that composing this set's frames uses: colour-layer sprite minus first
    // sprite when both are set, else the fallback (12 for main frames, 4 for pose frames).
    int ColourDistance(int fallback) const;
};

struct OutfitDefinition {
    AnimationSet walking;
    AnimationSet idle;
    AnimationSet action;
    uint8_t poseFlag = 0;
};

// An extra layer chosen for one composition.
struct LayerSlot {
    static constexpr uint8_t HasMask = 1;
    static constexpr uint8_t TintColour1 = 2; // else the tint is opaque white
    static constexpr uint8_t ShadeUnmasked = 4;
    static constexpr uint8_t Behind = 8;
    int32_t sprite = 0; // 0 = empty
    uint8_t flags = 0;

    bool operator==(const LayerSlot&) const = default;
};
using LayerSlots = std::array<LayerSlot, 8>;

// What one composition draws, chosen from the look, the frame and the outfit: the sprite ids
// (0 = none) and the colours, all palette reads already made.
struct CompositionPlan {
    int32_t secondSprite = 0;
    int32_t thirdSprite = 0;
    int32_t variantSprite = 0;
    LayerSlots slots{};
    uint32_t skinColour = 0;
    std::array<uint32_t, 5> colours{}; // outfit colours 1 to 5, 0xAABBGGRR

    bool operator==(const CompositionPlan&) const = default;
};

// The pictures of one composition (null = takes no part); pixels as sprites store them.
struct CompositionImages {
    const Image* frame = nullptr;
    const Image* frameMask = nullptr;
    const Image* second = nullptr;
    const Image* third = nullptr;
    const Image* variant = nullptr;
    std::array<const Image*, 8> layers{};
    std::array<const Image*, 8> layerMasks{};
};

// The outfit looks: the colour palette, the look definitions and per-look tables, and the
// composition of the coloured picture of one outfit frame. One instance serves the client
// (GetInstance); composing reads the sprites of the window given with SetWindow. Composition
// runs when a creature's or a preview's pictures are built, never per frame; every picture it
// makes is counted (GetCompositionCount) so that tests can tell. A picture still held by anyone
// is handed out again for the same frame of the same outfit rather than made anew.
class OutfitLooks {
public:
    static constexpr int PaletteSize = 136;
    static constexpr int OutfitColours = 128; // entries 0 to 127; 128 to 133 are skin colours
    static constexpr int FirstSkinColour = 128;
    static constexpr int LastSkinColour = 133;

    static OutfitLooks* GetInstance();

    OutfitLooks();
    ~OutfitLooks();
    OutfitLooks(const OutfitLooks&) = delete;
    OutfitLooks& operator=(const OutfitLooks&) = delete;

    // The window whose sprite store composition reads (null: none, Compose gives null). Makes a
    // new opaque white mask cache for it and forgets the pictures composed from the last one.
    void SetWindow(KWindow* window);
    KWindow* GetWindow() const { return window; }

    // Palette entry of an index from a server or the login service: indexes outside the palette
    // (below 0 or from 136 on) give entry 0, never a read outside it.
    uint32_t GetPaletteColour(int index) const;
    const std::array<uint32_t, PaletteSize>& GetPalette() const { return palette; }

    // The look's definition, or the empty one (no set present) for a look without an entry; kept
    // for the whole run.
    static const OutfitDefinition& GetDefinition(int look);
    // Whether the look's definition has an action set: an attack asks it each time.
    static bool HasAction(int look);

    // The composed picture of one frame, shared with every other holder of the same composition,
    // or null when the frame sprite has no image or no window is set. directionIndex: 0 south,
    // 1 west, 2 north, 3 east; the set is the one the frame belongs to; keptOnly drops layers that
    // pose frames do not show.
    std::shared_ptr<Texture> Compose(int look, int frameSprite, int colourDistance, int directionIndex, const Outfit& outfit,
                     const AnimationSet& set, bool keptOnly);
    // The choice part of Compose: which sprites and colours take part. Also stored as the slots.
    CompositionPlan Plan(int look, int frameSprite, int directionIndex, const Outfit& outfit,
                         const AnimationSet& set, bool keptOnly) const;
    // The pixel work of Compose with the sprites of the plan, a new picture; counted.
    std::shared_ptr<Texture> ComposeImage(int frameSprite, int colourDistance, int secondValue,
                                          const CompositionPlan& plan);
    // The pixel work on pictures: null when there is no frame picture, else the W x H picture.
    // Without a frame mask, second, third, variant or layer picture it is the frame as it is.
    static std::unique_ptr<Image> ComposePixels(const CompositionImages& images, int secondValue,
                                                const CompositionPlan& plan);
    // Pictures composed (ComposeImage calls) since the instance was made.
    int GetCompositionCount() const { return compositionCount; }

    // The sprite's opaque white silhouette, owned by the looks; null for a missing sprite.
    Texture* GetMaskTexture(int sprite);

    // A layer pixel under its mask pixel: coloured by the mask's role where the mask is visible,
    // else shaded with the slot's tint (or copied); opaque either way.
    static void PaintLayerPixel(Color layer, Color mask, uint8_t flags, const CompositionPlan& plan,
                                Color& out);
    // The colour of a mask role (skin, outfit colours 3, 4, 5 and 1) shading base, where the mask
    // pixel's red, green and blue match one exactly; else base.
    static Color ColourByMask(Color base, Color mask, uint32_t skinColour, uint32_t colour3, uint32_t colour4,
                              uint32_t colour5, uint32_t colour1);
    // The colour scaled by base's red (opaque); opaque black for a black base.
    static Color Shade(Color base, uint32_t colour);

    static int GetDrawOffsetX(int look);
    static int GetDrawOffsetY(int look);
    static bool IsStandardLook(int look);
    static bool IsColouredLook(int look);
    // The south sprite of the look's pose layer.
    static int GetSecondLayerSprite(int look);
    // The launch offset of a missile for the look facing the direction (1 south, 2 west, 3 north,
    // 4 east), one of three chosen at random; (0, 0) for other looks and directions.
    std::pair<float, float> GetMissileOrigin(int look, int direction);
    // A variant the outfit window may send.
    static bool IsLayerIndex(unsigned value) { return value < 7; }
    static bool TintsSecondSprite(int secondValue);

private:
    std::array<uint32_t, PaletteSize> palette;
    std::unique_ptr<SpriteMaskCache> maskCache;
    std::unique_ptr<CompositionCache> compositions;
    KWindow* window = nullptr;
    // The layers the last Compose chose.
    LayerSlots slots{};
    int compositionCount = 0;

    void InitPalette();
    // The definition of a look from the fixed table, built anew; none for a look without an entry.
    static std::optional<OutfitDefinition> MakeDefinition(int look);
};
