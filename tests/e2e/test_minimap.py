"""The minimap side window in the real client against the development server's demo world: the
client asks for the areas around the player, and after a few steps the minimap shows the
explored ground around the player's cross; a left click on a square of walkable ground walks the
player there. What the client asked for and where the player went is read from the server."""

import unittest

import login_screen
import talvrin_e2e as e2e

WALK_PATH, AREAS = 26, 85
# On a first run the minimap is the first window of the left column, 165 by 175 at the window's
# top left corner; its map lies at (8, 26), 16 narrower and 69 lower than the window.
MAP_LEFT, MAP_TOP, MAP_WIDTH, MAP_HEIGHT = 8, 26, 165 - 16, 175 - 69
# Two pixels a square at the starting zoom; the square the player stands on starts at these
# offsets into the map (the map's half size over the zoom, in whole squares).
ZOOM = 2
PLAYER_LEFT = (MAP_WIDTH // 2 // ZOOM) * ZOOM
PLAYER_TOP = int(MAP_HEIGHT // 2 / ZOOM) * ZOOM
WALKABLE = (101, 158, 15)
WHITE = (255, 255, 255)
# Squares the click may walk to, nearest first: the first one that shows walkable ground.
TARGETS = [(3, 2), (3, -2), (-3, 2), (-3, -2), (4, 0), (-4, 0), (0, 3), (0, -3), (2, 2), (-2, -2)]


class MinimapTest(unittest.TestCase):
    def setUp(self):
        self.stack = self.enterContext(login_screen.login_screen())
        self.server, self.display, self.keyboard, self.form = self.stack
        login_screen.enter_still_world(self.server, self.display, self.keyboard, self.form)

    def state(self):
        return self.server.control("game/world_state")

    def still(self):
        return e2e.player_still(self.server)

    def square_pixel(self, dx, dy):
        """The screen pixel a click on the square (dx, dy) from the player takes, which also
        shows that square."""
        x, y = self.form.window[:2]
        return (x + MAP_LEFT + PLAYER_LEFT + ZOOM * dx + 1, y + MAP_TOP + PLAYER_TOP + ZOOM * dy + 1)

    def cross(self):
        """The pixel of the player's cross one row above the map's middle."""
        x, y = self.form.window[:2]
        return (x + MAP_LEFT + MAP_WIDTH // 2, y + MAP_TOP + MAP_HEIGHT // 2 - 1)

    def test_explored_ground_shows_and_a_click_walks_there(self):
        server, keyboard, display = self.server, self.keyboard, self.display
        start = self.still()
        requested = e2e.wait_for(lambda: [a for r in server.game_requests(AREAS) for a in r["fields"]["areas"]],
                                 what="the minimap's area requests")
        self.assertIn({"x": start[0] // 128, "y": start[1] // 128, "floor": start[2]}, requested)

        for _ in range(2):
            before = self.state()["player"]
            keyboard.key("Right")
            e2e.wait_for(lambda: self.state()["player"][:2] == [before[0] + 1, before[1]], what="a step east")
            self.still()
        here = self.still()

        # The map follows the player: the cross at its middle over the explored ground.
        e2e.wait_for(lambda: display.pixel(*self.cross()) == WHITE, what="the player's cross on the minimap")
        e2e.wait_for(lambda: sum(display.pixel(*self.square_pixel(dx, dy)) == WALKABLE
                                 for dx, dy in TARGETS) >= 3,
                     what="walkable ground around the player on the minimap")

        target = next((dx, dy) for dx, dy in TARGETS if display.pixel(*self.square_pixel(dx, dy)) == WALKABLE)
        expected = [here[0] + target[0], here[1] + target[1], here[2]]
        walks = len(server.game_requests(WALK_PATH))
        keyboard.click(*self.square_pixel(*target))
        # A click first stops any walk with a request of no steps; the path follows.
        walk = e2e.wait_for(lambda: [r for r in server.game_requests(WALK_PATH)[walks:] if r["fields"]["steps"]],
                            what="the walk request")
        fields = walk[0]["fields"]
        self.assertEqual([fields["x"], fields["y"], fields["z"]], expected)
        e2e.wait_for(lambda: self.state()["player"] == expected, what="the walk to the clicked square")
        self.assertEqual(self.still(), expected)


if __name__ == "__main__":
    unittest.main()
