"""An evening in the real client, in one client and one session of the program, played as one player
would: log in as demo / demo and enter with Aldric; open each window the README lists through the
player's own road (a key, words to the ferryman, his menu, a right click on a thing of the crafting
row or on the sign), check what it shows against the server, close it by its own button or key and
see it gone; come back to a few; log out with Ctrl+L and log in again as Osric, the account's game
master, for the staff tools; then attack the rat and close the window mid-fight, which asks first
("Quit Client"), whose "Cancel" keeps the character in the world. The client's memory at the end is within a few
percent of what it was after the first round.

With TALVRIN_E2E_SCREENSHOTS set to a folder, the crafting row, the market's category tiles and the
brewing window are kept there as pictures."""

import time
import unittest

import login_screen
import talvrin_e2e as e2e
from test_walking_and_acting import GameView, CURSOR, FIRST_MENU_ROW, MENU_ROW, MENU_WIDTH

# Client requests.
USE, LOOK, LOGOUT, PROBE_REPLY, BAN_STATUS, REPORT, GUILD_WINDOW, DATA_REQUEST = 15, 17, 19, 25, 29, 32, 55, 80
# The data request kinds of the talent trees and of the bestiary.
TALENT_LIBRARY, BESTIARY_KIND = 79, 80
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
    face that is dark over the bright map, and closed by a button at an offset from its corner."""

    def __init__(self, size, strip, close, place=None):
        self.size, self.strip, self.close, self.place = size, strip, close, place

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
    "No Guild": Window((420, 350), (20, 150, 380, 100), (210, 327)),
    "Report": Window((400, 220), (12, 190, 70, 12), (260, 197)),
    "Camera Controls": Window((300, 276), (12, 262, 100, 8), (70, 250)),
    "Shop List": Window((400, 417), (20, 65, 300, 200), (260, 394), place=(200, 208)),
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
    "Quit Client": Window((350, 150), (10, 28, 330, 70), (238 + 47, 115 + 12), place=(135, 130)),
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

    # ---- what the player sees

    def shown(self, title):
        return self.display.dark(*WINDOWS[title].face(self.client))

    def rest_pointer(self):
        x, y, _, height = self.client
        self.keyboard.move(x + 5, y + height - 5)

    def state(self):
        return self.server.control("game/world_state")

    def requests(self, opcode):
        return self.server.game_requests(opcode)

    def say(self, text):
        # Ctrl+comma leaves its comma in the chat line.
        self.keyboard.key("BackSpace")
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
        e2e.wait_for(lambda: not self.shown(title), what=f"the bright map where {title} opens")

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
            if not self.shown(title):
                return True
            self.keyboard.press_button(self.display, *WINDOWS[title].button(self.client))
            self.rest_pointer()
            try:
                return e2e.wait_for(lambda: not self.shown(title), timeout=5, what=f"{title} closed")
            except AssertionError:
                return False
        e2e.wait_for(closed, what=f"the {title} window closed")

    def visit(self, title, road, server_value, use=None):
        self.open(title, road, server_value)
        if use:
            use()
        self.close(title)

    def none_left(self):
        """No window of the evening is left over the map."""
        def left():
            return [title for title in WINDOWS if self.shown(title)]
        # A window closed last may take a frame or two to go.
        try:
            e2e.wait_for(lambda: not left(), timeout=10, what="no window left")
        except AssertionError:
            pass
        self.assertEqual(left(), [])

    # ---- the roads

    def key(self, keys):
        return lambda: self.keyboard.key(keys)

    def asked(self, opcode, before, test=lambda r: True):
        return lambda: len([r for r in self.requests(opcode)[before:] if test(r)]) > 0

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
        self.visit("No Guild", self.key("ctrl+g"), self.asked(GUILD_WINDOW, count(GUILD_WINDOW)))
        reports = count(REPORT)
        self.open("Report", self.key("ctrl+r"), lambda: True)
        self.say("A bot fishes by the pond")
        e2e.wait_for(lambda: not self.shown("Report"), what="the report sent and its window closed")
        e2e.wait_for(lambda: self.state()["staff"]["reports"][-1:] == ["A bot fishes by the pond"],
                     what="the report kept")
        self.assertEqual(count(REPORT), reports + 1)

        self.visit("Camera Controls", self.key("ctrl+comma"), lambda: self.state()["entered"])

        # The ferryman's menu: "Trade" opens his shop ungreeted, with the gold of the entry.
        self.visit("Shop List", self.ferryman_menu(TRADE_ROW), lambda: self.state()["gold"] == 10_012)
        self.visit("Item Market", lambda: self.say("market"), lambda: self.state()["market"]["balance"] == 10_000,
                   use=lambda: e2e.screenshot(self.display, self.client, "market_tiles"))
        e2e.screenshot(self.display, self.client, "crafting_row")
        uses = count(USE)
        self.visit("Enchanting", self.right_click_on("anvil"), self.asked(USE, uses))
        self.visit("Brewing", self.right_click_on("cauldron"), self.asked(USE, uses + 1),
                   use=lambda: e2e.screenshot(self.display, self.client, "brewing"))
        self.visit("Dungeon Entry", self.right_click_on("dungeon portal"), self.asked(USE, uses + 2))
        self.visit("House Bidding", self.right_click_on("auction board"), self.asked(USE, uses + 3))
        self.visit("Summon Monster", self.right_click_on("summoning scroll"), self.asked(USE, uses + 4))
        self.none_left()

    def come_back(self):
        """A few windows again, each by its road."""
        self.visit("Options", self.key("ctrl+o"), lambda: self.state()["entered"])
        self.visit("Shop List", self.ferryman_menu(TRADE_ROW), lambda: self.state()["gold"] == 10_012)
        self.visit("Brewing", self.right_click_on("cauldron"), lambda: not self.state()["crafting"]["brewing"])
        self.none_left()

    def staff_tools(self):
        self.visit("GM Window", self.key("ctrl+y"), lambda: self.state()["walk_through"] == GAME_MASTER)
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
        # The fight's reward pages may have come over the view meanwhile: the server's, not the evening's.
        self.assertIsNone(self.run_.process.poll(), "the client stays after Cancel")
        print(f"the evening took {time.monotonic() - started:.0f} s", flush=True)
        self.assertLessEqual(at_the_end, after_first_round * (1 + MEMORY_GROWTH),
                             f"memory after the first round {after_first_round} kB, at the end {at_the_end} kB")
        self.assertEqual(self.server.errors(), "")


def _offset(corner, offset):
    return corner[0] + offset[0], corner[1] + offset[1]


if __name__ == "__main__":
    unittest.main()
