"""The demo world: what lies where, who stands where, and the server messages that describe it.

A world entry is the item-type list, the world-entered message, the map area around the player
(its creatures included), the world light and, in the full entry, the player's statistics and
the end of the login data. The world keeps its state between messages so that requests can
change it: the creatures that roam take steps, the player steps, turns, walks a path or follows,
looks, talks to the ferryman, attacks, and moves things between the ground and the open chest.

Index:
  Writer            little-endian fields, strings, varints, outfits, item details
  Item types        ITEM_TYPES and the item-type list message
  DemoWorld         the map, the creatures, the entry, the roaming steps, the chest
  Player actions    steps, turns, paths, following, looks, talk, attacks, moving things
  Hostile cases     HOSTILE_CASES: frames that a sound client must survive
"""
import random
import struct
import time

# --- Writer -----------------------------------------------------------------------------------


class Writer:
    def __init__(self, opcode=None):
        self.data = bytearray()
        if opcode is not None:
            self.u8(opcode)

    def u8(self, value):
        self.data += struct.pack("<B", value & 0xFF)
        return self

    def u16(self, value):
        self.data += struct.pack("<H", value & 0xFFFF)
        return self

    def u32(self, value):
        self.data += struct.pack("<I", value & 0xFFFFFFFF)
        return self

    def u64(self, value):
        self.data += struct.pack("<Q", value)
        return self

    def float(self, value):
        self.data += struct.pack("<f", value)
        return self

    def string(self, text):
        raw = text.encode("latin-1")
        self.u16(len(raw))
        self.data += raw
        return self

    def varint(self, value):
        while True:
            group = value & 0x7F
            value >>= 7
            self.u8(group | (0x80 if value else 0))
            if not value:
                return self

    def position(self, x, y, z):
        return self.u16(x).u16(y).u8(z)

    def outfit(self, look):
        """A Look: its sprite id, the two further look values, its colours and its layers."""
        self.u16(look.sprite).u16(look.hair).u16(look.beard)
        for colour in look.colours:
            self.u8(colour)
        return self.u8(look.layers)

    def item(self, type_id, count=1, label="", third=""):
        """An item id and its details: the count only when it is not 1, then the label and the
        third (autoloot) text when they are set."""
        self.u16(type_id)
        flags = (DETAIL_COUNT if count != 1 else 0) | (DETAIL_LABEL if label else 0) | (DETAIL_THIRD if third else 0)
        self.varint(flags)
        if count != 1:
            self.u16(count)
        if label:
            self.string(label)
        if third:
            self.string(third)
        return self

    def bytes(self):
        return bytes(self.data)


DETAIL_COUNT, DETAIL_LABEL, DETAIL_THIRD = 0x01, 0x40, 0x80

# --- Item types -------------------------------------------------------------------------------

# Ids double as sprite ids; a stackable type takes five more sprites for its stack sizes.
GRASS, WATER, PATH, WALL, TREE, COINS, SWORD, CHEST, TORCH, FLOWERS, APPLE = (
    3100, 3101, 3102, 3103, 3104, 3105, 3111, 3112, 3113, 3114, 3115)
# A roof over the hut (one floor up), a sparkle that plays on the pond and a fireball that flies
# across it and ends in a sparkle.
ROOF, SPARKLE, FIREBALL = 3121, 3122, 3126
# A sign by the path that reads as a book, and a scroll the player may write in.
SIGN, SCROLL = 3130, 3131
# Wares of the ferryman's shop that lie nowhere in the meadow.
BREAD, FISH, ROPE, SHOVEL, FISHING_ROD, LANTERN, SHIELD, HELMET = range(3140, 3148)
# The character's bag (a container it may label) and weapons the item library lists.
BAG, AXE, CLUB = 3150, 3151, 3152

KIND_GROUND = 1
BLOCKS_WALK, BLOCKS_DROP, TOP_ITEM, PICKED_FIRST, STACKABLE, BLOCKS_SIGHT = (
    0x2, 0x4, 0x20, 0x80, 0x100, 0x1000)
# A container: the context menu offers to open it.
CONTAINER = 0x800
GIVES_LIGHT, OWN_LIGHT_LEVEL, OWN_LIGHT_COLOUR = 0x1, 0x4000000, 0x8000000
# A missile with one set of frames for every direction.
ONE_FRAME_SET = 0x80000

MASK_NAME, MASK_KIND, MASK_FLAGS, MASK_GROUND_SPEED, MASK_BASE_ATTRIBUTES, MASK_ATTRIBUTES = (
    0x0001, 0x0004, 0x0008, 0x0080, 0x0100, 0x0200)
MASK_PHASES, MASK_USE_ANIMATION, MASK_OFFERS = 0x0020, 0x2000, 0x0400

