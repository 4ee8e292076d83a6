"""The game world over TCP.

Every message in both directions is a frame: a 16-bit little-endian payload length, then the
payload, which starts with an opcode byte. Each client request is decoded (opcode and fields)
and logged; tests read the log and drive the server through `control`: send frames or raw bytes
(in pieces, compressed), script replies to requests, close the connection, stop reading.

Index:
  Wire helpers      frame, lz4_literal_block, Reader
  Requests          REQUESTS, decode_request (window_requests.py: those of windows, social
                    functions, the economy and services)
  Session           one client connection: reading, logging, replies, faults
  GameServer        listening, tickets from the login side, the world, probes, control actions

While the world is open (the default; control "world" with "open": false closes it), an
enter-game request whose ticket kind is the login ticket's tag (leading space included) and whose
ticket the login side handed out for that character enters the demo world (world.py): the server
sends the world entry, then probes the latency every second and lets the creatures roam. In the world
the player's requests of play are answered as the world decides (WORLD_ACTIONS): steps taken or
refused, paths walked and creatures followed at a walking pace, looks, the ferryman's greeting,
targets, the chest opened and closed, the sign read and the scroll read and written as books,
things moved between the ground and the chest, the talents, the talent and spell libraries, the
Character Builder's looks and the look saved with it, and the tutorial's end (talents.py), the minimap's areas as they are asked for (minimap.py), the spell list
and the cooldowns of cast spells (spells.py), the quest log (quests.py), the game masters' online
list (social.py), the ban tool, the human check and the reports (staff.py), the ferryman's shop: its
list, the trade amount and the trade (merchant.py), a trade with the companion (player_trade.py),
enchanting, brewing, the dungeon entry, house bidding and summoning at the crafting row (crafting.py),
the bestiary, its boosts, the pets and the loot list (bestiary.py), the combat condition of a fight
with a monster and its end after the fight (fight.py), the guild founded, joined and
managed (guild.py) and the hut's management window (house.py), the player market asked for near
the ferryman (market.py), the premium shop and its noble coins (premium_shop.py).
After the entry's first
probe come a kill task, the bestiary, a sparkle over the chest, the spells of the action bar and two
buffs (economy.py), the quest markers and monster clusters (minimap.py) and the people window's
list (social.py), the character's talents (talents.py), with the world option "newcomer" also the
tutorial's pages, and with the world option
"invite" also a party invitation that a "#join" in "Main" accepts. A logout
leaves the world and ends the session with the disconnect message. Requests with other tickets
or another ticket kind get no answer unless a test scripts one.
"""
import collections
import socket
import struct
import threading
import time
import traceback

import bestiary
import chat
import crafting
import economy
import fight
import guild
import house
import hunting
import library
import market
import merchant
import messages
import minimap
import player_trade
import premium_shop
import overlays
import quests
import social
import spells
import staff
import talents
import window_replies
import window_requests
import world

# --- Wire helpers -----------------------------------------------------------------------------


# The server's message that ends a session without an error.
DISCONNECT = 22

# The ticket kind of an enter-game request: the login ticket's tag, 24 characters, leading
# space included.
LOGIN_TICKET_TAG = " TALVRIN_LOGIN_TICKET_V1"


def frame(payload):
    """One frame: u16 little-endian length, then the payload."""
    return struct.pack("<H", len(payload)) + payload


def lz4_literal_block(data):
    """An LZ4 block (block format, no frame header) that carries data as literals only. Every
    decoder accepts it: a block may end with a sequence of literals and no match."""
    literal_length = len(data)
    token = min(literal_length, 15) << 4
    out = bytearray([token])
    if literal_length >= 15:
        rest = literal_length - 15
        while rest >= 255:
            out.append(255)
            rest -= 255
        out.append(rest)
    return bytes(out) + data


def compressed_part(content):
    """Server opcode 78: u16 size, then one LZ4 block holding content."""
    block = lz4_literal_block(content)
    return bytes([78]) + struct.pack("<H", len(block)) + block


