"""Into the game and back in the real client: log in as demo / demo, Enter Game, and the login screen
gives way to the game screen with the character's name in the window title; the connection stays up
with the latency probes answered; the screenshot key leaves a PNG; closing the window during a fight
opens the quit dialog, whose Logout ends the session and brings back the character list."""

import glob
import os
import shutil
import tempfile
import time
import unittest

import login_screen
import talvrin_e2e as e2e

PROBE_REPLY = 25
LOGOUT = 19
# Buffs and conditions: one condition, "in a fight" (14409, little-endian), no buffs.
IN_A_FIGHT = "1a01493800"
# A latency probe with a token of the test's own: its reply shows that the client has read the
# frames sent before it.
PROBE_TOKEN = 0xEE
PROBE = "19eeffff"
# The quit dialog is 350 by 150 at (width / 2 - 135, height / 2 - 130); Logout 95 by 25 at (17, 115).
QUIT_DIALOG = (-135, -130, 350, 150)
LOGOUT_BUTTON = (-135 + 17 + 47, -130 + 115 + 12)
# The connection stays up this long in the game, with at least this many of the server's probes
# (one a second) answered.
STAY_SECONDS = 10
PROBES_ANSWERED = 8
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def is_png(path):
    with open(path, "rb") as file:
        return file.read(8) == PNG_SIGNATURE


class GameRoadTest(unittest.TestCase):
    def test_enter_the_game_stay_take_a_screenshot_and_log_out_to_the_character_list(self):
        shots = tempfile.mkdtemp(prefix="talvrin-shots-")
        self.addCleanup(shutil.rmtree, shots, ignore_errors=True)
        settings = login_screen.SETTINGS + f"sspath={shots}\n"
        with e2e.dev_server() as server, e2e.virtual_display() as (display, x11), \
                e2e.client_run(display.name, extra_settings=settings, service=server.url) as run:
            server.control("game/world", {"open": True})
            window = x11.wait_for_window(r"^Talvrin Online \[FPS: \d+\]$")
            form = login_screen.LoginForm(x11, window)
            keyboard = e2e.Keyboard(display.name)
            login_screen.open_character_list(server, display, keyboard, form)
            screen = form.centre_region(900, 600)
            login_form = display.pixels(screen)
            login_screen.press_enter_game(server, keyboard)

            x11.wait_for_window(r"^Talvrin Online \(Aldric\)")
            entered = time.monotonic()
            display.wait_for_change(screen, login_form, "the login screen giving way to the game screen")

            e2e.wait_for(lambda: len(server.game_requests(PROBE_REPLY)) >= PROBES_ANSWERED,
                         what="the latency probes answered")
            time.sleep(max(0.0, entered + STAY_SECONDS - time.monotonic()))
            status = server.control("game/status")["connections"]
            self.assertEqual(len(status), 1)
            self.assertFalse(status[0]["closed"], f"still connected after {STAY_SECONDS} s")
            self.assertIsNotNone(server.control("game/world_state")["latency_ms"])

            keyboard.key("ctrl+alt+s")
            shot = e2e.wait_for(lambda: glob.glob(os.path.join(shots, "*.png")), what="the screenshot")
            e2e.wait_for(lambda: is_png(shot[0]), what="a whole PNG")

            def own_probes_answered():
                return sum(r["fields"]["token"] == PROBE_TOKEN for r in server.game_requests(PROBE_REPLY))
            answered = own_probes_answered()
            server.control("game/send", {"frames": [IN_A_FIGHT, PROBE]})
            e2e.wait_for(lambda: own_probes_answered() > answered, what="the fight read by the client")
            x, y, width, height = x11.geometry(window)
            left, top, dialog_width, dialog_height = QUIT_DIALOG
            dialog = [(x + width // 2 + left + dialog_width * i // 10, y + height // 2 + top + dialog_height * j // 10)
                      for i in range(1, 10) for j in range(1, 10)]
            before = display.pixels(dialog)
            x11.request_close(window)
            display.wait_for_change(dialog, before, "the quit dialog")
            keyboard.press_button(display, x + width // 2 + LOGOUT_BUTTON[0], y + height // 2 + LOGOUT_BUTTON[1])
            e2e.wait_for(lambda: server.game_requests(LOGOUT), what="the logout request")
            e2e.wait_for(lambda: len(server.web_requests("/service/account/characters")) == 2,
                         what="the character list asked for again")
            x11.wait_for_window(r"^Talvrin Online \[FPS: \d+\]$")
            self.assertIsNone(run.process.poll(), "the client stays on the login screen")


if __name__ == "__main__":
    unittest.main()
