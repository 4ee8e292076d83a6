"""For the tests of the end-to-end helpers' server starters: stand-ins for the servers, and what a
killed test leaves."""

import ctypes
import os
import subprocess
import sys
import tempfile

import talvrin_e2e as e2e

PR_SET_CHILD_SUBREAPER = 36


class FakeProgram:
    """A stand-in for a program started by name (Xvfb, python3), first on PATH while it is used: a
    shell script that notes its process id and goes on with the body."""

    def __init__(self, name, body):
        self.folder = tempfile.TemporaryDirectory()
        self.pid_file = os.path.join(self.folder.name, "pid")
        script = os.path.join(self.folder.name, name)
        with open(script, "w") as file:
            file.write(f"#!/bin/sh\necho $$ > {self.pid_file}\n{body}")
        os.chmod(script, 0o700)

    def __enter__(self):
        self.path = os.environ["PATH"]
        os.environ["PATH"] = self.folder.name + os.pathsep + self.path
        return self

    def __exit__(self, *exception):
        os.environ["PATH"] = self.path
        self.folder.cleanup()

    def pid(self):
        with open(self.pid_file) as file:
            return int(file.read())


def alive(pid):
    try:
        os.kill(pid, 0)
        return True
    except ProcessLookupError:
        return False


def adopt_orphans():
    """Orphans of this process's children become its own, so that it can wait for them."""
    ctypes.CDLL(None).prctl(PR_SET_CHILD_SUBREAPER, 1)


def exit_code_of_server_left_by_killed_test(start):
    """How a server ends whose test is killed (a test run's time-out). A test process runs `start`,
    code that makes `server`, one of the end-to-end helpers' servers, and is killed once it has; the
    server, an orphan then, becomes this process's child (see adopt_orphans) and is waited for."""
    code = ("import sys, time\nsys.path.insert(0, sys.argv[1])\nimport talvrin_e2e as e2e\n"
            f"{start}\nprint(server.process.pid, flush=True)\ntime.sleep(600)\n")
    test = subprocess.Popen([sys.executable, "-c", code, os.path.dirname(os.path.abspath(__file__))],
                            stdout=subprocess.PIPE, text=True)
    try:
        server = int(test.stdout.readline())
    finally:
        test.kill()
        test.wait()
        test.stdout.close()
    _, status = e2e.wait_for(lambda: (ended := os.waitpid(server, os.WNOHANG))[0] and ended,
                             what="the server's end")
    return os.waitstatus_to_exitcode(status)
