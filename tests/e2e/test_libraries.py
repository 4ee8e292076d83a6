"""The item library, the item edit window and the spell library in the real client against the
development server's demo world, as a player uses them: Ctrl+I opens the item library, a category
lists its items (the melee weapons by attack), the search finds the sword, whose text names the
ferryman who sells it; his name opens the world map on the people; the loot switch keeps the sword
from being looted. The bag's Edit... gives it a label and an icon, which the slot shows. The Actions
window's Library menu opens the spell library, whose Mage tab lists the mage spells."""

import struct
import unittest

import login_screen
import talvrin_e2e as e2e

LOOK, DATA_REQUEST, DETAILS, ITEM_EDIT, SPELL_LIBRARY = 17, 80, 86, 87, 49
PEOPLE = 88
SWORD, CLUB, BAG = 3111, 3152, 3150
LIBRARY_SIZE = (860, 520)
LIST_ROW, ITEM_ROW = 20, 42
# The categories in list order: the non-equipment types, "Equipment" and its types, "Other" and
# "Loot disabled".
CATEGORIES = ["Everything", "Bottle", "Container", "Currency", "Food", "Material", "Plant", "Tool", "Equipment",
              "Helmet", "Melee", "Shield", "Other", "Loot disabled"]
LEAF = (70, 170, 60)


def world_map_size(width, height):
    if width >= 1600 and height >= 1000:
        return 1100, 750
    if width >= 1280 and height >= 720:
        return 1000, 700
    return 800, 500


def looked_at(server):
    """The item ids of the looks at item types, in order."""
    ids = []
    for request in server.game_requests(LOOK):
        payload = bytes.fromhex(request["payload"])
        x, y, z = struct.unpack("<HHB", payload[1:6])
        if (y, z) == (0xFFFF, 255):
            ids.append(x)
    return ids


