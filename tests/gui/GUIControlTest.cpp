/*
 * Checks the base behaviour that GUI controls share: the parent and child tree with its ownership,
 * measuring, flags, hit tests, the routing of input, and the work done each frame. Tree and size
 * tests use bare controls, and routing tests use probes that log every input they receive. The
 * frame tests need a GuiTestWindow, because a control without a window does nothing when
 * processed. Size matters throughout: SetRect stores a request, and the measured width and height
 * stay 0 until a measure or a direct write fills them in.
 */
#include "GuiTestWindow.h"

#include "gui/GUIControl.h"
#include "gui/GUIDialog.h"
#include "gui/GUITooltip.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Writes every input slot it receives into a log, under its name.
class Probe : public GUIControl {
public:
    // Sets the measured size by hand, so hit tests work without a frame being drawn. The log is
    // held by reference and must outlive the probe.
    Probe(Log& log, std::string name, int px, int py, int w, int h) : log(log), name(std::move(name)) {
        SetRect(px, py, w, h);
        width = w;
        height = h;
    }
    void OnPress(int, int) override { log.push_back(name + ".press"); }
    void OnReleaseInternal(int, int) override { log.push_back(name + ".release"); }
    void OnRightPress(int, int) override { log.push_back(name + ".rightpress"); }
    void OnRightRelease(int, int) override { log.push_back(name + ".rightrelease"); }
    void OnMouseMove(int, int) override { log.push_back(name + ".move"); }
    void OnScroll(int delta) override { log.push_back(name + ".scroll" + std::to_string(delta)); }
    void OnKeyDown(int key) override { log.push_back(name + ".key" + std::to_string(key)); }

    Log& log;
    std::string name;
};

// A dialog that logs presses and wheel turns, used to see which of several overlapping dialogs
// captures the input.
class ProbeDialog : public GUIDialog {
public:
    ProbeDialog(Log& log, std::string name, int px, int py, int w, int h) : log(log), name(std::move(name)) {
        SetRect(px, py, w, h);
        width = w;
        height = h;
    }
    void OnPress(int px, int py) override {
        log.push_back(name + ".press");
        // The base class still gets the press, so the dialog's own handling is not cut off by the
        // logging.
        GUIDialog::OnPress(px, py);
    }
    void OnScroll(int) override { log.push_back(name + ".scroll"); }

    Log& log;
    std::string name;
};

TEST(GUIControl, SerialsCountUpByOneFromAProcessWideCounter) {
    GUIControl first;
    GUIControl second;
    EXPECT_EQ(second.serial, first.serial + 1);
    // Only a lower bound can be checked, because controls made by earlier tests in the same
    // process have already moved the counter on.
    EXPECT_GE(first.serial, 65535);
}

TEST(GUIControl, NewControlHasTheDefaults) {
    GUIControl control;
    EXPECT_EQ(control.id, 0);
    EXPECT_EQ(control.flags, 0u);
    EXPECT_EQ(control.width, 0);
    EXPECT_FLOAT_EQ(control.opacity, 1.0f);
    EXPECT_EQ(control.textColor, 0xff000000u);
    EXPECT_EQ(control.window, nullptr);
    EXPECT_EQ(control.parent, nullptr);
}

TEST(GUIControl, AddChildOrdersAndHandsDownStyleAndArrowIcons) {
    GUIControl parent;
    // The first value is the background sprite and the last the text colour, as the checks on the
    // second child show.
    parent.SetStyleRecursive({7, 0, 0xff111111, 0xff222222, 0xff333333, 0xff444444});
    // Despite its name, this call fills arrowIcons: the fourth number, 9, comes back as the right
    // icon.
    parent.SetThemeInsets(5, 6, 8, 9);
    auto* first = new GUIControl;
    auto* second = new GUIControl;
    auto* front = new GUIControl;
    second->textColor = 0xffabcdef;
    second->dialogBackgroundSprite = 42;
    parent.AddChild(first, true);
    parent.AddChild(second, true);
    // False puts the child at the start of the list, before those already there; true appends it.
    parent.AddChild(front, false);

    EXPECT_EQ(parent.GetChildren(), (std::list<GUIControl*>{front, first, second}));
    EXPECT_EQ(second->parent, &parent);
    EXPECT_EQ(second->textColor, 0xff444444u) << "a colour given before attaching is replaced";
    EXPECT_EQ(second->backgroundSprite, 7);
    EXPECT_EQ(second->dialogBackgroundSprite, 42) << "every control keeps its own dialog background";
    EXPECT_EQ(second->arrowIcons.right, 9);
}

