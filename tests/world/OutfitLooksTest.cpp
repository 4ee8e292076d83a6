/*
 * Exercises the outfit code from table lookups up to finished textures. Table tests check palette,
 * definitions and per-look values. Plan tests turn a look, frame sprite, direction and outfit into
 * sprite numbers, colours and layer flags, without loading pictures. Pixel tests hand small
 * pictures and a plan straight to ComposePixels and read single pixels back. Compose tests run the
 * whole path against the sprites of a test window, which must be set first and stay alive while in
 * use, and the last tests pin that cached pictures live only as long as somebody holds them.
 */
#include "world/OutfitLooks.h"
#include "world/CompositionCache.h"

#include "engine/Image.h"
#include "engine/SpriteStore.h"
#include "engine/Texture.h"

#include "GuiTestWindow.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <set>

namespace {

constexpr uint32_t White = 0xffffffff;
constexpr uint32_t Black = 0xff000000;

// A picture from rows of 0xAABBGGRR values, the first row the bottom one as stored.
Image Picture(std::initializer_list<std::initializer_list<uint32_t>> rows) {
    Image image;
    // The first row sets the width. A longer row would write past the allocated pixels and a
    // shorter one would shift the rest, so rows must be equally long, and there must be at least
    // one.
    int height = int(rows.size()), width = int(rows.begin()->size());
    // Pixels are written one after another with no padding between rows, four bytes each in the
    // order blue, green, red, alpha.
    uint8_t* p = image.Allocate(uint16_t(width), uint16_t(height));
    for (const auto& row : rows)
        for (uint32_t value : row) {
            Color c = Color::FromValue(value);
            *p++ = c.blue, *p++ = c.green, *p++ = c.red, *p++ = c.alpha;
        }
    return image;
}

// Reads a pixel back as 0xAABBGGRR, the same form Picture takes, so inputs and expectations
// compare directly. Row y = 0 is the bottom one, the first row given to Picture.
uint32_t At(const Image& image, int x, int y) {
    uint8_t b, g, r, a;
    // GetPixel fills blue first while Color takes red first. All four are plain bytes, so swapping
    // two would compile and quietly exchange channels.
    image.GetPixel(x, y, b, g, r, a);
    return Color(r, g, b, a).Value();
}

// Mask role colours as 0xAABBGGRR.
constexpr uint32_t SkinRole = 0xff00ffff;    // (255, 255, 0)
constexpr uint32_t Colour3Role = 0xff0000ff; // (255, 0, 0)
constexpr uint32_t Colour4Role = 0xff00ff00; // (0, 255, 0)
constexpr uint32_t Colour5Role = 0xffff0000; // (0, 0, 255)
constexpr uint32_t Colour1Role = 0xff0080ff; // (255, 128, 0)

// A plan whose colours differ only in the red byte, so a result shows at once which one was used.
// The first entry is colour 1: shaded by red 255 it stays 0x11, by red 128 it becomes 0x08.
CompositionPlan PlanWithColours() {
    CompositionPlan plan;
    plan.colours = {0xff000011, 0xff000022, 0xff000033, 0xff000044, 0xff000055};
    plan.skinColour = 0xff000066;
    return plan;
}

} // namespace

TEST(OutfitPalette, HoldsTheTableAndMapsIndexesOutsideItToEntryZero) {
    OutfitLooks looks;
    const std::map<int, uint32_t> entries = {{0, White},       {7, 0xff141414},   {62, 0xff46be00},
                                             {127, 0xff000082}, {128, 0xff96b9d7}, {133, 0xff4b73be},
                                             {134, Black},     {135, Black}};
    for (auto [index, colour] : entries)
        EXPECT_EQ(looks.GetPaletteColour(index), colour) << index;
    // Takes the first index past either end, values at the limits of a byte and the int extremes.
    // A lookup that cut the index to eight bits would turn 256 into a valid 0, but 200 must not
    // reach past the table either.
    for (int index : {-1, 136, 200, 255, 256, INT_MAX, INT_MIN})
        EXPECT_EQ(looks.GetPaletteColour(index), White) << index;
    EXPECT_EQ(looks.GetPalette().size(), 136u);
}

