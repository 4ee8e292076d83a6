"""The action bar in the real client against the development server's demo world: the server puts
its attack spell on the first slot, where the bar shows its icon; F1 casts it, the server answers
with the spell's cooldown, and the slot dims while it runs and shows its icon plainly once it has
ended. The slot menu's "Edit slot" asks the server for the spells and opens the "Select Action"
window, where the player puts the healing spell with a target name on the slot: the slot shows its
icon and F1 casts it at that name."""

import time
import unittest

import login_screen
import talvrin_e2e as e2e

ACTION_WINDOW_REQUEST = 34
CAST_SPELL = 35
STRIKE = 1431
HEAL = 1418
# Without a left column the bar stands at the window's left edge; its slots' icons (32 pixels)
# lie 9 pixels in. The game view scales into the room beside the bar: with 32 pixel squares it
# would reach under the unfilled bar and show through between the slots.
SETTINGS = login_screen.BASE_SETTINGS + "dontresize=false\n[windows]\nleftbarwidth=0\n"
ICON_LEFT, ICON = 9, 32
# The chat area below the bar is at least this high.
CHAT_AREA = 138
# The slot menu opens 16 pixels right of and below the slot's corner; its first row is "Edit slot".
MENU_OFFSET, MENU_ROW = 16, 20
# The "Select Action" window: 402 by 435 at (width / 2 - 201, height / 2 - 217); its tabs (120
# wide from x 20, y 38), its list (from y 65, rows 50 high), the target box and "Save".
SELECT_LEFT, SELECT_TOP = 201, 217
SUPPORT_TAB = (20 + 120 + 60, 38 + 10)
FIRST_ROW = (150, 65 + 25)
TARGET_BOX = (70 + 90, 345 + 12)
SAVE = (93 + 47, 400 + 12)
# The first row's icon, 40 pixels square.
FIRST_ICON = (26, 71, 40, 40)
# Below the two offensive spells' rows, the window's empty list.
EMPTY_LIST = (30, 200, 300, 40)
TARGET = "Mira"


def reddish(pixel):
    red, green, blue = pixel
    return red >= 70 and red > 2 * green and red > 2 * blue


def light(pixel):
    return min(pixel) >= 180


