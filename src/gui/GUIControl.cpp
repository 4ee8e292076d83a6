/*
 * Keeps the tree of interface controls and carries frames and input through it. Children are held
 * from bottom to top: the last is drawn last and asked first in hit tests. Process runs posted
 * actions, measures, lays out, draws and then descends, while the Dispatch methods pass input down
 * the same tree. Handlers may change the tree during these walks, so they go over a snapshot and
 * check each child's parent first. Where a KGUI exists it is told of controls that leave and takes
 * over their disposal, and indexedBy is kept in step so that ids can be looked up without a walk.
 */
#include "gui/GUIControl.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gui/GUIDialog.h"
#include "gui/GUILayoutParams.h"
#include "gui/GUISize.h"
#include "gui/GUITheme.h"
#include "gui/GUITooltip.h"
#include "gui/HintCaption.h"
#include "gui/KGUI.h"
#include "gui/NinePatch.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
// Counts up with each control constructed, so a remembered serial does not match a later control
// that happens to get the same address.
int32_t nextSerial = 65535;

constexpr uint32_t DisabledOverlay = 0x80808080;
// Holds no alpha; DrawHighlight adds it in the top byte.
constexpr uint32_t HighlightOrange = 0x00a5ff;
} // namespace

GUIControl::GUIControl() : serial(nextSerial++) {}

// Owns its children, tooltip, layout parameters and background image. The destroy handlers run
// after the children and tooltip have been let go, and by then the derived class's part of this
// object is already gone, so they must not rely on it.
GUIControl::~GUIControl() {
    if (indexedBy != nullptr)
        indexedBy->Unindex(*this);
    DeleteChildren();
    delete tooltip;
    for (auto& handler : destroyHandlers) {
        handler();
    }
    delete layoutParams;
    delete backgroundImage;
}

// Children are measured first, since a control that wraps its content needs their sizes.
void GUIControl::Measure() {
    int widest = 0;
    int tallest = 0;
    for (GUIControl* child : children) {
        child->Measure();
        widest = std::max(widest, child->width);
        tallest = std::max(tallest, child->height);
    }
    // A size is worked out only while both sides are 0 and then stays. A child that fills its
    // parent may be measured before the parent has a size: with no content it gets 0 by 0 and is
    // tried again next frame, when a parent 200 wide gives it 200.
    if (width != 0 || height != 0) {
        return;
    }
    int parentWidth = parent != nullptr ? parent->width : 0;
    int parentHeight = parent != nullptr ? parent->height : 0;
    width = requestedWidth == SizeWrapContent  ? widest
            : requestedWidth == SizeFillParent ? std::max(parentWidth, widest)
                                               : requestedWidth;
    height = requestedHeight == SizeWrapContent  ? tallest
             : requestedHeight == SizeFillParent ? std::max(parentHeight, tallest)
                                                 : requestedHeight;
}

void GUIControl::Layout() {
    for (GUIControl* child : children) {
        child->Layout();
    }
}

void GUIControl::Draw() {
    if (backgroundImage == nullptr) {
        return;
    }
    backgroundImage->SetSize(width, height);
    GetGraphics()->DrawSprite(backgroundImage->GetTexture(), x, y);
}
void GUIControl::OnPress(int, int) {}
void GUIControl::OnReleaseInternal(int, int) {}
void GUIControl::OnRightPress(int, int) {}
void GUIControl::OnRightRelease(int, int) {}
void GUIControl::OnMouseMove(int, int) {}
void GUIControl::OnScroll(int) {}
void GUIControl::OnKeyDown(int) {}

// The child's whole subtree takes on this control's window, style and arrow icons before it is
// linked, replacing its own.
void GUIControl::AddChild(GUIControl* child, bool onTop) {
    child->Adopt(window, GetStyle(), arrowIcons);
    Link(child, onTop, nullptr);
}

