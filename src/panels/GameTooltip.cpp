// The item and creature tooltip: the change tests, the rows of an item (header, tier, count,
// value, texts, named attributes, class, level, attack and defense, attribute list, ammunition,
// set), the rows of a creature, and the lock check boxes of the item-upgrade form.
#include "panels/GameTooltip.h"

#include "engine/TextFormat.h"
#include "engine/TextSplit.h"
#include "gui/GUICheckbox.h"
#include "gui/GUIText.h"
#include "panels/ItemPropertyTable.h"
#include "panels/ItemSlot.h"
#include "panels/TooltipFormat.h"
#include "world/Creature.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"

#include <array>
#include <list>
#include <utility>

namespace {

constexpr uint32_t RowColour = 0xf0ffffff;
constexpr uint32_t DescriptionColour = 0xb4ffffff;
constexpr uint32_t CreatureLabelColour = 0xffa0a0a0;
constexpr uint16_t FullStar = 14412;
constexpr uint16_t EmptyStar = 14413;
constexpr int Stars = 3;
constexpr int StarSize = 12;
constexpr uint16_t RangerIcon = 14460;
constexpr uint16_t MageIcon = 14459;
constexpr uint16_t WarriorIcon = 14415;
constexpr uint16_t MarkedIcon = 12468;
constexpr uint16_t SellableIcon = 12470;
constexpr uint16_t AutoLootIcon = 14312;
constexpr int LockUnchecked = 12661;
constexpr int LockChecked = 12660;
constexpr int LockWidth = 23;
constexpr int LockHeight = 16;
// Coins whose worth a stack shows: one is worth 100 gold, the other 10,000.
constexpr uint32_t SilverCoin = 1193;
constexpr uint32_t GoldCoin = 5061;
// Stands for "no piece count": an item shown without a thing gets it, and AddSetRows then adds
// nothing.
constexpr uint8_t NotCounted = 255;

namespace Flag {
// Bits of the creature's own flags, which BuildCreatureRows tests; the 8-bit flags handed to the
// build methods are another set.
constexpr uint32_t Hidden = 0x20;
constexpr uint32_t Player = 0x40;
constexpr uint32_t Monster = 0x80;
constexpr uint32_t RecentlyTraded = 0x80000;
constexpr uint32_t Ironborn = 0x4000000;
} // namespace Flag

// One row of the attribute list: its label, the record's value, the text joined to the value.
struct AttributeRow {
    const char* label;
    int32_t EquipmentInfo::*value;
    EquipmentField field;
    const char* joined;
};

using F = EquipmentField;
using E = EquipmentInfo;
// The order here is the order of the rows on screen. The array size must match the number of
// entries: a larger one would leave entries with null member pointers, which AddAttributeRows
// would read through.
const std::array<AttributeRow, 22> AttributeRows{{
    {"Magic Level", &E::magicLevel, F::MagicLevel, ""},
    {"Melee", &E::melee, F::Melee, ""},
    {"Distance", &E::distance, F::Distance, ""},
    {"Defending", &E::defending, F::Defending, ""},
    {"Gathering", &E::gathering, F::Gathering, "+"},
    {"Brewing", &E::brewing, F::Brewing, "+"},
    {"Fishing", &E::fishing, F::Fishing, "+"},
    {"Magic Resistance", &E::magicResistance, F::MagicResistance, "%"},
    {"Physical Resistance", &E::physicalResistance, F::PhysicalResistance, "%"},
    {"Critical Hit Boost", &E::criticalHitBoost, F::CriticalHitBoost, "%"},
    {"Health Steal", &E::healthSteal, F::HealthSteal, "%"},
    {"Mana Steal", &E::manaSteal, F::ManaSteal, "p"},
    {"Speed Boost", &E::speedBoost, F::SpeedBoost, "%"},
    {"Dodge", &E::dodge, F::Dodge, "p"},
    {"Areal Arrow", &E::arealArrow, F::ArealArrow, "%"},
    {"Healing", &E::healing, F::Healing, "%"},
    {"Experience Boost", &E::experienceBoost, F::ExperienceBoost, "%"},
    {"Stamina Boost", &E::staminaBoost, F::StaminaBoost, "%"},
    {"Fishing Boost", &E::fishingBoost, F::FishingBoost, "%"},
    {"Loot Boost", &E::lootBoost, F::LootBoost, "%"},
    {"Gold Loot Boost", &E::goldLootBoost, F::GoldLootBoost, "%"},
    {"Collectible Loot Boost", &E::collectibleLootBoost, F::CollectibleLootBoost, "%"},
}};

// Limits a text to MaxTextBytes, counted in bytes with the three dots included.
std::string Bounded(const std::string& text) {
    if (text.size() <= GameTooltip::MaxTextBytes)
        return text;
    return text.substr(0, GameTooltip::MaxTextBytes - 3) + "...";
}

// Copies the record by value, so that the next build can notice attributes that changed in place
// behind the same pointer. A null record becomes an empty optional and compares equal to another
// empty one.
std::optional<EquipmentInfo> CopyOf(const EquipmentInfo* record) {
    return record ? std::optional<EquipmentInfo>(*record) : std::nullopt;
}

// Classes 2, 9 and 10 get the ranger icon and 3 to 6 the mage icon; every other number, 0 and
// unknown ones included, falls through to the warrior icon.
uint16_t ClassIcon(int playerClass) {
    if (playerClass == 2 || playerClass == 9 || playerClass == 10)
        return RangerIcon;
    if (playerClass >= 3 && playerClass <= 6)
        return MageIcon;
    return WarriorIcon;
}

} // namespace

