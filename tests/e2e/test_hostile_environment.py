"""The real client in environments that went wrong: no display to show it on, a stored window
size no screen can show, and the hang-up signal of a closed terminal."""

import re
import signal
import time
import unittest

import talvrin_e2e as e2e


class HostileEnvironmentTest(unittest.TestCase):
    def test_without_a_display_it_says_so_and_ends_at_once(self):
        started = time.monotonic()
        with e2e.client_run(":4242") as run:
            status, out, err = run.finish()
        self.assertNotEqual(status, 0)
        self.assertLess(time.monotonic() - started, 30)
        self.assertIn('No display to show the game window on: ":4242" could not be opened.', err)
        self.assertIn("Could not initialize the renderer.", err)
        self.assertEqual(out, "Main instance creation failed, exiting...\n")

    def test_an_impossible_window_size_is_fitted_and_a_hang_up_saves(self):
        settings = "[options]\nfpslimit=30\nwindowwidth=100000\nwindowheight=-5\nwindowmaximized=false\n"
        with e2e.virtual_display() as (display, x11), \
                e2e.client_run(display.name, extra_settings=settings) as run:
            window = x11.wait_for_window(r"^Talvrin Online \[FPS: \d+\]$")
            _, _, width, height = x11.geometry(window)
            self.assertLessEqual(width, e2e.SCREEN_WIDTH)
            self.assertLessEqual(height, e2e.SCREEN_HEIGHT)
            run.process.send_signal(signal.SIGHUP)
            status, out, err = run.finish()
            self.assertEqual(status, 0, err)
            with open(run.ini_path(), encoding="latin-1") as ini:
                text = ini.read()
        self.assertIn("[keybinds]", text)
        stored_width = int(re.search(r"^windowwidth=(-?\d+)$", text, re.M).group(1))
        stored_height = int(re.search(r"^windowheight=(-?\d+)$", text, re.M).group(1))
        self.assertTrue(0 < stored_width <= e2e.SCREEN_WIDTH, stored_width)
        self.assertTrue(0 < stored_height <= e2e.SCREEN_HEIGHT, stored_height)


if __name__ == "__main__":
    unittest.main()
