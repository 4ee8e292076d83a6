"""The ferryman's shop in the demo world: greeted ("hi") and asked for "trade" near him, he opens
his shop list; a choice in it is answered with the trade amount window, and the trade itself
takes or pays gold and moves the wares between him and the character's equipment slots. He is paid
from the coins the character carries, then from its bank (world.DemoWorld.pay), and pays into the
bank.

Written from the protocol's description of these messages:
  shop_list_message     server opcode 36: the offers, each with the number the player carries
  trade_amount_message  server opcode 23: item, price, gold or pieces the player has, buying
  SHOP_CLOSE            server opcode 37: the end of the shop ("bye")
  gold message          server opcode 20 with only the gold block (world.DemoWorld.gold_message)
  sell_window_messages  server opcode 83: the sell window for swords ("sell swords") and the
                        character's swords of four rarities
and the requests it answers: the shop choice (client opcode 33), the NPC trade (client opcode
20, sub-command 0) and the sale of chosen pieces (sub-commands 1 and 2).
"""
import world
from world import Writer

SHOP_LIST, TRADE_AMOUNT, SHOP_CLOSE, STATUS_TEXT = 36, 23, 37, 15
# The list flag of an offer: what the NPC buys, what it sells.
NPC_BUYS, NPC_SELLS = 0, 1
# The most pieces one trade moves.
MAX_TRADED = 10_000
# Equipment slots that take wares, in the order they are filled; the others are worn or kept.
WARE_SLOTS = (9, 12, 11, 7, 6, 3, 2, 1, 0)
# Each ware: its regular price and the price of today (a sale or an event where they differ).
SOLD = [(world.APPLE, 5, 5), (world.BREAD, 4, 3), (world.FISH, 6, 6), (world.ROPE, 50, 50),
        (world.SHOVEL, 20, 20), (world.FISHING_ROD, 150, 120), (world.LANTERN, 80, 100),
        (world.TORCH, 10, 10), (world.SHIELD, 95, 95), (world.HELMET, 70, 70), (world.SWORD, 120, 120),
        (world.FLOWERS, 3, 3)]
BOUGHT = [(world.APPLE, 2, 2), (world.SWORD, 40, 40), (world.FLOWERS, 1, 1), (world.FISH, 3, 3)]
GREETINGS = ("hi", "hello")
SELL_SWORDS = "sell swords"
SELL_WINDOW = 83
SELL_OPEN, SELL_PIECES = 0, 1
# What the sell window's Epic and Legendary pieces fetch, in hundredths of the price.
EPIC_RATE, LEGENDARY_RATE = 150, 200
# The character's swords as the sell window lists them: their tiers (2 Epic, 3 Legendary).
SWORD_TIERS = (0, 1, 2, 3, 0)
TRADE_WORDS = ("trade", "offer", "wares")
NOT_ENOUGH_GOLD = "You do not have enough gold."
NOT_CARRIED = "You do not have that many."
NO_ROOM = "You have no room for this."
NOT_SOLD_HERE = "Tobin does not trade in that."


class Shop:
    """The shop state of one character: whether the ferryman was greeted."""

    def __init__(self):
        self.greeted = False
        # Positions of the sell window's pieces chosen, until the sale's closing message.
        self.chosen = []


def shop(demo):
    if not hasattr(demo, "shop"):
        demo.shop = Shop()
    return demo.shop


def carried(demo, type_id):
    """The pieces of the type in the character's equipment slots."""
    total = 0
    for item in demo.equipment.values():
        item_type, count = item if isinstance(item, tuple) else (item, 1)
        if item_type == type_id:
            total += count
    return total


def shop_list_message(demo):
    w = Writer(SHOP_LIST).u16(len(SOLD) + len(BOUGHT))
    for flag, wares in ((NPC_SELLS, SOLD), (NPC_BUYS, BOUGHT)):
        for type_id, regular, price in wares:
            w.u16(type_id).u32(regular).u32(price).u8(flag).u32(carried(demo, type_id))
    return w.bytes()


def trade_amount_message(type_id, price, available, buying):
    return Writer(TRADE_AMOUNT).u16(type_id).u32(price).u64(available).u8(1 if buying else 0).bytes()


def _near(demo):
    ferryman = demo.creatures[world.FERRYMAN_ID]
    return max(abs(ferryman.x - demo.player.x), abs(ferryman.y - demo.player.y)) <= 7


def on_talk(demo, text):
    """A word of trade near the ferryman opens his shop, greeted or not (his menu's "Trade" says
    only that word); "sell swords" needs a greeting first; "bye" ends it."""
    word = (text or "").strip().lower()
    state = shop(demo)
    if not _near(demo):
        return []
    if word in GREETINGS:
        state.greeted = True
        return []
    if word in TRADE_WORDS:
        state.greeted = True
        return [demo.gold_message(), shop_list_message(demo)]
    if word == SELL_SWORDS and state.greeted:
        return sell_window_messages()
    if word == "bye":
        state.greeted = False
        return [bytes([SHOP_CLOSE])]
    return []


