"""The login web service over HTTP, and the control channel that tests drive the server with.

Requests under /_test/ never belong to the service: /_test/game/<action> goes to the game
world's `control`, /_test/web/<action> to this module's own `control`.
"""
import http.server
import json
import sys
import threading


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def _body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length > 0 else b""

    def _reply(self, status, body=b"", content_type="application/json", headers=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def _control(self):
        parts = self.path.split("/", 3)  # "", "_test", side, action
        if len(parts) < 4:
            return self._reply(404)
        side, action = parts[2], parts[3]
        raw = self._body()
        args = json.loads(raw) if raw else {}
        target = self.server.game if side == "game" else self.server.web if side == "web" else None
        if target is None:
            return self._reply(404)
        try:
            result = target.control(action, args)
        except KeyError as error:
            return self._reply(404, json.dumps({"error": str(error)}).encode())
        self._reply(200, json.dumps(result if result is not None else {}).encode())

    def do_GET(self):
        if self.path.startswith("/_test/"):
            return self._control()
        self._reply(404)

    def do_POST(self):
        if self.path.startswith("/_test/"):
            return self._control()
        self._body()
        self._reply(404)

    def log_message(self, fmt, *args):
        sys.stderr.write("http " + (fmt % args) + "\n")


class WebServer:
    def __init__(self, host, port, game):
        self.httpd = http.server.ThreadingHTTPServer((host, port), Handler)
        self.httpd.daemon_threads = True
        self.httpd.game = game
        self.httpd.web = self
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def control(self, action, args):
        raise KeyError(action)

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def start(host, port, game):
    return WebServer(host, port, game)