// One instance for the whole program, made at the first call, so a hook set on it holds for every
// tooltip.
GameTooltipEnvironment& GameTooltipEnvironment::Get() {
    static GameTooltipEnvironment environment;
    return environment;
}

// Compares everything the rows depend on with what was remembered from the last build and rebuilds
// only on a difference, which makes it cheap to call each frame. A null type leaves the tooltip
// without rows.
void GameTooltip::BuildItemTooltip(ItemType* type, Thing* thing, int count, uint8_t flags) {
    const EquipmentInfo* details = thing ? thing->GetDetails() : nullptr;
    std::string owner = thing ? thing->GetOwner() : std::string();
    std::string label = thing ? thing->GetLabel() : std::string();
    std::string third = thing ? thing->thirdText : std::string();
    uint8_t setPieces = thing ? thing->setPieces : NotCounted;
    uint64_t revision = type ? ItemTypes::GetInstance().GetRevision(type->id) : 0;
    // ShowLine leaves an empty subject, which a call with a null type could match, so lineShown
    // has to be tested as well. The revision tells apart two states of a type that keeps its
    // address.
    bool same = !lineShown && !subject.HoldsCreature() && subject.itemType == type &&
                subject.itemTypeRevision == revision &&
                subject.thing == ThingRef(thing) && subject.details == CopyOf(details) &&
                subject.setPieces == setPieces && subject.count == count && subject.flags == flags &&
                subject.ownerText == owner && subject.labelText == label && subject.thirdText == third;
    subject = {};
    subject.itemType = type;
    // The id is kept beside the pointer because RefreshFromSubject looks the type up again by id
    // and does not read through the old pointer.
    subject.itemTypeId = type ? type->id : 0;
    subject.itemTypeRevision = revision;
    subject.thing = ThingRef(thing);
    subject.details = CopyOf(details);
    subject.setPieces = setPieces;
    subject.count = count;
    subject.flags = flags;
    subject.ownerText = std::move(owner);
    subject.labelText = std::move(label);
    subject.thirdText = std::move(third);
    // This points into the rows of a creature, which Rebuilt is about to clear.
    healthValue = nullptr;
    // Returning here leaves the rows and the build counter alone, so RefreshFromSubject reports
    // that nothing changed.
    if (same)
        return;
    Rebuilt();
    if (type) {
        BuildItemRows(*type, thing, count, flags);
        // The owner's additional rows follow the item's own and are added only on a rebuild;
        // whatever they show that is not part of the subject does not refresh by itself.
        if (extraItemRows)
            extraItemRows(*this);
    }
}