# id -> (name, kind, flags, ground speed or None, attack or None, "Type" attribute or None)
ITEM_TYPES = {
    GRASS: ("grass", KIND_GROUND, 0, 100, None, None),
    WATER: ("shallow water", KIND_GROUND, BLOCKS_WALK | BLOCKS_DROP, 100, None, None),
    PATH: ("dirt path", KIND_GROUND, 0, 130, None, None),
    WALL: ("stone wall", 0, BLOCKS_WALK | BLOCKS_DROP | BLOCKS_SIGHT, None, None, None),
    TREE: ("oak tree", 0, BLOCKS_WALK | TOP_ITEM, None, None, None),
    COINS: ("gold coin", 0, STACKABLE | PICKED_FIRST, None, None, "Currency"),
    SWORD: ("short sword", 0, PICKED_FIRST, None, 7.5, "Weapon"),
    CHEST: ("wooden chest", 0, BLOCKS_WALK | PICKED_FIRST | CONTAINER, None, None, "Container"),
    TORCH: ("torch", 0, GIVES_LIGHT | OWN_LIGHT_LEVEL | OWN_LIGHT_COLOUR, None, None, None),
    FLOWERS: ("flowers", 0, 0, None, None, None),
    APPLE: ("apple", 0, STACKABLE | PICKED_FIRST, None, None, "Food"),
    ROOF: ("clay roof", KIND_GROUND, 0, 100, None, None),
    SPARKLE: ("sparkle", 0, GIVES_LIGHT, None, None, None),
    FIREBALL: ("fireball", 0, ONE_FRAME_SET, None, None, None),
    SIGN: ("signpost", 0, 0, None, None, None),
    SCROLL: ("blank scroll", 0, 0, None, None, None),
    BREAD: ("bread", 0, STACKABLE | PICKED_FIRST, None, None, "Food"),
    FISH: ("fish", 0, STACKABLE | PICKED_FIRST, None, None, "Food"),
    ROPE: ("rope", 0, PICKED_FIRST, None, None, "Tool"),
    SHOVEL: ("shovel", 0, PICKED_FIRST, None, None, "Tool"),
    FISHING_ROD: ("fishing rod", 0, PICKED_FIRST, None, None, "Tool"),
    LANTERN: ("lantern", 0, PICKED_FIRST, None, None, "Tool"),
    SHIELD: ("wooden shield", 0, PICKED_FIRST, None, None, "Shield"),
    HELMET: ("leather helmet", 0, PICKED_FIRST, None, None, "Helmet"),
    BAG: ("leather bag", 0, PICKED_FIRST | CONTAINER, None, None, "Container"),
    AXE: ("iron axe", 0, PICKED_FIRST, None, None, "Melee"),
    CLUB: ("wooden club", 0, PICKED_FIRST, None, None, "Melee"),
}
# Animated types: id -> (phases beyond the first, the type whose animation ends a missile or None).
ANIMATED_TYPES = {SPARKLE: (3, None), FIREBALL: (1, SPARKLE)}
TORCH_LIGHT = (5, (255, 190, 90, 255))
ATTACK_BIT, DEFENSE_BIT = 1 << 2, 1 << 3
# Item details that carry a rarity tier and the record of attributes after it.
TIER_DETAIL = 0x10


def tiered_sword(w, tier):
    """The sword with its rarity, whose record of attributes follows: its attack grows with it."""
    return w.u16(SWORD).varint(TIER_DETAIL).u8(tier).u32(ATTACK_BIT).u8(0).u32(0).float(7.5 + 1.5 * tier)



def item_types_message():
    """Server opcode 49."""
    import library  # the item library's fields of its items; it imports this module
    w = Writer(49).u16(len(ITEM_TYPES))
    for type_id, (name, kind, flags, speed, attack, category) in ITEM_TYPES.items():
        kind, flags, attack, defense, category, offers = library.listed(type_id, kind, flags, attack, category)
        mask = MASK_NAME | MASK_KIND | MASK_FLAGS
        mask |= MASK_GROUND_SPEED if speed is not None else 0
        mask |= MASK_BASE_ATTRIBUTES if attack is not None else 0
        mask |= MASK_ATTRIBUTES if category is not None else 0
        mask |= MASK_OFFERS if offers else 0
        phases, use_animation = ANIMATED_TYPES.get(type_id, (None, None))
        mask |= MASK_PHASES if phases is not None else 0
        mask |= MASK_USE_ANIMATION if use_animation is not None else 0
        w.u16(type_id).u16(mask).string(name).u8(kind).u32(flags)
        if phases is not None:
            w.u16(phases)
        if speed is not None:
            w.u8(speed)
        if flags & OWN_LIGHT_LEVEL:
            w.u8(TORCH_LIGHT[0])
        if flags & OWN_LIGHT_COLOUR:
            for channel in TORCH_LIGHT[1]:
                w.u8(channel)
        if attack is not None:
            # Attribute record: first mask word, second mask byte, marked attributes, payloads.
            w.u32(ATTACK_BIT | (DEFENSE_BIT if defense is not None else 0)).u8(0).u32(0).float(attack)
            if defense is not None:
                w.float(defense)
        if category is not None:
            w.u8(1).string("Type").string(category)
        if offers:
            w.u8(len(offers))
            for npc, price, sells in offers:
                w.string(npc).u32(price).u8(sells)
        if use_animation is not None:
            w.u16(use_animation)
    return w.bytes()


# --- DemoWorld --------------------------------------------------------------------------------

PLAYER_ID = 0x10000001
GROUND_FLOOR = 7
VIEW_WIDTH, VIEW_HEIGHT = 30, 18
# The own creature stands this far into the map area it is sent.
PLAYER_OFFSET = (14, 8)
MAP_REVISION = 3

# Creature flags: a non-player character is greeted by a click and never attacked; monsters are.
FLAG_PLAYER, FLAG_MONSTER, FLAG_NPC = 0x40, 0x80, 0x10
# A non-player character who trades, or opens the market: a right click on him opens his menu
# ("Talk with", "Trade", "Market") instead of greeting him.
FLAG_TRADES, FLAG_MARKET = 0x4000, 0x8000
# The record carries the creature's walk-through level: the account's rights, 3 and above for game
# masters.
FLAG_WALK_THROUGH = 0x01
GAME_MASTER_LEVEL = 3
# The level of a character whom the login side did not list (a test's own ticket); a listed
# character has the level of its listing.
UNLISTED_LEVEL = 8
SOUTH, WEST, NORTH, EAST = 1, 2, 3, 4
STEPS = {SOUTH: (0, 1), WEST: (-1, 0), NORTH: (0, -1), EAST: (1, 0)}
# The player may also step diagonally: south-west, north-west, north-east, south-east.
PLAYER_STEPS = {**STEPS, 5: (-1, 1), 6: (-1, -1), 7: (1, -1), 8: (1, 1)}

