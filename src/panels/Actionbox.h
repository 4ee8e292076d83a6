#pragma once
#include <cstddef>
#include <cstdint>
#include <map>

class GameScreen;
class HotkeyStore;
class KeybindAction;
class Options;

// The action bar with its cooldowns, so far the smallest form: the rectangle it covers (empty
// until its layout comes), the items dropped on it and the bound keys handed to it. Its slots,
// drawing and layout come with the action bar.
class Actionbox {
public:
    Actionbox(GameScreen&, HotkeyStore&, Options&) {}

    // The point lies on the bar (edges included).
    bool Contains(int px, int py) const {
        return width > 0 && height > 0 && px >= x && px <= x + width && py >= y && py <= y + height;
    }
    // An item dragged onto the bar at a screen point: the slot there is to use the item.
    void AssignItem(int px, int py, uint32_t itemId) { assigned = {px, py, itemId}; }
    // A bound key went down: the slot bound to that action is used; other actions find no slot.
    void UseSlotByKey(KeybindAction* action) { keyAction = action; }
    // The pointer: its last place and whether a drag was going on, and the last press, release
    // and right release, from which the bar moves, resizes, uses slots and opens a slot's menu
    // once its slots come.
    void OnMouseMove(int px, int py, bool held) { pointer = {px, py, held}; }
    void OnMouseDown(int px, int py) { press = {px, py}; }
    void OnMouseUp(int px, int py) { release = {px, py}; }
    void OnRightClick(int px, int py) { rightRelease = {px, py}; }
    // The cooldown of an action (id 0 is ignored) or of a cooldown group (0 seconds ends it),
    // from now on. The server names the ids: at most MaxCooldowns of each are kept, and a new id
    // beyond them is dropped.
    void SetCooldown(uint32_t id, int seconds, uint64_t now);
    void SetGroupCooldown(uint32_t id, int seconds, uint64_t now);
    // The saved group, 1 to 10, that the bar shows.
    void SetCurrentGroup(int group);

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    static constexpr std::size_t MaxCooldowns = 1024;
    static constexpr int MinGroup = 1;
    static constexpr int MaxGroup = 10;
    struct Cooldown {
        uint64_t start = 0;
        int seconds = 0;
    };
    std::map<uint32_t, Cooldown> cooldowns;
    std::map<uint32_t, Cooldown> groupCooldowns;
    int currentGroup = MinGroup;

    // The last item dropped on the bar and where; id 0 before any.
    struct Assignment {
        int x = 0;
        int y = 0;
        uint32_t itemId = 0;
    } assigned;
    // The last bound action handed to the bar; null before any.
    KeybindAction* keyAction = nullptr;
    struct Pointer {
        int x = 0;
        int y = 0;
        bool held = false;
    } pointer;
    struct Point {
        int x = -1;
        int y = -1;
    } press, release, rightRelease;
};
