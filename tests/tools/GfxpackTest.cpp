#include "engine/Cursor.h"
#include "engine/SpriteStore.h"

#include "DemoGraphicsFile.h"
#include "DemoOutfitLooks.h"
#include "RunCommand.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <lodepng.h>

#include <map>
#include <sstream>

namespace {

// Every sprite the demo file must hold, by id, with its size.
const std::map<unsigned, std::pair<int, int>> NamedSprites = {
    {2, {512, 128}},       {12524, {512, 128}}, {14550, {512, 128}}, {14551, {512, 128}},
    {14552, {512, 128}},   {14553, {512, 128}}, {14554, {512, 128}}, {1373, {64, 64}},
    {1374, {64, 64}},      {5762, {64, 64}},    {5763, {64, 64}},    {5764, {64, 64}},
    {14556, {64, 64}},     {14557, {64, 64}},   {5, {10, 10}},       {6, {10, 10}},
    {8, {10, 10}},         {9, {10, 10}},       {403, {32, 32}},     {12981, {32, 32}},
    {11164, {32, 48}},     {11169, {32, 48}},   {3, {2048, 2048}},   {14559, {2048, 2048}},
    {14560, {2048, 2048}}, {9783, {512, 120}},  {11926, {20, 20}},   {10312, {20, 20}},
    {14290, {20, 20}},     {14299, {20, 20}},   {13705, {32, 32}},   {485, {26, 26}},
    {486, {26, 26}},       {487, {26, 26}},     {11228, {512, 128}}, {1812, {500, 300}},
    // The demo world's items: grounds, wall, a tree of two by two squares, coin stacks, sword,
    // chest, torch, flowers, apple stacks, the hut's roof, the sparkle's four frames, the
    // fireball's two, the sign and the scroll.
    {3100, {32, 32}},      {3101, {32, 32}},    {3102, {32, 32}},    {3103, {32, 32}},
    {3104, {64, 64}},      {3105, {32, 32}},    {3106, {32, 32}},    {3107, {32, 32}},
    {3108, {32, 32}},      {3109, {32, 32}},    {3110, {32, 32}},    {3111, {32, 32}},
    {3112, {32, 32}},      {3113, {32, 32}},    {3114, {32, 32}},    {3115, {32, 32}},
    {3116, {32, 32}},      {3117, {32, 32}},    {3118, {32, 32}},    {3119, {32, 32}},
    {3120, {32, 32}},      {3121, {32, 32}},    {3122, {32, 32}},    {3123, {32, 32}},
    {3124, {32, 32}},      {3125, {32, 32}},    {3126, {32, 32}},    {3127, {32, 32}},
    {3130, {32, 32}},      {3131, {32, 32}},
    // The demo spells' and buffs' icons and the action bar's expand, lock and aim marks.
    {1431, {32, 32}},      {2422, {32, 32}},    {1418, {32, 32}},    {891, {12, 12}},
    {892, {12, 12}},       {12660, {12, 12}},   {12661, {12, 12}},   {5768, {14, 14}},
    {9081, {32, 32}},      {1425, {32, 32}},
    // The overlays' hint arrows, loot bag, countdown marks, the tutorial's button and the large
    // bars of both styles.
    {10389, {32, 32}},     {10397, {32, 32}},   {10405, {32, 32}},   {10413, {32, 32}},
    {12521, {20, 20}},     {12438, {16, 16}},   {1104, {16, 16}},    {6611, {16, 16}},
    {13534, {16, 16}},     {12009, {105, 37}},  {12010, {105, 37}},  {13712, {166, 640}},
    {13713, {166, 640}},   {13714, {166, 640}}, {13715, {166, 640}}, {13748, {166, 640}},
    {13749, {166, 640}},   {13750, {166, 640}}, {13751, {166, 640}},
    // The talents window, the subclass library, the tutorial's pages and banner, the Character
    // Builder's hair styles and beards, and the tutorial's two web pictures.
    {6600, {140, 100}}, {6601, {140, 100}}, {12000, {64, 64}}, {12001, {64, 64}}, {12002, {64, 64}},
    {12003, {64, 64}}, {12004, {64, 64}}, {12005, {64, 64}}, {12006, {64, 64}}, {12007, {64, 64}},
    {12008, {64, 64}}, {12011, {105, 37}}, {12012, {105, 37}}, {12013, {105, 37}}, {12014, {105, 37}},
    {12015, {85, 30}}, {12016, {85, 30}}, {12017, {85, 30}}, {12018, {85, 30}}, {12047, {24, 24}},
    {12052, {40, 32}}, {12053, {40, 32}}, {12054, {40, 32}}, {12055, {40, 32}}, {12056, {40, 32}},
    {12057, {40, 32}}, {12058, {40, 32}}, {12059, {200, 30}}, {12060, {400, 90}}, {12061, {24, 24}},
    {12062, {200, 30}}, {12063, {400, 90}}, {12064, {24, 24}}, {12065, {200, 30}}, {12066, {400, 90}},
    {12067, {24, 24}}, {12068, {200, 30}}, {12069, {400, 90}}, {12070, {24, 24}}, {12071, {200, 30}},
    {12072, {400, 90}}, {12073, {24, 24}}, {12074, {200, 30}}, {12075, {400, 90}}, {12076, {24, 24}},
    {12077, {200, 30}}, {12078, {400, 90}}, {12079, {24, 24}}, {12080, {400, 90}}, {12081, {48, 48}},
    {12082, {48, 48}}, {12083, {48, 48}}, {12084, {48, 48}}, {12085, {48, 48}}, {12086, {48, 48}},
    {12087, {48, 48}}, {12088, {48, 48}}, {12089, {48, 48}}, {12090, {48, 48}}, {12091, {48, 48}},
    {12092, {48, 48}}, {12093, {48, 48}}, {12094, {48, 48}}, {12095, {48, 48}}, {12096, {48, 48}},
    {12097, {48, 48}}, {12098, {48, 48}}, {12099, {48, 48}}, {12100, {48, 48}}, {12103, {790, 24}},
    {12104, {290, 210}}, {12105, {290, 210}}, {12106, {290, 210}}, {12107, {290, 210}}, {12108, {290, 210}},
    {12109, {290, 210}}, {12110, {290, 210}}, {12111, {200, 100}}, {12112, {200, 100}}, {12113, {200, 100}},
    {12114, {200, 100}}, {12115, {200, 100}}, {12116, {200, 100}}, {12117, {200, 100}}, {12118, {250, 210}},
    {12119, {250, 210}}, {12120, {250, 210}}, {12121, {250, 210}}, {12122, {250, 210}}, {12123, {250, 210}},
    {12124, {250, 210}}, {12140, {512, 512}}, {12141, {512, 512}}, {12142, {512, 512}}, {12143, {64, 64}},
    {12144, {32, 32}}, {12145, {32, 32}}, {12146, {32, 32}}, {12147, {32, 32}}, {12148, {32, 32}},
    // The inventory's condition icons.
    {14409, {16, 16}},     {14407, {16, 16}},   {14401, {16, 16}},   {14427, {16, 16}},
    {14268, {16, 16}},     {14390, {16, 16}},   {14449, {16, 16}},   {11997, {16, 16}},
    {14258, {16, 16}},
    // The bestiary's background, stars, stage badges, loot cell, hidden loot and noble coin.
    {12129, {96, 96}},     {12130, {16, 16}},   {12132, {16, 16}},   {12127, {32, 32}},
    {12128, {32, 32}},     {12133, {44, 44}},   {9086, {32, 32}},    {8907, {32, 32}},
    // The library's bag, axe and club, and the bag's leaf label icon.
    {3150, {32, 32}},      {3151, {32, 32}},    {3152, {32, 32}},    {14253, {16, 16}},
    // The bestiary's loot corners, map button and the monster page's figure and kill icons.
    {12641, {12, 12}},     {12465, {12, 12}},   {9953, {20, 20}},    {14335, {16, 16}},
    {14416, {16, 16}},     {14419, {16, 16}},   {14415, {16, 16}},   {14475, {16, 16}},
    {14477, {16, 16}},     {14480, {16, 16}},
    // The crafting row, the enchanting materials and the five bottles.
    {3160, {32, 32}},      {3161, {32, 32}},    {3162, {32, 32}},    {3163, {32, 32}},
    {3164, {32, 32}},      {12473, {32, 32}},   {8903, {32, 32}},    {1934, {32, 32}},
    {1937, {32, 32}},      {1940, {32, 32}},    {1943, {32, 32}},    {1946, {32, 32}},
    // The market's category tiles.
    {1390, {32, 32}},      {2497, {32, 32}},    {1731, {32, 32}},    {1662, {32, 32}},
    {2739, {32, 32}},      {1687, {32, 32}},    {567, {32, 32}},     {574, {32, 32}},
    {582, {32, 32}},       {1647, {32, 32}},    {1653, {32, 32}},    {1617, {32, 32}},
    {3065, {32, 32}},      {1644, {32, 32}},    {1570, {32, 32}},
    // The premium card shop button's gem without premium time (with it, the valuables' gem), and
    // the close button of the side windows' title bars.
    {12646, {32, 32}},     {169, {12, 12}},
};

const uint8_t* Pixel(const Image& image, int x, int shownY) {
    return image.pixels + (size_t(image.height - 1 - shownY) * image.width + x) * 4;
}

class DemoGraphics : public testing::Test {
protected:
    static SpriteStore* store;
    static uint32_t version;

