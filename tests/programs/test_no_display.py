"""The real programs without a display. The trainer and the course player
need one: where none can be reached they print one line in Russian and end
with 69 (EX_UNAVAILABLE), before the toolkit would abort. What needs no
window works without one: --help, --version, the trainer's --check and the
forms tool."""

import os
import subprocess
import tempfile
import unittest

TRAINER = os.environ.get("PALTSEKHOD_BIN", "")
PLAYER = os.environ.get("PALTSEKHOD_COURSE_BIN", "")
FORMS = os.environ.get("PALTSEKHOD_FORMS_BIN", "")
EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples")
NO_DISPLAY = 69
# Every variable by which the toolkit or its plug-ins find a screen.
SCREEN_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                    "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "XAUTHORITY")


def unused_display():
    """An X display number no server has taken (the tests' servers take the
    lowest free ones)."""
    for number in range(64000, 65000):
        if not os.path.exists("/tmp/.X11-unix/X%d" % number) and not os.path.exists("/tmp/.X%d-lock" % number):
            return ":%d" % number
    raise RuntimeError("no unused X display number")


class NoDisplayTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory(prefix="paltsekhod-no-display-")
        self.addCleanup(folder.cleanup)
        # An empty runtime folder: no compositor's socket in it.
        self.runtime = os.path.join(folder.name, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.home = os.path.join(folder.name, "home")
        os.mkdir(self.home)

    def run_program(self, argv, **variables):
        env = {k: v for k, v in os.environ.items() if k not in SCREEN_VARIABLES}
        env.update(HOME=self.home, XDG_RUNTIME_DIR=self.runtime, LANG="C.UTF-8")
        env.update(variables)
        return subprocess.run(argv, env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)

    def programs_with_windows(self):
        programs = [("paltsekhod", TRAINER)]
        if PLAYER:
            programs.append(("paltsekhod-course", PLAYER))
        for _, path in programs:
            self.assertTrue(os.access(path, os.X_OK), "not a built program: %r" % path)
        return programs

    def test_a_program_with_a_window_says_in_one_line_why_there_is_none_and_ends_with_69(self):
        display = unused_display()
        # Environment, and what the line must name.
        cases = [
            ("nothing set", {}, "DISPLAY"),
            ("an X display no server answers on", {"DISPLAY": display}, "«%s» не отвечает" % display),
            ("the X11 plug-in asked for without a display", {"QT_QPA_PLATFORM": "xcb"}, "DISPLAY"),
            ("the Wayland plug-in asked for without a compositor", {"QT_QPA_PLATFORM": "wayland"},
             "композитор Wayland «wayland-0» не отвечает"),
            ("a Wayland session whose compositor is gone, and no X display",
             {"XDG_SESSION_TYPE": "wayland", "WAYLAND_DISPLAY": "wayland-7"}, "«wayland-7» не отвечает; не задана переменная DISPLAY"),
            ("the platform given on the command line", {"DISPLAY": display, "-platform": "wayland"}, "Wayland"),
        ]
        for name, path in self.programs_with_windows():
            for case, variables, named in cases:
                # The player refuses every option of its own it does not
                # know, the toolkit's too.
                if "-platform" in variables and name != "paltsekhod":
                    continue
                with self.subTest(program=name, case=case):
                    variables = dict(variables)
                    extra = ["-platform", variables.pop("-platform")] if "-platform" in variables else []
                    result = self.run_program([path] + extra, **variables)
                    err = result.stderr.decode("utf-8")
                    self.assertEqual(result.returncode, NO_DISPLAY, err)
                    self.assertEqual(err.count("\n"), 1, err)
                    self.assertTrue(err.startswith(name + ": нет экрана, на котором открыть окно: "), err)
                    self.assertIn(named, err)
                    self.assertEqual(result.stdout, b"")

    def test_a_display_the_toolkit_opens_without_a_server_is_not_refused(self):
        # The offscreen plug-in needs no server: the trainer goes on past its
        # application object (the start-up trace says so), and is ended there.
        env = {k: v for k, v in os.environ.items() if k not in SCREEN_VARIABLES}
        env.update(HOME=self.home, XDG_RUNTIME_DIR=self.runtime, QT_QPA_PLATFORM="offscreen",
                   PALTSEKHOD_STARTUP_TRACE="1")
        process = subprocess.Popen([TRAINER], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE)
        try:
            seen = b""
            while b"application" not in seen:
                line = process.stderr.readline()
                if not line:
                    break
                seen += line
        finally:
            process.kill()
            process.wait(10)
            process.stderr.close()
        self.assertIn(b"application", seen, seen.decode("utf-8", "replace"))

    def test_what_needs_no_window_works_without_a_display(self):
        words = os.path.join(EXAMPLES, "home-row.words")
        runs = [(TRAINER, "--help"), (TRAINER, "--version"), (TRAINER, "--check", words)]
        if PLAYER:
            runs += [(PLAYER, "--help"), (PLAYER, "--version")]
        if FORMS:
            runs += [(FORMS, "--version"), (FORMS, "check", os.path.join(EXAMPLES, "home-row.course"))]
        for argv in runs:
            # Also where the environment asks for the X11 plug-in, as a
            # desktop user's profile may.
            for variables in ({}, {"QT_QPA_PLATFORM": "xcb"}):
                with self.subTest(argv=" ".join(os.path.basename(a) for a in argv), env=variables):
                    result = self.run_program(list(argv), **variables)
                    self.assertEqual(result.returncode, 0, result.stderr.decode("utf-8", "replace"))
                    self.assertEqual(result.stderr, b"")
                    if argv[1] != "check" and argv[1] != "--check":
                        self.assertNotEqual(result.stdout, b"")
        self.assertEqual(os.listdir(self.home), [], "written into the home folder")


if __name__ == "__main__":
    unittest.main()