class Reader:
    """Reads little-endian fields; a read past the end marks the request truncated."""

    def __init__(self, data):
        self.data = data
        self.pos = 0
        self.truncated = False

    def take(self, n):
        if self.pos + n > len(self.data):
            self.truncated = True
            self.pos = len(self.data)
            return None
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def read(self, kind):
        sizes = {"u8": "<B", "u16": "<H", "u32": "<I", "float": "<f"}
        if kind in sizes:
            chunk = self.take(struct.calcsize(sizes[kind]))
            return None if chunk is None else struct.unpack(sizes[kind], chunk)[0]
        if kind == "string":
            count = self.read("u16")
            if count is None:
                return None
            chunk = self.take(count)
            return None if chunk is None else chunk.decode("latin-1")
        raise ValueError(kind)


# --- Requests ---------------------------------------------------------------------------------

# Client opcode -> (name, [(field, kind), ...]). Requests not listed are logged with their
# opcode and raw payload only.
REQUESTS = {
    2: ("EnterGame", [("version", "u16"), ("platform", "string"), ("ticket_kind", "string"),
                      ("ticket", "string"), ("character", "string"), ("item_type_stamp", "u32")]),
    3: ("Talk", [("channel", "string"), ("text", "string")]),
    13: ("Turn", [("direction", "u8")]),
    14: ("MoveThing", [("from_x", "u16"), ("from_y", "u16"), ("from_z", "u8"), ("to_x", "u16"),
                       ("to_y", "u16"), ("to_z", "u8"), ("count", "u16")]),
    15: ("UseThing", [("x", "u16"), ("y", "u16"), ("z", "u8"), ("window_slot", "u8"),
                      ("item", "u32")]),
    16: ("ContainerClose", [("index", "u8")]),
    17: ("Look", [("x", "u16"), ("y", "u16"), ("z", "u8")]),
    18: ("Attack", [("attack", "u32"), ("follow", "u32"), ("check", "u16")]),
    19: ("Logout", []),
    21: ("OpenChannel", [("kind", "u8"), ("name", "string")]),
    22: ("CloseChannel", [("kind", "u8"), ("name", "string")]),
    25: ("ProbeReply", [("token", "u8")]),
    26: ("WalkPath", [("x", "u32"), ("y", "u32"), ("z", "u16"), ("steps", "u8")]),
    28: ("ChannelListRequest", []),
    35: ("CastSpell", [("spell", "u16"), ("words", "string"), ("flag", "u8")]),
    39: ("ContainerOpcode39", [("index", "u8")]),
    74: ("ContainerOpcode74", [("index", "u8")]),
    84: ("TileAction", [("x", "u16"), ("y", "u16"), ("z", "u8")]),
    87: ("ItemEdit", [("x", "u16"), ("y", "u16"), ("z", "u8"), ("label", "string"),
                      ("autoloot", "string")]),
    88: ("SpellCursor", [("cast", "u8")]),
    92: ("SlotAction", [("x", "u16"), ("y", "u16"), ("z", "u8")]),
}
# Client opcodes 4 to 11 are one walk step each, the direction being the opcode minus 3.
REQUESTS.update({3 + direction: ("WalkStep", []) for direction in range(1, 9)})
# The walk path's target travels multiplied by these factors (x, y, floor).
WALK_PATH_FACTORS = (3, 5, 7)
# The attack request ends with this check value.
ATTACK_CHECK = 0x5A17


# The pace of the player's walks along a path or after a creature: about its speed of 220.
WALK_STEP_SECONDS = 0.5
# Payload bytes kept in a log entry (and of its unread rest); "size" always tells the whole.
LOGGED_PAYLOAD = 1024
# Log entries kept, the newest: a long session or a flood of tiny frames cannot grow the server
# without end.
LOGGED_REQUESTS = 10000
# A paced send goes out at most this many times over.
MAX_SEND_REPEAT = 1000000


def decode_request(payload):
    """A log entry for one client frame: opcode, name, fields, and what could not be read."""
    entry = {"opcode": payload[0] if payload else None, "size": len(payload),
             "payload": payload[:LOGGED_PAYLOAD].hex(), "name": None, "fields": {}}
    if not payload or payload[0] not in REQUESTS and payload[0] not in window_requests.REQUESTS:
        return entry
    reader = Reader(payload[1:])
    if payload[0] in window_requests.REQUESTS:
        name, entry["fields"] = window_requests.decode(payload[0], reader)
    else:
        name, layout = REQUESTS[payload[0]]
        for field, kind in layout:
            entry["fields"][field] = reader.read(kind)
    entry["name"] = name
    if name == "Attack":
        entry["fields"]["check_ok"] = entry["fields"]["check"] == ATTACK_CHECK
    if name == "WalkStep":
        entry["fields"]["direction"] = payload[0] - 3
    if name == "WalkPath":
        fields = entry["fields"]
        for field, factor in zip(("x", "y", "z"), WALK_PATH_FACTORS):
            if fields[field] is not None:
                fields[field] //= factor
        fields["directions"] = [reader.read("u8") for _ in range(fields["steps"] or 0)]
    entry["truncated"] = reader.truncated
    entry["extra"] = reader.data[reader.pos:reader.pos + LOGGED_PAYLOAD].hex()
    return entry