// Only the red byte of the base acts as brightness. Each channel of the colour is multiplied by
// it, divided by 255 and truncated, and the result is opaque whatever alpha either input had.
TEST(OutfitShading, ScalesTheColourByTheBaseRed) {
    struct Case {
        uint32_t base, colour, expected;
    };
    // In the last row the colour is (220, 110, 110). At red 128 its green and blue become
    // trunc(110 * 128 / 255) = 55, or 0x37, beside the red of 110, or 0x6e.
    const Case cases[] = {
        {0x00000000, 0xff6e6edc, Black},     // black, even transparent
        {0xff00ff00, 0xff6e6edc, Black},     // red 0, green above 0
        {0x80ff0000, 0xff6e6edc, Black},     // red 0, blue above 0
        {0x400000ff, 0x806e6edc, 0xff6e6edc}, // red 255: the colour itself, opaque
        {0xff000080, 0xff6e6edc, 0xff37376e}, // red 128: trunc(220 * 128 / 255) = 110
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutfitLooks::Shade(Color::FromValue(c.base), c.colour).Value(), c.expected)
            << std::hex << c.base;
}

// A mask pixel must match a role exactly in red, green and blue to colour the base. Otherwise the
// base comes back untouched, including its alpha, which is why the base here is half transparent:
// a shaded result would be opaque.
TEST(OutfitShading, OnlyTheExactRoleColoursOfTheMaskColour) {
    const Color base = Color::FromValue(0x7f0000ff); // red 255, half transparent
    struct Case {
        uint32_t mask, expected;
    };
    // Red 255 in the base leaves a role's colour at full strength, so each expected value is the
    // argument itself. The near misses are off by one in a single channel: 0xfe for 0xff in green
    // or red, and green 0x81 for 0x80.
    const Case cases[] = {
        {SkinRole, 0xff000001},    {Colour3Role, 0xff000003}, {Colour4Role, 0xff000004},
        {Colour5Role, 0xff000005}, {Colour1Role, 0xff000010}, {0x0000ffff, 0xff000001}, // alpha ignored
        {0xff00feff, base.Value()}, {0xff00fffe, base.Value()}, {0xff0081ff, base.Value()},
        {0xffffffff, base.Value()}, {0x00000000, base.Value()},
    };
    // The arguments after the mask are skin, then colours 3, 4, 5 and finally 1. All are plain
    // numbers, so a mix-up in this order shows only in the results.
    for (const Case& c : cases)
        EXPECT_EQ(OutfitLooks::ColourByMask(base, Color::FromValue(c.mask), 0xff000001, 0xff000003,
                                            0xff000004, 0xff000005, 0xff000010)
                      .Value(),
                  c.expected)
            << std::hex << c.mask;
}

TEST(OutfitDefinitions, LooksWithoutEntryGetTheEmptyDefinition) {
    for (int look : {10, 0, -5, 20000}) {
        // An unknown look, including zero and a negative one, yields a usable definition rather
        // than an error: no animation is present, but the walking set still has a frame count of 3
        // and a speed of 15.
        OutfitDefinition d = OutfitLooks::GetDefinition(look);
        EXPECT_FALSE(d.walking.IsPresent() || d.idle.IsPresent() || d.action.IsPresent()) << look;
        EXPECT_EQ(d.walking.frameCount, 3);
        EXPECT_EQ(d.walking.speed, 15);
    }
    OutfitDefinition knight = OutfitLooks::GetDefinition(14561);
    EXPECT_TRUE(knight.walking.IsPresent());
    EXPECT_EQ(knight.walking.ColourDistance(12), 36);
    EXPECT_EQ(knight.idle.layers[3].sprite, 15005);
    EXPECT_EQ(knight.poseFlag, 1);
    EXPECT_FALSE(OutfitLooks::GetDefinition(14079).action.IsPresent());
    EXPECT_EQ(OutfitLooks::GetDefinition(13114).action.delayPhases, 1);
    EXPECT_FALSE(OutfitLooks::GetDefinition(12986).idle.IsPresent()); // "none": {0, 0, 5}
}

