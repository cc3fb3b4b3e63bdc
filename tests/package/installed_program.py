"""The installed program on a virtual X screen: its main window comes up
after the splash. PALTSEKHOD_BIN names the installed binary."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from harness import Program, XServer  # noqa: E402


def main():
    x = XServer()
    program = None
    try:
        program = Program(x)
        program.main_window()
        print("installed program: main window shown")
        return 0
    except Exception as error:  # report and fail, with the program's output
        print("installed program: %s" % error, file=sys.stderr)
        if program is not None:
            print(program.output(), file=sys.stderr)
        return 1
    finally:
        if program is not None:
            program.stop()
        x.stop()


if __name__ == "__main__":
    sys.exit(main())