# Darkness in percent by day and by night; the world turns between them every DAY_TICKS ticks.
DAY_LIGHT, NIGHT_LIGHT = 0, 70
DAY_TICKS = 30
# A sparkle on the pond every SPARKLE_TICKS ticks, a fireball across it every FIREBALL_TICKS.
SPARKLE_TICKS, FIREBALL_TICKS = 3, 4


# The statistics blocks the demo character's statistics message carries (health 0x1 to
# magic level 0x80, skills 0x100, stamina 0x800, combat 0x2000, pet 0x4000, training 0x8000,
# gold 0x10000).
GOLD_BLOCK = 0x10000
STATS_BLOCKS = 0xFF | 0x100 | 0x800 | 0x2000 | 0x4000 | 0x8000 | GOLD_BLOCK
# What the character has in the bank when the world is made; the gold it carries is the coins in
# its equipment.
STARTING_BANK = 10_000
# Melee, distance, defending, fishing, gathering, an unshown one and brewing: level, bonus, percent.
SKILLS = [(14, 2, 30), (10, 0, 55), (12, -1, 10), (6, 0, 80), (4, 0, 5), (1, 0, 0), (3, 0, 70)]
# The combat figures of statistics block 13, in wire order, with their wire kinds.
COMBAT = [
    ("float", 12.0),  # attack
    ("float", 9.5),  # defense
    ("float", 4.5),  # magic resistance, percent
    ("float", 3.0),  # physical resistance, percent
    ("u8", 15),  # critical hit boost, percent
    ("float", 2.5),  # critical hit expertise, percent
    ("float", 1.5),  # health steal, percent
    ("float", 0.0),  # shown by no row
    ("u8", 2),  # mana steal, points
    ("u8", 5),  # speed boost, percent
    ("float", 6.5),  # dodge, percent
    ("float", 3.0),  # base dodge, percent
    ("float", 0.0),  # shown by no row
    ("u8", 10),  # experience boost, percent
    ("u8", 4),  # stamina boost, percent
    ("u8", 20),  # areal arrow, percent (the demo character's class shows it)
    ("u8", 0),  # shown by no row
    ("float", 1.5),  # loot boost, percent
    ("u8", 5),  # gold boost, percent
    ("u8", 0),  # shown by no row
    ("u8", 8),  # healing, percent
]
# The character's pet: name, look (the demo wolf's), level and percent of the next level.
PET = ("Fang", 13425, 12, 40)
# Square flags: a house square, and a locked house.
TILE_HOUSE, TILE_HOUSE_LOCKED = 0x10, 0x20


class Look:
    """How a creature looks: the first sprite of a look the demo graphics file draws, and the
    palette indexes of colour 1, colour 2, the variant (skin), colours 3, 4 and 5."""

    def __init__(self, sprite, colours=(0, 0, 1, 0, 0, 0), hair=0, beard=0, layers=0):
        self.sprite, self.colours = sprite, tuple(colours)
        # The two further look values (hair style and beard) and the mask of the layers shown.
        self.hair, self.beard, self.layers = hair, beard, layers

    @staticmethod
    def parse(text):
        """The login service's outfit text ("look;second;third;colour 1;colour 2;variant;colour 3;
        colour 4;colour 5", then up to eight layer flags), or None when it is not one."""
        try:
            parts = [int(part) for part in text.split(";")[:17]]
        except ValueError:
            return None
        if len(parts) < 9:
            return None
        layers = sum(1 << i for i, flag in enumerate(parts[9:]) if flag > 0)
        return Look(parts[0], parts[3:9], parts[1], parts[2], layers)

    def text(self):
        """The login service's outfit text of the look, with its eight layer flags."""
        flags = [1 if self.layers & (1 << i) else 0 for i in range(8)]
        return ";".join(str(v) for v in [self.sprite, self.hair, self.beard, *self.colours, *flags])


# The demo graphics file's people (a tunic and a hooded cape, coloured) and animals (a rat and a
# wolf, drawn in their own colours).
PLAYER_LOOK = Look(4780, (78, 0, 2, 94, 86, 115))
NPC_LOOK = Look(4844, (23, 0, 3, 95, 5, 7))
RAT_LOOK, WOLF_LOOK = Look(13186), Look(13425)
CONTAINER_SLOTS = 8
EQUIPMENT_SLOTS = 17
# The demo character's equipment: a sword and a torch in the two hands, gold and apples below;
# apples as bait in the middle fishing slot (13 to 15) and flowers in the pet's slot (16).
DEMO_EQUIPMENT = {4: SWORD, 5: TORCH, 8: (COINS, 12), 9: (APPLE, 3), 14: (APPLE, 5), 16: FLOWERS}
# Places off the map: a container window's slot has x 0xFFFE, y its index, z the slot + 1.
CONTAINER_X = 0xFFFE
# An equipment slot has x 0xFFFF and z the slot number.
EQUIPMENT_X = 0xFFFF
# Things that stay where they are.
FIXED = {GRASS, WATER, PATH, WALL, TREE, CHEST, TORCH}
REFUSED_TEXT = "Sorry, not possible."
NO_ROOM_TEXT = "You cannot put more objects in this container."
NOT_ATTACKABLE_TEXT = "You may not attack this person."
GREETING = "Well met, {}! I ferry folk across the pond."
FERRYMAN_ID = 0x40000001


