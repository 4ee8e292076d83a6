#pragma once
#include "gui/GUIControl.h"

#include <string>

class GUIText;
class ItemSlot;
class Thing;

// An item cell with the item's name and rarity centred beneath it and a title in the name's
// place, shown while it is not empty ("Drag equipment to enchant"). Its width follows the longer
// of the cell and the name. Like ItemSlot it never frees the thing it shows.
class TitledItemSlot : public GUIControl {
public:
    static constexpr uint32_t TitleColour = 0xb4ffffff;
    // An ordinary item's rarity, whose colour has no alpha.
    static constexpr uint32_t PlainRarityColour = 0xdcffffff;
    static constexpr int NameGap = 10;
    static constexpr int RarityGap = 5;

    TitledItemSlot();

    void Layout() override;

    // Shows the thing (null: none) with its type's name and its rarity.
    void SetItem(Thing* thing);
    void SetTitle(const std::string& title);
    // False hides the name and rarity at the next layout.
    void SetHighlighted(bool showTexts);

    ItemSlot* GetSlot() const { return slot; }
    const GUIText* GetNameText() const { return nameText; }
    const GUIText* GetRarityText() const { return rarityText; }
    const GUIText* GetTitleText() const { return titleText; }

private:
    // Centres the text on the column `middle` at `top`.
    static void Centre(GUIText* text, int middle, int top);

    bool showTexts = true;
    // The rarity text's colour, given again at every layout with the title's: attaching the slot,
    // or a change of theme, hands the theme's colours down to both.
    uint32_t rarityColour = PlainRarityColour;
    ItemSlot* slot;
    GUIText* nameText;
    GUIText* rarityText;
    GUIText* titleText;
};
