"""Walking and acting in the real client against the development server's demo world, through the
keys and the pointer (xdotool): an arrow key and a keypad key step, held keys keep walking (two of
them diagonally), a left click on a far square walks there along a path, Ctrl+click looks, Ctrl
with a right click opens the context menu whose row opens the chest, a plain right click attacks
the rat and greets the ferryman, and drags move things between the ground and the open chest
(Ctrl the whole stack, Shift one piece, a plain drag of a single thing that one thing). The
modifier keys go down and up around each click in one go, as a player's quick Ctrl+click does.
What happened is read from the server's log and its world."""

import unittest

import login_screen
import talvrin_e2e as e2e

TALK, MOVE, USE, LOOK, WALK_PATH = 3, 14, 15, 17, 26
# Client opcodes 4 to 11 are the steps, direction = opcode - 3.
STEP_OPCODES = range(4, 12)
SOUTH_WEST = 5
STEPS = {1: (0, 1), 2: (-1, 0), 3: (0, -1), 4: (1, 0), 5: (-1, 1), 6: (-1, -1), 7: (1, -1), 8: (1, 1)}
COINS, SWORD = 3105, 3111
# Places off the map: a container window's slot has x 0xFFFE, y its index, z the slot + 1.
CONTAINER_X = 0xFFFE
# The own creature stands in this column and row of the game view.
PLAYER_COLUMN, PLAYER_ROW = 13, 7
# Squares are never larger than this many pixels on the screens the tests use.
LARGEST_SQUARE = 96
# The first container window docks at the foot of the right column (165 wide): under the
# 119-pixel "Abilities" and 107-pixel "People" windows of a first run, and the 90-pixel pet and
# 208-pixel "Battle" windows, which do not fit into the left column of this window's height. Its
# slots are 34-pixel squares from (16, 30), 40 apart, three to a row.
CONTAINER_LEFT, CONTAINER_TOP, SLOT_LEFT, SLOT_TOP, SLOT, SLOT_STEP = 165, 119 + 107 + 90 + 208, 16, 30, 34, 40
# The context menu stands at the pointer, 150 pixels wide; a row is 20 pixels high below a
# 3-pixel edge; the middle of the first row.
MENU_WIDTH, MENU_ROW = 150, 23
# The pointer's picture is never wider than this.
CURSOR = 40
FIRST_MENU_ROW = (40, 3 + 10)
# How far, in x and in y, a trader may stand for his menu to offer "Talk with".
TALK_REACH = 7


