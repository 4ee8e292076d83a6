"""The demo world's premium shop: offers paid in premium cards and in noble coins (one of them a
link to the game's web site), the character's cards, coins and gold, and the gold price of a noble
coin. A purchase takes its price from the cards or coins; noble coins are bought for the character's
gold (world.DemoWorld.pay), whose gold block follows.

Written from the protocol's description of these messages:
  shop_message   server opcode 66: cards, coins, the coin price, gold, then the offers
  STATUS_TEXT    server opcode 15: why a purchase was refused
and the requests it answers: the shop (client opcode 59), buying an offer (60) and buying noble
coins (75).
"""
from world import Writer

SHOP, STATUS_TEXT = 66, 15
PREMIUM_CARDS, NOBLE_COINS = 0, 1
STARTING_CARDS, STARTING_COINS = 40, 12
NOBLE_COIN_PRICE = 250
MAX_COINS = 10_000
# (offer id, currency, picture sprite, price, name, second text, link)
OFFERS = [(1, PREMIUM_CARDS, 1390, 30, "30 Days of Premium", "Premium time for a month", ""),
          (2, PREMIUM_CARDS, 1390, 1, "Name Change", "Choose a new name", ""),
          (3, PREMIUM_CARDS, 0, 0, "Account Page", "Manage your account on the web",
           "https://www.talvrinonline.com/account"),
          (4, NOBLE_COINS, 8907, 5, "Outfit: Ferryman", "A hooded cape", ""),
          (5, NOBLE_COINS, 8907, 20, "Mount: Pony", "A sturdy pony", "")]
NOT_ENOUGH = "You cannot afford this offer."


class Wallet:
    def __init__(self):
        self.cards, self.coins = STARTING_CARDS, STARTING_COINS
        self.bought = []


def wallet(demo):
    if not hasattr(demo, "premium_wallet"):
        demo.premium_wallet = Wallet()
    return demo.premium_wallet


def state(demo):
    w = wallet(demo)
    return {"cards": w.cards, "coins": w.coins, "gold": demo.gold(), "bought": list(w.bought)}


def shop_message(demo):
    w = wallet(demo)
    out = Writer(SHOP).u32(w.cards).u32(w.coins).u32(NOBLE_COIN_PRICE).u64(demo.gold()).u8(len(OFFERS))
    for offer_id, currency, picture, price, name, text, link in OFFERS:
        out.u8(currency).u8(offer_id).u32(picture).u16(price).string(name).string(text).string(link)
    return out.bytes()


def _buy(demo, offer_id):
    w = wallet(demo)
    offer = next((o for o in OFFERS if o[0] == offer_id), None)
    if offer is None:
        return [Writer(STATUS_TEXT).string(NOT_ENOUGH).bytes()]
    _, currency, _, price, *_ = offer
    if currency == PREMIUM_CARDS and w.cards >= price:
        w.cards -= price
    elif currency == NOBLE_COINS and w.coins >= price:
        w.coins -= price
    else:
        return [Writer(STATUS_TEXT).string(NOT_ENOUGH).bytes()]
    w.bought.append(offer_id)
    return [shop_message(demo)]


def _buy_coins(demo, count):
    w = wallet(demo)
    if not 1 <= count <= MAX_COINS or not demo.pay(count * NOBLE_COIN_PRICE):
        return [Writer(STATUS_TEXT).string(NOT_ENOUGH).bytes()]
    w.coins += count
    return [demo.equipment_message(), demo.gold_message(), shop_message(demo)]


def on_request(demo, name, fields):
    if name == "PremiumShopRequest":
        return [shop_message(demo)]
    if name == "PremiumShopBuy":
        return _buy(demo, fields.get("offer"))
    if name == "LibraryOpcode75":
        return _buy_coins(demo, fields.get("count") or 0)
    return []
