"""The demo world drawn by the real client: after entering the game the map view shows the
meadow's grass and the pond's water in the colours of their art, night, sent by the server, makes
the same view darker, and the creatures carry health bars in the colour of their health above their
squares, and every creature on screen is drawn on its square. The checks count colours over the
window or compare bars and squares with each other, so that small changes of the art or the layout
do not matter."""

import unittest

import login_screen
import talvrin_e2e as e2e

WORLD_LIGHT = 19
NIGHT = 90
# The health bars' colours (the classic scheme): full health, and half of it.
FULL_HEALTH = (220, 200, 70)
HALF_HEALTH = (220, 100, 35)
# Bars are 28 pixels long when full; a half-full one shows 14 of them.
FULL_BAR = 28
HALF_BAR = 14


def is_grass(pixel):
    red, green, blue = pixel
    return green > red + 25 and green > blue + 25


def is_water(pixel):
    red, green, blue = pixel
    return blue > red + 50 and blue > green + 15


def near(pixel, colour):
    # A faint near-black flicker lies over a bar's fill.
    return all(abs(a - b) <= 12 for a, b in zip(pixel, colour))


def is_black(pixel):
    return sum(pixel) < 40


def bars(rows, colour, shortest=10):
    """The health bars of a colour in rows of pixels: runs of at least `shortest` pixels of it,
    two rows high, with the bar's black frame above and below; as (left, top, length)."""
    found = []
    for y in range(1, len(rows) - 2):
        row, x = rows[y], 0
        while x < len(row):
            if not near(row[x], colour):
                x += 1
                continue
            start = x
            while x < len(row) and near(row[x], colour):
                x += 1
            if x - start >= shortest and all(near(rows[y + 1][i], colour) for i in range(start, x)) \
                    and is_black(rows[y - 1][start]) and is_black(rows[y + 2][start]):
                found.append((start, y, x - start))
    return found


def creature_bars(rows, colour, full_length):
    """The bars drawn over the map's creatures: the battle list's rows carry bars of the same
    colours, but as long as the list is wide."""
    return [bar for bar in bars(rows, colour) if abs(bar[2] - full_length) <= 1]


def differing(rows, first, second, size):
    """How many pixels of two squares' insides (3 pixels in from each edge, so that a square a
    pixel or two off its place still shows only itself) differ clearly."""
    inset = 3
    count = 0
    for j in range(inset, size - inset):
        for i in range(inset, size - inset):
            a = rows[first[1] + j][first[0] + i]
            b = rows[second[1] + j][second[0] + i]
            count += max(abs(p - q) for p, q in zip(a, b)) > 40
    return count


def bare_squares(state, near):
    """Squares near a square that hold the same ground as it and nothing else, with no creature
    and no item on the squares around them; nearest first."""
    tiles, z = state["tiles"], near[2]
    taken = {tuple(c["position"][:2]) for c in state["creatures"]}

    def content(x, y):
        return tiles.get(f"{x},{y},{z}")

    ground = (content(near[0], near[1]) or [None])[0]
    found = []
    for dy in range(-3, 4):
        for dx in range(-4, 5):
            x, y = near[0] + dx, near[1] + dy
            here = content(x, y)
            if (dx, dy) == (0, 0) or (here[0] if here else None) != ground:
                continue
            around = [(x + i, y + j) for i in (-1, 0, 1) for j in (-1, 0, 1)]
            if any(square in taken or (content(*square) or [None])[1:] for square in around):
                continue
            found.append((abs(dx) + abs(dy), x, y))
    return [(x, y) for _, x, y in sorted(found)]


def enter_world(server, display, keyboard, form, **world):
    """Enters the demo world; its state once the character is in it."""
    server.control("game/world", dict({"open": True, "roam": False, "animations": False, "light": 0}, **world))
    login_screen.enter_from_character_list(server, display, keyboard, form)
    return e2e.wait_for(lambda: (lambda s: s if s.get("entered") else None)(server.control("game/world_state")),
                        what="the world entry")


