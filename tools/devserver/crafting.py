"""Crafting and the item windows the server opens in the demo world, each reached by using a thing
that stands in a row above the player's starting place:

  the anvil               opens enchanting (server opcode 85) with the sword the player holds and
                          its materials; "Enchant" (client opcode 83, sub-command 0) starts it
                          and rolls the result at once (success and failure take turns), which
                          the client shows once its progress is full; "Keep" and "Upgrade" (83,
                          sub-commands 1 and 2) settle it
  the cauldron            opens brewing (61, sub-command 0): three recipes, one not learned, and
                          ingredients some of which run short; a brew (57, sub-command 0) is
                          reported running (61, sub-command 1), and the button's collect (57,
                          sub-command 1) ends it, with the potions once their time has passed
  the portal              opens the dungeon entry (97, sub-command 0): three difficulties, their
                          fees and the reward progress; a choice (89) that is unlocked enters the
                          dungeon and closes the window (97, sub-command 1)
  the auction board       opens house bidding (41): three houses counting down from the moment
                          the world was made; a bid (38) above the highest is taken
  the summoning scroll    opens the summon list (45); a summon (41) names the monster

Index:
  ITEM_TYPES      the things and materials these windows show, by id
  Crafting        what one world keeps: the sword's rarity, the roll, the brew, the auctions
  furnish         puts the things on the map
  messages        enchanting_message, brewing_message, dungeon_message, auction_message,
                  summon_message
  on_use, ACTIONS the answers to the player's uses and requests
"""
import time

import world
from world import Writer

# Free item ids for the things of the row; the materials, bottles and dungeon icons are the ids
# the client's windows name.
ANVIL, CAULDRON, PORTAL, AUCTION_BOARD, SUMMONING_SCROLL = range(3160, 3165)
TALVRINIUM, ENCHANTING_DUST = 12473, 8903
BOTTLES = [1934 + 3 * size for size in range(5)]
BOTTLE_NAMES = ["small flask", "flask", "bottle", "large bottle", "great vial"]

# id -> (name, kind, flags, ground speed, attack, "Type" attribute), as world.ITEM_TYPES.
# The materials and bottles do not stack: a stack's pictures would take the five ids after each,
# where the next bottle and the noble coin (8907) lie, so a count draws the one picture.
ITEM_TYPES = {
    ANVIL: ("anvil", 0, 0, None, None, None),
    CAULDRON: ("cauldron", 0, 0, None, None, None),
    PORTAL: ("dungeon portal", 0, 0, None, None, None),
    AUCTION_BOARD: ("auction board", 0, 0, None, None, None),
    SUMMONING_SCROLL: ("summoning scroll", 0, 0, None, None, None),
    TALVRINIUM: ("talvrinium", 0, 0, None, None, "Material"),
    ENCHANTING_DUST: ("enchanting dust", 0, 0, None, None, "Material"),
}
ITEM_TYPES.update({bottle: (name, 0, 0, None, None, "Bottle") for bottle, name in zip(BOTTLES, BOTTLE_NAMES)})

# The row's places, relative to the player's starting square.
ROW = {ANVIL: (-4, -5), CAULDRON: (-2, -5), PORTAL: (0, -5), AUCTION_BOARD: (2, -5), SUMMONING_SCROLL: (4, -5)}

ITEM_UPGRADE, BREWING, DUNGEON, HOUSE_AUCTION, SUMMON_LIST, STATUS_TEXT = 85, 61, 97, 41, 45, 15
UPGRADE_DATA, UPGRADE_START, UPGRADE_RESULT, UPGRADE_CLOSE = 0, 1, 2, 3
BREWING_DATA, BREWING_STATE = 0, 1
DUNGEON_OPEN, DUNGEON_CLOSE = 0, 1
LEGENDARY = 3
# The equipment slot of the sword hand (world.DEMO_EQUIPMENT).
SWORD_SLOT = 4

# What the player holds of the enchanting materials, and what one enchantment of the sword takes
# at each of its tier rows.
MATERIALS_HELD = {TALVRINIUM: 40, ENCHANTING_DUST: 35}
SWORD_MATERIALS = [(TALVRINIUM, (2, 4, 6)), (ENCHANTING_DUST, (10, 20, 30))]

# Recipes: name, description, learned, ingredients {item: amount per potion of the smallest size}.
RECIPES = [
    ("Healing Potion", "Heals 80 health.", True, {world.FLOWERS: 1, world.APPLE: 1}),
    ("Mana Potion", "Restores 60 mana.", True, {world.FISH: 2, world.FLOWERS: 1}),
    ("Strength Elixir", "Hits harder for a while.", False, {world.APPLE: 3, world.FISH: 1}),
]
INGREDIENTS_HELD = {BOTTLES[0]: 10, BOTTLES[1]: 4, world.FLOWERS: 6, world.APPLE: 8, world.FISH: 1}
SECONDS_PER_POTION = 2
MAX_BREW = 1000

