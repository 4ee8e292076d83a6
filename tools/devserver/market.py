"""The demo world's player market. Asked for "market" near the ferryman, the server opens the
market: offers of other players to sell and to buy across several categories, the character's own
offers, the bank balance, the character's trade history and a catalogue of every demo item type.
Buying from a sell offer takes gold from the bank and puts the wares into the equipment, selling to
a buy offer adds gold and takes the wares; each trade joins the history. Creating an offer costs a
fee of 50 gold, and a sell offer takes its wares until it is withdrawn. The bank is the character's
(world.DemoWorld.bank), whose gold block follows every change of it.

Written from the protocol's description of these messages:
  page_message        server opcode 47 with the page flag: the bank balance and every offer
  history_message     server opcode 48: the trades, oldest first
  catalogue_message   server opcode 54: the item types a buy offer may name
  STATUS_TEXT         server opcode 15: why a request was refused
and the requests it answers: refresh (client opcode 42), accepting an offer (43, sub-commands 0
sell and 1 buy), creating an offer (44, sub-commands 0 buy and 1 sell) and withdrawing one (46).
Ctrl+clicking a seller (45) is only logged.
"""
import time

import merchant
import world
from world import Writer

PAGE, HISTORY, CATALOGUE, STATUS_TEXT = 47, 48, 54, 15
NEW_PAGE = 1
OPEN_WORDS = ("market",)
OFFER_FEE = 50
# The largest total one trade may move, as the offer windows allow.
MAX_TOTAL = 1_000_000_000
# Market categories of the demo item types.
VALUABLES, FOOD, OTHER, MELEE, HELMETS = 1, 2, 3, 4, 8
CATEGORY = {world.COINS: VALUABLES, world.APPLE: FOOD, world.BREAD: FOOD, world.FISH: FOOD, world.SWORD: MELEE,
            world.HELMET: HELMETS}
NOT_ENOUGH = "You do not have enough gold in your bank."
NO_SUCH_OFFER = "This offer is no longer available."
TOO_MANY = "The offer does not have that many."
INVALID = "This offer is not valid."
# Offers of other players: (player, item, count, price each, sell).
OTHERS = [("Maelis", world.SWORD, 4, 120.5, True), ("Wren", world.APPLE, 20, 2.5, True),
          ("Grimbold", world.BREAD, 10, 3.0, True), ("Maelis", world.HELMET, 1, 80.0, True),
          ("Wren", world.APPLE, 40, 1.75, False), ("Grimbold", world.FISH, 15, 4.0, False),
          ("Maelis", world.SWORD, 2, 60.0, False), ("Wren", world.ROPE, 3, 45.0, True)]
# A trade of yesterday: (seconds ago, item, seller, price each, count).
PAST_TRADES = [(86_400, world.FISH, "Grimbold", 3.5, 6)]


class Market:
    """The market as one character sees it."""

    def __init__(self, demo):
        self.next_id = 1
        self.offers = []
        now = int(time.time())
        self.history = [(now - ago, world.ITEM_TYPES[item][0], seller, price, count)
                        for ago, item, seller, price, count in PAST_TRADES]
        self.catalogue_sent = False
        for player, item, count, price, sell in OTHERS:
            self.add(player, item, count, price, sell)
        self.add(demo.player.name, world.LANTERN, 1, 70.0, False)

    def add(self, player, item, count, price, sell):
        self.offers.append({"id": self.next_id, "player": player, "item": item, "count": count, "price": price,
                            "sell": sell})
        self.next_id += 1

    def find(self, offer_id):
        return next((offer for offer in self.offers if offer["id"] == offer_id), None)


def market(demo):
    if not hasattr(demo, "market"):
        demo.market = Market(demo)
    return demo.market


def state(demo):
    """What tests read: the bank balance, the offers and the history's length."""
    m = market(demo)
    return {"balance": demo.bank, "offers": [dict(offer) for offer in m.offers], "history": len(m.history)}


def page_message(demo):
    m = market(demo)
    w = Writer(PAGE).u8(NEW_PAGE).u64(demo.bank).u32(len(m.offers))
    for offer in m.offers:
        w.u32(offer["id"]).u8(CATEGORY.get(offer["item"], OTHER)).u8(1 if offer["sell"] else 0)
        w.float(offer["price"]).string(offer["player"]).u8(0).u16(offer["item"]).u32(offer["count"])
    return w.bytes()


