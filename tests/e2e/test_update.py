"""The update road in the real client, installed in a temporary folder: Enter Game gets the
development server's offer of version 812, "Patch" downloads it with a progress bar that moves,
the updater replaces the client and its graphics file and starts the new client (a small
program that prints its version), the old files are gone and the settings file is left as it
was, although the player resized the window before pressing "Patch"."""

import os
import shutil
import tempfile
import unittest

import login_screen
import talvrin_e2e as e2e

OFFERED = 812
# The "Patching" window, 400 by 150, in the middle of the client's window; the inside of its
# bar lies 21 pixels in from its left and 41 below its top, 358 by 23.
PATCHING = (400, 150)
BAR_LEFT, BAR_TOP, BAR_WIDTH, BAR_HEIGHT = 21, 41, 358, 23
# How much brighter a filled column is than the empty end, summed over red, green and blue.
FILL_CONTRAST = 60
# How long one press of Return is given to start the download.
PATCH_PRESS_WAIT = 2.0
# The size the player gives the window before patching, above the least one of 880 by 680.
RESIZED = (960, 720)


def bar_filled(display, window):
    """How many columns of the bar, from the left, are filled. The bar is translucent, so neither
    part is one colour, but the filled part is much brighter than the empty right end. None while
    the row is no such bar: the "Patching" window is not drawn yet."""
    x, y, width, height = window
    left = x + width // 2 - PATCHING[0] // 2 + BAR_LEFT
    top = y + height // 2 - PATCHING[1] // 2 + BAR_TOP + BAR_HEIGHT // 2
    row = display.region(left, top, BAR_WIDTH, 1)[0]
    empty = sum(row[-1])
    bright = [sum(pixel) - empty >= FILL_CONTRAST for pixel in row]
    filled = bright.index(False) if False in bright else BAR_WIDTH
    return None if any(bright[filled:]) else filled


class UpdateTest(unittest.TestCase):
    def test_patch_downloads_installs_and_starts_the_new_client(self):
        install = tempfile.mkdtemp(prefix="talvrin-install-")
        self.addCleanup(shutil.rmtree, install, True)
        client = e2e.client_copy(install)
        shutil.copy2(os.path.join(e2e.BINARY_DIR, "patch"), os.path.join(install, "patch"))
        shutil.copy2(os.path.join(e2e.BINARY_DIR, "talvrin.gfx"), os.path.join(install, "talvrin.gfx"))

        with e2e.dev_server() as server, e2e.virtual_display() as (display, x11), \
                e2e.client_run(display.name, client=client, extra_settings=login_screen.SETTINGS,
                               service=server.url) as run:
            # Large enough, and sent slowly enough, for the bar to be seen on its way.
            offer = server.control("web/update", {"padding": 600000, "chunk": 8192, "delay_ms": 25})
            server.control("game/world", {"update": OFFERED})
            window = x11.wait_for_window(r"^Talvrin Online \[FPS: \d+\]$")
            form = login_screen.LoginForm(x11, window)
            keyboard = e2e.Keyboard(display.name)
            login_screen.open_character_list(server, display, keyboard, form)

            # Enter Game: the "Connecting" box comes first, and it cannot be closed, not even with
            # Return; the server's offer replaces it, and then Return presses "Patch". So Return
            # is pressed until the download is asked for (once more opens no second download).
            notice = form.centre_region(250, 80)
            before = display.pixels(notice)
            keyboard.key("Return")
            display.wait_for_change(notice, before, "the new-version notice")
            with open(run.ini_path(), "rb") as ini:
                settings = ini.read()
            self.assertIn(b"fpslimit=60", settings)
            # A new size the client would store, were it to save its settings on the way out.
            keyboard.resize(window, *RESIZED)
            e2e.wait_for(lambda: x11.geometry(window)[2:] == RESIZED, what="the resized window")
            form = login_screen.LoginForm(x11, window)

            def patch_pressed():
                keyboard.key("Return")
                try:
                    return e2e.wait_for(lambda: server.web_requests(offer["path"]), timeout=PATCH_PRESS_WAIT,
                                        what="the download")
                except AssertionError:
                    return None
            e2e.wait_for(patch_pressed, what="the download of the new version")

            seen = set()

            def bar_moved():
                filled = bar_filled(display, form.window)
                if filled is not None and 0 < filled < BAR_WIDTH:
                    seen.add(filled)
                return len(seen) >= 2 or run.process.poll() is not None
            e2e.wait_for(bar_moved, what="the download's progress bar")
            self.assertGreaterEqual(len(seen), 2, "the bar grew while the archive came")
            download = server.web_requests(offer["path"])
            self.assertEqual(len(download), 1)
            self.assertEqual(download[0]["method"], "GET")

            # The client ends for the updater, which starts the new client: its output reaches the
            # same pipe, so the run ends once the new client has printed its version.
            status, out, err = run.finish()
            self.assertEqual(status, 0, err)
            self.assertIn(f"Talvrin Online {OFFERED}", out)

            with open(os.path.join(install, "Talvrin"), "rb") as installed:
                self.assertTrue(installed.read().startswith(b"#!/bin/sh\necho 'Talvrin Online 812'"))
            with open(os.path.join(install, "talvrin.gfx"), "rb") as installed:
                self.assertEqual(installed.read(), b"TALVRIN GRAPHICS 812\n")
            self.assertEqual(sorted(os.listdir(install)), ["Talvrin", "patch", "talvrin.gfx"])
            staging = os.path.join(run.folder, "data", "TalvrinOnline")
            self.assertEqual(os.listdir(staging), [], "the staged files were moved")
            # The client ended for the updater without saving anything.
            with open(run.ini_path(), "rb") as ini:
                self.assertEqual(ini.read(), settings)


if __name__ == "__main__":
    unittest.main()