DUNGEON_NAME = "Sunken Crypt"
DIFFICULTY_NAMES = ["Normal", "Hard", "Hardcore"]
# Completions and reward targets by difficulty: Hard is unlocked (25), Hardcore is not (50).
COMPLETIONS = (27, 3, 0)
TARGETS = (30, 5, 0)
UNLOCKED_AT = (0, 25, 50)
REWARD_EXPERIENCE, REWARD_GOLD = 1_500, 200
# Fees: item, count, difficulty (0 every one).
FEES = [(world.COINS, 50, 0), (world.APPLE, 2, 1), (world.FISH, 1, 2)]

# Houses: id, name, highest bidder ("" none), highest bid in cards, seconds left, rent in gold.
HOUSES = [
    (1, "Lakeside Cottage", "Maelis", 120, 3 * 3600 + 600, 25_000),
    (2, "Old Mill", "", 0, 5400, 18_000),
    (3, "Harbour Loft", "Wren", 45, 600, 9_000),
]
SUMMONS = [("Rat", 20), ("Wolf", 60), ("Bear", 120)]

BID_TAKEN = "Your bid was taken."
BID_TOO_LOW = "Your bid must be above the highest."
DUNGEON_LOCKED = "That difficulty is still locked."
UNKNOWN_MONSTER = "You cannot summon that."


class Crafting:
    """What the crafting row keeps of one world: the sword's rarity and the enchantment waiting to
    be settled, the next roll, the brew running, the auctions and what was entered or summoned."""

    def __init__(self, now):
        self.sword_tier = 0
        self.pending_tier = None  # the rarity an "Upgrade" would give
        self.next_roll_succeeds = True
        self.brew = None  # (size, recipe, amount, started) while one runs
        self.potions = 0
        self.auctions = [[house, name, bidder, bid, now + seconds, rent]
                         for house, name, bidder, bid, seconds, rent in HOUSES]
        self.dungeon = None  # the difficulty entered last
        self.summoned = []

    def state(self):
        return {"sword_tier": self.sword_tier, "pending_tier": self.pending_tier,
                "brewing": self.brew is not None, "potions": self.potions, "dungeon": self.dungeon,
                "summoned": list(self.summoned),
                "auctions": [{"house": a[0], "bidder": a[2], "bid": a[3]} for a in self.auctions]}


def crafting(demo):
    if not hasattr(demo, "crafting"):
        demo.crafting = Crafting(time.time())
    return demo.crafting


def places(demo):
    """Each thing of the row by its square, from the player's starting place."""
    start = getattr(demo, "crafting_origin", (demo.player.x, demo.player.y))
    return {(start[0] + dx, start[1] + dy, world.GROUND_FLOOR): thing for thing, (dx, dy) in ROW.items()}


def furnish(demo):
    """Puts the row on the map, its squares not walkable, before the world is entered."""
    demo.crafting_origin = (demo.player.x, demo.player.y)
    for (x, y, z), thing in places(demo).items():
        demo.tiles.setdefault((x, y, z), []).append(thing)
        demo.blocked.add((x, y, z))
    crafting(demo)


def state(demo):
    """What tests may check: the row's squares by thing name and what the row keeps."""
    return dict(crafting(demo).state(),
                places={ITEM_TYPES[thing][0]: list(square) for square, thing in places(demo).items()})


def status(text):
    return Writer(STATUS_TEXT).string(text).bytes()


# --- messages ---------------------------------------------------------------------------------


def enchanting_message(demo):
    """Sub-command 0: the materials held, and the sword's recipe."""
    w = Writer(ITEM_UPGRADE).u8(UPGRADE_DATA).u8(len(MATERIALS_HELD))
    for item, held in MATERIALS_HELD.items():
        w.u16(item).u32(held)
    w.u8(1).u16(world.SWORD).u8(len(SWORD_MATERIALS))
    for item, amounts in SWORD_MATERIALS:
        w.u16(item)
        for amount in amounts:
            w.u16(amount)
    return w.bytes()


def brewing_message(demo):
    w = Writer(BREWING).u8(BREWING_DATA).u8(len(RECIPES))
    for number, (name, text, learned, ingredients) in enumerate(RECIPES, 1):
        w.string(name).string(text).u8(1 if learned else 0).u8(1).u16(number).u8(len(ingredients))
        for item, amount in ingredients.items():
            w.u16(item).u32(amount)
    w.u8(len(INGREDIENTS_HELD))
    for item, held in INGREDIENTS_HELD.items():
        w.u16(item).u32(held)
    return w.bytes()


def brewing_state(amount=None):
    """Sub-command 1: a brew running (amount potions) or none (None)."""
    if amount is None:
        return Writer(BREWING).u8(BREWING_STATE).u8(0).bytes()
    return Writer(BREWING).u8(BREWING_STATE).u8(1).u16(amount).u8(SECONDS_PER_POTION).bytes()


def dungeon_message(demo):
    w = Writer(DUNGEON).u8(DUNGEON_OPEN).string(DUNGEON_NAME).u8(len(DIFFICULTY_NAMES))
    for count in COMPLETIONS + TARGETS:
        w.u32(count)
    w.u16(0).u32(REWARD_EXPERIENCE).u32(REWARD_GOLD)
    for item, count, difficulty in FEES:
        w.u16(item).u8(count).u8(difficulty)
    return w.bytes()


