"""The player market and the premium shop in the real client, tried as a new player would.
"market" to the ferryman opens the "Item Market"; the "Food" tile and a search for "app" leave the
apples, four of which are bought, and the bank balance falls. On "My Offers" the apples dragged
from the inventory open "Create Sell Offer", which creates an offer; a right click withdraws it,
and "View history" lists the trades. The Actions window's "Premium Card Shop" opens the premium
store, whose first offer is bought after the confirmation; the "Noble Store" tab and "Exchange
Coins" open "Buy Noble Coins", which buys two coins for gold. The server's log holds each request
with its bytes."""

import struct
import unittest

import login_screen
import talvrin_e2e as e2e

TALK, REFRESH, ACCEPT, CREATE, WITHDRAW = 3, 42, 43, 44, 46
SHOP_REQUEST, SHOP_BUY, NOBLE_COINS = 59, 60, 75
APPLE = 3115
APPLE_SLOT = 9
# The inventory docks at the top of the right column (165 wide), the Actions window at the top of
# the left one; every other side window far below.
OTHER_WINDOWS = ["minimap", "fishing", "pet", "battle", "status", "friends", "hunt", "partya"]
SETTINGS = login_screen.SETTINGS + "[windows]\ninventoryx=5000\ninventoryy=0\nactionsx=0\nactionsy=0\n" + \
    "".join(f"{name}x=5000\n{name}y=3000\n" for name in OTHER_WINDOWS)
COLUMN_WIDTH = 165
SLOTS_LEFT, SLOTS_TOP, SLOT_STEP, SLOT = 16, 50, 45, 42
APPLE_CELL = 8
# The Actions window's shop buttons, 26 below its top, 30 high, each half of its width.
PREMIUM_BUTTON, GOLD_BUTTON = (45, 26 + 15), (119, 26 + 15)
# The market, 640 by 580 at (width / 2 - 320, height / 2 - 290): its tabs 199 wide at (20, 38),
# the category tiles from (50, 115) 137 apart, four to a row, 127 by 66; the search box at (480,
# 66); the table's rows 20 high from 25 below (21, 101); the amount box at (390, 482), "Accept" at
# (450, 482) 160 by 21; "View history" at (469, 67); the bank line at (27, 580 - 103).
MARKET = (320, 290)
TAB_WIDTH, TABS_TOP = 199, 38
FOOD_TILE = (50 + 2 * 137 + 63, 115 + 33)
SEARCH_BOX = (480 + 70, 66 + 12)
FIRST_ROW, ROW = (21 + 300, 101 + 25 + 10), 20
AMOUNT_BOX, ACCEPT_BUTTON = (390 + 25, 482 + 10), (450 + 80, 482 + 10)
HISTORY_BUTTON = (469 + 75, 67 + 11)
BANK_LINE = (27, 580 - 103, 400, 14)
TABLE = (21, 126, 560, 200)
# "Create Sell Offer", 370 by 210 at (width / 2 - 185, height / 2 - 130): the amount and price
# boxes at (90, 40) and (90, 75), "Create Offer" at (77, 175) 95 by 25.
SELL_WINDOW = (185, 130)
SELL_AMOUNT, SELL_PRICE, SELL_CREATE = (90 + 130, 40 + 12), (90 + 130, 75 + 12), (77 + 47, 175 + 12)
# "My Market History", 620 by 350 at (width / 2 - 310, height / 2 - 180); "Close" at (250, 315).
HISTORY = (310, 180)
HISTORY_CLOSE = (250 + 60, 315 + 12)
# The premium shop, 480 by 520 at (width / 2 - 240, height / 2 - 260): tabs 219 wide at (20, 38),
# the first row at (20, 126), the more button at (330, 90) 120 by 25, "Buy" at (132, 485).
SHOP = (240, 260)
NOBLE_TAB, FIRST_OFFER, MORE_BUTTON, SHOP_BUY_BUTTON = (20 + 219 + 100, 38 + 20), (20 + 200, 126 + 25), \
    (330 + 60, 90 + 12), (132 + 47, 485 + 12)
