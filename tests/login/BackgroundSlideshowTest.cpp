#include "login/BackgroundSlideshow.h"

#include "FakeClock.h"
#include "GuiTestWindow.h"
#include "engine/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The login screen's slideshow: 6 s hold, 0.6 s fade, 2048 by 1151 pictures.
BackgroundSlideshow LoginSlideshow() {
    return BackgroundSlideshow({3, 14559, 14560}, 6000, 600, 2048, 2048, 897, 1151, 2048, 1151);
}

TEST(BackgroundSlideshow, CoversTheWindowByHeightOrByWidth) {
    struct Case {
        int width, height;
        SlideRect rect;
    };
    const Case cases[] = {
        // Narrower than the picture: fits the height, the half-pixel overhang cut.
        {1920, 1080, {0, 0, 1921, 1080}},
        // Wider than the picture's shape and than the picture: fits the width, centred.
        {2560, 1080, {0, -179, 2560, 1438}},
        // Narrower than 2048 but wider than 16:9: bands at both sides.
        {1920, 1000, {70, 0, 1779, 1000}},
    };
    BackgroundSlideshow slideshow = LoginSlideshow();
    for (const Case& c : cases)
        EXPECT_EQ(slideshow.CoverRect(c.width, c.height), c.rect) << c.width << " x " << c.height;
}

TEST(BackgroundSlideshow, HoldsThenCrossFadesAlongASmoothstep) {
    struct Case {
        int64_t elapsed;
        int64_t phase;
        int index;
        float alpha;
    };
    const Case cases[] = {
        {0, 0, 0, 1.0f},
        {5999, 5999, 0, 1.0f},
        {6000, 6000, 0, 1.0f},    // the fade begins fully on the current picture
        {6300, 6300, 0, 0.5f},    // half way
        {6450, 6450, 0, 0.15625f}, // t = 0.25: (3 - 0.5) * 0.0625
        {6600, 0, 1, 1.0f},       // the next picture holds alone
        {3 * 6600 + 10, 10, 0, 1.0f},
    };
    for (const Case& c : cases) {
        BackgroundSlideshow slideshow = LoginSlideshow();
        slideshow.Start(1000);
        slideshow.Start(5000);
        int64_t phase = slideshow.Advance(1000 + c.elapsed);
        EXPECT_EQ(phase, c.phase) << c.elapsed;
        EXPECT_EQ(slideshow.CurrentIndex(), c.index) << c.elapsed;
        EXPECT_FLOAT_EQ(slideshow.CurrentAlpha(phase), c.alpha) << c.elapsed;
    }
}

TEST(BackgroundSlideshow, BeforeTheStartTheFirstPictureHolds) {
    BackgroundSlideshow slideshow = LoginSlideshow();
    EXPECT_EQ(slideshow.Advance(123456), 0);
    EXPECT_EQ(slideshow.CurrentIndex(), 0);
}

// Pictures of 8 by 8 whose top 2 rows lie outside the shown part, drawn into a 40 by 20 window.
class SlideshowDrawing : public testing::Test {
protected:
    SlideshowDrawing() {
        test.LoadSprites({SolidImage(8, 8, 0xff0000ff), SolidImage(8, 8, 0xff00ff00)});
        Clock::Start();
    }

    void Draw() {
        test.engine.Reset();
        slideshow.DrawCover(test.window);
    }

    std::vector<std::string> Colors() const { return test.engine.Texts("SetColor"); }

    FakeClock clock;
    GuiTestWindow test{40, 20};
    BackgroundSlideshow slideshow{{1, 2}, 1000, 100, 8, 8, 2, 6, 8, 6};
};

TEST_F(SlideshowDrawing, ScalesEachPictureOnceAndDrawsBothDuringTheFade) {
    // A tick of 0 means "not started"; the clock's zero may have been set just now.
    clock.AdvanceMilliseconds(1);
    slideshow.Start(Clock::Now());
    Draw();
    EXPECT_EQ(test.engine.Texts("CreateTexture").size(), 1u);
    EXPECT_EQ(test.engine.Texts("DrawTexture").size(), 1u);
    EXPECT_EQ(Colors(), (std::vector<std::string>{"SetColor(0xffffffff)", "SetColor(0xffffffff)"}));

    clock.AdvanceMilliseconds(500);
    Draw();
    EXPECT_EQ(test.engine.Texts("CreateTexture").size(), 1u) << "the second picture, once, ahead of its fade";
    EXPECT_EQ(test.engine.Texts("DrawTexture").size(), 1u);
    Draw();
    EXPECT_TRUE(test.engine.Texts("CreateTexture").empty()) << "a steady frame scales nothing";

    clock.AdvanceMilliseconds(550);
    Draw();
    EXPECT_TRUE(test.engine.Texts("CreateTexture").empty()) << "a frame of the fade scales nothing";
    EXPECT_EQ(test.engine.Texts("DrawTexture").size(), 2u);
    // Half way through the fade: both pictures at half their opacity, then opaque white again.
    EXPECT_EQ(Colors(), (std::vector<std::string>{"SetColor(0x7fffffff)", "SetColor(0x7fffffff)",
                                                  "SetColor(0xffffffff)"}));

    clock.AdvanceMilliseconds(20);
    Draw();
    EXPECT_TRUE(test.engine.Texts("CreateTexture").empty()) << "nor does a frame of the fade";
}

// The 32-bit tick wraps, and as an int it turns negative half way: a slideshow started just
// before either wrap fades into its second picture on time.
TEST_F(SlideshowDrawing, FadesOnTimeAcrossTheTickWrap) {
    for (uint32_t start : {0x7fffffffu - 500, 0xffffffffu - 500}) {
        SCOPED_TRACE(start);
        clock.AdvanceMilliseconds(static_cast<uint32_t>(start - static_cast<uint32_t>(Clock::Now())));
        BackgroundSlideshow wrapping{{1, 2}, 1000, 100, 8, 8, 2, 6, 8, 6};
        wrapping.Start(Clock::Now());
        auto draw = [&] {
            test.engine.Reset();
            wrapping.DrawCover(test.window);
        };
        draw();
        clock.AdvanceMilliseconds(500);
        draw();
        clock.AdvanceMilliseconds(550);
        draw();
        EXPECT_EQ(test.engine.Texts("DrawTexture").size(), 2u);
        EXPECT_EQ(Colors(), (std::vector<std::string>{"SetColor(0x7fffffff)", "SetColor(0x7fffffff)",
                                                      "SetColor(0xffffffff)"}));
    }
}

} // namespace