def auction_message(demo):
    now = time.time()
    auctions = crafting(demo).auctions
    w = Writer(HOUSE_AUCTION).u8(1).u16(len(auctions))
    for house, name, bidder, bid, ends, rent in auctions:
        w.u32(house).string(name).string(bidder).u32(bid).u32(max(0, int(ends - now))).u32(rent)
    return w.bytes()


def summon_message(demo):
    w = Writer(SUMMON_LIST).u8(len(SUMMONS))
    for name, mana in SUMMONS:
        w.string(name).u16(mana)
    return w.bytes()


OPENED_BY = {ANVIL: enchanting_message, CAULDRON: brewing_message, PORTAL: dungeon_message,
             AUCTION_BOARD: auction_message, SUMMONING_SCROLL: summon_message}


# --- answers ----------------------------------------------------------------------------------


def on_use(demo, x, y, z):
    """A use of a thing of the row opens its window; any other place answers nothing."""
    thing = places(demo).get((x, y, z))
    return [OPENED_BY[thing](demo)] if thing else []


def on_enchant(demo, fields):
    """Only the sword in the sword hand can be enchanted; the roll is settled at once."""
    if fields.get("item") != world.SWORD or fields.get("x") != world.EQUIPMENT_X or fields.get("z") != SWORD_SLOT:
        return [status("That item can't be enchanted.")]
    row = crafting(demo)
    before = row.sword_tier
    after = min(LEGENDARY, before + 1) if row.next_roll_succeeds else before
    row.next_roll_succeeds = not row.next_roll_succeeds
    row.pending_tier = after
    result = world.tiered_sword(world.tiered_sword(Writer(ITEM_UPGRADE).u8(UPGRADE_RESULT), before), after)
    return [Writer(ITEM_UPGRADE).u8(UPGRADE_START).bytes(), result.bytes()]


def on_settle(demo, upgrade):
    row = crafting(demo)
    if row.pending_tier is None:
        return []
    if upgrade:
        row.sword_tier = row.pending_tier
    row.pending_tier = None
    return [status(f"Your sword is {'upgraded' if upgrade else 'kept as it was'}.")]


def on_brew(demo, fields):
    row = crafting(demo)
    recipe = fields.get("recipe") or 0
    amount = fields.get("amount") or 0
    if row.brew is not None or not 1 <= recipe <= len(RECIPES) or not RECIPES[recipe - 1][2]:
        return [status("You cannot brew that.")]
    if not 1 <= amount <= MAX_BREW:
        return [status("Brew at least one potion.")]
    row.brew = (fields.get("size") or 0, recipe, amount, time.time())
    return [brewing_state(amount)]


def on_collect(demo):
    """Collecting a brew whose time has passed gives its potions; earlier, it is given up."""
    row = crafting(demo)
    if row.brew is None:
        return [brewing_state()]
    _, recipe, amount, started = row.brew
    row.brew = None
    if time.time() - started >= amount * SECONDS_PER_POTION:
        row.potions += amount
        return [brewing_state(), status(f"You collect {amount} x {RECIPES[recipe - 1][0]}.")]
    return [brewing_state(), status("You stop brewing.")]


def on_dungeon(demo, fields):
    choice = fields.get("choice")
    if choice is None or not 0 <= choice < len(DIFFICULTY_NAMES) or COMPLETIONS[0] < UNLOCKED_AT[choice]:
        return [status(DUNGEON_LOCKED)]
    crafting(demo).dungeon = DIFFICULTY_NAMES[choice]
    return [Writer(DUNGEON).u8(DUNGEON_CLOSE).bytes(),
            status(f"You enter the {DUNGEON_NAME} ({DIFFICULTY_NAMES[choice]}).")]


def on_bid(demo, fields):
    for auction in crafting(demo).auctions:
        if auction[0] != fields.get("house"):
            continue
        if (fields.get("bid") or 0) <= auction[3] or auction[4] <= time.time():
            return [status(BID_TOO_LOW)]
        auction[2], auction[3] = demo.player.name, fields["bid"]
        return [status(BID_TAKEN)]
    return [status(BID_TOO_LOW)]


def on_summon(demo, fields):
    name = fields.get("name")
    if name not in dict(SUMMONS):
        return [status(UNKNOWN_MONSTER)]
    crafting(demo).summoned.append(name)
    return [status(f"You summon a {name}.")]


ACTIONS = {
    "ItemUpgrade": on_enchant,
    "ItemUpgradeSub1": lambda w, f: on_settle(w, False),
    "ItemUpgradeSub2": lambda w, f: on_settle(w, True),
    "BrewPotion": on_brew,
    "BrewingCollect": lambda w, f: on_collect(w),
    "DungeonSelect": on_dungeon,
    "HouseBid": on_bid,
    "SummonMonster": on_summon,
}
