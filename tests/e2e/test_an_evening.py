"""An evening in the real client, in one client and one session of the program, played as one player
would: log in as demo / demo and enter with Aldric; open each window the README lists through the
player's own road (a key, a button of the chat or the "Actions" window, its "Library" menu, words to
the ferryman or in "Main", his menu, a right click on a thing of the crafting row, on the rat or with
Shift on the own character, the bag's and the pet window's buttons), check what it shows against
the server, close it by its own button or key and see it gone (the side windows folded by their
own button and brought back); come back to a few, the heavy ones among them; log out with Ctrl+L and
log in again as Osric, the account's game master, for the staff tools and the online list; then
attack the rat and close the window mid-fight, which asks first
("Quit Client"), whose "Cancel" keeps the character in the world. The client's memory at the end is within a few
percent of what it was after the first round.

With TALVRIN_E2E_SCREENSHOTS set to a folder, the crafting row, the market's category tiles and the
brewing window are kept there as pictures."""

import time
import unittest

import login_screen
import talvrin_e2e as e2e
from character_windows import LIBRARY_BUTTON, MENU_ROWS, OUTFIT_WINDOW, SPELL_LIBRARY as SPELLS_KIND
from test_market import PREMIUM_BUTTON, NOBLE_TAB, MORE_BUTTON
from test_shop import ROWS_LEFT, ROWS_TOP, ROW as SHOP_ROW, CHOOSE
from test_social_dialogs import CHANNEL_LIST_REQUEST, OPEN_CHANNEL_BUTTON, IGNORE_LIST_BUTTON, SIDE_COLUMN, \
    CHAT_PANEL, BUTTON_TOP
from test_walking_and_acting import GameView, CURSOR, FIRST_MENU_ROW, MENU_ROW, MENU_WIDTH

# Client requests.
USE, LOOK, LOGOUT, PROBE_REPLY, BAN_STATUS, REPORT, GUILD_WINDOW, DATA_REQUEST = 15, 17, 19, 25, 29, 32, 55, 80
TALK, SHOP_SELECT, QUEST_LOG, SPELL_LIBRARY, ONLINE_LIST, PREMIUM_SHOP = 3, 33, 40, 49, 58, 59
GUILD_REQUEST = 56
# The data request kinds of the talent trees and of the bestiary.
TALENT_LIBRARY, BESTIARY_KIND = 79, 80
# The first run's left column: the minimap (175 high) at its top, the "Actions" window under it,
# and the inventory's bag (fourth row, second column) at its foot.
ACTIONS_TOP = 175
BAG = (61, 549)
# The bag's options button at its top right, and its menu's first row, "Edit...".
BAG_OPTIONS, EDIT_ROW = (34, 8), (64, 20)
# The first run's right column: the pet's window under "Abilities" and "People", its edit button 30
# from its right edge.
PET_TOP, PET_EDIT = 228, (SIDE_COLUMN - 30 + 6, 4 + 6)
# The chat's first tab, "Main", above the left end of its text.
MAIN_TAB = (SIDE_COLUMN + 73, 17)
# The "Library" menu's rows beside the Actions window, from the client's corner.
LIBRARY_ROWS = dict(MENU_ROWS, Spells=(193, 321), Pets=(213, 381))
# The side windows of a first run by their titles: their column, their top, and a rectangle of
# them (from their corner) where what the server sent shows: the explored ground around the
# player, the skills, the allies, the creatures in sight. Their minimise button is 16 pixels left of
# their right edge, 4 below their top, 12 square.
SIDE_WINDOWS = {
    "Minimap": ("left", 0, (8, 26, 149, 106)),
    "Abilities": ("right", 0, (10, 50, 130, 40)),
    "People": ("right", 119, (10, 50, 130, 30)),
    "Battle": ("right", 316, (44, 34, 90, 12)),
}
MINIMISE = (16 - 6, 4 + 6)
# The hunt analyzer docks below the right column's windows; the button at its right end folds it.
# A nested window shows once this share of its strip differs from what lay there before, and has
# gone once no more than the second share does.
NESTED_SHOWN, NESTED_GONE = 0.3, 0.02
# The status bars of the right column flicker: each frame shifts their colour by a few steps.
FLICKER = 12
# The pet's window and the battle list show their creatures' pictures at the right column's left,
# this wide: a roaming wolf's picture walks every few seconds.
CREATURE_PICTURES = 56
RAT_ID = 0x20000001
CHARACTERS = "/service/account/characters"
# A game master's walk-through level.
GAME_MASTER = 3
# The memory at the end may exceed the first round's by this share.
MEMORY_GROWTH = 0.05
# Rows of the ferryman's menu below its 3-pixel edge: "Talk with", "Trade", "Market".
TRADE_ROW = 1