class Creature:
    def __init__(self, creature_id, name, x, y, look, flags, health=100, speed=220, roams=False, light=0,
                 direction=SOUTH, level=UNLISTED_LEVEL):
        self.id, self.name, self.look, self.flags = creature_id, name, look, flags
        self.level = level  # a player's, sent with the record
        self.light = light  # the reach of the light the creature carries, 0 for none
        self.x, self.y, self.z = x, y, GROUND_FLOOR
        self.health = self.max_health = health
        self.speed = speed
        self.direction = direction
        self.roams = roams
        self.home = (x, y)
        self.walk_through = 0

    def record(self, w, with_position):
        """The creature record; inside a map area it comes without its position."""
        if with_position:
            w.position(self.x, self.y, self.z)
        w.u32(self.flags).u32(self.id).string(self.name).u32(self.health).u32(self.max_health)
        w.u8(self.direction).u16(self.speed).u8(self.light).outfit(self.look)
        if self.flags & FLAG_PLAYER:
            w.u8(1).u16(self.level).u16(0)  # class, level, reborn count
        if self.flags & FLAG_WALK_THROUGH:
            w.u8(self.walk_through)
        return w


# The sign's pages, and the pages of the scroll, the one book the player writes in.
SIGN_TEXT = "|".join([
    "Welcome to the meadow.",
    "Tobin the Ferryman waits by the path and takes travellers across the pond.",
    "The wolf by the ruined wall bites. Keep your distance at night.",
    "The hut under the red roof is open to all who need shelter.",
    "Fair winds, traveller.",
])
SCROLL_PAGES = 4
MAX_BOOK_TEXT = 4000


def loot_list(w, items):
    """The end of the pet block: the items kept from looting, counted."""
    w.u16(len(items))
    for item in sorted(items):
        w.u16(item)
    return w


def book_message(editable, pages, place, text, item):
    """Server opcode 43: editable flag, number of pages, the book's place, its text (pages joined
    by "|") and its item type."""
    return Writer(43).u8(1 if editable else 0).u8(pages).position(*place).string(text).u16(item).bytes()


