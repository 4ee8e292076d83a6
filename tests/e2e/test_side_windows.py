"""Side windows in the real client against the development server's demo world: the inventory
shows the equipment the server sends, a sword dragged from it into the open chest arrives at the
server, a minimised inventory is still minimised when the client starts again, and the inventory
shows the protection area's icon while the map says the player stands in one."""

import os
import tempfile
import unittest

import login_screen
import talvrin_e2e as e2e

MOVE = 14
SWORD = 3111
# Places off the map: an equipment slot has x 0xFFFF and z its number; a container window's slot
# x 0xFFFE, y its index, z the slot + 1.
EQUIPMENT_X, CONTAINER_X = 0xFFFF, 0xFFFE
SWORD_SLOT = 4
# The left column is hidden, so every window docks in the right one (165 wide): the inventory at
# its top, the chest's window under it (the container file's placement of window 0 for the demo
# character), every other window far below.
OTHER_WINDOWS = ["minimap", "actions", "fishing", "pet", "battle", "status", "friends", "hunt", "partya"]
SETTINGS = login_screen.SETTINGS + "[windows]\nleftbarwidth=0\ninventoryx=5000\ninventoryy=0\n" + \
    "".join(f"{name}x=5000\n{name}y=3000\n" for name in OTHER_WINDOWS)
CONTAINERS = "[containers Aldric]\ncontainer0x=5000\ncontainer0y=100\ncontainer0width=165\n" + \
    "container0height=130\ncontainer0scroll=0\n"
COLUMN_WIDTH = 165
# The inventory, 243 high expanded: its 42-pixel slots start 16 in and 50 down, 45 apart; the
# sword's slot (number 4) is the first of the second row, slot 1 (empty) the middle one.
INVENTORY_HEIGHT, SLOTS_LEFT, SLOTS_TOP, SLOT_STEP, SLOT = 243, 16, 50, 45, 42
# The container window: 34-pixel slots from (16, 30), 40 apart, three to a row at this width.
CELLS_LEFT, CELLS_TOP, CELL_STEP, CELL = 16, 30, 40, 34
# The minimise button: 12 pixels square, 16 from the right edge, 4 down.
MINIMIZE_RIGHT, MINIMIZE_TOP = 16, 4
TITLE_HEIGHT = 19
# The inventory's bar of condition icons: 16 in, 25 down, 20 high, 59 narrower than the window.
CONDITIONS_LEFT, CONDITIONS_TOP, CONDITIONS_HEIGHT, CONDITIONS_NARROWER = 16, 25, 20, 59
# Meadow in daylight at the foot of the view, clear of every creature and thing: ten by four
# points, the first this far left of the column and below its top.
MEADOW_LEFT, MEADOW_TOP, MEADOW_STEP = -740, 430, 20


def marked(first, second):
    """How many pixels of two pictures of one size differ plainly: the panel's grain under the
    slots differs a little from place to place, an item's picture by far."""
    return sum(max(abs(a - b) for a, b in zip(p, q)) > 24
               for row_p, row_q in zip(first, second) for p, q in zip(row_p, row_q))


def blue(pixel):
    red, green, blue_ = pixel
    return blue_ >= 150 and blue_ > red + 80 and blue_ > green + 40


def greenish(pixel):
    red, green, blue = pixel
    return green >= 60 and green > red + 20 and green > blue + 20


