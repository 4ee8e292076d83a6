#pragma once

#include "gui/GUIControlId.h"
#include "gui/GUIStyle.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

class GUILayoutParams;
class GUITheme;
class KGUI;
class GUITooltip;
class NinePatch;
class KGraphics;
class KWindow;

namespace GUIControlFlag {
constexpr uint32_t Hidden = 1;
constexpr uint32_t ResizableWidth = 2;
constexpr uint32_t ResizableHeight = 4;
constexpr uint32_t ReadOnly = 8;
constexpr uint32_t Password = 16;
constexpr uint32_t MultiLine = 32;
constexpr uint32_t Disabled = 64;
constexpr uint32_t LargeIcons = 128;
} // namespace GUIControlFlag

struct GUIEdges {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

struct GUIClipRect {
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;

    bool IsSet() const { return x1 != 0 || y1 != 0 || x2 != 0 || y2 != 0; }
    bool Contains(float x, float y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

struct GUIArrowIcons {
    int32_t up = 0;
    int32_t down = 0;
    int32_t left = 0;
    int32_t right = 0;
};

struct GUIPoint {
    float x = 0;
    float y = 0;
};

// A node of the retained GUI tree: every widget and window derives from it. Positions are absolute
// window pixels; a control owns its children and deleting it deletes its subtree.
class GUIControl {
public:
    GUIControl();
    virtual ~GUIControl();
    GUIControl(const GUIControl&) = delete;
    GUIControl& operator=(const GUIControl&) = delete;

    virtual void Measure();
    virtual void Layout();
    virtual void Draw();
    // Whether the control and its children draw in this frame, asked once a frame after layout.
    virtual bool DrawsThisFrame() { return true; }
    virtual void OnPress(int x, int y);
    virtual void OnReleaseInternal(int x, int y);
    virtual void OnRightPress(int x, int y);
    virtual void OnRightRelease(int x, int y);
    virtual void OnMouseMove(int x, int y);
    virtual void OnScroll(int delta);
    virtual void OnKeyDown(int key);
    // Whether the control, while it has the keyboard, takes every key as its own (a key binding
    // being set), so that no key runs a binding of the game.
    virtual bool CapturesKeys() const { return false; }

    void AddChild(GUIControl* child, bool onTop);
    // The same, linked with a list node from `nodes` when there is one (see SetAside).
    void AddChild(GUIControl* child, bool onTop, std::list<GUIControl*>& nodes);
    // Adds back a child that was out of every tree since it was last added (a parked window):
    // when it still carries what AddChild would hand down, the controls under it, which took the
    // same then, are not walked again. Only for subtrees none of whose controls is coloured on
    // its own. Linked with a node from `nodes` when given and not empty.
    void ReturnChild(GUIControl* child, bool onTop, std::list<GUIControl*>* nodes = nullptr);
    // RemoveChild(child, false), the list node of a direct child moved into `nodes` instead of
    // freed, for a window that closes and opens again to add its controls back without one
    // allocation each.
    void SetAside(GUIControl* child, std::list<GUIControl*>& nodes);
    bool RemoveChild(GUIControl* control, bool deleteIt);
    bool DeleteChildById(int id);
    void DeleteChildren();
    void BringToFront(GUIControl* child);
    // The first control of that id in this subtree, depth first: through the GUI's index while
    // the control is in a GUI's tree, else by walking the subtree (see SearchById).
    GUIControl* FindById(int id);
    // The same, always by walking the subtree.
    GUIControl* SearchById(int id);
    bool IsAncestorOf(const GUIControl* control) const;
    // Whether `top` is this control or one of its parents: a walk up, as long as the tree is deep.
    bool LiesUnder(const GUIControl& top) const;
    // Whether no other window lies over this control at the point: the window the GUI finds there
    // is this control's own (or the control itself, lying loose under the root).
    bool WindowOnTopAt(int px, int py) const;
    bool ContainsSerial(int serial) const;
    void GetDescendants(std::list<GUIControl*>& out) const;
    std::list<GUIControl*> GetChildren() const;
    void SetWindowRecursive(KWindow* window);

    void SetRect(int x, int y, int w, int h);
    void SetPosition(int x, int y);
    void MoveBy(int dx, int dy);
    void SetSize(int w, int h);
    void SetWidth(int w);
    void SetHeight(int h);
    void CallMeasure();
    void SetMargin(int top, int right, int bottom, int left);
    void SetPadding(int top, int right, int bottom, int left);
    void SetClipRect(float x1, float y1, float x2, float y2);
    void SetWeight(int weight);
    int GetWeight() const;
    // Inline, as the flag calls below: walks over whole windows call them per control.
    void AddFlags(uint32_t bits) { flags |= bits; }
    void ClearFlags(uint32_t bits) { flags &= ~bits; }
    void ToggleFlags(uint32_t bits);
    void SetFlag(uint32_t bits, bool on) { flags = on ? flags | bits : flags & ~bits; }
    bool HasFlag(uint32_t bits) const { return (flags & bits) != 0; }
    // Whether this control or any control above it has one of the bits.
    bool HasFlagInChain(uint32_t bits) const;
    uint32_t GetFlags() const { return flags; }
    void SetOpacity(float opacity);
    void SetBackgroundSprite(int sprite);
    void SetFrameColors(uint32_t light, uint32_t dark);
    GUIStyle GetStyle() const;
    void SetStyleRecursive(GUIStyle style);
    void SetThemeInsets(int up, int down, int left, int right);
    void SetLayoutParams(GUILayoutParams* params);
    // Takes ownership; a previous image is deleted.
    void SetBackgroundImage(NinePatch* image);
    NinePatch* GetBackgroundImage() const;
    KGraphics* GetGraphics() const;
    GUITheme* GetTheme() const;
    // The theme's background picture, when the control has one, then the theme's frame of this
    // kind and state, both over the requested size in the control's colours.
    void DrawThemedFrame(uint32_t frame, uint32_t state);

    void SetTooltipText(std::string text);
    std::string GetTooltipText() const;
    bool HasTooltipText() const;
    void SetTooltip(GUITooltip* tooltip);
    GUITooltip* GetTooltip() const;
    bool HasTooltip() const;
    void DetachTooltip();
    void Post(std::function<void()> action);
    void AddDestroyHandler(std::function<void()> handler);

    // Forgets what the pointer was doing with this control and every control under it: buttons
    // held or hovered, windows, thumbs and tabs being dragged, resizes and the cursor they set,
    // clicks counted towards a double click and a double click not yet acted on. A window kept
    // to be shown again, instead of being built anew, then acts as a new one.
    void ForgetInput();
    // Takes the highlight off this control and every control under it: a window kept to be shown
    // again does not go on pulsing for a hint that ended while it was out of the tree.
    void ClearHighlights();

    // Whether the control is on its way out of the tree: it closed itself to go after the event
    // pump (GUIDialog::Close), or its removal is queued for the next frame. It still covers what
    // lies under it, as the player last saw it, but routed input passes it and all under it by.
    bool IsClosing() const;
    // Whether this control or one above it is closing.
    bool IsInClosing() const;

    void Process();
    void DispatchPress(int x, int y, int button);
    void DispatchRelease(int x, int y, int button);
    void DispatchMouseMove(int x, int y);
    void DispatchScroll(int x, int y, int delta);
    void SendKeyDown(int key);
    GUIControl* HitTest(float x, float y);
    // The outermost control at the point; `thoughHidden` tests this control as if it were shown
    // (a window hidden since the last draw), its children as they are.
    GUIControl* HitTestOutermost(GUIPoint point, bool thoughHidden = false);

    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    // As Contains, with the right and bottom edges counted inside.
    bool ContainsWithEdges(int px, int py) const {
        return px >= x && px <= x + width && py >= y && py <= y + height;
    }

    std::function<void()> onFrame;
    std::function<void()> onAfterDraw;
    std::function<void()> onLeftPress;
    std::function<void()> onRightPress;
    void (*afterDrawCallback)(void* context) = nullptr;
    void* afterDrawContext = nullptr;
    void (*pressCallback)(void* context, int x, int y) = nullptr;
    void* pressContext = nullptr;
    GUIControlId id{*this};
    int32_t serial;
    std::list<GUIControl*> children;
    std::vector<std::function<void()>> postedActions;
    std::vector<std::function<void()>> destroyHandlers;
    GUIControl* parent = nullptr;
    KWindow* window = nullptr;
    uint32_t flags = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t requestedWidth = 0;
    int32_t requestedHeight = 0;
    int32_t width = 0;
    int32_t height = 0;
    GUIEdges margin;
    GUIEdges padding;
    GUIClipRect clipRect;
    int32_t weight = 0;
    GUILayoutParams* layoutParams = nullptr;
    bool highlighted = false;
    float opacity = 1.0f;
    // Drawn as a pulsing caption above the control when not empty.
    std::string hintCaption;
    std::string tooltipText;
    GUITooltip* tooltip = nullptr;
    int32_t backgroundSprite = 0;
    int32_t dialogBackgroundSprite = 0;
    uint32_t lightColor = 0xff000000;
    uint32_t darkColor = 0xff000000;
    uint32_t fillColor = 0xff000000;
    uint32_t textColor = 0xff000000;
    GUIArrowIcons arrowIcons;
    int32_t normalSprite = 0;
    int32_t hoverSprite = 0;
    int32_t pressedSprite = 0;
    int32_t disabledSprite = 0;
    NinePatch* backgroundImage = nullptr;
    // The GUI whose tree holds this control, and whose index by id holds it: set by that GUI
    // alone, from the moment the control joins the tree until it leaves it, or until it is
    // deleted when it was set aside to come back.
    KGUI* indexedBy = nullptr;
    // Set by GUIDialog::Close: the control goes once the event pump is over.
    bool closed = false;

protected:
    // This control's own part of ForgetInput; nothing for a control that keeps no such state.
    virtual void ForgetOwnInput() {}

private:
    // True when this control matches, for its parent to unlink it; otherwise walks the children
    // depth first and unlinks the first direct child that matches, ending the walk at that level.
    bool RemoveMatching(const std::function<bool(const GUIControl*)>& matches, bool deleteIt);
    // Takes the child out of the list, forgets it and, when asked, deletes it.
    void Unlink(std::list<GUIControl*>::iterator child, bool deleteIt);
    void Forget(GUIControl* control) const;
    void Dispose(GUIControl* control) const;
    // What AddChild hands down: the window, the style (not the dialog background) and the
    // arrow icons, set on the whole subtree in one walk; a window opened again brings a hundred
    // controls.
    void Adopt(KWindow* newWindow, GUIStyle style, GUIArrowIcons icons);
    // The same on this control alone.
    void TakeOn(KWindow* newWindow, const GUIStyle& style, const GUIArrowIcons& icons);
    // Whether this control alone carries what TakeOn would give it.
    bool Carries(const KWindow* newWindow, const GUIStyle& style, const GUIArrowIcons& icons) const;
    // Puts an adopted child into the list, in a node from `nodes` when given and not empty, and
    // tells the GUI when this is its root.
    void Link(GUIControl* child, bool onTop, std::list<GUIControl*>* nodes);
    // Takes the child out of the list, its node into `nodes` when given, and forgets it.
    void Detach(std::list<GUIControl*>::iterator child, std::list<GUIControl*>* nodes);
    std::vector<GUIControl*> Snapshot() const;
    // With `skipHidden`, a dialog hidden since the last draw is still found: it covers the point.
    GUIControl* TopmostDialogAt(int px, int py, bool skipHidden) const;
    // Whether the point lies in the control's rectangle, for the hit tests.
    bool CoversPoint(float px, float py) const;
    void DrawHighlight();
};
