/*
 * Shows an item slot with centred texts beneath it: name, rarity and a title. The setters store
 * texts, colours and the highlight, while positions, sizes and visibility follow in Layout, so a
 * change needs a Layout to show fully.
 */
#include "panels/TitledItemSlot.h"

#include "gui/GUIText.h"
#include "panels/ItemSlot.h"
#include "world/ItemType.h"
#include "world/Thing.h"

#include <algorithm>

TitledItemSlot::TitledItemSlot()
    : slot(new ItemSlot(0, 0)), nameText(new GUIText), rarityText(new GUIText), titleText(new GUIText) {
    slot->SetSize(ItemSlot::DefaultSize, ItemSlot::DefaultSize);
    for (GUIControl* child : {static_cast<GUIControl*>(slot), static_cast<GUIControl*>(nameText),
                              static_cast<GUIControl*>(rarityText), static_cast<GUIControl*>(titleText)})
        AddChild(child, true);
}

void TitledItemSlot::SetItem(Thing* thing) {
    slot->SetItem(thing);
    const ItemType* type = thing ? thing->GetItemType() : nullptr;
    nameText->text = type ? type->name : "";
    int tier = thing ? thing->GetTier() : 0;
    rarityText->text = tier != 0 ? ItemRarityName(tier) : "";
    // A colour with zero alpha would be invisible, so the plain one replaces it.
    uint32_t colour = ItemRarityColor(tier);
    rarityColour = (colour >> 24) != 0 ? colour : PlainRarityColour;
    rarityText->textColor = rarityColour;
}

void TitledItemSlot::SetTitle(const std::string& title) {
    titleText->text = title;
}

// Governs name and rarity; the title depends on its own text alone.
void TitledItemSlot::SetHighlighted(bool on) {
    showTexts = on;
}

void TitledItemSlot::Centre(GUIText* text, int middle, int top) {
    text->FitToText();
    text->SetPosition(middle - text->requestedWidth / 2, top);
}

// The wider of name and slot sets the width: at x 10, a name of 100 over a slot of 36 puts the
// middle at 60 and the slot at 42.
void TitledItemSlot::Layout() {
    int slotWidth = slot->requestedWidth;
    int wide = std::max(nameText->GetWidth(), slotWidth);
    int middle = x + wide / 2;
    slot->SetPosition(middle - slotWidth / 2, y);
    int textTop = y + slot->requestedHeight + NameGap;
    Centre(nameText, middle, textTop);
    Centre(titleText, middle, textTop);
    // Needs the name already fitted and placed, since its position and height decide this line's
    // top.
    Centre(rarityText, middle, nameText->y + nameText->requestedHeight + RarityGap);
    titleText->SetFlag(GUIControlFlag::Hidden, titleText->text.empty());
    nameText->SetFlag(GUIControlFlag::Hidden, !showTexts);
    rarityText->SetFlag(GUIControlFlag::Hidden, !showTexts);
    titleText->textColor = TitleColour;
    rarityText->textColor = rarityColour;
    requestedWidth = wide;
    width = wide;
    GUIControl::Layout();
}
