// The outfit looks service: palette, definitions and per-look tables are in OutfitLookTables.cpp;
// this file chooses what a composition draws and does its pixel work.
#include "world/OutfitLooks.h"

#include "engine/Image.h"
#include "engine/KWindow.h"
#include "engine/SpriteMaskCache.h"
#include "engine/SpriteStore.h"
#include "engine/Texture.h"
#include "world/CompositionCache.h"

#include <algorithm>

namespace {

constexpr uint32_t OpaqueWhite = 0xFFFFFFFF;
constexpr uint32_t OpaqueBlack = 0xFF000000;
// Layers whose tint stays white instead of taking outfit colour 1.
constexpr int32_t UntintedLayerSprites[] = {12331, 12371};
// The second value whose sprite is drawn as it is instead of shaded with colour 1.
constexpr int32_t UntintedSecondValue = 15739;

// A sprite id computed from outside values; 0 (none) when it cannot name a sprite.
int32_t SpriteId(int64_t id) {
    // The sum arrives in 64 bits, so it is range-checked before it is narrowed and cannot wrap
    // round to a valid id.
    return id >= 1 && id <= int64_t(SpriteStore::MaxSpriteId) ? int32_t(id) : 0;
}

Color PixelAt(const Image* image, int x, int y) {
    // A missing image reads as an empty Color, so callers test alpha instead of the pointer.
    // Coordinates are passed on unchecked: ComposePixels can send negative columns and rows past
    // the height when its pictures differ in size.
    if (!image)
        return {};
    uint8_t b, g, r, a;
    image->GetPixel(x, y, b, g, r, a);
    Color c;
    c.red = r, c.green = g, c.blue = b, c.alpha = a;
    return c;
}

bool RgbIs(Color c, uint8_t r, uint8_t g, uint8_t b) {
    return c.red == r && c.green == g && c.blue == b;
}

} // namespace

int AnimationSet::ColourDistance(int fallback) const {
    // With first sprite 500 and colour layer 512 the distance is 12, so frame 503 has its mask at
    // 515. An unset colour layer would give -500, hence the test on both.
    return firstSprite > 0 && colourLayerSprite > 0 ? colourLayerSprite - firstSprite : fallback;
}

OutfitLooks* OutfitLooks::GetInstance() {
    static OutfitLooks* instance = new OutfitLooks();
    return instance;
}

OutfitLooks::OutfitLooks() : compositions(std::make_unique<CompositionCache>()) {
    palette.fill(OpaqueBlack);
    InitPalette();
}

// Defined here because the header only forward-declares the cache classes, and unique_ptr needs
// them complete to delete them.
OutfitLooks::~OutfitLooks() = default;

void OutfitLooks::SetWindow(KWindow* newWindow) {
    // The mask cache was built for the old window, so it goes before the window changes. The
    // compositions must go too: their key holds sprite ids and colours but no window, so a picture
    // from the old sprite store would still match.
    maskCache.reset();
    compositions->Clear();
    window = newWindow;
    if (window)
        maskCache = std::make_unique<SpriteMaskCache>(*window, OpaqueWhite);
}

uint32_t OutfitLooks::GetPaletteColour(int index) const {
    return index >= 0 && index < PaletteSize ? palette[index] : palette[0];
}

Texture* OutfitLooks::GetMaskTexture(int sprite) {
    return maskCache ? maskCache->GetTexture(sprite) : nullptr;
}

Color OutfitLooks::Shade(Color base, uint32_t colour) {
    if (RgbIs(base, 0, 0, 0))
        return Color::FromValue(OpaqueBlack);
    // Only red is read, as the brightness, so base pixels are expected to be grey. Red 128 with
    // colour 0xFF0064C8 (red 200, green 100, blue 0) gives k of about 0.502 and the result 100,
    // 50, 0; fractions are cut off.
    float k = base.red / 255.0f;
    Color tint = Color::FromValue(colour);
    return Color(int(tint.red * k), int(tint.green * k), int(tint.blue * k), 255);
}