// Compares HasAction with the definition for the whole 16-bit range, so a stored answer can't
// drift from the table. The first pass meets looks not asked before in this loop, the second gets
// the repeated answers.
TEST(OutfitDefinitions, WhetherALookHasAnActionIsItsDefinitionsAnswerForEveryLook) {
    // Asked twice, as the answer for a look a server can send is kept after the first.
    for (int pass = 0; pass < 2; ++pass)
        for (int look : {INT32_MIN, -1, 0x10000, 0x10000 + 13114, INT32_MAX})
            EXPECT_FALSE(OutfitLooks::HasAction(look)) << look;
    int withAction = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int look = 0; look < 0x10000; ++look) {
            bool expected = OutfitLooks::GetDefinition(look).action.IsPresent();
            // ASSERT stops at the first mismatch, as one systematic fault could otherwise print up
            // to 131072 failures.
            ASSERT_EQ(OutfitLooks::HasAction(look), expected) << look << ", pass " << pass;
            withAction += expected ? 1 : 0;
        }
    }
    // Guards against both sides agreeing only because no look has an action. The count covers both
    // passes, so it is twice the number of such looks.
    EXPECT_GT(withAction, 0);
}

TEST(OutfitTables, PerLookValues) {
    EXPECT_EQ(OutfitLooks::GetDrawOffsetX(13114), 32);
    EXPECT_EQ(OutfitLooks::GetDrawOffsetY(12283), 7);
    EXPECT_EQ(OutfitLooks::GetDrawOffsetX(10), 0);
    EXPECT_FALSE(OutfitLooks::IsStandardLook(16227));
    EXPECT_TRUE(OutfitLooks::IsStandardLook(10));
    EXPECT_TRUE(OutfitLooks::IsColouredLook(12791));
    EXPECT_FALSE(OutfitLooks::IsColouredLook(14561));
    // The last two looks, 7539 and 99, get their own number back: a look without a separate second
    // layer maps to itself.
    const std::map<int, int> secondLayer = {{10, 370},      {145, 378},     {15149, 15181}, {4780, 4804},
                                            {12791, 12815}, {12283, 12295}, {7539, 7539},   {99, 99}};
    for (auto [look, sprite] : secondLayer)
        EXPECT_EQ(OutfitLooks::GetSecondLayerSprite(look), sprite) << look;
    EXPECT_TRUE(OutfitLooks::IsLayerIndex(6));
    EXPECT_FALSE(OutfitLooks::IsLayerIndex(7));
    EXPECT_FALSE(OutfitLooks::TintsSecondSprite(15739));
    EXPECT_TRUE(OutfitLooks::TintsSecondSprite(15738));
}

// The origin is drawn at random, so the test counts draws. With 3000 draws over three equal
// choices each is expected about 1000 times with a standard deviation near 26, which puts the
// limits of 850 and 1150 almost six deviations away.
TEST(OutfitTables, MissileOriginsAreTheThreeChoicesEquallyOften) {
    OutfitLooks looks;
    std::map<std::pair<float, float>, int> seen;
    for (int i = 0; i < 3000; ++i)
        ++seen[looks.GetMissileOrigin(12647, 1)];
    // Must hold before the counts are read, because seen[origin] would add a missing origin with a
    // count of zero.
    ASSERT_EQ(seen.size(), 3u);
    for (auto origin : {std::pair{70.0f, 16.0f}, std::pair{38.0f, 38.0f}, std::pair{106.0f, 32.0f}}) {
        EXPECT_GT(seen[origin], 850);
        EXPECT_LT(seen[origin], 1150);
    }
    // Another direction, a direction out of range and a look without origins all give zero instead
    // of a random choice.
    for (auto [look, direction] : {std::pair{12647, 0}, std::pair{12647, 5}, std::pair{10, 1}})
        EXPECT_EQ(looks.GetMissileOrigin(look, direction), (std::pair{0.0f, 0.0f}));
}

