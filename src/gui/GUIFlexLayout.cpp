/*
 * Turns the flex settings of a control tree into Yoga nodes and the boxes Yoga computes back into
 * control positions. In Measure the outermost flex layout descends through BuildChildren, and
 * ApplySettings leaves each node in its control's GUIFlexParams. Layout finds the nodes there, so
 * it places nothing unless Measure came first. Flex layouts nested inside another return early
 * from both methods, because the outermost one builds and places their children for them.
 */
#include "gui/GUIFlexLayout.h"

#include "gui/GUIFlexParams.h"
#include "gui/GUISize.h"

#include <vector>

namespace {

YGFlexDirection ToDirection(int direction) {
    switch (direction) {
    case 1:
        return YGFlexDirectionRowReverse;
    case 2:
        return YGFlexDirectionColumn;
    case 3:
        return YGFlexDirectionColumnReverse;
    default:
        return YGFlexDirectionRow;
    }
}

// Numbers outside 1 to 6 fall back to the start edge, so 0 needs no case of its own.
YGAlign ToAlign(int align) {
    switch (align) {
    case 1:
        return YGAlignFlexEnd;
    case 2:
        return YGAlignCenter;
    case 3:
        return YGAlignStretch;
    case 4:
        return YGAlignSpaceBetween;
    case 5:
        return YGAlignSpaceAround;
    case 6:
        return YGAlignSpaceEvenly;
    default:
        return YGAlignFlexStart;
    }
}

// Takes the same numbers as ToAlign. Flexbox does not stretch items along the main axis, where
// growing does that job, so 3 shares the centre case.
YGJustify ToJustify(int justify) {
    switch (justify) {
    case 1:
        return YGJustifyFlexEnd;
    case 2:
    case 3:
        return YGJustifyCenter;
    case 4:
        return YGJustifySpaceBetween;
    case 5:
        return YGJustifySpaceAround;
    case 6:
        return YGJustifySpaceEvenly;
    default:
        return YGJustifyFlexStart;
    }
}

// Filling the parent is 100 %, wrapping the content is Yoga's automatic size, a positive value is
// fixed; 0 and other negative values leave Yoga's default.
template <void (*points)(YGNodeRef, float), void (*percent)(YGNodeRef, float), void (*automatic)(YGNodeRef)>
void SetLength(YGNodeRef node, int requested) {
    if (requested == SizeFillParent)
        percent(node, 100);
    else if (requested == SizeWrapContent)
        automatic(node);
    else if (requested > 0)
        points(node, static_cast<float>(requested));
}

} // namespace

// Only stores the value; ApplySettings hands it to Yoga at the next Measure.
void GUIFlexLayout::SetGap(int pixels) {
    gap = pixels;
}

// Starts at the parent, so a layout does not count itself, and climbs the whole chain, so plain
// containers in between do not hide an outer flex layout.
bool GUIFlexLayout::HasFlexAncestor() const {
    for (const GUIControl* up = parent; up != nullptr; up = up->parent) {
        if (dynamic_cast<const GUIFlexLayout*>(up) != nullptr)
            return true;
    }
    return false;
}

// Gives the control a new node and overwrites the old pointer without freeing it, so a former tree
// must be gone first, which Measure sees to. Missing parameters, or ones of another kind, are
// replaced by the defaults: a row, no growing, shrink 1, items stretched.
GUIFlexParams* GUIFlexLayout::ApplySettings(GUIControl* control, const GUIFlexLayout* asFlex) {
    auto* params = dynamic_cast<GUIFlexParams*>(control->layoutParams);
    if (params == nullptr) {
        params = new GUIFlexParams;
        control->SetLayoutParams(params);
    }
    YGNodeRef node = YGNodeNew();
    YGNodeStyleSetFlexDirection(node, ToDirection(params->direction));
    SetLength<YGNodeStyleSetWidth, YGNodeStyleSetWidthPercent, YGNodeStyleSetWidthAuto>(
        node, control->requestedWidth);
    SetLength<YGNodeStyleSetHeight, YGNodeStyleSetHeightPercent, YGNodeStyleSetHeightAuto>(
        node, control->requestedHeight);
    YGNodeStyleSetFlexGrow(node, params->grow);
    YGNodeStyleSetFlexShrink(node, params->shrink);
    YGNodeStyleSetFlexWrap(node, params->wrap ? YGWrapWrap : YGWrapNoWrap);
    YGNodeStyleSetAlignContent(node, ToAlign(params->alignContent));
    YGNodeStyleSetAlignItems(node, ToAlign(params->alignItems));
    YGNodeStyleSetJustifyContent(node, ToJustify(params->justify));
    // A hidden control still gets a node, but Yoga reserves no room for it and its siblings close
    // up.
    if (control->HasFlag(GUIControlFlag::Hidden))
        YGNodeStyleSetDisplay(node, YGDisplayNone);
    if (asFlex != nullptr)
        YGNodeStyleSetGap(node, YGGutterAll, static_cast<float>(asFlex->gap));
    params->node = node;
    return params;
}

