"""Drives the real program on a virtual X server: starts Xvfb and the program,
finds windows by title, sends real key events through XTEST and reads pixels
from screenshots. Standard library only; the X tools come from the project's
install script (xvfb, xdotool, x11-utils, x11-xkb-utils, imagemagick)."""

import os
import shutil
import subprocess
import tempfile
import time

PROGRAM = os.environ.get("PALTSEKHOD_BIN", "")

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


def wait_until(predicate, timeout, step=0.05):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return predicate()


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

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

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


class XServer:
    """A private Xvfb display for one test."""

    def __init__(self, width=1024, height=768, depth=24):
        for tool in ("Xvfb", "xdotool", "xdpyinfo", "import", "setxkbmap"):
            if shutil.which(tool) is None:
                raise RuntimeError(tool + " is missing: run scripts/install-deps")
        self.number = self._free_display()
        self.display = ":%d" % self.number
        self.process = subprocess.Popen(
            ["Xvfb", self.display, "-screen", "0", "%dx%dx%d" % (width, height, depth), "-noreset", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not wait_until(self._ready, 10):
            self.stop()
            raise RuntimeError("Xvfb did not start on " + self.display)

    @staticmethod
    def _free_display():
        for n in range(90, 190):
            if not os.path.exists("/tmp/.X%d-lock" % n) and not os.path.exists("/tmp/.X11-unix/X%d" % n):
                return n
        raise RuntimeError("no free X display number")

    def _ready(self):
        return subprocess.run(["xdpyinfo", "-display", self.display], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        env.pop("WAYLAND_DISPLAY", None)
        env["QT_QPA_PLATFORM"] = "xcb"
        return env

    def run(self, *args, check=True):
        return subprocess.run(list(args), env=self.env(), check=check, stdout=subprocess.PIPE,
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

    def geometry(self, window):
        out = self.run("xdotool", "getwindowgeometry", "--shell", str(window)).stdout
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def focus(self, window):
        self.run("xdotool", "windowfocus", "--sync", str(window), check=False)

    def key(self, *keys, delay=15):
        """Real key events: numbers are X key codes, other words key names."""
        self.run("xdotool", "key", "--delay", str(delay), *[str(k) for k in keys])

    def type_text(self, text, delay=15):
        self.key(*[KEYCODES[c] for c in text], delay=delay)

    def screenshot(self, save_as=None):
        data = subprocess.run(["import", "-display", self.display, "-window", "root", "-depth", "8", "ppm:-"], env=self.env(),
                              check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
        if save_as:
            subprocess.run(["import", "-display", self.display, "-window", "root", save_as], env=self.env(),
                           check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return Screenshot(data, save_as)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()


class Program:
    """The real program on an XServer."""

    TITLE = "Пальцеход"

    def __init__(self, xserver):
        if not PROGRAM or not os.access(PROGRAM, os.X_OK):
            raise RuntimeError("PALTSEKHOD_BIN does not name the built program")
        self.x = xserver
        self.runtime = tempfile.TemporaryDirectory()
        env = xserver.env()
        env["XDG_RUNTIME_DIR"] = self.runtime.name
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen([PROGRAM], env=env, stdin=subprocess.DEVNULL, stdout=self.log,
                                        stderr=subprocess.STDOUT)

    SPLASH = "О программе"

    def main_window(self, timeout=15, splash=True):
        """The main window, focused; by default after the start-up splash has
        closed by itself, since keys sent while it is open reach nothing."""
        window = self.x.wait_window(self.TITLE, timeout)
        if splash:
            self.wait_splash()
        self.x.focus(window)
        return window

    def wait_splash(self, appear=5, close=15):
        """Waits for the splash to come and go; returns whether it came."""
        if not wait_until(lambda: self.x.windows(self.SPLASH), appear):
            return False
        if not self.x.wait_gone(self.SPLASH, close):
            raise AssertionError("the splash stayed open")
        return True

    def client_origin(self, window):
        """Top-left of the main window's client area, below its menu bar."""
        x, y, w, h = self.x.geometry(window)
        return x, y + h - CLIENT_HEIGHT

    def answer(self, title, key="Return", timeout=15):
        """Waits for a window titled `title`, focuses it and presses `key`."""
        window = self.x.wait_window(title, timeout)
        self.x.focus(window)
        self.x.key(key)
        if not self.x.wait_gone(title):
            raise AssertionError("window %r stayed open after %s" % (title, key))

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
        self.runtime.cleanup()