def _price(wares, type_id):
    return next((price for item, _, price in wares if item == type_id), None)


def on_select(demo, fields):
    """A chosen offer (client opcode 33): the trade amount window for it."""
    type_id, selling = fields.get("offer") or 0, bool(fields.get("flag"))
    price = _price(BOUGHT if selling else SOLD, type_id)
    if price is None:
        return [Writer(STATUS_TEXT).string(NOT_SOLD_HERE).bytes()]
    available = carried(demo, type_id) if selling else demo.gold()
    return [trade_amount_message(type_id, price, available, not selling)]


def give(demo, type_id, count):
    """Puts count pieces into the equipment: onto a slot of the type when it stacks, else into
    free ware slots; False, and nothing given, when there is no room."""
    stacks = world.ITEM_TYPES[type_id][2] & world.STACKABLE
    if stacks:
        for slot in WARE_SLOTS:
            item = demo.equipment.get(slot)
            if isinstance(item, tuple) and item[0] == type_id:
                demo.equipment[slot] = (type_id, item[1] + count)
                return True
    free = [slot for slot in WARE_SLOTS if slot not in demo.equipment]
    if not free or (not stacks and len(free) < count):
        return False
    if stacks:
        demo.equipment[free[0]] = (type_id, count)
    else:
        for slot in free[:count]:
            demo.equipment[slot] = type_id
    return True


def take(demo, type_id, count):
    for slot in sorted(demo.equipment):
        if count == 0:
            return
        item = demo.equipment[slot]
        item_type, have = item if isinstance(item, tuple) else (item, 1)
        if item_type != type_id:
            continue
        taken = min(have, count)
        count -= taken
        if taken == have:
            del demo.equipment[slot]
        else:
            demo.equipment[slot] = (type_id, have - taken)


def on_trade(demo, fields):
    """The NPC trade (client opcode 20, sub-command 0): flag 1 buys, 0 sells; the server checks
    the amount, the gold and the pieces carried."""
    type_id, amount, buying = fields.get("item") or 0, fields.get("amount") or 0, bool(fields.get("flag"))
    price = _price(SOLD if buying else BOUGHT, type_id)
    if price is None or not 0 < amount <= MAX_TRADED:
        return [Writer(STATUS_TEXT).string(NOT_SOLD_HERE if price is None else NOT_CARRIED).bytes()]
    if buying:
        if price * amount > demo.gold():
            return [Writer(STATUS_TEXT).string(NOT_ENOUGH_GOLD).bytes()]
        if not give(demo, type_id, amount):
            return [Writer(STATUS_TEXT).string(NO_ROOM).bytes()]
        demo.pay(price * amount)
    else:
        if amount > carried(demo, type_id):
            return [Writer(STATUS_TEXT).string(NOT_CARRIED).bytes()]
        take(demo, type_id, amount)
        demo.bank += price * amount
    return [demo.equipment_message(), demo.gold_message(), shop_list_message(demo)]


def sell_window_messages():
    """Sub-command 0: the item, the price of one and the two bonus rates; sub-command 1: the
    pieces (an id and its details each) and the last-part flag."""
    price = _price(BOUGHT, world.SWORD)
    opened = Writer(SELL_WINDOW).u8(SELL_OPEN).u16(world.SWORD).u32(price).u8(EPIC_RATE).u8(LEGENDARY_RATE).bytes()
    w = Writer(SELL_WINDOW).u8(SELL_PIECES).u16(len(SWORD_TIERS))
    for tier in SWORD_TIERS:
        world.tiered_sword(w, tier)
    return [opened, w.u8(1).bytes()]


def on_sell_pieces(demo, fields):
    """The closing message of a sale of chosen pieces: each one pays the price and its bonus."""
    state = shop(demo)
    chosen, state.chosen = state.chosen, []
    price = _price(BOUGHT, world.SWORD)
    for position in chosen:
        if 0 <= position < len(SWORD_TIERS):
            tier = SWORD_TIERS[position]
            rate = {2: EPIC_RATE, 3: LEGENDARY_RATE}.get(tier, 100)
            demo.bank += price + round(price * max(rate - 100, 0) / 100)
    return [demo.gold_message()]


def on_request(demo, name, fields):
    if name == "Talk":
        return on_talk(demo, fields.get("text"))
    if name == "ShopSelect":
        return on_select(demo, fields)
    if name == "NpcTrade":
        return on_trade(demo, fields)
    if name == "ShopTradeSell":
        shop(demo).chosen += list(fields.get("ids") or [])
        return []
    if name == "ShopTradeSellTotal":
        return on_sell_pieces(demo, fields)
    return []
