"""Helpers for running the real client under a virtual X server.

Each test starts its own Xvfb on a free display, runs the Talvrin binary with fresh
configuration folders, finds its windows by title and closes them the way a window manager does,
with a WM_DELETE_WINDOW client message (through Xlib, which every X client has).
"""

import contextlib
import ctypes
import json
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import tempfile
import time
import urllib.request
import zlib

BINARY_DIR = os.environ["TALVRIN_BINARY_DIR"]
SOURCE_DIR = os.environ["TALVRIN_SOURCE_DIR"]
LEAK_SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
DESKTOP_VARIABLES = os.path.join(SOURCE_DIR, "tests", "support", "desktop-variables.txt")
CLIENT = os.path.join(BINARY_DIR, "Talvrin")
SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 1024
# How long a wait for the client, the X server or the development server may take. Generous,
# because a loaded machine (a whole parallel test run on two cores) can hold the sanitizer-built
# client back for many seconds; a wait whose condition holds returns as soon as it does.
WAIT_LIMIT = 120.0
# A press not drawn within this long was not taken; it is made again, at most this often.
PRESS_WAIT = 30.0
PRESS_ATTEMPTS = 3


def die_with_this_process():
    """What each child runs before it starts, so that it is killed when the test ends, however it
    ends; also when the test has ended before the child asked, for the signal then never comes."""
    parent = os.getpid()

    def end_with_parent():
        ctypes.CDLL(None).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
        if os.getppid() != parent:
            os._exit(1)
    return end_with_parent


def _desktop_variable(name, listed):
    return name in listed or any(entry.endswith("_") and name.startswith(entry) for entry in listed)


def ci_environment(**settings):
    """This process's environment without what a developer's desktop session adds (its display,
    session services and folders, SDL's and OpenGL's choices), as CI has it, with the settings."""
    with open(DESKTOP_VARIABLES) as names:
        listed = {line.strip() for line in names if line.strip() and not line.startswith("#")}
    environment = {name: value for name, value in os.environ.items() if not _desktop_variable(name, listed)}
    environment.update(settings)
    return environment


# The longest first line read from a started server: its ready line is far shorter.
LINE_BOUND = 256


def _first_line(read_end, deadline):
    """The first line written to the pipe, without its end, and how it ended: "whole"; "closed" when
    the writer closed the pipe first, "late" when the deadline passed first, "too long" when no line
    end came within LINE_BOUND characters, each with what came."""
    line = b""
    while b"\n" not in line:
        if len(line) >= LINE_BOUND:
            return line[:LINE_BOUND].decode(errors="replace"), "too long"
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([read_end], [], [], left)[0]:
            return line.decode(errors="replace"), "late"
        chunk = os.read(read_end, 64)
        if not chunk:
            return line.decode(errors="replace"), "closed"
        line += chunk
    return line.split(b"\n", 1)[0].decode(errors="replace"), "whole"


