"""Drives the real programs on a headless Wayland compositor (sway), natively
or through the compositor's Xwayland: starts a private compositor for each
test, as harness.py starts Xvfb, sends keys through a virtual keyboard of our
own (e2e_virtual_input), moves and presses the seat's pointer with the
compositor's cursor commands, finds windows in the compositor's tree and reads
pixels from screenshots (grim).

The compositor refuses to run as root. Under root (as in CI) it runs as the
user nobody through setpriv, with a runtime folder of its own that nobody
owns; the programs under test and the tools stay with the caller and reach
the compositor by the absolute path of its socket, which root may open. So
the build folder need not be readable by nobody.

A test module calls require_compositor() first: without sway it ends with
status 77, which CTest reports as skipped."""

import json
import os
import pwd
import select
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from harness import KEYCODES, PROGRAM, ProgramProcess, Screenshot, ScreenWaits, _end_with_the_test, end_process, helper, wait_until  # noqa: E402

TOOLS = ("sway", "swaymsg", "grim", "setpriv")

# X key codes of the keys the tests name (a PC keyboard).
KEYS = {"Escape": 9, "Return": 36, "Tab": 23, "ctrl": 37, "shift": 50, "alt": 64, "F1": 67, "F5": 71,
        "Up": 111, "Left": 113, "Right": 114, "Down": 116, "q": 24}

GROUPS = {"us": 0, "ru": 1}


def require_compositor():
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print("skipped: %s not installed (scripts/install-deps installs them)" % ", ".join(missing))
        sys.exit(77)


def _owned_folder(path, user):
    os.makedirs(path, mode=0o700)
    if user is not None:
        os.chown(path, user.pw_uid, user.pw_gid)
    return path