def history_message(demo):
    m = market(demo)
    w = Writer(HISTORY).u32(len(m.history))
    for when, name, seller, price, count in m.history:
        w.u32(when).string(name).string(seller).float(price).u32(count)
    return w.bytes()


def catalogue_message():
    types = sorted(world.ITEM_TYPES.items())
    w = Writer(CATALOGUE).u16(len(types))
    for type_id, (name, *_rest) in types:
        w.u16(type_id).string(name)
    return w.bytes()


def _refresh(demo):
    """A fresh page empties the client's history, so the history follows it; the catalogue is
    sent once, as the client keeps it."""
    m = market(demo)
    payloads = [page_message(demo), history_message(demo)]
    if not m.catalogue_sent:
        m.catalogue_sent = True
        payloads.append(catalogue_message())
    return payloads


def _refresh_with_wares(demo):
    """The equipment the wares moved in or out of, the gold, then the fresh market."""
    return [demo.equipment_message(), demo.gold_message(), *_refresh(demo)]


def _refused(text):
    return [Writer(STATUS_TEXT).string(text).bytes()]


def _near_ferryman(demo):
    ferryman = demo.creatures[world.FERRYMAN_ID]
    return max(abs(ferryman.x - demo.player.x), abs(ferryman.y - demo.player.y)) <= 7


def _total(count, price):
    return -(-int(round(count * price * 100)) // 100)


def _trade(demo, fields, buying):
    m = market(demo)
    offer = m.find(fields.get("offer"))
    amount = fields.get("amount") or 0
    if offer is None or offer["sell"] != buying or offer["item"] != fields.get("item") or \
            offer["player"] == demo.player.name:
        return _refused(NO_SUCH_OFFER)
    if not 1 <= amount <= offer["count"]:
        return _refused(TOO_MANY)
    total = _total(amount, offer["price"])
    if buying and total > demo.bank:
        return _refused(NOT_ENOUGH)
    if buying and not merchant.give(demo, offer["item"], amount):
        return _refused(merchant.NO_ROOM)
    if not buying:
        if merchant.carried(demo, offer["item"]) < amount:
            return _refused(merchant.NOT_CARRIED)
        merchant.take(demo, offer["item"], amount)
    demo.bank += -total if buying else total
    offer["count"] -= amount
    if offer["count"] == 0:
        m.offers.remove(offer)
    seller = offer["player"] if buying else demo.player.name
    m.history.append((int(time.time()), world.ITEM_TYPES[offer["item"]][0], seller, offer["price"], amount))
    return _refresh_with_wares(demo)


def _create(demo, fields, sell):
    m = market(demo)
    item, price, amount = fields.get("item"), fields.get("price") or 0, fields.get("amount") or 0
    if item not in world.ITEM_TYPES or not 0 < price <= MAX_TOTAL or not 1 <= amount or \
            _total(amount, price) > MAX_TOTAL:
        return _refused(INVALID)
    if demo.bank < OFFER_FEE:
        return _refused(NOT_ENOUGH)
    if sell and merchant.carried(demo, item) < amount:
        return _refused(merchant.NOT_CARRIED)
    demo.bank -= OFFER_FEE
    m.add(demo.player.name, item, amount, round(price, 2), sell)
    if not sell:
        return [demo.gold_message(), *_refresh(demo)]
    merchant.take(demo, item, amount)
    return _refresh_with_wares(demo)


def _withdraw(demo, fields):
    m = market(demo)
    offer = m.find(fields.get("offer"))
    if offer is None or offer["player"] != demo.player.name:
        return _refused(NO_SUCH_OFFER)
    if not offer["sell"]:
        m.offers.remove(offer)
        return _refresh(demo)
    # The wares of a sell offer come back.
    if not merchant.give(demo, offer["item"], offer["count"]):
        return _refused(merchant.NO_ROOM)
    m.offers.remove(offer)
    return _refresh_with_wares(demo)


def on_request(demo, name, fields):
    if name == "Talk":
        word = (fields.get("text") or "").strip().lower()
        return _refresh(demo) if word in OPEN_WORDS and _near_ferryman(demo) else []
    if name == "MarketOpcode42":
        return _refresh(demo)
    if name == "MarketBuyOffer":
        return _trade(demo, fields, True)
    if name == "MarketSellOffer":
        return _trade(demo, fields, False)
    if name == "MarketTradeSub1":
        return _create(demo, fields, True)
    if name == "MarketTradeSub0":
        return _create(demo, fields, False)
    if name == "MarketOpcode46":
        return _withdraw(demo, fields)
    return []
