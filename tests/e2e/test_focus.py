"""The main window has the keyboard whenever nothing covers it: after the
splash and after every modal dialog, with no click of the pupil's, so that
letters, the level keys and the menu's shortcut F1 all work."""

import os
import unittest

from harness import LEVEL1, Program, XServer, wait_until

REFERENCE = "Справочная информация"
VERDICT = "Конец упражнения"
HELP_OK = (125 + 75, 325 + 20)  # the help dialog's "ОК", inside its client area

COVER = (4, 4, 617, 497)       # the cover picture in the client area
KEY_G = (12 + 318, 319 + 6, 37, 39)  # the key of Г on the keyboard picture
FUCHSIA = (255, 0, 255)
BLACK = (0, 0, 0)

# Starts in a row: a fault that shows once in a few starts shows here.
STARTS = 10 if os.environ.get("PALTSEKHOD_E2E_WM") else 3


def intersect(a, b):
    x, y = max(a[0], b[0]), max(a[1], b[1])
    right, bottom = min(a[0] + a[2], b[0] + b[2]), min(a[1] + a[3], b[1] + b[3])
    return (x, y, right - x, bottom - y)


class FocusTest(unittest.TestCase):
    def start(self):
        """The program on a screen of its own (under the window manager, if any)."""
        self.x = XServer()
        self.addCleanup(self.x.stop)
        self.x.set_layout("us")
        program = Program(self.x)
        self.addCleanup(program.stop)
        return program

    def test_after_the_splash_the_covered_area_is_repainted_and_1_starts_a_game(self):
        for start in range(STARTS):
            with self.subTest(start=start):
                program = self.start()
                splash = self.x.wait_window(Program.SPLASH, 15)
                covered = self.x.frame(splash)
                window = program.main_window()
                ox, oy = program.client_origin(window)
                # The cover picture where the splash lay: drawn again, not left black.
                area = intersect(covered, (ox + COVER[0], oy + COVER[1], COVER[2], COVER[3]))
                limit = area[2] * area[3] // 50
                repainted = wait_until(lambda: self.x.screenshot().count(area, BLACK) < limit, 5)
                self.assertTrue(repainted, "the area under the splash stays black")

                self.x.key(10)
                key = (ox + KEY_G[0], oy + KEY_G[1], KEY_G[2], KEY_G[3])
                started = wait_until(lambda: self.x.screenshot().count(key, FUCHSIA) > 200, 5)
                self.assertTrue(started, "1 starts a game: the disc lies on the first letter's key")
                program.stop()
                self.x.stop()

    def f1_opens_the_help(self, program, window, after):
        program.assert_active(window, after)
        self.x.key("F1")
        dialog = wait_until(lambda: self.x.windows(REFERENCE), 5)
        self.assertTrue(dialog, "F1 opens the help %s" % after)
        program.assert_active(dialog[0], "when the help opens")
        # The help ignores Enter and Escape; its "ОК" closes it.
        x, y, _, _ = self.x.geometry(dialog[0])
        self.x.click(x + HELP_OK[0], y + HELP_OK[1])
        self.assertTrue(self.x.wait_gone(REFERENCE), "ОК closes the help")

    def test_f1_works_after_the_help_the_about_box_and_a_verdict(self):
        program = self.start()
        window = program.main_window()
        self.f1_opens_the_help(program, window, "after the splash")
        self.f1_opens_the_help(program, window, "after the help")

        # "О программе": Alt, Right to "Справка", Down three times.
        program.menu(window, "alt", "Right", "Down", "Down", "Down", "Return")
        box = self.x.wait_window(Program.SPLASH)
        program.assert_active(box, "as the about box")
        self.x.key("Return")
        self.assertTrue(self.x.wait_gone(Program.SPLASH), "ОК closes the about box")
        self.f1_opens_the_help(program, window, "after the about box")

        self.x.key(10)
        for line in LEVEL1[0]:
            self.x.type_text(line, delay=5)
        program.answer(VERDICT)
        self.f1_opens_the_help(program, window, "after a verdict")


if __name__ == "__main__":
    unittest.main()
