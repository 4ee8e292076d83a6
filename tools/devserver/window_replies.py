"""What the demo world answers to the window requests, as a game server answers them: the list of
open channels for the open-channel dialog (server opcode 28). The dungeon's choice is answered by the
crafting row (crafting.py), the guild's requests by guild.py.

ACTIONS maps a request name to a function of (world, fields) that returns the reply payloads.
"""
from world import Writer

CHANNEL_LIST = 28

# The public channels a player may open.
CHANNELS = ["Trade", "Help", "Game Chat"]


def channel_list(names):
    w = Writer(CHANNEL_LIST).u8(len(names))
    for name in names:
        w.string(name)
    return w.bytes()


ACTIONS = {
    "ChannelListRequest": lambda w, f: [channel_list(CHANNELS)],
}
