"""The bestiary and the pets in the real client, tried as a new player would: the "Actions"
window's "Library" menu opens the bestiary, whose list the server sends; a search narrows the
cards and the sort button steps its key; the rat's page shows its progress and its loot; a
one-hour boost bought there shows its count-down, and the battle-window box switches. In the pet
window the pet is sent away, "Pet Library" lists the pets and summons an owned one, and the edit
button renames it, the server answering with the new name that the pet window's title shows."""

import unittest

import login_screen
import talvrin_e2e as e2e

DATA_REQUEST, BOOST, PET_SHOP, PREMIUM_SHOP = 80, 81, 82, 59
BESTIARY_KIND, PETS_KIND = 80, 82
COINS = 3105
# The Actions window's "Library" button and its menu's first row, "Bestiary".
LIBRARY_BUTTON = (120, 277)
BESTIARY_ROW = (215, 281)
# The bestiary, 820 by 620, centred in the 1000 by 700 window, and places in it.
BESTIARY = (90, 40)
SEARCH_BOX = (488, 80)
SORT_BUTTON = (792, 80)
BACK_BUTTON = (165, 80)
# Under the rotating boost's banner: the first card, the top of the first row of cards and the
# names and stars of the row under it, below the monsters' previews, which move.
FIRST_CARD = (250, 280)
FIRST_ROW = (134, 200, 714, 30)
SECOND_ROW_NAMES = (134, 482, 714, 45)
# On the rat's page: the common loot's cell, the first payment's "Buy", the options' panel and the
# battle-window box.
COMMON_LOOT = (131, 309, 42, 42)
FIRST_BUY = (704, 236)
BOOST_PANEL = (590, 174, 290, 76)
BATTLE_BOX = (365, 254)
# The pet window in the right column: its title, its hide button, "Pet Library" and the edit
# button; the pet library (300 by 407, centred): its first row and "Summon".
PET_TITLE = (840, 229, 130, 14)
HIDE_PET = (956, 265)
PET_LIBRARY = (918, 287)
EDIT_PET = (977, 238)
FIRST_PET = (420, 201)
# A place over the game view where the pointer rests without a tooltip.
RESTING_POINT = (500, 120)
SUMMON = (430, 534)
# The middle of the edit window, 280 by 125 and centred.
EDIT_WINDOW = (400, 330, 200, 40)
NEW_NAME = "Ash"


def reddish(pixel):
    red, green, blue = pixel
    return red > 150 and green < 90 and blue < 90