    static void SetUpTestSuite() {
        store = new SpriteStore;
        version = store->Load(DemoGraphicsPath());
    }
    static void TearDownTestSuite() { delete store; }
};

SpriteStore* DemoGraphics::store = nullptr;
uint32_t DemoGraphics::version = 0;

} // namespace

TEST_F(DemoGraphics, IsNewEnoughAndHoldsEveryNamedSprite) {
    EXPECT_GT(version, 1755129599u);
    for (const auto& [id, size] : NamedSprites) {
        const Image* image = store->GetImage(id);
        ASSERT_NE(image, nullptr) << id;
        EXPECT_EQ(image->width, size.first) << id;
        EXPECT_EQ(image->height, size.second) << id;
    }
}

TEST_F(DemoGraphics, GapsHoldTransparentPlaceholdersUpToTheHighestId) {
    unsigned highest = NamedSprites.rbegin()->first;
    for (unsigned id = 1; id <= highest; ++id) {
        if (NamedSprites.count(id) || IsDemoOutfitSprite(id))
            continue;
        const Image* image = store->GetImage(id);
        ASSERT_NE(image, nullptr) << id;
        ASSERT_EQ(image->width * image->height, 1) << id;
        ASSERT_EQ(image->pixels[3], 0) << id;
    }
    EXPECT_EQ(store->GetImage(highest + 1), nullptr);
}

