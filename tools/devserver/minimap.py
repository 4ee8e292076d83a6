"""The demo world's minimap: its explored areas, quest markers and monster clusters.

  area_messages   server opcode 86 for each area the client asks for (client opcode 85)
  entry_messages  opcode 68, the quest markers (the ferry and a label over the meadow), and
                  opcode 87, where the rats and wolves gather; sent after entering the world

An area is 128 by 128 squares of one floor. Its record is an empty flag (1: nothing explored),
or 0 and then the cells row by row, each led by a flag byte: 0x01 kind 3, 0x02 kind 1, 0x04
kind 2, 0x08 kind 6, 0x10 a kind byte follows, 0x20 a flags byte, 0x40 a speed byte, 0x80 a
count of the following cells of the row that take the same kind and are not sent.
"""
import world
from world import Writer

AREA_SIZE = 128
AREAS = 50
FLOORS = 16

# Kinds: 1 walkable ground, 2 water, 3 an obstacle, 5 a building, 6 a road.
WALKABLE, WATER, OBSTACLE, BUILDING, ROAD = 1, 2, 3, 5, 6
KIND_BITS = {OBSTACLE: 0x01, WALKABLE: 0x02, WATER: 0x04, ROAD: 0x08}
KIND_BYTE, SPEED_BYTE, RUN = 0x10, 0x40, 0x80
NORMAL_SPEED = 100

QUEST_MARKERS, CLUSTERS = 68, 87
CLEAR_QUEST_MARKERS = 1
QUEST_MARKERS_END = 0xFFFF
CLUSTER_NAME, CLUSTERS_END = 1, 100
FERRY_ICON = 14260
# A quest marker with this icon is a text label on the world map.
LABEL_ICON = 1
FERRY_QUEST = 1


def square_kind(items):
    """What the minimap shows of a square's things, ground first; 0 for none."""
    if not items:
        return 0
    ids = [item[0] if isinstance(item, tuple) else item for item in items]
    if any(i in (world.WALL, world.TREE, world.CHEST) for i in ids):
        return OBSTACLE
    ground = ids[0]
    return {world.WATER: WATER, world.PATH: ROAD, world.ROOF: BUILDING}.get(ground, WALKABLE)


def ground_speed(items):
    ground = items[0][0] if isinstance(items[0], tuple) else items[0]
    return world.ITEM_TYPES.get(ground, (None, None, None, NORMAL_SPEED))[3] or NORMAL_SPEED


def area_record(demo, ax, ay, z):
    """The record of one area: the kinds and speeds of the demo world's squares."""
    cells = {}
    for (x, y, floor), items in demo.tiles.items():
        if floor == z and x // AREA_SIZE == ax and y // AREA_SIZE == ay and items:
            cells[(x % AREA_SIZE, y % AREA_SIZE)] = (square_kind(items), ground_speed(items))
    if not cells:
        return bytes([1])
    out = bytearray([0])
    for cy in range(AREA_SIZE):
        cx = 0
        while cx < AREA_SIZE:
            kind, speed = cells.get((cx, cy), (0, NORMAL_SPEED))
            run = 0
            while cx + run + 1 < AREA_SIZE and run < 255 and \
                    cells.get((cx + run + 1, cy), (0, NORMAL_SPEED))[0] == kind and \
                    cells.get((cx + run + 1, cy), (0, NORMAL_SPEED))[1] == NORMAL_SPEED:
                run += 1
            flag = KIND_BITS.get(kind, KIND_BYTE if kind else 0)
            if speed != NORMAL_SPEED:
                flag |= SPEED_BYTE
            if run:
                flag |= RUN
            out.append(flag)
            if flag & KIND_BYTE:
                out.append(kind)
            if flag & SPEED_BYTE:
                out.append(speed)
            if run:
                out.append(run)
            cx += 1 + run
    return bytes(out)


def area_messages(demo, areas):
    """Server opcode 86 for each asked area inside the world: u8 area x, u8 area y, u8 floor,
    the record."""
    return [bytes([86, a["x"], a["y"], a["floor"]]) + area_record(demo, a["x"], a["y"], a["floor"])
            for a in areas if a["x"] < AREAS and a["y"] < AREAS and a["floor"] < FLOORS]


def quest_marker_message(demo):
    """u8 clear flag, then {u16 x, u16 y, u8 z, string "text|second text", u16 icon, u16 quest}
    until an x of 0xFFFF."""
    left, top = demo.ORIGIN
    w = Writer(QUEST_MARKERS).u8(CLEAR_QUEST_MARKERS)
    w.position(left + 17, top + 12, world.GROUND_FLOOR).string("The ferry|Tobin takes you across")
    w.u16(FERRY_ICON).u16(FERRY_QUEST)
    w.position(left + 20, top + 16, world.GROUND_FLOOR).string("Meadow").u16(LABEL_ICON).u16(0)
    # A marker of no place names a group of the world map: the markers with its icon.
    w.position(0, 0, 0).string("Ferries").u16(FERRY_ICON).u16(0)
    return w.u16(QUEST_MARKERS_END).bytes()


def cluster_message(demo):
    """Records led by a tag (1: a new monster name follows), then u16 x, u16 y, u8 z, u8 count;
    the tag 100 ends them."""
    left, top = demo.ORIGIN
    w = Writer(CLUSTERS)
    w.u8(CLUSTER_NAME).string("Rat").position(left + 25, top + 19, world.GROUND_FLOOR).u8(3)
    w.u8(CLUSTER_NAME).string("Wolf").position(left + 14, top + 18, world.GROUND_FLOOR).u8(2)
    return w.u8(CLUSTERS_END).bytes()


def entry_messages(demo):
    return [quest_marker_message(demo), cluster_message(demo)]
