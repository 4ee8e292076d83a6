"""The small in-game dialogs and the game masters' ban tool in the real client, tried as a player
would: Ctrl+R opens the "Report" window, whose line goes to the server with Return; Ctrl+comma (the
left Control key) opens "Camera Controls", whose "Recording" hides the player and "Scale game
screen" lays the view out again, each restored by a second click, and whose "Close" closes it; a
right click on the demo world's sign shows its pages as a book over the game view, turned by the
page labels and closed by a click beside it; the scroll is a book to write in, whose text the server
keeps and shows again; "!bot" with the player's own name sends a game master a human check that
stays open for ten seconds; "!ban" opens "Banish Player", whose typed name is asked about at most
twice a second, and which bans for a chosen rule and lifts the ban. The server's messages open the
same windows by name."""

import time
import unittest

import login_screen
import talvrin_e2e as e2e
from test_walking_and_acting import GameView

# Client requests.
TALK, USE, BAN_STATUS, BANISH, REPORT, UNBAN, BOOK_TEXT = 3, 15, 29, 30, 32, 36, 94
# Window sizes (all centred in the window) and places in them.
REPORT_WINDOW = (400, 220)
REPORT_STRIP = (12, 190, 70, 12)
CAMERA_WINDOW = (300, 276)
CAMERA_ROW_TOP, CAMERA_ROW_STEP = 30, 26
# The middle of a row's box: a click on its label does nothing.
CAMERA_BOX_X = 10 + 7
RECORDING_ROW, SCALE_ROW = 0, 7
CAMERA_CLOSE = (70, 30 + 8 * CAMERA_ROW_STEP + 12)
HUMAN_CHECK_WINDOW = (401, 260)
HUMAN_CHECK_CLOSE = (200, 237)
HUMAN_CHECK_STRIP = (12, 228, 80, 12)
BAN_WINDOW = (450, 400)
BAN_NAME = (267, 52)
BAN_DAYS = (267, 122)
BAN_COMMENT = (267, 152)
BAN_RULE_ROW = 20
BAN_RULES_TOP = 198
BAN_BUTTON = (164, 376)
BAN_STRIP = (12, 366, 90, 14)
# The book picture's paper, and where the book lies around the middle of the game view.
PAPER = (236, 224, 190)
BOOK = (500, 300)


def near(pixel, colour, tolerance=16):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


