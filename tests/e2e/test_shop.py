"""Trading in the real client, tried as a player would. The ferryman's shop: greeted and asked for
trade, he opens his "Shop List"; choosing the apples and thirteen in the "Trade Item" window buys
them, the gold counter falls and the apples' inventory slot shows more; the "Sell to NPC" tab sells
three back. The gold counter's tooltip reads the bank and the coins carried that the server holds,
before a purchase and after it. A trade with the companion: "#trade Wren" opens the "Trade"
window, the sword dragged from the inventory into the own area is offered, "Lock" and "Accept" hand
it over. The server's log holds the requests with their bytes."""

import struct
import unittest

import login_screen
import talvrin_e2e as e2e

TALK, SHOP_SELECT, NPC_TRADE, MOVE_THING, TRADE_ACTION = 3, 33, 20, 14, 31
# The statistics message with only its gold block: all the gold, then the coins carried.
STATISTICS, GOLD_BLOCK = 20, 0x10000
APPLE = 3115
APPLE_SLOT = 9
# Enough apples at 5 gold for the counter's rounded figure to fall ("10k" to "9.9k").
BOUGHT = 13
# The character's gold as the world entry gives it: 12 coins carried and the bank's 10,000.
GOLD_AT_ENTRY, BANK_AT_ENTRY = 10_012, 10_000
# The left column is hidden, so the inventory docks at the top of the right one (165 wide) and
# every other side window far below.
OTHER_WINDOWS = ["minimap", "actions", "fishing", "pet", "battle", "status", "friends", "hunt", "partya"]
SETTINGS = login_screen.SETTINGS + "[windows]\nleftbarwidth=0\ninventoryx=5000\ninventoryy=0\n" + \
    "".join(f"{name}x=5000\n{name}y=3000\n" for name in OTHER_WINDOWS)
COLUMN_WIDTH = 165
# The inventory's 42-pixel slots start 16 in and 50 down, 45 apart, three to a row; equipment
# slot 9 is the ninth shown. The gold counter ends 14 left of the expand button (36 from the
# right edge, 26 down), 16 high.
SLOTS_LEFT, SLOTS_TOP, SLOT_STEP, SLOT = 16, 50, 45, 42
APPLE_CELL = 8
SWORD_CELL, SWORD_SLOT = 3, 4
# The player trade window, 400 by 316 at (width / 2 - 200, height / 2 - 158): the own area from
# (20, 50) to (380, 140), "Lock" (later "Accept") at (92, 281) 95 by 25.
TRADE_LEFT, TRADE_TOP = 200, 158
OWN_AREA = (20 + 60, 50 + 45)
LOCK = (92 + 47, 281 + 12)
GOLD_RIGHT, GOLD_TOP, GOLD_WIDTH, GOLD_HEIGHT = 36 + 14, 26, 70, 16
# A text tooltip opens above the pointer, kept inside the window: over the counter it lies in the
# column's top, three lines high, clear of the game view (where buffs run down). Its outline's top
# line runs along the window's top edge.
TOOLTIP_HEIGHT, TOOLTIP_OUTLINE, OUTLINE_LEAST = 70, (82, 82, 82), 100
# The shop list, 400 by 417 at (width / 2 - 200, height / 2 - 208): its tabs 179 wide at (20, 38),
# its rows 34 high from (20, 65), "Choose" at (92, 382) 95 by 25.
SHOP_LEFT, SHOP_TOP = 200, 208
TAB_WIDTH, TABS_TOP, ROWS_LEFT, ROWS_TOP, ROW = 179, 38, 20, 65, 34
CHOOSE = (92 + 47, 382 + 12)
# The trade amount window, 450 by 235 at (width / 2 - 225, height / 2 - 117): the amount box at
# (88, 40), "Trade" at (117, 200) 95 by 25.
AMOUNT_LEFT, AMOUNT_TOP = 225, 117
AMOUNT_BOX = (88 + 100, 40 + 12)
TRADE = (117 + 47, 200 + 12)


def u16(value):
    return value.to_bytes(2, "little").hex()


def u32(value):
    return value.to_bytes(4, "little").hex()


def dark(region):
    return e2e.dark_share(region) > 0.8


def tooltip_shown(region):
    return sum(pixel == TOOLTIP_OUTLINE for pixel in region[0]) >= OUTLINE_LEAST