class DemoWorld:
    """A meadow by a pond: grass with a dirt path, water, a ruined wall, trees, things on the
    ground, a chest, a roofed hut, an NPC with a lantern by the path and two animals that roam
    near their homes, the wolf hurt. Sparkles play on the pond, fireballs fly across it, and day
    and night take turns."""

    ORIGIN = (100, 100)
    SIZE = (44, 32)

    def __init__(self, character, seed=21, look=None, level=UNLISTED_LEVEL):
        """look and level: the character's own, as the login service lists it; by default
        PLAYER_LOOK and UNLISTED_LEVEL."""
        self.random = random.Random(seed)
        self.entered = time.monotonic()  # the buffs' times run from it
        self.tiles = {}  # (x, y, z) -> [item ids or (id, count)], ground first
        left, top = self.ORIGIN
        width, height = self.SIZE
        for x in range(left, left + width):
            for y in range(top, top + height):
                self.tiles[(x, y, GROUND_FLOOR)] = [GRASS]
        for x in range(left, left + width):
            self.tiles[(x, top + 14, GROUND_FLOOR)] = [PATH]
        for x in range(left + 26, left + 33):
            for y in range(top + 3, top + 9):
                self.tiles[(x, y, GROUND_FLOOR)] = [WATER]
        for x in range(left + 8, left + 15):
            self._put(x, top + 6, WALL)
        for y in range(top + 6, top + 11):
            self._put(left + 8, y, WALL)
        for spot in [(4, 3), (5, 20), (18, 4), (24, 22), (36, 12), (11, 25), (30, 18)]:
            self._put(left + spot[0], top + spot[1], TREE)
        for spot in [(20, 12), (21, 17), (9, 16)]:
            self._put(left + spot[0], top + spot[1], FLOWERS)
        # The hut's roof, one floor up, over the squares the wall's corner encloses.
        self.roof = [(x, y, GROUND_FLOOR - 1) for x in range(left + 9, left + 13) for y in range(top + 7, top + 10)]
        for square in self.roof:
            self.tiles[square] = [ROOF]
        # The hut under the roof is a house the player can walk into.
        self.house = {(x, y, GROUND_FLOOR) for x, y, _ in self.roof}
        self.house_locked = False
        self.pond = (left + 29, top + 5, GROUND_FLOOR)
        self.ticks = 0
        self.night = False
        self.fixed_light = None  # a darkness level that day and night do not change
        self.protection = False  # the whole map is a protection area: every map area carries its flag
        self.player = Creature(PLAYER_ID, character, left + 22, top + 15, look or PLAYER_LOOK, FLAG_PLAYER,
                               health=185, speed=220, level=level)
        self._put(self.player.x + 2, self.player.y - 1, (COINS, 7))
        self._put(self.player.x - 3, self.player.y + 1, SWORD)
        self._put(self.player.x + 1, self.player.y + 2, (APPLE, 3))
        self.chest = (self.player.x + 4, self.player.y - 3, GROUND_FLOOR)
        self._put(self.chest[0], self.chest[1], CHEST)
        self._put(self.player.x - 1, self.player.y - 3, TORCH)
        self.chest_items = [(COINS, 25), SWORD, (APPLE, 2)]
        self.sign = (self.player.x - 6, self.player.y - 4, GROUND_FLOOR)
        self._put(self.sign[0], self.sign[1], SIGN)
        self.scroll = (self.player.x + 6, self.player.y + 3, GROUND_FLOOR)
        self._put(self.scroll[0], self.scroll[1], SCROLL)
        self.scroll_text = ""  # what the player last wrote in the scroll, its pages joined by "|"
        # What the character wears: equipment slot -> item (or (item, count)).
        self.equipment = dict(DEMO_EQUIPMENT)
        self.bank = STARTING_BANK
        # The player's choices that library.py keeps across logins: the labels and autoloot kinds
        # of worn bags by slot, and the item ids kept from looting.
        self.labels, self.autoloot, self.loot_disabled = {}, {}, set()
        self.chest_window = None  # the window slot the chest is open in
        self.path = []  # directions of the path being walked
        # Squares taken by something the client is not shown (a test's stand-in for a creature
        # that stepped there unseen): steps onto them are refused.
        self.blocked = set()
        self.attack = 0
        self.follow = 0
        self.creatures = {c.id: c for c in [
            self.player,
            # Listed in the battle list as fighters are, though never attacked.
            Creature(FERRYMAN_ID, "Tobin the Ferryman", left + 17, top + 13, NPC_LOOK,
                     FLAG_NPC | FLAG_MONSTER | FLAG_TRADES | FLAG_MARKET, speed=150, light=5),
            # The animals stand side on, as they show best.
            Creature(0x20000001, "Rat", left + 25, top + 19, RAT_LOOK, FLAG_MONSTER,
                     health=20, speed=180, roams=True, direction=WEST),
            Creature(0x20000002, "Wolf", left + 14, top + 18, WOLF_LOOK, FLAG_MONSTER,
                     health=60, speed=250, roams=True, direction=EAST),
        ]}
        # The wolf is hurt, so that its health bar shows another colour than full health's.
        wolf = self.creatures[0x20000002]
        wolf.health = wolf.max_health // 2

    def ambience(self, animations=True):
        """The world's own life for one tick: a sparkle (opcode 17) and a fireball (opcode 21) on
        their ticks unless animations is false, and the light of day or night (opcode 19) when it
        turns, unless the light is fixed."""
        self.ticks += 1
        payloads = []
        x, y, _ = self.pond
        if animations and self.ticks % SPARKLE_TICKS == 0:
            payloads.append(Writer(17).u8(1).u16(x).u16(y).u16(SPARKLE).u8(0).bytes())
        if animations and self.ticks % FIREBALL_TICKS == 0:
            payloads.append(Writer(21).u16(FIREBALL).u16(x - 3).u16(y + 3).u8(1).u16(x + 3).u16(y - 1)
                            .u8(0).bytes())
        if self.fixed_light is None and self.ticks % DAY_TICKS == 0:
            self.night = not self.night
            payloads.append(self.light_message())
        return payloads

    def light_level(self):
        if self.fixed_light is not None:
            return self.fixed_light
        return NIGHT_LIGHT if self.night else DAY_LIGHT

    def _put(self, x, y, item):
        self.tiles.setdefault((x, y, GROUND_FLOOR), []).append(item)

    # ---- messages

    def entry(self, full=False):
        """The payloads of a world entry, in order: the item types, the entry, the view, the
        light, the equipment and the statistics. The end of the login data comes only in the
        full entry."""
        payloads = [item_types_message(), self.enter_world_message(), self.view_message(),
                    self.light_message(), self.equipment_message(), self.stats_message()]
        if full:
            payloads.append(bytes([55]))
        return payloads

    def equipment_message(self):
        """Server opcode 12: 17 slots, each an item id with its details when not 0, then a byte."""
        w = Writer(12)
        for slot in range(EQUIPMENT_SLOTS):
            item = self.equipment.get(slot)
            if item is None:
                w.u16(0)
            else:
                type_id, count = item if isinstance(item, tuple) else (item, 1)
                w.item(type_id, count, self.labels.get(slot, ""), self.autoloot.get(slot, ""))
            w.u8(0)
        return w.bytes()

    def enter_world_message(self):
        """Server opcode 3: own id, three values the client ignores, the map revision."""
        return Writer(3).u32(PLAYER_ID).u32(0).u8(0).u32(0).u32(MAP_REVISION).bytes()

    def view_origin(self):
        return self.player.x - PLAYER_OFFSET[0], self.player.y - PLAYER_OFFSET[1]

    def view_message(self):
        x, y = self.view_origin()
        return self.map_area_message(x, y, self.player.z, VIEW_WIDTH, VIEW_HEIGHT)

    @staticmethod
    def floors(z):
        if z <= GROUND_FLOOR:
            return list(range(GROUND_FLOOR, -1, -1))
        return list(range(z - 2, min(z + 2, 15) + 1))

    def square_words(self, position):
        """The content of one square, or None when nothing lies there. Things go top first:
        each one the client adds goes to the front, so the ground, sent last, ends in front."""
        items = self.tiles.get(position)
        creatures = [c for c in self.creatures.values() if (c.x, c.y, c.z) == position]
        if not items and not creatures:
            return None
        w = Writer()
        if position in self.house:
            w.u16(2).u8(TILE_HOUSE | (TILE_HOUSE_LOCKED if self.house_locked else 0))
        for creature in creatures:
            creature.record(w.u16(10), with_position=False)
        for item in reversed(items or []):
            type_id, count = item if isinstance(item, tuple) else (item, 1)
            w.item(type_id, count)
        return w.bytes()

    def map_area_message(self, x, y, z, width, height, mode=0):
        """Server opcode 5 (mode 0) or 9 (mode 1): the header, then every square of every floor
        sent, column by column, empty runs as skip markers."""
        w = Writer(9 if mode else 5).u8(width).u8(height).u16(x).u16(y).u8(z).u8(1 if self.protection else 0)
        squares = [self.square_words((sx, sy, floor)) for floor in self.floors(z)
                   for sx in range(x, x + width) for sy in range(y, y + height)]
        i = 0
        while i < len(squares):
            if squares[i] is None:
                run = self._empty_run(squares, i, 256)
                w.u16(0xFF00 + run - 1)
                i += run
                continue
            w.data += squares[i]
            run = self._empty_run(squares, i + 1, 255)
            w.u16(0xFF00 + run)
            i += 1 + run
        return w.bytes()

    @staticmethod
    def _empty_run(squares, start, limit):
        run = 0
        while start + run < len(squares) and squares[start + run] is None and run < limit:
            run += 1
        return run

    def light_message(self):
        """Server opcode 19: the ambient level of the time of day and one light area, around the
        torch."""
        torch = next(p for p, items in self.tiles.items() if TORCH in items)
        return Writer(19).u8(self.light_level()).u8(1).u16(torch[0]).u16(torch[1]).u16(3).bytes()

    def stats_message(self, level=None, experience=4200):
        """Server opcode 20 with what the Abilities and Pet windows show: health, mana, maximums,
        level, experience and its rate, magic level, the skills, stamina, the combat figures,
        the pet and training."""
        w = Writer(20).u32(STATS_BLOCKS).u16(self.player.health).u16(40).u16(self.player.max_health).u16(40)
        w.u16(self.player.level if level is None else level).u16(0)  # level, no bonus level
        w.u64(experience).u8(37)  # experience, percent of the next level
        w.u32(150)  # experience rate in hundredths
        w.u16(3).u8(1).u8(45)  # magic level, bonus, percent
        for level, bonus, percent in SKILLS:
            w.u16(level).u8(bonus & 0xFF).u8(percent)
        w.u8(85).u8(0).u8(50).u32(5400)  # stamina percent, regenerating, bonus, seconds
        for kind, value in COMBAT:
            getattr(w, kind)(value)
        name, kind, level, progress = PET
        loot_list(w.u16(kind).string(name).u8(1).u8(0).u8(level).u8(progress).u8(4).u8(60), self.loot_disabled)
        w.u8(0).u8(20).float(12.5)  # training: state, cap, value
        return self.gold_block(w).bytes()

    # ---- gold: the coins carried and the bank

    def carried_gold(self):
        return sum(item[1] for item in self.equipment.values() if isinstance(item, tuple) and item[0] == COINS)

    def gold(self):
        """All the character's gold: carried and in the bank."""
        return self.carried_gold() + self.bank

    def gold_block(self, w):
        """Statistics block 16: all the gold, then the coins carried."""
        return w.u64(self.gold()).u64(self.carried_gold())

    def gold_message(self):
        """Server opcode 20 with only the gold block."""
        return self.gold_block(Writer(20).u32(GOLD_BLOCK)).bytes()

    def pay(self, amount):
        """Takes the amount from the coins carried, the rest from the bank; False, and nothing
        taken, when the character has less."""
        if amount > self.gold():
            return False
        for slot, item in sorted(self.equipment.items()):
            if amount and isinstance(item, tuple) and item[0] == COINS:
                taken = min(item[1], amount)
                amount -= taken
                if taken == item[1]:
                    del self.equipment[slot]
                else:
                    self.equipment[slot] = (COINS, item[1] - taken)
        self.bank -= amount
        return True

    def creature_message(self, creature):
        """Server opcode 6, the stand-alone creature record."""
        return creature.record(Writer(6), with_position=True).bytes()

    # ---- the world moving on

    def walkable(self, x, y, z):
        if (x, y, z) in self.blocked:
            return False
        items = self.tiles.get((x, y, z))
        if not items or items[0] not in (GRASS, PATH):
            return False
        if any((i[0] if isinstance(i, tuple) else i) in (WALL, TREE, CHEST) for i in items):
            return False
        return not any((c.x, c.y, c.z) == (x, y, z) for c in self.creatures.values())

    def roam(self):
        """One step of a roaming creature near its home, as server opcode 8; None when none
        could move."""
        roamers = [c for c in self.creatures.values() if c.roams]
        creature = self.random.choice(roamers)
        directions = list(STEPS)
        self.random.shuffle(directions)
        for direction in directions:
            dx, dy = STEPS[direction]
            x, y = creature.x + dx, creature.y + dy
            if abs(x - creature.home[0]) > 3 or abs(y - creature.home[1]) > 3:
                continue
            if not self.walkable(x, y, creature.z):
                continue
            creature.x, creature.y, creature.direction = x, y, direction
            return Writer(8).u32(creature.id).u8(direction).bytes()
        return None

    def use(self, x, y, z, window_slot):
        """A use of the thing at a place: the chest opens in the given window slot (server
        opcode 13), the sign and the scroll open as books (opcode 43); anything else gives None."""
        if (x, y, z) == self.sign:
            return book_message(False, 0, self.sign, SIGN_TEXT, SIGN)
        if (x, y, z) == self.scroll:
            return book_message(True, SCROLL_PAGES, self.scroll, self.scroll_text, SCROLL)
        if (x, y, z) != self.chest:
            return None
        self.chest_window = window_slot
        return self.chest_message()

    def write_book(self, item, place, text):
        """The text written in a book (client opcode 94): the scroll keeps it, cut to
        MAX_BOOK_TEXT; nothing is answered."""
        if item == SCROLL and place == self.scroll:
            self.scroll_text = (text or "")[:MAX_BOOK_TEXT]
        return []

    def chest_message(self):
        """Server opcode 13: the chest's window and what lies in it."""
        w = Writer(13).u8(self.chest_window).u32(0).string("wooden chest").u8(0).u8(0).u8(CONTAINER_SLOTS)
        w.string("").u16(len(self.chest_items))
        for item in self.chest_items:
            type_id, count = item if isinstance(item, tuple) else (item, 1)
            w.item(type_id, count)
        return w.bytes()

    # ---- player actions: each answers the payloads to send back

    def step(self, direction, by_client=True):
        """A step of the player, or the refusal (opcode 10) when the square is taken or the code
        no direction. The client has shown a step it asked for already: the squares that came
        into view (opcode 9, which ends the client's step) confirm it. A step the server takes
        on its own (a path, following) comes as the player's step message (opcode 8) first."""
        p = self.player
        delta = PLAYER_STEPS.get(direction)
        if delta is None or not self.walkable(p.x + delta[0], p.y + delta[1], p.z):
            return [Writer(10).string(REFUSED_TEXT).u8(0).bytes()]
        p.x, p.y, p.direction = p.x + delta[0], p.y + delta[1], direction
        payloads = [] if by_client else [Writer(8).u32(p.id).u8(direction).bytes()]
        x, y = self.view_origin()
        if delta[0]:
            column = x if delta[0] < 0 else x + VIEW_WIDTH - 1
            payloads.append(self.map_area_message(column, y, p.z, 1, VIEW_HEIGHT, mode=1))
        if delta[1]:
            row = y if delta[1] < 0 else y + VIEW_HEIGHT - 1
            payloads.append(self.map_area_message(x, row, p.z, VIEW_WIDTH, 1, mode=1))
        return payloads

    def turn(self, direction):
        if direction in PLAYER_STEPS:
            self.player.direction = direction
        return []

    def walk_path(self, directions):
        """A path to walk, one step per walk tick; an empty one stops the walk."""
        self.path = [d for d in directions if d is not None]
        return []

    def targets_message(self, clear_walk):
        """Server opcode 18: attack and follow targets; clear_walk removes the walk marker."""
        return Writer(18).u32(self.attack).u32(self.follow).u8(1 if clear_walk else 0).bytes()

    def set_targets(self, attack, follow):
        """An attack request: 0 clears, 1 keeps, anything else names a creature. A non-player
        character is never attacked: the request is refused with a status text and the attack
        target stays."""
        payloads = []
        npc = self.creatures.get(attack)
        if npc is not None and npc.flags & FLAG_NPC:
            payloads.append(Writer(15).string(NOT_ATTACKABLE_TEXT).bytes())
            attack = 1
        for value, field in ((attack, "attack"), (follow, "follow")):
            if value != 1:
                setattr(self, field, value if value in self.creatures and value != self.player.id else 0)
        if self.follow:
            self.path = []
        return payloads + [self.targets_message(clear_walk=bool(self.follow))]

    def walk_tick(self):
        """The next step of the path or toward the followed creature; the walk's end clears
        the walk marker."""
        if self.path:
            payloads = self.step(self.path.pop(0), by_client=False)
            if payloads[0][0] == 10:
                # A blocked path ends there; the player did not move, so there is nothing to undo.
                self.path = []
                return [self.targets_message(clear_walk=True)]
            if not self.path:
                payloads.append(self.targets_message(clear_walk=True))
            return payloads
        followed = self.creatures.get(self.follow)
        if not followed:
            return []
        p = self.player
        dx, dy = followed.x - p.x, followed.y - p.y
        if max(abs(dx), abs(dy)) <= 1:
            return []
        step = (dx > 0) - (dx < 0), (dy > 0) - (dy < 0)
        direction = next(d for d, delta in PLAYER_STEPS.items() if delta == step)
        payloads = self.step(direction, by_client=False)
        return [] if payloads[0][0] == 10 else payloads

    def describe(self, x, y, z):
        """What a look at a place shows, as server opcode 15."""
        if x == CONTAINER_X:
            index = z - 1
            if y != self.chest_window or not 0 <= index < len(self.chest_items):
                return None
            thing = self._item_text(self.chest_items[index])
        else:
            creature = next((c for c in self.creatures.values() if (c.x, c.y, c.z) == (x, y, z)), None)
            items = self.tiles.get((x, y, z))
            if creature:
                thing = creature.name
            elif items:
                thing = self._item_text(items[-1])
            else:
                return None
        return Writer(15).string(f"You see {thing}.").bytes()

    @staticmethod
    def _item_text(item):
        type_id, count = item if isinstance(item, tuple) else (item, 1)
        name = ITEM_TYPES[type_id][0]
        return f"{count} {name}s" if count > 1 else f"a {name}"

    def talk(self, text):
        """The ferryman answers a greeting near him with a line in the NPC channel (opcode 4)."""
        ferryman = self.creatures[FERRYMAN_ID]
        near = max(abs(ferryman.x - self.player.x), abs(ferryman.y - self.player.y)) <= 7
        if text.strip().lower() != "hi" or not near:
            return []
        line = GREETING.format(self.player.name)
        return [Writer(4).string(ferryman.name).string("NPC").u8(1).string(line).bytes()]

    def close_container(self, index):
        """The chest's window closes (server opcode 14) when it is the one asked."""
        if index is None or index != self.chest_window:
            return []
        self.chest_window = None
        return [Writer(14).u8(index).bytes()]

    def tile_message(self, x, y, z):
        """Server opcode 44: a square's flags and items, top first as the client adds them."""
        w = Writer(44).position(x, y, z).u8(0)
        for item in reversed(self.tiles.get((x, y, z), [])):
            type_id, count = item if isinstance(item, tuple) else (item, 1)
            w.item(type_id, count)
        return w.u16(0xFFFF).bytes()

    def move(self, source, target, count):
        """Moves count of the thing at source (the top movable item of a square, or a slot of
        the open chest) to target (a square that takes drops, or the open chest). Answers the
        changed squares and the chest's refreshed window, or a status text when refused."""
        taken = self._take(source, count, dry_run=True)
        refusal = Writer(15).string(REFUSED_TEXT).bytes()
        if taken is None or count < 1:
            return [refusal]
        if target[0] == CONTAINER_X:
            if target[1] != self.chest_window:
                return [refusal]
            merged = any(isinstance(i, tuple) and i[0] == taken[0] for i in self.chest_items) and \
                ITEM_TYPES[taken[0]][2] & STACKABLE
            if not merged and len(self.chest_items) >= CONTAINER_SLOTS and source[0] != CONTAINER_X:
                return [Writer(15).string(NO_ROOM_TEXT).bytes()]
        elif not self._takes_drops(target):
            return [refusal]
        self._take(source, count, dry_run=False)
        self._give(target, taken)
        payloads = []
        for place in (source, target):
            if place[0] not in (CONTAINER_X, EQUIPMENT_X):
                payloads.append(self.tile_message(*place))
        if CONTAINER_X in (source[0], target[0]):
            payloads.append(self.chest_message())
        if source[0] == EQUIPMENT_X:
            payloads.append(self.equipment_message())
            if taken[0] == COINS:
                payloads.append(self.gold_message())
        return payloads

    def _takes_drops(self, place):
        items = self.tiles.get(place)
        return bool(items) and not any(
            ITEM_TYPES[i[0] if isinstance(i, tuple) else i][2] & BLOCKS_DROP for i in items)

    def _take(self, place, count, dry_run):
        """(type, count) taken from the place, or None when nothing movable lies there."""
        if place[0] == EQUIPMENT_X:
            return self._take_worn(place[2], count, dry_run)
        if place[0] == CONTAINER_X:
            items, index = self.chest_items, place[2] - 1
            if place[1] != self.chest_window or not 0 <= index < len(items):
                return None
        else:
            items = self.tiles.get(place)
            if not items:
                return None
            index = len(items) - 1
        item = items[index]
        type_id, have = item if isinstance(item, tuple) else (item, 1)
        if type_id in FIXED:
            return None
        moved = min(count, have)
        if not dry_run:
            if moved == have:
                del items[index]
            else:
                items[index] = (type_id, have - moved)
        return (type_id, moved)

    def _take_worn(self, slot, count, dry_run):
        """(type, count) taken from an equipment slot, or None when it is empty."""
        item = self.equipment.get(slot)
        if item is None:
            return None
        type_id, have = item if isinstance(item, tuple) else (item, 1)
        moved = min(count, have)
        if not dry_run:
            if moved == have:
                del self.equipment[slot]
            else:
                self.equipment[slot] = (type_id, have - moved)
        return (type_id, moved)

    def _give(self, place, taken):
        type_id, count = taken
        items = self.chest_items if place[0] == CONTAINER_X else self.tiles[place]
        stackable = ITEM_TYPES[type_id][2] & STACKABLE
        for index, item in enumerate(items):
            if stackable and isinstance(item, tuple) and item[0] == type_id:
                items[index] = (type_id, item[1] + count)
                return
        items.append((type_id, count) if stackable else type_id)

    def state(self):
        """What tests may check: where everyone stands and what lies where."""
        return {
            "player": [self.player.x, self.player.y, self.player.z],
            "direction": self.player.direction,
            "walk_through": self.player.walk_through,
            "path": list(self.path),
            "attack": self.attack,
            "follow": self.follow,
            "chest_window": self.chest_window,
            "chest_items": [i if isinstance(i, int) else list(i) for i in self.chest_items],
            "equipment": {str(slot): i if isinstance(i, int) else list(i) for slot, i in self.equipment.items()},
            "view_origin": list(self.view_origin()),
            "creatures": [{"id": c.id, "name": c.name, "position": [c.x, c.y, c.z]}
                          for c in self.creatures.values()],
            "chest": list(self.chest),
            "sign": list(self.sign),
            "scroll": list(self.scroll),
            "scroll_text": self.scroll_text,
            "tiles": {f"{x},{y},{z}": [i if isinstance(i, int) else list(i) for i in items]
                      for (x, y, z), items in self.tiles.items() if len(items) > 1
                      or items[0] != GRASS},
        }


