// The world map window's size on each screen size.
#include "dialogs/library_social/MinimapDialog.h"

#include <gtest/gtest.h>

TEST(MinimapDialogTest, TheWorldMapIsSizedToTheScreen) {
    struct Case {
        int screenWidth;
        int screenHeight;
        MinimapDialog::Size size;
    };
    const Case cases[] = {
        {1600, 1000, {1100, 750}}, {1920, 1080, {1100, 750}}, {1600, 999, {1000, 700}}, {1280, 720, {1000, 700}},
        {1279, 1000, {800, 500}},  {1280, 719, {800, 500}},   {800, 600, {800, 500}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MinimapDialog::WindowSize(c.screenWidth, c.screenHeight), c.size)
            << c.screenWidth << " x " << c.screenHeight;
}
