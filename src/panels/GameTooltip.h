#pragma once
#include "gui/GUITooltip.h"
#include "world/EquipmentInfo.h"
#include "world/Thing.h"
#include "world/ThingTooltip.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class GUICheckbox;

// What the item tooltip asks of the game around it. The game screen fills it while it exists;
// without it no item counts as lying in the opened bag.
struct GameTooltipEnvironment {
    // The thing is one of the items of the container window that the bag in the inventory's bag
    // slot opened.
    std::function<bool(const Thing& thing)> inOpenedBag;

    static GameTooltipEnvironment& Get();
};

// The inputs of the last build: what the tooltip describes, and what a build compares to know
// whether anything changed. Things are held by reference, so a thing that went away is noticed.
struct TooltipSubject {
    ThingRef creature;
    // Compared only; the type is found again in the registry by its id. A record sent again can
    // take the address its predecessor freed, so the slot's revision is compared too.
    const ItemType* itemType = nullptr;
    uint16_t itemTypeId = 0;
    uint64_t itemTypeRevision = 0;
    ThingRef thing;
    // The thing's attribute record at the build; absent when it had none.
    std::optional<EquipmentInfo> details;
    // The thing's set-piece count at the build.
    uint8_t setPieces = 0;
    int count = 0;
    int health = 0;
    int level = 0;
    int creatureClass = 0;
    uint8_t flags = 0;
    std::string ownerText;
    std::string labelText;
    std::string thirdText;
    std::string creatureLabel;

    bool HoldsItem() const { return itemType || !(thing == ThingRef{}) || details; }
    bool HoldsCreature() const { return !(creature == ThingRef{}); }
};

// Flags of a build.
namespace TooltipBuildFlag {
// A view of the type: "Sellable" may show, and attributes only when the type's record lists them.
inline constexpr uint8_t TypeView = 0x01;
// Attributes that differ from the type's get a lock check box.
inline constexpr uint8_t LockMode = 0x02;
} // namespace TooltipBuildFlag

// The rich hover panel that describes one item or one creature: the map shows it for what lies
// under the mouse, item slots for their items. Builds compare their inputs with the last ones and
// do nothing when nothing changed, so owners may build every frame; drawing rebuilds from the held
// subject, so an open panel follows the live thing or creature.
//
// A server names items and creatures and writes their texts. Each text a row shows is cut to
// MaxTextBytes, a text split into lines gives at most MaxTextLines rows, and at most
// MaxNamedAttributes of a type's named attributes are listed. The bounds lie past what the
// smallest game window (880 by 680 pixels) can show, so that no text a player could read is cut,
// while a hostile server's panel stays within about 60,000 glyphs, most of them off the window.
class GameTooltip : public GUITooltip, public ThingTooltip {
public:
    // Wider than the smallest window even in the default font's narrowest letters (3 pixels).
    static constexpr size_t MaxTextBytes = 300;
    // Rows of 14 pixels: 50 of them run past the smallest window's height.
    static constexpr size_t MaxTextLines = 50;
    static constexpr size_t MaxNamedAttributes = 50;

    GameTooltip() = default;

    void BuildItemTooltip(ItemType* type, Thing* thing, int count, uint8_t flags) override;
    void BuildCreatureTooltip(Creature* creature, uint8_t flags) override;
    void ShowLine(const std::string& text, uint32_t colour) override;
    GUIControl& GetControl() override { return *this; }

    // Builds again from the subject when it changed, then answers as every tooltip does.
    bool DrawsThisFrame() override;

    // The creature when one is described, else the thing; null when neither lives.
    Thing* GetSubject() const;
    const TooltipSubject& GetSubjectRecord() const { return subject; }

    // A row with an empty title: label and value as its first two texts; the value's control.
    GUIText* AddRow(const std::string& label, const std::string& value, uint16_t icon, uint16_t secondIcon,
                    uint32_t colour);
    // The row's icon from the property table when it has none, then the row.
    GUIText* AddTooltipRow(GUITooltipRow row);
    // A lock check box for the attribute key (an index of EquipmentAttributeKeys, -1 for none).
    GUICheckbox* CreateEquipmentLock(int attributeKey);
    // Each lock check box shows while it is checked or the locks are enabled.
    void SetEquipmentLocksEnabled(bool enabled);

    // Rows an owner adds below an item's own (the bestiary's loot counter): added again at every
    // build of the item's rows, as a rebuild from the subject empties the panel.
    std::function<void(GameTooltip& tooltip)> extraItemRows;
    // Given an attribute key, answers whether the attribute is locked now; empty by default.
    std::function<bool(int attributeKey)> lockCallback;

private:
    void BuildItemRows(const ItemType& type, const Thing* thing, int count, uint8_t flags);
    void AddHeader(const ItemType& type, const Thing* thing, const EquipmentInfo* attributes);
    void AddTextLines(const std::string& text, uint32_t colour);
    void AddClassRows(const EquipmentInfo& attributes);
    void AddAttributeRows(const EquipmentInfo& attributes, const EquipmentInfo* base, const std::string& prefix,
                          uint8_t flags);
    void AddFloatAttributeRow(const std::string& label, EquipmentField field, const EquipmentInfo& attributes,
                              const EquipmentInfo* base, uint16_t icon, uint8_t flags);
    void AddSetRows(const ItemType& type, uint8_t pieces, const EquipmentInfo& base, uint8_t flags);
    void BuildCreatureRows(Creature& creature);
    // Empties the panel for new content.
    void Rebuilt();
    // Builds again from the held subject; whether the content changed.
    bool RefreshFromSubject();

    TooltipSubject subject;
    // The content is a line of text rather than the subject's rows.
    bool lineShown = false;
    // Counts the times the content was built, so that drawing can tell a rebuild.
    uint64_t builds = 0;
    // The value of the creature's "Health" row, or null; the row owns it.
    GUIText* healthValue = nullptr;
};
