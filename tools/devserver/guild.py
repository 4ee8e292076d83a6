"""The demo world's guilds, as a game server keeps them.

The player starts in no guild: the guild window request (client opcode 55) answers the guilds one may
join (server opcode 58), "Ferrymen" among them, which has invited the player. Founding a guild
(guild request 56, sub-command 4) makes the player its leader; the ferry's crew joins at once, so the
new guild has members of several ranks, online and offline, one invitation still open, a war another
guild has declared and one under way. Joining "Ferrymen" (5) makes the player a plain member of a
guild like it. Every guild request is answered as a server answers it: when it changed the guild, the
whole guild again (server opcode 56), and in every case the acknowledgement (57) that lets the
client's buttons act again. The server checks each request against the player's rank.

Index:
  Guild          one guild: ranks, members, wars, the player's member id
  guild_message  server opcode 56 for the player
  ACTIONS        request name -> answer
"""
from world import Writer

GUILD = 56
GUILD_ACTION_DONE = 57
GUILD_LIST = 58
MEMBER, VICE_LEADER, LEADER = 0, 1, 2
NOT_ACCEPTED = "Not accepted"
# What one message can carry.
MAX_ENTRIES = 255
# Guilds a player without a guild is offered: id, name; the first has invited the player.
OPEN_GUILDS = [(1, "Ferrymen"), (2, "Rivermen")]
# The crew every demo guild starts with: name, title, rank id (0: invited, not yet joined).
CREW = [("Grimbold", "Quartermaster", 2), ("Maelis", "", 3), ("Wren", "Lookout", 3), ("Tobin", "", 0)]
# Far from the ids the world gives creatures, the player among them.
FIRST_MEMBER_ID = 0x20000001


class Guild:
    def __init__(self, name, player_id, player_name, player_rank):
        self.name = name
        self.message = "Meet at the pond at dusk."
        # id -> [permission, order, name], kept in the order made
        self.ranks = {1: [LEADER, 0, "Leader"], 2: [VICE_LEADER, 1, "Helmsman"], 3: [MEMBER, 2, "Rower"]}
        self.next_rank = 4
        self.player_id = player_id
        # id -> [rank id, name, title]
        self.members = {player_id: [player_rank, player_name, "Founder" if player_rank == 1 else ""]}
        for offset, (crew, title, rank) in enumerate(CREW):
            self.members[FIRST_MEMBER_ID + offset] = [rank, crew, title]
        self.next_member = FIRST_MEMBER_ID + len(CREW)
        # id -> [title, status, loyalty, loss fee]
        self.wars = {1: ["Rivermen declared war on us", NOT_ACCEPTED + " (7 days)", True, 500],
                     2: ["War with the Owls", "Under way, 3 days left", False, 1200]}
        self.next_war = 3

    def permission(self):
        rank = self.ranks.get(self.members[self.player_id][0])
        return rank[0] if rank else MEMBER

    def order_of(self, member_id):
        rank = self.ranks.get(self.members[member_id][0])
        return rank[1] if rank else 1000


def guild_message(guild):
    w = Writer(GUILD).string(guild.name).string(guild.message).u8(guild.permission())
    w.u8(len(guild.ranks))
    for rank_id, (permission, order, name) in guild.ranks.items():
        w.u32(rank_id).u8(permission).u8(order).string(name)
    w.u8(len(guild.members))
    for member_id, (rank_id, name, title) in guild.members.items():
        w.u32(member_id).u32(rank_id).string(name).string(title)
    w.u8(len(guild.wars))
    for war_id, (title, status, loyalty, fee) in guild.wars.items():
        w.u32(war_id).string(title).string(status).u8(1 if loyalty else 0).u32(fee)
    return w.bytes()


def guild_list_message():
    w = Writer(GUILD_LIST).u8(len(OPEN_GUILDS))
    for guild_id, name in OPEN_GUILDS:
        w.u32(guild_id).string(name)
    return w.bytes()


def _guild(demo):
    return getattr(demo, "guild", None)


def _answer(demo, changed):
    """The guild again when the request changed it, then the acknowledgement."""
    guild = _guild(demo)
    return ([guild_message(guild)] if changed and guild else []) + [bytes([GUILD_ACTION_DONE])]


def _needs(permission, change):
    """A request the player's rank must allow; nothing changes and only the acknowledgement
    comes otherwise."""
    def act(demo, fields):
        guild = _guild(demo)
        if guild is None or guild.permission() < permission:
            return _answer(demo, False)
        return _answer(demo, change(guild, fields) is not False)
    return act


def window(demo, fields):
    guild = _guild(demo)
    return [guild_message(guild) if guild else guild_list_message()]


