"""The client requests of windows, social functions, the economy and services: their layouts,
read into named fields for the request log. No replies yet.

Index:
  Layouts       LIST, POSITION, OPTIONAL; SUB (opcodes led by a sub-command byte)
  REQUESTS      client opcode -> (name, layout), or SUB with sub-command -> (name, layout)
  decode        one request's name and fields

A position (at most one a request) becomes the fields x, y and z. A list keeps at most LOGGED_ENTRIES entries, and its
"<field>_count" tells how many the request announced; reading stops at the end of the request.
"""

# Field kinds beyond the reader's own (u8, u16, u32, float, string).
POSITION = "position"
# ("list", count kind, layout of one entry)
LIST = "list"
# A u16 present only when bytes are left.
OPTIONAL_U16 = "optional_u16"
# Marks an opcode whose first byte is a sub-command.
SUB = "sub"

# List entries kept in a log entry.
LOGGED_ENTRIES = 64

NAME_ONLY = [("name", "string")]
NAME_AND_BYTE = [("name", "string"), ("kind", "u8")]

REQUESTS = {
    12: ("SetOutfit", [("look", "u16"), ("second", "u16"), ("third", "u16"), ("colour1", "u8"),
                       ("colour2", "u8"), ("variant", "u8"), ("colour3", "u8"), ("colour4", "u8"),
                       ("colour5", "u8"), ("layers", "u8")]),
    20: (SUB, {
        0: ("NpcTrade", [("item", "u16"), ("amount", "u32"), ("flag", "u8")]),
        1: ("ShopTradeSell", [("item", "u16"), ("price", "u32"), ("count", "u16"),
                              ("ids", (LIST, "u16", [("id", "u32")]))]),
        2: ("ShopTradeSellTotal", [("item", "u16"), ("price", "u32"), ("count", "u16"), ("total", "u16")]),
    }),
    23: ("AddFriend", NAME_AND_BYTE),
    24: ("RemoveFriend", NAME_AND_BYTE),
    # Action 2 hands the party leadership to the named member.
    27: ("PartyAction", [("name", "string"), ("action", "u8")]),
    29: ("BanStatusRequest", NAME_ONLY),
    30: ("BanishPlayer", [("name", "string"), ("days", "u16"), ("comment", "string"), ("warning", "u8"),
                          ("rule", "string")]),
    31: ("TradeAction", [("action", "u8"), ("index", OPTIONAL_U16)]),
    32: ("Report", [("text", "string")]),
    33: ("ShopSelect", [("offer", "u32"), ("flag", "u8")]),
    34: ("ActionWindowRequest", []),
    36: ("Unban", NAME_ONLY),
    37: ("HouseSettings", [("house", POSITION),
                           ("invited", (LIST, "u8", [("name", "string"), ("sub_owner", "u8")])),
                           ("permissions", (LIST, "u8", [("name", "string"), ("bits", "u8")]))]),
    38: ("HouseBid", [("house", "u32"), ("bid", "u32")]),
    40: ("QuestLogRequest", []),
    41: ("SummonMonster", NAME_ONLY),
    42: ("MarketOpcode42", []),
    43: (SUB, {
        0: ("MarketSellOffer", [("offer", "u32"), ("item", "u16"), ("amount", "u32"), ("flag", "u8"),
                                ("place", POSITION)]),
        1: ("MarketBuyOffer", [("offer", "u32"), ("item", "u16"), ("amount", "u32")]),
    }),
    44: (SUB, {
        0: ("MarketTradeSub0", [("item", "u16"), ("price", "float"), ("amount", "u32"), ("tier", "u8")]),
        1: ("MarketTradeSub1", [("item", "u16"), ("price", "float"), ("amount", "u32"), ("place", POSITION)]),
    }),
    45: ("MarketOpcode45", [("value", "u32"), ("text", "string")]),
    46: ("MarketOpcode46", [("offer", "u32")]),
    47: ("HouseAbandon", []),
    48: ("HouseAddPerson", [("name", "string"), ("value", "u32")]),
    49: ("SpellLibraryRequest", []),
    50: ("Opcode50", []),
    51: ("TalentPoints", [("talents", (LIST, "u8", [("points", "u16")]))]),
    52: ("TalentsReset", []),
    53: ("ShopListOpcode53", [("value", "u32")]),
    54: ("HouseRemovePerson", [("id", "u32")]),
    55: ("GuildWindowRequest", []),
    56: (SUB, {
        1: ("GuildSub1", [("text", "string")]),
        2: ("GuildInvite", NAME_ONLY),
        3: ("GuildKick", [("member", "u32")]),
        4: ("GuildCreate", NAME_ONLY),
        5: ("GuildJoin", [("guild", "u32")]),
        6: ("GuildSetTitle", [("member", "u32"), ("title", "string"), ("rank", "u32")]),
        7: ("GuildDeclareWar", [("guild", "string"), ("days", "u32"), ("fee", "u32"), ("loyalty", "u8")]),
        8: ("GuildAcceptWar", [("war", "u32")]),
        9: ("GuildEndWar", [("war", "u32")]),
        10: ("GuildSub10", [("permission", "u8"), ("rank", "string")]),
        11: ("GuildSub11", [("rank", "u32")]),
        12: ("GuildChangeRank", [("member", "u32"), ("step", "u8")]),
    }),
    57: (SUB, {
        0: ("BrewPotion", [("size", "u8"), ("recipe", "u8"), ("amount", "u16")]),
        1: ("BrewingCollect", []),
    }),
    58: ("OnlineListRequest", []),
    59: ("PremiumShopRequest", []),
    60: ("PremiumShopBuy", [("offer", "u32")]),
    75: ("LibraryOpcode75", [("count", "u16")]),
    80: ("DataRequest", [("kind", "u8"), ("argument", "u8")]),
    81: ("LibraryOpcode81", [("monster", "string"), ("kind", "u8"), ("currency", "u16"), ("duration", "u8"),
                             ("button", "u8")]),
    82: (SUB, {0: ("PetShopSelect", NAME_ONLY), **{command: ("PetCommand", []) for command in range(1, 6)}}),
    83: (SUB, {
        0: ("ItemUpgrade", [("item", "u16"), ("place", POSITION), ("locks", (LIST, "u8", [("lock", "u8")]))]),
        1: ("ItemUpgradeSub1", []),
        2: ("ItemUpgradeSub2", []),
    }),
    85: ("MinimapMarker", [("areas", (LIST, "u16", [("x", "u8"), ("y", "u8"), ("floor", "u8")]))]),
    86: ("DetailsRequest", [("id", "u16")]),
    89: ("DungeonSelect", [("choice", "u8")]),
    90: ("StatusOpcode90", []),
    91: (SUB, {
        0: ("HuntAnalyzerStart", []),
        1: ("HuntAnalyzerReset", []),
        2: ("PartyAnalyzerStart", []),
        3: ("PartyAnalyzerReset", []),
    }),
    93: ("HouseLock", [("state", "u8")]),
    94: ("BookText", [("item", "u16"), ("book", POSITION), ("text", "string")]),
}


