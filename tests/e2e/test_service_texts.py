"""Texts beyond ASCII from the login service: the development server lists the character "Zoë" in
UTF-8 JSON, the real client's character list shows her name with its one accented letter, and she
enters the world under that name."""

import json
import unittest

import login_screen
import talvrin_e2e as e2e

# The account's one character, as the service lists her; the same with a plain "e" is the picture
# to hold her row against.
ZOE = {"id": 6, "name": "Zoë", "world": "Nordhöhe", "level": 5,
       "outfit": "4780;0;0;78;0;2;94;86;115", "characterClass": "Druid"}
# The character list's first row, relative to the list window's top left corner.
FIRST_ROW = (10, 30, 300, 50)
# Where "Cancel" lies on the character list.
CANCEL = (159 + 75, 309 + 12)
# An accent over one letter: the rows differ within one letter's width.
LETTER_WIDTH = 8


class ServiceTextsTest(unittest.TestCase):
    def test_a_name_beyond_ascii_shows_with_its_accent_and_enters_the_world(self):
        with login_screen.login_screen() as (server, display, keyboard, form):
            x, y, width, height = form.window
            list_width, list_height = login_screen.CHARACTER_LIST
            left, top = x + width // 2 - list_width // 2, y + height // 2 - list_height // 2
            row = (left + FIRST_ROW[0], top + FIRST_ROW[1], FIRST_ROW[2], FIRST_ROW[3])

            plain = dict(ZOE, name="Zoe")
            body = json.dumps({"characters": [plain], "premium": 0, "marketingConsent": False})
            server.control("web/script", {"path": "/service/account/characters", "body": body})
            login_screen.open_character_list(server, display, keyboard, form, "zoe", "zoe")
            plain_row = display.steady_region(row)

            keyboard.press_button(display, left + CANCEL[0], top + CANCEL[1])
            e2e.wait_for(lambda: not login_screen.character_list_shown(display, form), what="the list gone")
            # The form still holds the name and password: Enter logs in again, now with the
            # service's own list.
            asked = len(server.web_requests("/service/account/characters"))
            keyboard.key("Return")
            e2e.wait_for(lambda: len(server.web_requests("/service/account/characters")) > asked,
                         what="the second character request")
            e2e.wait_for(lambda: login_screen.character_list_shown(display, form), what="the list again")
            accented_row = display.steady_region(row)

            columns = [column for column in range(FIRST_ROW[2])
                       if any(line_a[column] != line_b[column] for line_a, line_b in zip(plain_row, accented_row))]
            self.assertTrue(columns)
            self.assertLessEqual(columns[-1] - columns[0] + 1, LETTER_WIDTH, "only the accent differs")

            entered = login_screen.press_enter_game(server, keyboard)
            self.assertEqual(entered[-1]["fields"]["character"], "Zoë")
            self.assertTrue(entered[-1]["admitted"], "the ticket the login side issued for her")
            tickets = server.web_requests("/service/account/tickets")
            self.assertEqual(json.loads(tickets[-1]["body"]), {"characterId": 6, "world": "Nordhöhe"})


if __name__ == "__main__":
    unittest.main()