Color OutfitLooks::ColourByMask(Color base, Color mask, uint32_t skinColour, uint32_t colour3,
                                uint32_t colour4, uint32_t colour5, uint32_t colour1) {
    if (RgbIs(mask, 255, 255, 0))
        return Shade(base, skinColour);
    if (RgbIs(mask, 255, 0, 0))
        return Shade(base, colour3);
    if (RgbIs(mask, 0, 255, 0))
        return Shade(base, colour4);
    if (RgbIs(mask, 0, 0, 255))
        return Shade(base, colour5);
    if (RgbIs(mask, 255, 128, 0))
        return Shade(base, colour1);
    // No role matched: the base keeps its own alpha, whereas the shaded results are opaque.
    // PaintLayerPixel therefore sets alpha itself.
    return base;
}

bool OutfitLooks::TintsSecondSprite(int secondValue) {
    return secondValue != UntintedSecondValue;
}

CompositionPlan OutfitLooks::Plan(int look, int frameSprite, int directionIndex, const Outfit& outfit,
                                  const AnimationSet& set, bool keptOnly) const {
    CompositionPlan plan;
    const int32_t colourIndexes[5] = {outfit.colour1, outfit.colour2, outfit.colour3, outfit.colour4,
                                      outfit.colour5};
    for (int i = 0; i < 5; ++i)
        plan.colours[i] = GetPaletteColour(colourIndexes[i]);

    if (IsStandardLook(look)) {
        if (outfit.secondValue != 0)
            plan.secondSprite = SpriteId(int64_t(outfit.secondValue) + directionIndex);
        // Drawn only facing south and east: a third value of 900 gives sprite 900 for south and
        // 901 for east, while west and north leave it 0.
        if (outfit.thirdValue != 0 && directionIndex != 1 && directionIndex != 2)
            plan.thirdSprite = SpriteId(int64_t(outfit.thirdValue) + (directionIndex == 3 ? 1 : 0));
    }

    // A variant from 1 to 8 with a sprite in this set is drawn as a picture. Otherwise it picks a
    // skin colour: 2 reads palette entry 130, and 7 is held at the last one, 133.
    int v = outfit.variant;
    if (v >= 1 && v <= 8 && set.variantSprites[v - 1] != 0) {
        // Variant frames are counted from the look id, not from the set's first sprite: look 1000,
        // frame 1005 and variant sprite 3000 give 3005.
        plan.variantSprite = SpriteId(int64_t(set.variantSprites[v - 1]) + frameSprite - look);
        plan.skinColour = OpaqueWhite;
    } else {
        // A negative variant is no skin colour: like any index outside the palette it reads entry 0.
        plan.skinColour = GetPaletteColour(v > 5 ? LastSkinColour : v >= 0 ? FirstSkinColour + v : -1);
    }

    for (int i = 0; i < 8; ++i) {
        const OutfitLayer& layer = set.layers[i];
        if (!((outfit.layerMask >> i) & 1) || layer.sprite == 0)
            continue;
        if (keptOnly && layer.kept == 0)
            continue;
        LayerSlot slot{layer.sprite, 0};
        // The mask sprite id serves only as a yes or no here; ComposeImage finds the mask frame at
        // the slot's sprite plus the colour distance.
        if (layer.maskSprite > 0)
            slot.flags |= LayerSlot::HasMask;
        if (std::find(std::begin(UntintedLayerSprites), std::end(UntintedLayerSprites), layer.sprite) ==
            std::end(UntintedLayerSprites))
            slot.flags |= LayerSlot::TintColour1;
        if (layer.behind)
            slot.flags |= LayerSlot::Behind;
        if (layer.tint)
            slot.flags |= LayerSlot::ShadeUnmasked;

        int64_t f = int64_t(frameSprite) - set.firstSprite;
        int c = layer.frameCount, frames = set.frameCount;
        // The layer has no frame for this phase, so it and its alternatives are left out. Emptying
        // the slot matters for slot 7, which an earlier layer's alternative may have filled.
        if (c >= 1 && frames >= 1 && f % frames >= c) {
            plan.slots[i] = {};
            continue;
        }
        // A layer with fewer frames stores them direction after direction, c frames each.
        if (directionIndex > 0 && c >= 1 && frames > c)
            f -= int64_t(frames - c) * directionIndex;
        // Facing north (2) with 3 set frames and 2 layer frames, offset 7 is phase 1 and becomes 7
        // - 1 * 2 = 5, which is phase 1 of the layer's third pair.
        slot.sprite = SpriteId(slot.sprite + f);
        plan.slots[i] = slot;
        // The first alternative whose bit is also set is drawn from slot 7 besides the layer's own
        // sprite, at the same offset and with the same flags. Slot 7 holds one entry, so a later
        // layer's alternative, or layer 7 itself when chosen, overwrites it.
        for (const OutfitLayer::Alternative& alternative : layer.alternatives)
            if (alternative.maskBit >= 0 && alternative.maskBit < 8 &&
                ((outfit.layerMask >> alternative.maskBit) & 1)) {
                plan.slots[7] = {SpriteId(alternative.sprite + f), slot.flags};
                break;
            }
    }
    return plan;
}

