"""A client without a usable graphics file says so, on standard error and in a message box,
and ends with a failure status: never a black window, a hang or an abort."""

import itertools
import os
import signal
import struct
import tempfile
import unittest

import talvrin_e2e as e2e

FAILED = "Main instance creation failed, exiting...\n"


CURRENT = 1760000000
OUT_OF_DATE = "The graphics file talvrin.gfx is out of date."
# How long the box's signalled process may take to end: it is running already, so a few seconds.
SIGNAL_END = 10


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
        does: the start-up goes on to its end without anyone pressing OK. The same holds when the
        signal goes to the box's own process alone, which the client forks and which inherits
        the client's handlers: it ends at once, as any program does."""
        with e2e.virtual_display() as (display, x11):
            for to_box, sent in itertools.product((False, True), (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)):
                with self.subTest(("the box's process, " if to_box else "the client, ") + sent.name), \
                        tempfile.TemporaryDirectory() as folder:
                    client = e2e.client_copy(folder)
                    with e2e.client_run(display.name, client=client) as run:
                        x11.wait_for_window("^Graphics Error$")
                        if to_box:
                            self.signal_box(run, sent)
                        else:
                            run.process.send_signal(sent)
                        status, out, _ = run.finish()
                        e2e.wait_for(lambda: not x11.find("^Graphics Error$"), what="the box gone")
                    self.assertEqual(status, 1)
                    self.assertEqual(out, FAILED)

    def signal_box(self, run, sent):
        """Sends the signal to the box's process alone and waits a few seconds for its end."""
        box = e2e.wait_for(lambda: children(run.process.pid), what="the box's process")
        self.assertEqual(len(box), 1)
        try:
            os.kill(box[0], sent)
            e2e.wait_for(lambda: not running(box[0]), timeout=SIGNAL_END, what="the box's process ended")
        finally:
            # Left running, it would keep the client's output open and the test waiting for ever.
            if running(box[0]):
                os.kill(box[0], signal.SIGKILL)


def children(pid):
    """The process ids of the running children of every thread of the process."""
    found = []
    tasks = f"/proc/{pid}/task"
    for task in os.listdir(tasks):
        with open(os.path.join(tasks, task, "children")) as listed:
            found += [int(child) for child in listed.read().split()]
    return found


def running(pid):
    """The process runs (neither gone nor a zombie waiting for its parent)."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


if __name__ == "__main__":
    unittest.main()
