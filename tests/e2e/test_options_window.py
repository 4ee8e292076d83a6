"""The options window of the real client: opened with the login screen's Options button, the
frame-rate preset "144" pressed on the System page, the window and then the client closed;
talvrin.ini holds the new limit."""

import unittest

import talvrin_e2e as e2e
from login_screen import SETTINGS

# The options window is 432 by 620, centred; its tabs start 20 pixels in, 78 wide, "System" last.
WINDOW_WIDTH, WINDOW_HEIGHT = 432, 620
SYSTEM_TAB = (20 + 4 * 78 + 39, 38 + 10)
PRESET_144 = (249 + 40, 305 + 12)
CLOSE = (156 + 60, 585 + 12)


def ini_lines(run):
    try:
        with open(run.ini_path(), encoding="latin-1") as ini:
            return ini.read().splitlines()
    except FileNotFoundError:
        return []


class OptionsWindowTest(unittest.TestCase):
    def test_frame_rate_preset_reaches_the_file(self):
        with e2e.virtual_display() as (display, x11), \
                e2e.client_run(display.name, extra_settings=SETTINGS) as run:
            window = x11.wait_for_window(r"^Talvrin Online \[FPS: \d+\]$")
            x, y, width, height = x11.geometry(window)
            keyboard = e2e.Keyboard(display.name)

            # The login screen's Options button, under its form.
            form_left = x + max(width - 510, 470)
            form_top = y + height // 2 - 78
            left = x + width // 2 - WINDOW_WIDTH // 2
            top = y + height // 2 - WINDOW_HEIGHT // 2
            title = (left + WINDOW_WIDTH // 2, top + 5)
            before = display.pixel(*title)
            keyboard.press_button(display, form_left + 21 + 58, form_top + 156 + 12)
            e2e.wait_for(lambda: display.pixel(*title) != before, what="the options window")
            # A tab opens its page as it is pressed; the System page shows before its preset is
            # pressed.
            preset = (left + PRESET_144[0], top + PRESET_144[1])
            first_page = display.region(preset[0] - 20, preset[1] - 6, 41, 13)
            keyboard.click(left + SYSTEM_TAB[0], top + SYSTEM_TAB[1])
            e2e.wait_for(lambda: display.region(preset[0] - 20, preset[1] - 6, 41, 13) != first_page,
                         what="the System page")
            keyboard.press_button(display, *preset)
            keyboard.press_button(display, left + CLOSE[0], top + CLOSE[1])
            # "Close" writes the file at once, before the client ends.
            e2e.wait_for(lambda: "fpslimit=144" in ini_lines(run), what="talvrin.ini written by Close")

            x11.request_close(x11.wait_for_window(r"^Talvrin Online"))
            status, out, err = run.finish()
            self.assertEqual(status, 0, err)
            self.assertIn("fpslimit=144", ini_lines(run))


if __name__ == "__main__":
    unittest.main()
