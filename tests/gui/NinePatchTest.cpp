/*
 * Checks how a small sprite is stretched into a larger picture with a fixed border, and when the
 * resulting texture is rebuilt and drawn. The composing tests give every source pixel its own
 * coordinates as its colour, so the output shows where each pixel was taken from. The remaining
 * tests read the engine calls recorded by the test window, whose counts add up over a whole test.
 */
#include "GuiTestWindow.h"

#include "engine/Texture.h"
#include "gui/GUIControl.h"
#include "gui/NinePatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A picture whose pixel at column x of stored row y has red x and green y.
Image Numbered(int w, int h) {
    Image picture;
    uint8_t* pixels = picture.Allocate(static_cast<uint16_t>(w), static_cast<uint16_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Four bytes per pixel in the order blue, green, red, alpha, matching the arguments of
            // GetPixel.
            uint8_t* p = pixels + (y * w + x) * 4;
            p[0] = 0;
            p[1] = static_cast<uint8_t>(y);
            p[2] = static_cast<uint8_t>(x);
            p[3] = 255;
        }
    }
    return picture;
}

// Each row of the picture as the source columns and rows its pixels came from: "xy xy ...".
std::vector<std::string> Origins(const Image& picture) {
    std::vector<std::string> rows;
    for (int y = 0; y < picture.height; ++y) {
        std::string row;
        for (int x = 0; x < picture.width; ++x) {
            uint8_t b, g, r, a;
            picture.GetPixel(x, y, b, g, r, a);
            // Column and row are joined without a separator, which is unambiguous only while both
            // stay below 10.
            row.append(x ? " " : "").append(std::to_string(r)).append(std::to_string(g));
        }
        rows.push_back(row);
    }
    return rows;
}

using Rows = std::vector<std::string>;

} // namespace

TEST(NinePatchCompose, CornersStayAndEdgesAndCentreRepeat) {
    Image source = Numbered(3, 3);
    // With a border of 1, five columns come from source columns 0, 1, 1, 1, 2 and four rows from
    // source rows 0, 1, 1, 2.
    EXPECT_EQ(Origins(ComposeNinePatch(source, 1, 5, 4)), (Rows{
                                                              "00 10 10 10 20",
                                                              "01 11 11 11 21",
                                                              "01 11 11 11 21",
                                                              "02 12 12 12 22",
                                                          }));
}

TEST(NinePatchCompose, BorderOfHalfTheSpriteOrMoreKeepsACentre) {
    // A border too large for the sprite shrinks until at least one centre pixel is left: 2 becomes
    // 1 on a 3x3 sprite, and 9 becomes 1 on a 4x4 one. On 2x2 it falls to 0, so the whole sprite
    // repeats as columns 0, 1, 0.
    struct Case {
        int w, h, border;
        Rows rows;
    } cases[] = {
        {3, 3, 2, {"00 10 20", "01 11 21", "02 12 22"}},
        {4, 4, 9, {"00 10 30", "01 22 31", "03 13 33"}},
        {1, 1, 3, {"00 00 00", "00 00 00", "00 00 00"}},
        {2, 2, 1, {"00 10 00", "01 11 01", "00 10 00"}},
    };
    for (const Case& c : cases) {
        Image source = Numbered(c.w, c.h);
        EXPECT_EQ(Origins(ComposeNinePatch(source, c.border, 3, 3)), c.rows)
            << c.w << "x" << c.h << " " << c.border;
    }
}

TEST(NinePatch, RebuildsItsTextureOnlyWhenTheSizeChanges) {
    GuiTestWindow test;
    test.LoadSprites({Numbered(6, 6)});
    NinePatch patch(&test.window, 1, 2);
    EXPECT_EQ(patch.GetTexture(), nullptr);
    patch.SetSize(40, 30);
    ASSERT_NE(patch.GetTexture(), nullptr);
    EXPECT_EQ(patch.GetTexture()->width, 40);
    EXPECT_EQ(patch.GetTexture()->height, 30);
    patch.SetSize(40, 30);
    EXPECT_EQ(test.engine.Texts("CreateTexture").size(), 1u);
    patch.SetSize(50, 30);
    EXPECT_EQ(test.engine.Texts("CreateTexture").size(), 2u);
    // An empty size drops the texture already built.
    patch.SetSize(0, 0);
    EXPECT_EQ(patch.GetTexture(), nullptr);

    // No sprite is loaded under index 99, so even a valid size yields no texture.
    NinePatch missing(&test.window, 99, 2);
    missing.SetSize(40, 30);
    EXPECT_EQ(missing.GetTexture(), nullptr);
}

TEST(NinePatch, ControlDrawsItsBackgroundImageAtItsActualSize) {
    GuiTestWindow test;
    test.LoadSprites({Numbered(6, 6)});
    auto* panel = new GUIControl;
    panel->SetRect(30, 40, 80, 60);
    test.gui.AddControl(panel, true);
    panel->SetBackgroundImage(new NinePatch(&test.window, 1, 2));
    // Setting the image the control already holds must leave it usable, as the draw below still
    // needs it.
    panel->SetBackgroundImage(panel->GetBackgroundImage());
    test.gui.Draw();
    // Source and target are both 80x60, so the composed texture is drawn without scaling.
    EXPECT_EQ(test.engine.Texts("DrawTexture"),
              (std::vector<std::string>{"DrawTexture(tex, 30, 40, 80, 60, 80, 60, 0, 0, 80, 60, 0, false)"}));
    // The new patch starts without a texture, so the next draw creates a second one although the
    // panel's size is unchanged.
    panel->SetBackgroundImage(new NinePatch(&test.window, 1, 1));
    test.gui.Draw();
    EXPECT_EQ(test.engine.Texts("CreateTexture").size(), 2u);
}