// Works like BuildItemTooltip, but a change of health alone does not rebuild: it rewrites the text
// of the existing row, so the layout need not settle again with each hit. A null creature leaves
// no rows.
void GameTooltip::BuildCreatureTooltip(Creature* creature, uint8_t flags) {
    int health = creature ? creature->health : 0;
    int level = creature ? creature->level : 0;
    int playerClass = creature ? creature->GetTier() : 0;
    std::string label = creature ? creature->GetLabel() : std::string();
    // Health is left out of this test on purpose of the branch below. All comparisons must come
    // before the subject is overwritten.
    bool needed = lineShown || subject.HoldsItem() || !(subject.creature == ThingRef(creature)) ||
                  subject.flags != flags || subject.level != level || subject.creatureClass != playerClass ||
                  subject.creatureLabel != label;
    // healthValue is null when the last build added no "Health" row, and then there is nothing to
    // rewrite.
    if (!needed && subject.health != health && healthValue)
        healthValue->text = FormatThousands(health);
    subject = {};
    subject.creature = ThingRef(creature);
    subject.health = health;
    subject.level = level;
    subject.creatureClass = playerClass;
    subject.flags = flags;
    subject.creatureLabel = std::move(label);
    // healthValue is kept on this path, since the row it points to is still there.
    if (!needed)
        return;
    Rebuilt();
    // The old row went with Rebuilt. BuildCreatureRows sets the pointer again only if it adds a
    // "Health" row.
    healthValue = nullptr;
    if (creature)
        BuildCreatureRows(*creature);
}

// Replaces the content with a single line and rebuilds at every call, even for the same text. The
// emptied subject gives RefreshFromSubject nothing to follow, so the line stays until the next
// build.
void GameTooltip::ShowLine(const std::string& text, uint32_t colour) {
    Rebuilt();
    subject = {};
    healthValue = nullptr;
    AddLine(Bounded(text), colour);
    // Must come after Rebuilt, which resets it.
    lineShown = true;
}

// Every change of the whole content goes through here, because RefreshFromSubject recognises a
// rebuild by the counter alone.
void GameTooltip::Rebuilt() {
    Clear();
    lineShown = false;
    ++builds;
}

// Runs the last build again with the remembered arguments, so that the tooltip follows a subject
// that changes or disappears while it is shown. Returns true only if the rows were built anew.
bool GameTooltip::RefreshFromSubject() {
    uint64_t before = builds;
    if (subject.itemType) {
        Thing* thing = subject.thing.Get();
        // An item tooltip made for a thing that is now gone is emptied. One made from a type alone
        // has an empty reference and goes on to the normal rebuild test.
        if (!(subject.thing == ThingRef{}) && !thing)
            BuildItemTooltip(nullptr, nullptr, 0, 0);
        else
            BuildItemTooltip(ItemTypes::GetInstance().Get(subject.itemTypeId), thing, subject.count, subject.flags);
    } else if (subject.HoldsCreature()) {
        // If the creature is gone, null is passed on, which differs from the remembered reference
        // and clears the rows.
        Thing* creature = subject.creature.Get();
        BuildCreatureTooltip(creature ? creature->AsCreature() : nullptr, subject.flags);
    }
    // Compares the counter, as the build methods return nothing: a rewritten health text leaves it
    // equal and so counts as no change.
    return builds != before;
}

// Refreshed before the settling test, so that rows the subject changed skip their first frame.
bool GameTooltip::DrawsThisFrame() {
    // Rows built here would otherwise be drawn once where no layout has put them yet.
    if (RefreshFromSubject()) {
        Measure();
        Layout();
    }
    return GUITooltip::DrawsThisFrame();
}

// Looks the reference up at each call; the result can be null once the thing is gone, so callers
// must test it.
Thing* GameTooltip::GetSubject() const {
    return subject.HoldsCreature() ? subject.creature.Get() : subject.thing.Get();
}

