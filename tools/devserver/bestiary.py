"""The bestiary and the pets of the demo world.

The bestiary lists the meadow's animals and a few more monsters at every stage of progress (one
still locked, one mastered, one without a category), with loot of every rarity (revealed as the
player's stage allows), kill counts, a boost in two kinds priced in gold coins or apples, and a
rotating boost of the "Animals". The player owns two pets and can see a third that is locked.

Written from the protocol's description of these messages:
  bestiary_messages   server opcode 80: sub-command 0 (the tables and the list), 1 (the player's
                      kills, loot counters and boosts), 4 (the rotating boost)
  pets_message        server opcode 82: the pet library
  pet_message         server opcode 20 with only the pet block: the pet, and the player's loot list
and the requests it answers: the data requests (client opcode 80) of kind 80 (the bestiary) and 82
(the pets), a boost bought (81), a pet summoned (82, sub-command 0) or hidden (82, sub-command 4),
an item toggled on the loot list (86) and "!petname " in any channel. The noble coin balance the
bestiary shows comes with the premium shop (premium_shop.py). The loot list is the world's one
(`loot_disabled`, kept across logins by library.py), which the item library shows too.

Index:
  MONSTERS, PETS      the demo's monsters and pets
  Keeper              what one world keeps: kills, boosts, the pet
  on_request          request name -> the answer
"""
import time

import world
from world import Writer

BESTIARY, PET_LIBRARY, STATS = 80, 82, 20
FULL_LOAD, PROGRESS, ROTATING_BOOST = 0, 1, 4
LIST_END = 0xFFFF
PET_BLOCK = 1 << 14
# Kill flags of the progress message: total, enraged and elite counts follow.
ALL_KILLS = 0x7
HUNTING, LOOT = 1, 2
# Price kinds: gold coins and apples (the monster collectible), with the offset shown off.
GOLD_PRICE, APPLE_PRICE = 1, 2
CLASSES = {1: "Animals", 2: "Vermin", 3: "Giants"}
RARITIES = (0, 1, 2, 3)
# Monster id: name, class (0 none), look, figures (health, experience, defense and damage
# ranges), loot (item, rarity), thresholds, kills (total, enraged, elite).
MONSTERS = {
    1: ("Rat", 2, world.RAT_LOOK, (20, 5, 1, 3, 2, 6),
        [(world.APPLE, 0), (world.FLOWERS, 1), (world.COINS, 2), (world.SWORD, 3)], (25, 250, 500), (30, 4, 1)),
    2: ("Wolf", 1, world.WOLF_LOOK, (60, 20, 3, 6, 5, 12),
        [(world.COINS, 0), (world.APPLE, 1), (world.TORCH, 3)], (25, 250, 500), (300, 12, 2)),
    3: ("Cave Rat", 2, world.RAT_LOOK, (35, 12, 2, 4, 3, 8), [(world.APPLE, 0), (world.COINS, 2)], (25, 250, 500),
        (0, 0, 0)),
    4: ("Dire Wolf", 1, world.WOLF_LOOK, (400, 250, 10, 20, 30, 60), [(world.SWORD, 0), (world.COINS, 3)],
        (10, 100, 200), (650, 40, 9)),
    5: ("Marsh Wisp", 0, world.RAT_LOOK, (15, 3, 0, 1, 1, 2), [(world.FLOWERS, 0)], (5, 50, 100), (7, 0, 0)),
    6: ("Hill Giant", 3, world.WOLF_LOOK, (1200, 900, 25, 40, 80, 160), [(world.COINS, 0), (world.SWORD, 1)],
        (50, 500, 1000), (60, 3, 1)),
}
BOOSTED_MONSTER = 1
BOOST_KINDS = {HUNTING: ("Hunting", "More experience from this monster."),
               LOOT: ("Loot", "More loot from this monster.")}
