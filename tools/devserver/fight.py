"""The combat condition of the demo world, as a game server gives it: a fight starts when the
player attacks a monster, which strikes back, so that the player is attacked too; the condition
("in a fight", which holds back a logout) lasts while the player attacks and AFTERMATH_SECONDS
after the attack ends, then the server takes it away.

Written from the protocol's description of the conditions and buffs message (server opcode 26,
spells.buffs_message), which replaces the client's conditions and buffs whole, so it carries the
buffs still running with it.

Index:
  Fight       what one world keeps: whether the player is in a fight and its last blow
  on_attack   an attack request that names a monster starts the fight
  tick        a second: the fight goes on while the player attacks, and ends after it
"""
import time

import spells
import world

IN_FIGHT = 14409
# A real server keeps a fight's condition for a while after the last blow; the demo's is short.
AFTERMATH_SECONDS = 5


class Fight:
    def __init__(self):
        self.fighting = False
        self.last_blow = 0.0


def fight(demo):
    if not hasattr(demo, "fight"):
        demo.fight = Fight()
    return demo.fight


def _attacking_a_monster(demo):
    target = demo.creatures.get(demo.attack)
    return target is not None and target.flags & world.FLAG_MONSTER and not target.flags & world.FLAG_NPC


def conditions_message(demo):
    conditions = [IN_FIGHT] if fight(demo).fighting else []
    return spells.buffs_message(conditions, int(time.monotonic() - demo.entered))


def on_attack(demo):
    """After an attack request: a monster attacked starts the fight, or goes on with it."""
    state = fight(demo)
    if not _attacking_a_monster(demo):
        return []
    state.last_blow = time.monotonic()
    if state.fighting:
        return []
    state.fighting = True
    return [conditions_message(demo)]


def tick(demo):
    """A second of the world: blows are exchanged while the player attacks a monster; the
    condition ends AFTERMATH_SECONDS after the last one."""
    state = fight(demo)
    if not state.fighting:
        return []
    now = time.monotonic()
    if _attacking_a_monster(demo):
        state.last_blow = now
        return []
    if now - state.last_blow < AFTERMATH_SECONDS:
        return []
    state.fighting = False
    return [conditions_message(demo)]


def state(demo):
    """What tests read."""
    return {"fighting": fight(demo).fighting}
