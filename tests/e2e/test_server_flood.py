"""A server that floods the client with valid messages (channels opened and chat lines, faster than
they can be shown, for longer than any wait here) leaves it drawing frames and ending on SIGTERM
while the flood still runs: it sends its logout and exits cleanly."""

import signal
import unittest

import login_screen
import talvrin_e2e as e2e

LOGOUT = 19
CHAT_LINE = 4
CHANNEL_OPENED = 11
PLAIN = 4
SERVER_CHANNEL = 2
# One pass of the flood: this many channels, each opened and given a line; far more than the chat
# keeps, so every pass opens them anew.
CHANNELS = 1500
# Paced pieces, repeated until the client goes: the flood outlasts every wait of the test.
PIECE = 65536
REPEAT = 100000
# Sent before the flood counts as under way: more than the client queues and the sockets buffer.
UNDER_WAY = 8 * 1024 * 1024


def flood_frames():
    """Frames (hex payloads) of one pass, each under a frame's size."""
    frames, payload = [], b""
    for number in range(CHANNELS):
        name = f"Flood {number}"
        message = (bytes([CHANNEL_OPENED, SERVER_CHANNEL]) + e2e.server_string(name) + bytes([CHAT_LINE]) +
                   e2e.server_string("Herald") + e2e.server_string(name) + bytes([PLAIN]) + e2e.server_string("x" * 60))
        if len(payload) + len(message) > 60000:
            frames.append(payload.hex())
            payload = b""
        payload += message
    frames.append(payload.hex())
    return frames


class ServerFloodTest(unittest.TestCase):
    def test_the_client_keeps_drawing_and_ends_on_sigterm_during_a_flood(self):
        with e2e.dev_server() as server, e2e.virtual_display() as (display, x11), \
                e2e.client_run(display.name, extra_settings=login_screen.SETTINGS, service=server.url) as run:
            login_screen.enter_game(display, x11, server)

            server.control("game/send", {"frames": flood_frames(), "chunk": PIECE, "delay_ms": 1,
                                         "repeat": REPEAT})

            def sent():
                return server.control("game/status")["connections"][0]["bytes_sent"]

            e2e.wait_for(lambda: sent() >= UNDER_WAY, what="the flood under way")
            # Frames go on being drawn: the tabs come and go and the world moves. A frame that
            # never ends would leave the picture as it is.
            geometry = x11.geometry(x11.wait_for_window(r"^Talvrin Online \(Aldric\)"))
            before = display.region(*geometry)
            e2e.wait_for(lambda: display.region(*geometry) != before, what="frames drawn during the flood")

            run.process.send_signal(signal.SIGTERM)
            status, _, err = run.finish()
            self.assertEqual(status, 0, err[-3000:])
            self.assertTrue(server.game_requests(LOGOUT), "the logout reached the server")
            self.assertLess(sent(), len("".join(flood_frames())) // 2 * REPEAT, "the flood was still running")


if __name__ == "__main__":
    unittest.main()
