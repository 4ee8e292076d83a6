/*
 * Lays out three children in a row with Yoga, to show that the library is linked and honours the
 * gap.
 */
#include <yoga/Yoga.h>

#include <gtest/gtest.h>

TEST(Yoga, LaysOutARowWithAGap) {
    YGNodeRef root = YGNodeNew();
    YGNodeStyleSetFlexDirection(root, YGFlexDirectionRow);
    YGNodeStyleSetGap(root, YGGutterColumn, 10);
    for (int i = 0; i < 3; ++i) {
        YGNodeRef child = YGNodeNew();
        YGNodeStyleSetWidth(child, 20);
        YGNodeStyleSetHeight(child, 5);
        YGNodeInsertChild(root, child, i);
    }
    YGNodeCalculateLayout(root, YGUndefined, YGUndefined, YGDirectionLTR);
    // Gaps lie only between children: 2 * (20 + 10) = 60, and 3 * 20 + 2 * 10 = 80.
    EXPECT_FLOAT_EQ(YGNodeLayoutGetLeft(YGNodeGetChild(root, 2)), 60.0f);
    EXPECT_FLOAT_EQ(YGNodeLayoutGetWidth(root), 80.0f);
    YGNodeFreeRecursive(root);
}
