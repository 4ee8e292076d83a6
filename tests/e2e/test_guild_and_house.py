"""The guild and the house in the real client, as a new player meets them: the guild key shows the
"No Guild" window, founding a guild there opens the guild window, where the player invites a
member, changes a member's rank, creates a rank and moves it up, kicks a member after the
confirmation, and on the wars tab accepts a declared war, declares one and ends one. The chat line "#house"
opens the hut's management window, where the player adds a sub owner, removes a person, changes a
tile permission, buys a decoration and saves. The server's log shows each request as sent."""

import os
import unittest

import login_screen
import talvrin_e2e as e2e

GUILD_REQUEST = 56
HOUSE_SETTINGS, HOUSE_BUY = 37, 54
# The demo guild's crew (tools/devserver/guild.py): ids from this one on, in this order.
FIRST_CREW_ID = 0x20000001
GRIMBOLD, MAELIS = FIRST_CREW_ID, FIRST_CREW_ID + 1
ROWER_RANK = 3
DECLARED_WAR, RUNNING_WAR = 1, 2
FLOWER_POT = 3114
# Window sizes and the places of their controls (from the window's corner).
NO_GUILD = (420, 350)
GUILD = (600, 500)
EDIT_MEMBER = (400, 300)
EDIT_RANKS = (501, 400)
CREATE_WAR = (400, 235)
CONFIRM = (280, 135)
HOUSE = (498, 418)
ROW = 20
WAR_ROW = 35
# A folder for the client's screenshots of each window, when set.
SHOTS = os.environ.get("TALVRIN_E2E_SHOTS")
SETTINGS = login_screen.SETTINGS + (f"sspath={SHOTS}\n" if SHOTS else "")


def middle(x, y, width, height):
    return x + width // 2, y + height // 2


