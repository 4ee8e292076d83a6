"""The Xvfb that the end-to-end tests start: one that stalls is given up within the start limit, and
nothing a test starts outlives it, also when the test ended before the child asked to end with it."""

import ctypes
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import talvrin_e2e as e2e

PR_SET_CHILD_SUBREAPER = 36
SURVIVED = 42


class FakeXvfb:
    """A stand-in for Xvfb, first on PATH while it is used: a shell script that notes its process id
    and goes on with the body."""

    def __init__(self, body):
        self.folder = tempfile.TemporaryDirectory()
        self.pid_file = os.path.join(self.folder.name, "pid")
        script = os.path.join(self.folder.name, "Xvfb")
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


class VirtualDisplayTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Orphans of this test's children become its own, so that it can wait for them.
        ctypes.CDLL(None).prctl(PR_SET_CHILD_SUBREAPER, 1)

    def test_a_server_that_stalls_or_ends_is_given_up_with_the_reason(self):
        cases = [("stalls", "exec sleep 600\n", 1.5, "Xvfb gave no display number within 1.5 s; stopped it"),
                 ("ends", "exit 1\n", e2e.WAIT_LIMIT, "Xvfb did not start"),
                 ("ends mid-line", 'eval "printf 7 >&$2"\n', e2e.WAIT_LIMIT, "Xvfb did not start")]
        for name, body, limit, error in cases:
            with self.subTest(name), FakeXvfb(body) as fake:
                started = time.monotonic()
                with self.assertRaises(RuntimeError) as raised:
                    e2e.VirtualDisplay(start_limit=limit)
                took = time.monotonic() - started
                self.assertEqual(str(raised.exception), error)
                self.assertLess(took, min(limit, 10) + 20)
                # Ended and waited for: not even a zombie is left.
                self.assertFalse(alive(fake.pid()))

    def test_a_child_whose_parent_ended_before_it_asked_ends_at_once(self):
        go_read, go_write = os.pipe()
        pid_read, pid_write = os.pipe()
        parent = os.fork()
        if parent == 0:
            end_with_parent = e2e.die_with_this_process()
            child = os.fork()
            if child == 0:
                os.read(go_read, 1)
                end_with_parent()
                os._exit(SURVIVED)
            os.write(pid_write, child.to_bytes(4, "little"))
            os._exit(0)
        os.waitpid(parent, 0)
        child = int.from_bytes(os.read(pid_read, 4), "little")
        os.write(go_write, b"g")
        _, status = os.waitpid(child, 0)
        self.assertNotEqual(os.waitstatus_to_exitcode(status), SURVIVED, "the child went on without its parent")
        for end in (go_read, go_write, pid_read, pid_write):
            os.close(end)

    def test_the_server_ends_with_the_test_that_started_it(self):
        code = ("import sys, time\nsys.path.insert(0, sys.argv[1])\nimport talvrin_e2e as e2e\n"
                "display = e2e.VirtualDisplay()\nprint(display.process.pid, flush=True)\ntime.sleep(600)\n")
        test = subprocess.Popen([sys.executable, "-c", code, os.path.dirname(os.path.abspath(__file__))],
                                stdout=subprocess.PIPE, text=True)
        try:
            server = int(test.stdout.readline())
        finally:
            test.kill()
            test.wait()
            test.stdout.close()
        # The server is this process's child now.
        _, status = e2e.wait_for(lambda: (ended := os.waitpid(server, os.WNOHANG))[0] and ended,
                                 what="the server's end")
        self.assertEqual(os.waitstatus_to_exitcode(status), -signal.SIGKILL)


if __name__ == "__main__":
    unittest.main()
