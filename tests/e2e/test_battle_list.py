"""The battle list in the real client against the development server's demo world: after Enter
Game it shows the rat, the ferryman and the wolf, nearest first, and a click on the rat's row
sends the attack request that the server takes."""

import unittest

import login_screen
import talvrin_e2e as e2e

ATTACK = 18
RAT_ID = 0x20000001
# The windows with saved places go to the right column (the left one is hidden): the battle list
# at its top, every other one far below it.
OTHER_WINDOWS = ["minimap", "actions", "inventory", "fishing", "pet", "status", "friends", "hunt", "partya"]
SETTINGS = login_screen.SETTINGS + "[windows]\nleftbarwidth=0\nbattlex=5000\nbattley=0\nbattleheight=208\n" + \
    "".join(f"{name}x=5000\n{name}y=3000\n" for name in OTHER_WINDOWS)
COLUMN_WIDTH = 165
# Rows of the list: 32 pixels high from 32 below the window's top; names start 44 pixels in.
ROW_TOP, ROW_HEIGHT, NAME_LEFT, NAME_WIDTH, NAME_HEIGHT = 32, 32, 44, 90, 12
# A name is drawn in near-white; a row shows one when this many of its pixels are that bright.
BRIGHT, NAME_PIXELS = 170, 8


class BattleListTest(unittest.TestCase):
    def setUp(self):
        self.stack = self.enterContext(login_screen.login_screen(SETTINGS))
        self.server, self.display, self.keyboard, self.form = self.stack
        login_screen.enter_still_world(self.server, self.display, self.keyboard, self.form)

    def row_shows_a_name(self, left, top, row):
        y = top + ROW_TOP + row * ROW_HEIGHT + 2
        pixels = self.display.region(left + NAME_LEFT, y, NAME_WIDTH, NAME_HEIGHT)
        return sum(min(p) >= BRIGHT for line in pixels for p in line) >= NAME_PIXELS

    def test_lists_the_demo_creatures_and_a_click_attacks(self):
        x, y, width, _ = self.form.window
        left, top = x + width - COLUMN_WIDTH, y
        # The three creatures in sight, nearest first, and no fourth row.
        e2e.wait_for(lambda: [self.row_shows_a_name(left, top, row) for row in range(4)] == [True, True, True, False],
                     what="three rows in the battle list")
        rat_row = (left + NAME_LEFT + 20, top + ROW_TOP + ROW_HEIGHT // 2 - 4)
        self.keyboard.click(*rat_row)
        attacks = e2e.wait_for(lambda: self.server.game_requests(ATTACK), what="the attack request")
        self.assertEqual(attacks[-1]["fields"]["attack"], RAT_ID)
        self.assertTrue(attacks[-1]["fields"]["check_ok"])
        e2e.wait_for(lambda: self.server.control("game/world_state").get("attack") == RAT_ID,
                     what="the server's attack target")


if __name__ == "__main__":
    unittest.main()
