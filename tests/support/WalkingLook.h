#pragma once
#include "FakeClock.h"
#include "GuiTestWindow.h"

#include <functional>
#include <vector>

struct Texture;

// A creature look without a definition of its own, which walks in three frames a side (sprites
// Look + side x 3 + frame). While it lives, its twelve frames are loaded into the test window, each
// a picture of its own, creatures draw through that window, and the client's clock is a fake one.
class WalkingLook {
public:
    static constexpr int Look = 1200;

    explicit WalkingLook(GuiTestWindow& test);
    ~WalkingLook();
    WalkingLook(const WalkingLook&) = delete;
    WalkingLook& operator=(const WalkingLook&) = delete;

    // The textures each of three frames drew, a quarter of a second apart: a look walking on the
    // spot shows its other walking frame in the second and its first again in the third.
    std::vector<std::vector<const Texture*>> QuarterSecondFrames(const std::function<void()>& drawFrame);

private:
    GuiTestWindow& test;
    FakeClock clock;
};
