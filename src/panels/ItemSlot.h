#pragma once
#include "gui/GUIControl.h"

#include <cstdint>
#include <functional>
#include <string>

class GameTooltip;
class KGUI;
class KWindow;
class Thing;

// What an item slot reports about itself: the thing it shows (null for none), its key, and the
// thing's id and count (0 without a thing).
struct ItemSlotInfo {
    Thing* item = nullptr;
    int key = 0;
    uint16_t itemId = 0;
    int count = 0;
    bool valid = true;
};

// What the item cells ask of the game around them. The game screen fills it while it exists;
// without it a cell knows of no drag, highlights no container and shows no loot mark.
struct ItemSlotEnvironment {
    // A drag of a thing is under way.
    std::function<bool()> dragInProgress;
    // The press at the point has turned into a drag.
    std::function<bool(int x, int y)> dragMoved;
    // Marks the container window of that index (-1: none) as the one the hovered item opened.
    std::function<void(int index)> selectContainer;
    // The option "loot_indicator", asked at each draw so that a change in the options window shows
    // at once; unset: on.
    std::function<bool()> lootIndicator;

    static ItemSlotEnvironment& Get();
};

// Rarity by an item's tier: 1 "Ordinary", 2 "Epic", 3 "Legendary"; other tiers have no name,
// colour 0 and property 0.
std::string ItemRarityName(int tier);
uint32_t ItemRarityColor(int tier);
int ItemRarityPropertyId(int tier);

// Paints one square item cell of side `size` at (x, y): the frame by drop target, loot mark,
// marking, rarity, hover and selection; the item's icon (or the placeholder item's while it shows
// none) and, from size 32, its count.
void DrawItemSlot(KWindow& window, KGUI& gui, const Thing* item, int x, int y, int size, int mouseX, int mouseY,
                  int placeholderItemId, bool selected, bool alwaysShowCount, bool marked,
                  bool suppressDropHighlight);

// One cell showing a thing that its window owns (never freed here; the owner empties the slot
// before it frees the thing), with a placeholder item drawn while it shows none, selection,
// marking, a small options button, a hover callback and an item tooltip that the GUI shows while
// the mouse rests on the slot.
class ItemSlot : public GUIControl {
public:
    static constexpr int DefaultSize = 42;
    static constexpr int OptionsSprite = 892;

    ItemSlot(int key, int placeholderItemId);
    ~ItemSlot() override;

    void Draw() override;
    void OnPress(int x, int y) override;
    void OnReleaseInternal(int x, int y) override;
    void OnMouseMove(int x, int y) override;

    // A different thing builds the tooltip for it.
    void SetItem(Thing* thing);
    Thing* GetItem() const { return item; }
    ItemSlotInfo GetSlotInfo() const;
    int GetKey() const { return key; }
    void SetSelectable(bool on);
    void SetSelected(bool on) { SetState(Selected, on); }
    bool IsSelectable() const { return (state & Selectable) != 0; }
    bool IsSelected() const { return (state & Selected) != 0; }
    void SetMarked(bool on) { SetState(Marked, on); }
    bool IsMarked() const { return (state & Marked) != 0; }
    void SetHighlighted(bool on) { SetState(CountAlwaysShown, on); }
    void SetOptionsButton(bool on) { SetState(OptionsButton, on); }
    bool IsHovered() const { return (state & Hovered) != 0; }
    // As a slot the pointer never crossed: not hovered, no container marked, no options button
    // placed.
    // Inline: a container window forgets the pointer on its hundred slots whenever it closes.
    void ForgetPointer() {
        state &= static_cast<uint8_t>(~(Hovered | ContainerMarked));
        mouseX = mouseY = -1;
        optionsPlaced = false;
        optionsPressed = false;
    }
    GameTooltip& GetItemTooltip() const { return *itemTooltip; }

    // The options button was released on, at the point.
    std::function<void(int x, int y)> onOptions;
    // The pointer entered the slot while it shows an item.
    std::function<void()> onHover;

protected:
    void ForgetOwnInput() override { ForgetPointer(); }

private:
    static constexpr uint8_t Always = 0x01;
    static constexpr uint8_t Selectable = 0x02;
    static constexpr uint8_t Selected = 0x04;
    static constexpr uint8_t ContainerMarked = 0x08;
    static constexpr uint8_t Marked = 0x10;
    static constexpr uint8_t CountAlwaysShown = 0x20;
    static constexpr uint8_t OptionsButton = 0x40;
    static constexpr uint8_t Hovered = 0x80;

    void SetState(uint8_t bit, bool on);
    bool OverOptions(int px, int py) const;
    // Its window shows it at the point: not in a part scrolled out of view.
    bool ShowsAt(int px, int py) const;
    // The small icon of a labelled bag, when its label names one of the label icons.
    void DrawLabelIcon();
    void DrawOptionsButton();
    // Builds the tooltip for the item as it is now; hidden without one.
    void RefreshTooltip();

    int key;
    int placeholder;
    uint8_t state = Always;
    Thing* item = nullptr;
    // Owned here until the first draw attaches it as the slot's rich tooltip.
    GameTooltip* itemTooltip;
    bool tooltipAttached = false;
    int mouseX = -1;
    int mouseY = -1;
    int optionsLeft = 0;
    int optionsTop = 0;
    bool optionsPlaced = false;
    // The last left press fell on the options button.
    bool optionsPressed = false;
};
