"""Every server message by name, with plausible contents from the demo world: what a test asks the
server to send on demand (control "message" of game.py).

Written from the protocol's description of the server messages, one builder per message and per
form of the messages that come in several (a sub-command or mode byte). A builder takes the demo
world of the connection (a fresh one before the player entered it) and answers the payload; it
reads the world but never changes it, so that a message sent on demand leaves the world's own
answers as they were.

Index:
  Records       series and sessions of the analyzers, a dungeon entry, a person, a spell cursor
  MESSAGES      name -> (opcode, builder), in an order a server could send them in a session;
                the two messages that end the session (ServerMessage, Disconnect) come last
"""
import chat
import crafting
import economy
import minimap
import social
import spells
import staff
import talents
import window_replies
import world
from world import Writer

# The payloads of several messages start with the same constants as the client requests do.
COUNT_DETAIL, TIER_DETAIL = 0x01, 0x10
LIST_END = 0xFFFF
# Text kinds of animated texts and chat lines.
RED_TEXT, TALK = 1, 1
# The item the enchanting window counts its upgrades in, and a log book the world has no type for.
UPGRADE_STONE, LOG_BOOK = 12473, 3150
# A screen effect that shows a line of text over the map.
TEXT_OVERLAY = 2
# The GUI id of the first container window (the chest's), where the tutorial overlay points.
CHEST_WINDOW = 20000
# Unix seconds of a hunt that began an hour before the minute it reports.
HUNT_START, HUNT_MINUTE = 1_797_000_000, 1_797_000_000 // 60 + 60


def _rat(demo):
    return demo.creatures[0x20000001]


def _wolf(demo):
    return demo.creatures[0x20000002]


def _beside_player(demo, dx=1, dy=0):
    p = demo.player
    return p.x + dx, p.y + dy, p.z


# --- Records ----------------------------------------------------------------------------------


def _series(w, total, per_minute):
    """A measured quantity of an analyzer: present, total, minute, the per-minute amounts."""
    w.u8(1).varint(total).varint(HUNT_MINUTE).u8(len(per_minute))
    for amount in per_minute:
        w.varint(amount)
    return w


def _empty_series(w):
    return w.u8(0)


def hunt_session(w):
    """Start, end (running), experience, damage, healing, loot and supplies; the monsters killed and
    the items looted."""
    w.varint(HUNT_START).varint(0)
    _series(w, 1250, [40, 35, 30])
    _series(w, 3400, [120, 90])
    _series(w, 600, [15])
    _series(w, 180, [12, 8])
    _series(w, 45, [3])
    w.varint(2).string("Rat").varint(14).string("Wolf").varint(3)
    return w.varint(1).u16(world.COINS).varint(75)


