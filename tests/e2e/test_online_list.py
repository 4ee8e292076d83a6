"""The game masters' online list in the real client: Ctrl+Y opens the "GM Window" of a player with
a game master's rights, its "Open Online List" asks the server for the list, and the "Online List"
window shows the characters the server sends in two parts (the second appending to the first),
one row each; "Teleport Next" walks the rows, sending the teleport command for each name in turn
and starting again at the first."""

import unittest

import login_screen
import talvrin_e2e as e2e

# Client requests: the online list, a chat line.
ONLINE_LIST_REQUEST = 58
TALK = 3
# The development server's characters online, in its order: the player, the companion, a guild mate.
ONLINE = ["Aldric", "Wren", "Grimbold"]
# The GM window (396 by 260) and the online list (450 by 400), centred; their buttons' middles.
GM_WINDOW = (396, 260)
OPEN_ONLINE_LIST = (11 + 93, 86 + 12)
ONLINE_LIST = (450, 400)
TELEPORT_NEXT = (22 + 47, 364 + 12)
# The list's place in the online list window, and its rows' height.
LIST = (20, 40, 410, 295)
ROW = 35


def light(pixel):
    return min(pixel) > 150


class OnlineListTest(unittest.TestCase):
    def setUp(self):
        self.stack = self.enterContext(login_screen.login_screen())
        self.server, self.display, self.keyboard, self.form = self.stack
        self.server.control("game/world", {"gamemaster": True})
        login_screen.enter_still_world(self.server, self.display, self.keyboard, self.form)

    def point(self, size, offset):
        """A point of a centred window of that size, at that offset from its corner."""
        return e2e.centred_point(self.form.window, size, offset)

    def dark(self, x, y, width, height):
        return self.display.dark(x, y, width, height)

    def row_text(self, row):
        """The light text pixels of one row of the online list."""
        left, top = self.point(ONLINE_LIST, (LIST[0] + 2, LIST[1] + row * ROW + 2))
        return sum(light(p) for line in self.display.region(left, top, LIST[2] - 20, ROW - 4) for p in line)

    def teleports(self):
        return [r["fields"]["text"] for r in self.server.game_requests(TALK) if r["fields"]["text"].startswith("!t ")]

    def test_the_online_list_shows_every_character_and_teleport_next_walks_them(self):
        open_list = self.point(GM_WINDOW, OPEN_ONLINE_LIST)
        # A strip of the GM window's dark face below its panels, where the bright map lay.
        strip = (*self.point(GM_WINDOW, (30, 206)), 300, 6)

        def gm_window_open():
            if self.dark(*strip):
                return True
            self.keyboard.key("ctrl+y")
            try:
                return e2e.wait_for(lambda: self.dark(*strip), timeout=3, what="the GM Window")
            except AssertionError:
                return False
        e2e.wait_for(lambda: not self.dark(*strip), what="the bright map")
        e2e.wait_for(gm_window_open, what="the GM Window")

        self.keyboard.press_button(self.display, *open_list)
        e2e.wait_for(lambda: self.server.game_requests(ONLINE_LIST_REQUEST), what="the online list request")
        e2e.wait_for(lambda: all(self.row_text(row) > 30 for row in range(len(ONLINE))),
                     what="a row for each character online")
        # Xvfb draws the pointer into the screen: it is moved off the list first.
        self.keyboard.move(*self.point(ONLINE_LIST, (ONLINE_LIST[0] - 5, ONLINE_LIST[1] - 5)))
        e2e.wait_for(lambda: self.row_text(len(ONLINE)) < 5, what="no row after the last character")
        self.assertEqual(len(self.server.game_requests(ONLINE_LIST_REQUEST)), 1)

        teleport_next = self.point(ONLINE_LIST, TELEPORT_NEXT)
        label = (teleport_next[0] - 20, teleport_next[1] - 6, 20, 10)
        resting = self.display.region(*label)
        for count in range(1, len(ONLINE) + 2):
            self.keyboard.press_button(self.display, *teleport_next)
            e2e.wait_for(lambda: len(self.teleports()) >= count, what=f"teleport {count}")
            # The next press is seen only against the button drawn at rest again, not still pressed.
            self.keyboard.move(*self.point(ONLINE_LIST, (ONLINE_LIST[0] - 5, ONLINE_LIST[1] - 5)))
            e2e.wait_for(lambda: self.display.region(*label) == resting, what="Teleport Next drawn at rest")
        self.assertEqual(self.teleports(), ["!t " + name for name in ONLINE + ONLINE[:1]])


if __name__ == "__main__":
    unittest.main()
