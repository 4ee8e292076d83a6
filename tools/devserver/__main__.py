"""Local development server: the login web service over HTTP and one game world over TCP.

Written from the protocol's description, not from the client, so that it checks the client
independently. Prints `ready http=<port> game=<port>` once both listen; stops on SIGTERM. Every
thread it starts is joined before it exits; one that is not is reported and the exit status is 1.
"""
import argparse
import os
import signal
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import game  # noqa: E402
import web  # noqa: E402


STOP_SIGNALS = {signal.SIGTERM, signal.SIGINT}
PARENT_CHECK_SECONDS = 0.5


def watch_parent(parent, stopping):
    """A test that crashed cannot stop us; left running we would hold its output pipe open."""
    while not stopping.wait(PARENT_CHECK_SECONDS):
        if os.getppid() != parent:
            os.kill(os.getpid(), signal.SIGTERM)
            return


def main():
    parser = argparse.ArgumentParser(prog="devserver")
    parser.add_argument("--http-port", type=int, default=0)
    parser.add_argument("--game-port", type=int, default=0)
    parser.add_argument("--host", default="127.0.0.1")
    args = parser.parse_args()

    # Blocked in every thread (they inherit the mask) and taken by sigwait below: a handler
    # could run while the main thread holds the very lock it needs, and never return.
    signal.pthread_sigmask(signal.SIG_BLOCK, STOP_SIGNALS)
    stopping = threading.Event()
    watcher = threading.Thread(target=watch_parent, args=(os.getppid(), stopping))
    watcher.start()

    servers = []
    try:
        servers.append(game.start(args.host, args.game_port))
        servers.append(web.start(args.host, args.http_port, servers[0]))
        print(f"ready http={servers[1].port} game={servers[0].port}", flush=True)
        signal.sigwait(STOP_SIGNALS)
    finally:
        # Also after a failed start: what did start must not keep the process alive.
        stopping.set()
        for server in reversed(servers):
            server.stop()
        watcher.join()
    left = [thread.name for thread in threading.enumerate() if thread is not threading.main_thread()]
    if left:
        print("threads left running: " + ", ".join(left), file=sys.stderr, flush=True)
        sys.exit(1)


if __name__ == "__main__":
    main()
