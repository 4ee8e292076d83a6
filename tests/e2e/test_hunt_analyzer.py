"""The hunt analyzer in the real client: the "Actions" window's "Analyzer" menu shows the "Hunt
Analyzer" window, which asks the server to start a session; while the player fights the rat the
server sends the session's figures, and the window's experience figure grows with them."""

import unittest

import login_screen
import talvrin_e2e as e2e

ANALYZER_REQUEST = 91
HUNT_START = "HuntAnalyzerStart"
ATTACK = 18
RAT_ID = 0x20000001
# The first run's left column: the Actions window under the minimap, its "Analyzer" button, and
# the menu's first row right of it.
ANALYZER_BUTTON = (45, 337)
HUNT_ANALYZER_ROW = (140, 341)
# The right column, and its battle list's first row (the rat, nearest).
RIGHT_COLUMN = 165
RAT_ROW = (RIGHT_COLUMN - 90, 358)
# In the hunt window (narrower than 200, so a value sits on its label's second line): the
# experience row is the second of the rows that start 25 below the window's top, 40 high each.
EXPERIENCE_VALUE = (25, 25 + 40 + 23 - 4)
VALUE_SIZE = (90, 20)
# The title's letters begin about this far below the window's top.
TITLE_TEXT_TOP = 4


def title_grey(pixel):
    return all(abs(value - 170) <= 8 for value in pixel)


class HuntAnalyzerTest(unittest.TestCase):
    def right_column(self):
        x, y, width, height = self.geometry
        return self.display.region(x + width - RIGHT_COLUMN, y, RIGHT_COLUMN, height)

    def test_the_window_shows_the_figures_of_the_fight(self):
        with e2e.dev_server() as server, e2e.virtual_display() as (display, x11):
            self.display = display
            server.control("game/world", {"open": True, "roam": False, "animations": False, "light": 0})
            with e2e.client_run(display.name, extra_settings=login_screen.SETTINGS, service=server.url):
                keyboard, window = login_screen.enter_game(display, x11, server)
                self.geometry = x, y, width, height = x11.geometry(window)
                # The column as it stands once the game view has faded in.
                left = x + width - RIGHT_COLUMN
                display.wait_for_steady([(left + dx, y + dy) for dx in range(5, RIGHT_COLUMN, 20)
                                         for dy in range(5, height, 20)], what="the right column at rest")
                column = self.right_column()
                row = (x + HUNT_ANALYZER_ROW[0], y + HUNT_ANALYZER_ROW[1])
                under_menu = display.region(row[0] - 40, row[1] - 6, 80, 12)
                keyboard.press_button(display, x + ANALYZER_BUTTON[0], y + ANALYZER_BUTTON[1])
                e2e.wait_for(lambda: display.region(row[0] - 40, row[1] - 6, 80, 12) != under_menu,
                             what="the Analyzer menu")
                keyboard.press_button(display, *row)
                e2e.wait_for(lambda: [r for r in server.game_requests(ANALYZER_REQUEST) if r["name"] == HUNT_START],
                             what="the request to start a hunt session")

                # The window docks in the right column: its top is found from its title, the row where
                # new pixels of the titles' grey appear.
                def window_top():
                    now = self.right_column()
                    titled = [row for row in range(len(now))
                              if sum(map(title_grey, now[row])) > sum(map(title_grey, column[row])) + 3]
                    return titled[0] - TITLE_TEXT_TOP if titled else None
                top = e2e.wait_for(window_top, what="the Hunt Analyzer window in the right column")

                def experience():
                    return self.display.region(left + EXPERIENCE_VALUE[0], y + top + EXPERIENCE_VALUE[1],
                                               *VALUE_SIZE)
                keyboard.click(x + width - RAT_ROW[0], y + RAT_ROW[1])
                e2e.wait_for(lambda: [r for r in server.game_requests(ATTACK) if r["fields"]["attack"] == RAT_ID],
                             what="the attack on the rat")
                # Each second of the fight brings experience: the figure changes, and changes again.
                for step in ("first", "second"):
                    before = experience()
                    e2e.wait_for(lambda: experience() != before, what=f"the {step} experience gain shown")


if __name__ == "__main__":
    unittest.main()
