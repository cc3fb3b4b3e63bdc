"""Drives the real program (and the course player) on a virtual X server:
starts Xvfb (optionally with a window manager) and the program, finds windows
by title, sends real key events through XTEST and reads pixels from
screenshots. Standard library only; the X tools come from the project's
install script (xvfb, xdotool, x11-utils, x11-xkb-utils, imagemagick,
openbox).

Every XServer is private to one test: the server picks a free display number
itself, and the server, the window manager and the program each get their
own runtime and temporary folders, so tests can run side by side.

PALTSEKHOD_E2E_WM=openbox runs every XServer under Openbox; unset, the
screen has no window manager. Nothing here clicks or focuses the main window
for the test: where the program should have the keyboard, the harness waits
for it to have it and fails otherwise."""

import ctypes
import os
import queue
import select
import shlex
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import unittest

PROGRAM = os.environ.get("PALTSEKHOD_BIN", "")
COURSE_PLAYER = os.environ.get("PALTSEKHOD_COURSE_BIN", "")
HELPERS = os.environ.get("PALTSEKHOD_E2E_HELPERS", "")
WINDOW_MANAGER = os.environ.get("PALTSEKHOD_E2E_WM", "")

# X key codes of the ЙЦУКЕН letters on a PC keyboard, whatever layout is active.
KEYCODES = {}
for row, first in (("ЙЦУКЕНГШЩЗХЪ", 24), ("ФЫВАПРОЛДЖЭ", 38), ("ЯЧСМИТЬБЮ.", 52)):
    for i, letter in enumerate(row):
        KEYCODES[letter] = first + i
KEYCODES[" "] = 65

# The fixed lines of the five level-1 exercises.
LEVEL1 = [
    ["ГНОМ " * 5, "МЕДИК " * 4, "ГНОМ МЕДИК ГНОМ МЕДИК "],
    ["ШУБА " * 5, "СТУЛ " * 5, "ШУБА СТУЛ ШУБА СТУЛ ШУБА "],
    ["КЛЮЧ " * 5, "ДЫМКА " * 4, "КЛЮЧ ДЫМКА КЛЮЧ ДЫМКА "],
    ["АКЦИЯ " * 4, "ФЛЮГЕР " * 3, "АКЦИЯ ФЛЮГЕР АКЦИЯ "],
    ["ПОЭЗИЯ " * 3, "ХИЖИНА " * 3, "ПОЭЗИЯ ХИЖИНА ПОЭЗИЯ "],
]

CLIENT_WIDTH, CLIENT_HEIGHT = 792, 554


def end_process(process):
    """Terminates a child process that still runs, killing it after 5 s."""
    if process is not None and process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(5)


def wait_until(predicate, timeout, step=0.05):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return predicate()


def _end_with_the_test():
    """In a started process: ends it when the test's process ends, also when
    CTest kills a test that ran out of time and no clean-up runs."""
    try:
        ctypes.CDLL(None).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    except (AttributeError, OSError):
        pass


def helper(name):
    """A test program built beside the real one (tests/e2e/*.cpp)."""
    path = os.path.join(HELPERS, name)
    if not os.access(path, os.X_OK):
        raise RuntimeError("PALTSEKHOD_E2E_HELPERS does not hold the built " + name)
    return path


def course_player(*args):
    """The command line of the course player (paltsekhod-course) with args."""
    if not COURSE_PLAYER or not os.access(COURSE_PLAYER, os.X_OK):
        raise RuntimeError("PALTSEKHOD_COURSE_BIN does not name the built course player")
    return [COURSE_PLAYER] + [str(a) for a in args]


class Screenshot:
    """A screenshot as RGB triples, read from a binary PPM."""

    def __init__(self, data, path=None):
        parts = []
        pos = 0
        while len(parts) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos) + 1
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            parts.append(data[pos:end])
            pos = end
        assert parts[0] == b"P6", parts[0]
        self.width, self.height, maxval = int(parts[1]), int(parts[2]), int(parts[3])
        assert maxval == 255
        self.pixels = data[pos + 1:]
        self.path = path
        # A short image would read as pixels of every colour past its end.
        if len(self.pixels) != 3 * self.width * self.height:
            raise AssertionError("a screenshot of %d × %d with %d bytes of pixels"
                                 % (self.width, self.height, len(self.pixels)))

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise AssertionError("pixel %d, %d lies off the %d × %d screen" % (x, y, self.width, self.height))
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def region(self, rect):
        """The pixels of rect (x, y, w, h) as bytes, clipped to the screen,
        for comparing two screenshots."""
        x0, y0, w, h = rect
        x1, y1 = min(self.width, x0 + w), min(self.height, y0 + h)
        x0, y0 = max(0, x0), max(0, y0)
        if x1 <= x0:
            return b""
        return b"".join(self.pixels[3 * (y * self.width + x0):3 * (y * self.width + x1)] for y in range(y0, y1))

    def count(self, rect, colour, tolerance=0):
        """How many pixels of rect (x, y, w, h) have the colour."""
        x0, y0, w, h = rect
        n = 0
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                p = self.pixel(x, y)
                if all(abs(a - b) <= tolerance for a, b in zip(p, colour)):
                    n += 1
        return n