TEST_F(DemoGraphics, WorldGroundsCoverTheirWholeSquare) {
    for (unsigned id : {3100u, 3101u, 3102u}) {
        const Image* image = store->GetImage(id);
        ASSERT_NE(image, nullptr) << id;
        for (int i = 0; i < image->width * image->height; ++i)
            ASSERT_EQ(image->pixels[i * 4 + 3], 255) << id << " pixel " << i;
    }
}

TEST_F(DemoGraphics, LoginPicturesFillTheBottomOfTheirSprites) {
    for (unsigned id : {3u, 14559u, 14560u}) {
        const Image& image = *store->GetImage(id);
        EXPECT_EQ(Pixel(image, 1000, 896)[3], 0) << id;    // above the picture
        EXPECT_EQ(Pixel(image, 1000, 897)[3], 255) << id;  // its first row
        EXPECT_EQ(Pixel(image, 2047, 2047)[3], 255) << id; // its last
    }
}

TEST_F(DemoGraphics, CursorsUseOnlyTheThreeCursorColours) {
    for (unsigned id : {403u, 12981u}) {
        const Image& image = *store->GetImage(id);
        for (int i = 0; i < 32 * 32; ++i) {
            const uint8_t* p = image.pixels + i * 4;
            bool opaque = p[3] == 255 && (p[2] == 0 || p[2] == 255);
            bool clear = p[3] == 0 && p[2] != 0 && p[2] != 255;
            ASSERT_TRUE(opaque || clear) << id << " pixel " << i;
        }
        // A cursor is stored top row first: its first pixel is the tip, at the hot spot, in the
        // rim colour.
        EXPECT_EQ(image.pixels[2], 0) << id;
        EXPECT_EQ(image.pixels[3], 255) << id;
    }
}