void GUIControl::AddChild(GUIControl* child, bool onTop, std::list<GUIControl*>& nodes) {
    child->Adopt(window, GetStyle(), arrowIcons);
    Link(child, onTop, &nodes);
}

void GUIControl::ReturnChild(GUIControl* child, bool onTop, std::list<GUIControl*>* nodes) {
    // Looks only at the child itself and trusts its subtree to match, which saves a walk through
    // all its controls when a parked window returns unchanged.
    if (!child->Carries(window, GetStyle(), arrowIcons))
        child->Adopt(window, GetStyle(), arrowIcons);
    Link(child, onTop, nodes);
}

// On top means the end of the list. With a spare node in nodes, that node is reused for the child
// and moved over, so linking allocates nothing.
void GUIControl::Link(GUIControl* child, bool onTop, std::list<GUIControl*>* nodes) {
    child->parent = this;
    if (nodes != nullptr && !nodes->empty()) {
        nodes->front() = child;
        children.splice(onTop ? children.end() : children.begin(), *nodes, nodes->begin());
    } else if (onTop) {
        children.push_back(child);
    } else {
        children.push_front(child);
    }
    if (indexedBy != nullptr)
        indexedBy->IndexSubtree(*child);
}

// Takes the child out without deleting it and keeps its list node in nodes for a later
// ReturnChild. A control that is not a direct child goes through RemoveChild instead, and then no
// node is kept.
void GUIControl::SetAside(GUIControl* child, std::list<GUIControl*>& nodes) {
    if (child != nullptr && child->parent == this) {
        if (auto it = std::find(children.rbegin(), children.rend(), child); it != children.rend()) {
            // The base of a reverse iterator points one element further on, so it is advanced
            // first to land on the child itself.
            Detach(std::next(it).base(), &nodes);
            return;
        }
    }
    RemoveChild(child, false);
}

// True means only that the control asked for is this one, which cannot unlink itself. A removal
// that worked returns false, as does a control that was not found.
bool GUIControl::RemoveChild(GUIControl* control, bool deleteIt) {
    // A child of this control is unlinked without a walk through the subtrees before it, looked
    // for from the top, where the latest windows and buttons lie.
    if (control != nullptr && control->parent == this) {
        if (auto it = std::find(children.rbegin(), children.rend(), control); it != children.rend()) {
            Unlink(std::next(it).base(), deleteIt);
            return false;
        }
    }
    return RemoveMatching([control](const GUIControl* candidate) { return candidate == control; }, deleteIt);
}

bool GUIControl::DeleteChildById(int wanted) {
    return RemoveMatching([wanted](const GUIControl* candidate) { return candidate->id == wanted; }, true);
}

// True tells the caller one level up to unlink this control.
bool GUIControl::RemoveMatching(const std::function<bool(const GUIControl*)>& matches, bool deleteIt) {
    if (matches(this)) {
        return true;
    }
    for (auto it = children.begin(); it != children.end(); ++it) {
        if ((*it)->RemoveMatching(matches, deleteIt)) {
            Unlink(it, deleteIt);
            // Ends the search among these siblings only; the levels above go on. An id used in two
            // different windows is thus removed from both, while of two siblings sharing it only
            // the first goes.
            break;
        }
    }
    return false;
}

void GUIControl::Unlink(std::list<GUIControl*>::iterator child, bool deleteIt) {
    // Read before Detach, which makes the iterator unusable by erasing the node.
    GUIControl* control = *child;
    Detach(child, nullptr);
    if (deleteIt) {
        Dispose(control);
    }
}

void GUIControl::Detach(std::list<GUIControl*>::iterator child, std::list<GUIControl*>* nodes) {
    GUIControl* control = *child;
    // Splicing moves the node itself, so the iterator stays valid and nothing is freed.
    if (nodes != nullptr)
        nodes->splice(nodes->end(), children, child);
    else
        children.erase(child);
    control->parent = nullptr;
    // One set aside to come back keeps its place in the index, so that parking and returning a
    // window walk none of its controls; like every control, it is deleted before the interface.
    // Out of the tree, it leaves the removal queue all the same: it comes back as a new one.
    if (control->indexedBy != nullptr) {
        if (nodes == nullptr)
            control->indexedBy->UnindexSubtree(*control);
        else
            control->indexedBy->DropQueuedUnder(*control);
    }
    // Comes after the control has left the list and lost its parent, so KGUI already finds it
    // outside the tree.
    Forget(control);
}

