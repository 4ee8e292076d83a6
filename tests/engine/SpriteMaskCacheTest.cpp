/*
 * Checks the one-colour silhouettes that SpriteMaskCache makes from stored sprites. SetUp puts a
 * recording engine into the window and loads a two-record file into the window's sprite store.
 * Asking the cache for a mask then uploads the sprite's own texture first and the mask second, so
 * the tests find the mask's pixels in the recorder's second upload.
 */
#include "engine/SpriteMaskCache.h"
#include "engine/GraphicsFileWriter.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"

#include "RecordingGraphicsEngine.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Keeps a copy of every uploaded picture.
class UploadRecorder : public RecordingGraphicsEngine {
public:
    std::vector<Image> uploads;
    void CreateTexture(Texture* texture, const Image* image, bool nearest) override {
        uploads.push_back(*image);
        RecordingGraphicsEngine::CreateTexture(texture, image, nearest);
    }
};

class SpriteMaskCacheTest : public testing::Test {
protected:
    TempFolder folder;
    KWindow window;
    UploadRecorder* engine = nullptr;

    void SetUp() override {
        auto recorder = std::make_unique<UploadRecorder>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
        engine = recorder.get();
        window.SetGraphicsEngine(std::move(recorder));
        // Sprite 1 is 3 by 2: its bottom stored row has the alphas 0, 1, 255, its top row is clear.
        // Sprite 2 has no picture.
        Image picture;
        uint8_t* p = picture.Allocate(3, 2);
        const uint8_t alphas[6] = {0, 1, 255, 0, 0, 0};
        for (int i = 0; i < 6; ++i, p += 4) {
            p[0] = 10, p[1] = 20, p[2] = 30;
            p[3] = alphas[i];
        }
        GraphicsFileWriter writer(1755200000);
        writer.AddSprite(picture);
        // A record with zero sides still uses up id 2, so the store has a gap below its record
        // count.
        writer.AddPayload(0, 0, {});
        ASSERT_TRUE(writer.Save(folder.File("m.gfx")));
        ASSERT_NE(window.GetSpriteStore()->Load(folder.File("m.gfx")), 0u);
    }
};

} // namespace

TEST_F(SpriteMaskCacheTest, PaintsEveryVisiblePixelInTheFullMaskColour) {
    SpriteMaskCache cache(window, 0xc8ffeedd);
    Texture* mask = cache.GetTexture(1);
    ASSERT_NE(mask, nullptr);
    ASSERT_EQ(engine->uploads.size(), 2u); // the sprite, then its mask
    const Image& silhouette = engine->uploads[1];
    ASSERT_EQ(silhouette.width, 3);
    ASSERT_EQ(silhouette.height, 2);
    // 0xAABBGGRR in memory order blue, green, red, alpha.
    const uint8_t expected[12] = {0, 0, 0, 0, 0xff, 0xee, 0xdd, 0xc8, 0xff, 0xee, 0xdd, 0xc8};
    EXPECT_TRUE(std::equal(expected, expected + 12, silhouette.pixels));
    // The clear top row comes out as zero bytes, so the sprite's colour bytes 10, 20, 30 do not
    // leak into the mask.
    EXPECT_TRUE(
        std::all_of(silhouette.pixels + 12, silhouette.pixels + 24, [](uint8_t b) { return b == 0; }));

    Texture* sprite = window.GetSpriteStore()->GetTexture(1);
    EXPECT_EQ(mask->extentX, sprite->extentX);
    EXPECT_EQ(mask->extentY, sprite->extentY);
    EXPECT_FALSE(mask->translucent);
    EXPECT_EQ(engine->Texts("CreateTexture").back(), "CreateTexture(tex, image, false)");
    // A second request returns the kept texture, and the upload count stays at 2.
    EXPECT_EQ(cache.GetTexture(1), mask);
    EXPECT_EQ(engine->uploads.size(), 2u);
}

TEST_F(SpriteMaskCacheTest, NullOutsideTheStore) {
    SpriteMaskCache cache(window, 0xffffffff);
    // Covers a negative id, zero, the record without a picture, the first id past the file and
    // both sides of the upper bound 20000.
    for (int id : {-1, 0, 2, 3, 19999, 20000})
        EXPECT_EQ(cache.GetTexture(id), nullptr) << id;
}
