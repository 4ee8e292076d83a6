"""The game world over TCP."""
import socket
import threading


class GameServer:
    def __init__(self, host, port):
        self.sock = socket.create_server((host, port))
        self.port = self.sock.getsockname()[1]
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def _serve(self):
        while True:
            try:
                conn, _ = self.sock.accept()
            except OSError:
                return
            conn.close()

    def control(self, action, args):
        """Test hooks, reached through the web side's /_test/game/<action>."""
        raise KeyError(action)

    def stop(self):
        self.sock.close()


def start(host, port):
    return GameServer(host, port)