// Returns the text control the base class hands back, which BuildCreatureRows keeps for later
// health updates. An icon of 0 asks for the one that belongs to the label.
GUIText* GameTooltip::AddRow(const std::string& label, const std::string& value, uint16_t icon, uint16_t secondIcon,
                             uint32_t colour) {
    GUITooltipRow row;
    row.titleIcon = icon;
    row.color = colour;
    row.subLine1 = label;
    row.subLine2 = value;
    row.trailingIcon = secondIcon;
    return AddTooltipRow(std::move(row));
}

// The icon lookup uses the complete label, so a prefix such as "Set " is part of the key. Headers
// and separators call the base class directly and skip the lookup.
GUIText* GameTooltip::AddTooltipRow(GUITooltipRow row) {
    if (row.titleIcon == 0)
        row.titleIcon = static_cast<uint16_t>(ItemPropertySprite(row.subLine1));
    return GUITooltip::AddRow(std::move(row));
}

// Makes the check box for one attribute. The press does not toggle it by itself: the callback
// receives the key and its answer becomes the checked state, so the owner can refuse a lock.
GUICheckbox* GameTooltip::CreateEquipmentLock(int attributeKey) {
    auto* box = new GUICheckbox;
    box->SetSize(LockWidth, LockHeight);
    box->SetMargin(2, 0, 0, 0);
    box->SetTooltipText("Lock this attribute");
    box->SetStateIcons(LockUnchecked, LockChecked);
    box->onLeftPress = [this, box, attributeKey] {
        if (!lockCallback)
            return;
        box->SetChecked(lockCallback(attributeKey), false);
        // The owner may have hidden the unchecked boxes from inside the callback (the last lock
        // taken), this one among them: a checked box always shows.
        if (box->checked)
            box->SetFlag(GUIControlFlag::Hidden, false);
    };
    return box;
}

// Treats every check box below the tooltip as a lock. When disabled, only the checked ones remain
// visible, so a lock already taken can still be released.
void GameTooltip::SetEquipmentLocksEnabled(bool enabled) {
    std::list<GUIControl*> descendants;
    GetDescendants(descendants);
    for (GUIControl* control : descendants) {
        if (auto* box = dynamic_cast<GUICheckbox*>(control))
            box->SetFlag(GUIControlFlag::Hidden, !(box->checked || enabled));
    }
}

// Limits both the number of lines and the length of each, so a long text cannot grow the tooltip
// without end. Lines past MaxTextLines are dropped without a mark.
void GameTooltip::AddTextLines(const std::string& text, uint32_t colour) {
    std::vector<std::string> lines = SplitString(text, "\n");
    if (lines.size() > MaxTextLines)
        lines.resize(MaxTextLines);
    for (const std::string& line : lines)
        AddLine(Bounded(line), colour);
}

void GameTooltip::AddHeader(const ItemType& type, const Thing* thing, const EquipmentInfo* attributes) {
    GUITooltipRow header;
    header.title = Bounded(type.name);
    header.color = RowColour;
    if (thing) {
        uint32_t rarity = ItemRarityColor(thing->GetTier());
        // A colour whose top byte is zero would be fully transparent, so the name then keeps the
        // normal row colour.
        if ((rarity >> 24) != 0)
            header.color = rarity;
    }
    if (attributes) {
        for (int star = 0; star < Stars; ++star) {
            auto* icon = new GUIText;
            icon->SetAutoSize(false);
            icon->SetSize(StarSize, StarSize);
            // The value counts from zero: 0 gives one full star, 1 gives two and 2 gives all
            // three.
            icon->SetIcon(star <= attributes->stars ? FullStar : EmptyStar);
            icon->SetMargin(0, star == Stars - 1 ? 10 : 0, 0, star == 0 ? 5 : 1);
            header.controlsAfter.push_back(icon);
        }
    }
    GUITooltip::AddRow(std::move(header));
}