class Window:
    """A window that opens centred (or at a place given from the middle), seen by a strip of its
    face that is dark over the bright map, and closed by a button at an offset from its corner. A
    window that opens over another (`over`) is seen by its strip differing from what lay there."""

    def __init__(self, size, strip, close, place=None, over=None):
        self.size, self.strip, self.close, self.place, self.over = size, strip, close, place, over

    def corner(self, client):
        x, y, width, height = client
        if self.place is None:
            return x + width // 2 - self.size[0] // 2, y + height // 2 - self.size[1] // 2
        return x + width // 2 - self.place[0], y + height // 2 - self.place[1]

    def face(self, client):
        left, top = self.corner(client)
        return left + self.strip[0], top + self.strip[1], self.strip[2], self.strip[3]

    def button(self, client):
        left, top = self.corner(client)
        return left + self.close[0], top + self.close[1]


# Each window by its title: size, a strip of its face, the middle of the button that closes it.
WINDOWS = {
    "Options": Window((432, 620), (30, 420, 380, 80), (216, 597)),
    "Talents": Window((560, 650), (300, 100, 100, 10), (280, 598)),
    "Item Library": Window((860, 520), (230, 420, 300, 10), (800, 497)),
    # Its face is the guilds' list below the rows, the first of which is chosen and bright.
    "No Guild": Window((420, 350), (20, 200, 380, 50), (210, 327)),
    "Report": Window((400, 220), (12, 190, 70, 12), (260, 197)),
    "Camera Controls": Window((300, 276), (12, 262, 100, 8), (70, 250)),
    # The margin left of its list, whose chosen row is light.
    "Shop List": Window((400, 417), (4, 65, 14, 230), (260, 394), place=(200, 208)),
    "Item Market": Window((640, 580), (21, 126, 300, 100), (320, 557), place=(320, 290)),
    "Enchanting": Window((420, 640), (12, 30, 160, 12), (270, 607)),
    "Brewing": Window((640, 500), (12, 250, 160, 12), (320, 467), place=(320, 145)),
    "Dungeon Entry": Window((500, 300), (12, 30, 160, 12), (420, 277)),
    "House Bidding": Window((450, 362), (32, 191, 160, 12), (225, 340), place=(225, 181)),
    "Summon Monster": Window((300, 280), (22, 130, 160, 12), (210, 257)),
    # Over the whole client window: its list page's "Close" at the top left.
    "Bestiary": Window((1000, 700), (300, 450, 300, 10), (165, 80), place=(500, 350)),
    "GM Window": Window((396, 260), (12, 30, 160, 12), (198, 237)),
    "Banish Player": Window((450, 400), (12, 366, 90, 14), (285, 376)),
    "Prove you're a human": Window((401, 260), (12, 228, 80, 12), (200, 237)),
    # Its "Cancel" button.
    "Quit Client": Window((350, 150), (10, 100, 330, 10), (238 + 47, 115 + 12), place=(135, 130)),
    "Open Channel": Window((300, 233), (150, 21, 130, 5), (157 + 47, 198 + 12), place=(135, 130)),
    "Ignore List": Window((300, 305), (20, 70, 260, 137), (90 + 60, 270 + 12), place=(150, 152)),
    # Its left edge, beside the shop list under it.
    "Trade Item": Window((450, 235), (6, 40, 16, 150), (238 + 47, 200 + 12), place=(225, 117)),
    "Sell short sword": Window((500, 380), (12, 339, 120, 4), (260 + 50, 345 + 12)),
    "Premium Shop": Window((480, 520), (20, 21, 150, 5), (253 + 47, 485 + 12)),
    "Buy Noble Coins": Window((360, 224), (54, 190, 252, 20), (54 + 120 + 12 + 60, 188 + 12), over="Premium Shop"),
    "Trade": Window((400, 316), (20, 50, 360, 90), (213 + 47, 281 + 12)),
    # The first rat's reward: a page of five rewards (two rows) and one of one; "Next" and "Close".
    "Rewards": Window((256, 212), (12, 192, 60, 8), (128, 212 - 36 + 12)),
    "Rewards, second page": Window((256, 164), (12, 110, 60, 8), (128, 164 - 36 + 12)),
    # Its size in a client window of 1000 by 700.
    "World Map": Window((800, 500), (12, 420, 200, 6), (800 - 131 + 60, 500 - 35 + 12)),
    "Quest & Achievement Log": Window((800, 640), (12, 70, 6, 190), (340 + 60, 605 + 12)),
    "Guild: Owls": Window((600, 500), (20, 21, 150, 5), (240 + 60, 465 + 12)),
    "House Management": Window((498, 418), (20, 300, 450, 40), (262 + 47, 383 + 12)),
    "Spell Library": Window((350, 462), (20, 21, 150, 5), (175, 427 + 12)),
    "Talent library": Window((560, 650), (300, 100, 100, 10), (280, 598)),
    "Subclass library": Window((790, 480), (300, 420, 100, 20), (343 + 52, 460 + 16)),
    "Pet Library": Window((300, 407), (20, 21, 150, 5), (160 + 60, 372 + 12)),
    "Edit Item": Window((380, 480), (20, 21, 90, 5), (187 + 47, 445 + 12)),
    "Edit Pet": Window((280, 125), (12, 64, 250, 8), (147 + 47, 90 + 12)),
    "Character Builder": Window((800, 600), (300, 480, 200, 10), (413 + 47, 565 + 12)),
    "Online List": Window((450, 400), (100, 28, 200, 8), (333 + 47, 364 + 12)),
}


