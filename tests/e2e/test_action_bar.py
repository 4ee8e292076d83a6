"""The action bar in the real client against the development server's demo world: the server puts
its attack spell on the first slot, where the bar shows its icon; F1 casts it, the server answers
with the spell's cooldown, and the slot dims while it runs and shows its icon plainly once it has
ended. The bar covers the map that reaches under it."""

import unittest

import login_screen
import talvrin_e2e as e2e

CAST_SPELL = 35
STRIKE = 1431
# Without a left column the bar stands at the window's left edge; its slots' icons (32 pixels)
# lie 9 pixels in.
SETTINGS = login_screen.SETTINGS + "[windows]\nleftbarwidth=0\n"
ICON_LEFT, ICON = 9, 32
# Between the slots' boxes and the bar's inner edge (51 pixels wide) lies a strip of the bar alone.
STRIP_LEFT, STRIP = 44, 5
# The chat area below the bar is at least this high.
CHAT_AREA = 138


def reddish(pixel):
    red, green, blue = pixel
    return red >= 70 and red > 2 * green and red > 2 * blue


def greenish(pixel):
    red, green, blue = pixel
    return green >= 60 and green > red + 20 and green > blue + 20


class ActionBarTest(unittest.TestCase):
    def setUp(self):
        self.stack = self.enterContext(login_screen.login_screen(SETTINGS))
        self.server, self.display, self.keyboard, self.form = self.stack
        login_screen.enter_still_world(self.server, self.display, self.keyboard, self.form)

    def first_icon_top(self):
        """The screen row where the topmost slot's red attack icon begins, or None."""
        x, y, _, height = self.form.window
        rows = self.display.region(x + ICON_LEFT, y, ICON, height - CHAT_AREA)
        for row, pixels in enumerate(rows):
            if sum(reddish(p) for p in pixels) >= ICON // 2:
                return y + row
        return None

    def red_in_first_icon(self, top):
        x = self.form.window[0] + ICON_LEFT
        return sum(reddish(p) for row in self.display.region(x, top, ICON, ICON) for p in row)

    def test_a_bound_key_casts_the_slots_spell_and_the_slot_shows_its_cooldown(self):
        top = e2e.wait_for(self.first_icon_top, what="the attack spell on the first slot")
        x, y, _, height = self.form.window
        points = [(x + ICON_LEFT + 2 + 4 * i, top + 2 + 4 * j) for i in range(7) for j in range(7)]
        # The game view has faded in and the icon stands still.
        self.display.wait_for_steady(points, "the slot at rest")
        plain = self.red_in_first_icon(top)
        strip = self.display.region(x + STRIP_LEFT, y, STRIP, height - CHAT_AREA)
        self.assertFalse(any(greenish(p) for row in strip for p in row), "the meadow shows through the bar")

        self.keyboard.key("F1")
        casts = e2e.wait_for(lambda: self.server.game_requests(CAST_SPELL), what="the cast request")
        self.assertEqual(casts[0]["fields"]["spell"], STRIKE)
        self.assertEqual(casts[0]["fields"]["words"], "")
        e2e.wait_for(lambda: self.red_in_first_icon(top) < plain // 2, what="the slot dimmed by its cooldown")
        e2e.wait_for(lambda: self.red_in_first_icon(top) >= plain * 9 // 10,
                     what="the slot plain again once its cooldown has ended")

if __name__ == "__main__":
    unittest.main()