class GameView:
    """Where the squares of the game view lie on the screen. It is found by looking at points
    (Ctrl+click) and reading which square each look asked the server about, so that the test
    follows whatever layout the game screen has: squares are s pixels wide and high, and a point
    (x, y) lies on the square (floor((x - left) / s), floor((y - top) / s)) of the view, whose
    column 13 and row 7 hold the player."""

    def __init__(self, server, keyboard, window, player):
        self.server, self.keyboard = server, keyboard
        x, y, width, height = window
        start = (x + width // 2, y + height // 3)
        column = lambda px: self.look_at(px, start[1])[0]
        row = lambda py: self.look_at(start[0], py)[1]
        first = column(start[0])
        # The first pixel of the next column, and of a column a few further on.
        right = self._first_pixel(column, start[0], start[0] + LARGEST_SQUARE, first + 1)
        further = column(right + 4 * LARGEST_SQUARE // 3)
        later = self._first_pixel(column, right, right + 4 * LARGEST_SQUARE // 3, further)
        self.square, rest = divmod(later - right, further - first - 1)
        assert rest == 0 and self.square > 0, "squares of one size"
        self.left = right - (first + 1 - player[0] + PLAYER_COLUMN) * self.square
        top_row = row(start[1])
        below = self._first_pixel(row, start[1], start[1] + self.square, top_row + 1)
        self.top = below - (top_row + 1 - player[1] + PLAYER_ROW) * self.square

    def look_at(self, x, y):
        """(x, y) of the place a Ctrl+click at the point looks at."""
        before = len(self.server.game_requests(LOOK))
        self.keyboard.modified_click("ctrl", x, y)
        looks = e2e.wait_for(lambda: (lambda r: r if len(r) > before else None)(self.server.game_requests(LOOK)),
                             what=f"a look at ({x}, {y})")
        assert len(looks) == before + 1, "one look for one click"
        fields = looks[-1]["fields"]
        return fields["x"], fields["y"]

    @staticmethod
    def _first_pixel(index, low, high, wanted):
        """The first pixel in (low, high] whose index is wanted, the index growing with the pixel."""
        assert index(high) >= wanted, "the search reaches the square"
        while high - low > 1:
            middle = (low + high) // 2
            if index(middle) >= wanted:
                high = middle
            else:
                low = middle
        return high

    def point(self, square, player):
        """The middle of a square on the screen while the player stands (not walking) there."""
        return (self.left + (square[0] - player[0] + PLAYER_COLUMN) * self.square + self.square // 2,
                self.top + (square[1] - player[1] + PLAYER_ROW) * self.square + self.square // 2)


class WalkingAndActingTest(unittest.TestCase):
    def setUp(self):
        self.stack = self.enterContext(login_screen.login_screen())
        self.server, self.display, self.keyboard, self.form = self.stack
        login_screen.enter_still_world(self.server, self.display, self.keyboard, self.form)

    def state(self):
        return self.server.control("game/world_state")

    def player(self):
        return self.state()["player"]

    def still(self):
        return e2e.player_still(self.server)

    def steady(self, rectangle):
        return self.display.steady_region(rectangle)

    def steps_since(self, count):
        """The directions of the steps logged after the first `count` ones."""
        return [r["opcode"] - 3 for r in self.server.control("game/log")["requests"]
                if r["opcode"] in STEP_OPCODES][count:]

    def test_keys_clicks_menus_and_drags(self):
        server, keyboard = self.server, self.keyboard
        start = self.still()
        view = GameView(server, keyboard, self.form.window, start)

        # A key tapped while the player still takes a step is lost, as a player's would be.
        keyboard.key("Right")
        e2e.wait_for(lambda: self.player()[:2] == [start[0] + 1, start[1]], what="a step east")
        self.still()
        keyboard.key("KP_Up")
        e2e.wait_for(lambda: self.player()[:2] == [start[0] + 1, start[1] - 1], what="a keypad step north")

        # Held together the two keys walk south-west, step after step. Whatever the client sent
        # the server took: the player stands where the steps lead.
        stepped = self.still()
        logged = len(self.steps_since(0))
        keyboard.hold("Down", "Left")
        try:
            e2e.wait_for(lambda: self.steps_since(logged).count(SOUTH_WEST) >= 2, what="two steps south-west")
        finally:
            keyboard.release("Down", "Left")
        here = self.still()
        steps = self.steps_since(logged)
        self.assertEqual(here[:2], [stepped[0] + sum(STEPS[d][0] for d in steps),
                                    stepped[1] + sum(STEPS[d][1] for d in steps)])

        target = [here[0] + 4, here[1] - 2, here[2]]
        keyboard.click(*view.point(target, here))
        walk = e2e.wait_for(lambda: [r["fields"] for r in server.game_requests(WALK_PATH) if r["fields"]["steps"]],
                            what="the path walk request")
        self.assertEqual([walk[0]["x"], walk[0]["y"], walk[0]["z"]], target)
        e2e.wait_for(lambda: self.player() == target, what="the walk to the clicked square")
        here = self.still()
        self.assertEqual(here, target)

        chest = self.state()["chest"]
        self.assertEqual(list(view.look_at(*view.point(chest, here))), chest[:2])
        self.assertEqual(self.player(), here, "a Ctrl+click does not walk")

        # Ctrl asks for the menu; its one row opens the chest. The row is clicked once the menu
        # shows: a click that reached the client before the menu would go to the map.
        menu = view.point(chest, here)
        row = (menu[0] + FIRST_MENU_ROW[0], menu[1] + FIRST_MENU_ROW[1])
        # The picture there once the pointer rests on the chest, right of where the pointer's own
        # picture may lie.
        menu_row = (menu[0] + CURSOR, menu[1], MENU_WIDTH - CURSOR, MENU_ROW)
        keyboard.move(*menu)
        under_menu = self.steady(menu_row)
        keyboard.modified_click("ctrl", *menu, button=3)
        e2e.wait_for(lambda: self.display.region(*menu_row) != under_menu, what="the context menu")
        keyboard.click(*row)
        e2e.wait_for(lambda: self.state()["chest_window"] is not None, what="the chest to open")
        window = self.state()["chest_window"]
        used = server.game_requests(USE)[0]["fields"]
        self.assertEqual([used["x"], used["y"], used["z"]], chest)
        self.assertEqual(self.player(), here, "the click on the menu row does not walk")

        # A plain right click attacks a monster and opens a trader's menu, whose first row speaks to him.
        creatures = {c["name"]: c for c in self.state()["creatures"]}
        keyboard.right_click(*view.point(creatures["Rat"]["position"], here))
        e2e.wait_for(lambda: self.state()["attack"] == creatures["Rat"]["id"], what="the attack on the rat")
        ferryman = view.point(creatures["Tobin the Ferryman"]["position"], here)
        keyboard.move(*ferryman)
        menu_row = (ferryman[0] + CURSOR, ferryman[1], MENU_WIDTH - CURSOR, MENU_ROW)
        under_menu = self.steady(menu_row)
        keyboard.right_click(*ferryman)
        e2e.wait_for(lambda: self.display.region(*menu_row) != under_menu, what="the ferryman's menu")
        keyboard.click(ferryman[0] + FIRST_MENU_ROW[0], ferryman[1] + FIRST_MENU_ROW[1])
        greeting = e2e.wait_for(lambda: server.game_requests(TALK), what="the greeting")
        # "Talk with" heads the menu only within talking reach; further away "Trade" does, itself a greeting.
        near = all(abs(a - b) <= TALK_REACH for a, b in zip(self.player()[:2],
                                                              creatures["Tobin the Ferryman"]["position"][:2]))
        self.assertEqual((greeting[0]["fields"]["channel"], greeting[0]["fields"]["text"]),
                         ("Main", "hi") if near else ("NPC", "trade"))
        self.assertEqual(self.state()["attack"], creatures["Rat"]["id"], "the ferryman is not attacked")

        x, y, width, _ = self.form.window
        slots = [(x + width - CONTAINER_LEFT + SLOT_LEFT + SLOT_STEP * i + SLOT // 2,
                  y + CONTAINER_TOP + SLOT_TOP + SLOT // 2) for i in range(3)]
        e2e.wait_for(lambda: view.look_at(*slots[0]) == (CONTAINER_X, window), what="the chest's first slot")

        def tiles():
            return self.state()["tiles"]

        coins = next([int(c) for c in square.split(",")] for square, items in tiles().items() if [COINS, 7] in items)
        sword = next([int(c) for c in square.split(",")] for square, items in tiles().items() if SWORD in items)
        keyboard.drag(view.point(coins, here), slots[0], modifier="ctrl")
        e2e.wait_for(lambda: self.state()["chest_items"][0] == [COINS, 32], what="the coins in the chest")
        keyboard.drag(slots[0], view.point(coins, here), modifier="shift")
        e2e.wait_for(lambda: self.state()["chest_items"][0] == [COINS, 31], what="one coin back out")
        self.assertIn([COINS, 1], tiles()[",".join(map(str, coins))])
        # The window's first row is all it shows; the chest takes the sword after its things.
        keyboard.drag(view.point(sword, here), slots[2])
        e2e.wait_for(lambda: self.state()["chest_items"][3:] == [SWORD], what="the sword in the chest")
        moves = [(m["fields"]["count"], m["fields"]["to_x"] == CONTAINER_X) for m in server.game_requests(MOVE)]
        self.assertEqual(moves, [(7, True), (1, False), (1, True)])


if __name__ == "__main__":
    unittest.main()
