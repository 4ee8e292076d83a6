"""Chat in the demo world: channels, talk, private messages, speech, notices and the world's
own chatter.

Index:
  messages          channel_message, open_channel, server_notice, animated_text, tip
  DemoChat          what a talk, open-channel or close-channel request is answered with, and
                    the chatter of one world tick (speech nearby, a World line, a broadcast,
                    damage and heal numbers, a tip over the map)
"""
from world import Writer

# The requests this module answers.
REQUESTS = ("Talk", "OpenChannel", "CloseChannel")

# Message types of a chat line.
TALK = 1
BROADCAST = 2
PLAIN = 4
PRIVATE = 5
SYSTEM = 8

# Channels a client may join by name; any other name up to this length opens too.
DEFAULT_CHANNELS = ["English", "World", "Trade", "Support", "Portuguese", "Polish"]
MAX_CHANNEL_NAME = 30
SERVER_CHANNEL = 2
PRIVATE_CHANNEL = 1
# The demo account's characters can write to each other; the ferryman answers anyone.
DEMO_CHARACTERS = ["Aldric", "Maelis"]
NPC_NAME = "Tobin the Ferryman"
NPC_ANSWERS = {"hi": "Greetings, traveller. Ask me about a passage.",
               "passage": "Ten gold coins take you across the river."}
NPC_DEFAULT = "I only know about the passage."
# Texts the world sends now and then, one kind per tick in turn.
WORLD_LINE = ("Herald", "World", "Welcome to Devland! Ask in Trade for fair prices.")
BROADCAST_TEXT = "The server restarts at dawn."
SPEECH = ("Tobin the Ferryman", "The river is calm today.")
TIP = ("demo", "Tip", "Talk to the ferryman to cross the river.")
NEW_VERSION_NOTICE = "Download the new client from the website."

# Animated text kinds.
RED = 1
GREEN = 3


def channel_message(sender, channel, kind, text):
    """Server opcode 4: sender, channel, message type, text."""
    return Writer(4).string(sender).string(channel).u8(kind).string(text).bytes()


def open_channel(kind, name):
    """Server opcode 11: channel kind, channel name."""
    return Writer(11).u8(kind).string(name).bytes()


def server_notice(text, version=0):
    """Server opcode 1: the notice that ends the connection; with the new-version text the
    client offers the update to version."""
    return Writer(1).string(text).u32(version).bytes()


def animated_text(x, y, text, kind):
    """Server opcode 16: a floating text over a square."""
    return Writer(16).u16(x).u16(y).string(text).u8(kind).bytes()


def tip(first, title, text, x, y, z):
    """Server opcode 52: a boxed note over a map position."""
    return Writer(52).string(first).string(title).string(text).u16(x).u16(y).u8(z).bytes()


class DemoChat:
    """The chat of one admitted connection, whether or not it entered the world."""

    def __init__(self, character):
        self.character = character
        self.joined = []
        self.ticks = 0

    def on_request(self, name, fields):
        """The payloads that answer a chat request, or [] for any other request."""
        if name == "OpenChannel":
            return self._open(fields.get("kind", 0), fields.get("name", ""))
        if name == "CloseChannel":
            if fields.get("name") in self.joined:
                self.joined.remove(fields["name"])
            return []
        if name == "Talk":
            return self._talk(fields.get("channel", ""), fields.get("text", ""))
        return []

    def _open(self, kind, channel):
        if not channel or len(channel) > MAX_CHANNEL_NAME:
            return []
        if kind == PRIVATE_CHANNEL:
            return [open_channel(PRIVATE_CHANNEL, channel)]
        if channel not in self.joined:
            self.joined.append(channel)
        return [open_channel(SERVER_CHANNEL, channel)]

    def _talk(self, channel, text):
        if not text:
            return []
        if channel == NPC_NAME:
            reply = NPC_ANSWERS.get(text.strip().lower(), NPC_DEFAULT)
            return [channel_message(self.character, channel, PRIVATE, text),
                    channel_message(NPC_NAME, NPC_NAME, PRIVATE, reply)]
        if channel in DEMO_CHARACTERS and channel != self.character:
            # The other character is not online: the line comes back as sent, with a note.
            return [channel_message(self.character, channel, PRIVATE, text),
                    channel_message("", "Main", SYSTEM, channel + " is not online; the message waits.")]
        # Said in a channel: heard in it (in "Main" as speech over the speaker; in "NPC" the
        # world's non-player characters answer on their own).
        return [channel_message(self.character, channel or "Main", TALK, text)]

    def tick(self, world):
        """What the world says this tick: one of speech nearby, a World line, damage and heal
        numbers, a broadcast and a tip, in turn."""
        self.ticks += 1
        player = world.player
        turn = self.ticks % 5
        if turn == 1:
            return [channel_message(SPEECH[0], "Main", TALK, SPEECH[1])]
        if turn == 2:
            return [channel_message(WORLD_LINE[0], WORLD_LINE[1], TALK, WORLD_LINE[2])]
        if turn == 3:
            return [animated_text(player.x + 1, player.y, str(7 + self.ticks % 13), RED),
                    animated_text(player.x, player.y, "+" + str(10 + self.ticks % 7), GREEN)]
        if turn == 4:
            return [channel_message("", "Main", BROADCAST, BROADCAST_TEXT)]
        return [tip(TIP[0], TIP[1], TIP[2], player.x - 5, player.y - 2, player.z)]