class BestiaryAndPetsTest(unittest.TestCase):
    def at(self, point):
        return self.x + point[0], self.y + point[1]

    def region(self, rectangle):
        left, top, width, height = rectangle
        return self.display.region(self.x + left, self.y + top, width, height)

    def requests(self, opcode, **fields):
        return [r for r in self.server.game_requests(opcode)
                if all(r["fields"].get(k) == v for k, v in fields.items())]

    def pet(self):
        return self.server.control("game/world_state")["bestiary"]["pet"]

    def press(self, point):
        self.keyboard.press_button(self.display, *self.at(point))

    def click(self, point):
        """Hovers first, so that a frame draws the control under the pointer, then clicks."""
        self.keyboard.move(*self.at(point))
        self.display.steady_region((*self.at((point[0] - 30, point[1] - 30)), 60, 60))
        self.keyboard.click(*self.at(point))

    def test_a_player_browses_the_bestiary_boosts_the_rat_and_renames_a_summoned_pet(self):
        with e2e.dev_server() as server, e2e.virtual_display() as (display, x11):
            self.server, self.display = server, display
            server.control("game/world", {"open": True, "roam": False, "animations": False, "light": 0})
            with e2e.client_run(display.name, extra_settings=login_screen.SETTINGS, service=server.url):
                self.keyboard, window = login_screen.enter_game(display, x11, server)
                self.x, self.y, _, _ = x11.geometry(window)
                self.browse_the_bestiary()
                self.read_and_boost_the_rat()
                self.summon_and_rename_a_pet()

    def browse_the_bestiary(self):
        self.press(LIBRARY_BUTTON)
        self.press(BESTIARY_ROW)
        e2e.wait_for(lambda: self.requests(DATA_REQUEST, kind=BESTIARY_KIND), what="the bestiary asked for")
        e2e.wait_for(lambda: self.requests(PREMIUM_SHOP), what="the noble coin balance asked for")
        # The list has come once the second row of cards (the wolves) shows its names and stars.
        e2e.wait_for(lambda: not e2e.dark_share(self.region(SECOND_ROW_NAMES)) > 0.995, what="the cards")
        cards = self.display.steady_region((*self.at(SECOND_ROW_NAMES[:2]), *SECOND_ROW_NAMES[2:]))
        self.click(SEARCH_BOX)
        self.keyboard.type("rat")
        # Only the rats are left, in the first row: the second row empties.
        e2e.wait_for(lambda: self.region(SECOND_ROW_NAMES) != cards, what="the search narrowing the cards")
        sort_label = self.region((SORT_BUTTON[0] - 40, SORT_BUTTON[1] - 7, 80, 14))
        self.press(SORT_BUTTON)
        e2e.wait_for(lambda: self.region((SORT_BUTTON[0] - 40, SORT_BUTTON[1] - 7, 80, 14)) != sort_label,
                     what="the sort key stepped")

    def read_and_boost_the_rat(self):
        # The cards laid out again by the sort have been drawn; a card takes a press and a
        # release, hovered or not (its preview may move under the pointer).
        self.display.steady_region((*self.at(FIRST_ROW[:2]), *FIRST_ROW[2:]))
        self.keyboard.click(*self.at(FIRST_CARD))
        # The rat is unlocked: its common loot, the apple, shows on its page.
        e2e.wait_for(lambda: any(reddish(p) for row in self.region(COMMON_LOOT) for p in row),
                     what="the rat's common loot")
        options = self.display.steady_region((self.x + BOOST_PANEL[0], self.y + BOOST_PANEL[1], *BOOST_PANEL[2:]))
        self.press(FIRST_BUY)
        e2e.wait_for(lambda: self.requests(BOOST, monster="Rat", kind=1, currency=COINS, duration=0, button=0),
                     what="the one-hour boost bought with gold")
        # The payment options give way to the boost's count-down.
        e2e.wait_for(lambda: self.region(BOOST_PANEL) != options, what="the boost's count-down")
        box = self.region((BATTLE_BOX[0] - 6, BATTLE_BOX[1] - 6, 12, 12))
        self.click(BATTLE_BOX)
        e2e.wait_for(lambda: self.region((BATTLE_BOX[0] - 6, BATTLE_BOX[1] - 6, 12, 12)) != box,
                     what="the battle-window box switched")
        self.press(BACK_BUTTON)
        self.press(BACK_BUTTON)

    def summon_and_rename_a_pet(self):
        library = (PET_LIBRARY[0] - 40, PET_LIBRARY[1] - 6, 80, 12)
        before = self.region(library)
        self.click(HIDE_PET)
        # Away from the pet window, whose tooltip would cover the button's place.
        self.keyboard.move(*self.at(RESTING_POINT))
        e2e.wait_for(lambda: self.pet()["name"] == "", what="the pet sent away")
        self.display.changed_steady_region((*self.at(library[:2]), *library[2:]), before,
                                           "the Pet Library button")
        self.press(PET_LIBRARY)
        e2e.wait_for(lambda: self.requests(DATA_REQUEST, kind=PETS_KIND), what="the pets asked for")
        self.click(FIRST_PET)
        # The chosen pet writes "Summon" on the blank button; pressed before that is drawn, the
        # press would be lost.
        e2e.steady_button_label(self.display, *self.at(SUMMON), "Summon on the button")
        self.press(SUMMON)
        e2e.wait_for(lambda: self.requests(PET_SHOP, command=0, name="Fang"), what="Fang summoned")
        e2e.wait_for(lambda: self.pet()["name"] == "Fang", what="Fang out again")
        title = self.display.steady_region((self.x + PET_TITLE[0], self.y + PET_TITLE[1], *PET_TITLE[2:]))
        middle = self.region(EDIT_WINDOW)
        self.click(EDIT_PET)
        e2e.wait_for(lambda: self.region(EDIT_WINDOW) != middle, what="the edit window")
        self.keyboard.key(*["BackSpace"] * len("Fang"))
        self.keyboard.type(NEW_NAME)
        self.keyboard.key("Return")
        e2e.wait_for(lambda: self.pet()["name"] == NEW_NAME, what="the pet renamed")
        e2e.wait_for(lambda: self.region(PET_TITLE) != title, what="the new name in the pet window's title")


if __name__ == "__main__":
    unittest.main()