# What the demo world does on each request of play: request name -> world.DemoWorld call with
# the decoded fields, answering the payloads to send back.
WORLD_ACTIONS = {
    "WalkStep": lambda w, f: w.step(f["direction"]),
    "Turn": lambda w, f: w.turn(f["direction"]),
    "WalkPath": lambda w, f: w.walk_path(f["directions"]),
    "Attack": lambda w, f: w.set_targets(f["attack"], f["follow"]) + hunting.on_attack(w) + fight.on_attack(w),
    "Look": lambda w, f: [p for p in [w.describe(f["x"], f["y"], f["z"])] if p],
    "Talk": lambda w, f: w.talk(f["text"] or ""),
    "ContainerClose": lambda w, f: w.close_container(f["index"]),
    "UseThing": lambda w, f: [p for p in [w.use(f["x"], f["y"], f["z"], f["window_slot"])] if p] +
    crafting.on_use(w, f["x"], f["y"], f["z"]),
    "MinimapMarker": lambda w, f: minimap.area_messages(w, f["areas"]),
    "MoveThing": lambda w, f: w.move((f["from_x"], f["from_y"], f["from_z"]), (f["to_x"], f["to_y"], f["to_z"]),
                                     f["count"] or 0),
}
WORLD_ACTIONS.update(window_replies.ACTIONS)
WORLD_ACTIONS.update(spells.ACTIONS)
WORLD_ACTIONS.update(quests.ACTIONS)
WORLD_ACTIONS.update(hunting.ACTIONS)
WORLD_ACTIONS.update(social.ACTIONS)
WORLD_ACTIONS.update(staff.ACTIONS)
WORLD_ACTIONS.update(crafting.ACTIONS)
# The crafting row's things and materials are among the world's item types.
world.ITEM_TYPES.update(crafting.ITEM_TYPES)
WORLD_ACTIONS.update(guild.ACTIONS)
WORLD_ACTIONS.update(house.ACTIONS)
WORLD_ACTIONS.update(library.ACTIONS)


# --- Session ----------------------------------------------------------------------------------


class Session:
    """One client connection. A thread reads and logs its frames; every write is whole and in
    order, whichever thread makes it."""

    def __init__(self, server, conn, number):
        self.server = server
        self.conn = conn
        self.number = number
        self.write_lock = threading.Lock()
        self.reading = threading.Event()
        self.reading.set()
        self.closed = False
        self.bytes_received = 0
        self.bytes_sent = 0
        self.world = None  # the demo world, once this connection entered it
        self.after_entry = []  # payloads sent with the first probe after entering
        self.chat = None  # its chat once admitted: channels, talk, the world's chatter
        self.probe = None  # (token, time sent) of the probe awaiting its reply
        self.probe_token = 0
        self.latency_ms = None
        self.thread = threading.Thread(target=self._read_loop)
        self.thread.start()

    def _read_loop(self):
        buffer = b""
        while True:
            self.reading.wait()
            try:
                chunk = self.conn.recv(65536)
            except OSError:
                break
            if not chunk:
                break
            self.bytes_received += len(chunk)
            buffer += chunk
            while len(buffer) >= 2:
                length = struct.unpack_from("<H", buffer)[0]
                if len(buffer) < 2 + length:
                    break
                payload, buffer = buffer[2:2 + length], buffer[2 + length:]
                try:
                    self.server.on_request(self, decode_request(payload))
                except Exception:
                    # A request the demo world cannot answer must not stop the reading of the rest.
                    traceback.print_exc()
        self.closed = True

    def send(self, data, chunk=0, delay_ms=0, repeat=1):
        """Writes data at once, or `repeat` times in pieces of `chunk` bytes with a pause after
        each, until the connection closes. A client that has gone away is no error: tests make
        clients go away on purpose."""
        with self.write_lock:
            try:
                if not chunk:
                    self.conn.sendall(data)
                    self.bytes_sent += len(data)
                    return
                for _ in range(repeat):
                    for start in range(0, len(data), chunk):
                        if self.closed:
                            return
                        piece = data[start:start + chunk]
                        self.conn.sendall(piece)
                        self.bytes_sent += len(piece)
                        time.sleep(delay_ms / 1000)
            except OSError:
                self.closed = True

    def close(self):
        self.closed = True
        self.reading.set()
        try:
            self.conn.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.conn.close()