class WorldViewTest(unittest.TestCase):
    def test_the_meadow_and_the_pond_are_drawn_and_night_darkens_them(self):
        with login_screen.login_screen() as (server, display, keyboard, form):
            enter_world(server, display, keyboard, form)
            x, y, width, height = form.window
            samples = [(px, py) for px in range(x + 4, x + width - 4, 12) for py in range(y + 4, y + height - 4, 12)]

            def view():
                return display.pixels(samples)

            # The world fades in over its first 750 ms; then the meadow fills much of the window
            # (the side columns and the chat panel take the rest).
            e2e.wait_for(lambda: sum(map(is_grass, view())) > len(samples) // 8, what="the meadow")
            day = display.wait_for_steady(samples, "the end of the fade")
            self.assertGreater(sum(map(is_grass, day)), len(day) // 8, "the meadow")
            self.assertGreater(sum(map(is_water, day)), 20, "the pond")

            server.control("game/send", {"frames": [bytes([WORLD_LIGHT, NIGHT, 0]).hex()]})
            brightness = lambda pixels: sum(sum(p) for p in pixels)
            e2e.wait_for(lambda: brightness(view()) < brightness(day) * 0.7, what="night darker than day")

    def test_creatures_carry_health_bars_above_their_squares(self):
        with login_screen.login_screen() as (server, display, keyboard, form):
            state = enter_world(server, display, keyboard, form)
            x, y, width, height = form.window
            player = state["player"]
            wolf = next(c["position"] for c in state["creatures"] if c["name"] == "Wolf")
            dx, dy = wolf[0] - player[0], wolf[1] - player[1]

            def hurt_bars():
                return creature_bars(display.region(x, y, width, height), HALF_HEALTH, HALF_BAR) or None

            # The wolf is hurt: one bar shows half health's colour, half as long as a full bar.
            hurt = e2e.wait_for(hurt_bars, what="the wolf's health bar")
            self.assertEqual(len(hurt), 1, hurt)
            left, top, length = hurt[0]
            self.assertLessEqual(abs(length - HALF_BAR), 1, hurt)
            # The player's own bar is full; the wolf's lies as many squares away from it as the
            # wolf stands from the player, in squares of one size.
            full = creature_bars(display.region(x, y, width, height), FULL_HEALTH, FULL_BAR)
            self.assertTrue(any(abs(length - FULL_BAR) <= 1 for _, _, length in full), full)
            def squares_apart(bar):
                """How many pixels a square is, when the bar lies (dx, dy) squares from the wolf's."""
                across = left - bar[0]
                if dx == 0 or across % dx != 0:
                    return None
                size = across // dx
                return size if top - bar[1] == size * dy else None

            sizes = [squares_apart(bar) for bar in full]
            self.assertTrue(any(size and 8 <= size <= 64 for size in sizes),
                            f"the wolf's bar {hurt[0]} lies {dx}, {dy} squares from none of the full bars {full}")

    def test_every_creature_on_screen_is_drawn_on_its_square(self):
        with login_screen.login_screen() as (server, display, keyboard, form):
            state = enter_world(server, display, keyboard, form)
            x, y, width, height = form.window
            samples = [(px, py) for px in range(x + 4, x + width - 4, 12) for py in range(y + 4, y + height - 4, 12)]
            e2e.wait_for(lambda: sum(map(is_grass, display.pixels(samples))) > len(samples) // 8, what="the meadow")
            display.wait_for_steady(samples, "the end of the fade")
            rows = display.region(x, y, width, height)

            # The square size and the wolf's square from its bar (the only half-full one) and the
            # player's: a bar's fill starts a quarter square less 13 pixels right of its square's
            # left edge, and a quarter square and 3 pixels above its top.
            player = state["player"]
            wolf = next(c["position"] for c in state["creatures"] if c["name"] == "Wolf")
            (left, top, _), = creature_bars(rows, HALF_HEALTH, HALF_BAR)
            dx, dy = wolf[0] - player[0], wolf[1] - player[1]
            sizes = {(left - bar[0]) // dx for bar in creature_bars(rows, FULL_HEALTH, FULL_BAR)
                     if (left - bar[0]) % dx == 0 and top - bar[1] == (left - bar[0]) // dx * dy}
            sizes = [size for size in sizes if 8 <= size <= 64]
            self.assertEqual(len(sizes), 1, sizes)
            size = sizes[0]
            origin = (left - size // 4 + 13 - wolf[0] * size, top + size // 4 + 3 - wolf[1] * size)

            def corner(square):
                return origin[0] + square[0] * size, origin[1] + square[1] * size

            shown = 0
            for creature in state["creatures"]:
                position = creature["position"]
                cx, cy = corner(position)
                if position[2] != player[2] or cx < 0 or cy < 0 or cx + size > width or cy + size > height:
                    continue
                shown += 1
                bare = bare_squares(state, position)
                self.assertGreaterEqual(len(bare), 2, creature["name"])
                ground, other = corner(bare[0]), corner(bare[1])
                # Bare ground looks the same on every such square; the creature's square does not.
                self.assertLess(differing(rows, ground, other, size), size * size // 50,
                                f"two bare squares near {creature['name']} differ")
                self.assertGreater(differing(rows, (cx, cy), ground, size), size * size // 12,
                                   f"{creature['name']} is not drawn on its square")
            self.assertGreaterEqual(shown, 4)


if __name__ == "__main__":
    unittest.main()
