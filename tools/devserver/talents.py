"""The character's build and look in the demo world: the talent trees and points of the
character's subclass (saved and reset on request), the spell library, the looks the Character
Builder offers (some locked, with their reasons, and one with addons) and the look saved with it,
and the beginner tutorial of a new character.

Written from the protocol's description of these messages:
  talent_library_message  server opcode 79: the talent trees of two subclasses, each tree
                          {u8 levels per point, u8 subclass, u8 tier count}, each tier
                          {u8 points in the previous tier required, u8 used points required,
                          u8 only one, u8 talent count}, each talent {u8 index, u8 maximum level,
                          u16 learned icon, u16 not learned icon, string name, string text}
  talents_message         server opcode 20 with block 0x200 (u16 talent points, u16 unspent
                          points, 30 u16 levels), block 0x400 (u8 free reset) and block 0x1000
                          (u8 class, u8 subclass, u8 premium flag 0)
  spell_library_message   server opcode 50: u16 clear flag, entries {u16 id (its icon), u8 class,
                          u8 subclass, string name, u16 mana, u16 level, string description,
                          u8 flag, u8 flag}, ended by id 0xFFFF
  outfit_window_message   server opcode 51: u8 outfits, u8 hair styles, u8 beards; outfits
                          {u32 id, u8 lock, u16 value, u8 addons}, hair styles and beards
                          {u32 id, u8 lock, u16 value}; u8 flag
  tutorial_messages       server opcode 69 {u16 value, string text}: a text (a banner), then
                          pages (an empty text and a page's picture); server opcode 60 when the
                          new character says it is ready
and the requests it answers: the talent levels (client opcode 51), the talent reset (52), the
data requests for the talent library and the spells (80 with kind 79 or 50), the outfit window
(50, "Opcode50") and the chosen look (12).
"""
import world
from world import Writer

TALENT_LIBRARY, STATS, SPELL_LIBRARY, OUTFIT_WINDOW, TUTORIAL, TUTORIAL_COMPLETE = 79, 20, 50, 51, 69, 60
TALENT_BLOCK, FREE_RESET_BLOCK, CLASS_BLOCK = 0x200, 0x400, 0x1000
TALENT_COUNT = 30
LIST_END = 0xFFFF
# The demo character is a Paladin (class 2, subclass 4) with six talent points.
CLASS, SUBCLASS = 2, 4
TALENT_POINTS = 6
# The talents learned on entering: one level of the first talent.
STARTING_LEVELS = {0: 1}

# Icons: learned from 12081, not learned from 12091 (the demo graphics file's talent icons).
LEARNED, NOT_LEARNED = 12081, 12091


def _talent(index, maximum, name, text):
    return (index, maximum, LEARNED + index % 10, NOT_LEARNED + index % 10, name, text)


# subclass: (levels per point, tiers); a tier: (previous tier points, used points, only one,
# talents).
TREES = {
    SUBCLASS: (5, [
        (0, 0, False, [_talent(0, 3, "Shield Wall", "Blocks more blows."),
                       _talent(1, 3, "Holy Strike", "Your strikes burn the unholy."),
                       _talent(2, 3, "Vigour", "More health.")]),
        (2, 0, True, [_talent(3, 1, "Aegis", "A shield of light once a minute."),
                      _talent(4, 1, "Zeal", "Faster attacks for a while.")]),
        (1, 4, False, [_talent(5, 15, "Crusader", "Every level adds to your damage.")]),
    ]),
    2: (5, [
        (0, 0, False, [_talent(10, 3, "Kindling", "Fire spells cost less."),
                       _talent(11, 3, "Ember", "Burns last longer.")]),
        (2, 0, True, [_talent(12, 15, "Inferno", "A wall of flame."),
                      _talent(13, 1, "Phoenix", "Rise once from death.")]),
    ]),
}

# The spell library: (icon and id, class, subclass, name, mana, level, description).
SPELLS = [
    (1431, 1, SUBCLASS, "Strike", 10, 3, "Hits the creature you attack."),
    (1418, 1, SUBCLASS, "Heal", 25, 5, "Heals your wounds."),
    (2422, 2, 2, "Fire Wave", 40, 8, "A wave of fire in front of you."),
]

# The looks the Character Builder offers: (id, lock, value, addons). Lock 0 free, 1 premium
# time, 2 achievement points (value), 3 quest, 4 premium shop.
OUTFITS = [(4780, 0, 0, 2), (4812, 0, 0, 0), (4844, 4, 0, 0), (13186, 2, 150, 0)]
# Hair styles and beards are the demo graphics file's pictures of them (from 12144).
HAIR_STYLES = [(12144, 0, 0), (12145, 0, 0), (12146, 1, 0)]
BEARDS = [(12147, 0, 0), (12148, 3, 0)]
LOCKED = {look for look, lock, _, _ in OUTFITS if lock} | {("hair", h) for h, lock, _ in HAIR_STYLES if lock} | \
    {("beard", b) for b, lock, _ in BEARDS if lock}

# The tutorial: the banner's text, then the pages' pictures; "ready" ends it.
TUTORIAL_TEXT = "Welcome! Read the pages to learn the basics."
TUTORIAL_PAGES = (12140, 12141, 12142)
TUTORIAL_BANNER = 12143
READY = "ready"


class Build:
    """The talents of one character: its levels, points and whether the next reset is free."""

    def __init__(self):
        self.levels = [STARTING_LEVELS.get(i, 0) for i in range(TALENT_COUNT)]
        self.points = TALENT_POINTS
        self.free_reset = True
        self.saves = 0
        self.resets = 0
        self.newcomer = False
        self.tutorial_done = False


