#pragma once
#include "panels/SideWindow.h"
#include "panels/SlotSideWindow.h"

#include <array>
#include <functional>
#include <set>
#include <optional>
#include <string>
#include <vector>

class EquipmentStore;
class GUIButton;
class GUIText;
class InterfaceHintStore;
class ItemSlot;
class PlayerStore;
class Protocol;
class Thing;
struct Position;

// The "Inventory" side window: the player's equipment slots (all twelve, or collapsed to the row
// of keys 4, 5 and 6), the icons of the player's active conditions with their explanations, the
// gold counter (total, carried or hidden; a click cycles) and the button that asks the server for
// the outfit window. The slots show the equipment store's things, which the store changes in
// place, so nothing is copied.
class Inventory : public SideWindow, public SlotSideWindow {
public:
    static constexpr int EquipmentSlots = 12;
    static constexpr int ExpandButtonId = 147;
    static constexpr int OutfitButtonId = 368;
    static constexpr int OutfitWindowId = 27;
    static constexpr int ExpandedHeight = 243;
    static constexpr int CollapsedHeight = 108;
    // Gold modes.
    static constexpr int GoldTotal = 0;
    static constexpr int GoldCarried = 1;
    static constexpr int GoldHidden = 2;
    // At most this many condition icons carry a tooltip.
    static constexpr int MaxConditionTooltips = 20;
    // Shown while the map says the player stands in a protection area, whatever the server's list.
    static constexpr int ProtectionAreaCondition = 14390;

    Inventory(int windowId, EquipmentStore& equipment, InterfaceHintStore& hints, PlayerStore& player);
    ~Inventory() override;

    void AddCondition(int id) { conditions.insert(id); }
    void ClearConditions() { conditions.clear(); }
    // The conditions become these (a repeat counts once); the same set again changes nothing.
    void ReplaceConditions(const std::vector<int>& ids);
    bool HasCondition(int id) const { return conditions.count(id) != 0; }
    void SetExpanded(bool value);
    bool IsExpanded() const { return expanded; }
    int GetGoldMode() const { return goldMode; }
    // Modes outside 0..2 are taken as 0.
    void SetGoldMode(int mode);
    // The pointer's place, for the slots' hover.
    void SetHoverPosition(int x, int y) {
        hoverX = x;
        hoverY = y;
    }
    const GUIText* GetGoldText() const { return goldText; }
    ItemSlot* GetEquipmentSlot(int index) const;

    std::optional<ItemSlotInfo> FindSlot(int key) const override;
    std::optional<ItemSlotInfo> SlotAt(int x, int y) const override;
    void InternalUpdate() override;
    void Relayout() override;

    // The active conditions, in ascending id order (their icons' sprite ids).
    std::set<int> conditions;
    // Where the requests go; none in tests without a connection.
    Protocol* protocol = nullptr;
    // The flag of the last map area: the player stands in a protection area. None in tests without
    // a map.
    std::function<bool()> inProtectionArea;
    // The options button of a slot: the point, the slot's position and its thing.
    std::function<void(int x, int y, const Position& position, Thing* item)> showItemOptions;
    int hoverX = 0;
    int hoverY = 0;

protected:
    void InternalInitialize() override;
    void SetMinimized(bool value) override;
    void InternalRender() override;

private:
    // Makes the title controls once, at the first relayout.
    void FixControls();
    void PlaceSlots();
    void UpdateGoldText();
    void RemoveConditionTooltips();
    int TooltipOwner() const;

    EquipmentStore& equipment;
    PlayerStore& player;
    std::array<ItemSlot*, EquipmentSlots> slots{};
    bool expanded = true;
    int goldMode = GoldTotal;
    GUIButton* expandButton = nullptr;
    GUIButton* outfitButton = nullptr;
    GUIText* goldText = nullptr;
    GUIControl* slotPanel = nullptr;
};
