"""The overlays of the game view that a real server brings about, sent when a test asks.

Written from the protocol's description of these messages:
  countdown     opcode 98, the dungeon state: active, then the number (u16), the seconds (u32)
                and the kind (u8) of a countdown that starts as it arrives
  spell_cursor  opcode 89, kind 1: spell-cursor mode with the area of the aimed spell, 11 rows of
                15 cells around the aimed square (here a cross of five squares)
  tutorial      opcode 81, one per step: the GUI id of the control pointed at, the text, and the
                ids of the controls it highlights (here the chat line, then the ignore-list button)
  loot          opcode 20 with level 1 and no experience (the character is new), then opcode 44:
                the square two east of the player holds, on top, a body marked to be looted

SHOW maps a name to a function of (world, args) that returns the payloads.
"""
from world import Writer, APPLE

COUNTDOWN, SPELL_CURSOR, TUTORIAL, SQUARE = 98, 89, 81, 44
AREA_ROWS, AREA_COLUMNS = 11, 15
# The detail flag of an item that can be looted.
LOOTABLE = 0x04
CHAT_LINE, IGNORE_LIST_BUTTON = 25, 139
TUTORIAL_STEPS = [(CHAT_LINE, "Type here to talk", [CHAT_LINE]),
                  (IGNORE_LIST_BUTTON, "People you ignore", [])]


def countdown(world, args):
    return [Writer(COUNTDOWN).u8(1).u16(args.get("number", 3)).u32(args.get("seconds", 600))
            .u8(args.get("kind", 0)).bytes()]


def spell_cursor(world, args):
    middle_row, middle_column = AREA_ROWS // 2, AREA_COLUMNS // 2
    w = Writer(SPELL_CURSOR).u8(1)
    for row in range(AREA_ROWS):
        for column in range(AREA_COLUMNS):
            w.u8(1 if abs(row - middle_row) + abs(column - middle_column) <= 1 else 0)
    return [w.bytes()]


def tutorial(world, args):
    payloads = []
    for target, text, highlighted in TUTORIAL_STEPS:
        w = Writer(TUTORIAL).u16(target).string(text).u8(len(highlighted))
        for control in highlighted:
            w.u16(control)
        payloads.append(w.bytes())
    return payloads


def loot(world, args):
    x, y, z = world.player.x + 2, world.player.y, world.player.z
    w = Writer(SQUARE).position(x, y, z).u8(0)
    w.u16(APPLE).varint(LOOTABLE)
    for item in reversed(world.tiles.get((x, y, z), [])):
        type_id, count = item if isinstance(item, tuple) else (item, 1)
        w.item(type_id, count)
    return [world.stats_message(level=1, experience=0), w.u16(0xFFFF).bytes()]


SHOW = {"countdown": countdown, "spell_cursor": spell_cursor, "tutorial": tutorial, "loot": loot}