def gold_block(total, carried):
    """The statistics message carrying only the gold, as hex."""
    return struct.pack("<BIQQ", STATISTICS, GOLD_BLOCK, total, carried).hex()


class ShopTest(unittest.TestCase):
    def point(self, left, top, dx, dy):
        """A point of a dialog placed at (window width / 2 - left, window height / 2 - top)."""
        x, y, width, height = self.geometry
        return x + width // 2 - left + dx, y + height // 2 - top + dy

    def column(self):
        x, y, width, _ = self.geometry
        return x + width - COLUMN_WIDTH, y

    def gold(self):
        left, top = self.column()
        return self.display.region(left + COLUMN_WIDTH - GOLD_RIGHT - GOLD_WIDTH, top + GOLD_TOP, GOLD_WIDTH,
                                   GOLD_HEIGHT)

    def cell(self, index):
        """(x, y, width, height) of the inventory's display slot at that index."""
        left, top = self.column()
        return (left + SLOTS_LEFT + index % 3 * SLOT_STEP, top + SLOTS_TOP + index // 3 * SLOT_STEP, SLOT, SLOT)

    def apples(self):
        return self.display.region(*self.cell(APPLE_CELL))

    def tooltip_area(self):
        return *self.column(), COLUMN_WIDTH, TOOLTIP_HEIGHT

    def hover_gold(self, unlike=()):
        """Rests the pointer on the gold counter; the tooltip's area once the tooltip shows there,
        unlike each of the pictures given."""
        left, top = self.column()
        self.keyboard.move(left + COLUMN_WIDTH - GOLD_RIGHT - 4, top + GOLD_TOP + GOLD_HEIGHT // 2)

        def shown():
            now = self.display.steady_region(self.tooltip_area())
            return tooltip_shown(now) and now not in unlike and now
        return e2e.wait_for(shown, what="the gold counter's tooltip")

    def assert_tooltip_reads(self, shown, bank, carried):
        """The tooltip shown is the one the client draws for a gold block written here with these
        figures (all the gold, then the coins carried). A block of no gold sent first shows that
        the client has drawn the written one."""
        area = self.tooltip_area()
        e2e.screenshot(self.display, area, f"gold tooltip of the server, bank {bank}, carried {carried}")
        self.server.control("game/send", {"frames": [gold_block(0, 0)]})
        no_gold = self.display.changed_steady_region(area, shown, "the tooltip of no gold")
        self.server.control("game/send", {"frames": [gold_block(bank + carried, carried)]})

        def written_drawn():
            now = self.display.steady_region(area)
            return tooltip_shown(now) and now != no_gold and now
        written = e2e.wait_for(written_drawn, what="the tooltip of the written gold")
        e2e.screenshot(self.display, area, f"gold tooltip written, bank {bank}, carried {carried}")
        self.assertTrue(shown == written, f"the tooltip reads Bank: {bank} gold / Inventory: {carried} gold")

    def rest_pointer(self):
        """Off every window, so that no hover text covers what is watched."""
        x, y, width, height = self.geometry
        self.keyboard.move(x + 20, y + height - 20)

    def say(self, text):
        self.keyboard.type(text)
        self.keyboard.key("Return")
        e2e.wait_for(lambda: [r for r in self.server.game_requests(TALK) if r["fields"]["text"] == text],
                     what=f"the talk {text!r}")

    def shop_list_area(self):
        """Where the shop list's rows will lie, once the game view there is at rest."""
        area = self.point(SHOP_LEFT, SHOP_TOP, ROWS_LEFT, ROWS_TOP)
        self.display.wait_for_steady([(area[0] + 10 * i, area[1] + 10 * j) for i in range(30) for j in range(20)],
                                     "the game view at rest")
        return area

    def open_shop(self, list_area):
        """Greets the ferryman and asks him for trade, until his Shop List shows."""
        self.say("hi")
        self.say("trade")
        e2e.wait_for(lambda: dark(self.display.region(*list_area, 300, 200)), what="the Shop List window")

    def trade(self, row, amount, selects, trades):
        """Chooses the row of the shown tab, types the amount in the trade amount window and trades."""
        self.keyboard.click(*self.point(SHOP_LEFT, SHOP_TOP, ROWS_LEFT + 100, ROWS_TOP + row * ROW + ROW // 2))
        title = (*self.point(AMOUNT_LEFT, AMOUNT_TOP, 0, 0), 450, 20)
        before = self.display.region(*title)
        self.keyboard.press_button(self.display, *self.point(SHOP_LEFT, SHOP_TOP, *CHOOSE))
        e2e.wait_for(lambda: len(self.server.game_requests(SHOP_SELECT)) == selects, what="the shop choice")
        e2e.wait_for(lambda: self.display.region(*title) != before, what="the trade amount window")
        self.keyboard.click(*self.point(AMOUNT_LEFT, AMOUNT_TOP, *AMOUNT_BOX))
        self.keyboard.key("End")
        self.keyboard.key("BackSpace", "BackSpace", "BackSpace")
        self.keyboard.type(str(amount))
        self.keyboard.press_button(self.display, *self.point(AMOUNT_LEFT, AMOUNT_TOP, *TRADE))
        e2e.wait_for(lambda: len(self.server.game_requests(NPC_TRADE)) == trades, what="the trade")
        self.rest_pointer()

    def setUp(self):
        """The client entered into the still world of its own development server."""
        self.server = self.enterContext(e2e.dev_server())
        self.display, self.x11 = self.enterContext(e2e.virtual_display())
        self.server.control("game/world", {"open": True, "roam": False, "animations": False, "light": 0})
        self.run_ = self.enterContext(e2e.client_run(self.display.name, extra_settings=SETTINGS,
                                                     service=self.server.url))
        self.keyboard, self.window = login_screen.enter_game(self.display, self.x11, self.server)
        self.geometry = self.x11.geometry(self.window)
        e2e.wait_for(lambda: self.world_state()["entered"], what="the world entry")
        self.rest_pointer()

    def world_state(self):
        return self.server.control("game/world_state")

    def close_client(self):
        """Closes the window as a window manager does; the client ends cleanly."""
        self.x11.request_close(self.window)
        status, _, err = self.run_.finish()
        self.assertEqual(status, 0, err)

    def test_trading_the_sword_with_the_companion(self):
        area = self.point(TRADE_LEFT, TRADE_TOP, 20, 50)
        self.display.wait_for_steady([(area[0] + 10 * i, area[1] + 10 * j) for i in range(30) for j in range(9)],
                                     "the game view at rest")
        self.say("#trade Wren")
        # The own area's dark box, not any change: on a slow machine the game view may still
        # change, and a sword dropped before the window is there lands on the map.
        e2e.wait_for(lambda: dark(self.display.region(*area, 360, 90)), what="the Trade window")
        sword = self.cell(SWORD_CELL)
        sword_before = self.display.region(*sword)
        # A drag that starts before a frame has drawn the pointer over the slot is not
        # taken; the player would drag again.
        def offered():
            self.keyboard.drag((sword[0] + SLOT // 2, sword[1] + SLOT // 2),
                               self.point(TRADE_LEFT, TRADE_TOP, *OWN_AREA))
            try:
                return e2e.wait_for(lambda: self.world_state()["player_trade"]["offered"] == [SWORD_SLOT],
                                    timeout=10, what="the sword offered")
            except AssertionError:
                return False
        e2e.wait_for(offered, what="the sword offered")
        self.rest_pointer()
        self.keyboard.press_button(self.display, *self.point(TRADE_LEFT, TRADE_TOP, *LOCK))
        e2e.wait_for(lambda: self.world_state()["player_trade"]["locked"], what="the lock")
        self.rest_pointer()
        # "Accept" once the companion's lock has come.
        button = self.point(TRADE_LEFT, TRADE_TOP, 92, 281)
        self.display.wait_for_steady([(button[0] + 5 * i, button[1] + 12) for i in range(19)], "the button at rest")
        self.keyboard.press_button(self.display, *self.point(TRADE_LEFT, TRADE_TOP, *LOCK))
        e2e.wait_for(lambda: self.world_state()["player_trade"] is None, what="the trade done")
        self.rest_pointer()
        e2e.wait_for(lambda: self.display.region(*sword) != sword_before, what="the sword gone from the inventory")
        self.assertNotIn(str(SWORD_SLOT), self.world_state()["equipment"])
        moves = [r["payload"] for r in self.server.game_requests(MOVE_THING)]
        # Onto no entry of the empty own area: offer position 255.
        self.assertEqual(moves[:1], ["0e" + u16(0xFFFF) + u16(0) + "04" + u16(0xFFFF) + u16(0xFFFE) + "ff" + u16(1)])
        actions = [r["payload"] for r in self.server.game_requests(TRADE_ACTION)]
        self.assertEqual(actions, ["1f02", "1f03"])

        self.close_client()

    def test_buying_three_apples_and_selling_them_back(self):
        list_area = self.shop_list_area()
        apples_before = self.apples()

        self.open_shop(list_area)
        e2e.wait_for(lambda: self.gold() != self.display.region(0, 0, GOLD_WIDTH, GOLD_HEIGHT),
                     what="the gold counter")
        self.display.wait_for_steady([(self.column()[0] + 60 + i, self.column()[1] + GOLD_TOP + 8)
                                      for i in range(60)], "the gold counter at rest")
        gold_before = self.gold()

        # "Inventory items", then the apples the player carries.
        self.trade(1, BOUGHT, 1, 1)
        e2e.wait_for(lambda: self.gold() != gold_before, what="the gold counter falling")
        e2e.wait_for(lambda: self.apples() != apples_before, what="more apples in the inventory")
        apples_bought = self.apples()
        # The ferryman is paid from the 12 coins carried first, the rest from the bank.
        self.assertEqual((self.world_state()["gold"], self.world_state()["bank"]),
                         (GOLD_AT_ENTRY - BOUGHT * 5, BANK_AT_ENTRY - (BOUGHT * 5 - 12)))
        self.assertEqual(self.world_state()["equipment"][str(APPLE_SLOT)], [APPLE, 3 + BOUGHT])

        self.keyboard.click(*self.point(SHOP_LEFT, SHOP_TOP, ROWS_LEFT + TAB_WIDTH + 90, TABS_TOP + 10))
        self.trade(1, 3, 2, 2)
        selects = [r["payload"] for r in self.server.game_requests(SHOP_SELECT)]
        self.assertEqual(selects, ["21" + u32(APPLE) + "00", "21" + u32(APPLE) + "01"])
        trades = [r["payload"] for r in self.server.game_requests(NPC_TRADE)]
        self.assertEqual(trades, ["1400" + u16(APPLE) + u32(BOUGHT) + "01", "1400" + u16(APPLE) + u32(3) + "00"])
        e2e.wait_for(lambda: self.world_state()["equipment"][str(APPLE_SLOT)] == [APPLE, 3 + BOUGHT - 3],
                     what="the apples sold")
        self.assertEqual(self.world_state()["gold"], GOLD_AT_ENTRY - BOUGHT * 5 + 3 * 2)
        e2e.wait_for(lambda: self.apples() != apples_bought, what="fewer apples in the inventory")

        self.close_client()

    def test_the_gold_tooltip_reads_the_bank_and_the_coins_carried_before_and_after_a_purchase(self):
        list_area = self.shop_list_area()
        self.assertEqual((self.world_state()["gold"], self.world_state()["bank"]),
                         (GOLD_AT_ENTRY, BANK_AT_ENTRY))
        # What follows the world entry, the conditions in the inventory's icon bar among it,
        # comes with the first latency probe.
        e2e.wait_for(lambda: self.world_state()["latency_ms"] is not None,
                     what="the first probe answered")
        at_entry = self.hover_gold()
        self.assert_tooltip_reads(at_entry, BANK_AT_ENTRY, GOLD_AT_ENTRY - BANK_AT_ENTRY)

        # Two apples at 5 gold, paid from the coins carried.
        self.rest_pointer()
        self.open_shop(list_area)
        self.trade(1, 2, 1, 1)
        e2e.wait_for(lambda: self.world_state()["gold"] == GOLD_AT_ENTRY - 2 * 5,
                     what="the ferryman paid")
        state = self.world_state()
        self.assertEqual(state["bank"], BANK_AT_ENTRY)
        trades = [r["payload"] for r in self.server.game_requests(NPC_TRADE)]
        self.assertEqual(trades, ["1400" + u16(APPLE) + u32(2) + "01"])
        after = self.hover_gold([at_entry])
        self.assert_tooltip_reads(after, state["bank"], state["gold"] - state["bank"])

        self.close_client()


if __name__ == "__main__":
    unittest.main()
