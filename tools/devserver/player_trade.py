"""A trade with the companion, a second player of the demo world, as a game server runs one: the
player's "#trade Wren" (the game field menu's "Invite to trade") opens it, the companion offers a
fish and a lantern at once, items the player drops into the own area join the player's offer, a
right click takes one back, the companion locks when the player does and accepts with the player;
then the items change hands between the two. Either side's cancel ends it.

Written from the protocol's description of these messages:
  TRADE_OPEN    server opcode 32: the partner's name
  state_message server opcode 33: three flags (own locked, partner locked, accept held back), the
                own offer and the partner's, each record an item id, its details and a group,
                each list ended by 0xFFFF
  TRADE_CLOSE   server opcode 34
and the requests it answers: the talk "#trade <name>", the move of an item to the own offer area
(x 0xFFFF, y 0xFFFE) and the trade actions (client opcode 31: 1 cancel, 2 lock, 3 accept, 4 take
back the offer position given).
"""
import social
import world
from world import Writer

TRADE_OPEN, TRADE_STATE, TRADE_CLOSE = 32, 33, 34
CANCEL, LOCK, ACCEPT, TAKE_BACK = 1, 2, 3, 4
OFFER_X, OFFER_Y = 0xFFFF, 0xFFFE
LIST_END = 0xFFFF
INVITE = "#trade "
# What the companion offers.
PARTNER_OFFER = [world.FISH, world.LANTERN]
MAX_OFFERED = 8


class Trade:
    def __init__(self, partner):
        self.partner = partner
        # The equipment slots whose items the player offers, in the order offered.
        self.offered = []
        self.locked = False


def _trade(demo):
    return getattr(demo, "player_trade", None)


def state_message(demo):
    trade = _trade(demo)
    w = Writer(TRADE_STATE).u8(1 if trade.locked else 0).u8(1 if trade.locked else 0).u8(0)
    for slot in trade.offered:
        item = demo.equipment[slot]
        type_id, count = item if isinstance(item, tuple) else (item, 1)
        w.item(type_id, count).u8(0)
    w.u16(LIST_END)
    for type_id in PARTNER_OFFER:
        w.item(type_id).u8(0)
    return w.u16(LIST_END).bytes()


def _end(demo):
    demo.player_trade = None
    return [bytes([TRADE_CLOSE])]


def on_talk(demo, text):
    """"#trade <name>": the companion answers at once; anyone else is not there."""
    text = (text or "").strip()
    if not text.startswith(INVITE) or text[len(INVITE):] != social.COMPANION or _trade(demo):
        return []
    demo.player_trade = Trade(social.COMPANION)
    return [Writer(TRADE_OPEN).string(social.COMPANION).bytes(), state_message(demo)]


def on_move(demo, fields):
    """An item moved to the own offer area while a trade is open: a worn item joins the offer.
    Returns None for a move that is not the trade's."""
    trade = _trade(demo)
    if trade is None or fields.get("to_x") != OFFER_X or fields.get("to_y") != OFFER_Y:
        return None
    slot = fields.get("from_z")
    if fields.get("from_x") != world.EQUIPMENT_X or slot not in demo.equipment or slot in trade.offered \
            or trade.locked or len(trade.offered) >= MAX_OFFERED:
        return [Writer(15).string(world.REFUSED_TEXT).bytes()]
    trade.offered.append(slot)
    return [state_message(demo)]


def _accept(demo):
    """The items change hands: the player's offer goes to the companion, the companion's offer into
    free equipment slots."""
    trade = _trade(demo)
    for slot in trade.offered:
        del demo.equipment[slot]
    free = [slot for slot in (9, 12, 11, 7, 6, 3, 2, 1, 0) if slot not in demo.equipment]
    for slot, type_id in zip(free, PARTNER_OFFER):
        demo.equipment[slot] = type_id
    return _end(demo) + [demo.equipment_message()]


def on_action(demo, fields):
    trade = _trade(demo)
    if trade is None:
        return []
    action = fields.get("action")
    if action == CANCEL:
        return _end(demo)
    if action == LOCK:
        # The companion locks as soon as the player does.
        trade.locked = True
        return [state_message(demo)]
    if action == ACCEPT and trade.locked:
        return _accept(demo)
    if action == TAKE_BACK and not trade.locked:
        position = fields.get("index")
        if position is not None and 0 <= position < len(trade.offered):
            del trade.offered[position]
        return [state_message(demo)]
    return []


def on_request(demo, name, fields):
    """The payloads that answer a request of the trade, or None when it is none of the trade's."""
    if name == "Talk":
        return on_talk(demo, fields.get("text")) or None
    if name == "MoveThing":
        return on_move(demo, fields)
    if name == "TradeAction":
        return on_action(demo, fields)
    return None


def state(demo):
    trade = _trade(demo)
    return None if trade is None else {"partner": trade.partner, "offered": list(trade.offered),
                                       "locked": trade.locked}
