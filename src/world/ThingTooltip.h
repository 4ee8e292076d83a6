#pragma once
#include <cstdint>
#include <string>

class Creature;
class GUIControl;
class ItemType;
class Thing;

// The rich hover panel that describes one item or creature, as the map fills it. The game screen
// hands the map one; the panel keeps only references that find out when a thing is gone.
class ThingTooltip {
public:
    virtual ~ThingTooltip() = default;

    // Describes an item; a null type empties the panel. The type comes from the item registry.
    virtual void BuildItemTooltip(ItemType* type, Thing* thing, int count, uint8_t flags) = 0;
    // Describes a creature; null empties the panel.
    virtual void BuildCreatureTooltip(Creature* creature, uint8_t flags) = 0;
    // The panel holds one line of text in the colour instead.
    virtual void ShowLine(const std::string& text, uint32_t colour) = 0;
    // The control the GUI manager draws.
    virtual GUIControl& GetControl() = 0;
};