TEST(OutfitPlan, ColoursAndSkinComeFromThePaletteAndNeverFromOutside) {
    OutfitLooks looks;
    AnimationSet set; // no variant sprites
    struct Case {
        int colourIndex, variant;
        uint32_t colour, skin;
    };
    const Case cases[] = {
        {62, 0, 0xff46be00, 0xff96b9d7},        // variant 0: skin 128
        {130, 5, 0xff3c6e9b, 0xff4b73be},       // skin entries are in the palette too
        {135, 6, Black, 0xff4b73be},           // variants above 5 take entry 133
        {136, 8, White, 0xff4b73be},           // past the end: entry 0
        {255, 255, White, 0xff4b73be},         // the largest wire values
        {INT_MAX, INT_MAX, White, 0xff4b73be}, // text-form extremes
        {-1, -1, White, White},               // negatives read entry 0
        {INT_MIN, INT_MIN, White, White},
    };
    // The same index goes into all five colour fields, so a single expected colour serves the
    // whole plan. The variant is the sixth field and picks the skin as entry 128 + variant, held
    // at 133: variant 5 gives 133, and so do 6 and 255.
    for (const Case& c : cases) {
        Outfit outfit{
            10, 0, 0, c.colourIndex, c.colourIndex, c.variant, c.colourIndex, c.colourIndex, c.colourIndex,
            0};
        CompositionPlan plan = looks.Plan(10, 10, 0, outfit, set, false);
        for (uint32_t colour : plan.colours)
            EXPECT_EQ(colour, c.colour) << c.colourIndex;
        EXPECT_EQ(plan.skinColour, c.skin) << c.variant;
    }
}

TEST(OutfitPlan, SecondAndThirdSpritesFollowTheDirection) {
    OutfitLooks looks;
    AnimationSet set;
    Outfit outfit{10, 500, 600, 0, 0, 7, 7, 12, 127, 0};
    // The second sprite advances by one for each direction. The third exists only for directions 0
    // and 3, as the given value and the one after it, so 600 becomes 600 and 601 with nothing
    // between.
    const int second[4] = {500, 501, 502, 503}, third[4] = {600, 0, 0, 601};
    for (int d = 0; d < 4; ++d) {
        CompositionPlan plan = looks.Plan(10, 10, d, outfit, set, false);
        EXPECT_EQ(plan.secondSprite, second[d]) << d;
        EXPECT_EQ(plan.thirdSprite, third[d]) << d;
    }
    // Not a standard look: neither.
    CompositionPlan plan = looks.Plan(16227, 16227, 0, outfit, set, false);
    EXPECT_EQ(plan.secondSprite, 0);
    EXPECT_EQ(plan.thirdSprite, 0);
    // Values from hostile text: no sprite, and no overflow on the way.
    Outfit huge{10, INT_MAX, INT_MIN, 0, 0, 7, 7, 12, 127, 0};
    plan = looks.Plan(10, 10, 3, huge, set, false);
    EXPECT_EQ(plan.secondSprite, 0);
    EXPECT_EQ(plan.thirdSprite, 0);
}

TEST(OutfitPlan, VariantSpritesWhiteSkin) {
    OutfitLooks looks;
    AnimationSet set = OutfitLooks::GetDefinition(14561).walking;
    Outfit outfit{14561, 0, 0, 0, 0, 2, 0, 0, 0, 0};
    // The sprite is direction 2, frame 3 of an animation with 8 frames per direction, 19 past its
    // start. The variant's own sprites start at 14669, and the same offset of 19 applies there.
    CompositionPlan plan = looks.Plan(14561, 14561 + 8 * 2 + 3, 2, outfit, set, false);
    EXPECT_EQ(plan.variantSprite, 14669 + 19);
    // A variant with its own sprites has white as skin colour, and white shades without tinting.
    // Variant 6 below has none and falls back to palette entry 133.
    EXPECT_EQ(plan.skinColour, White);
    outfit.variant = 6; // no sprite of its own
    plan = looks.Plan(14561, 14561, 0, outfit, set, false);
    EXPECT_EQ(plan.variantSprite, 0);
    EXPECT_EQ(plan.skinColour, 0xff4b73be);
}

