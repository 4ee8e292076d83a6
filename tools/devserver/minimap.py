"""The demo world's minimap: its explored areas.

  area_messages   server opcode 86 for each area the client asks for (client opcode 85)

An area is 128 by 128 squares of one floor. Its record is an empty flag (1: nothing explored),
or 0 and then the cells row by row, each led by a flag byte: 0x01 kind 3, 0x02 kind 1, 0x04
kind 2, 0x08 kind 6, 0x10 a kind byte follows, 0x20 a flags byte, 0x40 a speed byte, 0x80 a
count of the following cells of the row that take the same kind and are not sent.
"""
import world

AREA_SIZE = 128
AREAS = 50
FLOORS = 16

# Kinds: 1 walkable ground, 2 water, 3 an obstacle, 5 a building, 6 a road.
WALKABLE, WATER, OBSTACLE, BUILDING, ROAD = 1, 2, 3, 5, 6
KIND_BITS = {OBSTACLE: 0x01, WALKABLE: 0x02, WATER: 0x04, ROAD: 0x08}
KIND_BYTE, SPEED_BYTE, RUN = 0x10, 0x40, 0x80
NORMAL_SPEED = 100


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