# --- GameServer -------------------------------------------------------------------------------


def _bytes_to_send(args):
    """The bytes of a send action: "raw" hex as it is, then each of "frames" (hex payloads)
    framed; with "compress" all frames' payloads travel in one compressed block instead."""
    data = bytes.fromhex(args.get("raw", ""))
    payloads = [bytes.fromhex(item) for item in args.get("frames", [])]
    if args.get("compress"):
        payloads = [compressed_part(b"".join(payloads))]
    return data + b"".join(frame(payload) for payload in payloads)


class GameServer:
    def __init__(self, host, port):
        self.sock = socket.create_server((host, port))
        self.port = self.sock.getsockname()[1]
        self.tickets = {}  # ticket -> character name, filled by the login side
        self.looks = {}  # character name -> world.Look, as the login side lists the character
        self.levels = {}  # character name -> level, as the login side lists the character
        self.game_masters = set()  # character names with a game master's rights, as the login side says
        self.saved_looks = {}  # character name -> world.Look, as the Character Builder saved it
        self.lock = threading.Lock()
        self.sessions = []
        self.log = collections.deque(maxlen=LOGGED_REQUESTS)  # requests of every session, in arrival order
        self.replies = {}  # opcode -> frames (hex payloads) sent back on each such request
        self.pacers = []  # threads of paced sends
        self.closed_sessions = []  # sessions that a reset closed; their threads are joined by stop
        # "open" (true by default): enter-game requests enter the world; "hostile": case name;
        # "full", "roam", "animations", "invite", "protection", "gamemaster": bool; "light": a fixed
        # darkness level or None
        self.world_options = {}
        self.tick_seconds = 1.0
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self._serve)
        self.thread.start()
        self.ticker = threading.Thread(target=self._tick)
        self.ticker.start()
        self.walker = threading.Thread(target=self._walk)
        self.walker.start()

    def _serve(self):
        while True:
            try:
                conn, _ = self.sock.accept()
            except OSError:
                return
            with self.lock:
                self.sessions.append(Session(self, conn, len(self.sessions) + 1))

    def on_request(self, session, entry):
        entry["connection"] = session.number
        with self.lock:
            if entry["name"] == "EnterGame":
                # Whether the request names the login ticket's tag exactly and the login side
                # issued this ticket for this character.
                fields = entry["fields"]
                entry["admitted"] = fields.get("ticket_kind") == LOGIN_TICKET_TAG and \
                    fields.get("ticket") in self.tickets and \
                    self.tickets[fields["ticket"]] == fields.get("character")
            self.log.append(entry)
            reply = self.replies.get(entry["opcode"])
        if reply:
            session.send(_bytes_to_send(reply))
            return
        if entry["name"] == "EnterGame" and entry["admitted"] and self._offered_update():
            session.send(frame(chat.server_notice(chat.NEW_VERSION_NOTICE, self._offered_update())))
            return
        if entry["name"] == "EnterGame" and entry["admitted"]:
            with self.lock:
                session.chat = chat.DemoChat(entry["fields"]["character"])
            self._enter_world(session, entry["fields"]["character"])
        elif entry["name"] == "ProbeReply":
            self._probe_answered(session, entry["fields"]["token"])
        elif entry["name"] == "Logout" and session.world is not None:
            # The character leaves the world: no more probes, and the server ends the session.
            with self.lock:
                session.world = None
            session.send(frame(bytes([DISCONNECT])))
        else:
            # A talk is heard in its channel first; then the world answers it like any request.
            payloads = []
            with self.lock:
                if entry["name"] in chat.REQUESTS and session.chat is not None:
                    payloads += session.chat.on_request(entry["name"], entry["fields"])
                # A move into the player trade's offer is the trade's, not the world's.
                traded = None if session.world is None else \
                    player_trade.on_request(session.world, entry["name"], entry["fields"])
                if traded is not None:
                    payloads += traded
                if session.world is not None and entry["name"] in WORLD_ACTIONS and \
                        not (traded is not None and entry["name"] == "MoveThing"):
                    payloads += WORLD_ACTIONS[entry["name"]](session.world, entry["fields"])
                if session.world is not None and entry["name"] == "Talk":
                    payloads += social.on_talk(session.world, entry["fields"])
                    payloads += staff.on_talk(session.world, entry["fields"])
                    payloads += house.on_talk(session.world, entry["fields"])
                if session.world is not None:
                    payloads += merchant.on_request(session.world, entry["name"], entry["fields"])
                    payloads += bestiary.on_request(session.world, entry["name"], entry["fields"])
                    payloads += market.on_request(session.world, entry["name"], entry["fields"])
                    payloads += premium_shop.on_request(session.world, entry["name"], entry["fields"])
                if session.world is not None:
                    payloads += talents.on_request(session.world, entry["name"], entry["fields"])
                    if entry["name"] == "SetOutfit":
                        # The next login's character list and world entry show the look saved.
                        self.saved_looks[session.world.player.name] = session.world.player.look
            if payloads:
                session.send(b"".join(frame(payload) for payload in payloads))

    def _offered_update(self):
        with self.lock:
            return self.world_options.get("update")

    def _enter_world(self, session, character):
        with self.lock:
            if not self.world_options.get("open", True):
                return
            demo = world.DemoWorld(character, look=self.looks.get(character),
                                   level=self.levels.get(character, world.UNLISTED_LEVEL))
            demo.staff = staff.Desk(character, demo.player.level)
            crafting.furnish(demo)
            library.enter(self, demo, character)
            demo.fixed_light = self.world_options.get("light")
            demo.protection = bool(self.world_options.get("protection"))
            if self.world_options.get("gamemaster") or character in self.game_masters:
                demo.player.flags |= world.FLAG_WALK_THROUGH
                demo.player.walk_through = world.GAME_MASTER_LEVEL
            hostile = self.world_options.get("hostile")
            if hostile:
                payloads = world.hostile_entry(hostile, demo)
            else:
                payloads = demo.entry(full=self.world_options.get("full", False))
                # The rest of what a player is sent on entering follows the first probe.
                session.after_entry = (economy.entry_messages(demo) + minimap.entry_messages(demo) +
                                       social.entry_messages(demo, invite=self.world_options.get("invite", False)) +
                                       talents.entry_messages(demo, newcomer=self.world_options.get("newcomer", False)))
            session.world = demo
        session.send(b"".join(frame(payload) for payload in payloads))

    def _probe_answered(self, session, token):
        with self.lock:
            if session.probe and session.probe[0] == token:
                session.latency_ms = int((time.monotonic() - session.probe[1]) * 1000)
                session.probe = None

    def _tick(self):
        """Once a second: a latency probe to every connection in the world (carrying the last
        latency measured, 0xFFFF before the first), a step of one roaming creature and a second of
        the fight with the rat."""
        while not self.stopping.wait(self.tick_seconds):
            with self.lock:
                sessions = [s for s in self.sessions if s.world is not None and not s.closed]
                sends = []
                for session in sessions:
                    session.probe_token = (session.probe_token + 1) % 256
                    session.probe = (session.probe_token, time.monotonic())
                    latency = 0xFFFF if session.latency_ms is None else min(session.latency_ms, 0xFFFE)
                    payloads = [bytes([25, session.probe_token]) + struct.pack("<H", latency)]
                    payloads += session.after_entry
                    session.after_entry = []
                    if self.world_options.get("roam", True):
                        step = session.world.roam()
                        if step:
                            payloads.append(step)
                    if self.world_options.get("chatter"):
                        payloads += session.chat.tick(session.world)
                    payloads += session.world.ambience(self.world_options.get("animations", True))
                    payloads += hunting.tick(session.world)
                    payloads += fight.tick(session.world)
                    sends.append((session, b"".join(frame(p) for p in payloads)))
            for session, data in sends:
                session.send(data)

    def _walk(self):
        """The player's walks along a path or after a followed creature: one step per
        WALK_STEP_SECONDS."""
        while not self.stopping.wait(WALK_STEP_SECONDS):
            with self.lock:
                sends = [(s, s.world.walk_tick()) for s in self.sessions if s.world is not None and not s.closed]
            for session, payloads in sends:
                if payloads:
                    session.send(b"".join(frame(p) for p in payloads))

    def accept_ticket(self, ticket, character, outfit="", gamemaster=False, level=None):
        """The login side hands out tickets; the game side admits their holders, shows each
        character in the outfit and at the level the login side listed and gives a game master
        his rights."""
        with self.lock:
            self.tickets[ticket] = character
            if gamemaster:
                self.game_masters.add(character)
            if level is not None:
                self.levels[character] = level
            look = self.saved_looks.get(character) or world.Look.parse(outfit)
            if look:
                self.looks[character] = look

    def outfit_text(self, character, listed):
        """The outfit text the login side lists for the character: the look it saved in the
        world, else the one listed."""
        with self.lock:
            saved = self.saved_looks.get(character)
        return saved.text() if saved else listed

    def _session(self, args):
        """The session an action names ("connection": its number), else the newest one."""
        with self.lock:
            if not self.sessions:
                raise KeyError("no connection")
            number = args.get("connection", len(self.sessions))
            if not 1 <= number <= len(self.sessions):
                raise KeyError(f"no connection {number}")
            return self.sessions[number - 1]

    def control(self, action, args):
        """Test hooks, reached through the web side's /_test/game/<action>.

        log             {"requests": [...]}: the newest requests (opcode, name, fields, payload;
                        an EnterGame also "admitted": its ticket kind is the tag and its
                        ticket was issued for its character),
                        or only those with "opcode"
        status          connections accepted, and per connection bytes received and sent and
                        closed flag
        reset           forgets the log and the scripted replies, closes every connection
        messages        {"messages": [[name, opcode], ...]}: every server message "message" sends
                        by name, in an order a session could send them
        message         sends the messages "names" (or the one "name") with plausible contents
                        from the connection's demo world, each in a frame of its own or, with
                        "together", as the parts of one frame; answers their opcodes
        send            raw / frames / compress; with chunk (bytes) and delay_ms it sends in paced
                        pieces in the background and answers at once, "repeat" times over (a
                        flood) until the connection closes
        reply           on every request with "opcode", send "frames" (and "raw", "compress")
        close           send "raw" first when given (a frame cut short), then close
        stop_reading    stop reading the connection, so that the client's requests back up
        resume_reading  read it again
        ticket          admit "ticket" for "character", as the login side does
        world           how later world entries go: "open" (enter-game requests enter the world;
                        true by default), "hostile" (a case of world.HOSTILE_CASES, or null),
                        "full" (also the end of the login data), "roam" (creatures
                        step), "chatter" (the world talks: speech, World lines, numbers, broadcasts,
                        tips), "animations" (sparkles and fireballs play), "light"
                        (a darkness level 0 to 100 kept instead of day and night), "update" (a
                        version: an admitted enter-game request gets the new-version notice of it
                        instead of the world), "invite" (the companion's party invitation follows
                        the entry), "protection" (the map is a protection area), "gamemaster"
                        (the player has a game master's rights), "newcomer" (the character is new:
                        the tutorial's pages follow the entry); answers the hostile cases and
                        what each must do
        notice          sends the server notice "text" (with "version"), which ends the client's
                        stay; "update": true sends the new-version text instead
        world_state     the demo world of a connection: positions, things on the ground,
                        latency measured
        block           the square "x", "y", "z" refuses the player's steps from now on, unseen by
                        the client
        open_chest      the chest opens in container window "window" (0 by default), as a use of
                        it from anywhere would open it
        overlay         the messages that bring about the overlay "name" of the game view (a
                        name of overlays.SHOW: countdown, spell_cursor, tutorial, loot)
        """
        if action == "log":
            with self.lock:
                return {"requests": [entry for entry in self.log
                                     if args.get("opcode") in (None, entry["opcode"])]}
        if action == "status":
            with self.lock:
                return {"connections": [{"number": s.number, "bytes_received": s.bytes_received,
                                         "bytes_sent": s.bytes_sent, "closed": s.closed} for s in self.sessions]}
        if action == "reset":
            with self.lock:
                sessions, self.sessions = self.sessions, []
                self.closed_sessions += sessions
                self.log.clear()
                self.replies = {}
                self.world_options = {}
            for session in sessions:
                session.close()
            return {}
        if action == "reply":
            with self.lock:
                self.replies[args["opcode"]] = args
            return {}
        if action == "send":
            session, data = self._session(args), _bytes_to_send(args)
            if not args.get("chunk"):
                session.send(data)
                return {}
            # Paced sends run while the test goes on polling the client.
            repeat = min(args.get("repeat", 1), MAX_SEND_REPEAT)
            pacer = threading.Thread(target=session.send, args=(data, args["chunk"], args.get("delay_ms", 0), repeat))
            with self.lock:
                self.pacers.append(pacer)
            pacer.start()
            return {}
        if action == "messages":
            return {"messages": [[name, opcode] for name, (opcode, _) in messages.MESSAGES.items()]}
        if action == "message":
            session = self._session(args)
            names = args.get("names") or [args["name"]]
            with self.lock:
                demo = session.world or world.DemoWorld(session.chat.character if session.chat else "Aldric")
                payloads = [messages.build(name, demo) for name in names]
            frames = [b"".join(payloads)] if args.get("together") else payloads
            session.send(b"".join(frame(payload) for payload in frames))
            return {"opcodes": [payload[0] for payload in payloads]}
        if action == "close":
            session = self._session(args)
            if args.get("raw"):
                session.send(bytes.fromhex(args["raw"]))
            session.close()
            return {}
        if action == "ticket":
            self.accept_ticket(args["ticket"], args["character"])
            return {}
        if action == "world":
            with self.lock:
                keys = ("open", "hostile", "full", "roam", "chatter", "animations", "light", "update", "invite",
                        "protection", "gamemaster", "newcomer")
                self.world_options.update({k: args[k] for k in keys if k in args})
            return {"hostile_cases": {name: outcome for name, (_, outcome) in world.HOSTILE_CASES.items()}}
        if action == "world_state":
            session = self._session(args)
            with self.lock:
                if session.world is None:
                    return {"entered": False}
                return dict(session.world.state(), entered=True, latency_ms=session.latency_ms,
                            staff=session.world.staff.state(),
                            gold=session.world.gold(), bank=session.world.bank,
                            bestiary=bestiary.state(session.world),
                            player_trade=player_trade.state(session.world),
                            crafting=crafting.state(session.world),
                            fight=fight.state(session.world),
                            talents=talents.state(session.world),
                            market=market.state(session.world),
                            premium_shop=premium_shop.state(session.world))
        if action == "block":
            session = self._session(args)
            with self.lock:
                if session.world is None:
                    raise KeyError("not in the world")
                session.world.blocked.add((args["x"], args["y"], args["z"]))
            return {}
        if action == "open_chest":
            session = self._session(args)
            with self.lock:
                if session.world is None:
                    raise KeyError("not in the world")
                payload = session.world.use(*session.world.chest, args.get("window", 0))
            session.send(frame(payload))
            return {}
        if action == "overlay":
            session = self._session(args)
            with self.lock:
                if session.world is None:
                    raise KeyError("not in the world")
                payloads = overlays.SHOW[args["name"]](session.world, args)
            session.send(b"".join(frame(p) for p in payloads))
            return {}
        if action == "notice":
            text = chat.NEW_VERSION_NOTICE if args.get("update") else args.get("text", "")
            self._session(args).send(frame(chat.server_notice(text, args.get("version", 0))))
            return {}
        if action == "stop_reading":
            self._session(args).reading.clear()
            return {}
        if action == "resume_reading":
            self._session(args).reading.set()
            return {}
        raise KeyError(action)

    def stop(self):
        """Ends every thread of the game side: the ticker stops at its next wait, shutting the
        listener down wakes its accept, closing a connection ends its reader and any paced send to
        it."""
        self.stopping.set()
        self.ticker.join()
        self.walker.join()
        try:
            self.sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.sock.close()
        self.thread.join()
        with self.lock:
            sessions = self.sessions + self.closed_sessions
            pacers = list(self.pacers)
        for session in sessions:
            session.close()
        for thread in pacers + [session.thread for session in sessions]:
            thread.join()


def start(host, port):
    return GameServer(host, port)