// The frame animation has 8 frames per direction, but the cloak in layer 0 only 6. Its sprite
// therefore steps by 6 per direction and frames 6 and 7 show none. For direction 2, frame 5, the
// frame sprite is 14561 + 21 and the cloak 14813 + 12 + 5 = 14830.
TEST(OutfitPlan, ShortLayersSkipFramesAndShiftByDirection) {
    OutfitLooks looks;
    AnimationSet set = OutfitLooks::GetDefinition(14561).walking;
    Outfit cloak{14561, 0, 0, 0, 0, 7, 7, 12, 127, 0b1};
    Outfit cloakWithAlternative = cloak;
    // Bit 0 selects the cloak and bit 1 the layer of slot 1. With both set, slot 7 also receives
    // the alternative cloak sprite; with bit 0 alone it stays empty.
    cloakWithAlternative.layerMask = 0b11;
    for (int d = 0; d < 4; ++d)
        for (int frame = 0; frame < 8; ++frame) {
            int sprite = 14561 + d * 8 + frame;
            CompositionPlan plan = looks.Plan(14561, sprite, d, cloak, set, false);
            if (frame >= 6) {
                EXPECT_EQ(plan.slots[0].sprite, 0) << d << " " << frame;
                continue;
            }
            EXPECT_EQ(plan.slots[0].sprite, 14813 + 6 * d + frame) << d << " " << frame;
            EXPECT_EQ(plan.slots[0].flags, LayerSlot::TintColour1 | LayerSlot::Behind);
            EXPECT_EQ(plan.slots[7].sprite, 0);

            plan = looks.Plan(14561, sprite, d, cloakWithAlternative, set, false);
            // The alternative follows directly after the 4 * 6 = 24 cloak sprites, 14813 + 24 =
            // 14837, and slot 1's layer after another 24, at 14861.
            EXPECT_EQ(plan.slots[7].sprite, 14837 + 6 * d + frame);
            EXPECT_EQ(plan.slots[7].flags, plan.slots[0].flags);
            EXPECT_EQ(plan.slots[1].sprite, 14861 + d * 8 + frame); // a full layer, masked
            EXPECT_EQ(plan.slots[1].flags, LayerSlot::HasMask | LayerSlot::TintColour1);
        }
}

TEST(OutfitPlan, KeptOnlyDropsTheLayersPoseFramesDoNotShow) {
    OutfitLooks looks;
    for (int look : {10139, 10187, 14561, 15149}) {
        AnimationSet set = OutfitLooks::GetDefinition(look).walking;
        // All eight mask bits are set, so a missing slot 0 can come only from the last argument of
        // Plan, the one thing that differs between the two calls.
        Outfit outfit{look, 0, 0, 0, 0, 7, 7, 12, 127, 0xFF};
        EXPECT_GT(looks.Plan(look, look, 0, outfit, set, false).slots[0].sprite, 0) << look;
        EXPECT_EQ(looks.Plan(look, look, 0, outfit, set, true).slots[0].sprite, 0) << look;
    }
    // The layers of look 12283 are kept in pose frames and shade where their mask is clear.
    AnimationSet set = OutfitLooks::GetDefinition(12283).walking;
    Outfit outfit{12283, 0, 0, 0, 0, 7, 7, 12, 127, 0b11};
    CompositionPlan plan = looks.Plan(12283, 12283, 0, outfit, set, true);
    EXPECT_EQ(plan.slots[0].flags, LayerSlot::HasMask | LayerSlot::TintColour1 | LayerSlot::ShadeUnmasked);
    EXPECT_EQ(plan.slots[1].flags, LayerSlot::TintColour1 | LayerSlot::ShadeUnmasked);
}

TEST(OutfitPixels, AFrameWithNothingElseIsCopiedUncoloured) {
    Image frame = Picture({{0xff0000ff, 0x00000000}, {0x80123456, 0xff00ffff}});
    CompositionImages images;
    images.frame = &frame;
    std::unique_ptr<Image> out = OutfitLooks::ComposePixels(images, 0, PlanWithColours());
    ASSERT_TRUE(out);
    ASSERT_EQ(out->width, 2);
    ASSERT_EQ(out->height, 2);
    // Four pixels of four bytes make 16. Comparing raw bytes also proves that the alpha of 0x80 is
    // kept when nothing colours the frame.
    EXPECT_TRUE(std::equal(frame.pixels, frame.pixels + 16, out->pixels));
    // Without a frame picture there is nothing to compose, and the result is null rather than an
    // empty image.
    EXPECT_EQ(OutfitLooks::ComposePixels(CompositionImages{}, 0, PlanWithColours()), nullptr);
}

