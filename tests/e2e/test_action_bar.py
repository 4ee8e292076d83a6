"""The action bar in the real client against the development server's demo world: the server puts
its attack spell on the first slot, where the bar shows its icon, and F1 casts it."""

import unittest

import login_screen
import talvrin_e2e as e2e

OPEN_CHANNEL, CAST_SPELL = 21, 35
STRIKE = 1431
# Without a left column the bar stands at the window's left edge; its slots' icons (32 pixels)
# lie 9 pixels in.
SETTINGS = login_screen.SETTINGS + "[windows]\nleftbarwidth=0\n"
ICON_LEFT, ICON = 9, 32
# The chat area below the bar is at least this high.
CHAT_AREA = 138


def reddish(pixel):
    red, green, blue = pixel
    return red >= 70 and red > 2 * green and red > 2 * blue


class ActionBarTest(unittest.TestCase):
    def setUp(self):
        self.stack = self.enterContext(login_screen.login_screen(SETTINGS))
        self.server, self.display, self.keyboard, self.form = self.stack
        self.server.control("game/world", {"open": True, "roam": False, "animations": False, "light": 0})
        login_screen.enter_from_character_list(self.server, self.display, self.keyboard, self.form)
        e2e.wait_for(lambda: self.server.control("game/world_state")["entered"], what="the world entry")
        e2e.wait_for(lambda: self.server.game_requests(OPEN_CHANNEL), what="the game screen's channel joins")

    def first_icon_top(self):
        """The screen row where the topmost slot's red attack icon begins, or None."""
        x, y, _, height = self.form.window
        rows = self.display.region(x + ICON_LEFT, y, ICON, height - CHAT_AREA)
        for row, pixels in enumerate(rows):
            if sum(reddish(p) for p in pixels) >= ICON // 2:
                return y + row
        return None

    def test_the_servers_spell_shows_on_the_first_slot_and_its_key_casts_it(self):
        e2e.wait_for(self.first_icon_top, what="the attack spell on the first slot")
        self.keyboard.key("F1")
        casts = e2e.wait_for(lambda: self.server.game_requests(CAST_SPELL), what="the cast request")
        self.assertEqual(casts[0]["fields"]["spell"], STRIKE)
        self.assertEqual(casts[0]["fields"]["words"], "")


if __name__ == "__main__":
    unittest.main()
