"""What the end-to-end tests of the character's build and look share: where the talents window,
the libraries, the Character Builder and the tutorial's windows keep their controls, and a test
case that logs in with helpers to point at them."""

import unittest

import login_screen
import talvrin_e2e as e2e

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


class CharacterWindowsTest(unittest.TestCase):
    """Logged in on the login screen; points of centred windows and the pointer's rest."""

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


def tried(attempt):
    """The attempt's result, or False when its wait ran out."""
    try:
        return attempt()
    except AssertionError:
        return False
