"""The client started with each graphics engine chosen in talvrin.ini ("engine_backend": 3 the
OpenGL engine, under Xvfb's software OpenGL; 2 the Direct3D 9 engine on our own device) shows the
login screen and, after entering the game, the demo world's meadow; and the engine it chose is
the one that draws (no fallback to the SDL engine is reported)."""

import unittest

import login_screen
import talvrin_e2e as e2e

FALLBACK = "Couldn't start the chosen graphics engine"
ENGINES = {"OpenGL": 3, "Direct3D9": 2}


def is_grass(pixel):
    red, green, blue = pixel
    return green > red + 25 and green > blue + 25


class GraphicsEnginesTest(unittest.TestCase):
    def check_engine(self, choice):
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
            self.assertNotIn(FALLBACK, errors)

    def test_opengl(self):
        self.check_engine(ENGINES["OpenGL"])

    def test_direct3d9(self):
        self.check_engine(ENGINES["Direct3D9"])


if __name__ == "__main__":
    unittest.main()