TEST_F(DemoGraphics, CursorsPointFromTheTopLeftAsTheClientMakesThem) {
    // What the client hands the system for the drag and hover cursors: a pointer whose tip is the
    // hot spot at the top-left, a parcel or a magnifying glass at the bottom-right, and nothing
    // in the other two corners.
    auto shown = [](const std::array<uint8_t, 128>& plane, int x, int y) {
        int bit = y * 32 + x;
        return (plane[bit / 8] & (0x80 >> (bit % 8))) != 0;
    };
    for (unsigned id : {403u, 12981u}) {
        CursorBitmaps cursor = MakeCursorBitmaps(*store->GetImage(id));
        EXPECT_TRUE(shown(cursor.data, 0, 0) && shown(cursor.mask, 0, 0)) << id; // black tip
        EXPECT_TRUE(shown(cursor.mask, 0, 16)) << id; // the pointer's left edge
        EXPECT_FALSE(shown(cursor.data, 2, 4)) << id; // white inside it
        EXPECT_TRUE(shown(cursor.mask, 2, 4)) << id;
        auto inked = [&](int x0, int y0, int x1, int y1) {
            int count = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    count += shown(cursor.mask, x, y);
            return count;
        };
        int topRight = inked(14, 0, 32, 13), bottomLeft = inked(0, 21, 15, 32), bottomRight = inked(16, 16, 32, 32);
        EXPECT_EQ(topRight, 0) << id;
        EXPECT_EQ(bottomLeft, 0) << id;
        EXPECT_GT(bottomRight, 40) << id;
    }
}

TEST_F(DemoGraphics, ArrowsPointTheirWay) {
    // Ink per row (or column) grows away from the tip.
    auto ink = [](const Image& image, bool columns, int line) {
        int count = 0;
        for (int k = 0; k < 10; ++k)
            count += Pixel(image, columns ? line : k, columns ? k : line)[3] > 128;
        return count;
    };
    EXPECT_LT(ink(*store->GetImage(5), false, 3), ink(*store->GetImage(5), false, 6)); // up
    EXPECT_GT(ink(*store->GetImage(6), false, 3), ink(*store->GetImage(6), false, 6)); // down
    EXPECT_LT(ink(*store->GetImage(8), true, 3), ink(*store->GetImage(8), true, 6));   // left
    EXPECT_GT(ink(*store->GetImage(9), true, 3), ink(*store->GetImage(9), true, 6));   // right
}

TEST(Gfxpack, ListsEverySprite) {
    std::string output;
    ASSERT_EQ(RunCommand(GfxpackPath() + " list " + DemoGraphicsPath(), &output), 0);
    std::istringstream lines(output);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("version ", 0), 0u);
    unsigned count = 0, id, width, height, size;
    bool sawFont = false;
    while (std::getline(lines, line)) {
        ASSERT_EQ(std::sscanf(line.c_str(), "%u %u %u %u", &id, &width, &height, &size), 4) << line;
        EXPECT_EQ(id, ++count);
        sawFont |= id == 14553 && width == 512 && height == 128 && size > 0;
    }
    EXPECT_EQ(count, NamedSprites.rbegin()->first);
    EXPECT_TRUE(sawFont);
}

TEST(Gfxpack, ExtractsASpriteTheRightWayUp) {
    TempFolder folder;
    std::string png = folder.File("logo.png");
    ASSERT_EQ(RunCommand(GfxpackPath() + " extract " + DemoGraphicsPath() + " 3 " + png), 0);
    std::vector<unsigned char> rgba;
    unsigned width = 0, height = 0;
    ASSERT_EQ(lodepng::decode(rgba, width, height, png), 0u);
    ASSERT_EQ(width, 2048u);
    ASSERT_EQ(height, 2048u);
    EXPECT_EQ(rgba[3], 0);                               // top-left: above the picture
    EXPECT_EQ(rgba[(size_t(2047) * 2048) * 4 + 3], 255); // bottom-left: the landscape
}

TEST(Gfxpack, RefusesWhatItCannotDo) {
    TempFolder folder;
    std::string out = std::string(" ").append(folder.File("x.png")).append(" 2>/dev/null");
    EXPECT_EQ(RunCommand(GfxpackPath() + " 2>/dev/null"), 2);
    EXPECT_EQ(RunCommand(GfxpackPath() + " extract " + DemoGraphicsPath() + " 12x" + out), 2);
    EXPECT_EQ(RunCommand(GfxpackPath() + " extract " + DemoGraphicsPath() + " 19999" + out), 1);
    EXPECT_EQ(RunCommand(GfxpackPath() + " extract " + folder.File("none.gfx") + " 1" + out), 1);
    EXPECT_EQ(RunCommand(GfxpackPath() + " list " + folder.File("none.gfx") + " 2>/dev/null"), 1);
}