class StaffAndSmallDialogsTest(unittest.TestCase):
    def setUp(self):
        self.stack = self.enterContext(login_screen.login_screen())
        self.server, self.display, self.keyboard, self.form = self.stack

    def enter(self, gamemaster=False):
        self.server.control("game/world", {"gamemaster": gamemaster})
        login_screen.enter_still_world(self.server, self.display, self.keyboard, self.form)

    def point(self, size, offset):
        """A point of a centred window of that size, at that offset from its corner."""
        return e2e.centred_point(self.form.window, size, offset)

    def dark(self, x, y, width, height):
        return self.display.dark(x, y, width, height)

    def strip(self, size, strip):
        return (*self.point(size, strip[:2]), *strip[2:])

    def say(self, text):
        self.keyboard.type(text)
        self.keyboard.key("Return")

    def state(self):
        return self.server.control("game/world_state")

    def steady(self, rectangle):
        return self.display.steady_region(rectangle)

    def open_with_key(self, keys, shown, what):
        """Presses the keys until the window shows: a key pressed before the game screen takes
        input is lost, and a second press of an open window's key changes nothing."""
        def opened():
            if shown():
                return True
            self.keyboard.key(keys)
            try:
                return e2e.wait_for(shown, timeout=3, what=what)
            except AssertionError:
                return False
        e2e.wait_for(opened, what=what)

    def test_report_and_camera_windows(self):
        self.enter()
        report = self.strip(REPORT_WINDOW, REPORT_STRIP)
        e2e.wait_for(lambda: not self.dark(*report), what="the bright map")
        self.open_with_key("ctrl+r", lambda: self.dark(*report), "the Report window")
        self.say("A bot fishes by the pond")
        e2e.wait_for(lambda: self.server.game_requests(REPORT), what="the report")
        self.assertEqual([r["fields"]["text"] for r in self.server.game_requests(REPORT)], ["A bot fishes by the pond"])
        e2e.wait_for(lambda: not self.dark(*report), what="the Report window closed")
        e2e.wait_for(lambda: self.state()["staff"]["reports"] == ["A bot fishes by the pond"], what="the report kept")
        # It opens again; Escape is not among its ways out, Cancel is.
        self.open_with_key("ctrl+r", lambda: self.dark(*report), "the Report window again")
        self.keyboard.press_button(self.display, *self.point(REPORT_WINDOW, (213 + 47, 185 + 12)))
        e2e.wait_for(lambda: not self.dark(*report), what="the Report window cancelled")
        self.assertEqual(len(self.server.game_requests(REPORT)), 1)

        # The camera window.
        x, y, width, height = self.form.window
        view = (x + width // 2 - 40, y + (height - 138) // 2 - 40, 80, 80)
        self.keyboard.move(x + 5, y + height - 5)
        camera_face = (*self.point(CAMERA_WINDOW, (12, 262)), 100, 8)
        before = self.steady(view)
        self.open_with_key("ctrl+comma", lambda: self.dark(*camera_face), "the Camera Controls window")
        # Dragged by its title to the left edge, the window leaves the middle of the view free.
        title = self.point(CAMERA_WINDOW, (150, 10))
        aside = (x + 155, title[1])
        self.keyboard.drag(title, aside)
        e2e.wait_for(lambda: self.display.region(*view) == before, what="the view free of the window")
        moved = (aside[0] - CAMERA_WINDOW[0] // 2, aside[1] - 10)

        def toggle(row):
            self.keyboard.click(moved[0] + CAMERA_BOX_X, moved[1] + CAMERA_ROW_TOP + row * CAMERA_ROW_STEP + 8)
            self.keyboard.move(x + 5, y + height - 5)

        toggle(RECORDING_ROW)
        e2e.wait_for(lambda: self.display.region(*view) != before, what="the player hidden while recording")
        toggle(RECORDING_ROW)
        e2e.wait_for(lambda: self.display.region(*view) == before, what="the player shown again")
        toggle(SCALE_ROW)
        e2e.wait_for(lambda: self.display.region(*view) != before, what="the view laid out again")
        toggle(SCALE_ROW)
        e2e.wait_for(lambda: self.display.region(*view) == before, what="the view as it was")
        self.keyboard.press_button(self.display, moved[0] + CAMERA_CLOSE[0], moved[1] + CAMERA_CLOSE[1])
        # Watched where the window's foot lay over the map: its left part lay over the inventory,
        # which is as dark as the window's face.
        face = (moved[0] + 180, moved[1] + 262, 100, 8)
        e2e.wait_for(lambda: not self.dark(*face), what="the Camera Controls window closed")
        self.open_with_key("ctrl+comma", lambda: self.dark(*camera_face), "the Camera Controls window again")

    def test_the_sign_and_the_scroll_open_as_books(self):
        self.enter()
        here = e2e.player_still(self.server)
        view = GameView(self.server, self.keyboard, self.form.window, here)
        state = self.state()
        centre = view.point(here, here)
        left_page = (centre[0] - 230, centre[1] - 135, 210, 230)
        right_label = (centre[0] + 150, centre[1] + 115)
        left_label = (centre[0] - 150, centre[1] + 115)
        rest = (self.form.window[0] + 5, self.form.window[1] + self.form.window[3] - 5)

        def paper():
            region = self.display.region(centre[0] - 240, centre[1] - 140, 20, 20)
            return sum(near(p, PAPER, 30) for line in region for p in line) > 200

        def page_ink(rectangle=left_page):
            return sum(max(p) < 110 for line in self.display.region(*rectangle) for p in line)

        self.keyboard.right_click(*view.point(state["sign"], here))
        e2e.wait_for(paper, what="the sign's book")
        self.keyboard.move(*rest)
        first = e2e.wait_for(lambda: page_ink() > 30 and page_ink(), what="the first page's text")
        pages = self.display.region(*left_page)
        self.keyboard.click(*right_label)
        self.keyboard.move(*rest)
        e2e.wait_for(lambda: self.display.region(*left_page) != pages, what="the third page")
        self.keyboard.click(*left_label)
        self.keyboard.move(*rest)
        e2e.wait_for(lambda: page_ink() == first, what="the first page again")
        # A click on the game view beside a read-only book closes it, and walks nowhere.
        self.keyboard.click(centre[0] - 320, centre[1] - 160)
        e2e.wait_for(lambda: not paper(), what="the sign's book closed")

        self.keyboard.right_click(*view.point(state["scroll"], here))
        e2e.wait_for(paper, what="the scroll's book")
        self.keyboard.click(centre[0] - 130, centre[1] - 60)
        self.keyboard.type("Fish at dawn")
        save = (centre[0] - 250 + 165 + 30, centre[1] - 150 + 310 + 10)
        self.keyboard.press_button(self.display, *save)
        e2e.wait_for(lambda: self.server.game_requests(BOOK_TEXT), what="the written text")
        written = self.server.game_requests(BOOK_TEXT)[-1]["fields"]
        self.assertEqual(written["text"], "Fish at dawn|||")
        self.assertEqual([written["x"], written["y"], written["z"]], state["scroll"])
        e2e.wait_for(lambda: not paper(), what="the saved book closed")
        e2e.wait_for(lambda: self.state()["scroll_text"] == "Fish at dawn|||", what="the text kept")

        self.keyboard.right_click(*view.point(state["scroll"], here))
        e2e.wait_for(paper, what="the scroll again")
        self.keyboard.move(*rest)
        e2e.wait_for(lambda: page_ink() > 30, what="the written text shown again")
        self.assertEqual(e2e.player_still(self.server), here)

        # The server's book message by name opens its book too.
        self.keyboard.press_button(self.display, centre[0] - 250 + 265 + 30, centre[1] - 150 + 310 + 10)
        e2e.wait_for(lambda: not paper(), what="the scroll closed")
        self.server.control("game/message", {"name": "Book"})
        e2e.wait_for(paper, what="the named book message's book")

    def test_human_check_stays_open_ten_seconds(self):
        self.enter(gamemaster=True)
        face = self.strip(HUMAN_CHECK_WINDOW, HUMAN_CHECK_STRIP)
        e2e.wait_for(lambda: not self.dark(*face), what="the bright map")
        self.say("!bot Aldric")
        e2e.wait_for(lambda: self.dark(*face), what="the human check")
        opened = time.monotonic()
        close = self.point(HUMAN_CHECK_WINDOW, HUMAN_CHECK_CLOSE)
        self.keyboard.click(*close)
        time.sleep(1)
        self.assertTrue(self.dark(*face), "locked for ten seconds")
        time.sleep(max(0.0, 10.5 - (time.monotonic() - opened)))
        self.keyboard.press_button(self.display, *close)
        e2e.wait_for(lambda: not self.dark(*face), what="the human check closed")
        # The pointer leaves the button: the next window's button must see it arrive.
        self.keyboard.move(close[0], close[1] - 150)
        # The second puzzle comes with the next check; the message by name opens it as well.
        self.say("!bot Aldric")
        e2e.wait_for(lambda: self.dark(*face), what="the second human check")
        time.sleep(10.5)
        self.keyboard.press_button(self.display, *close)
        e2e.wait_for(lambda: not self.dark(*face), what="the second human check closed")
        self.server.control("game/message", {"name": "HumanCheck"})
        e2e.wait_for(lambda: self.dark(*face), what="the named human check")

    def test_a_game_master_bans_and_unbans(self):
        self.enter(gamemaster=True)
        face = self.strip(BAN_WINDOW, BAN_STRIP)
        e2e.wait_for(lambda: not self.dark(*face), what="the bright map")
        self.say("!ban")
        e2e.wait_for(lambda: self.dark(*face), what="the Banish Player window")
        self.keyboard.click(*self.point(BAN_WINDOW, BAN_NAME))
        started = time.monotonic()
        self.keyboard.type("Grimbold")
        e2e.wait_for(lambda: [r for r in self.server.game_requests(BAN_STATUS) if r["fields"]["name"] == "Grimbold"],
                     what="the status of the whole name")
        asked = [r["fields"]["name"] for r in self.server.game_requests(BAN_STATUS)]
        self.assertLessEqual(len(asked), 2 + (time.monotonic() - started) / 0.5, asked)
        self.assertTrue(all("Grimbold".startswith(name) for name in asked), asked)

        self.keyboard.click(*self.point(BAN_WINDOW, BAN_DAYS))
        self.keyboard.type("3")
        self.keyboard.click(*self.point(BAN_WINDOW, BAN_COMMENT))
        self.keyboard.type("Botting")
        # A list row takes a press once a frame has shown the pointer over it.
        rule = self.point(BAN_WINDOW, (60, BAN_RULES_TOP + 4 * BAN_RULE_ROW + 10))
        self.keyboard.move(*rule)
        time.sleep(0.5)
        self.keyboard.click(*rule)
        ban_button = self.point(BAN_WINDOW, BAN_BUTTON)
        ban_label = e2e.button_label(self.display, *ban_button)
        self.keyboard.press_button(self.display, *ban_button)
        e2e.wait_for(lambda: self.server.game_requests(BANISH), what="the ban", timeout=15)
        ban = self.server.game_requests(BANISH)[-1]["fields"]
        self.assertEqual((ban["name"], ban["days"], ban["comment"], ban["warning"], ban["rule"]),
                         ("Grimbold", 3, "Botting", 0, "5"))
        e2e.wait_for(lambda: "Grimbold" in self.state()["staff"]["bans"], what="the ban kept")
        # The record asked for after the ban turns the button into "Unban", which lifts it.
        # Pressed while it still reads "Ban", the button would ban again.
        self.keyboard.move(*rule)
        self.display.changed_steady_region(e2e.button_label_rectangle(*ban_button), ban_label,
                                           "the button turned Unban")
        self.keyboard.press_button(self.display, *ban_button)
        e2e.wait_for(lambda: self.server.game_requests(UNBAN), what="the unban")
        self.assertEqual(self.server.game_requests(UNBAN)[-1]["fields"]["name"], "Grimbold")
        e2e.wait_for(lambda: "Grimbold" not in self.state()["staff"]["bans"], what="the ban lifted")

        self.keyboard.press_button(self.display, *self.point(BAN_WINDOW, (238 + 47, 364 + 12)))
        e2e.wait_for(lambda: not self.dark(*face), what="the Banish Player window closed")
        self.server.control("game/message", {"name": "BanWindowOpen"})
        e2e.wait_for(lambda: self.dark(*face), what="the window opened by the server's message")


if __name__ == "__main__":
    unittest.main()
