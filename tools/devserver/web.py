"""The login web service over HTTP (filled in by the login work)."""
import http.server
import threading


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_error(404)

    def log_message(self, fmt, *args):
        import sys
        sys.stderr.write("http " + (fmt % args) + "\n")


class WebServer:
    def __init__(self, host, port, game_port):
        self.httpd = http.server.ThreadingHTTPServer((host, port), Handler)
        self.httpd.game_port = game_port
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def start(host, port, game_port):
    return WebServer(host, port, game_port)
