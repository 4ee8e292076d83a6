"""The login form of the real client under Xvfb, against the development server: where its boxes
lie, and a run of the client with both started and the crash-report question answered."""

import contextlib

import talvrin_e2e as e2e

# Answered, so that the question does not cover the form; paced, to leave the machine to others.
BASE_SETTINGS = "[options]\nfpslimit=60\ncrash_reporting=false\n"
# The roads' pictures are taken over squares of 32 pixels, which fill the room behind the windows
# they watch (a scaled game field leaves black around it).
SETTINGS = BASE_SETTINGS + "dontresize=true\n"
# The character list, 320 by 347, lies in the middle of the window; 244 pixels below its top, its
# last line says in red or green whether the account is premium. The progress box that comes
# before it is a smaller one, above the middle.
CHARACTER_LIST = (320, 347)
PREMIUM_LINE_TOP, PREMIUM_LINE_HEIGHT = 244, 18
PREMIUM_COLOURS = {(200, 50, 50), (0, 200, 0)}
# The game request that enters the world with a character.
ENTER_GAME = 2
# Return on the character list: pressed this often, waiting this long each time for the
# enter-game request; on a loaded machine the list may not take the first press yet.
ENTER_TRIES, ENTER_WAIT = 3, 10
# The game request that joins a chat channel: the game screen sends it once it runs and takes input.
OPEN_CHANNEL = 21
# A world whose creatures stand still, in daylight, so that pictures of it hold still.
STILL_WORLD = {"open": True, "roam": False, "animations": False, "light": 0}


class LoginForm:
    """The form's boxes in screen pixels, from the login screen's layout of a window."""

    def __init__(self, x11, window):
        x, y, width, height = x11.geometry(window)
        assert width and height, "the window is gone"
        self.window = (x, y, width, height)
        left = x + max(width - 510, 470)
        top = y + height // 2 - 78
        self.name_box = (left + 110 + 110, top + 15)
        self.password_box = (left + 110 + 130, top + 55)

    def centre_region(self, width, height):
        """Sample points over a centred rectangle of that size."""
        return self.region(-width // 2, -height // 2, width, height)

    def region(self, left, top, width, height):
        """Sample points over a rectangle placed relative to the middle of the window."""
        x, y, w, h = self.window
        left, top = x + w // 2 + left, y + h // 2 + top
        return [(left + width * i // 10, top + height * j // 10) for i in range(1, 10) for j in range(1, 10)]


def log_in(keyboard, form, name, password):
    keyboard.click(*form.name_box)
    keyboard.type(name)
    keyboard.click(*form.password_box)
    keyboard.type(password)
    keyboard.key("Return")


def character_list_shown(display, form):
    """The character list's premium line shows."""
    x, y, width, height = form.window
    list_width, list_height = CHARACTER_LIST
    line = display.region(x + (width - list_width) // 2, y + (height - list_height) // 2 + PREMIUM_LINE_TOP,
                          list_width, PREMIUM_LINE_HEIGHT)
    return sum(pixel in PREMIUM_COLOURS for row in line for pixel in row) >= 20


def open_character_list(server, display, keyboard, form, name="demo", password="demo"):
    """Logs in and waits until the character list shows, where Return presses "Enter Game"."""
    asked = len(server.web_requests("/service/account/characters"))
    log_in(keyboard, form, name, password)
    e2e.wait_for(lambda: len(server.web_requests("/service/account/characters")) > asked,
                 what="the character request")
    e2e.wait_for(lambda: character_list_shown(display, form), what="the character list")


def press_enter_game(server, keyboard):
    """Presses Return ("Enter Game") on the shown character list until the server has the
    enter-game request; the enter-game requests the server has had."""
    asked = len(server.game_requests(ENTER_GAME))

    def entered():
        requests = server.game_requests(ENTER_GAME)
        return requests if len(requests) > asked else None

    for _ in range(ENTER_TRIES - 1):
        keyboard.key("Return")
        try:
            return e2e.wait_for(entered, timeout=ENTER_WAIT, what="the enter-game request")
        except AssertionError:
            pass
    keyboard.key("Return")
    return e2e.wait_for(entered, what="the enter-game request")


def enter_from_character_list(server, display, keyboard, form):
    """Logs in as demo on the shown login form and enters the world; the enter-game requests."""
    open_character_list(server, display, keyboard, form)
    return press_enter_game(server, keyboard)


def enter_still_world(server, display, keyboard, form):
    """Enters the still, daylit world from the login form and waits until the game screen takes input."""
    server.control("game/world", dict(STILL_WORLD))
    enter_from_character_list(server, display, keyboard, form)
    e2e.wait_for(lambda: server.control("game/world_state")["entered"], what="the world entry")
    e2e.wait_for(lambda: server.game_requests(OPEN_CHANNEL), what="the game screen's channel joins")


def enter_game(display, x11, server):
    """Logs in as demo from the login screen and enters the world; the keyboard and the window."""
    window = x11.wait_for_window(r"^Talvrin Online \[FPS: \d+\]$")
    form = LoginForm(x11, window)
    keyboard = e2e.Keyboard(display.name)
    enter_from_character_list(server, display, keyboard, form)
    x11.wait_for_window(r"^Talvrin Online \(Aldric\)")
    return keyboard, window


@contextlib.contextmanager
def login_screen(settings=SETTINGS):
    """(server, display, keyboard, form) once the client shows its login screen, started with
    these settings (talvrin.ini's text)."""
    with e2e.dev_server() as server, e2e.virtual_display() as (display, x11), \
            e2e.client_run(display.name, extra_settings=settings, service=server.url) as run:
        # The caption shows the frame rate once the loop has run a second. An earlier window of the
        # same name may be one SDL makes and drops while it starts.
        window = x11.wait_for_window(r"^Talvrin Online \[FPS: \d+\]$")
        yield server, display, e2e.Keyboard(display.name), LoginForm(x11, window)
        assert run.process.poll() is None, "the client ended early"