def build(demo):
    if not hasattr(demo, "build"):
        demo.build = Build()
    return demo.build


def talent_library_message():
    w = Writer(TALENT_LIBRARY).u8(len(TREES))
    for subclass, (per_point, tiers) in TREES.items():
        w.u8(per_point).u8(subclass).u8(len(tiers))
        for previous, used, only_one, talents in tiers:
            w.u8(previous).u8(used).u8(1 if only_one else 0).u8(len(talents))
            for index, maximum, learned, not_learned, name, text in talents:
                w.u8(index).u8(maximum).u16(learned).u16(not_learned).string(name).string(text)
    return w.bytes()


def talents_message(demo):
    state = build(demo)
    w = Writer(STATS).u32(TALENT_BLOCK | FREE_RESET_BLOCK | CLASS_BLOCK)
    w.u16(state.points).u16(state.points - sum(state.levels))
    for level in state.levels:
        w.u16(level)
    w.u8(1 if state.free_reset else 0)
    return w.u8(CLASS).u8(SUBCLASS).u8(0).bytes()


def spell_library_message():
    w = Writer(SPELL_LIBRARY).u16(1)
    for icon, spell_class, subclass, name, mana, level, text in SPELLS:
        w.u16(icon).u8(spell_class).u8(subclass).string(name).u16(mana).u16(level).string(text).u8(0).u8(1)
    return w.u16(LIST_END).bytes()


def outfit_window_message(has_outfit=True):
    w = Writer(OUTFIT_WINDOW).u8(len(OUTFITS)).u8(len(HAIR_STYLES)).u8(len(BEARDS))
    for look, lock, value, addons in OUTFITS:
        w.u32(look).u8(lock).u16(value).u8(addons)
    for entries in (HAIR_STYLES, BEARDS):
        for look, lock, value in entries:
            w.u32(look).u8(lock).u16(value)
    return w.u8(1 if has_outfit else 0).bytes()


def allowed(levels, points, subclass=SUBCLASS):
    """Whether the levels keep the tree's rules: every level within its talent's maximum, no more
    points spent than owned, each tier open by the levels below it, one talent at most in an
    only-one tier, and nothing learned outside the tree."""
    if len(levels) != TALENT_COUNT or any(level < 0 for level in levels):
        return False
    _, tiers = TREES[subclass]
    in_tree = set()
    spent_before = 0
    previous_sum = None
    for previous, used, only_one, talents in tiers:
        sums = [levels[t[0]] for t in talents]
        if any(levels[index] > maximum for index, maximum, *_ in talents):
            return False
        if only_one and sum(1 for s in sums if s > 0) > 1:
            return False
        if sum(sums) and previous_sum is not None and (previous_sum < previous or spent_before < used):
            return False
        in_tree.update(t[0] for t in talents)
        previous_sum = sum(sums)
        spent_before += previous_sum
    if any(levels[i] for i in range(TALENT_COUNT) if i not in in_tree):
        return False
    return sum(levels) <= points


def creature_with_look(demo, fields):
    """The player in the look the Character Builder saved (server opcode 6); locked looks are
    refused and the old look shown again."""
    look = fields.get("look")
    hair, beard = fields.get("second") or 0, fields.get("third") or 0
    if look in LOCKED or ("hair", hair) in LOCKED or ("beard", beard) in LOCKED or \
            look not in {o[0] for o in OUTFITS}:
        return [demo.creature_message(demo.player)]
    colours = [fields.get(name) or 0 for name in ("colour1", "colour2", "variant", "colour3", "colour4", "colour5")]
    demo.player.look = world.Look(look, colours, hair, beard, fields.get("layers") or 0)
    return [demo.creature_message(demo.player)]


def on_request(demo, name, fields):
    """The answers of the demo world to this module's requests."""
    state = build(demo)
    if name == "TalentPoints":
        levels = list(fields.get("talents") or [])
        if allowed(levels, state.points):
            state.levels = levels
            state.saves += 1
        return [talents_message(demo)]
    if name == "TalentsReset":
        state.levels = [0] * TALENT_COUNT
        state.free_reset = False
        state.resets += 1
        return [talents_message(demo)]
    if name == "DataRequest" and fields.get("kind") == TALENT_LIBRARY:
        return [talent_library_message()]
    if name == "DataRequest" and fields.get("kind") == SPELL_LIBRARY:
        return [spell_library_message()]
    if name == "Opcode50":
        return [outfit_window_message()]
    if name == "SetOutfit":
        return creature_with_look(demo, fields)
    if name == "Talk" and state.newcomer and not state.tutorial_done and \
            (fields.get("text") or "").strip().lower() == READY:
        state.tutorial_done = True
        return [bytes([TUTORIAL_COMPLETE])]
    return []


def tutorial_messages():
    return [Writer(TUTORIAL).u16(TUTORIAL_BANNER).string(TUTORIAL_TEXT).bytes()] + \
        [Writer(TUTORIAL).u16(page).string("").bytes() for page in TUTORIAL_PAGES]


def entry_messages(demo, newcomer=False):
    """What the character is sent of these on entering the world: its talents; a new character
    also the tutorial."""
    state = build(demo)
    state.newcomer = newcomer
    return [talents_message(demo)] + (tutorial_messages() if newcomer else [])


def state(demo):
    s = build(demo)
    look = demo.player.look
    return {"levels": s.levels, "points": s.points, "free_reset": s.free_reset, "saves": s.saves,
            "resets": s.resets, "tutorial_done": s.tutorial_done,
            "look": {"sprite": look.sprite, "colours": list(look.colours), "hair": look.hair, "beard": look.beard,
                     "layers": look.layers}}
