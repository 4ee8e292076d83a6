/*
 * Checks that a colour's components are limited to 0 to 255 and packed with red in the lowest byte
 * and alpha in the highest.
 */
#include "engine/Color.h"

#include <gtest/gtest.h>

TEST(Color, ComponentsAreClampedAndReadAsOneWord) {
    struct Case {
        int r, g, b, a;
        uint32_t value;
    } cases[] = {
        {-5, 300, 128, 255, 0xff80ff00},
        {255, 255, 255, 255, 0xffffffff},
        {0, 0, 0, 255, 0xff000000},
        {1, 2, 3, 4, 0x04030201},
        {0, 0, 0, -1, 0x00000000},
    };
    // In the first case -5 becomes 00 and 300 becomes ff, giving 0xff80ff00.
    for (const auto& c : cases) {
        Color color(c.r, c.g, c.b, c.a);
        EXPECT_EQ(color.Value(), c.value) << c.r << " " << c.g << " " << c.b << " " << c.a;
    }
    Color clamped(-5, 300, 128, 255);
    EXPECT_EQ(clamped.red, 0);
    EXPECT_EQ(clamped.green, 255);
    EXPECT_EQ(clamped.blue, 128);
    EXPECT_EQ(clamped.alpha, 255);
}
