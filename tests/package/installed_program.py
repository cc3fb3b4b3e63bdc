"""The installed programs on a virtual X screen: the trainer's main window
comes up after the splash, and the course player shows the example course,
opens its file dialog, closes it and ends; the home folder is as it was
before, every file with its bytes.

PALTSEKHOD_BIN and PALTSEKHOD_COURSE_BIN name the installed binaries and
PALTSEKHOD_COURSE the course to open. With PALTSEKHOD_CHROOT (a root folder)
and PALTSEKHOD_CHROOT_USER, the programs run inside that root as that user,
with a home and a runtime folder of the root's own; the X server runs here and
is reached through its abstract socket, which a chroot shares."""

import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from harness import Program, XServer, files_with_bytes  # noqa: E402

TRAINER = os.environ.get("PALTSEKHOD_BIN", "/usr/bin/paltsekhod")
PLAYER = os.environ.get("PALTSEKHOD_COURSE_BIN", "/usr/bin/paltsekhod-course")
COURSE = os.environ.get("PALTSEKHOD_COURSE", "/usr/share/doc/paltsekhod/examples/home-row.course")
ROOT = os.environ.get("PALTSEKHOD_CHROOT", "")
USER = os.environ.get("PALTSEKHOD_CHROOT_USER", "")
COURSE_TITLE = "Домашний ряд — Пальцеход"


def command(*argv):
    if not ROOT:
        return list(argv)
    # A clean environment, as a login would give: nothing of this machine's.
    return ["chroot", "--userspec=%s:%s" % (USER, USER), ROOT, "/usr/bin/env", "-i",
            "HOME=/home/%s" % USER, "USER=%s" % USER, "LANG=C.UTF-8", "PATH=/usr/bin:/bin",
            "DISPLAY=%s" % os.environ["DISPLAY"], "QT_QPA_PLATFORM=xcb",
            "XDG_RUNTIME_DIR=/tmp/runtime-%s" % USER] + list(argv)




def open_and_close_the_file_dialog(x, program):
    """The player's file dialog opened (Ctrl+O) and closed (Escape), then the
    player ended from its menu (Ctrl+Q) as a pupil ends it."""
    window = x.wait_window(COURSE_TITLE)
    program.assert_active(window, "when it opens")
    x.key("ctrl+o")
    dialog = x.wait_window("Открыть курс")
    program.assert_active(dialog, "when the file dialog opens")
    x.key("Escape")
    if not x.wait_gone("Открыть курс"):
        raise AssertionError("Escape did not close the file dialog")
    program.assert_active(window, "after the file dialog")
    x.key("ctrl+q")
    code = program.wait_exit()
    if code != 0:
        raise AssertionError("the player ended with %r after Ctrl+Q" % code)


def check(x, argv, what, show, env=None):
    program = Program(x, command(*argv), env=env)
    try:
        show(program)
        print("installed programs: %s" % what)
        return True
    except Exception as error:  # report and fail, with the program's output
        print("installed programs: %s: %s" % (what, error), file=sys.stderr)
        print(program.output(), file=sys.stderr)
        return False
    finally:
        program.stop()


def main():
    x = XServer()
    fresh_home = None
    try:
        os.environ["DISPLAY"] = x.display
        if ROOT:
            home, env = os.path.join(ROOT, "home", USER), None
        else:
            # A fresh home with a settings folder in it, as a pupil's has;
            # the XDG folders are its own defaults.
            fresh_home = tempfile.TemporaryDirectory(prefix="paltsekhod-home-")
            home = fresh_home.name
            os.makedirs(os.path.join(home, ".config"))
            env = {"HOME": home, "XDG_CONFIG_HOME": "", "XDG_DATA_HOME": "", "XDG_CACHE_HOME": "",
                   "XDG_STATE_HOME": ""}
        before = files_with_bytes(home)
        ok = check(x, [TRAINER], "the trainer's main window shown", lambda p: p.main_window(), env)
        ok = check(x, [PLAYER, COURSE], "the course player with %s shown, its file dialog opened and closed"
                   % os.path.basename(COURSE), lambda p: open_and_close_the_file_dialog(x, p), env) and ok
        after = files_with_bytes(home)
        if after != before:
            for path in sorted(set(before) | set(after)):
                if before.get(path) != after.get(path):
                    print("installed programs: %s in the home folder: %s" % (
                        path, "new" if path not in before else "gone" if path not in after else "changed"),
                        file=sys.stderr)
            ok = False
        else:
            print("installed programs: the home folder is as it was, every file with its bytes")
        return 0 if ok else 1
    finally:
        x.stop()
        if fresh_home is not None:
            fresh_home.cleanup()


if __name__ == "__main__":
    sys.exit(main())
