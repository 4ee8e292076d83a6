"""The client started with a renderer choice in talvrin.ini ("engine_backend": 3 asks SDL for its
OpenGL renderer, Xvfb's software OpenGL here; 2 names Direct3D 9, which SDL lacks on Linux, so that
it takes the first renderer that works, as for the default 0 that every other road starts with)
shows the login screen and, after entering the game, the demo world's meadow, with no renderer
failure reported."""

import unittest

import login_screen
import talvrin_e2e as e2e

RENDERER_FAILURES = ("Couldn't create the renderer", "Couldn't create an accelerated renderer")
CHOICES = {"OpenGL": 3, "Same as Default": 2}


def is_grass(pixel):
    red, green, blue = pixel
    return green > red + 25 and green > blue + 25


class GraphicsEnginesTest(unittest.TestCase):
    def check_choice(self, choice):
        settings = login_screen.SETTINGS + f"engine_backend={choice}\n"
        with e2e.dev_server() as server, e2e.virtual_display() as (display, x11), \
                e2e.client_run(display.name, extra_settings=settings, service=server.url) as run:
            window = x11.wait_for_window(r"^Talvrin Online \[FPS: \d+\]$")
            form = login_screen.LoginForm(x11, window)
            x, y, width, height = form.window
            samples = [(px, py) for px in range(x + 4, x + width - 4, 16) for py in range(y + 4, y + height - 4, 16)]
            # The login screen's art, not one flat colour (a black or empty window).
            e2e.wait_for(lambda: len(set(display.pixels(samples))) > 20, what="the login screen")

            server.control("game/world", {"open": True, "roam": False, "animations": False, "light": 0})
            login_screen.enter_from_character_list(server, display, e2e.Keyboard(display.name), form)
            e2e.wait_for(lambda: sum(map(is_grass, display.pixels(samples))) > len(samples) // 8,
                         what="the meadow")

            x11.request_close(window)
            _, _, errors = run.finish()
            for failure in RENDERER_FAILURES:
                self.assertNotIn(failure, errors)

    def test_opengl(self):
        self.check_choice(CHOICES["OpenGL"])

    def test_a_driver_sdl_lacks(self):
        self.check_choice(CHOICES["Same as Default"])


if __name__ == "__main__":
    unittest.main()
