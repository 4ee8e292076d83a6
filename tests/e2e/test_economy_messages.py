"""The economy, house, hunting, bestiary, enchanting, screen effect, sell window and tile sprite
messages in the real client: the demo world's entry brings a kill task, the bestiary and a sparkle
over the chest; then the server sends one message of every kind, each read without ending the
session, and the probe after them is answered."""

import unittest

import login_screen
import talvrin_e2e as e2e

PROBE_REPLY = 25
PROBE_TOKEN = 0xEE
PROBE = "19eeffff"
# Probes of the server's own after the messages, answered while the session stays.
LATER_PROBES = 2


def u16(value):
    return value.to_bytes(2, "little").hex()


def u32(value):
    return value.to_bytes(4, "little").hex()


def text(value):
    return u16(len(value)) + value.encode("latin-1").hex()


# One frame of each message, as a server sends them.
MESSAGES = [
    # 47 market page: bank balance, one row of 3 gold coins.
    "2f01" + "8813000000000000" + u32(1) + u32(11) + "0201" + "00002040" + text("You") + "00" + u16(3105) + u32(3),
    # 48 market offers, 54 item choices.
    "30" + u32(1) + u32(21) + text("Ann") + text("sells") + "00004040" + u32(4),
    "36" + u16(1) + u16(3105) + text("gold coin"),
    # 41 house auction, 40 house management.
    "2901" + u16(1) + u32(77) + text("Hut") + text("Ann") + u32(100) + u32(3600) + u32(50),
    "28" + text("Meadow Hut") + u16(100) + u16(100) + "07" + "0205" + "01" + text("Bob") + "01" + "00" + "00",
    # 71 loot dialog, 65 kill task done, 45 summon list, 51 outfit window.
    "47" + text("Reward") + text("Well done") + "01" + u32(3105) + u16(50) + text("gold"),
    "41" + "00" + u16(1) + text("Rat") + text("Meadow pest") + u16(10) + u16(10),
    "2d" + "01" + text("Rat") + u16(20),
    "33" + "010000" + u32(4780) + "01" + u16(0) + "00" + "00",
    # 85 enchanting data, start, result, close.
    "5500" + "01" + u16(12473) + u32(40) + "01" + u16(3111) + "01" + u16(3105) + u16(1) + u16(2) + u16(3),
    "5501",
    "5502" + u16(3111) + "00" + u16(3111) + "00",
    "5503",
    # 80 bestiary kill counts of the rat, 82 pet shop.
    "5003" + u16(1) + "01" + "05",
    "52" + "01" + text("Cat") + text("A cat") + u16(13186) + "0000000000000000000000" + "01",
    # 77 a short text over the view, 83 the sell window and its list, 72 a sprite put and taken.
    "4d02" + u32(1500) + u32(0) + "01" + text("Welcome"),
    "5300" + u16(3111) + u32(250) + "6496",
    "5301" + u16(1) + u16(3111) + "00" + "01",
    "4800" + u16(100) + u16(100) + "07" + u16(3122) + "e803000000000000" + text(""),
    "4801" + u16(100) + u16(100) + "07" + u16(3122),
]


class EconomyMessagesTest(unittest.TestCase):
    def test_every_message_is_read_and_the_session_stays(self):
        with e2e.dev_server() as server, e2e.virtual_display() as (display, x11), \
                e2e.client_run(display.name, extra_settings=login_screen.SETTINGS, service=server.url) as run:
            server.control("game/world", {"open": True})
            login_screen.enter_game(display, x11, server)
            e2e.wait_for(lambda: len(server.game_requests(PROBE_REPLY)) >= 2,
                         what="the probes after the entry answered")

            server.control("game/send", {"frames": MESSAGES + [PROBE]})
            e2e.wait_for(lambda: any(r["fields"]["token"] == PROBE_TOKEN for r in server.game_requests(PROBE_REPLY)),
                         what="the probe after every message answered")
            answered = len(server.game_requests(PROBE_REPLY))
            e2e.wait_for(lambda: len(server.game_requests(PROBE_REPLY)) >= answered + LATER_PROBES,
                         what="the server's later probes answered")
            status = server.control("game/status")["connections"]
            self.assertEqual(len(status), 1)
            self.assertFalse(status[0]["closed"], "still connected")
            self.assertIsNone(run.process.poll())
            self.assertIsNotNone(x11.find(r"^Talvrin Online \(Aldric\)"))


if __name__ == "__main__":
    unittest.main()
