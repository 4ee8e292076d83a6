"""A client without a usable graphics file says so, on standard error and in a message box,
and ends with a failure status: never a black window, a hang or an abort."""

import os
import signal
import struct
import tempfile
import unittest

import talvrin_e2e as e2e

FAILED = "Main instance creation failed, exiting...\n"


CURRENT = 1760000000
OUT_OF_DATE = "The graphics file talvrin.gfx is out of date."


def graphics_file(magic, version, count=1):
    """A graphics file header; count - 1 records are said to follow."""
    return magic + struct.pack("<II", version, count)


def record(width, height, payload):
    return struct.pack("<HHI", width, height, len(payload)) + payload


class StartupFailureTest(unittest.TestCase):
    CASES = [
        # (name, file content or None for no file, standard error)
        ("missing", None, "The graphics file talvrin.gfx is missing."),
        ("last refused version", graphics_file(b"3T", 1755129599), "The graphics file talvrin.gfx is out of date."),
        ("wrong magic", graphics_file(b"XX", 1755129700), OUT_OF_DATE),
        ("cut short after its header", graphics_file(b"3T", CURRENT, 20000), OUT_OF_DATE),
        ("a record past the end", graphics_file(b"3T", CURRENT, 2) + record(2, 2, b"RIFF")[:-2], OUT_OF_DATE),
        ("a sprite larger than any", graphics_file(b"3T", CURRENT, 2) + record(9000, 9000, b""), OUT_OF_DATE),
        ("a pipe", "pipe", OUT_OF_DATE),
    ]

    def test_failures(self):
        with e2e.virtual_display() as (display, x11):
            for name, content, error in self.CASES:
                with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                    client = e2e.client_copy(folder)
                    if content == "pipe":
                        os.mkfifo(os.path.join(folder, "talvrin.gfx"))
                    elif content is not None:
                        with open(os.path.join(folder, "talvrin.gfx"), "wb") as file:
                            file.write(content)
                    with e2e.client_run(display.name, client=client) as run:
                        x11.request_close(x11.wait_for_window("^Graphics Error$"))
                        status, out, err = run.finish()
                    self.assertNotEqual(status, 0)
                    self.assertEqual(out, FAILED)
                    self.assertIn(error, err)
                    self.assertNotIn(error + "\n", err)

    def test_the_box_ends_on_a_termination_signal(self):
        """A box shown before the main loop gives way to SIGTERM, SIGINT and SIGHUP as the loop
        does: the start-up goes on to its end without anyone pressing OK."""
        with e2e.virtual_display() as (display, x11):
            for sent in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
                with self.subTest(sent.name), tempfile.TemporaryDirectory() as folder:
                    client = e2e.client_copy(folder)
                    with e2e.client_run(display.name, client=client) as run:
                        x11.wait_for_window("^Graphics Error$")
                        run.process.send_signal(sent)
                        status, out, _ = run.finish()
                        e2e.wait_for(lambda: not x11.find("^Graphics Error$"), what="the box gone")
                    self.assertEqual(status, 1)
                    self.assertEqual(out, FAILED)


if __name__ == "__main__":
    unittest.main()