void GUIControl::DeleteChildren() {
    std::list<GUIControl*> former;
    // The list is emptied first, so a handler that looks at the children during the deletions
    // finds none of those being deleted, and one that adds a child does not disturb the loop.
    former.swap(children);
    // All of them leave the index before the first is deleted, whose handlers may look ids up.
    for (GUIControl* control : former)
        if (control->indexedBy != nullptr)
            control->indexedBy->UnindexSubtree(*control);
    for (GUIControl* control : former) {
        // Cleared so that a walk still holding the old list skips the child until it is gone.
        control->parent = nullptr;
        if (window != nullptr) {
            Forget(control);
        }
        Dispose(control);
    }
}

void GUIControl::BringToFront(GUIControl* child) {
    // Searched from the front end: a window raised again is mostly at or near the top already.
    auto it = std::find(children.rbegin(), children.rend(), child);
    if (it != children.rend() && it != children.rbegin()) {
        // Moves the node without freeing it, so iterators into the list stay valid. A child
        // already in front, or not found, changes nothing.
        children.splice(children.end(), children, std::prev(it.base()));
    }
}

GUIControl* GUIControl::FindById(int wanted) {
    if (id == wanted)
        return this;
    // The index answers only for ids other than 0; id 0, or a control outside the index, takes the
    // full walk.
    if (indexedBy != nullptr && wanted != 0)
        return indexedBy->FindUnder(*this, wanted);
    return SearchById(wanted);
}

// Goes depth first from the bottom child up, and the first match wins when an id occurs twice.
GUIControl* GUIControl::SearchById(int wanted) {
    if (id == wanted)
        return this;
    for (GUIControl* child : children)
        if (GUIControl* found = child->SearchById(wanted))
            return found;
    return nullptr;
}

// A control counts as its own ancestor. The argument is only compared and its members are not
// read, so a pointer to a control that may be gone can be tested.
bool GUIControl::IsAncestorOf(const GUIControl* control) const {
    if (control == this) {
        return true;
    }
    return std::any_of(children.begin(), children.end(),
                       [control](const GUIControl* child) { return child->IsAncestorOf(control); });
}

// False without a window or KGUI, or when no window lies at the point.
bool GUIControl::WindowOnTopAt(int px, int py) const {
    KGUI* gui = window != nullptr ? window->GetGUI() : nullptr;
    const GUIControl* top = gui != nullptr ? gui->WindowAt(static_cast<float>(px), static_cast<float>(py)) : nullptr;
    return top != nullptr && top->IsAncestorOf(this);
}

// Climbs the parents instead of searching the subtree, so the cost is only the depth, but this
// control must be alive and linked.
bool GUIControl::LiesUnder(const GUIControl& top) const {
    for (const GUIControl* above = this; above != nullptr; above = above->parent)
        if (above == &top)
            return true;
    return false;
}

// Searches by number, so a caller can ask whether a control still exists without keeping a pointer
// to it.
bool GUIControl::ContainsSerial(int wanted) const {
    if (serial == wanted) {
        return true;
    }
    return std::any_of(children.begin(), children.end(),
                       [wanted](const GUIControl* child) { return child->ContainsSerial(wanted); });
}

// Leaves out this control and lists a parent before its children: with children B and C, and D
// inside B, the order is B, D, C.
void GUIControl::GetDescendants(std::list<GUIControl*>& out) const {
    for (GUIControl* child : children) {
        out.push_back(child);
        child->GetDescendants(out);
    }
}