class ActionBarTest(unittest.TestCase):
    def setUp(self):
        self.stack = self.enterContext(login_screen.login_screen(SETTINGS))
        self.server, self.display, self.keyboard, self.form = self.stack
        login_screen.enter_still_world(self.server, self.display, self.keyboard, self.form)

    def first_icon_top(self):
        """The screen row where the topmost slot's red attack icon begins, or None."""
        x, y, _, height = self.form.window
        rows = self.display.region(x + ICON_LEFT, y, ICON, height - CHAT_AREA)
        for row, pixels in enumerate(rows):
            if sum(reddish(p) for p in pixels) >= ICON // 2:
                return y + row
        return None

    def red_in_first_icon(self, top):
        x = self.form.window[0] + ICON_LEFT
        return sum(reddish(p) for row in self.display.region(x, top, ICON, ICON) for p in row)

    def test_a_bound_key_casts_the_slots_spell_and_the_slot_shows_its_cooldown(self):
        top = e2e.wait_for(self.first_icon_top, what="the attack spell on the first slot")
        x = self.form.window[0]
        points = [(x + ICON_LEFT + 2 + 4 * i, top + 2 + 4 * j) for i in range(7) for j in range(7)]
        # The game view has faded in and the icon stands still.
        self.display.wait_for_steady(points, "the slot at rest")
        plain = self.red_in_first_icon(top)

        self.keyboard.key("F1")
        casts = e2e.wait_for(lambda: self.server.game_requests(CAST_SPELL), what="the cast request")
        self.assertEqual(casts[0]["fields"]["spell"], STRIKE)
        self.assertEqual(casts[0]["fields"]["words"], "")
        e2e.wait_for(lambda: self.red_in_first_icon(top) < plain // 2, what="the slot dimmed by its cooldown")
        e2e.wait_for(lambda: self.red_in_first_icon(top) >= plain * 9 // 10,
                     what="the slot plain again once its cooldown has ended")
    def select_point(self, offset):
        x, y, width, height = self.form.window
        return x + width // 2 - SELECT_LEFT + offset[0], y + height // 2 - SELECT_TOP + offset[1]

    def select_window_shown(self):
        left, top = self.select_point(EMPTY_LIST[:2])
        region = self.display.region(left, top, *EMPTY_LIST[2:])
        return sum(max(p) < 70 for row in region for p in row) > 0.9 * EMPTY_LIST[2] * EMPTY_LIST[3]

    def click(self, point):
        """A click once a frame has drawn the pointer there, as a player's."""
        self.keyboard.move(*point)
        time.sleep(0.5)
        self.keyboard.click(*point)

    def click_until(self, point, condition, what):
        """Clicks until the condition holds: a loaded machine may draw no frame between the
        pointer's arrival and the press."""
        def clicked():
            if condition():
                return True
            self.click(point)
            try:
                return e2e.wait_for(condition, timeout=3, what=what)
            except AssertionError:
                return False
        e2e.wait_for(clicked, what=what)

    def first_row_light(self):
        left, top = self.select_point(FIRST_ICON[:2])
        pixels = [p for row in self.display.region(left, top, *FIRST_ICON[2:]) for p in row]
        return sum(map(light, pixels)) > len(pixels) // 6

    def test_the_slot_menu_opens_the_select_action_window_whose_choice_the_slot_casts(self):
        top = e2e.wait_for(self.first_icon_top, what="the attack spell on the first slot")
        x = self.form.window[0]
        icon = [(x + ICON_LEFT + 2 + 4 * i, top + 2 + 4 * j) for i in range(7) for j in range(7)]
        self.display.wait_for_steady(icon, "the slot at rest")
        asked = len(self.server.game_requests(ACTION_WINDOW_REQUEST))

        slot_x, slot_y = x + ICON_LEFT - 1, top - 1
        self.keyboard.right_click(slot_x + 10, slot_y + 10)
        edit_slot = (slot_x + MENU_OFFSET + 40, slot_y + MENU_OFFSET + 3 + MENU_ROW // 2)

        # One request only: a second answer while the window is open would select the slot's
        # spell again.
        def asked_again():
            return len(self.server.game_requests(ACTION_WINDOW_REQUEST)) > asked

        def requested():
            self.click(edit_slot)
            try:
                return e2e.wait_for(asked_again, timeout=10, what="the action list request")
            except AssertionError:
                self.keyboard.right_click(slot_x + 10, slot_y + 10)
                return False
        e2e.wait_for(requested, what="the action list asked for from the slot menu")
        e2e.wait_for(self.select_window_shown, what="the Select Action window")
        e2e.wait_for(lambda: not self.first_row_light(), what="the slot's attack spell listed first")

        self.click_until(self.select_point(SUPPORT_TAB), self.first_row_light, "the healing spell listed first")
        self.click(self.select_point(FIRST_ROW))
        box = self.select_point(TARGET_BOX)
        empty_box = self.display.region(box[0] - 80, box[1] - 8, 160, 16)
        self.click(box)
        self.keyboard.type(TARGET)
        e2e.wait_for(lambda: self.display.region(box[0] - 80, box[1] - 8, 160, 16) != empty_box,
                     what="the target name in its box")
        self.keyboard.press_button(self.display, *self.select_point(SAVE))
        e2e.wait_for(lambda: not self.select_window_shown(), what="the window closed by Save")

        def heal_shown():
            pixels = [p for row in self.display.region(x + ICON_LEFT, top, ICON, ICON) for p in row]
            return sum(map(light, pixels)) > len(pixels) // 6 and self.red_in_first_icon(top) < ICON
        e2e.wait_for(heal_shown, what="the healing spell's icon on the slot")

        self.keyboard.key("F1")
        casts = e2e.wait_for(lambda: self.server.game_requests(CAST_SPELL), what="the cast request")
        self.assertEqual(casts[0]["fields"]["spell"], HEAL)
        self.assertEqual(casts[0]["fields"]["words"], TARGET)


if __name__ == "__main__":
    unittest.main()