class VirtualDisplay:
    """Xvfb on a display number it picks itself; its screen is readable as a file. One that has not
    taken clients within the start limit has stalled and is given up."""

    def __init__(self, start_limit=WAIT_LIMIT):
        self.folder = tempfile.mkdtemp(prefix="talvrin-xvfb-")
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24", "-nolisten", "tcp", "-fbdir", self.folder],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=die_with_this_process())
        os.close(write_end)
        try:
            number, end = _first_line(read_end, time.monotonic() + start_limit)
        finally:
            os.close(read_end)
        number = number.strip()
        if end != "whole" or not number:
            self.process.kill()
            self.close()
            raise RuntimeError(f"Xvfb gave no display number within {start_limit:g} s; stopped it"
                               if end == "late" else "Xvfb did not start")
        self.name = ":" + number

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        shutil.rmtree(self.folder, ignore_errors=True)

    def pixel(self, x, y):
        """(red, green, blue) of a screen pixel."""
        return self.region(x, y, 1, 1)[0][0]

    def pixels(self, points):
        """The pixels at these (x, y) points."""
        return [self.pixel(x, y) for x, y in points]

    def wait_for_change(self, points, before, what):
        """What the points show once more than half of them differ from `before`: a window that
        covers them has opened or gone, or one screen has given way to another."""
        def changed():
            now = self.pixels(points)
            return now if sum(a != b for a, b in zip(before, now)) > len(now) // 2 else None
        return wait_for(changed, what=what)

    def wait_for_steady(self, points, what):
        """What the points show once they have held for a second (a fade has ended): a fade
        changes most of them, while creatures walking over the world may change a few."""
        last = [self.pixels(points)]
        def steady():
            time.sleep(1)
            now = self.pixels(points)
            changed = sum(a != b for a, b in zip(last[0], now))
            last[0] = now
            return now if changed <= len(now) // 50 else None
        return wait_for(steady, what=what)

    def region(self, x, y, width, height):
        """The rows of (red, green, blue) pixels of a screen rectangle, read at once from the
        server's frame-buffer file (XWD)."""
        with open(os.path.join(self.folder, "Xvfb_screen0"), "rb") as screen:
            header = struct.unpack(">25I", screen.read(100))
            header_size, bytes_per_line, colours = header[0], header[12], header[19]
            rows = []
            for row in range(y, y + height):
                screen.seek(header_size + colours * 12 + row * bytes_per_line + x * 4)
                data = screen.read(width * 4)
                rows.append([(data[i + 2], data[i + 1], data[i]) for i in range(0, len(data), 4)])
        return rows

    def steady_region(self, rectangle):
        """The pixels of the rectangle (x, y, width, height) once two looks a moment apart see the
        same."""
        seen = [self.region(*rectangle)]

        def same():
            time.sleep(STILL_PAUSE)
            seen.append(self.region(*rectangle))
            return seen[-1] == seen[-2]

        wait_for(same, what="a steady picture")
        return seen[-1]

    def changed_steady_region(self, rectangle, before, what):
        """The pixels of the rectangle once they hold still and differ from `before`: what differs
        only for a moment (a press's look, a picture half drawn) is not yet the change."""
        return wait_for(lambda: (now := self.steady_region(rectangle)) != before and now, what=what)

    def dark(self, x, y, width, height, share=0.9):
        """More than that share of the rectangle shows a window's dark face rather than the
        bright map."""
        return dark_share(self.region(x, y, width, height)) > share


def screenshot(display, rectangle, name):
    """With TALVRIN_E2E_SCREENSHOTS set to a folder, the screen's rectangle (x, y, width, height) as
    a PNG picture there."""
    folder = os.environ.get("TALVRIN_E2E_SCREENSHOTS")
    if not folder:
        return
    rows = display.region(*rectangle)
    raw = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    with open(os.path.join(folder, name + ".png"), "wb") as picture:
        picture.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) +
                      chunk(b"IEND", b""))


def dark_share(region):
    """The share of the region's pixels that are dark."""
    return sum(max(pixel) < 70 for row in region for pixel in row) / (len(region) * len(region[0]))


def centred_point(window, size, offset):
    """A point of a window of that size centred in the client's window (x, y, width, height), at
    that offset from its corner."""
    x, y, width, height = window
    return x + width // 2 - size[0] // 2 + offset[0], y + height // 2 - size[1] // 2 + offset[1]


def run_on_display(command, timeout, **settings):
    """The command's completed run on a virtual display of its own, in CI's environment with the
    settings; TALVRIN_TEST_DISPLAY tells a test program to keep the display it is given."""
    display = VirtualDisplay()
    try:
        environment = ci_environment(DISPLAY=display.name, TALVRIN_TEST_DISPLAY="1", **settings)
        return subprocess.run(command, env=environment, capture_output=True, text=True, timeout=timeout)
    finally:
        display.close()


@contextlib.contextmanager
def virtual_display():
    """The display and a connection to it."""
    display = VirtualDisplay()
    try:
        x11 = X11(display.name)
        try:
            yield display, x11
        finally:
            x11.close()
    finally:
        display.close()


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XPropertyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("atom", ctypes.c_ulong),
                ("time", ctypes.c_ulong), ("state", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("xproperty", XPropertyEvent), ("pad", ctypes.c_long * 24)]


def _xlib():
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                ctypes.POINTER(ctypes.c_uint)]
    xlib.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long,
                                        ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
                                        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
                                        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                        ctypes.POINTER(ctypes.c_void_p)]
    xlib.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + \
        [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
    xlib.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                           ctypes.c_int, ctypes.POINTER(ctypes.c_int),
                                           ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong)]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(XEvent)]
    xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    xlib.XPending.argtypes = [ctypes.c_void_p]
    xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    xlib.XSetErrorHandler.argtypes = [ctypes.c_void_p]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return xlib


# Windows come and go while the tree is walked (SDL makes short-lived ones while it starts); a
# request about a window that is gone fails and is simply answered with nothing.
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, error: 0)