// Children set aside keep their list nodes for the next adds: whichever way they come back,
// with kept nodes, fewer or none, they take the places and the look AddChild gives.
TEST(GUIControl, ChildrenSetAsideComeBackWhereAndAsAddChildPutsThem) {
    GuiTestWindow test;
    GUIControl& root = *test.gui.root;
    root.SetStyleRecursive({7, 0, 0xff111111, 0xff222222, 0xff333333, 0xff444444});
    auto* window = new GUIControl;
    window->id = 3;
    auto* a = new GUIControl;
    auto* b = new GUIControl;
    auto* c = new GUIControl;
    auto* inner = new GUIControl;
    window->AddChild(a, true);
    window->AddChild(b, true);
    b->AddChild(inner, true);
    test.gui.AddControl(window, true);
    test.gui.focus = b;

    // Receives the list nodes of controls that are set aside. The controls themselves stay alive,
    // and the test goes on using its own pointers to them.
    std::list<GUIControl*> nodes;
    window->SetAside(b, nodes);
    EXPECT_EQ(b->parent, nullptr);
    EXPECT_EQ(test.gui.focus, nullptr) << "forgotten as a removal forgets it";
    test.gui.SetControlAside(window, nodes);
    EXPECT_EQ(window->parent, nullptr);
    EXPECT_EQ(test.gui.FindControl(3), nullptr);
    EXPECT_TRUE(root.children.empty());

    // Changed while the window and b are both out of the tree, so their controls still carry the
    // old colours when they come back.
    root.SetFrameColors(0xff555555, 0xff666666);
    test.gui.ReturnControl(window, true, &nodes);
    // Two controls were set aside but three adds draw on the list, so at least one of them has to
    // manage without a kept node.
    window->AddChild(b, false, nodes);
    window->AddChild(c, true, nodes);
    EXPECT_EQ(test.gui.FindControl(3), window);
    EXPECT_EQ(window->GetChildren(), (std::list<GUIControl*>{b, a, c}));
    // The inner control was never moved itself. It is listed because a returning control must hand
    // the look and the window down to everything below it.
    for (GUIControl* control : {window, a, b, c, inner}) {
        EXPECT_EQ(control->lightColor, 0xff555555u);
        EXPECT_EQ(control->darkColor, 0xff666666u);
        EXPECT_EQ(control->window, &test.window);
    }
    EXPECT_EQ(b->parent, window);
    EXPECT_EQ(c->parent, window);
}

TEST(GUIControl, TreeQueries) {
    GUIControl root;
    auto* a = new GUIControl;
    auto* a1 = new GUIControl;
    auto* b = new GUIControl;
    a->id = 3;
    a1->id = 4;
    // Shares its id with a1 on purpose, so the search order decides which of the two is found.
    b->id = 4;
    root.AddChild(a, true);
    a->AddChild(a1, true);
    root.AddChild(b, true);

    EXPECT_EQ(root.FindById(0), &root) << "the root's id is 0 too";
    EXPECT_EQ(root.FindById(4), a1) << "depth first, in list order";
    EXPECT_EQ(root.FindById(99), nullptr);
    EXPECT_TRUE(root.IsAncestorOf(a1));
    // A control counts as its own ancestor, so callers that need a strict ancestor must rule out
    // equality themselves.
    EXPECT_TRUE(a->IsAncestorOf(a));
    EXPECT_FALSE(a->IsAncestorOf(b));
    EXPECT_TRUE(root.ContainsSerial(a1->serial));
    EXPECT_FALSE(b->ContainsSerial(a1->serial));
    std::list<GUIControl*> all;
    root.GetDescendants(all);
    // Parents come before their children, and the control that was asked is left out.
    EXPECT_EQ(all, (std::list<GUIControl*>{a, a1, b}));

    // The end of the list is the top. The order goes from {a, b} to {b, a}, stays so for the
    // nested a1, and returns to {a, b} once b is raised.
    root.BringToFront(a);
    EXPECT_EQ(root.children.back(), a);
    root.BringToFront(a1);
    EXPECT_EQ(root.children.back(), a) << "only direct children move";
    root.BringToFront(b);
    root.BringToFront(b);
    EXPECT_EQ(root.children, (std::list<GUIControl*>{a, b})) << "the top one stays on top";
}