# Each boost kind's prices: (price kind, one hour, two hours).
BOOST_PRICES = [(GOLD_PRICE, 25, 45), (APPLE_PRICE, 6, 10)]
COOLDOWN_SECONDS = 1800
ROTATING_TEXT = "Animals give more experience today."
ROTATING_SECONDS = 6 * 3600
# Name, description, look, owned, level, percent of the next level.
PETS = [("Fang", "A loyal wolf.", world.WOLF_LOOK, True, 12, 40),
        ("Nibbles", "A quick rat.", world.RAT_LOOK, True, 3, 75),
        ("Ember", "A fox of the hills, sold in the shop.", world.WOLF_LOOK, False, 1, 0)]
MAX_PET_NAME = 20
# At most this many items are kept from looting.
MAX_LOOT_DISABLED = 200
RENAME = "!petname "
HIDE_PET = 4


class Keeper:
    """What one character's world keeps of the bestiary and the pets."""

    def __init__(self):
        self.kills = {monster_id: entry[6] for monster_id, entry in MONSTERS.items()}
        # (monster id, boost kind) -> (Unix second the boost ends, Unix second the cooldown ends)
        self.boosts = {}
        name, _, look, _, level, progress = PETS[0]
        self.pet = {"name": world.PET[0], "look": look.sprite, "level": level, "progress": progress}
        self.purchases = []
        self.rotating_end = int(time.time()) + ROTATING_SECONDS

    def state(self):
        return {"pet": dict(self.pet), "purchases": list(self.purchases)}


def state(demo):
    """What tests read: the keeper's state and the loot list."""
    return dict(keeper(demo).state(), loot_list=sorted(demo.loot_disabled))


def keeper(demo):
    if not hasattr(demo, "bestiary"):
        demo.bestiary = Keeper()
    return demo.bestiary


def _stage(kills, thresholds):
    return sum(1 for threshold in thresholds if kills >= threshold)


def _revealed(rarity, stage):
    """Common loot shows from the first stage, uncommon and rare from the second, very rare last."""
    return stage >= (1 if rarity == 0 else 3 if rarity == 3 else 2)


def _boosts(w, keep, monster_id, now):
    if monster_id != BOOSTED_MONSTER:
        return w.u8(0)
    w.u8(len(BOOST_KINDS))
    for kind in BOOST_KINDS:
        w.u8(kind).u8(len(BOOST_PRICES))
        for price_kind, one_hour, two_hours in BOOST_PRICES:
            w.u16(price_kind).varint(one_hour).varint(two_hours)
        ends, cooldown = keep.boosts.get((monster_id, kind), (0, 0))
        w.u32(max(ends - now, 0)).u32(max(cooldown - now, 0))
    return w


def full_load_message(keep):
    now = int(time.time())
    w = Writer(BESTIARY).u8(FULL_LOAD)
    w.u8(len(BOOST_KINDS))
    for kind, (name, text) in BOOST_KINDS.items():
        w.u8(kind).string(name).string(text)
    w.u8(len(CLASSES))
    for key, name in CLASSES.items():
        w.u8(key).string(name)
    w.u16(2).u16(GOLD_PRICE).u16(world.COINS).u32(0).u32(0).u16(APPLE_PRICE).u16(world.APPLE).u32(1).u32(0)
    w.u16(len(MONSTERS))
    for monster_id, entry in MONSTERS.items():
        w.u16(monster_id).string(entry[0])
    for monster_id, (_, category, look, figures, loot, thresholds, _) in MONSTERS.items():
        stage = _stage(keep.kills[monster_id][0], thresholds)
        w.u16(monster_id).u8(category)
        for figure in figures:
            w.varint(figure)
        w.outfit(look)
        w.u8(len(loot))
        for item, rarity in loot:
            w.u16(item if _revealed(rarity, stage) else 0).u8(rarity).u8(0).u8(0).varint(0)
        for threshold in thresholds:
            w.varint(threshold)
        _boosts(w, keep, monster_id, now)
    return w.u16(LIST_END).bytes()


