/*
 * Gives a look twelve sprites of its own and records which textures three draws use. The engine is
 * reset before each draw and the fake clock moves on after it, so the draws happen at 0, 250 and
 * 500 ms from the start.
 */
#include "WalkingLook.h"

#include "world/OutfitLooks.h"

#include <map>

namespace {

constexpr int Sides = 4;
constexpr int FramesPerSide = 3;
constexpr int QuarterSecond = 250;

} // namespace

WalkingLook::WalkingLook(GuiTestWindow& test) : test(test) {
    std::map<unsigned, Image> frames;
    // Greys from 0x101010 (i = 0) to 0xc0c0c0 (i = 11): no channel overflows into the next.
    for (unsigned i = 0; i < Sides * FramesPerSide; ++i)
        frames[Look + i] = SolidImage(32, 32, 0xff000000 | (0x101010u * (i + 1)));
    test.LoadSpritesAt(frames);
    OutfitLooks::GetInstance()->SetWindow(&test.window);
}

WalkingLook::~WalkingLook() {
    OutfitLooks::GetInstance()->SetWindow(nullptr);
}

std::vector<std::vector<const Texture*>> WalkingLook::QuarterSecondFrames(const std::function<void()>& drawFrame) {
    std::vector<std::vector<const Texture*>> frames;
    for (int i = 0; i < 3; ++i) {
        test.engine.Reset();
        drawFrame();
        std::vector<const Texture*>& drawn = frames.emplace_back();
        for (const RecordingGraphicsEngine::Call& call : test.engine.calls)
            if (call.op == "DrawTexture")
                drawn.push_back(call.texture);
        clock.AdvanceMilliseconds(QuarterSecond);
    }
    return frames;
}
