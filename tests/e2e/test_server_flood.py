"""A server that floods the client with valid messages, faster than they can be shown and for
longer than any wait here, leaves it drawing frames and ending on SIGTERM while the flood still
runs: it sends its logout and exits cleanly. Three floods: channels opened and given a line each;
chat lines from many speakers in a few channels; and a crowd of creatures in view, each with its
name and health bar, stepping to and fro and speaking."""

import signal
import struct
import time
import unittest

import login_screen
import talvrin_e2e as e2e

LOGOUT = 19
CHAT_LINE = 4
CHANNEL_OPENED = 11
TALK, PLAIN = 1, 4
SERVER_CHANNEL = 2
# One pass of the channel flood: this many channels, each opened and given a line; far more than
# the chat keeps, so every pass opens them anew.
CHANNELS = 1500
# One pass of the chat flood: this many lines, spread over speakers and channels.
LINES = 3000
SPEAKERS = 400
CHAT_CHANNELS = ["Main", "World", "Trade"]
# The crowd: creatures on the squares around the player of the demo world (who stands at 122, 115
# on floor 7, with the view from 108, 107), each sent whole, stepping east and back, and speaking.
CROWD = 400
CROWD_FIRST_ID = 0x30000000
PLAYER_SQUARE = (122, 115)
CROWD_AREA = (109, 108, 28, 16)
GROUND_FLOOR = 7
CREATURE, CREATURE_STEP = 6, 8
MONSTER_FLAG = 0x80
RAT_LOOK = 13186
EAST, WEST = 4, 2
# Paced pieces, repeated until the client goes: the flood outlasts every wait of the test.
PIECE = 65536
REPEAT = 100000
# Sent before the flood counts as under way: more than the client queues and the sockets buffer.
UNDER_WAY = 8 * 1024 * 1024
# The client answers a termination signal within a second on a quiet machine; this bound leaves
# room for the sanitizer build on a loaded one, and still fails a client that reads the flood to
# its end (it never ends) or works through what it has queued before it looks at the signal.
TERMINATION_SECONDS = 30


def frames_of(messages):
    """The messages packed into frames (hex payloads), each under a frame's size."""
    frames, payload = [], b""
    for message in messages:
        if len(payload) + len(message) > 60000:
            frames.append(payload.hex())
            payload = b""
        payload += message
    frames.append(payload.hex())
    return frames


def channel_flood():
    messages = []
    for number in range(CHANNELS):
        name = f"Flood {number}"
        messages.append(bytes([CHANNEL_OPENED, SERVER_CHANNEL]) + e2e.server_string(name) +
                        bytes.fromhex(e2e.chat_line("Herald", name, PLAIN, "x" * 60)))
    return frames_of(messages)


def chat_flood():
    return frames_of(bytes.fromhex(e2e.chat_line(f"Speaker {number % SPEAKERS}",
                                                 CHAT_CHANNELS[number % len(CHAT_CHANNELS)],
                                                 TALK if number % 2 else PLAIN,
                                                 f"line {number} " + "words " * 12))
                     for number in range(LINES))


def crowd_flood():
    left, top, width, height = CROWD_AREA
    squares = [(x, y) for y in range(top, top + height) for x in range(left, left + width)
               if (x, y) != PLAYER_SQUARE][:CROWD]
    messages = []
    for number, (x, y) in enumerate(squares):
        name = f"Rat {number}"
        record = struct.pack("<BHHBII", CREATURE, x, y, GROUND_FLOOR, MONSTER_FLAG, CROWD_FIRST_ID + number)
        record += e2e.server_string(name) + struct.pack("<IIBHB", 10 + number % 90, 100, WEST, 180, 0)
        record += struct.pack("<HHH6BB", RAT_LOOK, 0, 0, 0, 0, 0, 0, 0, 0, 0)
        messages.append(record)
    for direction in (EAST, WEST):
        for number in range(len(squares)):
            messages.append(struct.pack("<BIB", CREATURE_STEP, CROWD_FIRST_ID + number, direction))
            messages.append(bytes.fromhex(e2e.chat_line(f"Rat {number}", "Main", TALK, "squeak " * 8)))
    return frames_of(messages)


class ServerFloodTest(unittest.TestCase):
    def flood_then_terminate(self, frames):
        """Floods the client in the world with the frames, waits until frames are drawn during
        the flood, then sends SIGTERM; the seconds until the client ended."""
        with e2e.dev_server() as server, e2e.virtual_display() as (display, x11), \
                e2e.client_run(display.name, extra_settings=login_screen.SETTINGS, service=server.url) as run:
            login_screen.enter_game(display, x11, server)

            server.control("game/send", {"frames": frames, "chunk": PIECE, "delay_ms": 1, "repeat": REPEAT})

            def sent():
                return server.control("game/status")["connections"][0]["bytes_sent"]

            e2e.wait_for(lambda: sent() >= UNDER_WAY, what="the flood under way")
            # Frames go on being drawn: the tabs and lines come and go and the world moves. A
            # frame that never ends would leave the picture as it is.
            geometry = x11.geometry(x11.wait_for_window(r"^Talvrin Online \(Aldric\)"))
            before = display.region(*geometry)
            e2e.wait_for(lambda: display.region(*geometry) != before, what="frames drawn during the flood")

            signalled = time.monotonic()
            run.process.send_signal(signal.SIGTERM)
            status, _, err = run.finish()
            seconds = time.monotonic() - signalled
            self.assertEqual(status, 0, err[-3000:])
            # The server reads what the client sent between the pieces of its flood, so the logout
            # may be logged a moment after the client has ended.
            try:
                e2e.wait_for(lambda: server.game_requests(LOGOUT), timeout=10, what="the logout reached the server")
            except AssertionError as failure:
                requests = [request["name"] for request in server.game_requests(None)]
                raise AssertionError(f"{failure}; the server read {requests[-20:]}; it printed: "
                                     f"{server.errors()[-2000:]}; the client printed: {err[-2000:]}") from None
            self.assertLess(sent(), len("".join(frames)) // 2 * REPEAT, "the flood was still running")
            return seconds

    def test_the_client_keeps_drawing_and_ends_on_sigterm_during_a_channel_flood(self):
        self.assertLess(self.flood_then_terminate(channel_flood()), TERMINATION_SECONDS)

    def test_the_client_keeps_drawing_and_ends_on_sigterm_during_a_chat_flood(self):
        self.assertLess(self.flood_then_terminate(chat_flood()), TERMINATION_SECONDS)

    def test_the_client_keeps_drawing_and_ends_on_sigterm_among_a_crowd(self):
        self.assertLess(self.flood_then_terminate(crowd_flood()), TERMINATION_SECONDS)


if __name__ == "__main__":
    unittest.main()
