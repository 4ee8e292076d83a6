"""Local development server: the login web service over HTTP and one game world over TCP.

Written from the protocol's description, not from the client, so that it checks the client
independently. Prints `ready http=<port> game=<port>` once both listen; stops on SIGTERM.
"""
import argparse
import os
import signal
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import game  # noqa: E402
import web  # noqa: E402


def watch_parent(stop):
    """A test that crashed cannot stop us; left running we would hold its output pipe open."""
    parent = os.getppid()
    while not stop.wait(0.5):
        if os.getppid() != parent:
            stop.set()


def main():
    parser = argparse.ArgumentParser(prog="devserver")
    parser.add_argument("--http-port", type=int, default=0)
    parser.add_argument("--game-port", type=int, default=0)
    parser.add_argument("--host", default="127.0.0.1")
    args = parser.parse_args()

    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    threading.Thread(target=watch_parent, args=(stop,), daemon=True).start()

    game_server = game.start(args.host, args.game_port)
    web_server = web.start(args.host, args.http_port, game_server)
    print(f"ready http={web_server.port} game={game_server.port}", flush=True)
    stop.wait()
    web_server.stop()
    game_server.stop()


if __name__ == "__main__":
    main()
