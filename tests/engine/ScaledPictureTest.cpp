#include "engine/ScaledPicture.h"

#include "GuiTestWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A 20 by 10 opaque picture whose red byte is the column times 10 and green byte the stored row
// times 20, so every pixel tells where it came from.
Image Gradient() {
    Image picture;
    uint8_t* p = picture.Allocate(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x, p += 4) {
            p[0] = 0;
            p[1] = static_cast<uint8_t>(y * 20);
            p[2] = static_cast<uint8_t>(x * 10);
            p[3] = 255;
        }
    return picture;
}

// Red and green of a pixel of the picture.
std::pair<int, int> Origin(const Image& picture, int x, int y) {
    uint8_t b, g, r, a;
    picture.GetPixel(x, y, b, g, r, a);
    return {r, g};
}

} // namespace

TEST(ScaledPicture, KeepsOnlyThePartInsideTheWindowAndDrawsItPixelForPixel) {
    GuiTestWindow test(100, 50);
    test.LoadSprites({Gradient()});
    test.engine.keepUploads = true;
    ScaledPicture picture;
    // Ten times the picture's size, hanging off the left and the bottom of the window.
    picture.Draw(test.window, 1, 0, 0, 20, 10, -50, 0, 200, 100);
    EXPECT_EQ(test.engine.Texts("DrawTexture"),
              (std::vector<std::string>{"DrawTexture(tex, 0, 0, 100, 50, 100, 50, 0, 0, 100, 50, 0, false)"}));
    ASSERT_EQ(test.engine.uploads.size(), 1u);
    const Image& copy = test.engine.uploads[0];
    ASSERT_EQ(copy.width, 100);
    ASSERT_EQ(copy.height, 50);
    // The window shows columns 5 to 15 and the upper half (stored rows 5 to 10) of the picture:
    // red runs 50 to 140 across the copy and green 100 to 180 up it.
    struct Point {
        int x, y, red, green;
    } points[] = {{0, 0, 50, 100}, {99, 49, 140, 180}, {50, 25, 96, 141}};
    for (const Point& p : points) {
        auto [red, green] = Origin(copy, p.x, p.y);
        EXPECT_NEAR(red, p.red, 1) << p.x << "," << p.y;
        EXPECT_NEAR(green, p.green, 1) << p.x << "," << p.y;
    }
}

TEST(ScaledPicture, ScalesAgainOnlyWhenSomethingChanges) {
    GuiTestWindow test(100, 50);
    test.LoadSprites({Gradient(), Gradient()});
    ScaledPicture picture;
    auto uploadsAfter = [&](auto draw) {
        draw();
        return test.engine.Texts("CreateTexture").size();
    };
    EXPECT_EQ(uploadsAfter([&] { picture.Draw(test.window, 1, 0, 0, 20, 10, 0, 0, 100, 50); }), 1u);
    EXPECT_EQ(uploadsAfter([&] { picture.Draw(test.window, 1, 0, 0, 20, 10, 0, 0, 100, 50); }), 1u);
    EXPECT_EQ(uploadsAfter([&] {
                  test.window.SetSize(120, 50);
                  picture.Draw(test.window, 1, 0, 0, 20, 10, 0, 0, 100, 50);
              }),
              2u);
    EXPECT_EQ(uploadsAfter([&] { picture.Draw(test.window, 1, 0, 0, 20, 10, 10, 0, 100, 50); }), 3u);
    EXPECT_EQ(uploadsAfter([&] { picture.Draw(test.window, 2, 0, 0, 20, 10, 10, 0, 100, 50); }), 4u);
    EXPECT_EQ(uploadsAfter([&] { picture.Draw(test.window, 1, 0, 0, 20, 5, 10, 0, 100, 50); }), 5u);
    EXPECT_EQ(test.engine.Texts("DrawTexture").size(), 6u);
}

TEST(ScaledPicture, DrawsNothingWithoutAPictureOrOutsideTheWindow) {
    GuiTestWindow test(100, 50);
    test.LoadSprites({Gradient()});
    ScaledPicture picture;
    picture.Draw(test.window, 7, 0, 0, 20, 10, 0, 0, 100, 50);
    picture.Draw(test.window, 1, 0, 0, 20, 10, 100, 0, 100, 50);
    picture.Draw(test.window, 1, 0, 0, 20, 10, -100, 0, 100, 50);
    picture.Draw(test.window, 1, 0, 0, 20, 10, 0, 0, 0, 50);
    EXPECT_TRUE(test.engine.Texts("DrawTexture").empty());
    picture.Draw(test.window, 1, 0, 0, 20, 10, 0, 0, 100, 50);
    EXPECT_EQ(test.engine.Texts("DrawTexture").size(), 1u);
}