TEST(GUIControl, RemovalsUnlinkFromAnywhereInTheSubtree) {
    GUIControl root;
    auto* window = new GUIControl;
    auto* inner = new GUIControl;
    auto* kept = new GUIControl;
    inner->id = 12;
    root.AddChild(window, true);
    window->AddChild(inner, true);
    window->AddChild(kept, true);

    // The result tells whether the call named the control itself, not whether something was
    // removed. Removing kept succeeds and returns false, just as a missing id does.
    EXPECT_TRUE(root.RemoveChild(&root, true)) << "called on the control itself: removes nothing";
    // The second argument says whether to delete. With false the control is only unlinked, and the
    // caller has to delete it, as happens below.
    EXPECT_FALSE(root.RemoveChild(kept, false));
    EXPECT_EQ(kept->parent, nullptr);
    EXPECT_EQ(window->children.size(), 1u);
    delete kept;

    // The window has id 0 as well, but the search meets the root first and stops there, so the
    // window survives.
    EXPECT_TRUE(root.DeleteChildById(0)) << "the root's own id: reported, nothing removed";
    EXPECT_EQ(root.children.size(), 1u);
    EXPECT_FALSE(root.DeleteChildById(12));
    EXPECT_TRUE(window->children.empty());
    EXPECT_FALSE(root.DeleteChildById(12)) << "a missing id deletes nothing";
}

TEST(GUIControl, DestructionDeletesSubtreeTooltipThenCallsHandlersInOrder) {
    Log log;
    auto* parent = new GUIControl;
    auto* child = new GUIControl;
    parent->AddChild(child, true);
    child->AddDestroyHandler([&log] { log.push_back("child"); });
    parent->SetTooltip(new GUITooltip);
    parent->AddDestroyHandler([&log] { log.push_back("parent1"); });
    parent->AddDestroyHandler([&log] { log.push_back("parent2"); });
    // The child's handler runs first, because the subtree is destroyed before the parent calls its
    // own handlers. Those then run in the order they were added.
    delete parent;
    EXPECT_EQ(log, (Log{"child", "parent1", "parent2"}));
}

TEST(GUIControl, TooltipOwnership) {
    GUIControl control;
    auto* tooltip = new GUITooltip;
    control.SetTooltip(tooltip);
    control.SetTooltip(nullptr);
    EXPECT_EQ(control.GetTooltip(), tooltip) << "a null tooltip is ignored";
    // Detaching gives ownership back to the caller. Without it, the control would delete the
    // tooltip in its destructor and the explicit delete below would be a second one.
    control.DetachTooltip();
    EXPECT_FALSE(control.HasTooltip());
    delete tooltip;
    EXPECT_FALSE(control.HasTooltipText());
    control.SetTooltipText("Hello");
    EXPECT_TRUE(control.HasTooltipText());
}

// A requested size and the measured size it must lead to. A request of -1 takes the largest child
// on that axis, and a width of -2 takes the parent's width, but never less than the children need.
struct MeasureCase {
    int requestedWidth;
    int requestedHeight;
    int parentWidth;
    std::vector<std::pair<int, int>> childSizes;
    int width;
    int height;
};

void PrintTo(const MeasureCase& c, std::ostream* out) {
    *out << "requested " << c.requestedWidth << "x" << c.requestedHeight << " with " << c.childSizes.size()
         << " children";
}

class GUIControlMeasure : public testing::TestWithParam<MeasureCase> {};

TEST_P(GUIControlMeasure, SizesFromRequestAndChildren) {
    const MeasureCase& c = GetParam();
    GUIControl parent;
    // Written directly because the parent itself is never measured here, and a width of -2 reads
    // the parent's measured width.
    parent.width = c.parentWidth;
    auto* control = new GUIControl;
    parent.AddChild(control, true);
    control->SetSize(c.requestedWidth, c.requestedHeight);
    for (auto [w, h] : c.childSizes) {
        auto* child = new GUIControl;
        child->SetSize(w, h);
        // Far away on purpose: only a child's size counts towards the parent's, not its position.
        child->SetPosition(500, 500);
        control->AddChild(child, true);
    }
    control->Measure();
    EXPECT_EQ(control->width, c.width);
    EXPECT_EQ(control->height, c.height);
}

