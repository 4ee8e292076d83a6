"""The player's social life in the demo world: the people window's list (one friend online, one
offline, a guild mate), on demand a party invitation from the ferryman's companion, and the party that a
"#join" of that invitation forms (the companion leading, the player second).

Index:
  messages          friends_message, party_invite_message, party_message
  entry_messages    what the player is sent of these on entering the world
  on_talk           the party formed by "#join" with the inviter's name in "Main"
  ACTIONS           the game masters' online list, sent in two parts, on request
"""
from world import Writer

FRIENDS = 24
PARTY = 27
PARTY_INVITE = 70
ONLINE_LIST = 64
PARTY_STATE = 0
ALLIES, FOES, GUILD = 0, 1, 2
COMPANION = "Wren"
# A guild member of the player's, online, whom the staff desk knows too.
GUILD_MATE = "Grimbold"
GUILD_MATE_LEVEL = 31
# (name, online, group) of the people window, as the server keeps them.
PEOPLE = [("Maelis", False, ALLIES), (COMPANION, True, ALLIES), (GUILD_MATE, True, GUILD)]
# Member icons and the companion's level, health and mana.
LEADER_ICON = 12646
MEMBER_ICON = 1390
COMPANION_LEVEL = 14
# (name, level, idle seconds, online minutes) of the characters online besides the player, whose
# row comes first; the list goes out as a first part of ONLINE_FIRST_PART rows and one that appends.
ONLINE = [(COMPANION, COMPANION_LEVEL, 300, 95), (GUILD_MATE, GUILD_MATE_LEVEL, 12, 310)]
# The player's idle seconds and online minutes.
PLAYER_ONLINE = (0, 42)
ONLINE_FIRST_PART = 2


def friends_message(people, clear=True):
    """Server opcode 24: count, clear flag, then name, online flag and group per entry."""
    w = Writer(FRIENDS).u16(len(people)).u8(1 if clear else 0)
    for name, online, group in people:
        w.string(name).u8(1 if online else 0).u8(group)
    return w.bytes()


def party_invite_message(inviter):
    """Server opcode 70: the inviter's name and an unused number."""
    return Writer(PARTY_INVITE).string(inviter).u16(0).bytes()


def party_message(sharing, size, on, bonus, members):
    """Server opcode 27, mode 0: the sharing figures, then per member icon, name, level, health
    and mana percent and position."""
    w = Writer(PARTY).u8(PARTY_STATE).u8(sharing).u8(size).u8(1 if on else 0).float(bonus).u8(len(members))
    for icon, name, level, health, mana, x, y, z in members:
        w.u16(icon).string(name).u16(level).u8(health).u8(mana).u16(x).u16(y).u8(z)
    return w.bytes()


def entry_messages(demo, invite=False):
    """The people window's list, and the companion's invitation when asked for."""
    return [friends_message(PEOPLE)] + ([party_invite_message(COMPANION)] if invite else [])


def on_talk(demo, fields):
    """The party the companion leads once the player joins it with "#join Wren" in "Main"."""
    if fields.get("channel") != "Main" or fields.get("text", "").strip() != "#join " + COMPANION:
        return []
    player = demo.player
    members = [(LEADER_ICON, COMPANION, COMPANION_LEVEL, 100, 80, player.x + 1, player.y, player.z),
               (MEMBER_ICON, player.name, player.level, 100, 100, player.x, player.y, player.z)]
    return [party_message(2, 2, True, 1.2, members)]


def online_list_message(rows, first=True):
    """Server opcode 64: first-part flag, row count, then name, level, idle seconds and online
    minutes per row; a part without the flag appends to the rows shown."""
    w = Writer(ONLINE_LIST).u8(1 if first else 0).u16(len(rows))
    for name, level, idle, minutes in rows:
        w.string(name).u16(level).u32(idle).u32(minutes)
    return w.bytes()


def online_list(demo):
    """The characters online, the player first, as a first part and a part that appends."""
    rows = [(demo.player.name, demo.player.level, *PLAYER_ONLINE)] + ONLINE
    return [online_list_message(rows[:ONLINE_FIRST_PART]), online_list_message(rows[ONLINE_FIRST_PART:], first=False)]


ACTIONS = {"OnlineListRequest": lambda w, f: online_list(w)}