void GUIControl::ForgetInput() {
    ForgetOwnInput();
    for (GUIControl* child : children)
        child->ForgetInput();
}

void GUIControl::ClearHighlights() {
    highlighted = false;
    for (GUIControl* child : children)
        child->ClearHighlights();
}

// Returns a copy, so the caller may change the tree while going through it.
std::list<GUIControl*> GUIControl::GetChildren() const {
    return children;
}

void GUIControl::SetWindowRecursive(KWindow* newWindow) {
    window = newWindow;
    for (GUIControl* child : children) {
        child->SetWindowRecursive(newWindow);
    }
}

// A size already measured is updated at once, because Measure would not compute it again. With 80
// measured, a w of 120 gives 120 now, while 0 changes only the request.
void GUIControl::SetRect(int newX, int newY, int w, int h) {
    x = newX;
    y = newY;
    requestedWidth = w;
    requestedHeight = h;
    if (width != 0 && w > 0) {
        width = w;
    }
    if (height != 0 && h > 0) {
        height = h;
    }
}

// Moves this control alone. Coordinates are absolute, so the children stay behind; MoveBy takes
// them along.
void GUIControl::SetPosition(int newX, int newY) {
    x = newX;
    y = newY;
}

void GUIControl::MoveBy(int dx, int dy) {
    // Side columns and windows place theirs every frame, mostly where they already are: no
    // walk through a window's controls then.
    if (dx == 0 && dy == 0)
        return;
    x += dx;
    y += dy;
    for (GUIControl* child : children) {
        child->MoveBy(dx, dy);
    }
}

// Changes only the request. Unlike SetRect, it leaves a size that has already been measured as it
// is.
void GUIControl::SetSize(int w, int h) {
    requestedWidth = w;
    requestedHeight = h;
}

void GUIControl::SetWidth(int w) {
    requestedWidth = w;
}
void GUIControl::SetHeight(int h) {
    requestedHeight = h;
}
void GUIControl::CallMeasure() {
    Measure();
}

// Arguments run top, right, bottom, left, but are stored as left, top, right, bottom; SetPadding
// does the same.
void GUIControl::SetMargin(int top, int right, int bottom, int left) {
    margin = {left, top, right, bottom};
}

void GUIControl::SetPadding(int top, int right, int bottom, int left) {
    padding = {left, top, right, bottom};
}

void GUIControl::SetClipRect(float x1, float y1, float x2, float y2) {
    clipRect = {x1, y1, x2, y2};
}

void GUIControl::SetWeight(int newWeight) {
    weight = newWeight;
}
int GUIControl::GetWeight() const {
    return weight;
}
// Flips each given bit, so calling it twice with the same bits restores the flags.
void GUIControl::ToggleFlags(uint32_t bits) {
    flags ^= bits;
}

// Starts at this control and climbs, so one inside a hidden window is found hidden though its own
// flag is clear.
bool GUIControl::HasFlagInChain(uint32_t bits) const {
    for (const GUIControl* control = this; control != nullptr; control = control->parent) {
        if (control->HasFlag(bits)) {
            return true;
        }
    }
    return false;
}
void GUIControl::SetOpacity(float newOpacity) {
    opacity = newOpacity;
}

// Overwrites the sprite in the whole subtree, including any that a child had set for itself.
void GUIControl::SetBackgroundSprite(int sprite) {
    backgroundSprite = sprite;
    for (GUIControl* child : children) {
        child->SetBackgroundSprite(sprite);
    }
}

void GUIControl::SetFrameColors(uint32_t light, uint32_t dark) {
    lightColor = light;
    darkColor = dark;
    for (GUIControl* child : children) {
        child->SetFrameColors(light, dark);
    }
}

GUIStyle GUIControl::GetStyle() const {
    return {backgroundSprite, dialogBackgroundSprite, lightColor, darkColor, fillColor, textColor};
}

