"""What the demo world answers to the window requests, as a game server answers them: the list of
open channels for the open-channel dialog (server opcode 28) and the dungeon window closed once a
dungeon is chosen (97, kind 1). The guild's requests are guild.py's.

ACTIONS maps a request name to a function of (world, fields) that returns the reply payloads.
"""
from world import Writer

CHANNEL_LIST = 28
DUNGEON_ENTRY = 97
DUNGEON_CLOSED = 1

# The public channels a player may open.
CHANNELS = ["Trade", "Help", "Game Chat"]


def channel_list(names):
    w = Writer(CHANNEL_LIST).u8(len(names))
    for name in names:
        w.string(name)
    return w.bytes()


ACTIONS = {
    "ChannelListRequest": lambda w, f: [channel_list(CHANNELS)],
    "DungeonSelect": lambda w, f: [bytes([DUNGEON_ENTRY, DUNGEON_CLOSED])],
}
