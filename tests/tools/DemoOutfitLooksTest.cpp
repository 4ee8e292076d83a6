/*
 * Checks that the sprites of the demo graphics file suit the way outfits are drawn. The fixture
 * loads the file into the test window's sprite store, and the tests read pictures from there by
 * sprite number. For coloured looks, one test checks the masks and another recomputes a composed
 * preview pixel by pixel, which relies on masks holding role colours only. Animals have no masks,
 * so for them it is the presence, size and coverage of the frames that count.
 */
#include "engine/SpriteStore.h"
#include "engine/Texture.h"
#include "world/OutfitLooks.h"

#include "DemoGraphicsFile.h"
#include "DemoOutfitLooks.h"
#include "GuiTestWindow.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Sprites of a look lie in one run: walking frames at look + 0 to 11 with their masks at + 12 to
// 23, then four poses at + 24 to 27 with their masks at + 28 to 31.
constexpr int MaskDistance = 12;
constexpr int PoseMaskDistance = 4;

// Four bytes a pixel, rows without gaps: in a picture 32 wide, i = 33 starts at byte 132, the
// second pixel of the second row. The first and third bytes change places on the way into Color.
Color PixelOf(const Image& image, int i) {
    const uint8_t* p = image.pixels + i * 4;
    return Color(p[2], p[1], p[0], p[3]);
}

// The five mask roles: skin, outfit colours 3, 4, 5 and 1.
const std::set<uint32_t> Roles = {0xff00ffff, 0xff0000ff, 0xff00ff00, 0xffff0000, 0xff0080ff};

class DemoOutfitLooks : public testing::Test {
protected:
    GuiTestWindow test;
    // Belongs to the window; the fixture only borrows it.
    SpriteStore* store = nullptr;

    void SetUp() override {
        store = test.window.GetSpriteStore();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // empty store.
        ASSERT_NE(store->Load(DemoGraphicsPath()), 0u);
    }
};

} // namespace

TEST_F(DemoOutfitLooks, EveryFrameHasAMaskOfRoleColoursInsideIt) {
    for (unsigned look : DemoOutfitLookIds) {
        std::vector<std::pair<unsigned, unsigned>> frames; // frame, mask
        for (unsigned i = 0; i < 12; ++i)
            frames.push_back({look + i, look + i + MaskDistance});
        for (unsigned d = 0; d < 4; ++d)
            frames.push_back({look + 24 + d, look + 24 + d + PoseMaskDistance});
        for (auto [frameId, maskId] : frames) {
            const Image* frame = store->GetImage(frameId);
            const Image* mask = store->GetImage(maskId);
            ASSERT_TRUE(frame && mask) << frameId;
            ASSERT_EQ(frame->width, 32);
            ASSERT_EQ(frame->height, 32);
            ASSERT_EQ(mask->width, 32);
            ASSERT_EQ(mask->height, 32);
            std::set<uint32_t> roles;
            for (int i = 0; i < 32 * 32; ++i) {
                Color m = PixelOf(*mask, i);
                if (m.alpha == 0)
                    continue;
                // Every role has full alpha, so a half-transparent mask pixel fails here as well
                // as a wrong colour.
                ASSERT_TRUE(Roles.count(m.Value())) << maskId << " pixel " << i;
                ASSERT_EQ(PixelOf(*frame, i).alpha, 255) << frameId << " pixel " << i;
                roles.insert(m.Value());
            }
            // Facing south, standing: skin and every outfit colour show.
            if (frameId == look) {
                EXPECT_EQ(roles, Roles) << look;
            }
        }
    }
}

TEST_F(DemoOutfitLooks, APreviewIsTheFrameShadedWithTheOutfitsPaletteColours) {
    OutfitLooks looks;
    looks.SetWindow(&test.window);
    // Makes the engine keep the uploaded pictures, which are compared below.
    test.engine.keepUploads = true;
    for (unsigned look : DemoOutfitLookIds) {
        Outfit outfit{int(look), 0, 0, 79, 0, 2, 94, 86, 115, 0};
        OutfitDefinition definition = OutfitLooks::GetDefinition(int(look));
        store->GetTexture(look); // the frame's own texture exists before, as in the client
        // Forgets the upload of the frame's own texture, so that the single upload counted below
        // is the preview's.
        test.engine.Reset();
        std::shared_ptr<Texture> preview(looks.Compose(int(look), int(look),
                                           definition.walking.ColourDistance(MaskDistance), 0, outfit,
                                           definition.walking, false));
        ASSERT_TRUE(preview) << look;
        ASSERT_EQ(test.engine.uploads.size(), 1u);
        const Image& picture = test.engine.uploads[0];
        const Image& frame = *store->GetImage(look);
        const Image& mask = *store->GetImage(look + MaskDistance);
        // The colours 94, 86, 115 and 79 are those given in the outfit above; 130, for the skin,
        // is not among them.
        const std::map<uint32_t, uint32_t> roleColour = {{0xff00ffff, looks.GetPaletteColour(130)},
                                                         {0xff0000ff, looks.GetPaletteColour(94)},
                                                         {0xff00ff00, looks.GetPaletteColour(86)},
                                                         {0xffff0000, looks.GetPaletteColour(115)},
                                                         {0xff0080ff, looks.GetPaletteColour(79)}};
        for (int i = 0; i < 32 * 32; ++i) {
            Color m = PixelOf(mask, i), base = PixelOf(frame, i);
            // A masked pixel takes its role's colour shaded by the frame, an unmasked one stays as
            // it is, and a fully transparent one must be 0 whatever its colour bytes hold.
            uint32_t expected = m.alpha > 0      ? OutfitLooks::Shade(base, roleColour.at(m.Value())).Value()
                                : base.alpha > 0 ? base.Value()
                                                 : 0;
            ASSERT_EQ(PixelOf(picture, i).Value(), expected) << look << " pixel " << i;
        }
    }
    looks.SetWindow(nullptr);
}

TEST_F(DemoOutfitLooks, AnimalsFillEveryWalkingAndStandingFrameTheClientReads) {
    for (unsigned look : DemoAnimalLookIds) {
        OutfitDefinition definition = OutfitLooks::GetDefinition(int(look));
        ASSERT_FALSE(OutfitLooks::IsColouredLook(int(look)));
        for (const AnimationSet* set : {&definition.walking, &definition.idle}) {
            ASSERT_TRUE(set->IsPresent()) << look;
            // Four sides, each with frameCount frames in a row: with 3 frames a side, firstSprite
            // + 0 to + 11.
            for (int i = 0; i < 4 * set->frameCount; ++i) {
                unsigned id = unsigned(set->firstSprite + i);
                ASSERT_TRUE(IsDemoOutfitSprite(id)) << id;
                const Image* frame = store->GetImage(id);
                ASSERT_TRUE(frame) << id;
                ASSERT_EQ(frame->width, 32) << id;
                ASSERT_EQ(frame->height, 32) << id;
                // Counts fully opaque pixels only. The bound is 1024 / 16 = 64, so 65 are enough.
                int opaque = 0;
                for (int p = 0; p < 32 * 32; ++p)
                    opaque += PixelOf(*frame, p).alpha == 255;
                // A rat is small, yet covers more than a sixteenth of its square.
                EXPECT_GT(opaque, 32 * 32 / 16) << id;
            }
        }
    }
}
