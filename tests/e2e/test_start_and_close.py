"""The client starts with the demo graphics file, shows the login screen with the frame rate in
its caption, and ends cleanly on the window manager's close request, leaving talvrin.ini. An
executable an update left behind in the working folder is gone."""

import os
import unittest

import talvrin_e2e as e2e


class StartAndCloseTest(unittest.TestCase):
    def test_start_show_and_close(self):
        leftover = {"Talvrin_old": b"an old client"}
        # Paced, so that the run leaves the machine to the tests beside it.
        settings = "[options]\nfpslimit=60\n"
        with e2e.virtual_display() as (display, x11), \
                e2e.client_run(display.name, extra_settings=settings, working_files=leftover) as run:
            # The caption shows the frame rate once a second has passed. (The window is looked up
            # by its caption each time: SDL may replace the first one while its renderer starts.)
            window = x11.wait_for_window(r"^Talvrin Online \[FPS: \d+\]$")
            self.assertFalse(os.path.exists(run.working_file("Talvrin_old")))

            # The login screen's background covers the window.
            x, y, width, height = x11.geometry(window)
            samples = [display.pixel(x + width * i // 8, y + height * j // 8) for i in range(1, 8) for j in range(1, 8)]
            lit = [sample for sample in samples if sum(sample) > 30]
            self.assertGreater(len(lit), len(samples) // 2, samples)

            x11.request_close(window)
            status, out, err = run.finish()
            self.assertEqual(status, 0, err)
            self.assertEqual(out, "")

            with open(run.ini_path(), encoding="latin-1") as ini:
                lines = ini.read().splitlines()
            self.assertEqual(lines[0], "## This is a config file for the Talvrin Online Client")
            self.assertEqual(lines[1], "## Don't edit unless you know what you are doing!")
            self.assertIn("[keybinds]", lines)


if __name__ == "__main__":
    unittest.main()
