"""What the demo world's server sends of trade, hunting and presentation.

Written from the protocol's description of these messages:
  kill_task_message      opcode 65: a kill task the player hunts (the rats of the meadow)
  bestiary_message       opcode 80 sub-command 0: the bestiary's tables and the meadow's animals
  tile_sprite_message    opcode 72: a sprite placed on a square (a sparkle over the chest)
and, with them on entering, the spells the server puts on the action bar and the player's buffs
(spells.py).
"""
import spells
import world
from world import Writer

KILL_COUNTER, BESTIARY, TILE_SPRITE = 65, 80, 72

RAT_TASK = 1
BESTIARY_FULL_LOAD = 0
LIST_END = 0xFFFF
# Bestiary monster ids and their class.
RAT_ID, WOLF_ID = 1, 2
ANIMALS = 1
HUNTING_BOOST = 1


def kill_task_message():
    """Kill ten rats: mode 0 (set), the task id, its name and description, done and total."""
    return Writer(KILL_COUNTER).u8(0).u16(RAT_TASK).string("Rat").string("Meadow pest").u16(0).u16(10).bytes()


def _monster(w, monster_id, look, health, experience, loot_item):
    """One monster of a bestiary list: class, six varint figures, look, one loot entry, three
    kill thresholds, no boosts."""
    w.u16(monster_id).u8(ANIMALS)
    for figure in (health, experience, 1, 3, 2, 6):
        w.varint(figure)
    w.outfit(look)
    w.u8(1).u16(loot_item).u8(0).u8(0).u8(0).varint(0)
    for kills in (25, 250, 500):
        w.varint(kills)
    return w.u8(0)


def bestiary_message():
    """Sub-command 0: one boost kind, one class, no price kinds, the names of the rat and the
    wolf; then both monsters and the end of the list."""
    w = Writer(BESTIARY).u8(BESTIARY_FULL_LOAD)
    w.u8(1).u8(HUNTING_BOOST).string("Hunting").string("More experience")
    w.u8(1).u8(ANIMALS).string("Animals")
    w.u16(0)
    w.u16(2).u16(RAT_ID).string("Rat").u16(WOLF_ID).string("Wolf")
    _monster(w, RAT_ID, world.RAT_LOOK, 20, 5, world.APPLE)
    _monster(w, WOLF_ID, world.WOLF_LOOK, 60, 20, world.COINS)
    return w.u16(LIST_END).bytes()


def tile_sprite_message(position, sprite=world.SPARKLE):
    """A sprite on the square that never expires, with no text."""
    x, y, z = position
    return Writer(TILE_SPRITE).u8(0).u16(x).u16(y).u8(z).u16(sprite).u64(0).string("").bytes()


def entry_messages(demo):
    """What the player is sent of these on entering the world."""
    return [kill_task_message(), bestiary_message(), tile_sprite_message(demo.chest)] + spells.hotkey_messages() + [
        spells.buffs_message()]
