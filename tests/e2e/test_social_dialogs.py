"""The chat panel's social buttons in the real client: a name added in the "Ignore List" window
silences that speaker's lines in the chat (in any letter case) and is kept in talvrin.ini after
the client ends; the "Open Channel" window shows the server's channels, and opening one of them
asks the server for it."""

import unittest

import login_screen
import talvrin_e2e as e2e

# Client requests: the channel list, opening a channel.
CHANNEL_LIST_REQUEST = 28
OPEN_CHANNEL = 21
SERVER_CHANNEL = 2
# Chat message types.
PLAIN = 4
SERVER_LINE = 6
ANNOUNCEMENT = 9
SERVER_LINE_COLOUR = (130, 255, 130)
ANNOUNCEMENT_COLOUR = (0, 220, 0)
PLAIN_COLOUR = (230, 230, 230)
SPEAKER = "Mira"
# The first run's layout: side columns, chat panel, the chat text area.
SIDE_COLUMN = 165
CHAT_PANEL = 138
TEXT_TOP = 37
TEXT_HEIGHT = CHAT_PANEL - 75
# The chat buttons at the end of the tab strip: open channel and ignore list (18 by 18).
OPEN_CHANNEL_BUTTON = 59
IGNORE_LIST_BUTTON = 77
BUTTON_TOP = 8
# The server's channels, as the development server lists them; the third is opened.
LISTED_CHANNELS = ["Trade", "Help", "Game Chat"]
LIST_ROW = 20


def near(pixel, colour, tolerance=12):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


class SocialDialogsTest(unittest.TestCase):
    def chat_text(self):
        x, y, width, height = self.geometry
        return self.display.region(x + SIDE_COLUMN + 12, y + height - CHAT_PANEL + TEXT_TOP,
                                   width - 2 * SIDE_COLUMN - 29, TEXT_HEIGHT)

    def chat_pixels(self, colour):
        return sum(near(pixel, colour) for row in self.chat_text() for pixel in row)

    def chat_button(self, offset):
        x, y, width, height = self.geometry
        return x + width - SIDE_COLUMN - offset + 9, y + height - CHAT_PANEL + BUTTON_TOP + 9

    def dialog_point(self, width, height, left, top, dx, dy):
        """A point of a dialog placed at (window width / 2 - left, window height / 2 - top)."""
        x, y, window_width, window_height = self.geometry
        return x + window_width // 2 - left + dx, y + window_height // 2 - top + dy

    def dark(self, x, y, width, height):
        return self.display.dark(x, y, width, height)

    def open_dialog(self, button, panel, what):
        """Clicks a chat button until its dialog's panel covers the map. The buttons' pressed look
        shows nothing to wait for, and a button takes a click only once a frame has drawn the
        pointer over it; opening an open dialog again changes nothing, so a click is repeated."""
        point = self.chat_button(button)
        # The game view fades in from black after entering: the window is looked for only over
        # the bright map.
        e2e.wait_for(lambda: not self.dark(*panel), what="the map where the window opens")
        self.keyboard.move(*point)

        def clicked():
            if self.dark(*panel):
                return True
            self.keyboard.click(*point)
            try:
                return e2e.wait_for(lambda: self.dark(*panel), timeout=3, what=what)
            except AssertionError:
                return False
        e2e.wait_for(clicked, what=what)

    def ignore(self, name):
        panel = (*self.dialog_point(300, 305, 150, 152, 20, 70), 260, 137)
        self.open_dialog(IGNORE_LIST_BUTTON, panel, "the Ignore List window")
        self.keyboard.click(*self.dialog_point(300, 305, 150, 152, 20 + 90, 38 + 12))
        self.keyboard.type(name)
        names = self.dialog_point(300, 305, 150, 152, 20, 70)
        before = self.display.region(*names, 260, 40)
        self.keyboard.press_button(self.display, *self.dialog_point(300, 305, 150, 152, 210 + 35, 38 + 12))
        e2e.wait_for(lambda: self.display.region(*names, 260, 40) != before, what="the name in the list")
        self.keyboard.press_button(self.display, *self.dialog_point(300, 305, 150, 152, 90 + 60, 270 + 12))
        e2e.wait_for(lambda: not self.dark(*panel), what="the Ignore List window closed")

    def open_listed_channel(self, row):
        rows = self.dialog_point(300, 233, 135, 130, 20, 85)
        # Below the first row, which is chosen and bright once the channels have come.
        self.open_dialog(OPEN_CHANNEL_BUTTON, (rows[0], rows[1] + LIST_ROW, 260, 83 - LIST_ROW),
                         "the Open Channel window")
        e2e.wait_for(lambda: self.server.game_requests(CHANNEL_LIST_REQUEST), what="the channel list request")
        # The rows' light text shows once the server's answer has come.
        def listed():
            region = self.display.region(*rows, 260, LIST_ROW * len(LISTED_CHANNELS))
            return sum(min(pixel[:3]) > 150 for line in region for pixel in line) > 20
        e2e.wait_for(listed, what="the server's channels listed")
        self.keyboard.click(rows[0] + 60, rows[1] + row * LIST_ROW + LIST_ROW // 2)
        self.keyboard.press_button(self.display, *self.dialog_point(300, 233, 135, 130, 17 + 47, 198 + 12))

    def send(self, *frames):
        self.server.control("game/send", {"frames": list(frames)})

    def test_ignore_list_and_open_channel(self):
        with e2e.dev_server() as server, e2e.virtual_display() as (display, x11):
            self.server, self.display = server, display
            # Daylight throughout: the windows are found by their dark panels over the bright map.
            server.control("game/world", {"open": True, "roam": False, "animations": False, "light": 0})
            with e2e.client_run(display.name, extra_settings=login_screen.SETTINGS, service=server.url) as run:
                self.keyboard, window = login_screen.enter_game(display, x11, server)
                self.geometry = x11.geometry(window)

                # The speaker is heard before the name is on the list.
                self.send(e2e.chat_line(SPEAKER, "Main", SERVER_LINE, "Fresh fish at the harbour."))
                e2e.wait_for(lambda: self.chat_pixels(SERVER_LINE_COLOUR) > 20, what="the speaker's line")

                self.ignore(SPEAKER.lower())
                # An announcement of the ignored speaker, then a plain line: once the plain line
                # shows, the announcement would have shown before it.
                plain = self.chat_pixels(PLAIN_COLOUR)
                self.send(e2e.chat_line(SPEAKER, "Main", ANNOUNCEMENT, "Everybody to the harbour!"),
                          e2e.chat_line("", "Main", PLAIN, "The tide turns."))
                e2e.wait_for(lambda: self.chat_pixels(PLAIN_COLOUR) > plain + 20, what="the plain line")
                self.assertEqual(self.chat_pixels(ANNOUNCEMENT_COLOUR), 0)

                self.open_listed_channel(LISTED_CHANNELS.index("Game Chat"))
                e2e.wait_for(lambda: [r for r in server.game_requests(OPEN_CHANNEL)
                                      if r["fields"]["name"] == "Game Chat"],
                             what="the listed channel asked for")
                opened = [r["fields"] for r in server.game_requests(OPEN_CHANNEL) if r["fields"]["name"] == "Game Chat"]
                self.assertEqual(opened, [{"kind": SERVER_CHANNEL, "name": "Game Chat"}])

                x11.request_close(window)
                status, _, err = run.finish()
                self.assertEqual(status, 0, err)
                with open(run.ini_path()) as ini:
                    self.assertIn("ignorelist=mira|\n", ini.read())


if __name__ == "__main__":
    unittest.main()
