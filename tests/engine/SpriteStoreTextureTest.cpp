/*
 * Checks how SpriteStore turns images into textures on a recording engine. LoadSprites writes the
 * given pictures to a file and loads it, which uploads nothing; the first GetTexture for an id
 * makes the texture and later calls return it. The engine's recorded CreateTexture calls show when
 * an upload took place, and with which filter.
 */
#include "engine/GraphicsFileWriter.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"

#include "RecordingGraphicsEngine.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

// A picture from rows given bottom row first (as stored), each pixel's alpha; colour bytes 9.
Image AlphaPicture(int width, std::vector<std::vector<uint8_t>> storedRows) {
    Image image;
    uint8_t* p = image.Allocate(uint16_t(width), uint16_t(storedRows.size()));
    for (const auto& row : storedRows)
        for (uint8_t alpha : row) {
            p[0] = p[1] = p[2] = 9;
            p[3] = alpha;
            p += 4;
        }
    return image;
}

class SpriteStoreTexture : public testing::Test {
protected:
    TempFolder folder;
    KWindow window;
    // The members are built in this order: the engine and the store both need the window to exist.
    RecordingGraphicsEngine* engine = &InstallRecordingEngine(window);
    SpriteStore& store = *window.GetSpriteStore();

    void LoadSprites(std::initializer_list<Image> pictures) {
        GraphicsFileWriter writer(1755200000);
        for (const Image& picture : pictures)
            ASSERT_TRUE(writer.AddSprite(picture));
        ASSERT_TRUE(writer.Save(folder.File("t.gfx")));
        ASSERT_EQ(store.Load(folder.File("t.gfx")), 1755200000u);
    }
};

} // namespace

TEST_F(SpriteStoreTexture, MadeOnceWithLinearFiltering) {
    LoadSprites({AlphaPicture(2, {{255, 255}})});
    Texture* texture = store.GetTexture(1);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(store.GetTexture(1), texture);
    EXPECT_EQ(engine->Texts("CreateTexture"), std::vector<std::string>{"CreateTexture(tex, image, false)"});
    EXPECT_EQ(texture->width, 2);
    EXPECT_EQ(texture->height, 1);
}

TEST_F(SpriteStoreTexture, NullOutsideTheRecords) {
    LoadSprites({AlphaPicture(1, {{255}})});
    // 2 is one past the only record, and 0xFFFFFFFF is what -1 becomes as an unsigned id. None of
    // them may reach the engine.
    for (unsigned id : {0u, 2u, 19999u, 20000u, 0xFFFFFFFFu})
        EXPECT_EQ(store.GetTexture(id), nullptr) << id;
    EXPECT_TRUE(engine->Texts("CreateTexture").empty());
}

// In these cases extentX is the width less the leftmost visible column, and extentY is the highest
// stored row with a visible pixel. In the third case the alpha of 1 is at column 2, row 1, which
// gives 4 - 2 = 2 and 1. One alpha below 255, even 254, makes the texture translucent, and a
// picture with nothing visible has extents of 0.
TEST_F(SpriteStoreTexture, ExtentsAndTranslucencyFromThePixels) {
    struct Case {
        Image picture;
        uint16_t extentX, extentY;
        bool translucent;
    } cases[] = {
        {AlphaPicture(4, {{0, 0, 0, 0}, {0, 0, 0, 0}}), 0, 0, true},
        {AlphaPicture(4, {{0, 255, 0, 0}, {0, 0, 0, 0}}), 3, 0, true},
        {AlphaPicture(4, {{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}}), 2, 1, true},
        {AlphaPicture(3, {{255, 255, 255}, {255, 255, 255}}), 3, 1, false},
        {AlphaPicture(3, {{255, 254, 255}}), 3, 0, true},
    };
    for (const auto& c : cases) {
        OwnedTexture texture = store.CreateTexture(&c.picture, true);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->extentX, c.extentX);
        EXPECT_EQ(texture->extentY, c.extentY);
        EXPECT_EQ(texture->translucent, c.translucent);
    }
    EXPECT_EQ(store.CreateTexture(nullptr, false), nullptr);
    // The last recorded call still has the filter of the loop, so the null image did not reach the
    // engine.
    EXPECT_EQ(engine->Texts("CreateTexture").back(), "CreateTexture(tex, image, true)");
}

TEST_F(SpriteStoreTexture, ReleasedTexturesAreMadeAgainFromKeptPixels) {
    LoadSprites({AlphaPicture(2, {{255, 0}})});
    Image* image = store.GetImage(1);
    uint8_t* pixels = image->pixels;
    ASSERT_NE(store.GetTexture(1), nullptr);
    // Drops the textures only: the image and its pixel buffer keep their addresses, and the second
    // upload is made from them.
    store.ReleaseTextures();
    ASSERT_NE(store.GetTexture(1), nullptr);
    EXPECT_EQ(engine->Texts("CreateTexture").size(), 2u);
    EXPECT_EQ(store.GetImage(1), image);
    EXPECT_EQ(image->pixels, pixels);
    EXPECT_EQ(image->pixels[3], 255);
}

TEST_F(SpriteStoreTexture, ANewEngineGetsItsOwnUploads) {
    LoadSprites({AlphaPicture(1, {{255}})});
    ASSERT_NE(store.GetTexture(1), nullptr);
    RecordingGraphicsEngine& second = InstallRecordingEngine(window);
    ASSERT_NE(store.GetTexture(1), nullptr);
    // Counted on the new engine, so a texture kept from the first one would show as a missing
    // upload.
    EXPECT_EQ(second.Texts("CreateTexture").size(), 1u);
}
