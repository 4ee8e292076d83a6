"""The overlays of the game view in the real client, each brought about by the development
server's messages as a real server sends them: the player's large health and mana bars (the
option "screen_stats"), the dungeon countdown, the tutorial's pointer with its Next button, the
loot hint of a new character, and the red frame of spell-cursor mode. The world stands still
(no roaming, no animations, daylight), so each overlay shows as pixels of its own colour that
were not there before."""

import unittest

import login_screen
import talvrin_e2e as e2e

SETTINGS = login_screen.SETTINGS + "screen_stats=2\n"
# The bottom panel (chat) is at least this high.
CHAT_AREA = 138


# The bars' tints over the meadow; the hut's bricks and the pond are duller or greener.
def health_red(p):
    return p[0] > 120 and p[1] < 60 and p[2] < 40


def mana_blue(p):
    return p[2] > 120 and p[0] < 50 and p[1] < 60


def near_white(p):
    return min(p) > 225


def arrow_yellow(p):
    return p[0] > 220 and p[1] > 170 and p[2] < 110


def button_purple(p):
    return p[0] > 100 and p[2] > 120 and p[2] > p[1] + 60


def frame_red(p):
    return p[0] > 180 and p[1] < 40 and p[2] < 40


class OverlaysTest(unittest.TestCase):
    def setUp(self):
        self.stack = self.enterContext(login_screen.login_screen(SETTINGS))
        self.server, self.display, self.keyboard, self.form = self.stack
        login_screen.enter_still_world(self.server, self.display, self.keyboard, self.form)
        x, y, width, height = self.form.window
        points = [(x + width * i // 12, y + (height - CHAT_AREA) * j // 10) for i in range(1, 12) for j in range(1, 10)]
        self.display.wait_for_steady(points, "the game view faded in")

    def matching(self, test):
        """The points of the window whose pixels pass the test."""
        x, y, width, height = self.form.window
        rows = self.display.region(x, y, width, height)
        return [(x + i, y + j) for j, row in enumerate(rows) for i, p in enumerate(row) if test(p)]

    def wait_for_more(self, test, before, more, what):
        return e2e.wait_for(lambda: (lambda now: now if len(now) >= len(before) + more else None)(self.matching(test)),
                            what=what)

    def test_each_overlay_shows_over_the_game_view(self):
        # The large bars stand left (health, red) and right (mana, blue) of the view's centre.
        red = e2e.wait_for(lambda: (lambda found: found if len(found) > 1500 else None)(self.matching(health_red)),
                           what="the large health bar")
        blue = e2e.wait_for(lambda: (lambda found: found if len(found) > 1500 else None)(self.matching(mana_blue)),
                            what="the large mana bar")
        self.assertLess(sum(p[0] for p in red) / len(red), sum(p[0] for p in blue) / len(blue))

        before = self.matching(near_white)
        self.server.control("game/overlay", {"name": "countdown", "seconds": 600, "number": 3})
        banner = set(self.wait_for_more(near_white, before, 40, "the countdown's clock and time")) - set(before)
        x, y, width, height = self.form.window
        self.assertLess(min(p[1] for p in banner), y + height // 3,
                        "the countdown stands at the top of the view")

        before = self.matching(arrow_yellow)
        # The world's own purple (the dungeon portal) is not the tutorial's button.
        world_purple = set(self.matching(button_purple))

        def button_pixels():
            return [p for p in self.matching(button_purple) if p not in world_purple]
        self.server.control("game/overlay", {"name": "tutorial"})
        self.wait_for_more(arrow_yellow, before, 150, "the tutorial's arrow")
        for step in ("Next...", "OK"):
            button = e2e.wait_for(lambda: (lambda found: found if len(found) > 1000 else None)(button_pixels()),
                                  what=f"the tutorial's {step} button")
            middle = (sum(p[0] for p in button) // len(button), sum(p[1] for p in button) // len(button))
            self.keyboard.press_button(self.display, *middle)
            e2e.wait_for(lambda: button_pixels() != button, what=f"the {step} click taken")
        e2e.wait_for(lambda: len(button_pixels()) < 100 and
                     len(self.matching(arrow_yellow)) <= len(before) + 20, what="the tutorial ended")

        before = self.matching(arrow_yellow)
        self.server.control("game/overlay", {"name": "loot"})
        self.wait_for_more(arrow_yellow, before, 150, "the loot hint's arrow")

        before = self.matching(frame_red)
        self.server.control("game/overlay", {"name": "spell_cursor"})
        self.wait_for_more(frame_red, before, 2000, "the red frame of spell-cursor mode")


if __name__ == "__main__":
    unittest.main()
