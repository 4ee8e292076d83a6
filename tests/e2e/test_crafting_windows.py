"""The crafting row of the demo world in the real client, tried as a new player would: a right click
on the anvil opens "Enchanting", the sword dragged from the inventory onto it shows its materials,
"Enchant" runs the progress and the "Enchanted Item" window offers "Upgrade"; the cauldron opens
"Brewing", whose "Start brewing" brews a potion that the same button collects once brewed; the
portal opens the dungeon entry, whose "Enter Dungeon" goes in on Normal; the auction board lists
the houses, and a bid on one is taken; the summoning scroll lists the monsters, and Enter summons
the chosen one. The server's log holds every request with its bytes, and each window also opens
when the server sends its message by name."""

import time
import unittest

import login_screen
import talvrin_e2e as e2e
from test_shop import SETTINGS, COLUMN_WIDTH, SLOTS_LEFT, SLOTS_TOP, SLOT_STEP, SLOT, SWORD_CELL, SWORD_SLOT
from test_walking_and_acting import GameView

USE, ITEM_UPGRADE, BREWING, DUNGEON_SELECT, HOUSE_BID, SUMMON = 15, 83, 57, 89, 38, 41
SWORD = 3111
# The shop test's layout (SETTINGS): the inventory alone at the top of the right column, the sword
# in its fourth cell.

# Window sizes (centred unless given a place) and the middles of their buttons and rows.
ENCHANTING = (420, 640)
ENCHANT = (150, 607)
ENCHANTING_CANCEL = (270, 607)
RESULT = (600, 480)
UPGRADE = (450, 452)
# The brewing window lies at (width / 2 - 320, height / 2 - 145).
BREWING_PLACE = (320, 145)
START_BREWING = (435, 412)
BREWING_CLOSE = (320, 467)
BREW_SECONDS = 2
DUNGEON = (500, 300)
ENTER_DUNGEON = (175, 277)
DUNGEON_CLOSE = (420, 277)
# The house bidding window lies at (width / 2 - 225, height / 2 - 181).
BIDDING_PLACE = (225, 181)
HOUSE_ROW_TOP, HOUSE_ROW = 35, 35
BID_BOX = (217, 254)
BID_BUTTON = (225, 284)
BIDDING_CLOSE = (225, 340)
SUMMON_WINDOW = (300, 280)
SUMMON_ROW_TOP, SUMMON_ROW = 30, 20
SUMMON_CANCEL = (210, 257)


def u16(value):
    return value.to_bytes(2, "little").hex()


def u32(value):
    return value.to_bytes(4, "little").hex()