def progress_message(keep, monster_ids):
    now = int(time.time())
    w = Writer(BESTIARY).u8(PROGRESS)
    for monster_id in monster_ids:
        total, enraged, elite = keep.kills[monster_id]
        loot = MONSTERS[monster_id][4]
        w.u16(monster_id).u8(ALL_KILLS).varint(total).varint(enraged).varint(elite)
        w.varint(len(loot))
        for index, _ in enumerate(loot):
            w.varint(total * (index + 1) // 4)
        _boosts(w, keep, monster_id, now)
    return w.u16(LIST_END).bytes()


def rotating_boost_message(keep):
    return Writer(BESTIARY).u8(ROTATING_BOOST).string(CLASSES[1]).string(ROTATING_TEXT).u64(keep.rotating_end).bytes()


def bestiary_messages(keep):
    """The rotating boost first: the list that follows makes the bestiary show it."""
    return [rotating_boost_message(keep), full_load_message(keep), progress_message(keep, list(MONSTERS))]


def pets_message():
    w = Writer(PET_LIBRARY).u8(len(PETS))
    for name, description, look, owned, _, _ in PETS:
        w.string(name).string(description).outfit(look).u8(1 if owned else 0)
    return w.bytes()


def pet_message(demo):
    """The pet block alone: look, name, loot and auto-spawn flags, level, progress, taming, and
    the items on the player's loot list."""
    pet = keeper(demo).pet
    w = Writer(STATS).u32(PET_BLOCK).u16(pet["look"]).string(pet["name"]).u8(1).u8(0)
    w.u8(pet["level"]).u8(pet["progress"]).u8(4).u8(60)
    return world.loot_list(w, demo.loot_disabled).bytes()


def _switch_loot(demo, item_id):
    """An item kept from looting, or looted again; only known items, and at most
    MAX_LOOT_DISABLED of them."""
    disabled = demo.loot_disabled
    if item_id in disabled:
        disabled.discard(item_id)
    elif item_id in world.ITEM_TYPES and len(disabled) < MAX_LOOT_DISABLED:
        disabled.add(item_id)
    return [pet_message(demo)]


def _buy_boost(keep, fields):
    monster_id = next((i for i, entry in MONSTERS.items() if entry[0] == fields.get("monster")), None)
    kind = fields.get("kind")
    if monster_id != BOOSTED_MONSTER or kind not in BOOST_KINDS:
        return []
    now = int(time.time())
    ends, cooldown = keep.boosts.get((monster_id, kind), (0, 0))
    if now <= cooldown:
        return []
    hours = 2 if fields.get("duration") == 1 else 1
    ends = now + hours * 3600
    keep.boosts[(monster_id, kind)] = (ends, ends + COOLDOWN_SECONDS)
    keep.purchases.append(dict(fields))
    return [progress_message(keep, [monster_id])]


def _summon(demo, name):
    pet = next((p for p in PETS if p[0] == name and p[3]), None)
    if pet is None:
        return []
    keeper(demo).pet = {"name": pet[0], "look": pet[2].sprite, "level": pet[4], "progress": pet[5]}
    return [pet_message(demo)]


def _rename(demo, text):
    keep = keeper(demo)
    name = text[len(RENAME):].strip()
    if not keep.pet["name"] or not name or len(name) > MAX_PET_NAME or not all(c.isalnum() or c == " " for c in name):
        return []
    keep.pet["name"] = name
    return [pet_message(demo)]


def on_request(demo, name, fields):
    keep = keeper(demo)
    if name == "DataRequest" and fields.get("kind") == BESTIARY:
        return bestiary_messages(keep)
    if name == "DataRequest" and fields.get("kind") == PET_LIBRARY:
        return [pets_message()]
    if name == "LibraryOpcode81":
        return _buy_boost(keep, fields)
    if name == "PetShopSelect":
        return _summon(demo, fields.get("name"))
    if name == "PetCommand" and fields.get("command") == HIDE_PET:
        keep.pet = {"name": "", "look": 0, "level": 0, "progress": 0}
        return [pet_message(demo)]
    if name == "DetailsRequest":
        return _switch_loot(demo, fields.get("id"))
    if name == "Talk" and (fields.get("text") or "").startswith(RENAME):
        return _rename(demo, fields["text"])
    return []