void GUIControl::SetStyleRecursive(GUIStyle style) {
    backgroundSprite = style.backgroundSprite;
    lightColor = style.lightColor;
    darkColor = style.darkColor;
    fillColor = style.fillColor;
    textColor = style.textColor;
    for (GUIControl* child : children) {
        child->SetStyleRecursive(style);
    }
}

// Leaves dialogBackgroundSprite alone although the style carries it, so each control keeps its
// own.
void GUIControl::TakeOn(KWindow* newWindow, const GUIStyle& style, const GUIArrowIcons& icons) {
    window = newWindow;
    backgroundSprite = style.backgroundSprite;
    lightColor = style.lightColor;
    darkColor = style.darkColor;
    fillColor = style.fillColor;
    textColor = style.textColor;
    arrowIcons = icons;
}

// Compares exactly the fields that TakeOn sets. The two must change together, or ReturnChild would
// skip an Adopt that is needed.
bool GUIControl::Carries(const KWindow* newWindow, const GUIStyle& style, const GUIArrowIcons& icons) const {
    return window == newWindow && backgroundSprite == style.backgroundSprite && lightColor == style.lightColor &&
           darkColor == style.darkColor && fillColor == style.fillColor && textColor == style.textColor &&
           arrowIcons.up == icons.up && arrowIcons.down == icons.down && arrowIcons.left == icons.left &&
           arrowIcons.right == icons.right;
}

void GUIControl::Adopt(KWindow* newWindow, GUIStyle style, GUIArrowIcons icons) {
    TakeOn(newWindow, style, icons);
    // Most controls of a window are leaves: they are done here, without a call each.
    for (GUIControl* child : children) {
        if (child->children.empty()) {
            child->TakeOn(newWindow, style, icons);
        } else {
            child->Adopt(newWindow, style, icons);
        }
    }
}

// Sets the arrowIcons of the whole subtree, the same values that AddChild hands to new children.
void GUIControl::SetThemeInsets(int up, int down, int left, int right) {
    arrowIcons = {up, down, left, right};
    for (GUIControl* child : children) {
        child->SetThemeInsets(up, down, left, right);
    }
}

// Takes ownership and deletes the previous image; null just removes it. The test for the same
// pointer keeps the current image from being deleted while still in use.
void GUIControl::SetBackgroundImage(NinePatch* image) {
    if (image == backgroundImage) {
        return;
    }
    delete backgroundImage;
    backgroundImage = image;
}

NinePatch* GUIControl::GetBackgroundImage() const { return backgroundImage; }

void GUIControl::SetLayoutParams(GUILayoutParams* params) {
    if (params == layoutParams) {
        return;
    }
    delete layoutParams;
    layoutParams = params;
}

KGraphics* GUIControl::GetGraphics() const {
    return window != nullptr ? window->GetGraphics() : nullptr;
}

// Needs a window that has a KGUI; GetGraphics, by contrast, gives null without a window.
GUITheme* GUIControl::GetTheme() const {
    return window->GetGUI()->theme;
}

// Draws at the requested size, not the measured one, with the background first so that the frame
// lies over it.
void GUIControl::DrawThemedFrame(uint32_t frame, uint32_t state) {
    KGraphics* graphics = GetGraphics();
    if (backgroundSprite > 0) {
        GetTheme()->DrawBackground(graphics, x, y, requestedWidth, requestedHeight, backgroundSprite);
    }
    GetTheme()->DrawFrame(graphics, x, y, requestedWidth, requestedHeight, lightColor, darkColor, fillColor, frame,
                          state);
}

void GUIControl::SetTooltipText(std::string text) {
    tooltipText = std::move(text);
}
std::string GUIControl::GetTooltipText() const {
    return tooltipText;
}
bool GUIControl::HasTooltipText() const {
    return !tooltipText.empty();
}

// Takes ownership. Null is ignored, so an existing tooltip cannot be cleared this way.
void GUIControl::SetTooltip(GUITooltip* newTooltip) {
    if (newTooltip == nullptr || newTooltip == tooltip) {
        return;
    }
    delete tooltip;
    tooltip = newTooltip;
}

