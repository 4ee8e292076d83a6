"""While a server floods the client with valid messages, the window keeps drawing: the work on
what arrives is spread over frames, so that no frame waits long for the flood. Measured from the
outside: the client sets its caption, with the frame rate, on its first frame after each second,
so the longest time between two caption updates bounds the longest time between two frames (to
about a second); the captions' frame rates are reported with a failure. The client draws with its
default renderer, SDL's OpenGL one under Xvfb (Mesa's llvmpipe), as most players' clients do. Four
floods: channels newly opened, each given a line; chat lines full of colour codes; a burst of far
more new creatures than the client keeps; and a crowd of them walking to and fro."""

import re
import struct
import time
import unittest

import login_screen
import talvrin_e2e as e2e
import test_server_flood as floods

CHAT_LINE_KINDS = (floods.TALK, floods.PLAIN)
# Each pass within what one request to the development server may carry.
COLOURED_LINES = 600
# A colour code: the byte 1, then red, green, blue and alpha.
COLOURS = [bytes([1, 255, 40 * n % 256, 90, 255]).decode("latin-1") for n in range(7)]
BURST = 8000
BURST_FIRST_ID = 0x40000000
# The walking crowd: more creatures than the client keeps, each stepping ten times in a pass that is
# sent in about a second, a piece every WALK_PIECE_MS.
WALKERS = 1000
WALKERS_FIRST_ID = 0x50000000
STEPS_PER_PASS = 10
WALK_PIECE_MS = 50
# How long the frames are watched once the flood is under way.
WATCH_SECONDS = 6
# A frame at least every this many milliseconds, caption to caption: a second of measurement plus
# room for the sanitizer build on a loaded two-core machine, whose frames under a crowd take most
# of a second. A client that works through a flood before it draws again stalls for many seconds.
LONGEST_GAP_MS = 4000


def coloured_flood():
    lines = []
    for number in range(COLOURED_LINES):
        text = "".join(f"{COLOURS[(number + n) % len(COLOURS)]}word{n} " for n in range(40))
        lines.append(bytes.fromhex(e2e.chat_line(f"Painter {number % 50}", "Main",
                                                 CHAT_LINE_KINDS[number % 2], text)))
    return floods.frames_of(lines)


def creature_record(creature_id, x, y, name):
    record = struct.pack("<BHHBII", floods.CREATURE, x, y, floods.GROUND_FLOOR, floods.MONSTER_FLAG, creature_id)
    return record + e2e.server_string(name) + struct.pack("<IIBHB", 50, 100, floods.WEST, 180, 0) + \
        struct.pack("<HHH6BB", floods.RAT_LOOK, 0, 0, 0, 0, 0, 0, 0, 0, 0)


def creature_burst():
    """New creatures all over the view, each sent whole, far more than the map keeps."""
    left, top, width, height = floods.CROWD_AREA
    return floods.frames_of(creature_record(BURST_FIRST_ID + number, left + number % width,
                                            top + (number // width) % height, f"Mouse {number}")
                            for number in range(BURST))


def walking_crowd():
    """The crowd comes into view, then every one of them steps east and back, again and again."""
    left, top, width, height = floods.CROWD_AREA
    messages = [creature_record(WALKERS_FIRST_ID + number, left + number % width, top + (number // width) % height,
                                f"Walker {number}") for number in range(WALKERS)]
    for step in range(STEPS_PER_PASS):
        direction = floods.EAST if step % 2 == 0 else floods.WEST
        messages += [struct.pack("<BIB", floods.CREATURE_STEP, WALKERS_FIRST_ID + number, direction)
                     for number in range(WALKERS)]
    return floods.frames_of(messages)


class FloodFrameGapTest(unittest.TestCase):
    def watch_frames_during(self, frames, chunk=floods.PIECE, delay_ms=1):
        """Floods the client in the world with the frames and watches its caption; the times of the
        caption's updates and the frame rates it showed."""
        with e2e.dev_server() as server, e2e.virtual_display() as (display, x11), \
                e2e.client_run(display.name, extra_settings=login_screen.SETTINGS, service=server.url):
            login_screen.enter_game(display, x11, server)
            window = x11.wait_for_window(r"^Talvrin Online \(Aldric\)")
            server.control("game/send", {"frames": frames, "chunk": chunk, "delay_ms": delay_ms,
                                         "repeat": floods.REPEAT})
            under_way = min(floods.UNDER_WAY, len("".join(frames)) // 2)
            e2e.wait_for(lambda: server.control("game/status")["connections"][0]["bytes_sent"] >= under_way,
                         what="the flood under way")
            titles = []
            times = x11.title_updates(window, WATCH_SECONDS, lambda: titles.append(x11.title(window)))
            rates = [int(found.group(1)) for found in map(re.compile(r"\[FPS: (\d+)\]").search, titles) if found]
            return times, rates

    def check(self, frames, **pace):
        times, rates = self.watch_frames_during(frames, **pace)
        self.assertGreaterEqual(len(times), 2, "the caption was not updated while the flood ran")
        gaps = [later - earlier for earlier, later in zip(times, times[1:])]
        self.assertLess(max(gaps), LONGEST_GAP_MS, f"caption updates {gaps} ms apart, frame rates {rates}")

    def test_newly_opened_channels(self):
        self.check(floods.channel_flood())

    def test_colour_coded_texts(self):
        self.check(coloured_flood())

    def test_a_burst_of_new_creatures(self):
        self.check(creature_burst())

    def test_a_walking_crowd(self):
        # Paced as a server sends steps: a pass a second, so each walker steps about ten times a second.
        frames = walking_crowd()
        piece = len("".join(frames)) // 2 * WALK_PIECE_MS // 1000
        self.check(frames, chunk=piece, delay_ms=WALK_PIECE_MS)


if __name__ == "__main__":
    unittest.main()