class X11:
    """A connection to an X server, enough to find windows by title and close them."""

    def __init__(self, display_name):
        self.xlib = _xlib()
        self.xlib.XSetErrorHandler(ctypes.cast(_ERROR_HANDLER, ctypes.c_void_p))
        self.connection = self.xlib.XOpenDisplay(display_name.encode())
        if not self.connection:
            raise RuntimeError("cannot open " + display_name)
        self.root = self.xlib.XDefaultRootWindow(self.connection)

    def close(self):
        self.xlib.XCloseDisplay(self.connection)

    def atom(self, name):
        return self.xlib.XInternAtom(self.connection, name.encode(), 0)

    def title(self, window):
        """The window's UTF-8 title (_NET_WM_NAME), or "" without one."""
        kind, size, count, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        if self.xlib.XGetWindowProperty(self.connection, window, self.atom("_NET_WM_NAME"), 0, 1024, 0, 0,
                                        ctypes.byref(kind), ctypes.byref(size), ctypes.byref(count),
                                        ctypes.byref(after), ctypes.byref(data)) != 0 or not data:
            return ""
        text = ctypes.string_at(data, count.value).decode("utf-8", "replace")
        self.xlib.XFree(data)
        return text

    def windows(self, parent=None):
        """Every window below the parent (the root), depth first."""
        root, up = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        self.xlib.XQueryTree(self.connection, parent or self.root, ctypes.byref(root), ctypes.byref(up),
                             ctypes.byref(children), ctypes.byref(count))
        found = [children[i] for i in range(count.value)]
        if children:
            self.xlib.XFree(children)
        return [w for child in found for w in [child] + self.windows(child)]

    def find(self, title_pattern):
        return [w for w in self.windows() if re.search(title_pattern, self.title(w))]

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen."""
        root = ctypes.c_ulong()
        x, y = ctypes.c_int(), ctypes.c_int()
        width, height, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        self.xlib.XGetGeometry(self.connection, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y),
                               ctypes.byref(width), ctypes.byref(height), ctypes.byref(border), ctypes.byref(depth))
        screen_x, screen_y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        self.xlib.XTranslateCoordinates(self.connection, window, self.root, 0, 0, ctypes.byref(screen_x),
                                        ctypes.byref(screen_y), ctypes.byref(child))
        return screen_x.value, screen_y.value, width.value, height.value

    def request_close(self, window):
        """What a window manager's close button does: WM_DELETE_WINDOW to the window."""
        event = XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = self.atom("WM_PROTOCOLS")
        event.xclient.format = 32
        event.xclient.data[0] = self.atom("WM_DELETE_WINDOW")
        self.xlib.XSendEvent(self.connection, window, 0, 0, ctypes.byref(event))
        self.xlib.XFlush(self.connection)

    def title_updates(self, window, seconds, on_update=None):
        """The X server's times (ms) at which the window's title was set during the next seconds
        (on_update runs after each): the client sets its caption, frame rate and all, on its first
        frame after each second."""
        property_notify, property_change_mask = 28, 1 << 22
        name = self.atom("_NET_WM_NAME")
        self.xlib.XSelectInput(self.connection, window, property_change_mask)
        self.xlib.XFlush(self.connection)
        times, event = [], XEvent()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while self.xlib.XPending(self.connection):
                self.xlib.XNextEvent(self.connection, ctypes.byref(event))
                if event.xproperty.type == property_notify and event.xproperty.window == window and \
                        event.xproperty.atom == name:
                    times.append(event.xproperty.time)
                    if on_update:
                        on_update()
            time.sleep(0.01)
        self.xlib.XSelectInput(self.connection, window, 0)
        self.xlib.XFlush(self.connection)
        return times

    def wait_for_window(self, title_pattern, timeout=WAIT_LIMIT):
        """The first window whose title matches, once there is one."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = self.find(title_pattern)
            if found:
                return found[0]
            time.sleep(0.1)
        raise AssertionError(f"no window titled {title_pattern!r} within {timeout} s")


class ClientRun:
    """One run of the client with its own home and configuration folders."""

    def __init__(self, display_name, client=CLIENT, extra_settings="", working_files=None,
                 service="http://127.0.0.1:9", config=None):
        """config: a configuration folder the caller keeps, so that a later run finds what this
        one saved; by default a fresh one of this run."""
        self.folder = tempfile.mkdtemp(prefix="talvrin-e2e-")
        for name, content in (working_files or {}).items():
            with open(os.path.join(self.folder, name), "wb") as file:
                file.write(content)
        self.config = config or os.path.join(self.folder, "config")
        self.home = os.path.join(self.folder, "home")
        os.makedirs(self.home)
        if extra_settings:
            os.makedirs(self.config_folder(), mode=0o700, exist_ok=True)
            with open(self.ini_path(), "w") as ini:
                ini.write(extra_settings)
        environment = ci_environment(DISPLAY=display_name, HOME=self.home, XDG_CONFIG_HOME=self.config,
                                     XDG_DATA_HOME=os.path.join(self.folder, "data"),
                                     XDG_CACHE_HOME=os.path.join(self.folder, "cache"),
                                     # Nothing leaves the machine: the login service is a local
                                     # one, by default a closed port.
                                     TALVRIN_SERVICE=service)
        # Under a real display SDL starts libraries that keep memory until exit.
        environment["LSAN_OPTIONS"] = ":".join(
            filter(None, [os.environ.get("LSAN_OPTIONS"), "suppressions=" + LEAK_SUPPRESSIONS]))
        self.process = subprocess.Popen([client], cwd=self.folder, env=environment, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True, preexec_fn=die_with_this_process())

    def working_file(self, name):
        """A file in the client's working folder."""
        return os.path.join(self.folder, name)

    def config_folder(self):
        return os.path.join(self.config, "TalvrinOnlineTest")

    def ini_path(self):
        return os.path.join(self.config_folder(), "talvrin.ini")

    def finish(self, timeout=WAIT_LIMIT):
        """(exit status, standard output, standard error) once the client has ended."""
        try:
            out, err = self.process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            out, err = self.process.communicate()
            raise AssertionError(f"the client did not end within {timeout} s\n{err}")
        return self.process.returncode, out, err

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.communicate()
        self.process.stdout.close()
        self.process.stderr.close()
        shutil.rmtree(self.folder, ignore_errors=True)


