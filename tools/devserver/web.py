"""The login web service over HTTP, and the control channel that tests drive the server with.

Service (JSON bodies, UTF-8):
  POST /service/login                {"login_name", "password"[, "authenticator": {"type", "response"}]}
                                     -> 200 {"session_token"} | 4xx {"error"}
  GET  /service/account/characters   "Authorization: Bearer <token>" -> 200 {"characters", "premium",
                                     "marketingConsent"} | 403
  POST /service/account/tickets      Bearer token, {"characterId", "world"}
                                     -> 200 {"ticket", "hostname", "port", "zp"} | 4xx {"error"}
  GET  /service/game/landing         -> 200 {"news", "events", "proxies", "countdown", "version"}
  GET  /index.php                    the server status page, plain text
  GET  /downloads/812/talvrin_812_linux.zip   the update archive (update.py), once a test offers it

Requests under /_test/ never belong to the service: /_test/game/<action> goes to the game
world's `control`, /_test/web/<action> to this module's own `control`, which can script any
reply (status, headers, body or a body of a given size, a delay), list what the service
received, hand out session tokens, change the status text, offer an update archive (whole or
damaged, sent in paced pieces) and open an https listener.
"""
import collections
import http.server
import json
import secrets
import ssl
import sys
import socket
import threading
import time

import update

# The demo account's name and password, printed by scripts/demo for a new player.
DEMO_LOGIN = "demo"
DEMO_PASSWORD = "demo"

DEMO_ACCOUNTS = {
    DEMO_LOGIN: {
        "password": DEMO_PASSWORD,
        "authenticator": None,
        "premium": 0,
        # Two of the demo graphics file's outfit looks in their own colours, so that the
        # character list shows two different previews.
        "characters": [
            {"id": 1, "name": "Aldric", "world": "Devland", "level": 8,
             "outfit": "4780;0;0;78;0;2;94;86;115", "characterClass": "Knight"},
            {"id": 4, "name": "Maelis", "world": "Devland", "level": 23,
             "outfit": "4812;0;0;8;0;4;52;113;76", "characterClass": "Sorcerer"},
            # A game master: the staff tools (GM window, ban tool, human check) are his.
            {"id": 5, "name": "Osric", "world": "Devland", "level": 60,
             "outfit": "4844;0;0;94;0;1;79;86;114", "characterClass": "Knight"},
        ],
    },
    # Needs the one-time code "123456" as its second factor.
    "guarded": {
        "password": "guarded",
        "authenticator": "123456",
        "premium": 4102444800,
        "characters": [
            {"id": 2, "name": "Brenna", "world": "Devland", "level": 31,
             "outfit": "136;0;0;95;113;94;115;0;0", "characterClass": "Paladin"},
            {"id": 3, "name": "Corvin", "world": "Oldland", "level": 12,
             "outfit": "130;0;0;19;62;70;95;0;0", "characterClass": "Warlock"},
        ],
    },
    # Names beyond ASCII, which the service sends as UTF-8 like every text.
    "zoe": {
        "password": "zoe",
        "authenticator": None,
        "premium": 0,
        "characters": [
            {"id": 6, "name": "Zoë", "world": "Nordhöhe", "level": 5,
             "outfit": "4780;0;0;78;0;2;94;86;115", "characterClass": "Druid"},
        ],
    },
    # A world named beyond Latin-1, which the client cannot show but must send back as it came.
    "kaito": {
        "password": "kaito",
        "authenticator": None,
        "premium": 0,
        "characters": [
            {"id": 7, "name": "Kaito", "world": "Hoshi 星空", "level": 9,
             "outfit": "4812;0;0;8;0;4;52;113;76", "characterClass": "Monk"},
        ],
    },
}
DEFUNCT_WORLDS = {"Oldland"}
# Characters with a game master's rights in the world.
GAME_MASTERS = {"Osric"}

NEWS = [
    {"id": 5, "title": "Harbour district reopened after the storm", "date": "2026-12-10"},
    {"id": 4, "title": "New hunting grounds south of Devland", "date": "2026-12-01"},
    {"id": 3, "title": "Development server running", "date": "2026-11-15"},
    {"id": 2, "title": "Welcome to Devland", "date": "2026-11-01"},
]
PROXIES = [
    {"name": "Local", "ipAddress": "127.0.0.1"},
]
STATUS_TEXT = "Devland is online. This is the local development server."

