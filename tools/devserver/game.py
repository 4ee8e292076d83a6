"""The game world over TCP."""
import socket
import threading


class GameServer:
    def __init__(self, host, port):
        self.sock = socket.create_server((host, port))
        self.port = self.sock.getsockname()[1]
        self.tickets = {}  # ticket -> character name, filled by the login side
        self.lock = threading.Lock()
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def _serve(self):
        while True:
            try:
                conn, _ = self.sock.accept()
            except OSError:
                return
            conn.close()

    def accept_ticket(self, ticket, character):
        """The login side hands out tickets; the game side admits their holders."""
        with self.lock:
            self.tickets[ticket] = character

    def control(self, action, args):
        """Test hooks, reached through the web side's /_test/game/<action>."""
        raise KeyError(action)

    def stop(self):
        self.sock.close()


def start(host, port):
    return GameServer(host, port)