std::shared_ptr<Texture> OutfitLooks::Compose(int look, int frameSprite, int colourDistance, int directionIndex,
                                              const Outfit& outfit, const AnimationSet& set, bool keptOnly) {
    CompositionPlan plan = Plan(look, frameSprite, directionIndex, outfit, set, keptOnly);
    // Stored before the lookup, so the slots describe this call even when a shared picture is
    // returned.
    slots = plan.slots;
    // Look and direction are left out because the plan already holds their effect. The second
    // value is added because the tint rule tests that value itself, not the sprite id with the
    // direction added.
    const CompositionKey key{frameSprite, colourDistance, outfit.secondValue, plan};
    if (std::shared_ptr<Texture> shared = compositions->Find(key))
        return shared;
    std::shared_ptr<Texture> made = ComposeImage(frameSprite, colourDistance, outfit.secondValue, plan);
    if (made)
        compositions->Keep(key, made);
    return made;
}

std::shared_ptr<Texture> OutfitLooks::ComposeImage(int frameSprite, int colourDistance, int secondValue,
                                   const CompositionPlan& plan) {
    ++compositionCount;
    SpriteStore* store = window ? window->GetSpriteStore() : nullptr;
    if (!store)
        return nullptr;
    auto image = [store](int64_t id) -> const Image* {
        int32_t sprite = SpriteId(id);
        return sprite > 0 ? store->GetImage(unsigned(sprite)) : nullptr;
    };
    CompositionImages images;
    images.frame = image(frameSprite);
    if (!images.frame)
        return nullptr;
    images.frameMask = image(int64_t(frameSprite) + colourDistance);
    images.second = image(plan.secondSprite);
    images.third = image(plan.thirdSprite);
    images.variant = image(plan.variantSprite);
    for (int i = 0; i < 8; ++i) {
        const LayerSlot& slot = plan.slots[i];
        if (slot.sprite <= 0)
            continue;
        images.layers[i] = image(slot.sprite);
        if (slot.flags & LayerSlot::HasMask)
            images.layerMasks[i] = image(int64_t(slot.sprite) + colourDistance);
    }

    std::unique_ptr<Image> picture = ComposePixels(images, secondValue, plan);
    std::shared_ptr<Texture> texture = store->CreateTexture(picture.get(), false);
    // The extents follow the frame's own texture, even where another picture made the composed one
    // larger than the frame.
    if (Texture* own = store->GetTexture(unsigned(frameSprite))) {
        texture->extentX = own->extentX;
        texture->extentY = own->extentY;
    }
    return texture;
}

