"""The character's look and the tutorial in the real client, tried as a player would: Shift and a
right click on the own character open the Character Builder, where the player picks an outfit, a
hair style, colours and an addon and saves them: the character wears the new look in the world and
in the character list of the next login. A new character pages through the tutorial and, once
ready, its completion window. The server's messages open the same windows by name."""

import unittest

import login_screen
import talvrin_e2e as e2e
from character_windows import *
from test_walking_and_acting import GameView


class LookAndTutorialTest(CharacterWindowsTest):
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
        grid = (*self.point(BUILDER, (130, 366)), 400, 60)
        outfits = self.display.steady_region(grid)
        self.keyboard.click(*self.point(BUILDER, TABS["Hair"]))
        # The grid places its cells as it draws them: a pick waits for the hair styles drawn.
        e2e.wait_for(lambda: self.display.region(*grid) != outfits, what="the hair styles")
        self.keyboard.click(*self.point(BUILDER, HAIR_CELL))
        self.keyboard.click(*palette(21))
        self.rest()
        # What lies behind that strip once the builder has gone may be dark too (the action bar
        # over the black around a scaled game field): its closing is its face leaving the strip.
        face = self.display.steady_region(builder_face)
        self.keyboard.press_button(self.display, *self.point(BUILDER, BUILDER_SAVE))
        sent = e2e.wait_for(lambda: self.server.game_requests(SET_OUTFIT), what="the saved look")[-1]["fields"]
        self.assertEqual((sent["look"], sent["second"], sent["colour3"], sent["colour1"], sent["layers"]),
                         (4780, 12145, 43, 21, 1))
        e2e.wait_for(lambda: self.display.region(*builder_face) != face, what="the Character Builder closed")
        self.assertEqual(self.talents()["look"]["layers"], 1)
        self.rest()
        e2e.wait_for(lambda: self.display.region(*look) != worn, what="the new look in the world")

        # The next login lists the character in its new look. The list is counted before the
        # logout, which may ask for it again before the server's log shows the logout.
        asked = len(self.server.web_requests("/service/account/characters"))
        self.keyboard.press_button(self.display, x + 119, y + 337)
        e2e.wait_for(lambda: self.server.game_requests(LOGOUT), what="the logout")
        e2e.wait_for(lambda: len(self.server.web_requests("/service/account/characters")) > asked,
                     what="the character list asked for again")
        self.display.changed_steady_region(listed, list_before, "the new look listed")

        # The server's message by name opens the window too.
        self.server.control("game/world", dict(login_screen.STILL_WORLD))
        login_screen.press_enter_game(self.server, self.keyboard)
        e2e.wait_for(lambda: self.server.game_requests(login_screen.OPEN_CHANNEL) and
                     self.server.control("game/world_state")["entered"], what="the world again")
        e2e.wait_for(lambda: tried(lambda: self.server.control("game/message", {"name": "OutfitWindow"}) and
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
        self.rest()
        # "Close" takes a press once the whole window has been drawn.
        self.display.steady_region((*self.point(COMPLETE, (0, 0)), *COMPLETE))
        self.keyboard.press_button(self.display, *self.point(COMPLETE, COMPLETE_CLOSE))
        self.rest()
        e2e.wait_for(lambda: not self.display.dark(*complete), what="the completion window closed")
        self.server.control("game/message", {"name": "TutorialPage"})
        top = (*page[:3], 50)
        e2e.wait_for(lambda: self.display.region(*top) == seen[0][:50], what="the named message's page")
        self.assertEqual(self.server.errors(), "")

if __name__ == "__main__":
    unittest.main()
