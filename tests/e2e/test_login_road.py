"""The whole road in the real client: log in as demo / demo, the character list, Enter Game; the
development server receives the ticket request and the enter-game request with the issued
ticket. A wrong password shows its error box, and the form stays usable."""

import unittest

import login_screen
import talvrin_e2e as e2e


class LoginRoadTest(unittest.TestCase):
    def test_log_in_pick_a_character_and_enter_the_game(self):
        with login_screen.login_screen() as (server, display, keyboard, form):
            # The list opens with the first character selected; Enter presses "Enter Game".
            entered = login_screen.enter_from_character_list(server, display, keyboard, form)
            self.assertEqual(entered[0]["fields"]["character"], "Aldric")
            self.assertTrue(entered[0]["admitted"], "the ticket the login side issued")
            tickets = server.web_requests("/service/account/tickets")
            self.assertEqual(len(tickets), 1)
            self.assertEqual(tickets[0]["body"], '{"characterId":1,"world":"Devland"}')

    def test_a_wrong_password_shows_its_error_and_the_form_stays_usable(self):
        with login_screen.login_screen() as (server, display, keyboard, form):
            # The "Login Error" box, 500 by 330, covers the middle of the window until Enter; the
            # progress box before it, 270 by 100, covers too few of these points to count.
            box = form.centre_region(480, 300)
            before = display.pixels(box)
            login_screen.log_in(keyboard, form, "demo", "wrong")
            e2e.wait_for(lambda: server.web_requests("/service/login"), what="the login request")
            shown = display.wait_for_change(box, before, "the error box")
            keyboard.key("Return")
            display.wait_for_change(box, shown, "the error box gone")

            keyboard.click(*form.password_box)
            keyboard.key(*["BackSpace"] * 5)
            keyboard.type("demo")
            keyboard.key("Return")
            e2e.wait_for(lambda: server.web_requests("/service/account/characters"), what="the second login")
            self.assertEqual(len(server.web_requests("/service/login")), 2)


if __name__ == "__main__":
    unittest.main()