def test_folder(test, prefix):
    """A new folder that is removed when Test ends; its path."""
    folder = tempfile.TemporaryDirectory(prefix=prefix)
    test.addCleanup(folder.cleanup)
    return folder.name


def write_text(path, text):
    """Writes Text to Path as UTF-8 and gives the path back."""
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def _private_folder(parent, name):
    path = os.path.join(parent, name)
    os.makedirs(path, mode=0o700, exist_ok=True)
    return path


class ScreenWaits:
    """Waiting for what a screen shows, for a display that takes screenshots
    (self.screenshot())."""

    def wait_screen(self, predicate, what, timeout=10):
        """The first screenshot for which predicate holds, polled until the
        deadline; fails with `what` and the last screenshot's problem (the
        predicate's falsy result when it is a string) otherwise."""
        shots = []

        def seen():
            shots.append(self.screenshot())
            del shots[:-1]
            return predicate(shots[-1])

        if not wait_until(seen, timeout, step=0.1):
            result = predicate(shots[-1])
            raise AssertionError("%s: not seen within %ss%s" % (what, timeout, (": " + result) if isinstance(result, str) and result else ""))
        return shots[-1]


class XServer(ScreenWaits):
    """A private Xvfb display for one test, under a window manager when one is
    asked for (wm="openbox"), by default the one PALTSEKHOD_E2E_WM names."""

    def __init__(self, width=1024, height=768, depth=24, wm=None):
        self.wm = WINDOW_MANAGER if wm is None else wm
        tools = ["Xvfb", "xdotool", "xdpyinfo", "xprop", "xwininfo", "import", "setxkbmap"]
        if self.wm:
            tools.append(self.wm)
        for tool in tools:
            if shutil.which(tool) is None:
                raise RuntimeError(tool + " is missing: run scripts/install-deps")
        self.folder = tempfile.TemporaryDirectory(prefix="paltsekhod-e2e-")
        self.runtime = _private_folder(self.folder.name, "runtime")
        self.wm_process = None
        self.wm_log = None
        self.process = None
        try:
            self._start_server(width, height, depth)
            if self.wm:
                self._start_window_manager()
        except BaseException:
            self.stop()
            raise

    def _start_server(self, width, height, depth):
        # The server takes the first free display number and writes it to the
        # pipe once it accepts connections: no guessing, no race with others.
        read_end, write_end = os.pipe()
        try:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
                 "-screen", "0", "%dx%dx%d" % (width, height, depth)],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL, preexec_fn=_end_with_the_test)
            os.close(write_end)
            write_end = None
            number = b""
            end = time.monotonic() + 20
            while not number.endswith(b"\n"):
                ready, _, _ = select.select([read_end], [], [], max(0.0, end - time.monotonic()))
                chunk = os.read(read_end, 16) if ready else b""
                if not chunk:
                    raise RuntimeError("Xvfb did not start (%s)" % ("timed out" if not ready else "exited"))
                number += chunk
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        self.number = int(number)
        self.display = ":%d" % self.number

    def _start_window_manager(self):
        home = _private_folder(self.folder.name, "wm-home")
        env = self.env()
        env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_DATA_HOME=os.path.join(home, ".local/share"),
                   XDG_RUNTIME_DIR=_private_folder(self.folder.name, "wm-runtime"))
        self.wm_log = open(os.path.join(self.folder.name, "wm.log"), "wb")
        # Openbox names itself on the root window well before it listens for
        # new windows, and a window mapped in between is never managed. The
        # command given with --startup runs once it listens and has taken
        # the windows already there: the file it makes is the state to wait for.
        running = os.path.join(self.folder.name, "wm-running")
        self.wm_process = subprocess.Popen([self.wm, "--sm-disable", "--startup", shlex.join(["touch", running])],
                                           env=env, stdin=subprocess.DEVNULL, stdout=self.wm_log,
                                           stderr=subprocess.STDOUT, preexec_fn=_end_with_the_test)
        if not wait_until(lambda: os.path.exists(running) or self.wm_process.poll() is not None, 20):
            raise RuntimeError(self.wm + " did not come up on " + self.display)
        if self.wm_process.poll() is not None:
            raise RuntimeError(self.wm + " ended at once on " + self.display)
        if not self._wm_named():
            raise RuntimeError(self.wm + " runs but names no window manager on " + self.display)

    def _wm_named(self):
        out = self.run("xprop", "-root", "-notype", "_NET_SUPPORTING_WM_CHECK", check=False).stdout
        return "window id #" in out

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("XAUTHORITY", None)
        env["QT_QPA_PLATFORM"] = "xcb"
        env["XDG_RUNTIME_DIR"] = self.runtime
        env["TMPDIR"] = self.folder.name
        return env

    def run(self, *args, check=True):
        return subprocess.run([str(a) for a in args], env=self.env(), check=check, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True)

    def set_layout(self, layout):
        self.run("setxkbmap", "-layout", layout)

    def windows(self, title):
        result = self.run("xdotool", "search", "--onlyvisible", "--name", "^%s$" % title, check=False)
        return [int(w) for w in result.stdout.split()]

    def wait_window(self, title, timeout=15):
        found = wait_until(lambda: self.windows(title), timeout)
        if not found:
            raise AssertionError("no window titled %r within %ss" % (title, timeout))
        return found[0]

    def wait_gone(self, title, timeout=10):
        return wait_until(lambda: not self.windows(title), timeout)

    def _wininfo(self, window):
        out = self.run("xwininfo", "-id", window, check=False).stdout
        values = {}
        for line in out.splitlines():
            if ":" in line:
                key, _, value = line.strip().partition(":")
                values[key.strip()] = value.strip()
        return values

    def geometry(self, window):
        """Where the window's own area lies on the screen, without a frame."""
        info = self._wininfo(window)
        if "Absolute upper-left X" not in info:
            raise AssertionError("window %#x is gone" % window)
        return (int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"]),
                int(info["Width"]), int(info["Height"]))

    def frame(self, window):
        """The window's outer rectangle: its window manager's frame if it has
        one (the frame is the top-level ancestor under the root), else itself."""
        top = window
        while True:
            out = self.run("xwininfo", "-children", "-id", top, check=False).stdout
            ids = {}
            for line in out.splitlines():
                for name in ("Root window id:", "Parent window id:"):
                    if line.strip().startswith(name):
                        ids[name] = int(line.split(":")[1].split()[0], 16)
            parent = ids.get("Parent window id:")
            if parent is None or parent == ids.get("Root window id:"):
                break
            top = parent
        return self.geometry(top)

    def send_close(self, window):
        """Asks the window itself to close, as a window manager's close does.
        Returns once the server has taken the request; fails where it refused
        it (the window is gone)."""
        result = self.run(helper("e2e_send_close"), window, check=False)
        if result.returncode != 0:
            raise AssertionError("the close request for window %#x was not delivered: %s"
                                 % (window, result.stderr.strip()))

    def property(self, window, name):
        """A property of a window (or of the root, window=None) as xprop prints it,
        without the name; None where it is not set."""
        args = ["xprop", "-notype"] + (["-root"] if window is None else ["-id", window]) + [name]
        out = self.run(*args, check=False).stdout.strip()
        if " = " in out:
            return out.split(" = ", 1)[1].strip()
        if ":" in out and "not found" not in out and "no such atom" not in out:
            return out.split(":", 1)[1].strip()
        return None

    def motif_hints(self, window):
        """The window's Motif hints as (flags, functions, decorations), or None."""
        value = self.property(window, "_MOTIF_WM_HINTS")
        return tuple(int(v, 0) for v in value.split(",")[:3]) if value else None

    def allowed_actions(self, window):
        """What the window manager lets the user do with the window."""
        value = self.property(window, "_NET_WM_ALLOWED_ACTIONS")
        return {v.strip() for v in value.split(",")} if value else set()

    def focused(self):
        """The window that has the keyboard focus, or None."""
        result = self.run("xdotool", "getwindowfocus", check=False)
        try:
            return int(result.stdout.split()[0])
        except (IndexError, ValueError):
            return None

    def viewable(self, window):
        return "IsViewable" in self.run("xwininfo", "-id", window, check=False).stdout

    def wait_focused(self, window, timeout=10):
        return wait_until(lambda: self.focused() == window, timeout)

    def key(self, *keys, delay=15):
        """Real key events: numbers are X key codes, other words key names."""
        self.run("xdotool", "key", "--delay", delay, *keys)

    def type_text(self, text, delay=15):
        self.key(*[KEYCODES[c] for c in text], delay=delay)

    def pointer(self):
        """Where the pointer is on the screen, read from the X server."""
        out = self.run("xdotool", "getmouselocation", "--shell").stdout
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"])

    def click(self, x, y):
        """A left click at a point of the screen. One xdotool call keeps the
        move before the click; its --sync would wait for ever (15 s) where the
        pointer is already at the point."""
        self.run("xdotool", "mousemove", x, y, "click", "1")


    def visible_windows_of(self, pid):
        """The viewable windows of a process: its top-level windows and the
        popups (menus) it maps."""
        result = self.run("xdotool", "search", "--onlyvisible", "--pid", pid, check=False)
        return {int(w) for w in result.stdout.split()}

    def screenshot(self, save_as=None):
        data = subprocess.run(["import", "-display", self.display, "-window", "root", "-depth", "8", "ppm:-"],
                              env=self.env(), check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
        if save_as:
            subprocess.run(["import", "-display", self.display, "-window", "root", save_as], env=self.env(),
                           check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return Screenshot(data, save_as)

    def stop(self):
        for process in (self.wm_process, self.process):
            end_process(process)
        if self.wm_log is not None:
            self.wm_log.close()
            self.wm_log = None
        self.folder.cleanup()


class MapWatch:
    """e2e_watch_map on an XServer: where the window titled Title stands when
    it is mapped (its frame under a window manager), and each move after it,
    as the server tells them in their order."""

    def __init__(self, xserver, title):
        self.process = subprocess.Popen([helper("e2e_watch_map"), title], env=xserver.env(), stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                                        preexec_fn=_end_with_the_test)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        try:
            if self._next(10) != ["ready"]:
                raise RuntimeError("e2e_watch_map did not start listening")
        except BaseException:
            self.stop()
            raise

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.split())
        self.lines.put(None)

    def _next(self, timeout):
        try:
            line = self.lines.get(timeout=timeout)
        except queue.Empty:
            return None
        if line is None:
            raise AssertionError("e2e_watch_map ended")
        return line

    def mapped(self, timeout=15):
        """The place (x, y, width, height) of the next mapping; a move or an
        unmapping before it fails."""
        line = self._next(timeout)
        if line is None:
            raise AssertionError("no mapping within %ss" % timeout)
        if line[0] != "mapped":
            raise AssertionError("%s before the window was mapped" % " ".join(line))
        return tuple(int(v) for v in line[1:])

    def moves(self, within):
        """Every move the window makes within that many seconds; an unmapping
        ends the watch early."""
        moves = []
        end = time.monotonic() + within
        while True:
            line = self._next(max(0.0, end - time.monotonic()))
            if line is None or line[0] == "unmapped":
                return moves
            moves.append(tuple(int(v) for v in line[1:]))

    def unmapped(self, timeout=15):
        """Waits for the unmapping; a move before it fails."""
        line = self._next(timeout)
        if line != ["unmapped"]:
            raise AssertionError("%s before the window was unmapped" % (" ".join(line) if line else "nothing"))

    def stop(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(5)
        self.process.stdout.close()


class ProgramProcess:
    """A program's process, its log (standard output and error) and its
    temporary folder."""

    def wait_exit(self, timeout=10):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def output(self):
        self.log.seek(0)
        return self.log.read().decode("utf-8", "replace")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(5)
        self.log.close()
        self.folder.cleanup()


class Program(ProgramProcess):
    """The real program (or a test program, argv) on an XServer."""

    TITLE = "Пальцеход"
    SPLASH = "О программе"

    def __init__(self, xserver, argv=None, env=None):
        if argv is None:
            if not PROGRAM or not os.access(PROGRAM, os.X_OK):
                raise RuntimeError("PALTSEKHOD_BIN does not name the built program")
            argv = [PROGRAM]
        self.x = xserver
        self.folder = tempfile.TemporaryDirectory(prefix="paltsekhod-program-")
        variables = env or {}
        env = xserver.env()
        env["XDG_RUNTIME_DIR"] = _private_folder(self.folder.name, "runtime")
        env["TMPDIR"] = self.folder.name
        env.update(variables)
        self.log = tempfile.TemporaryFile(dir=self.folder.name)
        self.process = subprocess.Popen(list(argv), env=env, stdin=subprocess.DEVNULL, stdout=self.log,
                                        stderr=subprocess.STDOUT, preexec_fn=_end_with_the_test)

    def main_window(self, timeout=15, splash=True):
        """The main window; by default after the start-up splash has closed by
        itself. Fails unless the main window then has the keyboard focus: a
        pupil types at once, without clicking it first."""
        window = self.x.wait_window(self.TITLE, timeout)
        if splash:
            self.wait_splash()
            self.assert_active(window, "after the splash")
        return window

    def wait_splash(self, appear=15, close=15):
        """Waits for the splash to come and go; fails when it never came."""
        if not wait_until(lambda: self.x.windows(self.SPLASH), appear):
            raise AssertionError("no splash within %ss of the main window" % appear)
        if not self.x.wait_gone(self.SPLASH, close):
            raise AssertionError("the splash stayed open")

    def menu(self, window, *keys, timeout=10):
        """Drives the main window's menu bar from the keyboard. Alt and the
        arrows along the bar show nothing until a menu opens; Down and Up open
        a menu or move in it, and the key after one is sent only once its
        effect is seen (a popup menu opened, or the popup's or the bar's look
        changed), so no key reaches a menu that is not there yet. The last
        key, which chooses, is sent at once; the caller waits for its effect."""
        self.assert_active(window, "before the menu")
        x, y, w, h = self.x.geometry(window)
        bar = (x, y, w, h - CLIENT_HEIGHT)

        def state():
            popups = sorted(self.x.visible_windows_of(self.process.pid) - {window})
            rects = [bar]
            for popup in popups:
                try:
                    rects.append(self.x.geometry(popup))
                except AssertionError:
                    pass  # closed between the search and the look
            shot = self.x.screenshot()
            return popups, [shot.region(r) for r in rects]

        for key in keys[:-1]:
            if key not in ("Down", "Up"):
                self.x.key(key)
                continue
            before = state()
            self.x.key(key)
            if not wait_until(lambda: state() != before, timeout, step=0.05):
                raise AssertionError("the menu showed nothing of %r within %ss" % (key, timeout))
        self.x.key(keys[-1])

    def assert_active(self, window, when, timeout=10):
        if not self.x.wait_focused(window, timeout):
            focused = self.x.focused()
            name = self.x.run("xdotool", "getwindowname", focused, check=False).stdout.strip() if focused else ""
            raise AssertionError("window %#x has no keyboard focus %s (it is on %s %r)"
                                 % (window, when, hex(focused) if focused else None, name))

    def client_origin(self, window):
        """Top-left of the main window's client area, below its menu bar."""
        x, y, w, h = self.x.geometry(window)
        return x, y + h - CLIENT_HEIGHT

    def answer(self, title, key="Return", timeout=15):
        """Waits for a window titled `title`, which must have the keyboard
        focus, presses `key` and waits for it to close. Where the main window
        is up, the keyboard must then go back to it, or on to a window that
        opens next (the victory after the last verdict)."""
        window = self.x.wait_window(title, timeout)
        self.assert_active(window, "when it opens")
        self.x.key(key)
        if not self.x.wait_gone(title):
            raise AssertionError("window %r stayed open after %s" % (title, key))
        main = self.x.windows(self.TITLE)
        if main and self.process.poll() is None:
            def moved_on():
                focused = self.x.focused()
                return focused not in (None, window) and (focused == main[0] or self.x.viewable(focused))
            if not wait_until(moved_on, 10):
                self.assert_active(main[0], "after %r closed" % title, timeout=0)



# Places inside the main window's client area.
FIELD = (12, 34)      # the exercise field's top-left
KEYBOARD = (12, 319)  # the keyboard picture's top-left


class MainWindowTest(unittest.TestCase):
    """A test of the real program's main window, started on its own screen
    with the given layout and past the splash; rectangles of the exercise
    field and the keyboard picture in screen coordinates."""

    layout = "us"

    def setUp(self):
        self.x = XServer()
        self.addCleanup(self.x.stop)
        self.x.set_layout(self.layout)
        self.program = Program(self.x)
        self.addCleanup(self.program.stop)
        self.window = self.program.main_window()
        self.origin = self.program.client_origin(self.window)

    def field_rect(self, x, y, w, h):
        return (self.origin[0] + FIELD[0] + x, self.origin[1] + FIELD[1] + y, w, h)

    def keyboard_rect(self, x, y, w, h):
        return (self.origin[0] + KEYBOARD[0] + x, self.origin[1] + KEYBOARD[1] + y, w, h)

def files_with_bytes(folder):
    """Every file, folder and link under folder with its bytes (a link its
    target), by path."""
    found = {}
    for top, folders, files in os.walk(folder):
        for name in folders + files:
            path = os.path.join(top, name)
            relative = os.path.relpath(path, folder)
            if os.path.islink(path):
                found[relative] = "-> " + os.readlink(path)
            elif os.path.isdir(path):
                found[relative] = "folder"
            else:
                with open(path, "rb") as f:
                    found[relative] = f.read()
    return found
