/*
 * Compares the boxes a flex layout gives itself and its children with positions worked out by
 * hand. Controls get a requested size and optional flex parameters, then Measure and Layout run
 * and the resulting x, y, width and height are read. Measure leaves a node in the flex parameters
 * and Layout clears it again, so the two belong together in that order. The last test leaves both
 * calls to the GUI's own frames.
 */
#include "GuiTestWindow.h"

#include "gui/GUIFlexLayout.h"
#include "gui/GUIFlexParams.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Box {
    int x, y, w, h;
    bool operator==(const Box&) const = default;
};

void PrintTo(const Box& b, std::ostream* os) {
    *os << "(" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ")";
}

// width and height are the measured size. The size asked for through SetRect is kept apart from
// them, so a control that was not measured reads 0 by 0.
Box BoxOf(const GUIControl* c) {
    return {c->x, c->y, c->width, c->height};
}

GUIFlexParams* Params(int direction = 0) {
    auto* params = new GUIFlexParams;
    params->direction = direction;
    return params;
}

// w and h are requests, not results. A child added without parameters has none until the layout's
// Measure creates defaults for it.
template <typename T = GUIControl> T* Add(GUIControl* parent, int w, int h, GUIFlexParams* params = nullptr) {
    auto* child = new T;
    child->SetRect(0, 0, w, h);
    if (params != nullptr)
        child->SetLayoutParams(params);
    parent->AddChild(child, true);
    return child;
}

void Frame(GUIControl& control) {
    control.Measure();
    control.Layout();
}

// Gives null both for missing parameters and for another type such as OtherParams.
GUIFlexParams* FlexParamsOf(const GUIControl* c) {
    return dynamic_cast<GUIFlexParams*>(c->layoutParams);
}

class OtherParams : public GUILayoutParams {};

} // namespace

TEST(GUIFlexLayout, WithoutChildrenOrHiddenNothingChanges) {
    GUIFlexLayout empty;
    empty.SetRect(5, 6, 100, 50);
    Frame(empty);
    // The requested 100 by 50 is not applied: a layout without children skips measuring itself and
    // creates no parameters.
    EXPECT_EQ(BoxOf(&empty), (Box{5, 6, 0, 0}));
    EXPECT_EQ(empty.layoutParams, nullptr);

    GUIFlexLayout hidden;
    hidden.SetRect(5, 6, 100, 50);
    hidden.AddFlags(GUIControlFlag::Hidden);
    GUIControl* child = Add(&hidden, 10, 10);
    child->SetPosition(1, 2);
    Frame(hidden);
    EXPECT_EQ(BoxOf(&hidden), (Box{5, 6, 0, 0}));
    EXPECT_EQ(hidden.layoutParams, nullptr);
    EXPECT_EQ(child->layoutParams, nullptr);
    EXPECT_EQ(BoxOf(child), (Box{1, 2, 0, 0}));
}

TEST(GUIFlexLayout, MissingOrForeignParamsBecomeDefaults) {
    GUIFlexLayout layout;
    layout.SetRect(0, 0, 200, 100);
    GUIControl* plain = Add(&layout, 10, 10);
    GUIControl* foreign = Add(&layout, 10, 10);
    foreign->SetLayoutParams(new OtherParams);
    layout.Measure();
    // Foreign parameters are replaced rather than read. The default alignItems of 3 stretches
    // children across the layout.
    for (GUIControl* child : {plain, foreign}) {
        GUIFlexParams* params = FlexParamsOf(child);
        ASSERT_NE(params, nullptr);
        EXPECT_EQ(params->direction, 0);
        EXPECT_EQ(params->grow, 0);
        EXPECT_EQ(params->shrink, 1.0f);
        EXPECT_FALSE(params->wrap);
        EXPECT_EQ(params->alignItems, 3);
        EXPECT_NE(params->node, nullptr);
    }
    layout.Layout();
    EXPECT_EQ(FlexParamsOf(plain)->node, nullptr);
    EXPECT_EQ(FlexParamsOf(foreign)->node, nullptr);
    EXPECT_EQ(FlexParamsOf(&layout)->node, nullptr);
}

TEST(GUIFlexLayout, RowWithGapStartsAtTheLayoutsPosition) {
    GUIFlexLayout layout;
    layout.SetRect(100, 50, 300, 40);
    layout.SetGap(10);
    std::vector<GUIControl*> children;
    for (int i = 0; i < 3; ++i)
        children.push_back(Add(&layout, 50, 20));
    Frame(layout);
    EXPECT_EQ(BoxOf(&layout), (Box{100, 50, 300, 40}));
    EXPECT_EQ(BoxOf(children[0]), (Box{100, 50, 50, 20}));
    // A step is 50 + 10, so child i lies at x = 100 + 60 * i.
    EXPECT_EQ(BoxOf(children[1]), (Box{160, 50, 50, 20}));
    EXPECT_EQ(BoxOf(children[2]), (Box{220, 50, 50, 20}));
}

