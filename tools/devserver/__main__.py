"""Local development server: the login web service over HTTP and one game world over TCP.

Written from the protocol's description, not from the client, so that it checks the client
independently. Prints `ready http=<port> game=<port>` once both listen; stops on SIGTERM.
"""
import argparse
import os
import signal
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import game  # noqa: E402
import web  # noqa: E402


STOP_SIGNALS = {signal.SIGTERM, signal.SIGINT}


def watch_parent():
    """A test that crashed cannot stop us; left running we would hold its output pipe open."""
    parent = os.getppid()
    while os.getppid() == parent:
        time.sleep(0.5)
    os.kill(os.getpid(), signal.SIGTERM)


def main():
    parser = argparse.ArgumentParser(prog="devserver")
    parser.add_argument("--http-port", type=int, default=0)
    parser.add_argument("--game-port", type=int, default=0)
    parser.add_argument("--host", default="127.0.0.1")
    args = parser.parse_args()

    # Blocked in every thread (they inherit the mask) and taken by sigwait below: a handler
    # could run while the main thread holds the very lock it needs, and never return.
    signal.pthread_sigmask(signal.SIG_BLOCK, STOP_SIGNALS)
    threading.Thread(target=watch_parent, daemon=True).start()

    game_server = game.start(args.host, args.game_port)
    web_server = web.start(args.host, args.http_port, game_server)
    print(f"ready http={web_server.port} game={game_server.port}", flush=True)
    signal.sigwait(STOP_SIGNALS)
    web_server.stop()
    game_server.stop()


if __name__ == "__main__":
    main()