def party_session(w):
    """Start, end, the party's loot and supplies, then each member's loot, supplies, damage and
    healing."""
    w.varint(HUNT_START).varint(0)
    _series(w, 300, [20])
    _series(w, 90, [6])
    w.u8(2)
    for name, loot, damage in ((social.COMPANION, 180, 2100), ("Aldric", 120, 1700)):
        w.string(name)
        _series(w, loot, [loot // 10])
        _series(w, loot // 3, [loot // 30])
        _series(w, damage, [damage // 10])
        _empty_series(w)
    return w


def analyzer_update(w, kind, value, item_id, name):
    return w.u8(kind).varint(value).varint(item_id).string(name)


def dungeon_entry(w):
    """Name, a value, six figures, the reward (an item, experience, gold) and three triples."""
    w.string("Flooded Cellar").u8(1)
    for figure in (3, 1, 600, 5, 20, 1800):
        w.u32(figure)
    w.u16(world.SWORD).u32(1_500_000).u32(2_500)
    for first, second, third in ((1, 10, 0), (2, 20, 1), (3, 30, 2)):
        w.u16(first).u8(second).u8(third)
    return w


def person(w, name, text, look, numbers):
    first, second, third, fourth = numbers
    return w.u16(first).u16(second).u8(third).u8(fourth).string(name).string(text).outfit(look)


def spell_cursor_cells():
    """11 rows of 15 cells: a cross around the middle cell."""
    cells = bytearray(11 * 15)
    for row in range(11):
        for column in range(15):
            if row == 5 and 4 <= column <= 10 or column == 7 and 2 <= row <= 8:
                cells[row * 15 + column] = 1
    return bytes(cells)


def _item_with_tier(w, type_id, tier):
    """An item id and details that carry a tier and an attribute record (attack)."""
    w.u16(type_id).varint(TIER_DETAIL).u8(tier)
    return w.u32(world.ATTACK_BIT).u8(0).u32(0).float(7.5 + tier)


# --- Messages ---------------------------------------------------------------------------------


def _stats(demo):
    """Every block of the statistics message, bits 0 to 16."""
    p = demo.player
    w = Writer(20).u32(0x1FFFF)
    w.u16(p.health).u16(40)  # health, mana
    w.u16(p.max_health).u16(60)  # maximums
    w.u16(p.level).u16(0)  # level, bonus level
    w.u64(4200).u8(37)  # experience, percent of the next level
    w.u32(150)  # experience rate in hundredths
    w.u16(3)  # magic level
    w.u8(1).u8(45)  # its bonus and percent
    for level, bonus, percent in world.SKILLS:
        w.u16(level).u8(bonus & 0xFF).u8(percent)
    w.u16(2).u16(0)
    for talent in range(30):
        w.u16(1 if talent < 3 else 0)
    w.u8(1)  # a free talent reset
    w.u8(85).u8(0).u8(50).u32(5400)  # stamina, regenerating, bonus, seconds
    w.u8(2).u8(4).u8(1).u32(86_400)  # class, subclass, premium for a day
    for kind, value in world.COMBAT:
        getattr(w, kind)(value)
    name, look, level, progress = world.PET
    w.u16(look).string(name).u8(1).u8(0).u8(level).u8(progress).u8(4).u8(60).u16(1).u16(14409)
    w.u8(1).u8(20).float(12.5)  # training
    return demo.gold_block(w).bytes()


def _trade_update(demo):
    """Three accept flags; the own offer (12 coins), the partner's (a sword), each list ended."""
    w = Writer(33).u8(1).u8(0).u8(0)
    w.item(world.COINS, 12).u8(0).u16(LIST_END)
    return w.item(world.SWORD).u8(0).u16(LIST_END).bytes()


def _market_items(demo):
    """A first page: the bank balance, then a sell offer with details and a buy offer without."""
    w = Writer(47).u8(1).u64(2_500).u32(2)
    w.u32(11).u8(0).u8(1).float(4.5).string("Maelis").u8(1).u16(world.SWORD).varint(0).u32(1)
    w.u32(12).u8(0).u8(0).float(1.25).string("Wren").u8(0).u16(world.APPLE).u32(20)
    return w.bytes()


def _guild(demo):
    w = Writer(56).string("Ferrymen").string("Meet at the pond at dusk.").u8(2)
    w.u8(2).u32(1).u8(2).u8(0).string("Leader").u32(2).u8(0).u8(1).string("Rower")
    w.u8(2).u32(demo.player.id).u32(1).string(demo.player.name).string("Founder")
    w.u32(0x10000002).u32(2).string("Grimbold").string("")
    return w.u8(1).u32(1).string("Rivermen").string("active").u8(1).u32(500).bytes()


def _brewing(demo):
    """A recipe (two texts, a flag, two values, one key) and the data's own map."""
    w = Writer(61).u8(0).u8(1)
    w.string("Health Potion").string("Heals 50 health.").u8(1).u8(2).u16(world.APPLE).u16(world.FLOWERS)
    w.u8(1).u16(world.APPLE).u32(2)
    return w.u8(1).u16(world.APPLE).u32(3).bytes()


def _premium_shop(demo):
    w = Writer(66).u32(3).u32(12).u32(2_500).u64(5_012).u8(2)
    w.u8(0).u8(1).u32(30).u16(1).string("30 Days of Premium").string("Premium time").string("")
    return w.u8(1).u8(2).u32(0).u16(5).string("Outfit: Ferryman").string("A hooded cape").string("").bytes()


def _bestiary_page(demo):
    """Sub-command 2: one monster and the end of the last page."""
    w = Writer(80).u8(2)
    economy._monster(w, economy.RAT_ID, world.RAT_LOOK, 20, 5, world.APPLE)
    return w.u16(LIST_END).bytes()


def _pets(demo):
    w = Writer(82).u8(2)
    w.string(world.PET[0]).string("A loyal wolf.").outfit(world.WOLF_LOOK).u8(1)
    return w.string("Whiskers").string("A quick rat.").outfit(world.RAT_LOOK).u8(0).bytes()


def _shop_trade_items(demo):
    w = Writer(83).u8(1).u16(2)
    return w.item(world.APPLE, 3).item(world.SWORD).u8(0).bytes()


def _item_upgrade(demo):
    """Sub-command 0: two owned counts, the sword's recipe of two materials."""
    w = Writer(85).u8(0).u8(2).u16(UPGRADE_STONE).u32(3).u16(world.APPLE).u32(5)
    w.u8(1).u16(world.SWORD).u8(2)
    w.u16(UPGRADE_STONE).u16(1).u16(2).u16(3)
    return w.u16(world.FLOWERS).u16(2).u16(4).u16(6).bytes()


def _item_upgrade_result(demo):
    w = Writer(85).u8(2)
    _item_with_tier(w, world.SWORD, 1)
    return _item_with_tier(w, world.SWORD, 2).bytes()


def _people(demo):
    w = Writer(88).u16(2)
    person(w, "Tobin the Ferryman", "Ferries folk across the pond.", world.NPC_LOOK, (1, 117, 7, 0))
    return person(w, social.COMPANION, "A hunter of the meadow.", world.PLAYER_LOOK, (2, 120, 7, 1)).bytes()


def _compressed(demo):
    """A chat line and a status text inside one compressed block."""
    import game  # the block writer lives with the framing; game imports this module
    content = chat.channel_message("Herald", "Main", TALK, "Packed tight.") + Writer(15).string("Unpacked.").bytes()
    return game.compressed_part(content)


def _minimap_area(demo):
    x, y, z = _beside_player(demo, 0, 0)
    area = {"x": x // minimap.AREA_SIZE, "y": y // minimap.AREA_SIZE, "floor": z}
    return minimap.area_messages(demo, [area])[0]


MESSAGES = {
    # The world
    "ItemTypes": (49, lambda d: world.item_types_message()),
    "EnterWorld": (3, lambda d: d.enter_world_message()),
    "MapArea": (5, lambda d: d.view_message()),
    "WorldLight": (19, lambda d: d.light_message()),
    "Equipment": (12, lambda d: d.equipment_message()),
    "Stats": (20, _stats),
    "LoginDataEnd": (55, lambda d: bytes([55])),
    "LatencyProbe": (25, lambda d: Writer(25).u8(42).u16(35).bytes()),
    "Creature": (6, lambda d: d.creature_message(_rat(d))),
    "CreatureStep": (8, lambda d: Writer(8).u32(_rat(d).id).u8(_rat(d).direction).bytes()),
    "MapAreaMoved": (9, lambda d: d.map_area_message(*d.view_origin(), d.player.z, world.VIEW_WIDTH,
                                                     world.VIEW_HEIGHT, mode=1)),
    "StepRefused": (10, lambda d: Writer(10).string(world.REFUSED_TEXT).u8(0).bytes()),
    "TileContent": (44, lambda d: d.tile_message(*_beside_player(d, 2, -1))),
    "RemoveThing": (59, lambda d: Writer(59).position(*_beside_player(d, 2, -1)).u16(world.COINS).bytes()),
    "StatusText": (15, lambda d: Writer(15).string("You see a wooden chest.").bytes()),
    "AnimatedText": (16, lambda d: chat.animated_text(d.player.x + 1, d.player.y, "12", RED_TEXT)),
    "Animations": (17, lambda d: Writer(17).u8(1).u16(d.pond[0]).u16(d.pond[1]).u16(world.SPARKLE).u8(0).bytes()),
    "PathEffect": (21, lambda d: Writer(21).u16(world.FIREBALL).u16(d.pond[0] - 3).u16(d.pond[1] + 3).u8(2)
                   .u16(d.pond[0] + 3).u16(d.pond[1] - 1).u16(d.pond[0]).u16(d.pond[1] - 3).u8(0).bytes()),
    "Targets": (18, lambda d: Writer(18).u32(_wolf(d).id).u32(0).u8(0).bytes()),
    "CreatureAttack": (96, lambda d: Writer(96).u32(_wolf(d).id).bytes()),
    "UseAnimation": (100, lambda d: Writer(100).position(*d.chest).u32(world.SPARKLE).bytes()),
    "MapMarkerItem": (29, lambda d: Writer(29).position(*_beside_player(d, -2, 1)).u32(world.FLOWERS).bytes()),
    "TileProgress": (63, lambda d: Writer(63).u8(1).u16(1).u8(60).position(*d.chest).bytes()),
    "TileProgressHidden": (63, lambda d: Writer(63).u8(0).bytes()),
    "TileSprite": (72, lambda d: economy.tile_sprite_message(d.chest)),
    "TileSpriteRemoved": (72, lambda d: Writer(72).u8(1).position(*d.chest).u16(world.SPARKLE).bytes()),
    "SpellCursor": (89, lambda d: Writer(89).u8(1).bytes() + spell_cursor_cells()),
    "SpellCursorCancelled": (89, lambda d: Writer(89).u8(0).bytes()),
    "ResumeWalk": (46, lambda d: bytes([46])),
    "RemoveCreature": (7, lambda d: Writer(7).u32(_wolf(d).id).bytes()),
    "NoContent35": (35, lambda d: bytes([35])),
    "NoContent62": (62, lambda d: bytes([62])),
    # The player's figures, bars and windows
    "Buffs": (26, lambda d: Writer(26).u8(1).u16(14409).u8(1).u8(1).string("Haste").u32(10).u32(120).u8(3)
              .u16(20).bytes()),
    "Hotkey": (73, lambda d: spells.hotkey_messages()[0]),
    "ActionWindow": (38, lambda d: spells.action_list_message()),
    "Cooldown": (53, lambda d: Writer(53).u32(1431).u16(3).bytes()),
    "GroupCooldown": (39, lambda d: Writer(39).u32(1).u8(4).bytes()),
    "InterfaceHint": (76, lambda d: Writer(76).u8(1).string("Open the chest to loot it.").bytes()),
    "ContainerOpen": (13, lambda d: Writer(13).u8(0).u32(0).string("wooden chest").u8(0).u8(1)
                      .u8(world.CONTAINER_SLOTS).string("").u16(2).item(world.COINS, 25).item(world.SWORD).bytes()),
    "ContainerClose": (14, lambda d: Writer(14).u8(0).bytes()),
    "HouseInfo": (101, lambda d: Writer(101).string(f"Meadow Hut, owned by {d.player.name}.").bytes()),
    "KillCounter": (65, lambda d: economy.kill_task_message()),
    "KillCounterRemoved": (65, lambda d: Writer(65).u8(1).u16(economy.RAT_TASK).bytes()),
    "AnalyzerHunt": (99, lambda d: hunt_session(Writer(99).u8(0)).bytes()),
    "AnalyzerHuntUpdate": (99, lambda d: analyzer_update(Writer(99).u8(1), 5, 1, 0, "Rat").bytes()),
    "AnalyzerParty": (99, lambda d: party_session(Writer(99).u8(3)).bytes()),
    "AnalyzerPartyUpdate": (99, lambda d: analyzer_update(Writer(99).u8(4), 2, 250, 0, social.COMPANION).bytes()),
    "AnalyzerHuntEnded": (99, lambda d: Writer(99).u8(2).bytes()),
    "AnalyzerPartyEnded": (99, lambda d: Writer(99).u8(5).bytes()),
    # Libraries, quests and tutorials
    "LibraryEntries": (50, lambda d: Writer(50).u16(1).u16(1431).u8(1).u8(1).string("Strike").u16(10).u16(3)
                       .string("Hits the creature you attack.").u8(0).u8(1).u16(LIST_END).bytes()),
    "TalentLibrary": (79, lambda d: talents.talent_library_message()),
    "Bestiary": (80, lambda d: economy.bestiary_message()),
    "BestiaryPage": (80, _bestiary_page),
    "BestiaryProgress": (80, lambda d: Writer(80).u8(1).u16(economy.RAT_ID).u8(1).varint(7).varint(0).u8(0)
                         .u16(LIST_END).bytes()),
    "BestiaryKills": (80, lambda d: Writer(80).u8(3).u16(economy.WOLF_ID).u8(0x7).varint(12).varint(1)
                      .varint(0).bytes()),
    "BestiaryTexts": (80, lambda d: Writer(80).u8(4).string("Hunt the meadow.").string("Boosts end at dawn.")
                      .u64(3).bytes()),
    "PetShop": (82, _pets),
    "PeopleLibrary": (88, _people),
    "QuestAndAchievementData": (42, lambda d: Writer(42).u16(1).u8(1).u16(1).string("The Ferry").u8(40).u8(0)
                                .u16(2).string("Tobin needs a hand.").string("Bring him ten apples.")
                                .u8(1).string("Apples").u16(3).u16(10).u8(0).bytes()),
    "Achievements": (42, lambda d: Writer(42).u16(0).u8(0).u32(10).u32(50).string("First Steps").u16(1).u16(10)
                     .u8(100).string("Walk across the meadow.").string("").bytes()),
    "QuestMarker": (68, minimap.quest_marker_message),
    "MinimapMarker": (87, minimap.cluster_message),
    "MinimapArea": (86, _minimap_area),
    "Tutorial": (69, lambda d: Writer(69).u16(1).string("Walk with the arrow keys.").bytes()),
    "TutorialPage": (69, lambda d: Writer(69).u16(talents.TUTORIAL_PAGES[0]).string("").bytes()),
    "TutorialOverlay": (81, lambda d: Writer(81).u16(CHEST_WINDOW).string("Loot the chest here.").u8(1)
                        .u16(CHEST_WINDOW).bytes()),
    "TutorialComplete": (60, lambda d: bytes([60])),
    "HumanCheck": (67, lambda d: staff.human_check_message(0)),
    # Chat and people
    "OpenChannel": (11, lambda d: chat.open_channel(chat.SERVER_CHANNEL, "Trade")),
    "ChannelMessage": (4, lambda d: chat.channel_message("Tobin the Ferryman", "Main", TALK, "Fair winds to you.")),
    "ChannelList": (28, lambda d: window_replies.channel_list(window_replies.CHANNELS)),
    "TipMessage": (52, lambda d: chat.tip(*chat.TIP, d.player.x - 5, d.player.y - 2, d.player.z)),
    "FriendEntry": (24, lambda d: social.friends_message(social.PEOPLE)),
    "PartyInvite": (70, lambda d: social.party_invite_message(social.COMPANION)),
    "Party": (27, lambda d: social.party_message(2, 2, True, 1.2, [
        (social.LEADER_ICON, social.COMPANION, social.COMPANION_LEVEL, 100, 80, *_beside_player(d)),
        (social.MEMBER_ICON, d.player.name, d.player.level, 100, 100, d.player.x, d.player.y, d.player.z)])),
    "PartyLeft": (27, lambda d: Writer(27).u8(1).bytes()),
    "OnlineList": (64, lambda d: Writer(64).u8(1).u16(2).string(d.player.name).u16(d.player.level).u32(0).u32(42)
                   .string(social.COMPANION).u16(social.COMPANION_LEVEL).u32(300).u32(95).bytes()),
    "BanRecord": (30, lambda d: staff.ban_record_message(
        "Botting", "3", f"{social.GUILD_MATE}, level {social.GUILD_MATE_LEVEL}, rule 5", True)),
    "BanWindowOpen": (31, lambda d: staff.ban_window_message()),
    "Guild": (56, _guild),
    "GuildActionDone": (57, lambda d: bytes([57])),
    "GuildList": (58, lambda d: Writer(58).u8(2).u32(1).string("Ferrymen").u32(2).string("Rivermen").bytes()),
    # Trade, houses and the economy
    "TradeAmount": (23, lambda d: Writer(23).u16(world.APPLE).u32(5).u64(120).u8(1).bytes()),
    "ShopList": (36, lambda d: Writer(36).u16(2).u16(world.APPLE).u32(0).u32(5).u8(0).u32(3)
                 .u16(world.SWORD).u32(0).u32(40).u8(1).u32(0).bytes()),
    "ShopClose": (37, lambda d: bytes([37])),
    "PlayerTradeOpen": (32, lambda d: Writer(32).string(social.COMPANION).bytes()),
    "PlayerTradeUpdate": (33, _trade_update),
    "PlayerTradeClose": (34, lambda d: bytes([34])),
    "ShopTrade": (83, lambda d: Writer(83).u8(0).u16(world.APPLE).u32(5).u8(100).u8(150).bytes()),
    "ShopTradeItems": (83, _shop_trade_items),
    "ShopTradeClose": (84, lambda d: bytes([84])),
    "MarketItems": (47, _market_items),
    "MarketOffers": (48, lambda d: Writer(48).u32(1).u32(11).string("Maelis").string("sells").float(4.5)
                     .u32(10).bytes()),
    "MarketItemChoices": (54, lambda d: Writer(54).u16(2).u16(world.APPLE).string("apple").u16(world.SWORD)
                          .string("short sword").bytes()),
    "PremiumShopData": (66, _premium_shop),
    "HouseManagement": (40, lambda d: Writer(40).string("Meadow Hut").position(*d.roof[0][:2], world.GROUND_FLOOR)
                        .u8(1).u8(0x1).u8(1).string(social.COMPANION).u8(0).u8(1).string(social.COMPANION).u8(3)
                        .u8(1).u32(7).string("Potted Fern").string("200 gold").bytes()),
    "HouseBidding": (41, lambda d: Writer(41).u8(1).u16(1).u32(3).string("Lakeside Cottage").string("Maelis")
                     .u32(1_500).u32(86_400).u32(300).bytes()),
    "LootDialog": (71, lambda d: Writer(71).string("Reward").string("Tobin thanks you.").u8(1).u32(world.COINS)
                   .u16(10).string("10 gold coins").bytes()),
    "SummonList": (45, lambda d: Writer(45).u8(2).string("Rat").u16(20).string("Wolf").u16(60).bytes()),
    "OutfitWindow": (51, lambda d: talents.outfit_window_message()),
    "Book": (43, lambda d: Writer(43).u8(0).u8(1).position(*d.chest).string("Ferry log|Day one: calm water.")
             .u16(LOG_BOOK).bytes()),
    "Brewing": (61, _brewing),
    "BrewingState": (61, lambda d: Writer(61).u8(1).u8(1).u16(30).u8(2).bytes()),
    "ItemUpgrade": (85, _item_upgrade),
    "ItemUpgradeStarted": (85, lambda d: Writer(85).u8(1).bytes()),
    "ItemUpgradeResult": (85, _item_upgrade_result),
    "ItemUpgradeClosed": (85, lambda d: Writer(85).u8(3).bytes()),
    "DungeonEntry": (97, lambda d: dungeon_entry(Writer(97).u8(0)).bytes()),
    "DungeonClosed": (97, lambda d: Writer(97).u8(crafting.DUNGEON_CLOSE).bytes()),
    "DungeonState": (98, lambda d: Writer(98).u8(1).u16(3).u32(1_200).u8(1).bytes()),
    "ScreenEffect": (77, lambda d: Writer(77).u8(TEXT_OVERLAY).u32(3_000).u32(0).u8(1).string("The tide turns")
                     .bytes()),
    "Compressed": (78, _compressed),
    # The two that end the session
    "ServerMessage": (1, lambda d: chat.server_notice("The world closes for the night.")),
    "Disconnect": (22, lambda d: bytes([22])),
}


def build(name, demo):
    """The payload of the named message; KeyError for a name not in MESSAGES."""
    opcode, builder = MESSAGES[name]
    payload = builder(demo)
    assert payload[0] == opcode, name
    return payload
