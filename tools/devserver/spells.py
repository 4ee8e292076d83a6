"""The demo character's spells, as a game server offers them to the action bar.

Written from the protocol's description of these messages:
  action_list_message   opcode 38: the spells the character knows (the answer to request 34)
  hotkey_messages       opcode 73: the spells the server puts on the action bar's first bar
  cast_replies          opcode 53: the cooldown of a cast spell and the global cooldown after it
  buffs_message         opcode 26: the player's conditions (none but in a fight, fight.py) and
                        two buffs that run out at different times

ACTIONS maps a request name to a function of (world, fields) that returns the reply payloads.
"""
from world import Writer

ACTION_LIST, HOTKEY, COOLDOWN, BUFFS = 38, 73, 53, 26
# Ends the action list; the window opens unless the client asked quietly.
LIST_OPENS = 0xFFFF
SUPPORT, OFFENSIVE = 0, 1
# The global cooldown's id and length after every cast.
GLOBAL_COOLDOWN, GLOBAL_SECONDS = 0, 1

# id: (name, mana cost, magic level, cooldown seconds, list, premium, description, aim, target)
SPELLS = {
    1431: ("Strike", 10, 1, 3, OFFENSIVE, False, "Hits the creature you attack.", False, False),
    2422: ("Fire Wave", 40, 8, 6, OFFENSIVE, True, "A wave of fire in front of you.", True, False),
    1418: ("Heal", 20, 1, 5, SUPPORT, False, "Heals you or a friend.", False, True),
}
# The first bar's slots the server fills: F1 casts Strike, F3 Fire Wave.
HOTKEYS = [(0, 0, 1431), (0, 2, 2422)]


# id: (name, seconds run, seconds in all, kind (its colour), icon (0: the id's own))
BUFFS_ON_ENTRY = {
    18: ("Swiftness", 0, 600, 4, 0),
    9: ("Might", 0, 90, 8, 0),
}


def buffs_message(conditions=(), seconds=0):
    """The conditions, then the buffs that still run `seconds` after the entry, each with the
    time it has run and the time it lasts: the message replaces all the client has of both."""
    w = Writer(BUFFS).u8(len(conditions))
    for condition in conditions:
        w.u16(condition)
    running = {buff_id: (name, elapsed + seconds, duration, kind, icon)
               for buff_id, (name, elapsed, duration, kind, icon) in BUFFS_ON_ENTRY.items()
               if elapsed + seconds < duration}
    w.u8(len(running))
    for buff_id, (name, elapsed, duration, kind, icon) in running.items():
        w.u8(buff_id).string(name).u32(elapsed).u32(duration).u8(kind).u16(icon)
    return w.bytes()


def action_list_message():
    """Clears the client's lists, then every spell, then the end that opens the window."""
    w = Writer(ACTION_LIST).u8(1)
    for spell_id, (name, mana, level, cooldown, which, premium, description, aim, target) in SPELLS.items():
        w.u16(spell_id).string(name).u16(mana).u8(level).u16(cooldown).u8(which).u8(premium)
        w.string(description).u8(aim).u8(target)
    return w.u16(LIST_OPENS).bytes()


def hotkey_messages():
    """One message per slot, none overwriting what the player put there."""
    return [Writer(HOTKEY).u8(bar).u8(slot).u16(spell_id).u8(0).bytes() for bar, slot, spell_id in HOTKEYS]


def cast_replies(spell_id):
    """A known spell cools down for its seconds, and every cast starts the global cooldown."""
    replies = []
    if spell_id in SPELLS:
        replies.append(Writer(COOLDOWN).u32(spell_id).u16(SPELLS[spell_id][3]).bytes())
    replies.append(Writer(COOLDOWN).u32(GLOBAL_COOLDOWN).u16(GLOBAL_SECONDS).bytes())
    return replies


ACTIONS = {
    "ActionWindowRequest": lambda w, f: [action_list_message()],
    "CastSpell": lambda w, f: cast_replies(f["spell"]),
}