@contextlib.contextmanager
def client_run(display_name, **options):
    run = ClientRun(display_name, **options)
    try:
        yield run
    finally:
        run.close()


def client_copy(folder):
    """The client in a folder of its own, where a test decides which graphics file lies next to it."""
    path = os.path.join(folder, "Talvrin")
    try:
        os.link(CLIENT, path)
    except OSError:
        shutil.copy2(CLIENT, path)
    return path


def _why_not_ready(line, end, start_limit):
    printed = f' (it printed "{line}")'
    if end == "late":
        return f"the development server printed no ready line within {start_limit:g} s{printed}; stopped it"
    if end == "closed":
        return f"the development server ended before its ready line{printed}"
    return f"the development server's first line is not its ready line{printed}; stopped it"


class DevServer:
    """tools/devserver on free loopback ports, driven through its /_test/ hooks. One that has not
    printed its ready line within the start limit has stalled and is given up."""

    def __init__(self, start_limit=WAIT_LIMIT):
        # What the server prints besides its first line (its log, a failed request's traceback)
        # is kept for a failing test to show.
        self.stderr = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen(
            ["python3", "-B", os.path.join(SOURCE_DIR, "tools", "devserver"), "--http-port", "0", "--game-port", "0"],
            stdout=subprocess.PIPE, stderr=self.stderr, preexec_fn=die_with_this_process())
        line, end = _first_line(self.process.stdout.fileno(), time.monotonic() + start_limit)
        ready = re.match(r"ready http=(\d+) game=(\d+)", line) if end == "whole" else None
        if not ready:
            self.process.kill()
            self.close()
            raise RuntimeError(_why_not_ready(line, end, start_limit))
        self.http_port, self.game_port = int(ready.group(1)), int(ready.group(2))
        self.url = f"http://127.0.0.1:{self.http_port}"

    def control(self, path, args=None):
        """POSTs to /_test/<path> ("web/..." or "game/...") and returns the decoded reply."""
        request = urllib.request.Request(self.url + "/_test/" + path, data=json.dumps(args or {}).encode(),
                                         method="POST")
        with urllib.request.urlopen(request, timeout=WAIT_LIMIT) as reply:
            return json.loads(reply.read())

    def web_requests(self, path=None):
        return [r for r in self.control("web/requests")["requests"] if path is None or r["path"] == path]

    def game_requests(self, opcode):
        return self.control("game/log", {"opcode": opcode})["requests"]

    def errors(self):
        """The tracebacks the server printed so far."""
        self.stderr.seek(0)
        printed = self.stderr.read()
        return printed[printed.find("Traceback"):] if "Traceback" in printed else ""

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        self.process.stdout.close()
        self.stderr.close()


@contextlib.contextmanager
def dev_server():
    server = DevServer()
    try:
        yield server
    finally:
        server.close()


def server_string(text):
    """A string as the server writes it: u16 length, then its Latin-1 bytes."""
    raw = text.encode("latin-1")
    return struct.pack("<H", len(raw)) + raw


def chat_line(sender, channel, kind, text):
    """The hex payload of a chat line message (4) from the server."""
    return (bytes([4]) + server_string(sender) + server_string(channel) + bytes([kind]) +
            server_string(text)).hex()


