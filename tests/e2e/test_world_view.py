"""The demo world drawn by the real client: after entering the game the map view shows the
meadow's grass and the pond's water in the colours of their art, and night, sent by the server,
makes the same view darker. The checks count colours over the window, so that small changes of
the art or the layout do not matter."""

import time
import unittest

import login_screen
import talvrin_e2e as e2e

ENTER_GAME = 2
WORLD_LIGHT = 19
NIGHT = 90


def is_grass(pixel):
    red, green, blue = pixel
    return green > red + 25 and green > blue + 25


def is_water(pixel):
    red, green, blue = pixel
    return blue > red + 50 and blue > green + 15


class WorldViewTest(unittest.TestCase):
    def test_the_meadow_and_the_pond_are_drawn_and_night_darkens_them(self):
        with login_screen.login_screen() as (server, display, keyboard, form):
            server.control("game/world", {"open": True, "roam": False, "animations": False, "light": 0})
            login_screen.log_in(keyboard, form, "demo", "demo")
            e2e.wait_for(lambda: server.web_requests("/service/account/characters"), what="the character request")
            time.sleep(1)
            keyboard.key("Return")
            e2e.wait_for(lambda: server.game_requests(ENTER_GAME), what="the enter-game request")
            x, y, width, height = form.window
            samples = [(px, py) for px in range(x + 4, x + width - 4, 12) for py in range(y + 4, y + height - 4, 12)]

            def view():
                return [display.pixel(px, py) for px, py in samples]

            # The world fades in over its first 750 ms; then the meadow fills most of the view.
            day = e2e.wait_for(lambda: (lambda p: p if sum(map(is_grass, p)) > len(p) // 4 else None)(view()),
                               timeout=30, what="the meadow")
            self.assertGreater(sum(map(is_water, day)), 20, "the pond")

            server.control("game/send", {"frames": [bytes([WORLD_LIGHT, NIGHT, 0]).hex()]})
            time.sleep(2)
            night = view()
            brightness = lambda pixels: sum(sum(p) for p in pixels)
            self.assertLess(brightness(night), brightness(day) * 0.7, "night is darker than day")


if __name__ == "__main__":
    unittest.main()