TEST(GUIFlexLayout, DirectionJustifyAndAlignmentTable) {
    // direction runs through row, reversed row, column and reversed column; justify through start,
    // end, centre, centre again, space between, around and evenly; alignItems through start, end
    // and centre. The out-of-range 7 and 9 act as 0. In a row the children leave 200 - 80 = 120
    // free, so justify 5 puts 30 at either end and 60 between them, and justify 6 makes all three
    // gaps 40.
    struct Case {
        int direction, justify, alignItems;
        Box first, second;
    } cases[] = {
        {0, 0, 0, {0, 0, 40, 20}, {40, 0, 40, 20}},   {1, 0, 0, {160, 0, 40, 20}, {120, 0, 40, 20}},
        {2, 0, 0, {0, 0, 40, 20}, {0, 20, 40, 20}},   {3, 0, 0, {0, 80, 40, 20}, {0, 60, 40, 20}},
        {7, 0, 0, {0, 0, 40, 20}, {40, 0, 40, 20}},   {0, 1, 0, {120, 0, 40, 20}, {160, 0, 40, 20}},
        {0, 2, 0, {60, 0, 40, 20}, {100, 0, 40, 20}}, {0, 3, 0, {60, 0, 40, 20}, {100, 0, 40, 20}},
        {0, 4, 0, {0, 0, 40, 20}, {160, 0, 40, 20}},  {0, 5, 0, {30, 0, 40, 20}, {130, 0, 40, 20}},
        {0, 6, 0, {40, 0, 40, 20}, {120, 0, 40, 20}}, {0, 9, 0, {0, 0, 40, 20}, {40, 0, 40, 20}},
        {0, 0, 1, {0, 80, 40, 20}, {40, 80, 40, 20}}, {0, 0, 2, {0, 40, 40, 20}, {40, 40, 40, 20}},
        {0, 0, 9, {0, 0, 40, 20}, {40, 0, 40, 20}},   {2, 0, 2, {80, 0, 40, 20}, {80, 20, 40, 20}},
    };
    for (const Case& c : cases) {
        GUIFlexLayout layout;
        layout.SetRect(0, 0, 200, 100);
        GUIFlexParams* params = Params(c.direction);
        params->justify = c.justify;
        params->alignItems = c.alignItems;
        layout.SetLayoutParams(params);
        GUIControl* first = Add(&layout, 40, 20);
        GUIControl* second = Add(&layout, 40, 20);
        Frame(layout);
        SCOPED_TRACE(testing::Message()
                     << "direction " << c.direction << " justify " << c.justify << " align " << c.alignItems);
        EXPECT_EQ(BoxOf(first), c.first);
        EXPECT_EQ(BoxOf(second), c.second);
    }
}

TEST(GUIFlexLayout, GrowStretchAndPercentSizes) {
    GUIFlexLayout layout;
    layout.SetRect(0, 0, 200, 100);
    auto* grower = Params();
    grower->grow = 1;
    GUIControl* growing = Add(&layout, 40, 20, grower);
    GUIControl* stretched = Add(&layout, 40, 0);
    Frame(layout);
    // The fixed child keeps 40, so the growing one gets 200 - 40 = 160. A requested height of 0
    // counts as unset and is stretched to 100.
    EXPECT_EQ(BoxOf(growing), (Box{0, 0, 160, 20}));
    EXPECT_EQ(BoxOf(stretched), (Box{160, 0, 40, 100}));

    GUIFlexLayout column;
    column.SetRect(0, 0, 200, 100);
    column.SetLayoutParams(Params(2));
    GUIControl* full = Add(&column, -2, 30);
    Frame(column);
    EXPECT_EQ(BoxOf(full), (Box{0, 0, 200, 30}));
}

TEST(GUIFlexLayout, HiddenChildTakesNoRoomAndGetsYogasResult) {
    GUIFlexLayout layout;
    layout.SetRect(10, 10, 200, 50);
    GUIControl* first = Add(&layout, 40, 20);
    GUIControl* hidden = Add(&layout, 40, 20);
    hidden->AddFlags(GUIControlFlag::Hidden);
    GUIControl* third = Add(&layout, 40, 20);
    Frame(layout);
    EXPECT_EQ(BoxOf(first), (Box{10, 10, 40, 20}));
    // 10 + 40: the third child follows the first directly, as if the hidden one were absent.
    EXPECT_EQ(BoxOf(third), (Box{50, 10, 40, 20}));
    EXPECT_EQ(hidden->width, 0);
    EXPECT_EQ(hidden->height, 0);
}

