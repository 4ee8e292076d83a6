"""The party in the real client: the ferryman's companion invites the player, the invitation is
told in the chat and shown in the "Party Invite" window, and its "Accept" joins the party with the
"#join" chat command the server takes; the "Party" window then shows the first member with their
health and mana bars, and the second once the player drags the window's lower edge a row down."""

import unittest

import login_screen
import talvrin_e2e as e2e

TALK = 3
COMPANION = "Wren"
# The first run's right column: Abilities, People, then the invitation in the Party Invite window
# (its "Accept" button), which the Party window takes the place of.
RIGHT_COLUMN = 165
ACCEPT = (RIGHT_COLUMN - 51, 300)
PARTY_TOP = 226
# The window opens at its least height, one member's row in view; its lower edge is grabbed within
# a few pixels of the bottom.
PARTY_HEIGHT = 90
EDGE_GRIP = 3
MEMBER_ROW = 48
# A member's health bar, 21 pixels below the top of its row, its rows 33 pixels below the window's top.
FIRST_HEALTH_BAR = PARTY_TOP + 33 + 21


def reddish(pixel):
    red, green, blue = pixel
    return red > 150 and green < 90 and blue < 90


class PartyTest(unittest.TestCase):
    def count(self, x, y, width, height, test):
        return sum(test(pixel) for row in self.display.region(x, y, width, height) for pixel in row)

    def test_accepting_the_invitation_shows_both_members(self):
        with e2e.dev_server() as server, e2e.virtual_display() as (display, x11):
            self.display = display
            server.control("game/world", {"open": True, "roam": False, "animations": False, "invite": True})
            with e2e.client_run(display.name, extra_settings=login_screen.SETTINGS, service=server.url):
                keyboard, window = login_screen.enter_game(display, x11, server)
                x, y, width, _ = x11.geometry(window)
                accept = (x + width - ACCEPT[0], y + ACCEPT[1])
                e2e.wait_for(lambda: self.count(accept[0] - 25, accept[1] - 6, 50, 12,
                                                lambda p: min(p) > 150) > 10,
                             what="the Party Invite window's Accept button")
                keyboard.press_button(display, *accept)
                e2e.wait_for(lambda: [r for r in server.game_requests(TALK)
                                      if r["fields"] == {"channel": "Main", "text": "#join " + COMPANION}],
                             what="the #join request")

                left = x + width - RIGHT_COLUMN + 14
                for member in range(2):
                    if member == 1:
                        edge = (left + 60, y + PARTY_TOP + PARTY_HEIGHT - EDGE_GRIP)
                        keyboard.drag(edge, (edge[0], edge[1] + MEMBER_ROW))
                    bar_y = y + FIRST_HEALTH_BAR + member * MEMBER_ROW
                    e2e.wait_for(lambda: self.count(left, bar_y, 100, 5, reddish) > 50,
                                 what=f"member {member + 1}'s health bar in the Party window")


if __name__ == "__main__":
    unittest.main()