class CraftingWindowsTest(unittest.TestCase):
    def setUp(self):
        self.stack = self.enterContext(login_screen.login_screen(SETTINGS))
        self.server, self.display, self.keyboard, self.form = self.stack
        login_screen.enter_still_world(self.server, self.display, self.keyboard, self.form)

    def crafting(self):
        return self.server.control("game/world_state")["crafting"]

    def centred(self, size, offset):
        return e2e.centred_point(self.form.window, size, offset)

    def placed(self, place, offset):
        x, y, width, height = self.form.window
        return x + width // 2 - place[0] + offset[0], y + height // 2 - place[1] + offset[1]

    def rest_pointer(self):
        x, y, width, height = self.form.window
        self.keyboard.move(x + 20, y + height - 20)

    def shown(self, corner):
        """Whether a window's dark face covers the bright map below its title bar."""
        return self.display.dark(corner[0] + 12, corner[1] + 30, 160, 12)

    def opened(self, corner, what):
        e2e.wait_for(lambda: self.shown(corner), what=what)

    def requests(self, opcode):
        return [r["payload"] for r in self.server.game_requests(opcode)]

    def closed(self, corner, what):
        e2e.wait_for(lambda: not self.shown(corner), what=what)

    def use(self, thing, corner, what):
        """A right click on the thing of the crafting row until its window shows."""
        uses = len(self.server.game_requests(USE))
        self.keyboard.right_click(*self.view.point(self.places[thing], self.here))
        e2e.wait_for(lambda: len(self.server.game_requests(USE)) > uses, what=f"the use of the {thing}")
        self.rest_pointer()
        self.opened(corner, what)

    def test_enchanting_brewing_a_dungeon_a_bid_and_a_summon(self):
        self.here = e2e.player_still(self.server)
        self.view = GameView(self.server, self.keyboard, self.form.window, self.here)
        self.places = self.crafting()["places"]
        self.rest_pointer()

        # Enchanting: the sword from the inventory onto the window, "Enchant", then "Upgrade".
        enchanting = self.centred(ENCHANTING, (0, 0))
        self.use("anvil", enchanting, "the Enchanting window")
        x, y, width, _ = self.form.window
        cell = (x + width - COLUMN_WIDTH + SLOTS_LEFT + SWORD_CELL % 3 * SLOT_STEP,
                y + SLOTS_TOP + SWORD_CELL // 3 * SLOT_STEP)
        materials = (enchanting[0] + 120, enchanting[1] + 300, 200, 200)
        empty = self.display.region(*materials)

        def placed():
            self.keyboard.drag((cell[0] + SLOT // 2, cell[1] + SLOT // 2), self.centred(ENCHANTING, (210, 200)))
            self.rest_pointer()
            try:
                return e2e.wait_for(lambda: self.display.region(*materials) != empty, timeout=10,
                                    what="the sword's materials")
            except AssertionError:
                return False
        e2e.wait_for(placed, what="the sword placed")
        self.screenshot("enchanting")
        result = self.centred(RESULT, (0, 0))
        self.keyboard.press_button(self.display, *self.centred(ENCHANTING, ENCHANT))
        e2e.wait_for(lambda: self.requests(ITEM_UPGRADE), what="the enchantment")
        self.assertEqual(self.requests(ITEM_UPGRADE),
                         ["53" + "00" + u16(SWORD) + u16(0xFFFF) + u16(0) + f"{SWORD_SLOT:02x}" + "00"])
        self.opened(result, "the Enchanted Item window after the progress")
        self.screenshot("enchanted_item")
        self.keyboard.press_button(self.display, *self.centred(RESULT, UPGRADE))
        e2e.wait_for(lambda: self.crafting()["sword_tier"] == 1, what="the sword upgraded")
        self.assertEqual(self.requests(ITEM_UPGRADE)[1:], ["5302"])
        self.closed(result, "the Enchanted Item window closed")
        self.keyboard.press_button(self.display, *self.centred(ENCHANTING, ENCHANTING_CANCEL))
        self.closed(enchanting, "the Enchanting window closed")

        # Brewing: one Healing Potion of the smallest size, collected once brewed.
        # Below the recipes, whose first row is lit as the chosen one.
        brewing = self.placed(BREWING_PLACE, (0, 220))
        self.use("cauldron", brewing, "the Brewing window")
        self.screenshot("brewing")
        self.keyboard.press_button(self.display, *self.placed(BREWING_PLACE, START_BREWING))
        e2e.wait_for(lambda: self.crafting()["brewing"], what="the brew running")
        started = time.monotonic()
        self.assertEqual(self.requests(BREWING), ["39" + "00" + "00" + "01" + u16(1)])
        e2e.wait_for(lambda: time.monotonic() - started > BREW_SECONDS + 0.5, what="the brew's time")
        self.keyboard.press_button(self.display, *self.placed(BREWING_PLACE, START_BREWING))
        e2e.wait_for(lambda: self.crafting()["potions"] == 1, what="the potion collected")
        self.assertEqual(self.requests(BREWING)[1:], ["3901"])
        # "Close" acts again once the client has taken the brew's end.
        def closed():
            self.keyboard.press_button(self.display, *self.placed(BREWING_PLACE, BREWING_CLOSE))
            try:
                return e2e.wait_for(lambda: not self.shown(brewing), timeout=5, what="the Brewing window closed")
            except AssertionError:
                return False
        e2e.wait_for(closed, what="the Brewing window closed")

        # The dungeon, entered on Normal; the server closes the window.
        dungeon = self.centred(DUNGEON, (0, 0))
        self.use("dungeon portal", dungeon, "the Dungeon Entry window")
        self.screenshot("dungeon")
        self.keyboard.press_button(self.display, *self.centred(DUNGEON, ENTER_DUNGEON))
        e2e.wait_for(lambda: self.crafting()["dungeon"] == "Normal", what="the dungeon entered")
        self.assertEqual(self.requests(DUNGEON_SELECT), ["5900"])
        self.closed(dungeon, "the Dungeon Entry window closed by the server")

        # A bid of 30 cards on the second house listed, the Old Mill (house 2).
        # Over the list's empty rows below the three houses.
        bidding = self.placed(BIDDING_PLACE, (20, 161))
        self.use("auction board", bidding, "the House Bidding window")
        self.screenshot("house_bidding")
        self.keyboard.click(*self.placed(BIDDING_PLACE, (117, HOUSE_ROW_TOP + 2 * HOUSE_ROW + HOUSE_ROW // 2)))
        self.keyboard.click(*self.placed(BIDDING_PLACE, BID_BOX))
        self.keyboard.type("30")
        self.keyboard.press_button(self.display, *self.placed(BIDDING_PLACE, BID_BUTTON))
        e2e.wait_for(lambda: self.requests(HOUSE_BID), what="the bid")
        self.assertEqual(self.requests(HOUSE_BID), ["26" + u32(2) + u32(30)])
        e2e.wait_for(lambda: self.crafting()["auctions"][1]["bid"] == 30, what="the bid taken")
        self.closed(bidding, "the House Bidding window closed")

        # The wolf, chosen in the list and summoned with Enter.
        # Over the list's empty rows below the three monsters.
        summon = self.centred(SUMMON_WINDOW, (10, 100))
        self.use("summoning scroll", summon, "the Summon Monster window")
        self.screenshot("summon")
        wolf = self.centred(SUMMON_WINDOW, (110, SUMMON_ROW_TOP + SUMMON_ROW + SUMMON_ROW // 2))
        row = (wolf[0] - 90, wolf[1] - SUMMON_ROW // 2 + 2, 260, SUMMON_ROW - 4)
        unchosen = self.display.region(*row)

        # A click before a frame has shown the pointer over the list is not taken; the player
        # would click again.
        def chosen():
            self.keyboard.click(*wolf)
            try:
                return e2e.wait_for(lambda: self.display.region(*row) != unchosen, timeout=5, what="the wolf chosen")
            except AssertionError:
                return False
        e2e.wait_for(chosen, what="the wolf chosen")
        self.keyboard.key("Return")
        e2e.wait_for(lambda: self.requests(SUMMON), what="the summon")
        self.assertEqual(self.requests(SUMMON), ["29" + u16(4) + b"Wolf".hex()])
        e2e.wait_for(lambda: self.crafting()["summoned"] == ["Wolf"], what="the wolf summoned")
        self.closed(summon, "the Summon Monster window closed")

        # Each window also opens when the server sends its message by name, and closes again.
        for name, corner, close in [("SummonList", summon, self.centred(SUMMON_WINDOW, SUMMON_CANCEL)),
                                    ("HouseBidding", bidding, self.placed(BIDDING_PLACE, BIDDING_CLOSE)),
                                    ("DungeonEntry", dungeon, self.centred(DUNGEON, DUNGEON_CLOSE)),
                                    ("Brewing", brewing, self.placed(BREWING_PLACE, BREWING_CLOSE)),
                                    ("ItemUpgrade", enchanting, self.centred(ENCHANTING, ENCHANTING_CANCEL))]:
            self.server.control("game/message", {"name": name})
            self.opened(corner, f"the window of {name}")
            self.keyboard.press_button(self.display, *close)
            self.closed(corner, f"the window of {name} closed")

    def screenshot(self, name):
        e2e.screenshot(self.display, self.form.window, name)

if __name__ == "__main__":
    unittest.main()
