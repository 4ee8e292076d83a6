"""The whole road in the real client: log in as demo / demo, the character list, Enter Game; the
development server receives the ticket request and the enter-game request with the issued
ticket. A wrong password shows its error box, and the form stays usable."""

import time
import unittest

import login_screen
import talvrin_e2e as e2e

ENTER_GAME = 2


class LoginRoadTest(unittest.TestCase):
    def test_log_in_pick_a_character_and_enter_the_game(self):
        with login_screen.login_screen() as (server, display, keyboard, form):
            login_screen.log_in(keyboard, form, "demo", "demo")
            e2e.wait_for(lambda: server.web_requests("/service/account/characters"), what="the character request")
            # The list has opened with the first character selected; Enter presses "Enter Game".
            time.sleep(1)
            keyboard.key("Return")
            entered = e2e.wait_for(lambda: server.game_requests(ENTER_GAME), what="the enter-game request")
            self.assertEqual(entered[0]["fields"]["character"], "Aldric")
            self.assertTrue(entered[0]["admitted"], "the ticket the login side issued")
            tickets = server.web_requests("/service/account/tickets")
            self.assertEqual(len(tickets), 1)
            self.assertEqual(tickets[0]["body"], '{"characterId":1,"world":"Devland"}')

    def test_a_wrong_password_shows_its_error_and_the_form_stays_usable(self):
        with login_screen.login_screen() as (server, display, keyboard, form):
            login_screen.log_in(keyboard, form, "demo", "wrong")
            e2e.wait_for(lambda: server.web_requests("/service/login"), what="the login request")
            # The "Login Error" box, 500 by 330, covers the middle of the window until Enter.
            box = form.centre_region(480, 300)
            time.sleep(1)
            shown = [display.pixel(x, y) for x, y in box]
            keyboard.key("Return")
            time.sleep(1)
            gone = [display.pixel(x, y) for x, y in box]
            changed = sum(a != b for a, b in zip(shown, gone))
            self.assertGreater(changed, len(box) // 2, "the error box was there and went")

            keyboard.click(*form.password_box)
            keyboard.key(*["BackSpace"] * 5)
            keyboard.type("demo")
            keyboard.key("Return")
            e2e.wait_for(lambda: server.web_requests("/service/account/characters"), what="the second login")
            self.assertEqual(len(server.web_requests("/service/login")), 2)


if __name__ == "__main__":
    unittest.main()