class Compositor(ScreenWaits):
    """A private sway on its headless back end with one output of the given
    size and scale, optionally with its Xwayland."""

    def __init__(self, width=1024, height=768, scale=1, xwayland=False):
        self.process = None
        self.keyboard = None
        self.log = None
        # The folder is searchable by the compositor's user; what is private
        # in it has its own mode.
        self.folder = tempfile.mkdtemp(prefix="paltsekhod-sway-")
        os.chmod(self.folder, 0o711)
        try:
            self.user = pwd.getpwnam("nobody") if os.geteuid() == 0 else None
            self.runtime = _owned_folder(os.path.join(self.folder, "runtime"), self.user)
            self.home = _owned_folder(os.path.join(self.folder, "home"), self.user)
            self.client_runtime = _owned_folder(os.path.join(self.folder, "client-runtime"), None)
            self.xwayland = xwayland
            self._start(width, height, scale)
            self._start_keyboard()
            # The compositor draws the pointer into the screenshots: it rests
            # in the bottom right corner, off every window.
            self.move(int(width / scale) - 1, int(height / scale) - 1)
        except BaseException:
            self.stop()
            raise

    def _config(self, width, height, scale):
        display_file = os.path.join(self.runtime, "display")
        lines = [
            "output HEADLESS-1 resolution %dx%d position 0 0 scale %s" % (width, height, scale),
            "xwayland %s" % ("enable" if self.xwayland else "disable"),
            # Every window floats where the compositor puts it, as on a
            # stacking desktop, and nothing is drawn around it.
            'for_window [app_id=".*"] floating enable',
            "default_border none",
            "default_floating_border none",
            "focus_on_window_activation focus",
            # The same keyboard as the virtual one uploads.
            "input type:keyboard {",
            "  xkb_layout us,ru",
            "  xkb_options grp:alt_shift_toggle",
            "}",
            # Tells the harness the X display the compositor's Xwayland serves.
            "exec echo \"$DISPLAY\" > %s.part && mv %s.part %s" % (display_file, display_file, display_file),
        ]
        if self.xwayland:
            lines.insert(3, 'for_window [class=".*"] floating enable')
        path = os.path.join(self.folder, "config")
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        os.chmod(path, 0o644)
        return path

    def _start(self, width, height, scale):
        config = self._config(width, height, scale)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.home, "XDG_RUNTIME_DIR": self.runtime,
               "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman",
               "WLR_HEADLESS_OUTPUTS": "1", "LANG": "C.UTF-8"}
        command = self._as_user(["sway", "-c", config])
        self.log = open(os.path.join(self.folder, "sway.log"), "wb")
        self.process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=self.log,
                                        stderr=subprocess.STDOUT, preexec_fn=_end_with_the_test)

        def sockets():
            if self.process.poll() is not None:
                raise RuntimeError("sway ended at once:\n" + self.compositor_log())
            names = os.listdir(self.runtime)
            wayland = [n for n in names if n.startswith("wayland-") and not n.endswith(".lock")]
            ipc = [n for n in names if n.startswith("sway-ipc.") and n.endswith(".sock")]
            return (wayland[0], ipc[0]) if wayland and ipc else None

        found = wait_until(sockets, 30)
        if not found:
            raise RuntimeError("sway made no sockets within 30 s:\n" + self.compositor_log())
        self.socket = os.path.join(self.runtime, found[0])
        self.swaysock = os.path.join(self.runtime, found[1])
        if not wait_until(lambda: self._outputs_ready(), 30):
            raise RuntimeError("sway did not answer get_outputs:\n" + self.compositor_log())
        self.display = None
        if self.xwayland:
            display_file = os.path.join(self.runtime, "display")
            if not wait_until(lambda: os.path.exists(display_file), 30):
                raise RuntimeError("sway gave no X display:\n" + self.compositor_log())
            with open(display_file) as f:
                self.display = f.read().strip()
            if not self.display.startswith(":"):
                raise RuntimeError("sway's Xwayland has no display: %r" % self.display)
            if self.user is not None:
                # Xwayland admits its own user alone: it lets the caller in.
                caller = pwd.getpwuid(os.geteuid()).pw_name
                subprocess.run(self._as_user(["xhost", "+si:localuser:" + caller]),
                               env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": self.display,
                                    "HOME": self.home},
                               check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=60)

    def _as_user(self, command):
        """The command as the compositor's user; it ends with the test."""
        if self.user is None:
            return command
        return ["setpriv", "--reuid=%d" % self.user.pw_uid, "--regid=%d" % self.user.pw_gid,
                "--clear-groups", "--pdeathsig", "TERM", "--"] + command

    def _outputs_ready(self):
        result = self.msg("-t", "get_outputs", check=False)
        if result.returncode != 0:
            return False
        return any(o.get("active") for o in json.loads(result.stdout))

    def _start_keyboard(self):
        self.keyboard = subprocess.Popen([helper("e2e_virtual_input")], env=self.env(), stdin=subprocess.PIPE,
                                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                         preexec_fn=_end_with_the_test)
        answer = self._answer()
        if answer != "ready":
            raise RuntimeError("the virtual keyboard did not start: %r" % answer)

    def _answer(self, timeout=20):
        ready, _, _ = select.select([self.keyboard.stdout], [], [], timeout)
        if not ready:
            raise RuntimeError("the virtual keyboard did not answer within %ss" % timeout)
        return self.keyboard.stdout.readline().decode().strip()

    def _keyboard_command(self, command):
        self.keyboard.stdin.write((command + "\n").encode())
        self.keyboard.stdin.flush()
        answer = self._answer()
        if answer != "ok":
            raise RuntimeError("the virtual keyboard answered %r to %r" % (answer, command))

    def compositor_log(self):
        self.log.flush()
        with open(os.path.join(self.folder, "sway.log"), errors="replace") as f:
            return f.read()[-4000:]

    def env(self, platform="wayland"):
        """The environment of a program on this compositor: natively or, with
        platform "xcb", through Xwayland."""
        env = dict(os.environ)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "WAYLAND_SOCKET"):
            env.pop(name, None)
        env["SWAYSOCK"] = self.swaysock
        env["XDG_RUNTIME_DIR"] = self.client_runtime
        env["TMPDIR"] = self.folder
        env["QT_QPA_PLATFORM"] = platform
        if platform == "xcb":
            env["DISPLAY"] = self.display
        else:
            env["WAYLAND_DISPLAY"] = self.socket
        return env

    def msg(self, *args, check=True):
        return subprocess.run(["swaymsg"] + [str(a) for a in args], env=self.env(), check=check,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    # Windows, from the compositor's tree.

    def _views(self):
        tree = json.loads(self.msg("-t", "get_tree").stdout)
        views = []

        def walk(node):
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
            if node.get("type") in ("con", "floating_con") and ("app_id" in node or "window_properties" in node) \
                    and not node.get("nodes") and not node.get("floating_nodes"):
                views.append(node)

        walk(tree)
        return views

    def windows(self, title):
        """The compositor's views titled `title` (the compositor's nodes)."""
        return [v for v in self._views() if v.get("name") == title and v.get("visible", True)]

    def wait_window(self, title, timeout=15):
        found = wait_until(lambda: self.windows(title), timeout)
        if not found:
            names = [v.get("name") for v in self._views()]
            raise AssertionError("no window titled %r within %ss (windows: %r)" % (title, timeout, names))
        return found[0]["id"]

    def wait_gone(self, title, timeout=10):
        return wait_until(lambda: not self.windows(title), timeout)

    def view(self, window):
        for v in self._views():
            if v["id"] == window:
                return v
        raise AssertionError("window %s is gone" % window)

    def geometry(self, window):
        """Where the window's own area lies on the output, in logical pixels."""
        v = self.view(window)
        r, w = v["rect"], v["window_rect"]
        return r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"]

    def focused(self):
        for v in self._views():
            if v.get("focused"):
                return v["id"]
        return None

    def name(self, window):
        for v in self._views():
            if v["id"] == window:
                return v.get("name")
        return None

    def wait_focused(self, window, timeout=10):
        return wait_until(lambda: self.focused() == window, timeout)

    # Input.

    def set_layout(self, layout):
        """Locks the layout group, and waits for the compositor to show it
        active on the virtual keyboard."""
        group = GROUPS[layout]
        self._keyboard_command("group %d" % group)

        def active():
            inputs = json.loads(self.msg("-t", "get_inputs").stdout)
            return any(i.get("name") == "virtual keyboard" and i.get("xkb_active_layout_index") == group
                       for i in inputs)

        if not wait_until(active, 10):
            raise AssertionError("the compositor did not switch the keyboard to %s" % layout)

    def key(self, *keys):
        """Presses and releases each key in turn: X key codes, names from
        KEYS, or combinations such as "ctrl+q"."""
        for key in keys:
            codes = [k if isinstance(k, int) else int(k) if k.isdigit() else KEYS[k] for k in
                     ([key] if isinstance(key, int) else str(key).split("+"))]
            for code in codes:
                self._keyboard_command("press %d" % code)
            for code in reversed(codes):
                self._keyboard_command("release %d" % code)

    def type_text(self, text):
        self.key(*[KEYCODES[c] for c in text])

    def move(self, x, y):
        self.msg("seat", "seat0", "cursor", "set", x, y)

    def click(self, x, y):
        self.move(x, y)
        self.msg("seat", "seat0", "cursor", "press", "button1")
        self.msg("seat", "seat0", "cursor", "release", "button1")

    # Pixels.

    def screenshot(self, save_as=None):
        """The output as PPM, in its own pixels: logical positions times the
        output's scale."""
        data = subprocess.run(["grim", "-t", "ppm", "-"], env=self.env(), check=True, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE).stdout
        if save_as:
            subprocess.run(["grim", save_as], env=self.env(), check=False, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        return Screenshot(data, save_as)

    def key_and_wait_change(self, key, rect, timeout=10):
        """Sends a key and waits for the pixels of rect to change: a menu's
        highlight or popup is seen before the next key goes."""
        before = region(self.screenshot(), rect)
        self.key(key)
        self.wait_screen(lambda shot: region(shot, rect) != before, "a change after %s in %s" % (key, rect), timeout)

    def stop(self):
        if self.keyboard is not None:
            try:
                self.keyboard.stdin.close()
            except OSError:
                pass
            end_process(self.keyboard)
            self.keyboard.stdout.close()
        end_process(self.process)
        if self.log is not None:
            self.log.close()
        shutil.rmtree(self.folder, ignore_errors=True)


def region(shot, rect):
    x0, y0, w, h = rect
    return b"".join(bytes(shot.pixel(x, y)) for y in range(y0, y0 + h) for x in range(x0, x0 + w))


class Program(ProgramProcess):
    """A program on a Compositor, natively or (platform "xcb") through its
    Xwayland; by default the real trainer."""

    TITLE = "Пальцеход"
    SPLASH = "О программе"

    def __init__(self, compositor, argv=None, platform="wayland"):
        self.c = compositor
        argv = list(argv) if argv else [PROGRAM]
        if not argv[0] or not os.access(argv[0], os.X_OK):
            raise RuntimeError("PALTSEKHOD_BIN does not name the built program")
        self.folder = tempfile.TemporaryDirectory(prefix="paltsekhod-program-")
        env = compositor.env(platform)
        env["TMPDIR"] = self.folder.name
        self.log = tempfile.TemporaryFile(dir=self.folder.name)
        self.process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=self.log,
                                        stderr=subprocess.STDOUT, preexec_fn=_end_with_the_test)

    def main_window(self, timeout=15):
        """The main window after the start-up splash has come and closed by
        itself; it must then have the keyboard."""
        window = self.c.wait_window(self.TITLE, timeout)
        self.wait_splash()
        self.assert_active(window, "after the splash")
        return window

    def wait_splash(self, appear=10, close=15):
        if not wait_until(lambda: self.c.windows(self.SPLASH), appear):
            raise AssertionError("no splash within %ss:\n%s" % (appear, self.output()))
        if not self.c.wait_gone(self.SPLASH, close):
            raise AssertionError("the splash stayed open")

    def assert_active(self, window, when, timeout=10):
        if not self.c.wait_focused(window, timeout):
            focused = self.c.focused()
            raise AssertionError("window %s has no keyboard focus %s (it is on %s %r)"
                                 % (window, when, focused, self.c.name(focused)))

    def answer(self, title, key="Return", timeout=15):
        """Waits for a window titled `title`, which must have the keyboard,
        presses `key` and waits for it to close."""
        window = self.c.wait_window(title, timeout)
        self.assert_active(window, "when it opens")
        self.c.key(key)
        if not self.c.wait_gone(title):
            raise AssertionError("window %r stayed open after %s" % (title, key))