def create(demo, fields):
    name = (fields.get("name") or "").strip()
    if _guild(demo) is not None or not name or any(name.lower() == known.lower() for _, known in OPEN_GUILDS):
        return _answer(demo, False)
    demo.guild = Guild(name[:30], demo.player.id, demo.player.name, 1)
    return _answer(demo, True)


def join(demo, fields):
    if _guild(demo) is not None or fields.get("guild") != OPEN_GUILDS[0][0]:
        return _answer(demo, False)
    demo.guild = Guild(OPEN_GUILDS[0][1], demo.player.id, demo.player.name, 3)
    # The leader's seat is someone else's in a guild one joins.
    demo.guild.members[FIRST_MEMBER_ID][0] = 1
    return _answer(demo, True)


def set_message(guild, fields):
    guild.message = (fields.get("text") or "")[:255]


def invite(guild, fields):
    name = (fields.get("name") or "").strip()
    if not name or len(guild.members) >= MAX_ENTRIES or any(m[1].lower() == name.lower()
                                                          for m in guild.members.values()):
        return False
    guild.members[guild.next_member] = [0, name[:30], ""]
    guild.next_member += 1


def kick(demo, fields):
    """Kicking one's own member id is leaving; others only below one's own rank."""
    guild = _guild(demo)
    member = fields.get("member")
    if guild is None or member not in guild.members:
        return _answer(demo, False)
    if member == guild.player_id:
        demo.guild = None
        return [bytes([GUILD_ACTION_DONE]), guild_list_message()]
    if guild.permission() < VICE_LEADER or guild.order_of(member) <= guild.order_of(guild.player_id):
        return _answer(demo, False)
    del guild.members[member]
    return _answer(demo, True)


def set_title(guild, fields):
    member = guild.members.get(fields.get("member"))
    if member is None:
        return False
    member[2] = (fields.get("title") or "")[:30]
    if fields.get("rank") in guild.ranks:
        member[0] = fields["rank"]


def create_rank(guild, fields):
    if len(guild.ranks) >= MAX_ENTRIES or fields.get("permission") not in (MEMBER, VICE_LEADER, LEADER):
        return False
    order = max((rank[1] for rank in guild.ranks.values()), default=-1) + 1
    guild.ranks[guild.next_rank] = [fields["permission"], min(order, 254), (fields.get("rank") or "")[:30]]
    guild.next_rank += 1


def remove_rank(guild, fields):
    rank_id = fields.get("rank")
    if rank_id not in guild.ranks or any(m[0] == rank_id for m in guild.members.values()):
        return False
    del guild.ranks[rank_id]


def move_rank(guild, fields):
    """Swaps the rank's order with its neighbour's; the step travels as a byte, 255 for up."""
    rank = guild.ranks.get(fields.get("member"))
    step = -1 if fields.get("step") == 255 else 1
    if rank is None:
        return False
    ordered = sorted(guild.ranks.values(), key=lambda r: r[1])
    place = ordered.index(rank) + step
    if not 0 <= place < len(ordered):
        return False
    neighbour = ordered[place]
    rank[1], neighbour[1] = neighbour[1], rank[1]


def declare_war(guild, fields):
    opponent = (fields.get("guild") or "").strip()
    if not opponent or len(guild.wars) >= MAX_ENTRIES:
        return False
    days = fields.get("days") or 0
    guild.wars[guild.next_war] = [f"We declared war on {opponent[:30]}", f"Waiting for an answer ({days} days)",
                                  bool(fields.get("loyalty")), fields.get("fee") or 0]
    guild.next_war += 1


def accept_war(guild, fields):
    war = guild.wars.get(fields.get("war"))
    if war is None or not war[1].startswith(NOT_ACCEPTED):
        return False
    war[1] = "Under way"


def end_war(guild, fields):
    if guild.wars.pop(fields.get("war"), None) is None:
        return False


ACTIONS = {
    "GuildWindowRequest": window,
    "GuildCreate": create,
    "GuildJoin": join,
    "GuildKick": kick,
    "GuildSub1": _needs(LEADER, set_message),
    "GuildInvite": _needs(VICE_LEADER, invite),
    "GuildSetTitle": _needs(VICE_LEADER, set_title),
    "GuildSub10": _needs(LEADER, create_rank),
    "GuildSub11": _needs(LEADER, remove_rank),
    "GuildChangeRank": _needs(LEADER, move_rank),
    "GuildDeclareWar": _needs(LEADER, declare_war),
    "GuildAcceptWar": _needs(LEADER, accept_war),
    "GuildEndWar": _needs(LEADER, end_war),
}