# The confirmation of three lines, 280 by 155 centred: its "OK" at (32, 120) 95 by 25.
CONFIRM, CONFIRM_OK = (140, 77), (32 + 47, 120 + 12)
MARKET_CLOSE = (260 + 60, 545 + 12)
# "Buy Noble Coins", 360 by 224 at (width / 2 - 180, height / 2 - 112): the amount box at (32, 96),
# "Buy" at (54, 188) 120 by 24.
COINS = (180, 112)
COINS_AMOUNT, COINS_BUY = (32 + 148, 96 + 12), (54 + 60, 188 + 12)


def u16(value):
    return value.to_bytes(2, "little").hex()


def u32(value):
    return value.to_bytes(4, "little").hex()


def f32(value):
    return struct.pack("<f", value).hex()


def dark(region):
    return e2e.dark_share(region) > 0.8


def lettered(region):
    """Text is bright on the tables' dark face."""
    return any(max(pixel) > 150 for row in region for pixel in row)


class MarketTest(unittest.TestCase):
    def point(self, window, offset):
        """A point of a dialog placed at (window width / 2 - left, window height / 2 - top)."""
        x, y, width, height = self.geometry
        return x + width // 2 - window[0] + offset[0], y + height // 2 - window[1] + offset[1]

    def region(self, window, rectangle):
        return self.display.region(*self.point(window, rectangle[:2]), *rectangle[2:])

    def cell(self, index):
        x, y, width, _ = self.geometry
        left = x + width - COLUMN_WIDTH
        return left + SLOTS_LEFT + index % 3 * SLOT_STEP + SLOT // 2, y + SLOTS_TOP + index // 3 * SLOT_STEP + SLOT // 2

    def rest_pointer(self):
        x, y, width, height = self.geometry
        self.keyboard.move(x + width // 2, y + height - 20)

    def state(self):
        return self.server.control("game/world_state")

    def apples(self):
        """The apples the server counts in the character's equipment."""
        return sum(item[1] for item in self.state()["equipment"].values()
                   if isinstance(item, list) and item[0] == APPLE)

    def requests(self, opcode):
        return [r["payload"] for r in self.server.game_requests(opcode)]

    def say(self, text):
        self.keyboard.type(text)
        self.keyboard.key("Return")
        e2e.wait_for(lambda: [r for r in self.server.game_requests(TALK) if r["fields"]["text"] == text],
                     what=f"the talk {text!r}")

    def hover_click(self, point, watched, what):
        """Moves onto the point, waits until the watched rectangle shows the hover, clicks, and
        waits until it shows what the click brought."""
        before = self.display.region(*watched)
        self.keyboard.move(*point)
        e2e.wait_for(lambda: self.display.region(*watched) != before, what=what + " hovered")
        hovered = self.display.region(*watched)
        self.keyboard.click(*point)
        e2e.wait_for(lambda: self.display.region(*watched) != hovered, what=what)

    def retype(self, point, text):
        self.keyboard.click(*point)
        self.keyboard.key("End")
        self.keyboard.key(*["BackSpace"] * 8)
        self.keyboard.type(text)

    def test_trading_on_the_market_and_in_the_premium_shop(self):
        with e2e.dev_server() as server, e2e.virtual_display() as (display, x11):
            self.server, self.display = server, display
            server.control("game/world", {"open": True, "roam": False, "animations": False, "light": 0})
            with e2e.client_run(display.name, extra_settings=SETTINGS, service=server.url) as run:
                self.keyboard, window = login_screen.enter_game(display, x11, server)
                self.geometry = x11.geometry(window)
                e2e.wait_for(lambda: self.state()["entered"], what="the world entry")
                self.rest_pointer()
                table = self.point(MARKET, TABLE[:2])
                display.wait_for_steady([(table[0] + 10 * i, table[1] + 10 * j) for i in range(40) for j in range(20)],
                                        "the game view at rest")

                apples_before = self.apples()
                self.say("market")
                e2e.wait_for(lambda: dark(self.region(MARKET, TABLE)), what="the Item Market")
                tile = self.point(MARKET, FOOD_TILE)
                search = self.point(MARKET, SEARCH_BOX)
                search_area = (search[0] - 60, search[1] - 8, 120, 16)
                no_box = display.region(*search_area)
                self.hover_click(tile, (tile[0] - 60, tile[1] - 30, 120, 60), "the Food offers")
                e2e.wait_for(lambda: display.region(*search_area) != no_box, what="the search box")
                self.rest_pointer()
                bank_before = display.steady_region(self.point(MARKET, BANK_LINE[:2]) + BANK_LINE[2:])
                first = self.point(MARKET, FIRST_ROW)
                def table_row(n):
                    return first[0] - 280, first[1] - 10 + ROW * n, 500, ROW
                # Apples and bread; the search leaves the apples.
                e2e.wait_for(lambda: lettered(display.region(*table_row(1))), what="the Food offers listed")
                self.keyboard.move(*search)
                display.steady_region(search_area)
                self.keyboard.click(*search)
                self.keyboard.type("app")
                display.steady_region(self.point(MARKET, TABLE[:2]) + TABLE[2:])
                accept = self.point(MARKET, ACCEPT_BUTTON)
                accept_area = (accept[0] - 80, accept[1] - 10, 160, 21)
                hidden = display.region(*accept_area)
                self.keyboard.click(*self.point(MARKET, FIRST_ROW))
                e2e.wait_for(lambda: display.region(*accept_area) != hidden, what="the offer chosen")
                self.retype(self.point(MARKET, AMOUNT_BOX), "4")
                display.steady_region(accept_area)
                self.keyboard.press_button(display, *accept)
                e2e.wait_for(lambda: self.requests(ACCEPT), what="the purchase")
                self.assertEqual(self.requests(ACCEPT), ["2b01" + u32(2) + u16(APPLE) + u32(4)])
                e2e.wait_for(lambda: self.state()["market"]["balance"] == 10_000 - 10, what="the bank paying")
                self.assertEqual(self.apples(), apples_before + 4)
                apples_bought = self.apples()
                self.rest_pointer()
                e2e.wait_for(lambda: self.display.region(*self.point(MARKET, BANK_LINE[:2]), *BANK_LINE[2:])
                             != bank_before, what="the bank balance falling")

                self.keyboard.click(*self.point(MARKET, (20 + 2 * TAB_WIDTH + 100, TABS_TOP + 10)))
                # A drag that starts before a frame has drawn the pointer over the slot is not
                # taken; the player would drag again.
                sell = self.point(SELL_WINDOW, (10, 40))
                def dropped():
                    self.keyboard.drag(self.cell(APPLE_CELL), self.point(MARKET, (300, 250)))
                    try:
                        return e2e.wait_for(lambda: dark(self.display.region(*sell, 300, 100)), timeout=10,
                                            what="Create Sell Offer")
                    except AssertionError:
                        return False
                e2e.wait_for(dropped, what="Create Sell Offer")
                self.retype(self.point(SELL_WINDOW, SELL_AMOUNT), "2")
                self.retype(self.point(SELL_WINDOW, SELL_PRICE), "3.5")
                self.rest_pointer()
                self.keyboard.press_button(display, *self.point(SELL_WINDOW, SELL_CREATE))
                e2e.wait_for(lambda: self.requests(CREATE), what="the sell offer")
                self.assertEqual(self.requests(CREATE),
                                 ["2c01" + u16(APPLE) + f32(3.5) + u32(2) + u16(0xFFFF) + u16(0) + "%02x" % APPLE_SLOT])
                own = e2e.wait_for(lambda: [o for o in self.state()["market"]["offers"]
                                            if o["player"] == "Aldric" and o["sell"]], what="the own sell offer")
                self.assertEqual(self.state()["market"]["balance"], 10_000 - 10 - 50)
                self.assertEqual(self.apples(), apples_bought - 2, "the offer holds the apples it sells")

                # The own offers in the server's order: the lantern wanted, then the apples.
                e2e.wait_for(lambda: lettered(display.region(*table_row(1))), what="the own apples listed")
                display.steady_region(table_row(1))
                self.keyboard.right_click(first[0], first[1] + ROW)
                e2e.wait_for(lambda: self.requests(WITHDRAW), what="the withdrawal")
                self.assertEqual(self.requests(WITHDRAW), ["2e" + u32(own[0]["id"])])
                e2e.wait_for(lambda: not [o for o in self.state()["market"]["offers"] if o["id"] == own[0]["id"]],
                             what="the offer withdrawn")
                self.assertEqual(self.apples(), apples_bought, "the withdrawn offer's apples come back")

                # The history: yesterday's fish, then the apples bought.
                title = self.point(HISTORY, (0, 0))
                before = display.region(*title, 620, 20)
                self.keyboard.press_button(display, *self.point(MARKET, HISTORY_BUTTON))
                e2e.wait_for(lambda: display.region(*title, 620, 20) != before, what="the history window")
                # Two rows of text, then the table's empty face.
                rows = self.point(HISTORY, (21, 65))
                def row(n):
                    return display.region(rows[0], rows[1] + 20 * n, 400, 20)
                e2e.wait_for(lambda: lettered(row(0)) and lettered(row(1)), what="the history rows")
                self.assertFalse(lettered(row(2)), "no third trade")
                self.rest_pointer()
                self.keyboard.press_button(display, *self.point(HISTORY, HISTORY_CLOSE))
                self.keyboard.press_button(display, *self.point(MARKET, MARKET_CLOSE))

                # The premium store from the Actions window, its first offer bought once confirmed.
                x, y, _, _ = self.geometry
                shop_title = self.point(SHOP, (0, 0))
                before = display.region(*shop_title, 480, 20)
                self.keyboard.move(x + PREMIUM_BUTTON[0], y + PREMIUM_BUTTON[1])
                display.steady_region((x + PREMIUM_BUTTON[0] - 30, y + PREMIUM_BUTTON[1] - 10, 60, 20))
                self.keyboard.click(x + PREMIUM_BUTTON[0], y + PREMIUM_BUTTON[1])
                e2e.wait_for(lambda: self.requests(SHOP_REQUEST), what="the shop asked for")
                e2e.wait_for(lambda: display.region(*shop_title, 480, 20) != before, what="the Premium Shop")
                self.keyboard.click(*self.point(SHOP, FIRST_OFFER))
                self.rest_pointer()
                confirm = self.point(CONFIRM, (0, 0)) + (280, 155)
                no_confirmation = display.region(*confirm)
                self.keyboard.press_button(display, *self.point(SHOP, SHOP_BUY_BUTTON))
                # "OK" takes the press only once the confirmation is there.
                e2e.wait_for(lambda: display.region(*confirm) != no_confirmation, what="the confirmation")
                display.steady_region(confirm)
                self.keyboard.press_button(display, *self.point(CONFIRM, CONFIRM_OK))
                e2e.wait_for(lambda: self.requests(SHOP_BUY), what="the purchase")
                self.assertEqual(self.requests(SHOP_BUY), ["3c" + u32(1)])
                e2e.wait_for(lambda: self.state()["premium_shop"]["cards"] == 40 - 30, what="the cards paid")

                # The noble store's "Exchange Coins": two noble coins for gold.
                more = self.point(SHOP, MORE_BUTTON)
                buy_cards = e2e.button_label(display, *more)
                self.keyboard.click(*self.point(SHOP, NOBLE_TAB))
                self.rest_pointer()
                # The tab turns "Buy Cards" into "Exchange Coins"; pressed before that is drawn,
                # the press would be lost.
                e2e.wait_for(lambda: e2e.button_label(display, *more) != buy_cards, what="Exchange Coins")
                self.keyboard.press_button(display, *more)
                e2e.wait_for(lambda: len(self.requests(SHOP_REQUEST)) == 2, what="the noble coin window asking")
                gold_before = self.state()["premium_shop"]["gold"]
                self.retype(self.point(COINS, COINS_AMOUNT), "2")
                self.rest_pointer()
                self.keyboard.press_button(display, *self.point(COINS, COINS_BUY))
                e2e.wait_for(lambda: self.requests(NOBLE_COINS), what="the noble coins bought")
                self.assertEqual(self.requests(NOBLE_COINS), ["4b" + u16(2)])
                e2e.wait_for(lambda: self.state()["premium_shop"]["coins"] == 12 + 2, what="the coins received")
                self.assertEqual(self.state()["premium_shop"]["gold"], gold_before - 2 * 250)

                x11.request_close(window)
                status, _, err = run.finish()
                self.assertEqual(status, 0, err)


if __name__ == "__main__":
    unittest.main()