class EveningTest(unittest.TestCase):
    def setUp(self):
        self.stack = self.enterContext(e2e.dev_server())
        self.server = self.stack
        self.display, self.x11 = self.enterContext(e2e.virtual_display())
        self.run_ = self.enterContext(e2e.client_run(self.display.name, extra_settings=login_screen.SETTINGS,
                                                     service=self.server.url))
        self.window = self.x11.wait_for_window(r"^Talvrin Online \[FPS: \d+\]$")
        self.form = login_screen.LoginForm(self.x11, self.window)
        self.client = self.form.window
        self.keyboard = e2e.Keyboard(self.display.name)
        self.opened = []
        # What lay under the strip of each nested window before it opened.
        self.under = {}

    # ---- what the player sees

    def shown(self, title):
        window = WINDOWS[title]
        if window.over is None:
            return self.display.dark(*window.face(self.client))
        under = self.under.get(title)
        return under is not None and _differing(self.display.region(*window.face(self.client)), under) > NESTED_SHOWN

    def gone(self, title):
        window = WINDOWS[title]
        if window.over is None:
            return not self.shown(title)
        return _differing(self.display.region(*window.face(self.client)), self.under[title]) <= NESTED_GONE

    def rest_pointer(self):
        x, y, _, height = self.client
        self.keyboard.move(x + 5, y + height - 5)

    def state(self):
        return self.server.control("game/world_state")

    def requests(self, opcode):
        return self.server.game_requests(opcode)

    def say(self, text):
        self.keyboard.type(text)
        self.keyboard.key("Return")

    def memory_kb(self):
        """The client's resident memory."""
        with open(f"/proc/{self.run_.process.pid}/status") as status:
            line = next(line for line in status if line.startswith("VmRSS:"))
        return int(line.split()[1])

    # ---- a window's road in and out

    def open(self, title, road, server_value):
        """Takes the road until the window shows (a key pressed before the game screen takes input
        is lost), then waits for the server's value of it."""
        e2e.screenshot(self.display, self.client, "before " + title)
        if WINDOWS[title].over is None:
            e2e.wait_for(lambda: not self.shown(title), what=f"the bright map where {title} opens")
        else:
            self.rest_pointer()
            self.under[title] = self.display.steady_region(WINDOWS[title].face(self.client))

        def opened():
            road()
            self.rest_pointer()
            try:
                return e2e.wait_for(lambda: self.shown(title), timeout=5, what=title)
            except AssertionError:
                return self.shown(title)
        e2e.wait_for(opened, what=f"the {title} window")
        e2e.screenshot(self.display, self.client, title)
        e2e.wait_for(server_value, what=f"the server's side of {title}")
        self.opened.append(title)

    def close(self, title):
        """Its own button, pressed until the window is gone."""
        def closed():
            if self.gone(title):
                return True
            self.keyboard.press_button(self.display, *WINDOWS[title].button(self.client))
            self.rest_pointer()
            try:
                return e2e.wait_for(lambda: self.gone(title), timeout=5, what=f"{title} closed")
            except AssertionError:
                return False
        e2e.wait_for(closed, what=f"the {title} window closed")
        self.under.pop(title, None)

    def visit(self, title, road, server_value, use=None):
        self.open(title, road, server_value)
        if use:
            use()
        self.close(title)

    def none_left(self):
        """No window of the evening is left over the map."""
        def left():
            return [title for title, window in WINDOWS.items() if window.over is None and self.shown(title)]
        # A window closed last may take a frame or two to go.
        try:
            e2e.wait_for(lambda: not left(), timeout=10, what="no window left")
        except AssertionError:
            pass
        self.assertEqual(left(), [])

    # ---- the side columns

    def column_left(self, column):
        x, _, width, _ = self.client
        return x if column == "left" else x + width - SIDE_COLUMN

    def press_until(self, point, condition, what):
        """Clicks the small button until the condition holds."""
        def pressed():
            if condition():
                return True
            self.hover_click(point)
            self.rest_pointer()
            try:
                return e2e.wait_for(condition, timeout=5, what=what)
            except AssertionError:
                return False
        e2e.wait_for(pressed, what=what)

    def side_visit(self, title):
        """A side window of the first run shows what the server sent; its minimise button folds it
        to its title bar, and a second press brings it back as it was."""
        column, top, body = SIDE_WINDOWS[title]
        left, y = self.column_left(column), self.client[1]
        rectangle = (left + body[0], y + top + body[1], body[2], body[3])
        e2e.wait_for(lambda: _lit(self.display.region(*rectangle)), what=f"what the server sent in {title}")
        shown = self.display.steady_region(rectangle)
        e2e.screenshot(self.display, self.client, title)
        button = (left + SIDE_COLUMN - MINIMISE[0], y + top + MINIMISE[1])
        self.press_until(button, lambda: _differing(self.display.region(*rectangle), shown) > NESTED_SHOWN,
                         f"{title} minimised")
        self.press_until(button, lambda: _differing(self.display.region(*rectangle), shown, FLICKER) <= NESTED_GONE,
                         f"{title} restored")

    def dock_visit(self, title, road, server_value):
        """A window that docks in the right column, at the first row that changes; the button at
        its right end folds it away again."""
        column_x, y, height = self.column_left("right"), self.client[1], self.client[3]
        # Looked at right of the creature pictures, which walk with their creatures.
        left, width = column_x + CREATURE_PICTURES, SIDE_COLUMN - CREATURE_PICTURES
        column = (left, y, width, height)
        seen = [self.display.region(*column)]

        def steady():
            time.sleep(e2e.STILL_PAUSE)
            seen.append(self.display.region(*column))
            return _differing(seen[-1], seen[-2], FLICKER) == 0
        # A list the last visit restored may still be filling.
        e2e.wait_for(steady, what="a steady right column")
        before = seen[-1]
        road()

        def first_changed_row():
            now = self.display.region(*column)
            changed = [row for row in range(height) if _differing([now[row]], [before[row]], FLICKER) > 0.1]
            if not changed:
                return None
            # The title bar's top rows are nearly the column's own dark colour.
            top = changed[0]
            while _differing([now[top - 1]], [before[top - 1]]) > 0.1:
                top -= 1
            return top
        tops = [None]

        def docked():
            # The window may be placed below its room in the frame it first shows in.
            time.sleep(e2e.STILL_PAUSE)
            tops.append(first_changed_row())
            return tops[-1] if tops[-1] is not None and tops[-1] == tops[-2] else None
        top = e2e.wait_for(docked, what=f"the {title} window in the right column")
        e2e.screenshot(self.display, self.client, title)
        e2e.wait_for(server_value, what=f"the server's side of {title}")
        rows = (left, y + top, width, 40)
        self.press_until((column_x + SIDE_COLUMN - MINIMISE[0], y + top + MINIMISE[1]),
                         lambda: _differing(self.display.region(*rows), before[top:top + 40], FLICKER) <= NESTED_GONE,
                         f"the {title} window folded")

    # ---- the roads

    def key(self, keys):
        return lambda: self.keyboard.key(keys)

    def asked(self, opcode, before, test=lambda r: True):
        return lambda: len([r for r in self.requests(opcode)[before:] if test(r)]) > 0

    def asked_for_data(self, kind):
        """The server is asked for that kind of data after now."""
        return self.asked(DATA_REQUEST, len(self.requests(DATA_REQUEST)), lambda r: r["fields"]["kind"] == kind)

    def at(self, offset):
        x, y, _, _ = self.client
        return x + offset[0], y + offset[1]

    def point_of(self, title, offset):
        return _offset(WINDOWS[title].corner(self.client), offset)

    def hover_click(self, point):
        """A click once a frame has drawn the pointer there: small buttons and menu rows show no
        press to wait for."""
        self.keyboard.move(*point)
        self.display.steady_region((point[0] - 15, point[1] - 15, 30, 30))
        self.keyboard.click(*point)

    def chat_button(self, offset):
        x, y, width, height = self.client
        return lambda: self.hover_click((x + width - SIDE_COLUMN - offset + 9, y + height - CHAT_PANEL + BUTTON_TOP + 9))

    def library(self, row):
        """The "Library" menu of the "Actions" window, and its row once the menu shows: a click
        where it is not would walk."""
        def road():
            point = self.at(LIBRARY_ROWS[row])
            menu = (point[0] - 20, point[1] - 8, 60, 16)
            before = self.display.region(*menu)
            self.keyboard.press_button(self.display, *self.at(LIBRARY_BUTTON))
            try:
                e2e.wait_for(lambda: self.display.region(*menu) != before, timeout=5, what="the Library menu")
            except AssertionError:
                return
            self.hover_click(point)
        return road

    def say_in_main(self, text):
        """A line in the chat's "Main" channel, whose tab is chosen first."""
        x, y, _, height = self.client
        self.hover_click((x + MAIN_TAB[0], y + height - CHAT_PANEL + MAIN_TAB[1]))
        self.say(text)

    def bag_menu(self):
        """The bag's options button, then "Edit..." of its menu."""
        bag = self.at(BAG)
        self.hover_click(_offset(bag, BAG_OPTIONS))
        self.hover_click(_offset(bag, EDIT_ROW))

    def press_in(self, title, offset):
        return lambda: self.keyboard.press_button(self.display, *self.point_of(title, offset))

    def attack_rat(self):
        """A right click on the rat, unless it is attacked already: a second one would stop."""
        if self.state()["attack"] != RAT_ID:
            rat = next(c for c in self.state()["creatures"] if c["id"] == RAT_ID)
            self.keyboard.right_click(*self.view.point(rat["position"], self.here))

    def right_click_on(self, name):
        """A right click on a thing of the crafting row."""
        square = self.state()["crafting"]["places"][name]
        return lambda: self.keyboard.right_click(*self.view.point(square, self.here))

    def ferryman_menu(self, row):
        def road():
            ferryman = next(c for c in self.state()["creatures"] if c["name"] == "Tobin the Ferryman")
            point = self.view.point(ferryman["position"], self.here)
            self.keyboard.move(*point)
            menu = (point[0] + CURSOR, point[1], MENU_WIDTH - CURSOR, MENU_ROW)
            under = self.display.steady_region(menu)
            self.keyboard.right_click(*point)
            e2e.wait_for(lambda: self.display.region(*menu) != under, what="the ferryman's menu")
            self.keyboard.click(point[0] + FIRST_MENU_ROW[0], point[1] + FIRST_MENU_ROW[1] + row * MENU_ROW)
        return road

    # ---- the evening

    def enter(self, character_row):
        """Enters with the character of that row of the shown character list."""
        for _ in range(character_row):
            self.keyboard.key("Down")
        login_screen.press_enter_game(self.server, self.keyboard)
        e2e.wait_for(lambda: self.state()["entered"], what="the world entry")
        e2e.wait_for(lambda: self.requests(login_screen.OPEN_CHANNEL), what="the game screen's channel joins")
        self.here = e2e.player_still(self.server)
        self.view = GameView(self.server, self.keyboard, self.client, self.here)
        self.rest_pointer()

    def first_round(self):
        count = lambda opcode: len(self.requests(opcode))
        self.visit("Options", self.key("ctrl+o"), lambda: self.state()["entered"])
        talents = count(DATA_REQUEST)
        self.visit("Talents", self.key("ctrl+t"),
                   self.asked(DATA_REQUEST, talents, lambda r: r["fields"]["kind"] == TALENT_LIBRARY))
        self.visit("Item Library", self.key("ctrl+i"), self.asked(LOOK, count(LOOK)))
        bestiary = count(DATA_REQUEST)
        self.visit("Bestiary", self.key("ctrl+b"),
                   self.asked(DATA_REQUEST, bestiary, lambda r: r["fields"]["kind"] == BESTIARY_KIND))
        self.found_guild()
        reports = count(REPORT)
        self.open("Report", self.key("ctrl+r"), lambda: True)
        self.say("A bot fishes by the pond")
        e2e.wait_for(lambda: not self.shown("Report"), what="the report sent and its window closed")
        e2e.wait_for(lambda: self.state()["staff"]["reports"][-1:] == ["A bot fishes by the pond"],
                     what="the report kept")
        self.assertEqual(count(REPORT), reports + 1)

        self.visit("Camera Controls", self.key("ctrl+comma"), lambda: self.state()["entered"])

        self.visit("Open Channel", self.chat_button(OPEN_CHANNEL_BUTTON),
                   self.asked(CHANNEL_LIST_REQUEST, count(CHANNEL_LIST_REQUEST)))
        self.visit("Ignore List", self.chat_button(IGNORE_LIST_BUTTON), lambda: True)

        # The ferryman's menu: "Trade" opens his shop ungreeted, with the gold of the entry; a
        # choice of the list asks how many.
        def choose_apples():
            selects = count(SHOP_SELECT)
            rows = self.point_of("Shop List", (ROWS_LEFT + 100, ROWS_TOP + SHOP_ROW + SHOP_ROW // 2))
            self.visit("Trade Item", lambda: (self.keyboard.click(*rows),
                                              self.keyboard.press_button(self.display, *self.point_of("Shop List", CHOOSE))),
                       self.asked(SHOP_SELECT, selects))
        self.visit("Shop List", self.ferryman_menu(TRADE_ROW), lambda: self.state()["gold"] == 10_012, use=choose_apples)
        # The character's five swords in the grid's first row.
        pieces = self.point_of("Sell short sword", (14, 34))
        self.visit("Sell short sword", lambda: (self.say("hi"), self.say("sell swords")), self.talked("sell swords"),
                   use=lambda: e2e.wait_for(lambda: e2e.dark_share(self.display.region(*pieces, 200, 34)) < 0.9,
                                            what="the swords for sale"))
        self.visit("Item Market", lambda: self.say("market"), lambda: self.state()["market"]["balance"] == 10_000,
                   use=lambda: e2e.screenshot(self.display, self.client, "market_tiles"))

        def exchange_coins():
            """The noble store's "Exchange Coins"."""
            asked = count(PREMIUM_SHOP)
            self.hover_click(self.point_of("Premium Shop", NOBLE_TAB))
            self.visit("Buy Noble Coins", self.press_in("Premium Shop", MORE_BUTTON), self.asked(PREMIUM_SHOP, asked))
        self.visit("Premium Shop", lambda: self.hover_click(self.at((PREMIUM_BUTTON[0], ACTIONS_TOP + PREMIUM_BUTTON[1]))),
                   self.asked(PREMIUM_SHOP, count(PREMIUM_SHOP)), use=exchange_coins)
        self.visit("Trade", lambda: self.say("#trade Wren"), lambda: self.state()["player_trade"])
        e2e.screenshot(self.display, self.client, "crafting_row")
        uses = count(USE)
        self.visit("Enchanting", self.right_click_on("anvil"), self.asked(USE, uses))
        self.visit("Brewing", self.right_click_on("cauldron"), self.asked(USE, uses + 1),
                   use=lambda: e2e.screenshot(self.display, self.client, "brewing"))
        self.visit("Dungeon Entry", self.right_click_on("dungeon portal"), self.asked(USE, uses + 2))
        self.visit("House Bidding", self.right_click_on("auction board"), self.asked(USE, uses + 3))
        self.visit("Summon Monster", self.right_click_on("summoning scroll"), self.asked(USE, uses + 4))

        self.visit("World Map", self.key("ctrl+m"), lambda: True)
        self.visit("Quest & Achievement Log", self.key("ctrl+q"), self.asked(QUEST_LOG, count(QUEST_LOG)))
        self.visit("House Management", lambda: self.say_in_main("#house"), lambda: True)
        self.visit("Spell Library", self.library("Spells"), self.asked(SPELL_LIBRARY, count(SPELL_LIBRARY)))
        # The trees came once, for the talents window.
        self.visit("Talent library", self.library("Talents"),
                   self.asked(DATA_REQUEST, 0, lambda r: r["fields"]["kind"] == TALENT_LIBRARY))
        # The spells came for the spell library, or come now.
        self.visit("Subclass library", self.library("Subclasses"),
                   lambda: self.requests(SPELL_LIBRARY) or self.asked(DATA_REQUEST, 0, lambda r: r["fields"]["kind"] == SPELLS_KIND)())
        self.visit("Pet Library", self.library("Pets"), lambda: True)
        x, y, width, _ = self.client
        self.visit("Edit Pet", lambda: self.hover_click((x + width - SIDE_COLUMN + PET_EDIT[0], y + PET_TOP + PET_EDIT[1])),
                   lambda: True)
        self.visit("Edit Item", self.bag_menu, lambda: True)
        player = self.view.point(self.here, self.here)
        self.visit("Character Builder", lambda: self.keyboard.modified_click("shift", *player, button=3),
                   self.asked(OUTFIT_WINDOW, count(OUTFIT_WINDOW)))
        self.rewards()
        for title in SIDE_WINDOWS:
            self.side_visit(title)
        # The rat's fight started the hunt session already.
        self.dock_visit("Hunt Analyzer", self.key("ctrl+u"), lambda: True)
        self.none_left()

    def found_guild(self):
        """"No Guild" founds the guild "Owls", whose window opens in its place."""
        self.open("No Guild", self.key("ctrl+g"), self.asked(GUILD_WINDOW, len(self.requests(GUILD_WINDOW))))
        self.hover_click(self.point_of("No Guild", (30 + 125, 105 + 12)))
        self.keyboard.type("Owls")
        self.open("Guild: Owls", self.press_in("No Guild", (290 + 50, 105 + 12)),
                  lambda: [r for r in self.requests(GUILD_REQUEST) if r["name"] == "GuildCreate"])
        self.close("Guild: Owls")

    def rewards(self):
        """The first rat of the hunt session brings two reward pages; Escape ends the fight."""
        self.here = e2e.player_still(self.server)
        self.open("Rewards", self.attack_rat, lambda: self.state()["fight"]["fighting"])
        self.close_reward_pages()
        self.keyboard.key("Escape")
        e2e.wait_for(lambda: not self.state()["fight"]["fighting"], what="the fight over")

    def close_reward_pages(self):
        self.close("Rewards")
        e2e.wait_for(lambda: self.shown("Rewards, second page"), what="the second reward page")
        self.close("Rewards, second page")

    def talked(self, text):
        return lambda: [r for r in self.requests(TALK) if r["fields"]["text"] == text]

    def come_back(self):
        """A few windows again, each by its road."""
        self.visit("Options", self.key("ctrl+o"), lambda: self.state()["entered"])
        self.visit("Shop List", self.ferryman_menu(TRADE_ROW), lambda: self.state()["gold"] == 10_012)
        self.visit("Brewing", self.right_click_on("cauldron"), lambda: not self.state()["crafting"]["brewing"])
        # The heavy windows of the first round, so that its memory and the end's compare.
        self.visit("Bestiary", self.key("ctrl+b"), self.asked(DATA_REQUEST, 0, lambda r: r["fields"]["kind"] == BESTIARY_KIND))
        self.visit("Item Market", lambda: self.say("market"), lambda: self.state()["market"]["balance"] == 10_000)
        self.visit("World Map", self.key("ctrl+m"), lambda: True)
        self.none_left()

    def staff_tools(self):
        self.visit("GM Window", self.key("ctrl+y"), lambda: self.state()["walk_through"] == GAME_MASTER,
                   use=lambda: self.visit("Online List", self.press_in("GM Window", (11 + 93, 86 + 12)),
                                          self.asked(ONLINE_LIST, len(self.requests(ONLINE_LIST)))))
        statuses = len(self.requests(BAN_STATUS))

        def ask_about_grimbold():
            self.keyboard.click(*_offset(WINDOWS["Banish Player"].corner(self.client), (267, 52)))
            self.keyboard.type("Grimbold")
            e2e.wait_for(lambda: [r for r in self.requests(BAN_STATUS)[statuses:] if r["fields"]["name"] == "Grimbold"],
                         what="the record of Grimbold asked for")
        self.visit("Banish Player", lambda: self.say("!ban"), lambda: True, use=ask_about_grimbold)
        self.open("Prove you're a human", lambda: self.say("!bot Osric"), lambda: True)
        opened = time.monotonic()
        # It may be closed after ten seconds, not before.
        time.sleep(max(0.0, 10.5 - (time.monotonic() - opened)))
        self.close("Prove you're a human")
        self.none_left()

    def test_an_evening_through_every_window(self):
        started = time.monotonic()
        self.server.control("game/world", dict(login_screen.STILL_WORLD))
        login_screen.open_character_list(self.server, self.display, self.keyboard, self.form)
        self.enter(0)
        self.x11.wait_for_window(r"^Talvrin Online \(Aldric\)")
        self.first_round()
        after_first_round = self.memory_kb()
        self.come_back()

        # Ctrl+L leaves the world; the character list comes back, and Osric enters.
        lists = len(self.server.web_requests(CHARACTERS))
        self.keyboard.key("ctrl+l")
        e2e.wait_for(lambda: self.requests(LOGOUT), what="the logout request")
        e2e.wait_for(lambda: not self.state()["entered"], what="the world left")
        self.x11.wait_for_window(r"^Talvrin Online \[FPS: \d+\]$")
        e2e.wait_for(lambda: len(self.server.web_requests(CHARACTERS)) > lists, what="the character list again")
        time.sleep(1)
        self.enter(2)
        self.x11.wait_for_window(r"^Talvrin Online \(Osric\)")
        self.staff_tools()
        self.come_back()

        # A fight with the rat: its condition makes closing the window ask first.
        rat = next(c for c in self.state()["creatures"] if c["id"] == RAT_ID)
        self.keyboard.right_click(*self.view.point(rat["position"], self.here))
        e2e.wait_for(lambda: self.state()["fight"]["fighting"], what="the fight with the rat")
        # Osric's first rat brings its reward pages a few seconds into the fight; they would cover
        # the dialog the closing asks with.
        e2e.wait_for(lambda: self.shown("Rewards"), what="the reward of Osric's first rat")
        self.close_reward_pages()
        # The condition has reached the client once a probe sent after it is answered.
        probes = len(self.requests(PROBE_REPLY))
        e2e.wait_for(lambda: len(self.requests(PROBE_REPLY)) > probes + 1, what="the condition read by the client")
        at_the_end = self.memory_kb()
        self.x11.request_close(self.window)
        e2e.wait_for(lambda: self.shown("Quit Client"), what="the Quit Client dialog")
        e2e.screenshot(self.display, self.client, "Quit Client")
        self.assertIsNone(self.run_.process.poll(), "the client asks before it ends")
        print(f"memory {after_first_round} kB after the first round, {at_the_end} kB at the end", flush=True)
        # "Cancel" keeps the character in the world, and the client with it.
        self.close("Quit Client")
        self.assertIsNone(self.run_.process.poll(), "the client stays after Cancel")
        print(f"the evening took {time.monotonic() - started:.0f} s", flush=True)
        self.assertLessEqual(at_the_end, after_first_round * (1 + MEMORY_GROWTH),
                             f"memory after the first round {after_first_round} kB, at the end {at_the_end} kB")
        self.assertEqual(self.server.errors(), "")


def _offset(corner, offset):
    return corner[0] + offset[0], corner[1] + offset[1]


def _lit(picture):
    """Whether the picture shows something bright: text, or the explored ground."""
    return sum(max(pixel) > 150 for row in picture for pixel in row) >= 20


def _differing(picture, before, tolerance=0):
    """The share of the picture's pixels that differ from those of the picture before by more than
    the tolerance in some colour."""
    pixels = [max(abs(a - b) for a, b in zip(p, q)) > tolerance
              for row, row_before in zip(picture, before) for p, q in zip(row, row_before)]
    return sum(pixels) / len(pixels)


if __name__ == "__main__":
    unittest.main()
