"""The installed programs on a virtual X screen: the trainer's main window
comes up after the splash, and the course player shows the example course.

PALTSEKHOD_BIN and PALTSEKHOD_COURSE_BIN name the installed binaries and
PALTSEKHOD_COURSE the course to open. With PALTSEKHOD_CHROOT (a root folder)
and PALTSEKHOD_CHROOT_USER, the programs run inside that root as that user,
with a home and a runtime folder of the root's own; the X server runs here and
is reached through its abstract socket, which a chroot shares."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from harness import Program, XServer  # noqa: E402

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


def check(x, argv, what, show):
    program = Program(x, command(*argv))
    try:
        show(program)
        print("installed programs: %s shown" % what)
        return True
    except Exception as error:  # report and fail, with the program's output
        print("installed programs: %s: %s" % (what, error), file=sys.stderr)
        print(program.output(), file=sys.stderr)
        return False
    finally:
        program.stop()


def main():
    x = XServer()
    try:
        os.environ["DISPLAY"] = x.display
        ok = check(x, [TRAINER], "the trainer's main window", lambda p: p.main_window())
        ok = check(x, [PLAYER, COURSE], "the course player with %s" % os.path.basename(COURSE),
                   lambda p: x.wait_window(COURSE_TITLE)) and ok
        return 0 if ok else 1
    finally:
        x.stop()


if __name__ == "__main__":
    sys.exit(main())
