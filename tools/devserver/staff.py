"""The game staff's side of the demo world: the game masters' ban tool, the human check and the
players' reports.

A game master (the demo account's Osric, or any character with the world option "gamemaster")
has the walk-through level of the staff: "!ban" on any channel opens the
"Banish Player" window (server opcode 31, no fields), whose name box asks for a character's ban
record (client opcode 29, answered with server opcode 30: string comment, string days, string
status, u8 banned); bans and warnings (30) and unbans (36) change the desk's records. "!bot"
followed by the player's own name puts the player through a human check (server opcode 67, one
byte: the puzzle), the two puzzles taking turns. Reports (32) are kept, the newest MAX_REPORTS.

Index:
  messages      ban_window_message, ban_record_message, human_check_message
  Desk          the records a world keeps: bans, warnings, reports, the next puzzle
  on_talk       the game masters' commands
  ACTIONS       request name -> the desk's answer
"""
import social
import web
from world import GAME_MASTER_LEVEL, Writer

BAN_WINDOW_OPEN = 31
BAN_RECORD = 30
HUMAN_CHECK = 67
PUZZLES = 2
MAX_REPORTS = 50
MAX_WARNINGS = 50
# The characters the desk knows, with their levels; one of them is banned from the start.
CHARACTERS = {"Maelis": web.listed_level("Maelis"), social.COMPANION: social.COMPANION_LEVEL,
              social.GUILD_MATE: social.GUILD_MATE_LEVEL}
BANNED_AT_START = ("Maelis", "7", "Insults in World chat", "2")


def ban_window_message():
    return bytes([BAN_WINDOW_OPEN])


def ban_record_message(comment, days, status, banned):
    return Writer(BAN_RECORD).string(comment).string(days).string(status).u8(1 if banned else 0).bytes()


def human_check_message(puzzle):
    return Writer(HUMAN_CHECK).u8(puzzle).bytes()


class Desk:
    """What the staff keeps of one world: bans by character name (days, comment, rule), warnings,
    reports, and the puzzle the next human check sends."""

    def __init__(self, player_name, player_level):
        self.characters = dict(CHARACTERS)
        self.characters[player_name] = player_level
        name, days, comment, rule = BANNED_AT_START
        self.bans = {name: (days, comment, rule)}
        self.warnings = []
        self.reports = []
        self.next_puzzle = 0

    def _known(self, name):
        """The character's name as the desk writes it, or None."""
        for known in self.characters:
            if known.lower() == (name or "").lower():
                return known
        return None

    def record(self, name):
        """The ban record of a character: its ban's comment and days when banned, and a status line."""
        known = self._known(name)
        if known is None:
            return ban_record_message("", "", f"No character named '{name}'", False)
        status = f"{known}, level {self.characters[known]}"
        if known in self.bans:
            days, comment, rule = self.bans[known]
            return ban_record_message(comment, days, f"{status}, rule {rule}", True)
        return ban_record_message("", "", status, False)

    def banish(self, fields):
        """A ban, or with the warning flag a warning; unknown characters are ignored."""
        known = self._known(fields.get("name"))
        if known is None:
            return []
        if fields.get("warning"):
            self.warnings = (self.warnings + [(known, fields.get("comment") or "", fields.get("rule") or "")])[
                -MAX_WARNINGS:]
        else:
            self.bans[known] = (str(fields.get("days") or 0), fields.get("comment") or "", fields.get("rule") or "")
        return []

    def unban(self, fields):
        known = self._known(fields.get("name"))
        self.bans.pop(known, None)
        return []

    def report(self, fields):
        self.reports = (self.reports + [fields.get("text") or ""])[-MAX_REPORTS:]
        return []

    def human_check(self):
        puzzle = self.next_puzzle
        self.next_puzzle = (self.next_puzzle + 1) % PUZZLES
        return human_check_message(puzzle)

    def state(self):
        return {"bans": {name: list(ban) for name, ban in self.bans.items()},
                "warnings": [list(w) for w in self.warnings], "reports": list(self.reports)}


def _game_master(demo):
    return demo.player.walk_through >= GAME_MASTER_LEVEL


def on_talk(demo, fields):
    """A game master's "!ban" opens the ban window; "!bot" with the player's own name sends the
    player a human check."""
    text = (fields.get("text") or "").strip()
    if not _game_master(demo):
        return []
    if text == "!ban" or text.startswith("!ban "):
        return [ban_window_message()]
    if text.startswith("!bot ") and text[len("!bot "):].strip().lower() == demo.player.name.lower():
        return [demo.staff.human_check()]
    return []


def _for_game_masters(answer):
    return lambda demo, fields: answer(demo, fields) if _game_master(demo) else []


ACTIONS = {
    "BanStatusRequest": _for_game_masters(lambda d, f: [d.staff.record(f.get("name"))]),
    "BanishPlayer": _for_game_masters(lambda d, f: d.staff.banish(f)),
    "Unban": _for_game_masters(lambda d, f: d.staff.unban(f)),
    "Report": lambda d, f: d.staff.report(f),
    "BookText": lambda d, f: d.write_book(f.get("item"), (f.get("x"), f.get("y"), f.get("z")), f.get("text")),
}