TEST(OutfitPixels, TheFrameMaskColoursUnpaintedPixelsByRole) {
    // Three pixels of red 255 (full brightness) and one of red 128, masked by four roles.
    Image frame = Picture({{0x400000ff, 0xff0000ff, 0xff000080, 0xff0000ff, 0x00000000}});
    // The last mask pixel names a role although its frame pixel is transparent. Shading it would
    // give opaque black, so the frame's alpha has to be tested before the mask is applied.
    Image mask = Picture({{SkinRole, Colour3Role, Colour1Role, 0xff00feff, Colour5Role}});
    CompositionImages images;
    images.frame = &frame;
    images.frameMask = &mask;
    std::unique_ptr<Image> out = OutfitLooks::ComposePixels(images, 0, PlanWithColours());
    ASSERT_TRUE(out);
    EXPECT_EQ(At(*out, 0, 0), 0xff000066u); // skin, opaque
    EXPECT_EQ(At(*out, 1, 0), 0xff000033u); // colour 3
    EXPECT_EQ(At(*out, 2, 0), 0xff000008u); // colour 1 at half brightness: trunc(0x11 * 128 / 255)
    EXPECT_EQ(At(*out, 3, 0), 0xff0000ffu); // near miss: unchanged
    EXPECT_EQ(At(*out, 4, 0), 0x00000000u); // transparent stays transparent black
}

// The result takes the largest width and height of its pictures. Narrower ones are aligned to the
// right, so the frame's only pixel lands at x = 2 and the third sprite's first at x = 1, while its
// clear second pixel leaves the frame alone.
TEST(OutfitPixels, ExtraPicturesWidenTheResultAndPaintOpaque) {
    // The 1 x 1 frame sits on the right edge of a 3 x 2 picture; the 3 x 2 second sprite on the
    // left, bottom edges; the 2 x 1 third sprite on the right edge.
    Image frame = Picture({{0xff0000ff}});
    Image second = Picture({{0x10000080, 0, 0}, {0, 0, 0}});
    Image third = Picture({{0x200000ff, 0}});
    CompositionImages images;
    images.frame = &frame;
    images.second = &second;
    images.third = &third;
    CompositionPlan plan = PlanWithColours();
    std::unique_ptr<Image> out = OutfitLooks::ComposePixels(images, 0, plan);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->width, 3);
    ASSERT_EQ(out->height, 2);
    EXPECT_EQ(At(*out, 0, 0), 0xff000008u); // second, shaded with colour 1 at red 128, opaque
    EXPECT_EQ(At(*out, 1, 0), 0xff000022u); // third, shaded with colour 2, opaque
    EXPECT_EQ(At(*out, 2, 0), 0xff0000ffu); // the frame: painted, so the mask (none) plays no part
    EXPECT_EQ(At(*out, 0, 1), 0x00000000u);
    // The untinted second value draws its own pixel, made opaque.
    out = OutfitLooks::ComposePixels(images, 15739, plan);
    EXPECT_EQ(At(*out, 0, 0), 0xff000080u);
}

