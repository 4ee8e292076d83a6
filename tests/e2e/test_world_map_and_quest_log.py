"""The world map and the quest log in the real client against the development server's demo
world. "Map" in the Minimap window opens the world map, which shows the explored ground around
the player's cross and closes again; Ctrl+Q opens the quest log, which asks the server for the
quests and shows the first quest under way with the small map at its quest marker."""

import unittest

import login_screen
import talvrin_e2e as e2e

QUEST_LOG, AREAS = 40, 85
# On a first run the minimap is the first window of the left column, 165 by 175 at the window's
# top left corner; its "Map" button, 63 by 18, lies 94 pixels in and 36 above its bottom.
MINIMAP_MAP_BUTTON = (94 + 63 // 2, 175 - 36 + 9)
WALKABLE = (101, 158, 15)
WATER = (20, 56, 96)
WHITE = (255, 255, 255)


def world_map_size(width, height):
    if width >= 1600 and height >= 1000:
        return 1100, 750
    if width >= 1280 and height >= 720:
        return 1000, 700
    return 800, 500


class WorldMapAndQuestLogTest(unittest.TestCase):
    def setUp(self):
        self.stack = self.enterContext(login_screen.login_screen())
        self.server, self.display, self.keyboard, self.form = self.stack
        login_screen.enter_still_world(self.server, self.display, self.keyboard, self.form)
        e2e.player_still(self.server)
        self.origin = self.form.window[:2]

    def grid(self, left, top, width, height, step=6):
        x, y = self.origin
        return [(x + left + dx, y + top + dy) for dx in range(0, width, step) for dy in range(0, height, step)]

    def test_map_button_opens_the_world_map_over_the_explored_ground(self):
        x, y, width, height = self.form.window
        w, h = world_map_size(width, height)
        left, top = (width - w) // 2, (height - h) // 2
        map_left, map_top, map_width, map_height = left + 10, top + 31, w - 250, h - 116
        cross = (x + map_left + map_width // 2, y + map_top + map_height // 2 - 1)
        around = self.grid(map_left + map_width // 2 - 30, map_top + map_height // 2 - 30, 60, 60)

        self.keyboard.press_button(self.display, x + MINIMAP_MAP_BUTTON[0], y + MINIMAP_MAP_BUTTON[1])
        e2e.wait_for(lambda: self.display.pixel(*cross) == WHITE, what="the player's cross on the world map")
        shown = e2e.wait_for(lambda: [p for p in self.display.pixels(around) if p == WALKABLE] or None,
                             what="the explored ground around the player on the world map")
        self.assertGreater(len(shown), len(around) // 4)

        # "Close" at the window's bottom right.
        self.keyboard.press_button(self.display, x + left + w - 131 + 60, y + top + h - 35 + 12)
        e2e.wait_for(lambda: sum(p == WALKABLE for p in self.display.pixels(around)) < len(around) // 10,
                     what="the world map closing")

    def test_quest_log_asks_for_the_quests_and_shows_the_placed_quest_on_its_map(self):
        x, y, width, height = self.form.window
        left, top = width // 2 - 400, height // 2 - 320
        small_map = self.grid(left + 480 + 10, top + 275 + 10, 280, 250, step=10)
        before = self.display.pixels(small_map)

        self.keyboard.key("ctrl+q")
        e2e.wait_for(lambda: self.server.game_requests(QUEST_LOG), what="the quest log request")
        # The first quest under way has a quest marker by the pond: the small map shows the ground
        # around it, asked of the server like any map's.
        e2e.wait_for(lambda: sum(p in (WALKABLE, WATER) for p in self.display.pixels(small_map)) > len(small_map) // 4,
                     what="the explored ground on the quest log's map")
        self.assertNotEqual(before, self.display.pixels(small_map))
        self.assertTrue(self.server.game_requests(AREAS))


if __name__ == "__main__":
    unittest.main()
