"""The player's house in the demo world: the hut under the roof.

The chat line "#house" on channel "Main" (the "Manage" button of the "House" side window) answers
the house management data (server opcode 40): the hut's name and place, the player's rights as its
owner (may make sub owners, may grant every tile permission), who is invited, the tile
permissions and the decorations on sale. "Save & Close" (client opcode 37) replaces both lists,
"Abandon" (47) gives the house up, "Transfer house" (48) offers it to a player, and "Buy item" (54)
buys a decoration; each answers a status line (server opcode 15) as a server tells the player.

Index:
  House              what the world keeps of the hut
  management_message server opcode 40
  on_talk, ACTIONS   the chat line and the requests
"""
import social
import world
from world import Writer

HOUSE_MANAGEMENT = 40
STATUS_TEXT = 15
MANAGE_COMMAND = "#house"
MAIN_CHANNEL = "Main"
MAY_GRANT_SUB_OWNER = 2
ALL_PERMISSION_BITS = 0x1 | 0x2 | 0x4
# What one message can carry.
MAX_ENTRIES = 255
# Decorations on sale: id (also its picture), name, price as the server writes it.
DECORATIONS = [(world.FLOWERS, "Flower Pot", "250"), (world.TORCH, "Wall Torch", "1200"),
               (world.LANTERN, "Lantern", "4500")]


class House:
    def __init__(self, demo):
        self.name = "Meadow Hut"
        x, y, _ = demo.roof[0]
        self.position = (x, y, world.GROUND_FLOOR)
        self.owner = demo.player.name
        # [name, sub owner]
        self.invitees = [[social.COMPANION, False], ["Maelis", True]]
        # [name, bits]
        self.permissions = [[social.COMPANION, 0x2], ["Grimbold", 0x1 | 0x4]]
        self.bought = []


def _house(demo):
    if not hasattr(demo, "owned_house"):
        demo.owned_house = House(demo)
    return demo.owned_house


def _status(text):
    return Writer(STATUS_TEXT).string(text).bytes()


def management_message(house):
    w = Writer(HOUSE_MANAGEMENT).string(house.name).position(*house.position)
    w.u8(MAY_GRANT_SUB_OWNER).u8(ALL_PERMISSION_BITS)
    w.u8(len(house.invitees))
    for name, sub_owner in house.invitees:
        w.string(name).u8(1 if sub_owner else 0)
    w.u8(len(house.permissions))
    for name, bits in house.permissions:
        w.string(name).u8(bits)
    w.u8(len(DECORATIONS))
    for decoration_id, name, price in DECORATIONS:
        w.u32(decoration_id).string(name).string(price)
    return w.bytes()


def on_talk(demo, fields):
    """The owner's "#house" on "Main" opens the house window."""
    if (fields.get("text") or "").strip() != MANAGE_COMMAND or (fields.get("channel") or MAIN_CHANNEL) != MAIN_CHANNEL:
        return []
    house = _house(demo)
    if house.owner != demo.player.name:
        return [_status("You do not own a house.")]
    return [management_message(house)]


def _owned(answer):
    def act(demo, fields):
        house = _house(demo)
        if house.owner != demo.player.name:
            return [_status("You do not own a house.")]
        return answer(demo, house, fields)
    return act


def save(demo, house, fields):
    if (fields.get("x"), fields.get("y"), fields.get("z")) != house.position:
        return [_status("That is not your house.")]
    invited = fields.get("invited") or []
    permissions = fields.get("permissions") or []
    house.invitees = [[e.get("name") or "", bool(e.get("sub_owner"))] for e in invited[:MAX_ENTRIES]]
    house.permissions = [[e.get("name") or "", (e.get("bits") or 0) & ALL_PERMISSION_BITS]
                         for e in permissions[:MAX_ENTRIES]]
    return [_status("The house settings have been saved.")]


def abandon(demo, house, fields):
    house.owner = None
    return [_status(f"You have abandoned {house.name}.")]


def transfer(demo, house, fields):
    name = (fields.get("name") or "").strip()
    if not name:
        return [_status("Name the new owner.")]
    return [_status(f"{name[:30]} has been offered {house.name} for {fields.get('value') or 0} gold.")]


def buy(demo, house, fields):
    for decoration_id, name, price in DECORATIONS:
        if decoration_id == fields.get("id"):
            house.bought.append(decoration_id)
            return [_status(f"You bought a {name} for {price} gold.")]
    return [_status("There is no such decoration.")]


def state(demo):
    house = _house(demo)
    return {"owner": house.owner, "invitees": house.invitees, "permissions": house.permissions,
            "bought": house.bought}


ACTIONS = {
    "HouseSettings": _owned(save),
    "HouseAbandon": _owned(abandon),
    "HouseAddPerson": _owned(transfer),
    "HouseRemovePerson": _owned(buy),
}
