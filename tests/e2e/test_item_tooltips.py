"""Item tooltips in the real client against the development server's demo world: hovering the
coins in the open chest shows a tooltip panel beside the pointer that holds their name: a longer
name the server gives them widens it."""

import os
import struct
import tempfile
import unittest

import login_screen
import talvrin_e2e as e2e

COINS = 3105
# The coins' item type as the server lists it (message 49): name, kind, flags (stackable, picked
# first) and the named attribute "Type".
ITEM_TYPES, MASK_NAME, MASK_KIND, MASK_FLAGS, MASK_ATTRIBUTES = 49, 0x0001, 0x0004, 0x0008, 0x0200
COIN_FLAGS = 0x100 | 0x80
LONG_NAME = "gold coin of the ferryman's purse, counted twice"
# Every window docks in the right column (the left one is hidden): the inventory at its top, the
# chest's window under it (the container file's placement of window 0), every other one far below.
OTHER_WINDOWS = ["minimap", "actions", "fishing", "pet", "battle", "status", "friends", "hunt", "partya"]
SETTINGS = login_screen.SETTINGS + "[windows]\nleftbarwidth=0\ninventoryx=5000\ninventoryy=0\n" + \
    "".join(f"{name}x=5000\n{name}y=3000\n" for name in OTHER_WINDOWS)
CONTAINERS = "[containers Aldric]\ncontainer0x=5000\ncontainer0y=100\ncontainer0width=165\n" + \
    "container0height=130\ncontainer0scroll=0\n"
COLUMN_WIDTH, INVENTORY_HEIGHT, TITLE_HEIGHT = 165, 243, 19
# The chest window's 34-pixel cells start 16 in and 30 down; the coins lie in the first.
CELLS_LEFT, CELLS_TOP, CELL = 16, 30, 34
# The panel opens 16 pixels below the pointer; it is watched from a little lower, below the
# hovered cell, up to this far left of the pointer and this far down.
WATCH_BELOW, WATCH_LEFT, WATCH_DOWN = 20, 560, 110
# A pixel counts as changed when a channel moved by more than this.
CHANGED = 24


def string(text):
    raw = text.encode("latin-1")
    return struct.pack("<H", len(raw)) + raw


def coin_type(name):
    """The item-type message renaming the coins, as hex."""
    body = struct.pack("<BHHH", ITEM_TYPES, 1, COINS, MASK_NAME | MASK_KIND | MASK_FLAGS | MASK_ATTRIBUTES)
    body += string(name) + struct.pack("<BI", 0, COIN_FLAGS) + b"\x01" + string("Type") + string("Currency")
    return body.hex()


def changed_columns(before, after):
    """The columns (from the left of the pictures) where any pixel changed plainly."""
    return {i for row_b, row_a in zip(before, after) for i, (p, q) in enumerate(zip(row_b, row_a))
            if max(abs(a - b) for a, b in zip(p, q)) > CHANGED}


def panel_span(columns):
    """The width of the widest unbroken run of changed columns: the panel. Creatures, lights and
    the marks a hovered slot puts on its window change narrower runs apart from it."""
    widest = run = 0
    for column in sorted(columns):
        run = run + 1 if column - 1 in columns else 1
        widest = max(widest, run)
    return widest


class ItemTooltipsTest(unittest.TestCase):
    def setUp(self):
        self.config = self.enterContext(tempfile.TemporaryDirectory(prefix="talvrin-tooltips-"))
        folder = os.path.join(self.config, "TalvrinOnlineTest")
        os.makedirs(folder, mode=0o700)
        with open(os.path.join(folder, "containers.ini"), "w") as file:
            file.write(CONTAINERS)
        self.server = self.enterContext(e2e.dev_server())
        self.display, x11 = self.enterContext(e2e.virtual_display())
        self.enterContext(e2e.client_run(self.display.name, extra_settings=SETTINGS, service=self.server.url,
                                         config=self.config))
        window = x11.wait_for_window(r"^Talvrin Online \[FPS: \d+\]$")
        self.form = login_screen.LoginForm(x11, window)
        self.keyboard = e2e.Keyboard(self.display.name)
        login_screen.enter_still_world(self.server, self.display, self.keyboard, self.form)

    def test_hovering_the_chests_coins_shows_a_tooltip_with_their_name(self):
        x, y, width, _ = self.form.window
        left, top = x + width - COLUMN_WIDTH, y
        # The pointer rests on the inventory's title, where nothing has a tooltip.
        rest = (left + 60, top + 8)
        self.keyboard.move(*rest)
        chest_top = top + INVENTORY_HEIGHT
        title = (left, chest_top, COLUMN_WIDTH, TITLE_HEIGHT)
        other_title = self.display.region(*title)
        self.server.control("game/open_chest", {"window": 0})
        e2e.wait_for(lambda: self.display.region(*title) != other_title, what="the chest's window under the inventory")
        coins = (left + CELLS_LEFT + CELL // 2, chest_top + CELLS_TOP + CELL // 2)
        watched_left = max(x, coins[0] - WATCH_LEFT)
        watched = (watched_left, coins[1] + WATCH_BELOW, x + width - watched_left, WATCH_DOWN)
        self.display.wait_for_steady([(watched[0] + 7 * i, watched[1] + 7 * j) for i in range(70)
                                      for j in range(15)], "the view under the chest at rest")
        before = self.display.region(*watched)

        def panel_width(least):
            span = panel_span(changed_columns(before, self.display.region(*watched)))
            return span if span >= least else None

        self.keyboard.move(*coins)
        # Wider than the marks the hovered coins put on the chest's window, which may come first.
        shown = e2e.wait_for(lambda: panel_width(100), what="a tooltip beside the coins")

        self.server.control("game/send", {"frames": [coin_type(LONG_NAME)]})
        widened = e2e.wait_for(lambda: panel_width(shown + 120), what="the tooltip widened by the coins' long name")
        self.assertGreater(widened, shown + 120)


if __name__ == "__main__":
    unittest.main()
