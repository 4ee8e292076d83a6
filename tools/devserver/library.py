"""The demo world's libraries: the item library's items with their attack, defence, trade offers
and descriptions, the character's bag with its label, the items kept from looting, and the spell
library of the three classes. The items kept from looting are switched by bestiary.py, whose loot
list is the same one.

Written from the protocol's description of these messages and requests:
  listed(...)           what the item-type list (server opcode 49) says of a library item: kind 6,
                        flag 0x200, the "Type" attribute, attack and defence, the NPCs' offers
  look_reply            request 17 at (item id, 0xFFFF, 255): the item's text as a chat line
                        (server opcode 4) without sender on the channel "_Item"
  edit_item             request 87: the label and autoloot kind of the bag, kept for the
                        character across logins; answered with the equipment (server opcode 12)
  spell_library         request 49: the spells (server opcode 50)
  people                request 80 of kind 88: the people of the world map (server opcode 88)

ACTIONS maps a request name to a function of (world, fields) that returns the reply payloads.
"""
import collections

import chat
import merchant
import messages
import world
from world import Writer

LIBRARY_KIND = 6
LIBRARY_FLAG = 0x200
# A look at an item type rather than at a place: (item id, LOOK_TYPE_Y, LOOK_TYPE_Z).
LOOK_TYPE_Y, LOOK_TYPE_Z = 0xFFFF, 255
ITEM_CHANNEL = "_Item"
EQUIPMENT_X = 0xFFFF
# The bag the character carries in its back slot.
BAG_SLOT = 3
# Texts the player writes are kept this long at most.
MAX_LABEL, MAX_AUTOLOOT = 100, 40
SPELL_LIBRARY, PEOPLE_LIBRARY = 50, 88
SPELL_LIST_END = 0xFFFF

Listed = collections.namedtuple("Listed", "category attack defense")
# Item type -> its library entry. Equipment sorts by attack (weapons) or defence; the rest by name.
LIBRARY = {
    world.SWORD: Listed("Melee", 7.5, 1.0),
    world.AXE: Listed("Melee", 11.0, 0.0),
    world.CLUB: Listed("Melee", 4.0, 0.0),
    world.SHIELD: Listed("Shield", 0.0, 6.0),
    world.HELMET: Listed("Helmet", 0.0, 3.0),
    world.APPLE: Listed("Food", None, None),
    world.BREAD: Listed("Food", None, None),
    world.FISH: Listed("Food", None, None),
    world.ROPE: Listed("Tool", None, None),
    world.SHOVEL: Listed("Tool", None, None),
    world.FISHING_ROD: Listed("Tool", None, None),
    world.LANTERN: Listed("Tool", None, None),
    world.TORCH: Listed("Tool", None, None),
    world.FLOWERS: Listed("Plant", None, None),
    world.COINS: Listed("Currency", None, None),
    world.BAG: Listed("Container", None, None),
}

# class: 1 Warrior, 2 Ranger, 3 Mage; vocation (subclass): 1 Shaman, 2 Pyromancer, 3 Warlock for mages,
# 4 Paladin, 5 Barbarian for warriors, 6 Rogue, 7 Marksman for rangers.
Spell = collections.namedtuple("Spell", "id spell_class vocation name mana level description")
SPELLS = [
    Spell(1431, 1, 5, "Strike", 10, 1, "Hits the creature you attack."),
    Spell(1432, 1, 4, "Shield Bash", 25, 4, "Stuns the creature in front of you."),
    Spell(1433, 1, 5, "War Cry", 40, 8, ""),
    Spell(1418, 2, 6, "Heal", 20, 1, "Heals you or a friend."),
    Spell(1419, 2, 7, "Aimed Shot", 15, 2, "A single arrow that never misses."),
    Spell(2422, 3, 2, "Fire Wave", 40, 8, "A wave of fire in front of you."),
    Spell(2423, 3, 3, "Frost Bolt", 30, 5, "Slows the creature it hits."),
    Spell(2424, 3, 1, "Mana Shield", 60, 12, "Your mana takes the damage instead of your health."),
]