std::unique_ptr<Image> OutfitLooks::ComposePixels(const CompositionImages& images, int secondValue,
                                                  const CompositionPlan& plan) {
    const Image* frame = images.frame;
    if (!frame)
        return nullptr;
    auto present = [](const Image* p) { return p != nullptr; };
    bool anyLayer = std::any_of(images.layers.begin(), images.layers.end(), present) ||
                    std::any_of(images.layerMasks.begin(), images.layerMasks.end(), present);
    if (!images.frameMask && !images.second && !images.third && !images.variant && !anyLayer)
        return std::make_unique<Image>(*frame);

    int W = frame->width, H = frame->height;
    auto widen = [&](const Image* p) {
        if (p) {
            W = std::max<int>(W, p->width);
            H = std::max<int>(H, p->height);
        }
    };
    widen(images.second);
    widen(images.third);
    widen(images.variant);
    for (const Image* layer : images.layers)
        widen(layer);

    const uint32_t colour1 = plan.colours[0], colour2 = plan.colours[1], colour3 = plan.colours[2],
                   colour4 = plan.colours[3], colour5 = plan.colours[4];
    // One pass over the layer slots, in front of or behind the frame.
    auto layerPass = [&](int x, int y, bool behind, Color& o, bool& painted) {
        // In the front pass a higher slot covers a lower one. In the pass behind, an unmasked
        // layer fills only pixels that are still transparent, so the frame stays in front of it.
        for (int i = 0; i < 8; ++i) {
            const Image* layer = images.layers[i];
            uint8_t flags = plan.slots[i].flags;
            if (!layer || bool(flags & LayerSlot::Behind) != behind)
                continue;
            Color p = PixelAt(layer, x, y);
            if (p.alpha == 0)
                continue;
            if (images.layerMasks[i]) {
                PaintLayerPixel(p, PixelAt(images.layerMasks[i], x, y), flags, plan, o);
                painted = true;
            } else if (!behind || o.alpha == 0) {
                o = p;
                painted = true;
            }
        }
    };

    auto picture = std::make_unique<Image>();
    uint8_t* out = picture->Allocate(uint16_t(W), uint16_t(H));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x, out += 4) {
            // The frame and the third picture are aligned to the right edge, the second, variant
            // and layers to the left. With a frame 32 wide and W 64, x 40 reads frame column 8 and
            // x 10 reads column -22, outside the frame.
            Color o = PixelAt(frame, frame->width - W + x, y);
            // Set once a layer, the third or the second picture supplies the pixel, so that the
            // frame's mask does not recolour it at the end.
            bool painted = false;
            layerPass(x, y, true, o, painted);
            if (Color third = PixelAt(images.third, images.third ? images.third->width - W + x : 0, y);
                third.alpha > 0) {
                o = Shade(third, colour2);
                painted = true;
            }
            if (Color second = PixelAt(images.second, x, y); second.alpha > 0) {
                o = TintsSecondSprite(secondValue) ? Shade(second, colour1) : second;
                o.alpha = 255;
                painted = true;
            }
            // Here painted is left alone on purpose of the mask step below: a variant pixel over
            // bare frame still takes its colours from the frame mask.
            if (Color variant = PixelAt(images.variant, x, y); variant.alpha > 0) {
                o = variant;
                o.alpha = 255;
            }
            layerPass(x, y, false, o, painted);
            // A fully transparent pixel is cleared whole, so no hidden colour of its source is
            // written out.
            if (o.alpha == 0)
                o = {};
            else if (!painted && images.frameMask)
                o = ColourByMask(o, PixelAt(images.frameMask, frame->width - W + x, y), plan.skinColour,
                                 colour3, colour4, colour5, colour1);
            out[0] = o.blue, out[1] = o.green, out[2] = o.red, out[3] = o.alpha;
        }
    return picture;
}

void OutfitLooks::PaintLayerPixel(Color layer, Color mask, uint8_t flags, const CompositionPlan& plan,
                                  Color& out) {
    // Call this only for a visible layer pixel, as ComposePixels does: alpha is forced to 255 at
    // the end, so a transparent one would turn solid.
    if (mask.alpha > 0) {
        out = ColourByMask(layer, mask, plan.skinColour, plan.colours[2], plan.colours[3], plan.colours[4],
                           plan.colours[0]);
    } else {
        uint32_t tint = flags & LayerSlot::TintColour1 ? plan.colours[0] : OpaqueWhite;
        out = flags & LayerSlot::ShadeUnmasked ? Shade(layer, tint) : layer;
    }
    out.alpha = 255;
}