def _read_fields(reader, layout, fields):
    for field, kind in layout:
        if kind == POSITION:
            for axis, size in (("x", "u16"), ("y", "u16"), ("z", "u8")):
                fields[axis] = reader.read(size)
        elif kind == OPTIONAL_U16:
            fields[field] = reader.read("u16") if reader.pos < len(reader.data) else None
        elif isinstance(kind, tuple):
            _, count_kind, entry_layout = kind
            count = reader.read(count_kind) or 0
            fields[f"{field}_count"] = count
            entries = []
            for _ in range(count):
                entry = {}
                _read_fields(reader, entry_layout, entry)
                if reader.truncated:
                    break
                if len(entries) < LOGGED_ENTRIES:
                    entries.append(entry[entry_layout[0][0]] if len(entry_layout) == 1 else entry)
            fields[field] = entries
        else:
            fields[field] = reader.read(kind)


def decode(opcode, reader):
    """(name, fields) of a request of REQUESTS, its opcode already read. An unknown sub-command
    gives no name."""
    name, layout = REQUESTS[opcode]
    fields = {}
    if name == SUB:
        command = reader.read("u8")
        fields["command"] = command
        if command not in layout:
            return None, fields
        name, layout = layout[command]
    _read_fields(reader, layout, fields)
    return name, fields
