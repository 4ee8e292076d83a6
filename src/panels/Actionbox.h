#pragma once
#include "panels/ActionCooldowns.h"
#include "panels/ActionSlot.h"
#include "panels/ActionboxLayout.h"
#include "panels/LatencyIndicator.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ActionboxHost;
class GUIButton;
class GUIControl;
class HotkeyStore;
class InterfaceHintStore;
class KGUI;
class KWindow;
class KeybindAction;
class Options;
class PlayerStore;
struct ActionRecord;

// The action bar: 48 hotkey slots of the current bar of the hotkey store along one edge of the
// game view, with the bar switch, expand and lock buttons, moving and resizing by the mouse, the
// beginner hints, cooldown shading, the slot menu and the slot tooltips. Using a slot (click or
// its key) casts the spell, uses the item or loots all open bodies.
//
// The game screen owns it, places it after every resize (UpdateLayout), feeds it the mouse and
// the bound keys and draws it once a frame. Its buttons and placeholder control live in the GUI
// root while it lives. Main thread only.
class Actionbox {
public:
    static constexpr int PlaceholderId = 377;
    // Its tooltip areas' owner key in the GUI.
    static constexpr int TooltipOwner = 1;
    static constexpr int Bars = 10;
    static constexpr int DefaultSlotSize = ActionboxLayout::LeastSize;
    // Items the server refuses to use from the bar get this line in the chat.
    static constexpr const char* NotUsableText = "This item is not usable.";

    Actionbox(ActionboxHost& host, KWindow& window, HotkeyStore& hotkeys, InterfaceHintStore& hints,
              PlayerStore& player, Options& options);
    ~Actionbox();
    Actionbox(const Actionbox&) = delete;
    Actionbox& operator=(const Actionbox&) = delete;

    // Places the bar along its side, reserve pixels above the screen's bottom (the chat area).
    void UpdateLayout(int reserve);
    // Copies the current bar from the hotkey store and places the slots and buttons.
    void Relayout();
    int GetBar() const { return bar; }
    // The saved bar (clamped to 1 .. 10), then a relayout.
    void SetBar(int value);
    int GetSide() const { return side; }
    int GetSlotSize() const { return slotSize; }
    // The saved side and size, before the first layout.
    void SetPlacement(int savedSide, int savedSlotSize);

    // The point lies on the bar (far edges excluded).
    bool Contains(int px, int py) const;
    // The point lies on the edge that faces the game view; never while locked.
    bool OnResizeGrip(int px, int py) const;
    // A left press on the bar, where none of its buttons lies: noted, and starts a move or resize
    // unless the bar is locked.
    void OnMouseDown(int px, int py);
    void OnMouseMove(int px, int py, bool held);
    // Ends a move, a resize or the slot menu's click without acting on a slot.
    void EndPress();
    // Ends a move or resize, and uses the slot under the point when the press began on the bar.
    void OnMouseUp(int px, int py);
    // Opens the slot menu of the slot under the point.
    void OnRightClick(int px, int py);
    // The slot under the point where no control lies over the bar; null when none.
    ActionSlot* UncoveredSlotAt(int px, int py);
    // A bound key went down: the slot of that action is used, shown or not.
    void UseSlotByKey(KeybindAction* action);
    // An item dropped on the bar becomes an item hotkey of the slot under the point.
    void AssignItem(int px, int py, uint32_t itemId);
    // The server's cooldowns (id 0: the global one) and group cooldowns, from now on.
    void SetCooldown(int32_t id, int seconds);
    void SetGroupCooldown(int32_t id, int seconds);

    // The first visible slot whose box holds the point; null when none.
    ActionSlot* SlotAt(int px, int py);
    void UseSlot(const ActionSlot& slot);
    // The server's spell (asking for the list once, quietly, when it is unknown); null when none.
    const ActionRecord* FindAction(int id);
    // The tooltip lines of a slot.
    std::vector<std::string> SlotTooltip(const ActionSlot& slot);
    // Every other player's name once, sorted without regard to case.
    std::vector<std::string> CollectTargetNames();
    void Draw();

    // The short key labels drawn on the slots; they do not follow a rebinding.
    static const std::array<const char*, ActionboxLayout::SlotCount> KeyLabels;

    std::array<ActionSlot, ActionboxLayout::SlotCount> slots{};
    ActionCooldowns cooldowns;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    int lastMouseX = 0;
    int lastMouseY = 0;
    bool mouseHeld = false;
    bool moving = false;
    bool resizing = false;
    bool menuOpen = false;
    // The left press began on the bar. A drag from anywhere else that ends on a slot uses nothing;
    // one that began on the bar uses the slot it ends on, even when it moved the bar.
    bool pressedOnBar = false;
    bool actionListRequested = false;
    // Wall-clock second of the last drop on the bar: that release uses no slot.
    int64_t dropGuardTime = 0;

private:
    bool Horizontal() const { return side == ActionboxLayout::Top || side == ActionboxLayout::Bottom; }
    void PlaceButtons();
    void ShowMenu(const ActionSlot& slot);
    void DrawSlot(const ActionSlot& slot, bool highlight);
    void DrawKeyLabel(const std::string& text, int sx, int sy);
    void DrawBarNumber();
    // The beginner hint the bar shows: 1 heal, 2 attack, 0 none.
    int ChooseHint() const;
    bool HoldsId(std::initializer_list<int> ids) const;

    ActionboxHost& host;
    KWindow& window;
    KGUI& gui;
    HotkeyStore& hotkeys;
    InterfaceHintStore& hints;
    PlayerStore& player;
    Options& options;
    GUIControl* placeholder = nullptr;
    GUIButton* previousButton = nullptr;
    GUIButton* nextButton = nullptr;
    GUIButton* expandButton = nullptr;
    GUIButton* lockButton = nullptr;
    int side = ActionboxLayout::Left;
    int bar = 1;
    int slotSize = DefaultSlotSize;
    ActionboxLayout::Geometry geometry;
    int32_t listener = -1;
    LatencyIndicator latency{&window};
};