class GuildAndHouseTest(unittest.TestCase):
    def at(self, size, x, y):
        return e2e.centred_point(self.geometry, size, (x, y))

    def panel(self, size, x, y, width, height):
        """A rectangle of a centred window that its dark face covers."""
        return (*self.at(size, x, y), width, height)

    def press(self, size, x, y, width, height):
        """Presses the button of a centred window at (x, y) of that size."""
        self.keyboard.press_button(self.display, *self.at(size, *middle(x, y, width, height)))

    def click(self, size, x, y, watch):
        """Clicks (x, y) of a centred window until the rectangle `watch` of it (away from the
        pointer, which Xvfb draws into the screen) shows the click taken: a row chosen, a box
        checked, a tab shown. The buttons' states follow in the frame that draws it."""
        point = self.at(size, x, y)
        watched = self.panel(size, *watch)
        before = self.display.region(*watched)
        self.keyboard.move(*point)

        def taken():
            self.keyboard.click(*point)
            try:
                return e2e.wait_for(lambda: self.display.region(*watched) != before, timeout=5, what="the click")
            except AssertionError:
                return False
        e2e.wait_for(taken, what=f"the click at {x}, {y} shown")

    def close_with(self, size, x, y, width, height):
        """Presses a window's closing button and waits until the window has gone from over the
        one beneath, which the next clicks are meant for."""
        button = self.panel(size, x, y, width, height)
        before = self.display.region(*button)
        self.press(size, x, y, width, height)
        e2e.wait_for(lambda: self.display.region(*button) != before, what="the window closed")

    def choose_row(self, size, left, top, row, height=ROW):
        """Chooses a row of the list at (left, top) of a centred window."""
        row_top = top + 1 + row * height
        self.click(size, left + 250, row_top + height // 2, (left + 4, row_top + 2, 120, height - 4))

    def check(self, size, x, y, watch=None):
        """Toggles the framed check box at (x, y) of a centred window; `watch` is where the
        toggle shows, its own box unless given."""
        self.click(size, x + 250, y + 12, watch or (x + 11, y + 6, 14, 14))

    def type_into(self, size, x, y, width, text):
        point = self.at(size, x + width // 2, y + 12)
        self.keyboard.move(*point)
        self.keyboard.click(*point)
        self.keyboard.type(text)

    def guild_requests(self, name):
        return [r["fields"] for r in self.server.game_requests(GUILD_REQUEST) if r["name"] == name]

    def sent(self, name, action, fields=None):
        """Runs the action until the server has logged one more guild request of that name, and
        waits for the client to have taken the server's answer (its list redrawn or the window
        settled); the request's fields."""
        before = len(self.guild_requests(name))
        action()
        e2e.wait_for(lambda: len(self.guild_requests(name)) > before, what=f"the {name} request")
        self.display.steady_region(self.guild_face)
        request = self.guild_requests(name)[-1]
        if fields is not None:
            self.assertEqual({k: request[k] for k in fields}, fields)
        return request

    def shot(self):
        """The client's screenshot key, when TALVRIN_E2E_SHOTS names a folder for its pictures."""
        if not SHOTS:
            return
        count = len(os.listdir(SHOTS))
        self.keyboard.key("ctrl+alt+s")
        e2e.wait_for(lambda: len(os.listdir(SHOTS)) > count, what="the screenshot")

    def opens(self, size, x, y, width, height, window, button):
        """Presses the button at (x, y) of a centred window and waits until the window it opens
        shows its button (x, y, width, height) over whatever was there."""
        shown = self.panel(window, *button)
        before = self.display.region(*shown)
        self.press(size, x, y, width, height)
        e2e.wait_for(lambda: self.display.region(*shown) != before, what="the window opened")

    def confirmed(self, x):
        """Presses the guild window's button at (x, 409), which asks first, and confirms."""
        return lambda: (self.opens(GUILD, x, 409, 186, 25, CONFIRM, (32, 100, 95, 25)),
                        self.press(CONFIRM, 32, 100, 95, 25))

    def found_guild(self):
        # The guilds' list below its rows, the first of which is chosen and bright.
        no_guild = self.panel(NO_GUILD, 20, 200, 380, 50)
        e2e.wait_for(lambda: not self.display.dark(*no_guild), what="the map where the window opens")
        self.keyboard.key("ctrl+g")
        e2e.wait_for(lambda: self.display.dark(*no_guild), what="the No Guild window")
        self.type_into(NO_GUILD, 30, 105, 250, "Owls")
        before = self.display.region(*self.guild_face)
        self.press(NO_GUILD, 290, 105, 100, 25)
        e2e.wait_for(lambda: self.guild_requests("GuildCreate"), what="the guild founded")
        self.assertEqual(self.guild_requests("GuildCreate")[-1], {"command": 4, "name": "Owls"})
        e2e.wait_for(lambda: self.display.region(*self.guild_face) != before, what="the guild window")
        self.shot()

    def manage_members(self):
        self.type_into(GUILD, 140, 110, 320, "Sam")
        self.sent("GuildInvite", lambda: self.press(GUILD, 470, 110, 100, 25), {"command": 2, "name": "Sam"})
        # Rows by rank: Aldric (leader), Grimbold (vice-leader), Maelis, Wren, then the invited.
        self.choose_row(GUILD, 20, 155, 1)
        self.opens(GUILD, 21, 409, 186, 25, EDIT_MEMBER, (92, 265, 95, 25))
        self.choose_row(EDIT_MEMBER, 20, 75, 2)
        self.shot()
        self.sent("GuildSetTitle", lambda: self.press(EDIT_MEMBER, 92, 265, 95, 25),
                  {"command": 6, "member": GRIMBOLD, "title": "Quartermaster", "rank": ROWER_RANK})

        self.opens(GUILD, 393, 409, 186, 25, EDIT_RANKS, (20, 110, 461, 25))
        self.type_into(EDIT_RANKS, 119, 40, 362, "Cook")
        self.press(EDIT_RANKS, 240, 76, 120, 23)
        self.sent("GuildSub10", lambda: self.press(EDIT_RANKS, 20, 110, 461, 25), {"command": 10, "permission": 1, "rank": "Cook"})
        # Leader, Helmsman, Rower, Cook: the new rank is moved up one place.
        self.choose_row(EDIT_RANKS, 20, 165, 3)
        self.shot()
        self.sent("GuildChangeRank", lambda: self.press(EDIT_RANKS, 21, 310, 153, 25), {"command": 12, "member": 4, "step": 255})
        self.close_with(EDIT_RANKS, 190, 365, 120, 25)

        # Grimbold, a Rower now, keeps his place before Maelis: she is the third row, once the
        # list has taken the server's last answer (a slow client may still be redrawing it).
        self.display.steady_region(self.guild_face)
        self.choose_row(GUILD, 20, 155, 2)
        self.display.steady_region(self.guild_face)
        self.sent("GuildKick", self.confirmed(207), {"command": 3, "member": MAELIS})

    def manage_wars(self):
        # The channel message's label goes with its tab.
        self.click(GUILD, 20 + 279 + 140, 48, (30, 78, 100, 12))
        wars = self.panel(GUILD, 20, 65, 560, 335)
        self.display.steady_region(wars)
        # The first war, the declared one, is chosen as the tab shows.
        self.shot()
        self.sent("GuildAcceptWar", self.confirmed(21), {"command": 8, "war": DECLARED_WAR})

        self.opens(GUILD, 393, 409, 186, 25, CREATE_WAR, (92, 200, 95, 25))
        self.type_into(CREATE_WAR, 125, 40, 255, "Hawks")
        self.type_into(CREATE_WAR, 125, 75, 255, "7")
        self.type_into(CREATE_WAR, 125, 110, 255, "300")
        self.check(CREATE_WAR, 20, 145)
        self.shot()
        self.sent("GuildDeclareWar", lambda: self.press(CREATE_WAR, 92, 200, 95, 25),
                  {"command": 7, "guild": "Hawks", "days": 7, "fee": 300, "loyalty": 1})

        self.choose_row(GUILD, 20, 65, 1, WAR_ROW)
        self.sent("GuildEndWar", self.confirmed(207), {"command": 9, "war": RUNNING_WAR})
        self.press(GUILD, 240, 465, 120, 25)

    def manage_house(self):
        house = self.panel(HOUSE, 20, 300, 450, 40)
        e2e.wait_for(lambda: not self.display.dark(*house), what="the guild window closed")
        self.keyboard.type("#house")
        self.keyboard.key("Return")
        e2e.wait_for(lambda: self.display.dark(*house), what="the House Management window")
        self.shot()
        # Invited: Wren, Maelis (sub owner). Tobin comes in and is made a sub owner; Wren goes.
        self.type_into(HOUSE, 30, 115, 358, "Tobin")
        self.press(HOUSE, 393, 115, 75, 25)
        self.choose_row(HOUSE, 30, 150, 2)
        self.check(HOUSE, 30, 257, (380, 193, 85, 14))
        self.choose_row(HOUSE, 30, 150, 0)
        self.press(HOUSE, 30, 222, 438, 25)
        # Tile permissions: Wren may open the door; now she may not enter either.
        # The first row stays selected, and its boxes show Wren's permissions.
        self.click(HOUSE, 20 + 114 + 57, 85, (45, 260, 100, 12))
        self.display.steady_region(self.panel(HOUSE, 30, 150, 438, 200))
        self.check(HOUSE, 30, 257, (420, 153, 45, 14))
        self.shot()
        # The first decoration is bought.
        self.click(HOUSE, 20 + 3 * 114 + 57, 85, (35, 118, 100, 20))
        self.click(HOUSE, 30 + 5 + 62, 115 + 5 + 40, (36, 121, 30, 6))
        self.shot()
        self.press(HOUSE, 358, 310, 100, 25)
        e2e.wait_for(lambda: self.server.game_requests(HOUSE_BUY), what="the decoration bought")
        self.assertEqual(self.server.game_requests(HOUSE_BUY)[-1]["fields"], {"id": FLOWER_POT})
        self.press(HOUSE, 141, 383, 95, 25)
        e2e.wait_for(lambda: self.server.game_requests(HOUSE_SETTINGS), what="the house saved")
        saved = self.server.game_requests(HOUSE_SETTINGS)[-1]["fields"]
        self.assertEqual(saved["invited"], [{"name": "Maelis", "sub_owner": 1}, {"name": "Tobin", "sub_owner": 1}])
        self.assertEqual(saved["permissions"], [{"name": "Wren", "bits": 3}, {"name": "Grimbold", "bits": 5}])

    def test_found_a_guild_manage_it_and_the_house(self):
        with e2e.dev_server() as server, e2e.virtual_display() as (display, x11):
            self.server, self.display = server, display
            # Daylight throughout: the windows are found by their dark panels over the bright map.
            server.control("game/world", {"open": True, "roam": False, "animations": False, "light": 0})
            with e2e.client_run(display.name, extra_settings=SETTINGS, service=server.url) as run:
                self.keyboard, window = login_screen.enter_game(display, x11, server)
                self.geometry = x11.geometry(window)
                # The guild window's member list, where every answer of the server shows.
                self.guild_face = self.panel(GUILD, 20, 65, 560, 335)
                self.found_guild()
                self.manage_members()
                self.manage_wars()
                self.manage_house()
                self.assertEqual(server.errors(), "")
                x11.request_close(window)
                status, _, err = run.finish()
                self.assertEqual(status, 0, err)


if __name__ == "__main__":
    unittest.main()