# --- Hostile cases ----------------------------------------------------------------------------


def _with_entry(world, *extra):
    return world.entry() + list(extra)


def _short_map_area(world):
    entry = world.entry()
    entry[2] = entry[2][:len(entry[2]) // 3]
    return entry


def _high_floors(world):
    x, y = world.view_origin()
    lost = Creature(0x20000077, "Lost Rat", x + 2, y + 2, RAT_LOOK, FLAG_MONSTER)
    lost.z = 40
    return _with_entry(
        world,
        world.map_area_message(x, y, 16, 4, 3),
        world.map_area_message(x, y, 200, 2, 2),
        Writer(44).position(x + 1, y + 1, 99).u8(0).item(GRASS).bytes(),
        world.creature_message(lost))


def _container_255(world):
    return _with_entry(world, world.use(*world.chest, 255), world.use(*world.chest, 20))


def _path_effect_zero(world):
    x, y = world.player.x, world.player.y
    return _with_entry(world, Writer(21).u16(WATER).u16(x).u16(y).u8(0).u16(x + 3).u16(y + 2)
                       .u8(1).bytes())


def _before_world(world):
    rat = next(c for c in world.creatures.values() if c.roams)
    early = [world.creature_message(rat), world.use(*world.chest, 0), world.view_message(),
             Writer(8).u32(rat.id).u8(SOUTH).bytes(), Writer(7).u32(rat.id).bytes()]
    return early + world.entry()


def _compressed_overlong(world):
    # Announces 600 bytes but carries a 3-byte block.
    return _with_entry(world, bytes([78]) + struct.pack("<H", 600) + bytes([0x20, 7, 7]))


# name -> (frames, what the client must do: "error" ends the session with the networking
# error, "survive" stays in the world)
HOSTILE_CASES = {
    "short_map_area": (_short_map_area, "survive"),
    "high_floors": (_high_floors, "survive"),
    "container_255": (_container_255, "survive"),
    "path_effect_zero": (_path_effect_zero, "survive"),
    "before_world": (_before_world, "survive"),
    "compressed_overlong": (_compressed_overlong, "error"),
}


def hostile_entry(name, world):
    return HOSTILE_CASES[name][0](world)