class LibrariesTest(unittest.TestCase):
    def setUp(self):
        self.stack = self.enterContext(login_screen.login_screen())
        self.server, self.display, self.keyboard, self.form = self.stack
        login_screen.enter_still_world(self.server, self.display, self.keyboard, self.form)
        e2e.player_still(self.server)
        x, y, width, height = self.form.window
        self.library = (x + (width - LIBRARY_SIZE[0]) // 2, y + (height - LIBRARY_SIZE[1]) // 2)

    def at(self, dx, dy):
        return self.library[0] + dx, self.library[1] + dy

    def test_the_item_library_finds_the_sword_its_seller_and_keeps_it_from_looting(self):
        self.keyboard.key("ctrl+i")
        e2e.wait_for(lambda: looked_at(self.server), what="the look at the first item of the library")

        self.slow_click(self.at(10 + 60, 30 + 1 + CATEGORIES.index("Melee") * LIST_ROW + LIST_ROW // 2))
        e2e.wait_for(lambda: looked_at(self.server)[-1] == CLUB, what="the weakest melee weapon looked at first")

        self.slow_click(self.at(220 + 100, 30 + 12))
        self.keyboard.type("sword")
        self.slow_click(self.at(220 + 60, 60 + ITEM_ROW // 2))
        e2e.wait_for(lambda: looked_at(self.server)[-1] == SWORD, what="the sword found by name and looked at")

        # The server's text, then "This item may be sold to:" and the ferryman's name in gold.
        name_line = self.at(540 + 45, 30 + 4 + 6 * 14 + 7)
        e2e.wait_for(lambda: self.display.pixel(*name_line) != self.display.pixel(*self.at(540 + 300, 30 + 200)),
                     what="the trade block under the sword's text")
        # The world map's "Close", at its bottom right, over the library's own "Close".
        x, y, width, height = self.form.window
        w, h = world_map_size(width, height)
        close = (x + (width - w) // 2 + w - 131 + 60, y + (height - h) // 2 + h - 35 + 12)
        under_map = e2e.button_label(self.display, *close)
        self.slow_click(name_line)
        e2e.wait_for(lambda: any(bytes.fromhex(r["payload"])[1] == PEOPLE
                                 for r in self.server.game_requests(DATA_REQUEST)),
                     what="the world map asking for the people, to show the ferryman")
        # The request goes out as the map opens, before a frame has drawn it.
        e2e.wait_for(lambda: e2e.button_label(self.display, *close) != under_map, what="the world map's Close")
        self.keyboard.press_button(self.display, *close)

        self.slow_click(self.at(540 + 7, 520 - 107 + 37 + 7))
        e2e.wait_for(lambda: self.server.game_requests(DETAILS), what="the loot switch of the sword")
        payload = bytes.fromhex(self.server.game_requests(DETAILS)[-1]["payload"])
        self.assertEqual(struct.unpack("<H", payload[1:3])[0], SWORD)
        self.keyboard.press_button(self.display, *self.at(860 - 10 - 50, 520 - 35 + 12))

    def slow_click(self, point):
        """Moves there, lets a frame draw the pointer there, then presses and lets go: buttons and
        item slots answer only a click that a frame has seen coming."""
        self.keyboard.move(*point)
        self.display.steady_region((point[0] - 30, point[1] - 15, 60, 30))
        self.keyboard.click(*point)

    def test_a_labelled_bag_shows_its_icon_and_the_spell_library_lists_each_class(self):
        x, y, width, height = self.form.window
        # The bag sits in the inventory's fourth row, second column, at the left column's foot;
        # its options button is at its top right.
        bag = (x + 61, y + 549)
        icon_area = (bag[0] + 4, bag[1] + 42 - 20, 16, 16)
        self.assertFalse(any(p == LEAF for row in self.display.region(*icon_area) for p in row))
        self.keyboard.move(bag[0] + 20, bag[1] + 20)
        self.slow_click((bag[0] + 42 - 8, bag[1] + 8))
        # "Edit..." is the menu's first row.
        self.slow_click((bag[0] + 42 - 8 + 30, bag[1] + 8 + 12))
        editor = (x + (width - 380) // 2, y + (height - 480) // 2)
        # The leaf is the picker's third icon, after "no icon" and the shield.
        self.slow_click((editor[0] + 20 + 2 * 24 + 11, editor[1] + 70 + 11))
        self.slow_click((editor[0] + 115 + 100, editor[1] + 35 + 12))
        self.keyboard.type("herbs")
        self.keyboard.press_button(self.display, editor[0] + 77 + 47, editor[1] + 445 + 12)
        e2e.wait_for(lambda: self.server.game_requests(ITEM_EDIT), what="the bag's new label")
        self.assertEqual(self.server.game_requests(ITEM_EDIT)[-1]["fields"]["label"], "\x0114253\x02herbs")
        e2e.wait_for(lambda: any(p == LEAF for row in self.display.region(*icon_area) for p in row),
                     what="the leaf on the bag's slot")

        # The Actions window's "Library" menu, then its "Spells" row.
        self.slow_click((x + 120, y + 277))
        self.slow_click((x + 193, y + 321))
        e2e.wait_for(lambda: self.server.game_requests(SPELL_LIBRARY), what="the spell library's request")
        spells = (x + (width - 350) // 2, y + (height - 462) // 2)
        details = (spells[0] + 66, spells[1] + 278, 250, 30)
        empty = self.display.region(*details)
        self.slow_click((spells[0] + 20 + 2 * 103 + 51, spells[1] + 38 + 10))
        self.slow_click((spells[0] + 20 + 60, spells[1] + 65 + 10))
        e2e.wait_for(lambda: self.display.region(*details) != empty, what="the chosen mage spell's details")
        self.keyboard.press_button(self.display, x + width // 2, spells[1] + 427 + 12)
        e2e.wait_for(lambda: not self.display.dark(*details, share=0.5), what="the spell library closing")


if __name__ == "__main__":
    unittest.main()