HOUR = 3600
DAY = 24 * HOUR


def listed_level(name):
    """The level the login service lists for one of the demo accounts' characters."""
    return next(character["level"] for account in DEMO_ACCOUNTS.values() for character in account["characters"]
                if character["name"] == name)


def landing_data(now):
    """The landing reply; its events and countdown lie around the current time, so that the
    news window shows an event that runs, one that comes and one that is over."""
    return {
        "news": NEWS,
        "events": [
            {"name": "Double experience", "startTime": now - DAY, "endTime": now + DAY},
            {"name": "Harbour festival", "startTime": now + 90 * 60, "endTime": now + 2 * DAY},
            {"name": "Autumn market", "startTime": now - 30 * DAY, "endTime": now - 20 * DAY},
        ],
        "proxies": PROXIES,
        "countdown": {"messageBefore": "Server save in %s", "messageAfter": "Server save done",
                      "endTime": now + 5 * HOUR},
        "version": {"version": 811, "revision": "dev"},
    }


CHUNK = 64 * 1024
# Request bodies are read whole up to this size; a longer one is refused unread.
MAX_BODY = 1024 * 1024
# What the server keeps of what it received, the newest requests and the head of each body
# ("body_size" tells the whole), so that no client can grow it without end.
RECORDED_REQUESTS = 1000
RECORDED_BODY = 4096


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def _body(self):
        """The request's body; None, with the reply sent, when it is too long to read."""
        length = int(self.headers.get("Content-Length") or 0)
        if length > MAX_BODY:
            self.close_connection = True
            self._reply(413)
            return None
        return self.rfile.read(length) if length > 0 else b""

    def _head(self, status, length, content_type, headers):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(length))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()

    def _reply(self, status, body=b"", content_type="application/json", headers=()):
        self._head(status, len(body), content_type, headers)
        self.wfile.write(body)

    def _json(self, status, value):
        self._reply(status, json.dumps(value).encode())

    def _control(self):
        parts = self.path.split("/", 3)  # "", "_test", side, action
        if len(parts) < 4:
            return self._reply(404)
        side, action = parts[2], parts[3]
        raw = self._body()
        if raw is None:
            return None
        args = json.loads(raw) if raw else {}
        target = self.server.game if side == "game" else self.server.web if side == "web" else None
        if target is None:
            return self._reply(404)
        try:
            result = target.control(action, args)
        except KeyError as error:
            return self._reply(404, json.dumps({"error": str(error)}).encode())
        self._reply(200, json.dumps(result if result is not None else {}).encode())

    def _service(self, method):
        body = self._body()
        if body is None:
            return None
        web = self.server.web
        web.record(method, self.path, self.headers, body)
        scripted = web.next_script(method, self.path)
        if scripted is not None:
            return self._scripted(scripted)
        offered = web.offered_package(method, self.path)
        if offered is not None:
            return self._paced(*offered)
        status, content_type, reply = web.serve(method, self.path, self.headers, body)
        self._reply(status, reply, content_type)

    def _paced(self, data, chunk, delay):
        """The archive in pieces of `chunk` bytes, `delay` seconds apart, so that a client's
        progress bar has time to show them."""
        self._head(200, len(data), "application/zip", ())
        for start in range(0, len(data), chunk):
            if start and self.server.web.stopping.wait(delay):
                return
            self.wfile.write(data[start:start + chunk])
            self.wfile.flush()

    def _scripted(self, script):
        # A delayed reply ends early when the server stops, so that stopping never waits for it.
        if self.server.web.stopping.wait(script.get("delay", 0)):
            return
        headers = list(script.get("headers", {}).items())
        content_type = script.get("content_type", "application/json")
        status = script.get("status", 200)
        if "body_size" not in script:
            return self._reply(status, script.get("body", "").encode(), content_type, headers)
        size = script["body_size"]
        self._head(status, size, content_type, headers)
        chunk = b"x" * CHUNK
        while size > 0:
            self.wfile.write(chunk[:size])
            size -= CHUNK

    def do_GET(self):
        if self.path.startswith("/_test/"):
            return self._control()
        self._service("GET")

    def do_POST(self):
        if self.path.startswith("/_test/"):
            return self._control()
        self._service("POST")

    def setup(self):
        super().setup()
        self.server.web.opened(self.connection)

    def finish(self):
        self.server.web.closed(self.connection)
        super().finish()

    def handle(self):
        # A client that gave up (time-out, refused certificate) is no error of the server's; nor
        # is a connection that the server's own stop shut down.
        try:
            super().handle()
        except OSError:
            pass

    def log_message(self, fmt, *args):
        sys.stderr.write("http " + (fmt % args) + "\n")


