"""The character's build and look in the real client, tried as a player would: Ctrl+T opens the
talents, where clicks raise talents and right clicks lower them under the tier rules, "Save" sends
the levels and "Reset" asks first and then resets them; the "Actions" window's library menu opens
the talent library, whose subclass buttons switch trees, and the subclass library, whose pages
show a subclass's spells and talents with their tooltips. Shift and a right click on the own
character open the Character Builder, where the player picks an outfit, a hair style, colours and
an addon and saves them: the character wears the new look in the world and in the character list
of the next login. A new character pages through the tutorial and, once ready, its completion window. The
server's messages open the same windows by name."""

import unittest

import login_screen
import talvrin_e2e as e2e
from test_walking_and_acting import GameView

# Client requests.
SET_OUTFIT, OUTFIT_WINDOW, TALENT_POINTS, TALENTS_RESET, DATA_REQUEST, LOGOUT = 12, 50, 51, 52, 80, 19
TALENT_LIBRARY, SPELL_LIBRARY = 79, 50
# The talents window, 560 by 650 and centred: the nodes of the first tier (three talents) and of
# the second (two), its buttons, and a strip of its parchment.
TALENTS = (560, 650)
TIER_ONE = [(162 + 32 + 94 * i, 200 + 32) for i in range(3)]
TIER_TWO = [(241 + 32 + 94 * i, 296 + 32) for i in range(2)]
SAVE, RESET, CLOSE = (165 + 52, 580 + 18), (445 + 42, 130 + 15), (228 + 52, 580 + 18)
PARCHMENT = (300, 100, 100, 10)
# The confirmation window (280 by 135) and its "OK".
CONFIRM, CONFIRM_OK = (280, 135), (32 + 47, 100 + 12)
# The Actions window's "Library" button and its menu's rows, from the window's corner.
LIBRARY_BUTTON = (119, 277)
MENU_ROWS = {"Subclasses": (213, 341), "Talents": (213, 361)}
# The subclass library, 790 by 480: the subclass buttons, the first spell icon and the talent
# hover area of its first row.
SUBCLASSES = (790, 480)
SUBCLASS_BUTTON = [(10 + 110 * n + 52, 16) for n in range(7)]
SPELL_ICON, TALENT_AREA = (400 + 16, 112 + 16), (480 + 21, 170 + 21)
SUBCLASS_CLOSE = (343 + 52, 460 + 16)
# The talent library's second subclass button, left of the window.
LIBRARY_SECOND = (-115 + 52, 40 + 40 + 16)
# The Character Builder, 800 by 600: its tabs, palette cells, grid cells, the preview's right
# arrow and "Save".
BUILDER = (800, 600)
TABS = {"Body": (61, 47), "Hair": (61, 79)}
PALETTE_LEFT, PALETTE_TOP, PALETTE_WIDTH, PALETTE_ROWS_HEIGHT = 120, 240, 656, 96
OUTFIT_CELL, HAIR_CELL = (157 + 50, 366 + 50), (120 + 12 + 80 + 38, 366 + 16 + 38)
RIGHT_ARROW = (790 - 8, 130)
BUILDER_SAVE = (292 + 47, 565 + 12)
# The tutorial: the page window (512 by 570) and its button; the completion window (400 by 330)
# and its "Close".
PAGES, PAGE_BUTTON = (512, 570), (256, 532 + 12)
COMPLETE, COMPLETE_CLOSE = (400, 330), (100 + 100, 295 + 12)
TALENT_COUNT = 30


