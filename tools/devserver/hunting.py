"""The hunt analyzer of the demo world, as a game server keeps it: a hunt session starts when the
player first attacks the rat (or asks for one), and while the player fights the rat every second
brings experience and damage, and every few seconds a kill with its loot and the supplies used.
The client is sent the whole session when it starts, restarts or ends, and single updates in
between (server opcode 99).

Index:
  Series, Hunt      the measured quantities and the session, minute by minute
  session_message   sub-command 0: the whole hunt session
  update_message    sub-command 1: one update
  on_attack, tick   the fight with the rat; the first rat of a session brings two reward pages
  ACTIONS           the analyzer requests (client opcode 91): start or restart, end
"""
import time

from world import APPLE, COINS, FLOWERS, SWORD, Writer

ANALYZER = 99
HUNT_SESSION, HUNT_UPDATE = 0, 1
LOOT, SUPPLIES, EXPERIENCE, DAMAGE, HEALING, KILL, LOOTED_ITEM = range(7)
RAT_ID = 0x20000001
RAT = "Rat"
MINUTES = 60
# Each second of the fight; a kill every KILL_SECONDS, supplies every SUPPLY_SECONDS.
EXPERIENCE_PER_SECOND, DAMAGE_PER_SECOND = 12, 30
KILL_SECONDS, LOOT_GOLD, LOOT_COINS = 3, 15, 3
SUPPLY_SECONDS, SUPPLY_GOLD = 5, 4
# The first rat of a session brings a reward (server opcode 71) of two pages.
LOOT_DIALOG = 71
REWARD_PAGES = [
    ("Rat Hunter", "The meadow thanks you:", [(COINS, 25, "25 gold coins"), (APPLE, 3, "3 apples"),
                                              (SWORD, 1, "a short sword"), (FLOWERS, 1, "flowers"),
                                              (APPLE, 1, "an apple")]),
    ("", "", [(COINS, 5, "5 gold coins")]),
]


class Series:
    """One measured quantity: its total and the amounts of the last hour, the current minute
    first."""

    def __init__(self, now):
        self.total = 0
        self.minute = int(now) // 60
        self.per_minute = [0] * MINUTES

    def add(self, value, now):
        minute = int(now) // 60
        moved = min(minute - self.minute, MINUTES)
        if moved > 0:
            self.per_minute = [0] * moved + self.per_minute[:MINUTES - moved]
            self.minute = minute
        self.total += value
        self.per_minute[0] += value

    def write(self, w):
        w.u8(1).varint(self.total).varint(self.minute).u8(MINUTES)
        for amount in self.per_minute:
            w.varint(amount)


class Hunt:
    """A hunt session: start and end (0 while it runs) in Unix seconds, five series, the monsters
    killed and the items looted."""

    def __init__(self, now):
        self.start = int(now)
        self.end = 0
        self.series = {kind: Series(now) for kind in (EXPERIENCE, DAMAGE, HEALING, LOOT, SUPPLIES)}
        self.monsters = {}
        self.items = {}
        self.seconds = 0


def session_message(hunt):
    w = Writer(ANALYZER).u8(HUNT_SESSION).varint(hunt.start).varint(hunt.end)
    for kind in (EXPERIENCE, DAMAGE, HEALING, LOOT, SUPPLIES):
        hunt.series[kind].write(w)
    w.varint(len(hunt.monsters))
    for name, count in hunt.monsters.items():
        w.string(name).varint(count)
    w.varint(len(hunt.items))
    for item, count in hunt.items.items():
        w.u16(item).varint(count)
    return w.bytes()


def update_message(kind, value, item=0, name=""):
    return Writer(ANALYZER).u8(HUNT_UPDATE).u8(kind).varint(value).varint(item).string(name).bytes()


def _hunt(demo):
    return getattr(demo, "hunt", None)


def _start(demo):
    demo.hunt = Hunt(time.time())
    return [session_message(demo.hunt)]


def on_attack(demo):
    """The first attack on the rat starts a session."""
    if demo.attack == RAT_ID and _hunt(demo) is None:
        return _start(demo)
    return []


def _record(hunt, kind, value, now, item=0, name=""):
    if kind == KILL:
        hunt.monsters[name] = hunt.monsters.get(name, 0) + 1
    elif kind == LOOTED_ITEM:
        hunt.items[item] = hunt.items.get(item, 0) + value
    else:
        hunt.series[kind].add(value, now)
    return update_message(kind, value, item, name)


def reward_messages():
    """Title, text and the rewards, each an item id, a count and its hover text; the second page
    leaves title and text empty."""
    payloads = []
    for title, text, rewards in REWARD_PAGES:
        w = Writer(LOOT_DIALOG).string(title).string(text).u8(len(rewards))
        for item, count, hover in rewards:
            w.u32(item).u16(count).string(hover)
        payloads.append(w.bytes())
    return payloads


def tick(demo):
    """A second of the fight with the rat, while a session runs."""
    hunt = _hunt(demo)
    if hunt is None or hunt.end or demo.attack != RAT_ID:
        return []
    now = time.time()
    hunt.seconds += 1
    payloads = [_record(hunt, EXPERIENCE, EXPERIENCE_PER_SECOND, now), _record(hunt, DAMAGE, DAMAGE_PER_SECOND, now)]
    if hunt.seconds % KILL_SECONDS == 0:
        payloads += [_record(hunt, KILL, 1, now, name=RAT), _record(hunt, LOOT, LOOT_GOLD, now),
                     _record(hunt, LOOTED_ITEM, LOOT_COINS, now, item=COINS)]
        if hunt.seconds == KILL_SECONDS:
            payloads += reward_messages()
    if hunt.seconds % SUPPLY_SECONDS == 0:
        payloads.append(_record(hunt, SUPPLIES, SUPPLY_GOLD, now))
    return payloads


def _end(demo):
    hunt = _hunt(demo)
    if hunt is None or hunt.end:
        return []
    hunt.end = int(time.time())
    return [session_message(hunt)]


ACTIONS = {
    "HuntAnalyzerStart": lambda w, f: _start(w),
    "HuntAnalyzerReset": lambda w, f: _end(w),
}