// Adds the rows from top to bottom in the order of the calls. The thing may be null, for a tooltip
// about a type alone; rows that need its owner, label, tier or set count are then left out.
void GameTooltip::BuildItemRows(const ItemType& type, const Thing* thing, int count, uint8_t flags) {
    const EquipmentInfo* details = thing ? thing->GetDetails() : nullptr;
    // A thing's own record wins over the type's. Without one, attributes and base are the same
    // record, so no row shows a difference from the base.
    const EquipmentInfo* attributes = details ? details : type.GetExtra();
    const EquipmentInfo* base = type.GetExtra();
    if (!type.name.empty()) {
        AddHeader(type, thing, attributes);
        // Tier 0 gets no row and tier 1 keeps the normal colour; the tier's own colour starts at
        // 2.
        if (thing && thing->GetTier() != 0) {
            int tier = thing->GetTier();
            AddRow("Tier", ItemRarityName(tier), static_cast<uint16_t>(ItemRarityPropertyId(tier)), 0,
                   tier > 1 ? ItemRarityColor(tier) : RowColour);
        }
    }
    // A count of 0 is shown too; only a single item goes without the row.
    if (count != 1)
        AddRow("Count", std::to_string(count), 0, 0, RowColour);
    if (type.id == SilverCoin || type.id == GoldCoin) {
        // The worth wraps as a 32-bit signed number does.
        uint32_t each = type.id == SilverCoin ? 100u : 10000u;
        // Three silver coins give 300. 250,000 gold coins would be worth 2,500,000,000 and come
        // out as -1,794,967,296; multiplying unsigned keeps the overflow defined.
        auto worth = static_cast<int32_t>(static_cast<uint32_t>(count) * each);
        AddRow("Value", FormatThousands(worth) + " gold", 0, 0, RowColour);
    }
    AddTextLines(type.secondText, DescriptionColour);
    if (thing) {
        AddTextLines(thing->GetOwner(), DescriptionColour);
        std::string label = thing->GetLabel();
        if (!label.empty())
            AddRow("Label", Bounded(label), 0, 0, RowColour);
        if (!thing->thirdText.empty()) {
            const GameTooltipEnvironment& environment = GameTooltipEnvironment::Get();
            // The hook is optional; without it the item counts as not in the bag and the icon is
            // shown.
            bool inBag = environment.inOpenedBag && environment.inOpenedBag(*thing);
            AddRow("Auto Loot", Bounded(thing->thirdText), 0, inBag ? 0 : AutoLootIcon, RowColour);
        }
    }
    // Counts the rows added, so a skipped "Type" pair does not use up the limit.
    size_t named = 0;
    for (const ItemAttribute& pair : type.GetAttributes()) {
        if (named == MaxNamedAttributes)
            break;
        if (attributes && pair.name == "Type")
            continue;
        AddRow(Bounded(pair.name), Bounded(pair.value), 0, 0, RowColour);
        ++named;
    }
    // Both records are needed: a thing with its own record whose type has none gets no class,
    // level, combat or set rows.
    if (attributes && base) {
        AddClassRows(*attributes);
        if (attributes->minimumLevel >= 1)
            AddRow("Minimum Level", std::to_string(attributes->minimumLevel), 0, 0, RowColour);
        // Left at 0 for other weapon kinds, which makes AddTooltipRow pick the icon by the label
        // "Attack".
        uint16_t attackIcon = 0;
        if (attributes->weaponKind == 3 || attributes->weaponKind == 6)
            attackIcon = RangerIcon;
        else if (attributes->weaponKind == 4 || attributes->weaponKind == 5)
            attackIcon = MageIcon;
        if (attributes->attack > 0)
            AddFloatAttributeRow("Attack", F::Attack, *attributes, base, attackIcon, flags);
        if (attributes->defense > 0)
            AddFloatAttributeRow("Defense", F::Defense, *attributes, base, 0, flags);
        // When a type is viewed, the list appears only if the type's record has attributeList set;
        // without that flag it is always added.
        if (!((flags & TooltipBuildFlag::TypeView) && !base->attributeList))
            AddAttributeRows(*attributes, base, "", flags);
        int ammo = attributes->ammunition;
        uint32_t ownId = thing ? thing->GetId() : 0;
        // A thing that names itself as its ammunition gets no row. With no thing the id is 0,
        // which a number of at least 1 never equals.
        if (ammo >= 1 && static_cast<uint32_t>(ammo) != ownId) {
            if (const ItemType* ammoType = ItemTypes::GetInstance().Get(static_cast<unsigned>(ammo)))
                AddRow("Ammo", Bounded(ammoType->name), 0, 0, RowColour);
        }
        if (thing)
            AddSetRows(type, thing->setPieces, *base, flags);
    }
    if (!type.GetProperties().empty() && (flags & TooltipBuildFlag::TypeView))
        AddRow("Sellable", "Yes", SellableIcon, 0, RowColour);
}

