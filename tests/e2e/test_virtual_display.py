"""The Xvfb that the end-to-end tests start: one that stalls is given up within the start limit, and
nothing a test starts outlives it, also when the test ended before the child asked to end with it."""

import os
import signal
import time
import unittest

import talvrin_e2e as e2e
from starter_checks import FakeProgram, adopt_orphans, alive, exit_code_of_server_left_by_killed_test

SURVIVED = 42


class VirtualDisplayTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        adopt_orphans()

    def test_a_server_that_stalls_or_ends_is_given_up_with_the_reason(self):
        cases = [("stalls", "exec sleep 600\n", 1.5, "Xvfb gave no display number within 1.5 s; stopped it"),
                 ("ends", "exit 1\n", e2e.WAIT_LIMIT, "Xvfb did not start"),
                 ("ends mid-line", 'eval "printf 7 >&$2"\n', e2e.WAIT_LIMIT, "Xvfb did not start")]
        for name, body, limit, error in cases:
            with self.subTest(name), FakeProgram("Xvfb", body) as fake:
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
        ended = exit_code_of_server_left_by_killed_test("server = e2e.VirtualDisplay()")
        self.assertEqual(ended, -signal.SIGKILL)


if __name__ == "__main__":
    unittest.main()