GUITooltip* GUIControl::GetTooltip() const {
    return tooltip;
}
bool GUIControl::HasTooltip() const {
    return tooltip != nullptr;
}
// Lets go of the tooltip without deleting it; from here on the caller has to see to its deletion.
void GUIControl::DetachTooltip() {
    tooltip = nullptr;
}
// Runs at the next Process, even if this control is hidden. Under a hidden parent it waits, since
// the parent's Process returns before reaching its children.
void GUIControl::Post(std::function<void()> action) {
    postedActions.push_back(std::move(action));
}
void GUIControl::AddDestroyHandler(std::function<void()> handler) {
    destroyHandlers.push_back(std::move(handler));
}

void GUIControl::Process() {
    if (window == nullptr) {
        return;
    }
    if (onFrame) {
        onFrame();
    }
    if (!postedActions.empty()) {
        std::vector<std::function<void()>> actions;
        // Swapped out first, so an action that posts another neither disturbs the loop nor runs it
        // before the next frame.
        actions.swap(postedActions);
        for (auto& action : actions) {
            action();
        }
    }
    if (HasFlag(GUIControlFlag::Hidden)) {
        return;
    }
    Measure();
    Layout();
    if (!DrawsThisFrame()) {
        return;
    }

    KGraphics* graphics = GetGraphics();
    const bool tinted = opacity != 1.0f;
    if (tinted) {
        // An opacity of 0.5 gives 127, so the colour is 0x7fffffff. The clamp keeps values outside
        // 0 to 1 from spilling out of the alpha byte.
        auto alpha = static_cast<uint32_t>(std::clamp(static_cast<int>(opacity * 255), 0, 255));
        graphics->SetColor(alpha << 24 | 0x00ffffff);
    }
    const bool clipped = clipRect.IsSet();
    if (clipped) {
        // Stays set until the children have been processed, so they are cut to the same rectangle.
        graphics->SetClip(clipRect.x1, clipRect.y1, clipRect.x2, clipRect.y2);
    }
    Draw();
    if (afterDrawCallback != nullptr) {
        afterDrawCallback(afterDrawContext);
    }
    if (onAfterDraw) {
        onAfterDraw();
    }
    for (GUIControl* child : Snapshot()) {
        // A child removed by an earlier handler has lost its parent and is skipped.
        if (child->parent == this) {
            child->Process();
        }
    }
    // Drawn after the children so that it dims them too. A control with a disabled sprite shows
    // its state by that instead.
    if (HasFlag(GUIControlFlag::Disabled) && disabledSprite == 0) {
        graphics->FillRect(DisabledOverlay, x, y, width, height);
    }
    if (tinted) {
        graphics->SetColor(0xffffffff);
    }
    if (clipped) {
        graphics->ResetClip();
    }
    // Highlight and caption come after tint and clip are reset, so a faded or clipped control
    // still shows them in full.
    if (highlighted) {
        DrawHighlight();
    }
    if (!hintCaption.empty()) {
        DrawHintCaption(window, hintCaption, x + width / 2, y - 12);
    }
}

void GUIControl::DrawHighlight() {
    auto t = static_cast<float>(window->GetTicks());
    // The sine is moved to run from 0 to 1, so the alpha pulses between 0 and 220, once in about
    // 1571 ticks. At a sine of 0 it is 110, which makes the colour 0x6e00a5ff.
    int alpha = std::clamp(static_cast<int>((std::sin(t / 250) + 1) * 0.5f * 220), 0, 255);
    uint32_t colour = static_cast<uint32_t>(alpha) * 0x1000000 + HighlightOrange;
    for (int i = 0; i < 2; ++i) {
        GetGraphics()->DrawBevelBox(x - i, y - i, width + i, height + i, colour, colour, 0);
    }
}