// The weapon kind decides the class when it is one of 1 to 7. Otherwise the three class flags are
// used, and each set flag adds a row: ranger and mage together give two "Class" rows.
void GameTooltip::AddClassRows(const EquipmentInfo& attributes) {
    bool classShown = true;
    switch (attributes.weaponKind) {
    case 1:
    case 2:
        AddRow("Class", "Warrior", 0, 0, RowColour);
        if (attributes.twoHanded) {
            AddRow("Subclass", "Barbarian", 0, 0, RowColour);
            AddRow("Two-handed", "Yes", 0, 0, RowColour);
        }
        break;
    case 3:
    case 6:
    case 7:
        AddRow("Class", "Ranger", 0, 0, RowColour);
        break;
    case 4:
    case 5:
        AddRow("Class", "Mage", 0, 0, RowColour);
        break;
    default:
        classShown = false;
        break;
    }
    // With all three flags set the item singles out no class, so no row is added.
    if (classShown || (attributes.warriorClass && attributes.rangerClass && attributes.mageClass))
        return;
    if (attributes.warriorClass)
        AddRow("Class", "Warrior", 0, 0, RowColour);
    if (attributes.rangerClass)
        AddRow("Class", "Ranger", 0, 0, RowColour);
    if (attributes.mageClass)
        AddRow("Class", "Mage", 0, 0, RowColour);
}

// Shows the full value followed by its gain over the base: 12.5 on a base of 10 reads "12.5" and
// "+2.5". The integer rows differ, as they put the base first.
void GameTooltip::AddFloatAttributeRow(const std::string& label, EquipmentField field, const EquipmentInfo& attributes,
                                       const EquipmentInfo* base, uint16_t icon, uint8_t flags) {
    // Any field other than Attack is read as defense, so only these two may be passed.
    float value = field == F::Attack ? attributes.attack : attributes.defense;
    float baseValue = base ? (field == F::Attack ? base->attack : base->defense) : 0.0f;
    // Without a positive base, or with an unchanged value, the plain row at the end is used, which
    // has neither a mark nor a lock.
    if (baseValue > 0 && baseValue != value) {
        GUITooltipRow row;
        row.titleIcon = icon;
        row.color = RowColour;
        row.subLine1 = label;
        row.subLine2 = FormatOneDecimal(value);
        row.subLine3 = "+" + FormatOneDecimal(value - baseValue);
        row.trailingIcon = attributes.IsFloatMarked(field) ? MarkedIcon : 0;
        if (flags & TooltipBuildFlag::LockMode)
            row.controlsAfter.push_back(CreateEquipmentLock(FindEquipmentAttributeKey(field, AttributeKind::Float)));
        AddTooltipRow(std::move(row));
        return;
    }
    AddRow(label, FormatOneDecimal(value), icon, 0, RowColour);
}

// Walks the table and reads each value through its member pointer, so a new attribute needs only a
// new table entry. Serves both the item's own list and, with a prefix, the set bonus.
void GameTooltip::AddAttributeRows(const EquipmentInfo& attributes, const EquipmentInfo* base,
                                   const std::string& prefix, uint8_t flags) {
    for (const AttributeRow& entry : AttributeRows) {
        int32_t value = attributes.*entry.value;
        // Zero means the attribute is absent; negative values are not shown either.
        if (value <= 0)
            continue;
        int32_t baseValue = base ? (*base).*entry.value : 0;
        GUITooltipRow row;
        row.color = RowColour;
        row.subLine1 = prefix + entry.label;
        row.subLine2 = JoinSignedValue(entry.joined, std::to_string(value));
        // Splits an improved value into base and gain: 8 on a base of 5 shows 5 and then 3 behind
        // a plus sign. An attribute the base lacks keeps its whole value in one piece.
        if (attributes.attributeList && baseValue >= 1 && baseValue != value) {
            row.subLine2 = JoinSignedValue(entry.joined, std::to_string(baseValue));
            // The gain gets its own "+" below, so a "+" from the table is dropped here to avoid
            // doubling it.
            std::string joined = std::string(entry.joined) == "+" ? "" : entry.joined;
            row.subLine3 = "+" + JoinSignedValue(joined, std::to_string(int64_t{value} - baseValue));
        }
        // Wider than the test for the split: an attribute with a base of 0 and a value of 4 also
        // differs and gets a lock.
        if ((flags & TooltipBuildFlag::LockMode) && value != baseValue)
            row.controlsAfter.push_back(
                CreateEquipmentLock(FindEquipmentAttributeKey(entry.field, AttributeKind::Integer)));
        row.trailingIcon = attributes.IsMarked(entry.field) ? MarkedIcon : 0;
        AddTooltipRow(std::move(row));
    }
}