def service_json(value):
    """The service's JSON text: UTF-8, with every character as itself rather than escaped."""
    return json.dumps(value, ensure_ascii=False).encode("utf-8")


def bearer_token(headers):
    value = headers.get("Authorization") or ""
    return value[len("Bearer "):] if value.startswith("Bearer ") else None


def parse_object(body):
    try:
        value = json.loads(body.decode("utf-8"))
    except (UnicodeDecodeError, ValueError):
        return None
    return value if isinstance(value, dict) else None


class WebServer:
    def __init__(self, host, port, game):
        self.host = host
        self.game = game
        self.lock = threading.Lock()
        self.accounts = DEMO_ACCOUNTS
        self.sessions = {}  # token -> login name
        self.scripts = []
        self.requests = collections.deque(maxlen=RECORDED_REQUESTS)
        self.status_text = STATUS_TEXT
        self.offer = None  # the update archive's settings, once a test offers one
        self.extra_servers = []
        self.stopping = threading.Event()
        self.connections = set()  # open client connections, shut down by stop
        self.serving = []  # the serve_forever threads
        self.httpd = self._listen(host, port)
        self.port = self.httpd.server_address[1]

    def _listen(self, host, port, context=None):
        # Handler threads are not daemons: server_close joins them.
        httpd = http.server.ThreadingHTTPServer((host, port), Handler)
        if context is not None:
            httpd.socket = context.wrap_socket(httpd.socket, server_side=True)
        httpd.game = self.game
        httpd.web = self
        thread = threading.Thread(target=httpd.serve_forever)
        thread.start()
        self.serving.append(thread)
        return httpd

    def opened(self, connection):
        with self.lock:
            self.connections.add(connection)
            late = self.stopping.is_set()
        if late:  # accepted while stopping, after stop shut the others down
            connection.shutdown(socket.SHUT_RDWR)

    def closed(self, connection):
        with self.lock:
            self.connections.discard(connection)

    # ---- what tests see and steer

    def record(self, method, path, headers, body):
        with self.lock:
            self.requests.append({
                "method": method,
                "path": path,
                "headers": {name.lower(): value for name, value in headers.items()},
                "body": body[:RECORDED_BODY].decode("utf-8", "replace"),
                "body_size": len(body),
            })

    def next_script(self, method, path):
        with self.lock:
            for script in self.scripts:
                if script["path"] == path and script.get("method", method) == method:
                    script["times"] -= 1
                    if script["times"] == 0:
                        self.scripts.remove(script)
                    return script
        return None

    def control(self, action, args):
        with self.lock:
            if action == "script":
                # One reply for the next request(s) to a path; "times" -1 keeps it for good.
                self.scripts.append(dict(args, times=args.get("times", 1)))
                return None
            if action == "requests":
                return {"requests": list(self.requests)}
            if action == "reset":
                self.scripts.clear()
                self.requests.clear()
                self.sessions.clear()
                self.status_text = STATUS_TEXT
                self.offer = None
                return None
            if action == "session":
                token = secrets.token_hex(16)
                self.sessions[token] = args["login_name"]
                return {"token": token}
            if action == "status_text":
                self.status_text = args["text"]
                return None
            if action == "update":
                # Serves version 812's archive from now on: "damage" (a case of update.DAMAGES,
                # or null), "padding" bytes in the client, sent in "chunk"-byte pieces
                # "delay_ms" apart. Answers the archive's path and size.
                self.offer = dict(args)
                data = self._package()
                return {"path": update.archive_path(update.OFFERED_VERSION), "size": len(data),
                        "damages": sorted(update.DAMAGES)}
        if action == "tls":
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(args["cert"], args["key"])
            server = self._listen(self.host, 0, context)
            self.extra_servers.append(server)
            return {"port": server.server_address[1]}
        raise KeyError(action)

    def _package(self):
        return update.package(update.OFFERED_VERSION, self.offer.get("padding", 0), self.offer.get("damage"))

    def offered_package(self, method, path):
        """(archive, chunk, delay) when the request asks for the offered archive."""
        with self.lock:
            if self.offer is None or method != "GET" or path != update.archive_path(update.OFFERED_VERSION):
                return None
            offer = self.offer
            data = self._package()
        return data, max(1, offer.get("chunk", 64 * 1024)), offer.get("delay_ms", 0) / 1000

    # ---- the service

    def serve(self, method, path, headers, body):
        routes = {
            ("POST", "/service/login"): self.login,
            ("GET", "/service/account/characters"): self.characters,
            ("POST", "/service/account/tickets"): self.ticket,
            ("GET", "/service/game/landing"): self.landing,
        }
        if (method, path) == ("GET", "/index.php"):
            return 200, "text/plain; charset=utf-8", self.status_text.encode()
        route = routes.get((method, path))
        if route is None:
            return 404, "application/json", json.dumps({"error": "not_found"}).encode()
        status, value = route(headers, body)
        return status, "application/json", service_json(value)

    def login(self, headers, body):
        request = parse_object(body)
        if request is None or not isinstance(request.get("login_name"), str) \
                or not isinstance(request.get("password"), str):
            return 400, {"error": "bad_request"}
        account = self.accounts.get(request["login_name"])
        if account is None or account["password"] != request["password"]:
            return 401, {"error": "invalid_credentials"}
        if account["authenticator"] is not None:
            second = request.get("authenticator")
            if second is None:
                return 401, {"error": "missing_authenticator"}
            if not isinstance(second, dict) or second.get("type") != "TOTP" \
                    or second.get("response") != account["authenticator"]:
                return 401, {"error": "invalid_authenticator"}
        token = secrets.token_hex(16)
        with self.lock:
            self.sessions[token] = request["login_name"]
        return 200, {"session_token": token}

    def _account(self, headers):
        with self.lock:
            name = self.sessions.get(bearer_token(headers))
        return self.accounts.get(name) if name is not None else None

    def characters(self, headers, body):
        account = self._account(headers)
        if account is None:
            return 403, {"error": "authentication_"}
        characters = [dict(c, outfit=self.game.outfit_text(c["name"], c.get("outfit", "")))
                      for c in account["characters"]]
        return 200, {
            "characters": characters,
            "premium": account["premium"],
            "marketingConsent": False,
        }

    def ticket(self, headers, body):
        account = self._account(headers)
        if account is None:
            return 403, {"error": "authentication_"}
        request = parse_object(body)
        if request is None or not isinstance(request.get("characterId"), int) \
                or not isinstance(request.get("world"), str):
            return 400, {"error": "bad_request"}
        character = next((c for c in account["characters"] if c["id"] == request["characterId"]), None)
        if character is None:
            return 404, {"error": "unknown_character"}
        if character["world"] != request["world"]:
            return 409, {"error": "unavailable_world"}
        if character["world"] in DEFUNCT_WORLDS:
            return 409, {"error": "defunct_world"}
        ticket = secrets.token_hex(16)
        self.game.accept_ticket(ticket, character["name"], character.get("outfit", ""),
                                gamemaster=character["name"] in GAME_MASTERS, level=character["level"])
        return 200, {"ticket": ticket, "hostname": self.host, "port": self.game.port, "zp": True}

    def landing(self, headers, body):
        return 200, landing_data(int(time.time()))

    def stop(self):
        """Ends every thread of the web side: the listeners, and the handlers, whose delayed replies
        are called off and whose kept-alive connections are shut down."""
        with self.lock:
            self.stopping.set()
        servers = [self.httpd] + self.extra_servers
        for server in servers:
            server.shutdown()
        with self.lock:
            connections = list(self.connections)
        for connection in connections:
            try:
                connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
        for server in servers:
            server.server_close()
        for thread in self.serving:
            thread.join()


def start(host, port, game):
    return WebServer(host, port, game)
