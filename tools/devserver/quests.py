"""The demo character's quest log, as the server sends it when the quest log asks (client opcode
40): server opcode 42 once per quest (kind 1), the first one clearing the log, then once with
the achievements (kind 0).

  quest_log_messages   the replies to the quest log request

A quest: u16 id, string name, u8 progress (below 100 under way, 100 done, above 100 not begun),
u8 repeatable, u32 seconds until it can be taken again (repeatable quests only), u16 line count
and the description lines, u8 place count and the places {string label, u16 x, u16 y, u8 floor}.
A label written between the bytes 3 and 4 in a line is a place the player can click. The
achievements: u32 points, u32 possible points, then {string name, u16 recommended level, u16
points, u8 progress, string description} until an empty name.
"""
import minimap
import world
from world import Writer

QUESTS_AND_ACHIEVEMENTS = 42
ONE_QUEST, ACHIEVEMENTS = 1, 0
KEYWORD, KEYWORD_END = "\x03", "\x04"


def quests(demo):
    """(id, name, progress, repeatable, cooldown, lines, places) of the demo character."""
    left, top = demo.ORIGIN
    ferry = (left + 17, top + 12, world.GROUND_FLOOR)
    return [
        (minimap.FERRY_QUEST, "The Ferryman's Crossing", 60, False, 0,
         ["Tobin waits by the pond to take travellers across.",
          "Ferry: find " + KEYWORD + "The ferry" + KEYWORD_END + " at the water's edge."],
         [("The ferry",) + ferry]),
        (2, "Meadow Pests", 30, False, 0, ["Rats are eating the meadow's flowers."], []),
        (3, "A Letter for the Hut", 101, False, 0, ["Someone in the hut is waiting for news."], []),
        (4, "First Steps", 100, False, 0, ["You found your way into the world."], []),
        (5, "Daily Rat Hunt", 100, True, 3660, ["Hunt the meadow's rats once a day."], []),
    ]


ACHIEVEMENTS_LIST = [
    # name, recommended level, points, progress, description
    ("First Steps", 0, 5, 100, "Enter the world for the first time."),
    ("Ferry Regular", 8, 10, 50, "Cross the pond with Tobin ten times."),
]


def quest_message(quest, clear):
    quest_id, name, progress, repeatable, cooldown, lines, places = quest
    w = Writer(QUESTS_AND_ACHIEVEMENTS).u16(ONE_QUEST).u8(1 if clear else 0)
    w.u16(quest_id).string(name).u8(progress).u8(1 if repeatable else 0)
    if repeatable:
        w.u32(cooldown)
    w.u16(len(lines))
    for line in lines:
        w.string(line)
    w.u8(len(places))
    for label, x, y, z in places:
        w.string(label).u16(x).u16(y).u8(z)
    return w.bytes()


def achievements_message():
    earned = sum(points for _, _, points, progress, _ in ACHIEVEMENTS_LIST if progress == 100)
    possible = sum(points for _, _, points, _, _ in ACHIEVEMENTS_LIST)
    w = Writer(QUESTS_AND_ACHIEVEMENTS).u16(ACHIEVEMENTS).u8(0).u32(earned).u32(possible)
    for name, level, points, progress, description in ACHIEVEMENTS_LIST:
        w.string(name).u16(level).u16(points).u8(progress).string(description)
    return w.string("").bytes()


def quest_log_messages(demo):
    listed = quests(demo)
    return [quest_message(quest, i == 0) for i, quest in enumerate(listed)] + [achievements_message()]


ACTIONS = {
    "QuestLogRequest": lambda w, f: quest_log_messages(w),
}