TEST(GUIFlexLayout, NestedLayoutIsPlacedByTheOutermost) {
    GUIFlexLayout outer;
    outer.SetRect(10, 20, 300, 100);
    GUIControl* leaf = Add(&outer, 50, 30);
    auto* inner = Add<GUIFlexLayout>(&outer, 100, -1, Params(2));
    inner->SetGap(5);
    GUIControl* top = Add(inner, 60, 20);
    GUIControl* bottom = Add(inner, 60, 20);
    Frame(outer);
    EXPECT_EQ(BoxOf(leaf), (Box{10, 20, 50, 30}));
    // Starts after the leaf at 10 + 50 and is stretched to the outer height of 100. Child
    // positions are absolute, so bottom lies at 20 + 20 + 5 = 45.
    EXPECT_EQ(BoxOf(inner), (Box{60, 20, 100, 100}));
    EXPECT_EQ(BoxOf(top), (Box{60, 20, 60, 20}));
    EXPECT_EQ(BoxOf(bottom), (Box{60, 45, 60, 20}));

    // On its own the nested layout builds nothing and changes nothing.
    inner->Measure();
    // The outermost layout builds the tree for the nested one too, so a call on the inner layout
    // must not leave a node behind.
    EXPECT_EQ(FlexParamsOf(inner)->node, nullptr);
    inner->Layout();
    EXPECT_EQ(BoxOf(inner), (Box{60, 20, 100, 100}));
    EXPECT_EQ(BoxOf(top), (Box{60, 20, 60, 20}));

    outer.MoveBy(100, 0);
    Frame(outer);
    EXPECT_EQ(BoxOf(bottom), (Box{160, 45, 60, 20}));
}

TEST(GUIFlexLayout, WithoutRequestedSizeTakesTheChildrensSize) {
    GUIFlexLayout layout;
    layout.SetGap(4);
    Add(&layout, 30, 10);
    Add(&layout, 40, 20);
    Frame(layout);
    // 30 + 4 + 40 wide, and as tall as the taller child.
    EXPECT_EQ(BoxOf(&layout), (Box{0, 0, 74, 20}));
}

TEST(GUIFlexLayout, WrapsFixedIconsIntoRowsWithGap) {
    GUIFlexLayout picker;
    picker.SetRect(0, 0, 100, 0);
    picker.SetGap(2);
    auto* params = Params();
    params->wrap = true;
    picker.SetLayoutParams(params);
    std::vector<GUIControl*> icons;
    for (int i = 0; i < 7; ++i)
        icons.push_back(Add(&picker, 30, 30));
    Frame(picker);
    // Three icons take 3 * 30 + 2 * 2 = 94 of the 100 pixels and a fourth would need 126, so seven
    // icons fill three rows, which are 94 tall as well.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(BoxOf(icons[i]), (Box{i % 3 * 32, i / 3 * 32, 30, 30})) << i;
    EXPECT_EQ(picker.height, 94);
}

TEST(GUIFlexLayout, RepeatedMeasureBuildsOneTreeAndFramesFollowChanges) {
    GUIFlexLayout layout;
    layout.SetRect(0, 0, 200, 100);
    GUIControl* first = Add(&layout, 40, 20);
    // A parent's Measure measures its children before their own frame does it again.
    layout.Measure();
    layout.Measure();
    layout.Layout();
    // One Layout clears the node even after two Measures.
    EXPECT_EQ(FlexParamsOf(&layout)->node, nullptr);

    GUIControl* added = Add(&layout, 40, 20);
    first->AddFlags(GUIControlFlag::Hidden);
    Frame(layout);
    EXPECT_EQ(BoxOf(added), (Box{0, 0, 40, 20}));
    EXPECT_NE(FlexParamsOf(added), nullptr);
}

TEST(GUIFlexLayout, FramesOfTheGuiPlaceNestedChildren) {
    GuiTestWindow test;
    auto* panel = new GUIControl;
    panel->SetRect(0, 0, 400, 300);
    test.gui.AddControl(panel, true);
    auto* outer = Add<GUIFlexLayout>(panel, 300, 100);
    outer->SetPosition(20, 30);
    auto* inner = Add<GUIFlexLayout>(outer, 100, 50, Params(2));
    GUIControl* leaf = Add(inner, 40, 10);
    GUIControl* second = Add(outer, 30, 30);
    // Repeated frames must give the same boxes; adding the parent's position again in each frame
    // would make the children drift.
    for (int frame = 0; frame < 3; ++frame)
        test.gui.Draw();
    EXPECT_EQ(BoxOf(leaf), (Box{20, 30, 40, 10}));
    EXPECT_EQ(BoxOf(second), (Box{120, 30, 30, 30}));
    EXPECT_EQ(FlexParamsOf(outer)->node, nullptr);
    EXPECT_EQ(FlexParamsOf(leaf)->node, nullptr);
}
