#pragma once
#include "panels/SideWindow.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

class ItemSlot;
class Protocol;
class Thing;
struct Position;

// What a beginner's hint at a container window depends on.
struct ContainerHintFacts {
    // Level below 5 and no staff account.
    bool beginner = false;
    int health = 0;
    int mana = 0;
    int level = 0;
};

// The side window of one open container (a bag, a corpse, a depot box): its title from the
// container item's label and the server's name, close, minimise, extra and "Loot" title
// buttons, and a scrolling grid of up to 100 item slots of which the first `usedSlots` show.
// The columns follow the width (3 at 165 pixels, 5 at 241), the height is limited to the rows
// shown. The window owns the things of its slots; the slot controls belong to its dialog.
//
// A closed window may be parked (SideWindow::Park) and created again for the same or another
// index: its slots are kept, emptied, and their things renewed, so that what referred to the
// items of the closed window finds nothing, as if it had been deleted.
class Container : public SideWindow {
public:
    static constexpr int MaxSlots = 100;
    static constexpr int FirstWindowId = 20000;
    static constexpr int DefaultWidth = 165;
    static constexpr int DefaultHeight = 88;
    static constexpr int SlotSize = 34;
    // One cell and the gap after it.
    static constexpr int SlotStep = 40;
    static constexpr int ContentTop = 30;
    // Below the last row: the bottom edge.
    static constexpr int BelowRows = 50;
    // The columns at the narrowest width.
    static constexpr int NarrowestColumns = 3;
    // The tallest a window can be: every slot shown at the narrowest width.
    static constexpr int MaxHeight = (MaxSlots + NarrowestColumns - 1) / NarrowestColumns * SlotStep + BelowRows;
    static constexpr uint32_t SelectedEdge = 0xff0090f0;
    static constexpr int HealHintBelow = 150;
    static constexpr int ManaHintBelow = 10;
    static constexpr int LootHintUpToLevel = 1;
    // A window further left than this lies at the left edge: its hint points right.
    static constexpr int LeftEdgeHintBelowX = 151;
    static constexpr const char* HealHint = "Right click potion to heal";
    static constexpr const char* ManaHint = "Right click potion to add mana";
    static constexpr const char* LootHint = "Click Loot or drag items to bag";

    // The hint for a beginner: healing, else mana, else, for a window with the "Loot" button
    // that holds an item, looting at level 1 or below; empty for none.
    static std::string BeginnerHint(const ContainerHintFacts& facts, bool hasLootButton, bool holdsItem);

    explicit Container(int index);
    ~Container() override;

    // The thing of a slot; null outside 0 to 99.
    Thing* SlotAt(int slot);
    const Thing* SlotAt(int slot) const;
    // Empties every slot; `count` (held to 0..100) slots show.
    void SetSlotCount(int count);
    // Shows at least the slots up to this one (0..99; other values are ignored).
    void EnsureSlot(int slot);
    // The server's name and the container item's label; the title follows.
    void SetNameAndLabel(const std::string& name, const std::string& label);
    // The shown slot under a screen point (neighbouring cells' areas overlap by 6 pixels, the
    // lower slot wins), -1 for none, while minimised or outside the item area.
    int HitTest(int x, int y) const;
    // The point lies on the item area of this window and no other window is above it there.
    bool IsPointInside(int x, int y) const;
    // Keeps the pointer's place (the game screen routes every move here); answers
    // IsPointInside, so that the windows under this one need not be asked.
    bool OnMouseMove(int x, int y);
    // Every shown slot holds a thing.
    bool IsFull() const;
    // The thing is one of this window's slots' things.
    bool ContainsThing(const Thing* thing) const;
    // Draws the highlight frame: an item that opened this window is hovered elsewhere.
    void SetSelected(bool value) { selected = value; }
    bool IsSelected() const { return selected; }
    // With the "Loot" button: asks the server to loot this container, then to close it.
    void LootAndClose();
    bool HasExtraButton() const { return extraButton != nullptr; }
    bool HasLootButton() const { return lootButton != nullptr; }
    // The scroll range follows the shown slots first, then the scroll bar takes the value.
    void SetScroll(int value);
    int GetColumns() const { return columns; }
    int GetLeftMargin() const { return leftMargin; }
    int GetScroll() const;
    const ItemSlot* GetSlotControl(int slot) const;

    // Gives the title buttons their actions, minimised or not.
    void InternalUpdate() override;
    void Relayout() override;
    bool Park() override;
    int GetIndex() const { return index; }
    // Gives a parked window another index (and so its window ids) before it is created again;
    // ignored while the window has a dialog.
    void SetIndex(int newIndex);

    int usedSlots = 0;
    // The pointer's last place.
    int hoverX = 0;
    int hoverY = 0;
    // Where the requests go; none in tests without a connection.
    Protocol* protocol = nullptr;
    // Takes the window away (the game screen's closing of this index).
    std::function<void(int index)> closeWindow;
    // The player's side of the beginner hints; none in tests without a player.
    std::function<ContainerHintFacts()> hintFacts;
    // The options button of a slot: the point, the slot's position and its thing.
    std::function<void(int x, int y, const Position& position, Thing* item)> showItemOptions;

protected:
    void InternalInitialize() override;
    void InternalReopen() override;
    int UpdateScroll() override;
    void SetMinimized(bool value) override;
    void InternalRender() override;

private:
    // The cell of a slot on screen at the current scroll.
    void CellAt(int slot, int& cellX, int& cellY) const;
    void ConnectTitleButtons();
    void AddScrollbar();
    void PlaceSlots();
    void UpdateTitle();
    bool HoldsItem() const;
    void DrawBeginnerHint();

    int index;
    std::string name;
    // Carries the container item's label: the title's first part and the title icon.
    std::unique_ptr<Thing> containerThing;
    std::array<std::unique_ptr<Thing>, MaxSlots> things;
    std::array<ItemSlot*, MaxSlots> slotControls{};
    // The slots below this one were handed out for filling since they were last emptied.
    int touchedSlots = 0;
    // The things below this one carry their window's opening time: all of a new window's, from
    // their making; a reopened window's when SlotAt first hands them out.
    int stampedSlots = MaxSlots;
    uint64_t openedAt = 0;
    // The title from the label and the name, and the label's number, made when either changes.
    std::string title;
    int labelNumber = 0;
    bool selected = false;
    // Whether a slot may carry what the pointer or a frame left on it since the window was
    // created or opened again: a frame showed slots, or the GUI's pointer moves counted on from
    // the opening's. Otherwise Park finds its slots as the last one left them.
    bool slotsShown = false;
    uint64_t pointerMovesAtOpening = 0;
    int leftMargin = 16;
    int columns = 3;
};
