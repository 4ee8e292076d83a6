"""What the demo world answers to the window requests, as a game server answers them: the list of
open channels for the open-channel dialog (server opcode 28) and the guild's acknowledgement of every
guild management request (57). The dungeon's choice is answered by the crafting row (crafting.py).

ACTIONS maps a request name to a function of (world, fields) that returns the reply payloads.
"""
from world import Writer

CHANNEL_LIST = 28
GUILD_ACTION_DONE = 57

# The public channels a player may open.
CHANNELS = ["Trade", "Help", "Game Chat"]

GUILD_REQUESTS = ["GuildSub1", "GuildInvite", "GuildKick", "GuildCreate", "GuildJoin", "GuildSetTitle",
                  "GuildDeclareWar", "GuildAcceptWar", "GuildEndWar", "GuildSub10", "GuildSub11",
                  "GuildChangeRank"]


def channel_list(names):
    w = Writer(CHANNEL_LIST).u8(len(names))
    for name in names:
        w.string(name)
    return w.bytes()


ACTIONS = {
    "ChannelListRequest": lambda w, f: [channel_list(CHANNELS)],
}
ACTIONS.update({name: (lambda w, f: [bytes([GUILD_ACTION_DONE])]) for name in GUILD_REQUESTS})