// Either this control is marked closed itself or the index has it queued for removal.
bool GUIControl::IsClosing() const {
    return closed || (indexedBy != nullptr && indexedBy->IsQueuedToGo(*this));
}

bool GUIControl::IsInClosing() const {
    for (const GUIControl* control = this; control != nullptr; control = control->parent) {
        if (control->IsClosing()) {
            return true;
        }
    }
    return false;
}

// Follows the topmost dialog under the point from level to level, giving the press to each one
// that contains it, then offers it to the children of the last. What lies beside or below a chosen
// dialog gets nothing.
void GUIControl::DispatchPress(int px, int py, int button) {
    if (HasFlag(GUIControlFlag::Hidden) || IsClosing()) {
        return;
    }
    GUIControl* current = this;
    for (;;) {
        // A disabled control swallows the press for everything inside it.
        if (current->HasFlag(GUIControlFlag::Disabled)) {
            return;
        }
        if (current->clipRect.IsSet() && !current->clipRect.Contains(px, py)) {
            return;
        }
        // A point outside this control still goes on to its children, which need not lie within
        // it.
        if (current->Contains(px, py)) {
            if (button == 0) {
                // The control's own reaction comes first, then the callback, then the handler.
                current->OnPress(px, py);
                if (current->pressCallback != nullptr) {
                    current->pressCallback(current->pressContext, px, py);
                }
                if (current->onLeftPress) {
                    // A copy: the handler may replace it or delete the control.
                    std::function<void()> handler = current->onLeftPress;
                    handler();
                }
            } else if (button == 1) {
                current->OnRightPress(px, py);
                if (current->onRightPress) {
                    std::function<void()> handler = current->onRightPress;
                    handler();
                }
            }
        }
        GUIControl* dialog = current->TopmostDialogAt(px, py, true);
        if (dialog == nullptr) {
            break;
        }
        // A closing window, or one hidden since the last draw, still covers the point, and the
        // press goes nowhere.
        if (dialog->IsClosing() || dialog->HasFlag(GUIControlFlag::Hidden)) {
            return;
        }
        current = dialog;
    }
    for (GUIControl* child : current->Snapshot()) {
        if (child->parent == current) {
            child->DispatchPress(px, py, button);
        }
    }
}

// The position is not tested, so a control pressed earlier also hears of a release outside it.
void GUIControl::DispatchRelease(int px, int py, int button) {
    if (HasFlag(GUIControlFlag::Hidden | GUIControlFlag::Disabled) || IsClosing()) {
        return;
    }
    if (button == 0) {
        OnReleaseInternal(px, py);
    } else if (button == 1) {
        OnRightRelease(px, py);
    }
    for (GUIControl* child : Snapshot()) {
        if (child->parent == this) {
            child->DispatchRelease(px, py, button);
        }
    }
}

void GUIControl::DispatchMouseMove(int px, int py) {
    if (IsClosing()) {
        return;
    }
    // Reaches controls that are hidden, disabled or away from the pointer, so that each can tell
    // when the pointer has left it.
    OnMouseMove(px, py);
    for (GUIControl* child : Snapshot()) {
        if (child->parent == this) {
            child->DispatchMouseMove(px, py);
        }
    }
}

// Routed like a press, with each level that contains the point scrolling. Hidden dialogs are not
// skipped in the search, so one lying on top stops the scroll.
void GUIControl::DispatchScroll(int px, int py, int delta) {
    if (HasFlag(GUIControlFlag::Hidden) || IsClosing()) {
        return;
    }
    GUIControl* current = this;
    for (;;) {
        if (current->HasFlag(GUIControlFlag::Disabled)) {
            return;
        }
        if (current->Contains(px, py)) {
            current->OnScroll(delta);
        }
        GUIControl* dialog = current->TopmostDialogAt(px, py, false);
        if (dialog == nullptr) {
            break;
        }
        if (dialog->HasFlag(GUIControlFlag::Hidden) || dialog->IsClosing()) {
            return;
        }
        current = dialog;
    }
    for (GUIControl* child : current->Snapshot()) {
        if (child->parent == current) {
            child->DispatchScroll(px, py, delta);
        }
    }
}

