"""The development server that the end-to-end tests start: one that stalls, ends or prints something
else is given up within the start limit with what it printed, and none outlives its test."""

import signal
import time
import unittest

import talvrin_e2e as e2e
from starter_checks import FakeProgram, adopt_orphans, alive, exit_code_of_server_left_by_killed_test

# The server is started through python3: a fake one on PATH starts at once.
PYTHON = "python3"
TAKES_CLIENTS = "echo 'ready http=1 game=2'\nexec sleep 600\n"
NO_LINE_END = "x" * e2e.LINE_BOUND


class DevServerStarterTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        adopt_orphans()

    def test_a_server_that_stalls_ends_or_prints_something_else_is_given_up_with_what_it_printed(self):
        late = "the development server printed no ready line within 1.5 s"
        ended = "the development server ended before its ready line"
        other = "the development server's first line is not its ready line"
        cases = [
            ("stalls", "exec sleep 600\n", 1.5, f'{late} (it printed ""); stopped it'),
            ("stalls mid-line", "printf 'ready http=5'\nexec sleep 600\n", 1.5,
             f'{late} (it printed "ready http=5"); stopped it'),
            ("ends", "exit 1\n", e2e.WAIT_LIMIT, f'{ended} (it printed "")'),
            ("ends mid-line", "printf 'ready http=5'\n", e2e.WAIT_LIMIT, f'{ended} (it printed "ready http=5")'),
            ("prints another line", "echo Traceback\nexec sleep 600\n", e2e.WAIT_LIMIT,
             f'{other} (it printed "Traceback"); stopped it'),
            ("prints no line end", "printf '%01000d' 0 | tr 0 x\nexec sleep 600\n", e2e.WAIT_LIMIT,
             f'{other} (it printed "{NO_LINE_END}"); stopped it'),
        ]
        for name, body, limit, error in cases:
            with self.subTest(name), FakeProgram(PYTHON, body) as fake:
                started = time.monotonic()
                with self.assertRaises(RuntimeError) as raised:
                    e2e.DevServer(start_limit=limit)
                took = time.monotonic() - started
                self.assertEqual(str(raised.exception), error)
                self.assertLess(took, min(limit, 10) + 20)
                # Ended and waited for: not even a zombie is left.
                self.assertFalse(alive(fake.pid()))

    def test_the_server_ends_with_the_test_that_started_it(self):
        with FakeProgram(PYTHON, TAKES_CLIENTS):
            ended = exit_code_of_server_left_by_killed_test("server = e2e.DevServer()")
        self.assertEqual(ended, -signal.SIGKILL)


if __name__ == "__main__":
    unittest.main()
