"""The account that needs a one-time code: the real client opens the multi-factor dialog, and the
code typed into it logs in and fetches the character list."""

import json
import unittest

import login_screen
import talvrin_e2e as e2e

# The multi-factor dialog, 280 by 160, lies in the middle of the window; its lower half, watched,
# lies below the progress box that comes before it.
CODE_DIALOG_LOWER_HALF = (-130, 10, 260, 60)


class LoginCodeTest(unittest.TestCase):
    def test_the_code_account_goes_through_the_multi_factor_dialog(self):
        with login_screen.login_screen() as (server, display, keyboard, form):
            dialog = form.region(*CODE_DIALOG_LOWER_HALF)
            before = display.pixels(dialog)
            login_screen.log_in(keyboard, form, "guarded", "guarded")
            e2e.wait_for(lambda: server.web_requests("/service/login"), what="the first login")
            # The dialog opens with the keyboard in its code box; Enter sends the code.
            display.wait_for_change(dialog, before, "the code dialog")
            keyboard.type("123456")
            keyboard.key("Return")
            e2e.wait_for(lambda: server.web_requests("/service/account/characters"), what="the character request")
            logins = [json.loads(request["body"]) for request in server.web_requests("/service/login")]
            self.assertEqual(len(logins), 2)
            self.assertNotIn("authenticator", logins[0])
            self.assertEqual(logins[1]["authenticator"], {"response": "123456", "type": "TOTP"})
            self.assertEqual(logins[1]["login_name"], "guarded")


if __name__ == "__main__":
    unittest.main()