// Children of 10 by 50 and 30 by 20 give 30 by 50, each axis taken on its own. With a width of -2
// and a child 30 wide, a parent of 100 gives 100, while a parent of 10 gives 30.
INSTANTIATE_TEST_SUITE_P(Cases, GUIControlMeasure,
                         testing::Values(MeasureCase{40, 30, 0, {}, 40, 30}, MeasureCase{-1, -1, 0, {}, 0, 0},
                                         MeasureCase{-1, -1, 0, {{10, 50}, {30, 20}}, 30, 50},
                                         MeasureCase{-2, 5, 100, {{30, 20}}, 100, 5},
                                         MeasureCase{-2, 5, 10, {{30, 20}}, 30, 5}));

TEST(GUIControl, MeasuresOnceAndAgainWhileZero) {
    GUIControl control;
    control.SetSize(-1, -1);
    control.Measure();
    EXPECT_EQ(control.width, 0);
    auto* child = new GUIControl;
    child->SetSize(20, 10);
    control.AddChild(child, true);
    control.Measure();
    EXPECT_EQ(control.width, 20) << "a control that measured 0 by 0 is measured again";
    child->SetSize(80, 80);
    // Both the requested and the measured size of the child now say 80, so the parent's width of
    // 20 can only come from its earlier measure.
    child->width = 80;
    control.Measure();
    EXPECT_EQ(control.width, 20) << "once measured, the size stays";
}

TEST(GUIControl, SetRectChangesAMeasuredSizeOnlyByPositiveValues) {
    GUIControl control;
    control.SetRect(1, 2, 30, 40);
    EXPECT_EQ(control.width, 0) << "not measured yet";
    control.Measure();
    // The request is stored even when it is not positive, so requestedWidth becomes 0 while the
    // measured width stays at 30.
    control.SetRect(1, 2, 0, -5);
    EXPECT_EQ(control.width, 30);
    EXPECT_EQ(control.height, 40);
    EXPECT_EQ(control.requestedWidth, 0);
    control.SetRect(1, 2, 50, 60);
    EXPECT_EQ(control.width, 50);
    // SetSize changes only the request. Once a control is measured, SetRect with positive values
    // is the call that resizes it.
    control.SetSize(70, 70);
    EXPECT_EQ(control.width, 50);
}

TEST(GUIControl, MarginAndPaddingArgumentsRunTopRightBottomLeft) {
    GUIControl control;
    control.SetPadding(1, 2, 3, 4);
    EXPECT_EQ(control.padding.left, 4);
    EXPECT_EQ(control.padding.top, 1);
    EXPECT_EQ(control.padding.right, 2);
    EXPECT_EQ(control.padding.bottom, 3);
    control.SetMargin(5, 6, 7, 8);
    EXPECT_EQ(control.margin.left, 8);
}

TEST(GUIControl, FlagOperations) {
    GUIControl control;
    control.AddFlags(GUIControlFlag::Hidden | GUIControlFlag::Disabled);
    control.ClearFlags(GUIControlFlag::Hidden);
    control.ToggleFlags(GUIControlFlag::Password);
    control.SetFlag(GUIControlFlag::ReadOnly, true);
    control.SetFlag(GUIControlFlag::Disabled, false);
    // Hidden and Disabled are set, Hidden is cleared, Password is toggled on, ReadOnly is set and
    // Disabled is cleared, which leaves two bits.
    EXPECT_EQ(control.GetFlags(), GUIControlFlag::Password | GUIControlFlag::ReadOnly);
    EXPECT_TRUE(control.HasFlag(GUIControlFlag::Hidden | GUIControlFlag::ReadOnly)) << "any of the bits";
}

TEST(GUIControl, MoveByMovesTheSubtree) {
    GUIControl control;
    auto* child = new GUIControl;
    // Children hold positions in the same coordinates as their parent, not relative to it. That is
    // why moving a window means moving every control below it.
    child->SetPosition(10, 10);
    control.AddChild(child, true);
    control.MoveBy(5, -3);
    EXPECT_EQ(control.x, 5);
    EXPECT_EQ(child->x, 15);
    EXPECT_EQ(child->y, 7);
    control.SetPosition(0, 0);
    EXPECT_EQ(child->x, 15) << "SetPosition moves the control only";
}

