"""The reward window in the real client: two loot messages sent by name queue as two pages; the
button turns to the second ("Next") and closes the window after it ("Close")."""

import unittest

import login_screen
import talvrin_e2e as e2e

# One reward a page: the window is 256 by 164, centred; its button 80 by 24, 36 above its foot.
WIDTH, HEIGHT = 256, 164
BUTTON = (WIDTH // 2, HEIGHT - 36 + 12)


def dark(region):
    return e2e.dark_share(region) > 0.8


class RewardsTest(unittest.TestCase):
    def test_two_pages_are_turned_and_closed(self):
        with e2e.dev_server() as server, e2e.virtual_display() as (display, x11):
            server.control("game/world", {"open": True, "roam": False, "animations": False, "light": 0})
            with e2e.client_run(display.name, extra_settings=login_screen.SETTINGS, service=server.url) as run:
                keyboard, window = login_screen.enter_game(display, x11, server)
                x, y, width, height = x11.geometry(window)
                e2e.wait_for(lambda: server.control("game/world_state")["entered"], what="the world entry")
                left, top = x + (width - WIDTH) // 2, y + (height - HEIGHT) // 2
                # The grid's panel, below the text line.
                panel = (left + 20, top + 54, WIDTH - 40, 40)
                keyboard.move(x + 20, y + height - 20)
                display.wait_for_steady([(panel[0] + 10 * i, panel[1] + 10 * j) for i in range(20) for j in range(4)],
                                        "the game view at rest")
                e2e.wait_for(lambda: not dark(display.region(*panel)), what="the bright map")
                server.control("game/message", {"names": ["LootDialog", "LootDialog"]})
                e2e.wait_for(lambda: dark(display.region(*panel)), what="the reward window")
                button = (left + BUTTON[0], top + BUTTON[1])
                # Both pages have come once the button's label ("Next") holds still.
                first_label = e2e.steady_button_label(display, *button, "the button of the first page")
                keyboard.press_button(display, *button)
                keyboard.move(x + 20, y + height - 20)
                # The second page shows in the same place, its button turned to "Close"; pressed
                # before it is drawn, the press would land on the first page's button. The label
                # must hold still too: the first press's pressed look differs from it as well.
                display.changed_steady_region(e2e.button_label_rectangle(*button), first_label,
                                              "the second page")
                self.assertTrue(dark(display.region(*panel)))
                keyboard.press_button(display, *button)
                keyboard.move(x + 20, y + height - 20)
                e2e.wait_for(lambda: not dark(display.region(*panel)), what="the reward window closed")

                x11.request_close(window)
                status, _, err = run.finish()
                self.assertEqual(status, 0, err)


if __name__ == "__main__":
    unittest.main()