class CharacterBuildTest(unittest.TestCase):
    def setUp(self):
        self.stack = self.enterContext(login_screen.login_screen())
        self.server, self.display, self.keyboard, self.form = self.stack

    def point(self, size, offset):
        return e2e.centred_point(self.form.window, size, offset)

    def at(self, offset):
        x, y, _, _ = self.form.window
        return x + offset[0], y + offset[1]

    def rest(self):
        x, y, _, height = self.form.window
        self.keyboard.move(x + 5, y + height - 5)

    def talents(self):
        return self.server.control("game/world_state")["talents"]

    def shown(self, size, strip):
        """A strip of a centred window shows: its pixels are dark, as a window's face is."""
        return self.display.dark(*self.point(size, strip[:2]), *strip[2:], share=0.8)

    def hover_changes(self, point):
        """Resting the pointer on the point brings up pixels that were not there (a tooltip)."""
        around = (point[0], point[1] + 10, 160, 40)
        self.rest()
        before = self.display.steady_region(around)
        self.keyboard.move(*point)
        e2e.wait_for(lambda: self.display.region(*around) != before, what="the tooltip at " + str(point))

    def click_small(self, point):
        """A click on a button narrower than the watched part of a pressed label: the pointer rests
        on it until a frame has drawn it hovered, then clicks."""
        self.keyboard.move(*point)
        self.display.steady_region((point[0] - 30, point[1] - 30, 60, 60))
        self.keyboard.click(*point)

    def open_from_library_menu(self, row):
        self.keyboard.press_button(self.display, *self.at(LIBRARY_BUTTON))
        self.keyboard.click(*self.at(MENU_ROWS[row]))
        self.rest()

    def test_talents_and_the_libraries(self):
        login_screen.enter_still_world(self.server, self.display, self.keyboard, self.form)
        e2e.wait_for(lambda: not self.shown(TALENTS, PARCHMENT), what="the bright map")

        def opened():
            if not self.shown(TALENTS, PARCHMENT):
                self.keyboard.key("ctrl+t")
            return e2e.wait_for(lambda: self.shown(TALENTS, PARCHMENT), timeout=5, what="the talents")
        e2e.wait_for(lambda: _tried(opened), what="the talents window")
        self.assertTrue([r for r in self.server.game_requests(DATA_REQUEST) if r["fields"]["kind"] == TALENT_LIBRARY])

        node = lambda offset: self.point(TALENTS, offset)
        # The second tier is locked until the first holds two points; then only one of its two.
        press = lambda offset: self.keyboard.press_button(self.display, *node(offset))
        press(TIER_TWO[0])
        press(TIER_ONE[1])
        press(TIER_ONE[1])
        self.keyboard.right_click(*node(TIER_ONE[1]))
        press(TIER_TWO[0])
        press(TIER_TWO[1])
        self.keyboard.press_button(self.display, *node(SAVE))
        saved = e2e.wait_for(lambda: self.server.game_requests(TALENT_POINTS), what="the saved talents")
        levels = saved[-1]["fields"]["talents"]
        self.assertEqual(levels, [1, 1, 0, 1] + [0] * (TALENT_COUNT - 4))
        e2e.wait_for(lambda: self.talents()["saves"] == 1, what="the levels kept by the server")

        # Reset asks first; the server answers with levels of 0.
        self.rest()
        self.keyboard.press_button(self.display, *node(RESET))
        e2e.wait_for(lambda: self.display.dark(*self.point(CONFIRM, (12, 40)), 250, 20, share=0.5),
                     what="the reset confirmation")
        self.keyboard.press_button(self.display, *self.point(CONFIRM, CONFIRM_OK))
        e2e.wait_for(lambda: self.server.game_requests(TALENTS_RESET), what="the reset request")
        e2e.wait_for(lambda: self.talents()["levels"] == [0] * TALENT_COUNT, what="the talents reset")
        self.keyboard.press_button(self.display, *node(CLOSE))
        e2e.wait_for(lambda: not self.shown(TALENTS, PARCHMENT), what="the talents closed")

        # The talent library shows the first subclass; its second button the other tree.
        self.open_from_library_menu("Talents")
        e2e.wait_for(lambda: self.shown(TALENTS, PARCHMENT), what="the talent library")
        tree = (*self.point(TALENTS, (120, 180)), 320, 120)
        first = self.display.steady_region(tree)
        self.keyboard.press_button(self.display, *self.point(TALENTS, LIBRARY_SECOND))
        self.rest()
        e2e.wait_for(lambda: self.display.region(*tree) != first, what="the second subclass's tree")
        self.hover_changes(self.point(TALENTS, TIER_ONE[0]))
        self.keyboard.press_button(self.display, *self.point(TALENTS, CLOSE))
        e2e.wait_for(lambda: not self.shown(TALENTS, PARCHMENT), what="the talent library closed")

        # The subclass library: the Paladin's page lists its spells and its pictured talent.
        self.open_from_library_menu("Subclasses")
        e2e.wait_for(lambda: [r for r in self.server.game_requests(DATA_REQUEST)
                              if r["fields"]["kind"] == SPELL_LIBRARY], what="the spells asked for")
        page = (*self.point(SUBCLASSES, (12, 70)), 200, 100)
        e2e.wait_for(lambda: self.display.dark(*self.point(SUBCLASSES, (300, 420)), 100, 20), what="the subclasses")
        before = self.display.steady_region(page)
        self.keyboard.press_button(self.display, *self.point(SUBCLASSES, SUBCLASS_BUTTON[3]))
        self.rest()
        e2e.wait_for(lambda: self.display.region(*page) != before, what="the Paladin's page")
        self.hover_changes(self.point(SUBCLASSES, SPELL_ICON))
        self.hover_changes(self.point(SUBCLASSES, TALENT_AREA))
        self.keyboard.press_button(self.display, *self.point(SUBCLASSES, SUBCLASS_CLOSE))
        e2e.wait_for(lambda: not self.display.dark(*self.point(SUBCLASSES, (300, 420)), 100, 20),
                     what="the subclass library closed")
        self.assertEqual(self.server.errors(), "")

    def test_character_builder_and_the_next_login(self):
        x, y, width, height = self.form.window
        listed = (x + width // 2 - 150, y + height // 2 - 150, 300, 60)
        login_screen.open_character_list(self.server, self.display, self.keyboard, self.form)
        list_before = self.display.steady_region(listed)
        self.server.control("game/world", dict(login_screen.STILL_WORLD))
        login_screen.press_enter_game(self.server, self.keyboard)
        e2e.wait_for(lambda: self.server.control("game/world_state")["entered"], what="the world entry")
        e2e.wait_for(lambda: self.server.game_requests(login_screen.OPEN_CHANNEL), what="the game screen")
        here = e2e.player_still(self.server)
        view = GameView(self.server, self.keyboard, self.form.window, here)
        player = view.point(here, here)
        look = (player[0] - 20, player[1] - 30, 40, 50)
        self.rest()
        worn = self.display.steady_region(look)

        builder_face = (*self.point(BUILDER, (300, 480)), 200, 10)
        self.keyboard.modified_click("shift", *player, button=3)
        e2e.wait_for(lambda: self.server.game_requests(OUTFIT_WINDOW), what="the outfit window asked for")
        e2e.wait_for(lambda: self.display.dark(*builder_face), what="the Character Builder")

        def palette(index):
            column, row = divmod(index, 8)
            return self.point(BUILDER, (PALETTE_LEFT + PALETTE_WIDTH * column // 16 + 10,
                                        PALETTE_TOP + PALETTE_ROWS_HEIGHT * row // 8 + 5))

        self.keyboard.click(*self.point(BUILDER, OUTFIT_CELL))
        self.keyboard.click(*palette(43))
        self.click_small(self.point(BUILDER, RIGHT_ARROW))
        self.keyboard.click(*self.point(BUILDER, TABS["Hair"]))
        self.keyboard.click(*self.point(BUILDER, HAIR_CELL))
        self.keyboard.click(*palette(21))
        self.rest()
        self.keyboard.press_button(self.display, *self.point(BUILDER, BUILDER_SAVE))
        sent = e2e.wait_for(lambda: self.server.game_requests(SET_OUTFIT), what="the saved look")[-1]["fields"]
        self.assertEqual((sent["look"], sent["second"], sent["colour3"], sent["colour1"], sent["layers"]),
                         (4780, 12130, 43, 21, 1))
        e2e.wait_for(lambda: not self.display.dark(*builder_face), what="the Character Builder closed")
        self.assertEqual(self.talents()["look"]["layers"], 1)
        self.rest()
        e2e.wait_for(lambda: self.display.region(*look) != worn, what="the new look in the world")

        # The next login lists the character in its new look.
        self.keyboard.press_button(self.display, x + 119, y + 337)
        e2e.wait_for(lambda: self.server.game_requests(LOGOUT), what="the logout")
        asked = len(self.server.web_requests("/service/account/characters"))
        e2e.wait_for(lambda: len(self.server.web_requests("/service/account/characters")) > asked,
                     what="the character list asked for again")
        e2e.wait_for(lambda: self.display.steady_region(listed) != list_before, what="the new look listed")

        # The server's message by name opens the window too.
        self.server.control("game/world", dict(login_screen.STILL_WORLD))
        login_screen.press_enter_game(self.server, self.keyboard)
        e2e.wait_for(lambda: self.server.game_requests(login_screen.OPEN_CHANNEL) and
                     self.server.control("game/world_state")["entered"], what="the world again")
        e2e.wait_for(lambda: _tried(lambda: self.server.control("game/message", {"name": "OutfitWindow"}) and
                                    e2e.wait_for(lambda: self.display.dark(*builder_face), timeout=5,
                                                 what="the builder")), what="the named message's builder")
        self.assertEqual(self.server.errors(), "")

    def test_a_new_character_pages_through_the_tutorial(self):
        self.server.control("game/world", {"newcomer": True})
        login_screen.enter_still_world(self.server, self.display, self.keyboard, self.form)
        page = (*self.point(PAGES, (40, 60)), 300, 80)
        e2e.wait_for(lambda: not self.display.dark(*page, share=0.3), what="the first page")
        self.rest()
        seen = [self.display.steady_region(page)]
        for turn in range(2):
            self.keyboard.press_button(self.display, *self.point(PAGES, PAGE_BUTTON))
            self.rest()
            e2e.wait_for(lambda: self.display.region(*page) != seen[-1], what=f"page {turn + 2}")
            seen.append(self.display.steady_region(page))
        self.keyboard.press_button(self.display, *self.point(PAGES, PAGE_BUTTON))
        self.rest()
        e2e.wait_for(lambda: self.display.region(*page) not in seen, what="the pages closed")

        complete = (*self.point(COMPLETE, (12, 300)), 300, 10)
        self.keyboard.type("ready")
        self.keyboard.key("Return")
        e2e.wait_for(lambda: self.display.dark(*complete), what="the completion window")
        self.keyboard.press_button(self.display, *self.point(COMPLETE, COMPLETE_CLOSE))
        e2e.wait_for(lambda: not self.display.dark(*complete), what="the completion window closed")
        self.server.control("game/message", {"name": "TutorialComplete"})
        e2e.wait_for(lambda: self.display.dark(*complete), what="the named message's completion window")
        self.server.control("game/message", {"name": "TutorialPage"})
        e2e.wait_for(lambda: not self.display.dark(*page, share=0.3) and self.display.region(*page) == seen[0],
                     what="the named message's page")
        self.assertEqual(self.server.errors(), "")


def _tried(attempt):
    """The attempt's result, or False when its wait ran out."""
    try:
        return attempt()
    except AssertionError:
        return False


if __name__ == "__main__":
    unittest.main()