def wait_for(condition, timeout=WAIT_LIMIT, what="the condition"):
    """Polls until condition() is true; its last value."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError(f"{what} did not happen within {timeout} s")


# The player stands still once the server's position has not changed for this many looks at it.
STILL_LOOKS, STILL_PAUSE = 4, 0.3


def player_still(server):
    """The player's square in the demo world once the server walks no path and the square stays
    the same for a few looks, so that the client's last step has ended too."""
    seen = []

    def unchanged():
        state = server.control("game/world_state")
        seen.append(state["player"] if not state["path"] else None)
        last = seen[-STILL_LOOKS:]
        time.sleep(STILL_PAUSE)
        return len(last) == STILL_LOOKS and last[0] is not None and last.count(last[0]) == STILL_LOOKS

    wait_for(unchanged, what="the player to stand still")
    return seen[-1]


def button_label_rectangle(x, y):
    """Where the left half of the label of the button whose middle is at (x, y) lies."""
    return (x - 20, y - 6, 20, 10)


def button_label(display, x, y):
    """The left half of the label of the button whose middle is at (x, y), as the screen shows it."""
    return display.region(*button_label_rectangle(x, y))


def steady_button_label(display, x, y, what):
    """The button's label once it has held for a second: a label that a message sets has come."""
    left, top, width, height = button_label_rectangle(x, y)
    display.wait_for_steady([(left + i, top + j) for i in range(width) for j in range(height)], what)
    return button_label(display, x, y)


class Keyboard:
    """Pointer and keys through xdotool (the XTEST extension), as a player would use them."""

    def __init__(self, display_name):
        self.environment = ci_environment(DISPLAY=display_name)

    def _run(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.environment, check=True, timeout=WAIT_LIMIT)

    def move(self, x, y):
        self._run("mousemove", str(x), str(y))

    def resize(self, window, width, height):
        """What dragging the window's edge does, without a window manager in between."""
        self._run("windowsize", str(window), str(width), str(height))

    def click(self, x, y):
        # One command: the server takes the move before the press. (Waiting for the move with
        # --sync would never end when the pointer is there already.)
        self._run("mousemove", str(x), str(y), "click", "1")

    def press_button(self, display, x, y):
        """Holds the button whose middle is at (x, y) down until the client has drawn it pressed,
        then lets go: a button clicks only when a frame has drawn it under the pointer. The pointer
        rests right of and below the part of the label that is watched, since Xvfb draws the
        cursor into the screen."""
        before = button_label(display, x, y)
        # A press that reaches the client before a frame has drawn the pointer over the button
        # is not the button's (a loaded machine draws slowly): let go and press again.
        for attempt in range(PRESS_ATTEMPTS):
            self._run("mousemove", str(x + 20), str(y + 6))
            time.sleep(0.3)
            self._run("mousedown", "1")
            last = attempt == PRESS_ATTEMPTS - 1
            try:
                wait_for(lambda: button_label(display, x, y) != before,
                         timeout=WAIT_LIMIT if last else PRESS_WAIT,
                         what=f"the button at {x}, {y} drawn pressed")
                break
            except AssertionError:
                self._run("mouseup", "1")
                if last:
                    raise
        self._run("mouseup", "1")

    def type(self, text):
        self._run("type", "--delay", "30", text)

    def key(self, *names):
        self._run("key", *names)

    def hold(self, *names):
        """Keys go down and stay down until release."""
        self._run("keydown", *names)

    def release(self, *names):
        self._run("keyup", *names)

    def modified_click(self, modifier, x, y, button=1):
        """A click with the modifier key held from before the press until after the release, as a
        player's quick Ctrl+click: all of it may reach the client in one event pump."""
        self._run("mousemove", str(x), str(y), "keydown", modifier, "click", str(button), "keyup", modifier)

    def right_click(self, x, y):
        self._run("mousemove", str(x), str(y), "click", "3")

    def drag(self, start, end, modifier=None, moves=4):
        """The left button goes down at start, the pointer moves to end in a few moves, and the
        button comes up there; with a modifier key held from before the press until after the
        release."""
        steps = []
        for i in range(1, moves + 1):
            steps += ["mousemove", str(start[0] + (end[0] - start[0]) * i // moves),
                      str(start[1] + (end[1] - start[1]) * i // moves)]
        held = ["keydown", modifier] if modifier else []
        let_go = ["keyup", modifier] if modifier else []
        self._run("mousemove", str(start[0]), str(start[1]), *held, "mousedown", "1", *steps, "mouseup", "1",
                  *let_go)