// Adds the set's progress and the bonus reached so far. Without a piece count or any tier it
// returns before the separator, so no stray line is left at the bottom.
void GameTooltip::AddSetRows(const ItemType& type, uint8_t pieces, const EquipmentInfo& base, uint8_t flags) {
    int lastKey = type.GetLastTierKey();
    if (pieces == NotCounted || lastKey == 0)
        return;
    GUITooltipRow separator;
    separator.separator = true;
    GUITooltip::AddRow(std::move(separator));
    // With 2 pieces and a last tier key of 5 this reads "2/5".
    AddRow("Set", std::to_string(pieces) + "/" + std::to_string(lastKey), 0, 0, RowColour);
    ItemType::TierLookup bonus = type.FindTierDetails(pieces);
    // A piece count for which no tier is found leaves just the progress row.
    if (bonus.found)
        AddAttributeRows(bonus.details, &base, "Set ", flags);
}

// Picks the rows by the creature's flag bits, which are tested separately, so a creature with
// several of them gets the rows of each.
void GameTooltip::BuildCreatureRows(Creature& creature) {
    uint32_t flags = creature.GetCreatureFlags();
    GUITooltipRow header;
    header.title = Bounded(creature.GetName());
    header.color = RowColour;
    GUITooltip::AddRow(std::move(header));
    // Where this row is missing, healthValue stays null and later health changes write nothing.
    if ((flags & (Flag::Player | Flag::Monster)) && creature.maxHealth > 1)
        healthValue = AddRow("Health", FormatThousands(creature.health), 0, 0, RowColour);
    std::string fullLabel = creature.GetLabel();
    std::string label = Bounded(fullLabel);
    // Compares the uncut label with the name: a shortened one would differ from an equally long
    // name and repeat it.
    if ((flags & Flag::Hidden) && fullLabel != creature.GetName())
        AddLine(label, CreatureLabelColour);
    if (flags & (Flag::Hidden | Flag::Player))
        AddRow("Level", std::to_string(creature.level), 0, 0, RowColour);
    if ((flags & Flag::Hidden) && !creature.GetOwner().empty())
        AddRow("Owner", Bounded(creature.GetOwner()), 0, 0, RowColour);
    if (flags & Flag::Player)
        AddRow("Class", PlayerClassName(creature.GetTier()), ClassIcon(creature.GetTier()), 0, RowColour);
    // The same label is the guild for a player and, below, the owner for a monster.
    if ((flags & Flag::Player) && !label.empty())
        AddRow("Guild", label, 0, 0, RowColour);
    if ((flags & Flag::Monster) && !label.empty())
        AddRow("Owner", label, 0, 0, RowColour);
    // This row and the two after it have an empty value: the label alone tells that the state
    // holds.
    if ((flags & Flag::Player) && creature.rebornCount != 0)
        AddRow("Reborn", "", 0, 0, RowColour);
    if ((flags & Flag::Player) && (flags & Flag::RecentlyTraded))
        AddRow("Recently Traded", "", 0, 0, RowColour);
    if ((flags & Flag::Player) && (flags & Flag::Ironborn))
        AddRow("Ironborn", "", 0, 0, RowColour);
}