class Shelf:
    """What the character keeps across logins: the bag's label and autoloot kind by place, and
    the items kept from looting."""

    def __init__(self):
        self.labels = {}
        self.autoloot = {}
        self.loot_disabled = set()


def shelf(server, character):
    shelves = server.__dict__.setdefault("library_shelves", {})
    return shelves.setdefault(character, Shelf())


def enter(server, demo, character):
    """Before the entry: the character's bag, label and looting choices."""
    kept = shelf(server, character)
    demo.labels, demo.autoloot, demo.loot_disabled = kept.labels, kept.autoloot, kept.loot_disabled
    demo.equipment.setdefault(BAG_SLOT, world.BAG)


def offers(type_id):
    """The ferryman's offers for the type: (NPC, price, 1 when he sells it, 0 when he buys it)."""
    sold = [(chat.NPC_NAME, price, 1) for ware, price, _ in merchant.SOLD if ware == type_id]
    bought = [(chat.NPC_NAME, price, 0) for ware, price, _ in merchant.BOUGHT if ware == type_id]
    return sold + bought


def listed(type_id, kind, flags, attack, category):
    """The item-type list's fields of a type, as the library makes them: (kind, flags, attack,
    defence, category, offers); a type not in the library keeps its own."""
    entry = LIBRARY.get(type_id)
    if entry is None:
        return kind, flags, attack, None, category, []
    return LIBRARY_KIND, flags | LIBRARY_FLAG, entry.attack, entry.defense, entry.category, offers(type_id)


def describe(type_id):
    name = world.ITEM_TYPES[type_id][0]
    entry = LIBRARY[type_id]
    lines = [f"You see {'an' if name[0] in 'aeiou' else 'a'} {name}."]
    if entry.attack:
        lines.append(f"Attack: {entry.attack:g}")
    if entry.defense:
        lines.append(f"Defense: {entry.defense:g}")
    if any(flag == 1 for _, _, flag in offers(type_id)):
        lines.append(f"{chat.NPC_NAME} sells it at the pond.")
    else:
        lines.append("No merchant sells it; hunters find it on monsters.")
    return "\n".join(lines)


def look_reply(demo, fields):
    if fields["y"] == LOOK_TYPE_Y and fields["z"] == LOOK_TYPE_Z:
        if fields["x"] not in LIBRARY:
            return []
        return [chat.channel_message("", ITEM_CHANNEL, chat.PLAIN, describe(fields["x"]))]
    return [p for p in [demo.describe(fields["x"], fields["y"], fields["z"])] if p]


def edit_item(demo, fields):
    """The label and autoloot kind of a worn bag; anything else is no bag and changes nothing."""
    slot = fields["z"]
    item = demo.equipment.get(slot) if fields["x"] == EQUIPMENT_X and fields["y"] == 0 else None
    type_id = item[0] if isinstance(item, tuple) else item
    if type_id != world.BAG:
        return []
    demo.labels[slot] = (fields["label"] or "")[:MAX_LABEL]
    demo.autoloot[slot] = (fields["autoloot"] or "")[:MAX_AUTOLOOT]
    return [demo.equipment_message()]


def spell_library():
    w = Writer(SPELL_LIBRARY).u16(1)
    for spell in SPELLS:
        w.u16(spell.id).u8(spell.spell_class).u8(spell.vocation).string(spell.name)
        w.u16(spell.mana).u16(spell.level).string(spell.description).u8(0).u8(0)
    return w.u16(SPELL_LIST_END).bytes()


def data_request(demo, fields):
    if fields["kind"] == PEOPLE_LIBRARY:
        return [messages.build("PeopleLibrary", demo)]
    return []


ACTIONS = {
    "Look": look_reply,
    "ItemEdit": edit_item,
    "SpellLibraryRequest": lambda w, f: [spell_library()],
    "DataRequest": data_request,
}