TEST(GUIControl, HitTestEdges) {
    Log log;
    // The root is never measured and covers no area, so it cannot be hit itself and a miss gives
    // null.
    GUIControl root;
    auto* panel = new Probe(log, "panel", 10, 10, 100, 100);
    auto* outside = new Probe(log, "outside", 200, 10, 20, 20);
    root.AddChild(panel, true);
    panel->AddChild(outside, true);
    EXPECT_EQ(root.HitTest(109.5f, 50), panel);
    EXPECT_EQ(root.HitTest(110, 50), nullptr) << "x + width is outside";
    // The clip rectangle takes two corners, not a size. Its far edge counts as inside, unlike the
    // far edge of the control: x 60 still hits, 60.5 does not.
    panel->SetClipRect(10, 10, 60, 60);
    EXPECT_EQ(root.HitTest(60, 50), panel) << "x2 of the clip rectangle is inside it";
    EXPECT_EQ(root.HitTest(60.5f, 50), nullptr);
    EXPECT_EQ(root.HitTest(205, 15), outside) << "children are asked whatever the parent's clip";
    // The two searches differ here: the plain hit test reaches a child beyond its parent's clip,
    // while this one skips the whole subtree.
    EXPECT_EQ(root.HitTestOutermost({205, 15}), nullptr) << "the clip rectangle gates the subtree";
    EXPECT_EQ(root.HitTestOutermost({20, 20}), panel);
    panel->AddFlags(GUIControlFlag::Disabled);
    EXPECT_EQ(root.HitTest(20, 20), panel) << "disabled controls are found";
    panel->AddFlags(GUIControlFlag::Hidden);
    EXPECT_EQ(root.HitTest(20, 20), nullptr);
    EXPECT_EQ(root.HitTestOutermost({20, 20}), nullptr);
}

// A root with a panel that holds two probes, one inside it and one far outside its area. The root
// is a plain control and logs nothing.
class GUIControlRouting : public testing::Test {
protected:
    GUIControlRouting() {
        root.SetRect(0, 0, 800, 600);
        root.width = 800;
        root.height = 600;
        panel = new Probe(log, "panel", 0, 0, 400, 300);
        button = new Probe(log, "button", 10, 10, 50, 20);
        far = new Probe(log, "far", 500, 500, 50, 50);
        root.AddChild(panel, true);
        panel->AddChild(button, true);
        panel->AddChild(far, true);
    }

    // Declared before the root so that it is destroyed after it, since the probes in the tree keep
    // a reference to it.
    Log log;
    GUIControl root;
    Probe* panel;
    Probe* button;
    Probe* far;
};

TEST_F(GUIControlRouting, PressReachesEveryEnabledControlUnderThePointOutsideIn) {
    int callbacks = 0;
    button->onLeftPress = [&] { log.push_back("button.onLeftPress"); };
    button->pressCallback = [](void* context, int, int) { ++*static_cast<int*>(context); };
    button->pressContext = &callbacks;
    root.DispatchPress(20, 15, 0);
    // The parent is told before the child, and within one control the virtual method runs before
    // the function object.
    EXPECT_EQ(log, (Log{"panel.press", "button.press", "button.onLeftPress"}));
    EXPECT_EQ(callbacks, 1);

    log.clear();
    root.DispatchPress(520, 520, 1);
    EXPECT_EQ(log, (Log{"far.rightpress"})) << "a child outside its parent still gets presses";
}