void GUIFlexLayout::BuildChildren(GUIControl* control, YGNodeRef node) {
    // Measure may add or remove children, so walk a copy of the list.
    std::vector<GUIControl*> copy(control->children.begin(), control->children.end());
    for (GUIControl* child : copy) {
        // Must run before ApplySettings, which reads the requested size that Measure may still
        // change.
        child->Measure();
        auto* flex = dynamic_cast<GUIFlexLayout*>(child);
        YGNodeRef childNode = ApplySettings(child, flex)->node;
        if (flex != nullptr)
            BuildChildren(child, childNode);
        // Inserting at the current count appends, so the nodes keep the order of the controls.
        YGNodeInsertChild(node, childNode, YGNodeGetChildCount(node));
    }
}

void GUIFlexLayout::Measure() {
    if (HasFlag(GUIControlFlag::Hidden) || children.empty() || HasFlexAncestor())
        return;
    // A Measure without the Layout that frees the tree (a direct CallMeasure) must not leak it.
    if (auto* old = dynamic_cast<GUIFlexParams*>(layoutParams); old != nullptr && old->node != nullptr) {
        YGNodeFreeRecursive(old->node);
        old->node = nullptr;
    }
    BuildChildren(this, ApplySettings(this, this)->node);
}

// Works from the top down: Yoga reports positions relative to the parent node, so the parent's x
// and y must be final before its children add them. A left of 12 in a parent at 50 gives 62.
void GUIFlexLayout::PlaceChildren(GUIControl* control) {
    for (GUIControl* child : control->children) {
        auto* params = dynamic_cast<GUIFlexParams*>(child->layoutParams);
        // A child without a node, such as one added after Measure, keeps its old place until the
        // next pass.
        if (params == nullptr || params->node == nullptr)
            continue;
        YGNodeRef node = params->node;
        child->x = static_cast<int>(YGNodeLayoutGetLeft(node) + static_cast<float>(control->x));
        child->y = static_cast<int>(YGNodeLayoutGetTop(node) + static_cast<float>(control->y));
        child->width = static_cast<int>(YGNodeLayoutGetWidth(node));
        child->height = static_cast<int>(YGNodeLayoutGetHeight(node));
        // Only flex layouts have child nodes; a nested one without children lays out nothing.
        if (YGNodeGetChildCount(node) > 0)
            PlaceChildren(child);
        else
            child->Layout();
        // The node belongs to the tree that Layout frees as a whole, so the pointer is only
        // cleared here.
        params->node = nullptr;
    }
}

void GUIFlexLayout::Layout() {
    GUIControl::Layout();
    if (HasFlag(GUIControlFlag::Hidden) || children.empty() || HasFlexAncestor())
        return;
    auto* params = dynamic_cast<GUIFlexParams*>(layoutParams);
    if (params == nullptr || params->node == nullptr)
        return;
    YGNodeRef root = params->node;
    // A request below 1 leaves that axis open, and Yoga then works the size out from the content.
    float availableWidth = requestedWidth < 1 ? YGUndefined : static_cast<float>(requestedWidth);
    float availableHeight = requestedHeight < 1 ? YGUndefined : static_cast<float>(requestedHeight);
    YGNodeCalculateLayout(root, availableWidth, availableHeight, YGDirectionLTR);
    x = static_cast<int>(YGNodeLayoutGetLeft(root) + static_cast<float>(x));
    y = static_cast<int>(YGNodeLayoutGetTop(root) + static_cast<float>(y));
    width = static_cast<int>(YGNodeLayoutGetWidth(root));
    height = static_cast<int>(YGNodeLayoutGetHeight(root));
    PlaceChildren(this);
    // Comes after PlaceChildren, which still reads the nodes, and takes all the child nodes along
    // with the root.
    YGNodeFreeRecursive(root);
    params->node = nullptr;
}
