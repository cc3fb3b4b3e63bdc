"""The trainer on a headless Wayland compositor (test_xwayland.py: the same
through its Xwayland): the splash, a level chosen, right and wrong keys under
both layout groups, an exercise's verdict, F1 and the about box, each test
with its own compositor and with keys from a virtual keyboard."""

import unittest

from compositor import Compositor, Program, region, require_compositor

require_compositor()

from harness import CLIENT_HEIGHT, FIELD, KEYBOARD, KEYCODES, LEVEL1  # noqa: E402

PURPLE = (128, 0, 128)
WHITE = (255, 255, 255)
FUCHSIA = (255, 0, 255)

VERDICT = "Конец упражнения"
REFERENCE = "Справочная информация"
VIEW = (10, 10, 371, 301)            # the help dialog's text, in the dialog
HELP_OK = (125 + 75, 325 + 20)       # the help dialog's "ОК"
ERRORS = (650, 484, 110, 20)         # the error counter's digits, in the client area
OUTPUT = (1024, 768)                 # the compositor's one output


class TrainerTest(unittest.TestCase):
    platform = "wayland"

    def setUp(self):
        self.c = Compositor(xwayland=self.platform == "xcb")
        self.addCleanup(self.c.stop)
        self.program = Program(self.c, platform=self.platform)
        self.addCleanup(self.program.stop)

    def start(self):
        self.window = self.program.main_window()
        x, y, w, h = self.c.geometry(self.window)
        self.origin = (x, y + h - CLIENT_HEIGHT)

    def field_rect(self, x, y, w, h):
        return (self.origin[0] + FIELD[0] + x, self.origin[1] + FIELD[1] + y, w, h)

    def keyboard_rect(self, x, y, w, h):
        return (self.origin[0] + KEYBOARD[0] + x, self.origin[1] + KEYBOARD[1] + y, w, h)

    def assert_whole_on_output(self, window, what):
        """The compositor places the dialogs: all of the window on the output."""
        outer = self.c.view(window)["rect"]
        x, y, w, h = outer["x"], outer["y"], outer["width"], outer["height"]
        self.assertTrue(x >= 0 and y >= 0 and x + w <= OUTPUT[0] and y + h <= OUTPUT[1],
                        "%s %s lies whole on the output" % (what, (x, y, w, h)))

    def marker(self, shot, n, colour):
        """Whether the marker under character n of line 1 is all colour."""
        return shot.count(self.field_rect(2 + 24 * n, 88, 24, 6), colour) == 24 * 6

    def wait_cursor_at(self, n, disc=None):
        """Waits until characters before n are typed (white marker) and n is
        next (purple), and, if given, the key disc (x on the picture) is lit."""
        def ready(shot):
            return (self.marker(shot, n, PURPLE) and all(self.marker(shot, i, WHITE) for i in range(n))
                    and (disc is None or shot.count(self.keyboard_rect(disc, 6, 37, 39), FUCHSIA) > 200))
        shot = self.c.wait_screen(ready, "character %d next on the screen" % n)
        self.assertFalse(self.marker(shot, n + 1, PURPLE), "one character is next, not two")
        return shot

    def test_splash_shows_the_emblem_and_closes_then_the_main_window_has_the_keyboard(self):
        splash = self.c.wait_window(Program.SPLASH, 10)
        x, y, w, h = self.c.geometry(splash)
        self.assertEqual((w, h), (472, 298))
        self.assert_whole_on_output(splash, "the splash")
        self.c.wait_screen(lambda shot: shot.count((x + 10, y + 10, 96, 96), (200, 30, 30), tolerance=60) > 200,
                           "the splash's red book")
        self.start()

    def wrong_key(self, code):
        """A wrong key: the error counter changes."""
        x, y, w, h = ERRORS
        counter = (self.origin[0] + x, self.origin[1] + y, w, h)
        before = region(self.c.screenshot(), counter)
        self.c.key(code)
        self.c.wait_screen(lambda shot: region(shot, counter) != before, "the error counter after a wrong key")

    def test_keys_under_both_layout_groups_are_judged_by_their_place(self):
        self.c.set_layout("us")
        self.start()
        self.c.key(10)  # the digit 1: a level-1 game
        # Line 1 is "ГНОМ ГНОМ ..."; Г's key disc lies at x 318 on the picture,
        # Н's at 270.
        self.wait_cursor_at(0, disc=318)
        self.c.type_text("Г")
        shot = self.wait_cursor_at(1, disc=270)
        self.assertEqual(shot.count(self.keyboard_rect(318, 6, 37, 39), FUCHSIA), 0)
        # A wrong key is counted and moves nothing: after the right one the
        # next character is one on.
        self.wrong_key(KEYCODES["А"])
        self.c.type_text("Н")
        self.wait_cursor_at(2)

        self.c.set_layout("ru")
        self.wrong_key(KEYCODES["Я"])
        self.c.type_text("О")
        self.wait_cursor_at(3)
        self.c.type_text("М")
        self.wait_cursor_at(4)

    def test_an_exercise_typed_through_ends_with_its_verdict(self):
        self.c.set_layout("ru")
        self.start()
        self.c.key(10)
        self.wait_cursor_at(0)
        for line in LEVEL1[0]:
            self.c.type_text(line)
        self.assert_whole_on_output(self.c.wait_window(VERDICT), "the verdict")
        self.program.answer(VERDICT)
        self.program.assert_active(self.window, "after the verdict")
        # The next exercise stands at its start.
        self.wait_cursor_at(0)

    def test_f1_shows_the_reference_and_its_ok_closes_it(self):
        self.start()
        self.c.key("F1")
        dialog = self.c.wait_window(REFERENCE)
        self.program.assert_active(dialog, "when it opens")
        x, y, _, _ = self.c.geometry(dialog)
        view = (x + VIEW[0], y + VIEW[1], VIEW[2], VIEW[3])

        def text_shown(shot):
            pixels = region(shot, view)
            return sum(1 for i in range(0, len(pixels), 3) if max(pixels[i:i + 3]) < 80) > 500

        self.c.wait_screen(text_shown, "the reference's text")
        self.c.click(x + HELP_OK[0], y + HELP_OK[1])
        self.assertTrue(self.c.wait_gone(REFERENCE), "ОК closes the dialog")
        self.program.assert_active(self.window, "after the help")

    def test_about_box_from_the_menu_opens_with_the_keyboard_and_enter_closes_it(self):
        self.start()
        x, y, w, _ = self.c.geometry(self.window)
        menu = (x, y, min(w, 500), 250)
        # Alt selects the menu bar and Right moves to "Справка", which shows
        # nothing on the screen; Down opens it on its first item, two more
        # reach "О программе": each waits for the change it makes.
        self.c.key("alt", "Right")
        for _ in range(3):
            self.c.key_and_wait_change("Down", menu)
        self.c.key("Return")
        box = self.c.wait_window(Program.SPLASH)
        self.program.assert_active(box, "when it opens")
        self.assert_whole_on_output(box, "the about box")
        bx, by, _, _ = self.c.geometry(box)
        # No progress bar: the strip left of the button is plain window.
        shot = self.c.wait_screen(lambda s: s.count((bx + 10, by + 10, 96, 96), (200, 30, 30), tolerance=60) > 200,
                                  "the about box drawn")
        self.assertEqual(shot.pixel(bx + 30, by + 245), shot.pixel(bx + 5, by + 5))
        self.c.key("Return")
        self.assertTrue(self.c.wait_gone(Program.SPLASH), "ОК closes the about box")
        self.program.assert_active(self.window, "after the about box")


if __name__ == "__main__":
    unittest.main()