class SideWindowsTest(unittest.TestCase):
    def setUp(self):
        self.config = self.enterContext(tempfile.TemporaryDirectory(prefix="talvrin-side-"))
        folder = os.path.join(self.config, "TalvrinOnlineTest")
        os.makedirs(folder, mode=0o700)
        with open(os.path.join(folder, "containers.ini"), "w") as file:
            file.write(CONTAINERS)
        self.server = self.enterContext(e2e.dev_server())
        self.display, self.x11 = self.enterContext(e2e.virtual_display())
        self.server.control("game/world", {"open": True, "roam": False, "animations": False, "light": 0})

    def run_client(self, settings):
        run = self.enterContext(e2e.client_run(self.display.name, extra_settings=settings, service=self.server.url,
                                               config=self.config))
        keyboard, window = login_screen.enter_game(self.display, self.x11, self.server)
        e2e.wait_for(lambda: self.state()["entered"], what="the world entry")
        x, y, width, _ = self.x11.geometry(window)
        left, top = x + width - COLUMN_WIDTH, y
        keyboard.move(left - 200, top + 400)
        self.wait_for_the_game_view(left, top)
        return run, keyboard, window, (left, top)

    def wait_for_the_game_view(self, left, top):
        """Until the game view has faded in and the column stands still: the login screen's sky
        stays on screen a while after the world entry, and its stars and gradient would pass for
        what a slot shows."""
        meadow = [(left + MEADOW_LEFT + MEADOW_STEP * i, top + MEADOW_TOP + MEADOW_STEP * j)
                  for i in range(10) for j in range(4)]
        column = [(left + 8 + 10 * i, top + 10 * j) for i in range(15) for j in range(40)]
        e2e.wait_for(lambda: sum(map(greenish, self.display.pixels(meadow))) > len(meadow) * 3 // 4,
                     what="the meadow in daylight")
        self.display.wait_for_steady(meadow + column, "the game view at rest")

    def state(self):
        """The newest connection's world."""
        return self.server.control("game/world_state")

    def inventory_slot(self, left, top, index):
        """(x, y, width, height) of the inventory's display slot at that index."""
        return (left + SLOTS_LEFT + index % 3 * SLOT_STEP, top + SLOTS_TOP + index // 3 * SLOT_STEP, SLOT, SLOT)

    def picture(self, box):
        return self.display.region(*box)

    def press_minimize(self, keyboard, left, top):
        """The inventory's minimise button held down until it is drawn pressed (a button clicks
        only once a frame has drawn it under the pointer), then let go; the pointer rests on its
        bottom right corner, off the part that is watched."""
        x, y = left + COLUMN_WIDTH - MINIMIZE_RIGHT, top + MINIMIZE_TOP
        watched = (x, y, 8, 8)
        before = self.picture(watched)
        keyboard.move(x + 11, y + 11)
        keyboard._run("mousedown", "1")
        e2e.wait_for(lambda: self.picture(watched) != before, what="the minimise button drawn pressed")
        keyboard._run("mouseup", "1")

    def test_inventory_shows_the_equipment_and_gives_the_sword_to_the_chest(self):
        _, keyboard, _, (left, top) = self.run_client(SETTINGS)
        sword = self.inventory_slot(left, top, 3)
        empty = self.inventory_slot(left, top, 4)
        self.assertGreater(marked(self.picture(sword), self.picture(empty)), SLOT, "the sword in its inventory slot")

        chest_top = top + INVENTORY_HEIGHT
        # Until the chest's window docks there, the next window's title bar lies under the
        # inventory; its cells alone would not tell the chest from the minimap.
        title = (left, chest_top, COLUMN_WIDTH, TITLE_HEIGHT)
        other_title = self.picture(title)
        self.server.control("game/open_chest", {"window": 0})
        e2e.wait_for(lambda: self.picture(title) != other_title, what="the chest's window under the inventory")
        # The chest's fourth slot, the first of the second row, is empty.
        cell = (left + CELLS_LEFT + CELL // 2, chest_top + CELLS_TOP + CELL_STEP + CELL // 2)
        first_cell = (left + CELLS_LEFT, chest_top + CELLS_TOP, CELL, CELL)
        fourth_cell = (left + CELLS_LEFT, chest_top + CELLS_TOP + CELL_STEP, CELL, CELL)
        e2e.wait_for(lambda: self.picture(first_cell) != self.picture(fourth_cell), what="the chest's window")

        keyboard.drag((sword[0] + SLOT // 2, sword[1] + SLOT // 2), cell)
        moves = e2e.wait_for(lambda: self.server.game_requests(MOVE), what="the move request")
        fields = moves[-1]["fields"]
        self.assertEqual((fields["from_x"], fields["from_z"]), (EQUIPMENT_X, SWORD_SLOT))
        self.assertEqual((fields["to_x"], fields["to_y"]), (CONTAINER_X, 0))
        e2e.wait_for(lambda: self.state()["chest_items"][3:] == [SWORD], what="the sword in the chest")
        self.assertNotIn(str(SWORD_SLOT), self.state()["equipment"])
        # The server's new equipment empties the slot on screen.
        keyboard.move(left - 200, top + 400)
        e2e.wait_for(lambda: marked(self.picture(sword), self.picture(empty)) == 0, what="the emptied inventory slot")

    def test_a_minimised_inventory_stays_minimised_after_a_restart(self):
        run, keyboard, window, (left, top) = self.run_client(SETTINGS)
        sword = self.inventory_slot(left, top, 3)
        empty = self.inventory_slot(left, top, 4)
        shown = self.picture(sword)
        self.assertGreater(marked(shown, self.picture(empty)), SLOT, "the sword in its inventory slot")
        # Minimised, the windows below move up over where the slots were.
        self.press_minimize(keyboard, left, top)
        keyboard.move(left - 200, top + 400)
        e2e.wait_for(lambda: self.picture(sword) != shown, what="the inventory minimised")
        self.x11.request_close(window)
        status, _, err = run.finish()
        self.assertEqual(status, 0, err)
        with open(run.ini_path()) as ini:
            self.assertIn("inventoryminimized=true", ini.read())

        # The settings are the saved ones now. Restoring the window brings the sword back, which
        # it would not if the window had come back open (the press would minimise it).
        _, keyboard, _, (left, top) = self.run_client("")
        self.assertNotEqual(self.picture(sword), shown, "the inventory open after the restart")
        self.press_minimize(keyboard, left, top)
        keyboard.move(left - 200, top + 400)
        e2e.wait_for(lambda: self.picture(sword) == shown, what="the inventory restored")

    def test_the_protection_area_shows_its_icon_among_the_conditions(self):
        self.server.control("game/world", {"protection": True})
        _, _, _, (left, top) = self.run_client(SETTINGS)
        bar = (left + CONDITIONS_LEFT, top + CONDITIONS_TOP, COLUMN_WIDTH - CONDITIONS_NARROWER, CONDITIONS_HEIGHT)
        # The icon is a blue tile with a white shield; nothing else in the bar is blue.
        e2e.wait_for(lambda: sum(blue(p) for row in self.picture(bar) for p in row) >= 40,
                     what="the protection area's icon")


if __name__ == "__main__":
    unittest.main()