TEST(OutfitPixels, LayersInFrontAndBehind) {
    // Frame: pixel 0 transparent, pixel 1 opaque grey.
    Image frame = Picture({{0x00000000, 0xff808080, 0x00000000}});
    Image behindPlain = Picture({{0x40000011, 0x40000022, 0x00000000}});
    Image frontPlain = Picture({{0x00000000, 0x00000000, 0x30000033}});
    Image frontMasked = Picture({{0x000000ff, 0x800000ff, 0x00000000}});
    Image frontMask = Picture({{0, Colour4Role, 0}});
    CompositionImages images;
    images.frame = &frame;
    images.layers[0] = &behindPlain;
    images.layers[1] = &frontPlain;
    // The masked layer's first pixel has a colour but alpha 0, and must not cover the layer
    // behind. Its second has alpha 0x80 and comes out opaque, because mask colouring drops the
    // alpha.
    images.layers[2] = &frontMasked;
    images.layerMasks[2] = &frontMask;
    CompositionPlan plan = PlanWithColours();
    plan.slots[0] = {100, LayerSlot::Behind};
    plan.slots[1] = {101, 0};
    plan.slots[2] = {102, LayerSlot::HasMask};
    std::unique_ptr<Image> out = OutfitLooks::ComposePixels(images, 0, plan);
    ASSERT_TRUE(out);
    EXPECT_EQ(At(*out, 0, 0), 0x40000011u); // behind a transparent frame pixel: its own alpha
    EXPECT_EQ(At(*out, 1, 0), 0xff000044u); // the frame hides the plain layer behind; the masked one colours
    EXPECT_EQ(At(*out, 2, 0), 0x30000033u); // a plain front layer keeps its alpha
}

// The mask is clear everywhere, so only the flags decide. ShadeUnmasked shades with colour 1 if
// TintColour1 is set and with white if not, so red 128 gives 0x08 or grey 0x80. Without
// ShadeUnmasked the layer's own pixel is drawn, made opaque.
TEST(OutfitPixels, AMaskedLayerShadesWithItsTintWhereItsMaskIsClear) {
    Image frame = Picture({{0xff0000ff, 0xff0000ff}});
    Image layer = Picture({{0x100000ff, 0x10000080}});
    Image clearMask = Picture({{0, 0}});
    CompositionImages images;
    images.frame = &frame;
    images.layers[3] = &layer;
    images.layerMasks[3] = &clearMask;
    CompositionPlan plan = PlanWithColours();
    struct Case {
        uint8_t flags;
        uint32_t left, right;
    };
    const Case cases[] = {
        {LayerSlot::HasMask | LayerSlot::ShadeUnmasked | LayerSlot::TintColour1, 0xff000011, 0xff000008},
        {LayerSlot::HasMask | LayerSlot::ShadeUnmasked, 0xffffffff, 0xff808080},
        {LayerSlot::HasMask, 0xff0000ff, 0xff000080},
    };
    for (const Case& c : cases) {
        plan.slots[3] = {7, c.flags};
        std::unique_ptr<Image> out = OutfitLooks::ComposePixels(images, 0, plan);
        EXPECT_EQ(At(*out, 0, 0), c.left) << int(c.flags);
        EXPECT_EQ(At(*out, 1, 0), c.right) << int(c.flags);
    }
}

TEST(OutfitCompose, ReadsTheWindowsSpritesAndCountsEveryPicture) {
    GuiTestWindow test;
    // Sprite 1: a 2 x 1 frame; sprite 2: its colour mask (distance 1); sprite 3: a tall second sprite.
    test.LoadSprites(
        {Picture({{0xff0000ff, 0x00000000}}), Picture({{Colour3Role, 0}}), Picture({{0}, {0x800000ff}})});
    OutfitLooks looks;
    AnimationSet set;
    Outfit outfit{1, 0, 0, 0, 0, 7, 62, 12, 127, 0};
    EXPECT_EQ(looks.Compose(1, 1, 1, 0, outfit, set, false), nullptr); // no window yet
    looks.SetWindow(&test.window);
    // Read after the call without a window, so that call plays no part in the difference checked
    // below.
    int before = looks.GetCompositionCount();

    std::shared_ptr<Texture> texture = looks.Compose(1, 1, 1, 0, outfit, set, false);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 2);
    EXPECT_EQ(texture->height, 1);
    Texture* own = test.window.GetSpriteStore()->GetTexture(1);
    EXPECT_EQ(texture->extentX, own->extentX);

    // Direction 0 adds nothing, so the second sprite is sprite 3 itself. It is 1 x 2 and raises
    // the picture from height 1 to 2.
    outfit.secondValue = 3;
    std::shared_ptr<Texture> taller = looks.Compose(1, 1, 1, 0, outfit, set, false);
    ASSERT_TRUE(taller);
    EXPECT_EQ(taller->height, 2);
    EXPECT_EQ(looks.Compose(1, 9, 1, 0, outfit, set, false), nullptr); // no frame picture
    // The three are the plain picture, the taller one and the attempt without a frame picture: a
    // failed composition counts as well.
    EXPECT_EQ(looks.GetCompositionCount(), before + 3);

    EXPECT_NE(looks.GetMaskTexture(1), nullptr);
    EXPECT_EQ(looks.GetMaskTexture(9), nullptr);
    looks.SetWindow(nullptr);
    EXPECT_EQ(looks.GetMaskTexture(1), nullptr);
}

