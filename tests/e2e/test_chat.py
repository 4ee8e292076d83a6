"""Chat in the real client: a line typed into the chat line and sent with Return reaches the
server as a talk request of the active channel and comes back into the chat in the own talk
colour; a private message opens its own tab, which Shift+Tab and Tab reach and leave; and the
channels the player had open come back after the client is closed and started again."""

import shutil
import tempfile
import time
import unittest

import login_screen
import talvrin_e2e as e2e

TALK = 3
OPEN_CHANNEL = 21
# Server message: a channel opened.
CHANNEL_OPENED = 11
TALK_LINE = 1
PRIVATE = 5
SERVER_CHANNEL = 2
FIRST_RUN_CHANNELS = {"English", "World", "Trade", "Support", "Portuguese", "Polish"}
FIXED_CHANNELS = {"Main", "NPC", "Log"}
FERRYMAN = "Tobin the Ferryman"
# A channel the server opens by a name of its own; it is saved like any other.
OWN_CHANNEL = "Devland"
OWN_TALK_COLOUR = (190, 215, 170)
# The chat panel's text area at its first-run height, between the two 165-pixel side columns.
SIDE_COLUMN = 165
CHAT_PANEL = 138
TEXT_TOP = 37
TEXT_HEIGHT = CHAT_PANEL - 75


def channel_opened(kind, name):
    return (bytes([CHANNEL_OPENED, kind]) + e2e.server_string(name)).hex()


def near(pixel, colour, tolerance=12):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


class ChatTest(unittest.TestCase):
    def enter_game(self, display, x11, server):
        """Logs in as demo and enters the world; the keyboard and the game window."""
        return login_screen.enter_game(display, x11, server)

    def joined(self, server, connection):
        return [r["fields"]["name"] for r in server.game_requests(OPEN_CHANNEL) if r["connection"] == connection]

    def talks(self, server, connection):
        return [(r["fields"]["channel"], r["fields"]["text"]) for r in server.game_requests(TALK)
                if r["connection"] == connection]

    def say(self, keyboard, server, connection, text):
        """Types a line and Return; the channel the server got it in."""
        keyboard.type(text)
        keyboard.key("Return")
        try:
            talk = e2e.wait_for(lambda: [c for c, t in self.talks(server, connection) if t == text])
        except AssertionError:
            self.fail(f"no talk request {text!r} among {self.talks(server, connection)}")
        return talk[0]

    def tab_strip(self, display, window):
        """The chat panel's row of channel tabs, above its text."""
        x, y, width, height = window
        return display.region(x + SIDE_COLUMN, y + height - CHAT_PANEL, width - 2 * SIDE_COLUMN, TEXT_TOP)

    def press_tab_key(self, display, window, keyboard, key):
        """Presses a key that switches the tab and waits until the strip shows it: the GUI hands the
        focus on at once, and the game screen gives it back to the chat line in the frame that
        draws the switch, so keys typed before that would go elsewhere."""
        before = self.tab_strip(display, window)
        keyboard.key(key)
        e2e.wait_for(lambda: self.tab_strip(display, window) != before, what=f"{key} switching the tab")

    def chat_text(self, display, window):
        """The shown channel's text area."""
        x, y, width, height = window
        return display.region(x + SIDE_COLUMN + 12, y + height - CHAT_PANEL + TEXT_TOP,
                              width - 2 * SIDE_COLUMN - 29, TEXT_HEIGHT)

    def own_talk_pixels(self, display, window):
        return sum(near(pixel, OWN_TALK_COLOUR) for row in self.chat_text(display, window) for pixel in row)

    def test_a_typed_line_goes_out_and_comes_back_and_the_channels_return_after_a_restart(self):
        config = tempfile.mkdtemp(prefix="talvrin-config-")
        self.addCleanup(shutil.rmtree, config, ignore_errors=True)
        with e2e.dev_server() as server, e2e.virtual_display() as (display, x11):
            server.control("game/world", {"open": True, "roam": False, "animations": False})
            with e2e.client_run(display.name, extra_settings=login_screen.SETTINGS, service=server.url,
                                config=config) as run:
                keyboard, window = self.enter_game(display, x11, server)
                e2e.wait_for(lambda: len(self.joined(server, 1)) >= len(FIRST_RUN_CHANNELS),
                             what="the first run's channels joined")
                time.sleep(1)
                self.assertEqual(sorted(self.joined(server, 1)), sorted(FIRST_RUN_CHANNELS))
                server.control("game/send", {"frames": [channel_opened(SERVER_CHANNEL, OWN_CHANNEL)]})

                geometry = x11.geometry(window)
                self.assertEqual(self.own_talk_pixels(display, geometry), 0)
                self.assertEqual(self.say(keyboard, server, 1, "hello devland"), "Main")
                e2e.wait_for(lambda: self.own_talk_pixels(display, geometry) > 20,
                             what="the line back in the chat in the own talk colour")

                # A private message opens its tab, the last one, beyond the strip's shown tabs:
                # Shift+Tab from "Main" reaches it. A line in "Main" sent after it shows that the
                # client has read the private message.
                text = self.chat_text(display, geometry)
                server.control("game/send", {"frames": [e2e.chat_line(FERRYMAN, FERRYMAN, PRIVATE, "Ask me."),
                                                        e2e.chat_line("Mira", "Main", TALK_LINE, "Good day.")]})
                e2e.wait_for(lambda: self.chat_text(display, geometry) != text, what="the line after the private one")
                self.press_tab_key(display, geometry, keyboard, "shift+Tab")
                self.assertEqual(self.say(keyboard, server, 1, "passage"), FERRYMAN)
                # Tab on the last tab goes round to the first.
                self.press_tab_key(display, geometry, keyboard, "Tab")
                self.assertEqual(self.say(keyboard, server, 1, "back home"), "Main")

                x11.request_close(window)
                status, _, err = run.finish()
                self.assertEqual(status, 0, err)

            with e2e.client_run(display.name, service=server.url, config=config):
                self.enter_game(display, x11, server)
                # Every channel open at the end (the fixed ones too) is asked for again; the
                # private conversation is not.
                expected = FIXED_CHANNELS | FIRST_RUN_CHANNELS | {OWN_CHANNEL}
                e2e.wait_for(lambda: len(self.joined(server, 2)) >= len(expected),
                             what="the saved channels joined")
                time.sleep(1)
                self.assertEqual(sorted(self.joined(server, 2)), sorted(expected))


if __name__ == "__main__":
    unittest.main()
