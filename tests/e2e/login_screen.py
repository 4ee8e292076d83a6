"""The login form of the real client under Xvfb, against the development server: where its boxes
lie, and a run of the client with both started and the crash-report question answered."""

import contextlib

import talvrin_e2e as e2e

# Answered, so that the question does not cover the form; paced, to leave the machine to others.
SETTINGS = "[options]\nfpslimit=60\ncrash_reporting=false\n"


class LoginForm:
    """The form's boxes in screen pixels, from the login screen's layout of a window."""

    def __init__(self, x11, window):
        x, y, width, height = x11.geometry(window)
        self.window = (x, y, width, height)
        left = x + max(width - 510, 470)
        top = y + height // 2 - 78
        self.name_box = (left + 110 + 110, top + 15)
        self.password_box = (left + 110 + 130, top + 55)

    def centre_region(self, width, height):
        """Sample points over a centred rectangle of that size."""
        x, y, w, h = self.window
        left, top = x + (w - width) // 2, y + (h - height) // 2
        return [(left + width * i // 10, top + height * j // 10) for i in range(1, 10) for j in range(1, 10)]


def log_in(keyboard, form, name, password):
    keyboard.click(*form.name_box)
    keyboard.type(name)
    keyboard.click(*form.password_box)
    keyboard.type(password)
    keyboard.key("Return")


@contextlib.contextmanager
def login_screen():
    """(server, display, keyboard, form) once the client shows its login screen."""
    with e2e.dev_server() as server, e2e.virtual_display() as (display, x11), \
            e2e.client_run(display.name, extra_settings=SETTINGS, service=server.url) as run:
        window = x11.wait_for_window(r"^Talvrin Online", timeout=45)
        # The first frames: the caption shows the frame rate once the loop has run a second.
        x11.wait_for_window(r"^Talvrin Online \[FPS: \d+\]$", timeout=45)
        yield server, display, e2e.Keyboard(display.name), LoginForm(x11, window)
        assert run.process.poll() is None, "the client ended early"
