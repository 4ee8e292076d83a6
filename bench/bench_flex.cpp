// One frame of a flex layout with 200 children in ten nested columns, against building,
// computing and freeing the same Yoga tree with bare calls.
#include "gui/GUIFlexLayout.h"
#include "gui/GUIFlexParams.h"

#include "BestTimeReporter.h"

#include <benchmark/benchmark.h>
#include <yoga/Yoga.h>

#include <memory>

namespace {

// Both trees take their shape from these two constants: 10 columns of 20 leaves make 200 leaves,
// or 211 nodes with the columns and the root.
constexpr int columnCount = 10;
constexpr int leavesPerColumn = 20;

// The widths, heights and gaps here are repeated as literals in BareYogaFrame. Change them in both
// places, or the two benchmarks lay out different trees.
std::unique_ptr<GUIFlexLayout> MakeLayout() {
    auto root = std::make_unique<GUIFlexLayout>();
    root->SetRect(0, 0, 800, 0);
    root->SetGap(2);
    auto* rootParams = new GUIFlexParams;
    // Wrapping is on, but the columns still fit one line: 10 * 70 wide plus 9 gaps of 2 is 718,
    // under the root's 800.
    rootParams->wrap = true;
    root->SetLayoutParams(rootParams);
    for (int c = 0; c < columnCount; ++c) {
        auto* column = new GUIFlexLayout;
        // The height of -1 has its counterpart in YGNodeStyleSetHeightAuto in the bare tree, where
        // the leaves decide it: 20 * 10 plus 19 gaps of 1 is 219.
        column->SetRect(0, 0, 70, -1);
        column->SetGap(1);
        auto* params = new GUIFlexParams;
        // Matched by YGFlexDirectionColumn in the bare tree: the leaves stack downwards.
        params->direction = 2;
        column->SetLayoutParams(params);
        root->AddChild(column, true);
        for (int i = 0; i < leavesPerColumn; ++i) {
            auto* leaf = new GUIControl;
            leaf->SetRect(0, 0, 60, 10);
            leaf->SetLayoutParams(new GUIFlexParams);
            column->AddChild(leaf, true);
        }
    }
    return root;
}

// The styles every node of the flex layout gets from default parameters.
void DefaultStyle(YGNodeRef node, YGFlexDirection direction, bool wrap) {
    // Set on every node, even where the value is already Yoga's own default, so that the calls
    // count in the bare frame's time.
    YGNodeStyleSetFlexDirection(node, direction);
    YGNodeStyleSetFlexGrow(node, 0);
    YGNodeStyleSetFlexShrink(node, 1);
    YGNodeStyleSetFlexWrap(node, wrap ? YGWrapWrap : YGWrapNoWrap);
    YGNodeStyleSetAlignContent(node, YGAlignFlexStart);
    YGNodeStyleSetAlignItems(node, YGAlignStretch);
    YGNodeStyleSetJustifyContent(node, YGJustifyFlexStart);
}

int BareYogaFrame() {
    YGNodeRef root = YGNodeNew();
    DefaultStyle(root, YGFlexDirectionRow, true);
    YGNodeStyleSetWidth(root, 800);
    YGNodeStyleSetGap(root, YGGutterAll, 2);
    for (int c = 0; c < columnCount; ++c) {
        YGNodeRef column = YGNodeNew();
        DefaultStyle(column, YGFlexDirectionColumn, false);
        YGNodeStyleSetWidth(column, 70);
        YGNodeStyleSetHeightAuto(column);
        YGNodeStyleSetGap(column, YGGutterAll, 1);
        for (int i = 0; i < leavesPerColumn; ++i) {
            YGNodeRef leaf = YGNodeNew();
            DefaultStyle(leaf, YGFlexDirectionRow, false);
            YGNodeStyleSetWidth(leaf, 60);
            YGNodeStyleSetHeight(leaf, 10);
            // Inserting at the current child count appends, so leaf i ends up at top i * 11.
            YGNodeInsertChild(column, leaf, YGNodeGetChildCount(column));
        }
        YGNodeInsertChild(root, column, YGNodeGetChildCount(root));
    }
    // The height is left undefined, so the root grows to its content.
    YGNodeCalculateLayout(root, 800, YGUndefined, YGDirectionLTR);
    // Reads back every leaf's position and size; returning the sum gives the caller a result that
    // depends on them.
    int sum = 0;
    for (size_t c = 0; c < YGNodeGetChildCount(root); ++c) {
        YGNodeRef column = YGNodeGetChild(root, c);
        sum += static_cast<int>(YGNodeLayoutGetLeft(column) + YGNodeLayoutGetWidth(column));
        for (size_t i = 0; i < YGNodeGetChildCount(column); ++i) {
            YGNodeRef leaf = YGNodeGetChild(column, i);
            sum += static_cast<int>(YGNodeLayoutGetLeft(leaf)) + static_cast<int>(YGNodeLayoutGetTop(leaf)) +
                   static_cast<int>(YGNodeLayoutGetWidth(leaf)) +
                   static_cast<int>(YGNodeLayoutGetHeight(leaf));
        }
    }
    // Frees the columns and leaves with the root. It must follow the reads above, and without it
    // every iteration would leak 211 nodes.
    YGNodeFreeRecursive(root);
    return sum;
}

void BM_FlexLayoutFrame(benchmark::State& state) {
    // Built once, outside the timed loop: each iteration measures and lays out the same controls
    // again.
    auto layout = MakeLayout();
    for (auto _ : state) {
        layout->Measure();
        layout->Layout();
        benchmark::DoNotOptimize(layout->height);
    }
}
BENCHMARK(BM_FlexLayoutFrame)->Repetitions(5);

void BM_BareYogaFrame(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(BareYogaFrame());
}
BENCHMARK(BM_BareYogaFrame)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    // CPU time: the work is single-threaded computation, and other work on the machine stretches
    // wall-clock time far more than it.
    return RunBenchmarks(argc, argv, {{"P5", "BM_FlexLayoutFrame", "BM_BareYogaFrame"}},
                         BestTimeReporter::Measure::CpuTime);
}