TEST(OutfitCompose, TheSameOutfitSharesItsPicturesWhileAnyoneHoldsThem) {
    GuiTestWindow test;
    test.LoadSprites({Picture({{0xff0000ff, 0x00000000}}), Picture({{Colour3Role, 0}})});
    OutfitLooks looks;
    looks.SetWindow(&test.window);
    AnimationSet set;
    const Outfit outfit{1, 0, 0, 0, 0, 7, 62, 12, 127, 0};
    Outfit recoloured = outfit;
    recoloured.colour3 = 63;
    int before = looks.GetCompositionCount();

    std::shared_ptr<Texture> first = looks.Compose(1, 1, 1, 0, outfit, set, false);
    ASSERT_TRUE(first);
    // The same arguments return the same texture object, not merely an equal one. This works only
    // because first still holds it.
    EXPECT_EQ(looks.Compose(1, 1, 1, 0, outfit, set, false), first);
    EXPECT_EQ(looks.GetCompositionCount(), before + 1) << "a held picture is not made again";
    std::shared_ptr<Texture> other = looks.Compose(1, 1, 1, 0, recoloured, set, false);
    EXPECT_NE(other, first) << "another colour is another picture";

    // Once nobody holds it, the picture is gone and made anew when asked for.
    first.reset();
    // Taken anew because composing the other colour has raised the count in the meantime.
    const int composed = looks.GetCompositionCount();
    std::shared_ptr<Texture> again = looks.Compose(1, 1, 1, 0, outfit, set, false);
    ASSERT_TRUE(again);
    EXPECT_EQ(looks.GetCompositionCount(), composed + 1);

    // Another window's sprites make other pictures.
    GuiTestWindow second;
    second.LoadSprites({Picture({{0xff00ff00, 0x00000000}}), Picture({{Colour3Role, 0}})});
    looks.SetWindow(&second.window);
    // Sprite numbers and outfit are the same as for again, which is still held, so only the change
    // of window can keep it from being handed out here.
    EXPECT_NE(looks.Compose(1, 1, 1, 0, outfit, set, false), again);
    // The second window was declared after looks and is destroyed before it, so the pointer is
    // cleared while the window still exists.
    looks.SetWindow(nullptr);
}

TEST(CompositionCacheTest, StaysWithinItsBoundWhileHandingOutWhatIsHeld) {
    CompositionCache cache;
    std::vector<std::shared_ptr<Texture>> held;
    // Three times the bound forces the cache to drop entries. Only a quarter of the pictures stay
    // held, three quarters of the bound, so there is room for all of them.
    const int32_t frames = int32_t(CompositionCache::MaxEntries) * 3;
    for (int32_t frame = 1; frame <= frames; ++frame) {
        auto picture = std::make_shared<Texture>();
        cache.Keep({frame, 12, 0, {}}, picture);
        // Every fourth picture is held on to; the rest go at once.
        if (frame % 4 == 0)
            held.push_back(picture);
        // Checked after every insertion, as a cache that cleaned up only now and then could exceed
        // the bound in between.
        ASSERT_LE(cache.Size(), CompositionCache::MaxEntries);
    }
    // The last frame number must be a multiple of 4 to be the newest held one, which needs
    // MaxEntries to be divisible by 4. The frame before it is then odd and was released at the end
    // of its loop step.
    EXPECT_EQ(cache.Find({frames, 12, 0, {}}), held.back()) << "the newest held picture is found";
    EXPECT_EQ(cache.Find({frames - 1, 12, 0, {}}), nullptr) << "a picture nobody holds is not handed out";
    EXPECT_EQ(cache.Find({frames, 4, 0, {}}), nullptr) << "another colour distance is another picture";
}