TEST_F(GUIControlRouting, ParentClipGatesPressesToItsSubtree) {
    // The clip equals the panel's own area, yet it changes the result: without it, the same point
    // reaches the far child.
    panel->SetClipRect(0, 0, 400, 300);
    root.DispatchPress(520, 520, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(GUIControlRouting, DisabledSubtreeGetsOnlyMoves) {
    panel->AddFlags(GUIControlFlag::Disabled);
    root.DispatchPress(20, 15, 0);
    root.DispatchRelease(20, 15, 0);
    root.DispatchScroll(20, 15, 1);
    EXPECT_TRUE(log.empty());
    // Moves ignore both the disabled flag and the position, so even the far probe hears of them.
    root.DispatchMouseMove(20, 15);
    EXPECT_EQ(log, (Log{"panel.move", "button.move", "far.move"}));
}

TEST_F(GUIControlRouting, HiddenSubtreeGetsNoPressReleaseWheelOrKey) {
    panel->AddFlags(GUIControlFlag::Hidden);
    root.DispatchPress(20, 15, 0);
    root.DispatchRelease(20, 15, 1);
    root.DispatchScroll(20, 15, -1);
    panel->SendKeyDown(13);
    EXPECT_TRUE(log.empty());
    // Only the flag of the control that was asked is looked at. The hidden panel refuses the key,
    // but its child takes one sent to it directly, although its parent is hidden.
    button->SendKeyDown(13);
    EXPECT_EQ(log, (Log{"button.key13"}));
}

TEST_F(GUIControlRouting, ReleaseReachesEveryVisibleEnabledControlWhereverThePoint) {
    // The point lies on none of the three probes. Sending releases everywhere lets a control end a
    // press even when the pointer has left it.
    root.DispatchRelease(700, 10, 0);
    root.DispatchRelease(700, 10, 1);
    EXPECT_EQ(log, (Log{"panel.release", "button.release", "far.release", "panel.rightrelease",
                        "button.rightrelease", "far.rightrelease"}));
}

TEST_F(GUIControlRouting, TopmostDialogCapturesPressesAndWheel) {
    auto* lower = new ProbeDialog(log, "lower", 100, 100, 200, 200);
    auto* upper = new ProbeDialog(log, "upper", 150, 150, 200, 200);
    auto* inLower = new Probe(log, "inLower", 160, 160, 20, 20);
    lower->AddChild(inLower, true);
    root.AddChild(lower, true);
    root.AddChild(upper, true);

    // The point lies in both dialogs, in the probe inside the lower one and in the panel. None but
    // the upper dialog may hear of the press.
    root.DispatchPress(165, 165, 0);
    EXPECT_EQ(log, (Log{"upper.press"})) << "only the later dialog and its subtree";
    log.clear();
    root.DispatchScroll(165, 165, 1);
    EXPECT_EQ(log, (Log{"upper.scroll"}));

    log.clear();
    // Hiding the upper dialog has different effects: it still stops the wheel from reaching the
    // lower one, but lets presses through.
    upper->AddFlags(GUIControlFlag::Hidden);
    root.DispatchScroll(165, 165, 1);
    EXPECT_TRUE(log.empty()) << "a hidden dialog ends the wheel";
    root.DispatchPress(165, 165, 0);
    EXPECT_EQ(log, (Log{"lower.press", "inLower.press"})) << "but is passed over for presses";
}

TEST_F(GUIControlRouting, DialogCaptureUsesTheRequestedSize) {
    auto* dialog = new ProbeDialog(log, "dialog", 100, 100, 50, 50);
    // Now the dialog asks for 50 but measures 10. At x 140 it captures the press by its requested
    // width, up to 150, so the panel gets nothing. It does not react itself either, since its
    // measured width ends at 110.
    dialog->width = 10;
    root.AddChild(dialog, true);
    root.DispatchPress(140, 120, 0);
    EXPECT_EQ(log, (Log{}));
    dialog->width = 50;
    root.DispatchPress(140, 120, 0);
    EXPECT_EQ(log, (Log{"dialog.press"}));
}

TEST(GUIControlProcess, PostedActionsRunAtTheNextProcessedFrame) {
    GuiTestWindow test;
    Log log;
    auto* window = new GUIControl;
    auto* child = new GUIControl;
    test.gui.AddControl(window, true);
    window->AddChild(child, true);

    child->Post([&] {
        log.push_back("first");
        // Posted while the queue is being run. Taking it in the same frame would let an action
        // that posts itself again keep that frame from ending.
        child->Post([&] { log.push_back("second"); });
    });
    EXPECT_TRUE(log.empty());
    test.gui.Draw();
    EXPECT_EQ(log, (Log{"first"})) << "an action posted by an action waits a frame";
    // The flag is on the parent, not on the control that posted, so a waiting action depends on
    // the whole chain above it.
    window->AddFlags(GUIControlFlag::Hidden);
    test.gui.Draw();
    EXPECT_EQ(log, (Log{"first"})) << "actions under a hidden ancestor wait";
    window->ClearFlags(GUIControlFlag::Hidden);
    test.gui.Draw();
    EXPECT_EQ(log, (Log{"first", "second"}));
}

// A styled root and a window with a leaf, a branch and a control below the branch, as a side
// window holds them; the window is not yet in the tree.
struct StyledRootAndSubtree {
    // The order of the members is fixed twice over: root is bound from test, so test has to come
    // first, and the tests unpack all members by position with structured bindings.
    GuiTestWindow test;
    GUIControl& root = *test.gui.root;
    // The struct does not delete the window. It belongs to the tree once added, and to the test
    // after it is taken out again.
    GUIControl* window = new GUIControl;
    GUIControl* leaf = new GUIControl;
    GUIControl* branch = new GUIControl;
    GUIControl* deep = new GUIControl;

    StyledRootAndSubtree() {
        root.SetStyleRecursive({7, 0, 0xff111111, 0xff222222, 0xff333333, 0xff444444});
        root.SetThemeInsets(5, 6, 8, 9);
        window->AddChild(leaf, true);
        window->AddChild(branch, true);
        branch->AddChild(deep, true);
    }

    // Compares with the root's present values rather than constants, so it also fits tests that
    // change the root first. The dialog background is left out because each control keeps its own.
    void ExpectEachCarriesTheRootsLook() {
        for (GUIControl* control : {window, leaf, branch, deep}) {
            EXPECT_EQ(control->window, &test.window);
            EXPECT_EQ(control->backgroundSprite, root.backgroundSprite);
            EXPECT_EQ(control->lightColor, root.lightColor);
            EXPECT_EQ(control->darkColor, root.darkColor);
            EXPECT_EQ(control->fillColor, root.fillColor);
            EXPECT_EQ(control->textColor, root.textColor);
            EXPECT_EQ(control->arrowIcons.up, root.arrowIcons.up);
            EXPECT_EQ(control->arrowIcons.down, root.arrowIcons.down);
            EXPECT_EQ(control->arrowIcons.left, root.arrowIcons.left);
            EXPECT_EQ(control->arrowIcons.right, root.arrowIcons.right);
        }
    }
};

// A window taken out of the tree and added again (a reopened side window) gets the window, the
// style and the arrow icons all through its subtree, leaves and branches alike, whatever its
// controls were given meanwhile; each keeps its own dialog background.
TEST(GUIControlProcess, AddedSubtreeTakesWindowStyleAndArrowIconsAtEveryDepth) {
    StyledRootAndSubtree tree;
    auto& [test, root, window, leaf, branch, deep] = tree;
    deep->dialogBackgroundSprite = 42;
    // The first round adds a fresh subtree. The second adds one whose look and window pointer were
    // spoilt at several depths while it was out.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        test.gui.AddControl(window, true);
        tree.ExpectEachCarriesTheRootsLook();
        EXPECT_EQ(deep->dialogBackgroundSprite, 42);
        test.gui.RemoveControl(window, false);
        leaf->SetStyleRecursive({1, 0, 1, 1, 1, 1});
        deep->SetThemeInsets(1, 1, 1, 1);
        deep->window = nullptr;
        branch->textColor = 0xff999999;
    }
    // The last round ends with the window outside the tree, so nothing else would delete it.
    delete window;
}

// A window returned to the tree after it was out (a parked side window) is handed the root's
// look again through its whole subtree whenever the root's changed meanwhile.
struct ReturnCase {
    // One change to the root, made while the window is out of the tree; the name becomes part of
    // the test's name.
    const char* name;
    std::function<void(GUIControl& root)> change;
};

class GUIControlReturn : public testing::TestWithParam<ReturnCase> {};

TEST_P(GUIControlReturn, ASubtreeComesBackWithTheRootsLook) {
    StyledRootAndSubtree tree;
    auto& [test, root, window, leaf, branch, deep] = tree;
    window->id = 3;
    test.gui.AddControl(window, true);
    // Going in and out once gives the subtree the root's old look, so a change made next leaves it
    // out of date.
    test.gui.RemoveControl(window, false);
    GetParam().change(root);
    test.gui.ReturnControl(window, true);
    tree.ExpectEachCarriesTheRootsLook();
    EXPECT_EQ(test.gui.FindControl(3), window);
}

// The first case changes nothing, so coming back must also work when the look is still current.
// Each of the others changes one part of the look, so a part that is not compared or handed down
// shows up by name.
INSTANTIATE_TEST_SUITE_P(
    RootChanges, GUIControlReturn,
    testing::Values(ReturnCase{"Nothing", [](GUIControl&) {}},
                    ReturnCase{"Colours", [](GUIControl& root) { root.SetFrameColors(0xff555555, 0xff666666); }},
                    ReturnCase{"FillAndText",
                               [](GUIControl& root) {
                                   root.SetStyleRecursive({7, 0, 0xff111111, 0xff222222, 0xff777777, 0xff888888});
                               }},
                    ReturnCase{"BackgroundSprite", [](GUIControl& root) { root.SetBackgroundSprite(9); }},
                    ReturnCase{"ArrowIcons", [](GUIControl& root) { root.SetThemeInsets(1, 2, 3, 4); }}),
    [](const testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

TEST(GUIControlProcess, DetachedControlDoesNothing) {
    int frames = 0;
    GUIControl control;
    control.onFrame = [&] { ++frames; };
    // The control was never added to a GUI and has no window, so processing must stop before it
    // reaches the frame hook.
    control.Process();
    EXPECT_EQ(frames, 0);
}

TEST(GUIControlProcess, FrameHookRunsWhileHidden) {
    GuiTestWindow test;
    int frames = 0;
    auto* control = new GUIControl;
    control->onFrame = [&] { ++frames; };
    control->AddFlags(GUIControlFlag::Hidden);
    test.gui.AddControl(control, true);
    test.gui.Draw();
    EXPECT_EQ(frames, 1);
    // The hook ran, yet nothing was drawn: hiding a control stops its drawing, not its frame hook.
    EXPECT_TRUE(test.engine.calls.empty());
}

TEST(GUIControlProcess, DrawingOrderTintClipAndDisabledOverlay) {
    GuiTestWindow test;
    Log log;
    auto* control = new GUIControl;
    control->SetRect(10, 20, 30, 40);
    control->SetOpacity(0.5f);
    control->SetClipRect(1, 2, 3, 4);
    control->AddFlags(GUIControlFlag::Disabled);
    control->afterDrawCallback = [](void* context) { static_cast<Log*>(context)->push_back("callback"); };
    control->afterDrawContext = &log;
    control->onAfterDraw = [&] { log.push_back("after"); };
    test.gui.AddControl(control, true);
    test.gui.Draw();

    EXPECT_EQ(log, (Log{"callback", "after"}));
    // Half opacity gives an alpha of 0x7f, as 255 * 0.5 is cut down to 127. The overlay is drawn
    // under the tint and clip, and both are reset afterwards so that they do not leak into the
    // next control.
    EXPECT_EQ(test.engine.Texts(), (std::vector<std::string>{
                                       "SetColor(0x7fffffff)",
                                       "SetClip(1, 2, 3, 4)",
                                       "FillRect(0x80808080, 10, 20, 30, 40, 0, false)",
                                       "SetColor(0xffffffff)",
                                       "ResetClip()",
                                   }));
}

TEST(GUIControlProcess, HighlightIsTwoOrangeFramesAroundTheControl) {
    GuiTestWindow test;
    auto* control = new GUIControl;
    control->SetRect(10, 20, 30, 40);
    control->highlighted = true;
    test.gui.AddControl(control, true);
    test.gui.Draw();
    auto fills = test.engine.calls;
    ASSERT_EQ(fills.size(), 8u) << "two unfilled bevel boxes";
    for (const auto& call : fills) {
        EXPECT_EQ(call.op, "FillRect");
        // Skips "0x" and the two alpha digits, because the pulse changes only the alpha. The six
        // digits that remain are the colour.
        EXPECT_EQ(call.args.substr(4, 6), "00a5ff") << "orange whatever the pulse: " << call.args;
    }
    // Each box is four thin fills, so entries 0 and 4 are the top edges. The first box starts on
    // the control's corner, the second one pixel further out.
    EXPECT_EQ(fills[0].args.substr(10), ", 10, 20, 30, 1, 0, false");
    EXPECT_EQ(fills[4].args.substr(10), ", 9, 19, 31, 1, 0, false");
}

TEST(GUIControlProcess, DisabledSpriteSuppressesTheGreyOverlay) {
    GuiTestWindow test;
    auto* control = new GUIControl;
    control->SetRect(10, 20, 30, 40);
    control->AddFlags(GUIControlFlag::Disabled);
    // This test loads no sprites, and nothing at all is drawn. Setting the number is enough to
    // suppress the overlay.
    control->disabledSprite = 77;
    test.gui.AddControl(control, true);
    test.gui.Draw();
    EXPECT_TRUE(test.engine.calls.empty());
}

} // namespace