// Reaches this control only; the key is not passed on to the children.
void GUIControl::SendKeyDown(int key) {
    if (!HasFlag(GUIControlFlag::Hidden)) {
        OnKeyDown(key);
    }
}

bool GUIControl::CoversPoint(float px, float py) const {
    // Not laid out yet (added since the last frame), a control answers by the size it asked for,
    // as the press routing finds a window by it: what opened earlier in a pump covers the later
    // events of that pump.
    int32_t w = width;
    int32_t h = height;
    if (w == 0 && h == 0) {
        w = std::max(requestedWidth, 0);
        h = std::max(requestedHeight, 0);
    }
    // The right and bottom edges are outside: at x 10 and width 20, points from 10 up to but not
    // including 30 count, so neighbours do not share an edge.
    return px >= x && py >= y && px < x + w && py < y + h;
}

// Returns the innermost control at the point, asking children from the top down before this
// control itself.
GUIControl* GUIControl::HitTest(float px, float py) {
    if (HasFlag(GUIControlFlag::Hidden)) {
        return nullptr;
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (GUIControl* found = (*it)->HitTest(px, py)) {
            return found;
        }
    }
    // Limits this control only: the children have been asked already and answer by their own clip
    // rectangles.
    if (clipRect.IsSet() && !clipRect.Contains(px, py)) {
        return nullptr;
    }
    if (CoversPoint(px, py)) {
        return this;
    }
    return nullptr;
}

// The reverse of HitTest: this control answers before its children, and its clip rectangle shuts
// out the whole subtree. thoughHidden is not handed on to the children.
GUIControl* GUIControl::HitTestOutermost(GUIPoint point, bool thoughHidden) {
    if (HasFlag(GUIControlFlag::Hidden) && !thoughHidden) {
        return nullptr;
    }
    if (clipRect.IsSet() && !clipRect.Contains(point.x, point.y)) {
        return nullptr;
    }
    if (CoversPoint(point.x, point.y)) {
        return this;
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (GUIControl* found = (*it)->HitTestOutermost(point)) {
            return found;
        }
    }
    return nullptr;
}

void GUIControl::Forget(GUIControl* control) const {
    // Falls back on the control's own window, for a parent that has none.
    KWindow* owner = window != nullptr ? window : control->window;
    if (owner != nullptr && owner->GetGUI() != nullptr) {
        owner->GetGUI()->ForgetControl(control);
    }
}

void GUIControl::Dispose(GUIControl* control) const {
    KWindow* owner = window != nullptr ? window : control->window;
    if (owner != nullptr && owner->GetGUI() != nullptr) {
        // KGUI handles the disposal when there is one; only without it is the control deleted on
        // the spot.
        owner->GetGUI()->DisposeControl(control);
    } else {
        delete control;
    }
}

std::vector<GUIControl*> GUIControl::Snapshot() const {
    return {children.begin(), children.end()};
}

// Looks at direct children only, from the top, and just at dialogs, so other controls do not cover
// a point.
GUIControl* GUIControl::TopmostDialogAt(int px, int py, bool skipHidden) const {
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* dialog = dynamic_cast<GUIDialog*>(*it);
        // A hidden dialog that was still shown at the last draw is not skipped, because the user
        // sees it until the next one.
        const bool skipped = skipHidden && dialog != nullptr && dialog->HasFlag(GUIControlFlag::Hidden) &&
                             !(dialog->indexedBy != nullptr && dialog->indexedBy->WasDrawnShown(*dialog));
        if (dialog != nullptr && !skipped &&
            px >= dialog->x && py >= dialog->y && px < dialog->x + dialog->requestedWidth &&
            py < dialog->y + dialog->requestedHeight) {
            return dialog;
        }
    }
    return nullptr;
}
