"""The talents and the libraries in the real client, tried as a player would: Ctrl+T opens the
talents, where clicks raise talents and right clicks lower them under the tier rules, "Save" sends
the levels and "Reset" asks first and then resets them; the "Actions" window's library menu opens
the talent library, whose subclass buttons switch trees, and the subclass library, whose pages
show a subclass's spells and talents with their tooltips."""

import unittest

import login_screen
import talvrin_e2e as e2e
from character_windows import *


class TalentsTest(CharacterWindowsTest):
    def test_talents_and_the_libraries(self):
        login_screen.enter_still_world(self.server, self.display, self.keyboard, self.form)
        e2e.wait_for(lambda: not self.shown(TALENTS, PARCHMENT), what="the bright map")

        def opened():
            if not self.shown(TALENTS, PARCHMENT):
                self.keyboard.key("ctrl+t")
            return e2e.wait_for(lambda: self.shown(TALENTS, PARCHMENT), timeout=5, what="the talents")
        e2e.wait_for(lambda: tried(opened), what="the talents window")
        # The server's log may show the request a moment after the window is drawn.
        e2e.wait_for(lambda: [r for r in self.server.game_requests(DATA_REQUEST)
                              if r["fields"]["kind"] == TALENT_LIBRARY], what="the talent trees asked for")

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
        confirmation = lambda: self.display.dark(*self.point(CONFIRM, (12, 40)), 250, 20, share=0.5)

        # A press whose pressed look the client has not drawn yet (the hover changes the label
        # first) does not click: press again until it asks.
        def asked():
            if not confirmation():
                self.rest()
                self.keyboard.press_button(self.display, *node(RESET))
            return e2e.wait_for(confirmation, timeout=5, what="the reset confirmation")
        e2e.wait_for(lambda: tried(asked), what="the reset confirmation")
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

if __name__ == "__main__":
    unittest.main()
