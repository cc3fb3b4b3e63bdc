"""The splash, the message dialog and the about box of the real program,
with the generated faces and lights as they appear on the screen."""

import time
import unittest

from harness import LEVEL1, Program, XServer, wait_until

VERDICT = "Конец упражнения"
VICTORY = "Победа!"

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
LIME = (0, 255, 0)
GREEN = LIME  # the emblem's background

# Places in the main window's client area.
SIDE = (627, 4)                  # the side panel
CHOICE = (SIDE[0] + 3 + 2, SIDE[1] + 330)  # Button6, later Button2
OK = (167, 229, 138, 32)         # the about box's ОК button


def is_grey(colour):
    return max(colour) - min(colour) <= 8 and 60 < colour[0] < 250


class DialogsTest(unittest.TestCase):
    def setUp(self):
        self.x = XServer()
        self.addCleanup(self.x.stop)
        self.x.set_layout("us")
        self.started = time.monotonic()
        self.program = Program(self.x)
        self.addCleanup(self.program.stop)

    def test_splash_shows_the_emblem_and_the_bar_and_closes_by_itself(self):
        splash = self.x.wait_window(Program.SPLASH, 5)
        # The bar fills while the splash is open.
        x, y, w, h = self.x.geometry(splash)
        self.assertEqual((w, h), (472, 298))
        def bar_started():
            shot = self.x.screenshot()
            return shot if shot.pixel(x + 19 + 5, y + 245) != shot.pixel(x + 5, y + 5) else None
        shot = wait_until(bar_started, 3)
        self.assertIsNotNone(shot, "the bar starts to fill")
        self.assertNotEqual(shot.pixel(x + 19 + 5, y + 245), shot.pixel(x + 19 + 428, y + 245),
                            "the bar is partly filled")
        # The emblem's green background is not drawn: the window shows through.
        self.assertEqual(shot.count((x + 10, y + 10, 96, 96), GREEN), 0)
        self.assertEqual(shot.pixel(x + 10, y + 105), shot.pixel(x + 5, y + 5))
        self.assertGreater(shot.count((x + 10, y + 10, 96, 96), (200, 30, 30), tolerance=60), 200, "a red book")
        self.assertTrue(self.x.wait_gone(Program.SPLASH, 10))
        # The time is the behaviour here: the splash ends itself after eleven
        # half-second ticks (5.5 s); the 2 s beyond that are the margin for
        # starting the program and the server on a loaded machine.
        self.assertLess(time.monotonic() - self.started, 7.5, "the splash closed within about 7 s of the start")
        self.assertTrue(self.x.windows(Program.TITLE))

    def test_faces_and_lights_stand_on_the_side_panel(self):
        window = self.program.main_window()
        ox, oy = self.program.client_origin(window)
        shot = self.x.screenshot()
        panel = shot.pixel(ox + SIDE[0] + 80, oy + SIDE[1] + 140)
        self.assertTrue(is_grey(panel), panel)
        # Corners of a level button and of a light show the panel, not white.
        self.assertEqual(shot.pixel(ox + CHOICE[0], oy + CHOICE[1]), panel)
        self.assertEqual(shot.pixel(ox + SIDE[0] + 10, oy + SIDE[1] + 10), panel)
        # The outline of the button is black, its face a light grey.
        self.assertEqual(shot.pixel(ox + CHOICE[0] + 40, oy + CHOICE[1]), BLACK)
        self.assertTrue(is_grey(shot.pixel(ox + CHOICE[0] + 20, oy + CHOICE[1] + 20)))
        # After the splash the program has run for seconds: the green light is on.
        self.assertEqual(shot.pixel(ox + SIDE[0] + 30, oy + SIDE[1] + 30), LIME)
        self.assertEqual(shot.count((ox + SIDE[0] + 60, oy + SIDE[1] + 10, 90, 40), LIME), 0)

    def check_message(self, title):
        dialog = self.x.wait_window(title)
        x, y, w, h = self.x.geometry(dialog)
        self.assertEqual(h, 111)
        self.assertLessEqual(w, 800)
        shot = self.x.screenshot()
        # The "Продолжить" face: black outline, masked corner, an icon above.
        self.assertEqual(shot.pixel(x + 10 + 75, y + 58), BLACK)
        self.assertNotIn(shot.pixel(x + 10, y + 58), (BLACK, WHITE))
        background = shot.pixel(x + 5, y + 5)
        icon = (x + 69, y + 13, 32, 32)
        self.assertLess(shot.count(icon, background), 32 * 32 - 100, "an icon is shown")
        # Other keys leave it open; Enter closes it.
        self.program.assert_active(dialog, "when it opens")
        self.x.key("Escape")
        self.x.key(38)
        self.assertTrue(self.x.windows(title), "Escape and letters leave the dialog open")
        self.x.key("Return")
        self.assertTrue(self.x.wait_gone(title), "Enter closes the dialog")
        return w

    def test_whole_game_shows_five_verdicts_then_the_victory(self):
        window = self.program.main_window()
        ox, oy = self.program.client_origin(window)
        self.x.key(10)
        widths = []
        for number, exercise in enumerate(LEVEL1, 1):
            for line in exercise:
                self.x.type_text(line, delay=5)
            widths.append(self.check_message(VERDICT))
            # The last verdict is followed by the victory at once.
            if number < len(LEVEL1):
                self.program.assert_active(window, "after a verdict")
        self.check_message(VICTORY)
        self.program.assert_active(window, "after the victory")
        # The prompt to play again: "Да" stands where "1" stood.
        shot = self.x.screenshot()
        self.assertEqual(shot.pixel(ox + CHOICE[0] + 40, oy + CHOICE[1]), BLACK)
        self.x.key("Escape")
        self.assertEqual(self.program.wait_exit(), 0, self.program.output())

    def open_about(self, window):
        # Alt selects the menu bar, Right moves to "Справка", Down opens it
        # on its first item; two more Downs reach "О программе".
        self.program.menu(window, "alt", "Right", "Down", "Down", "Down", "Return")
        return self.x.wait_window(Program.SPLASH)

    def test_about_box_shows_ok_instead_of_the_bar_every_time(self):
        window = self.program.main_window()
        for showing in range(2):
            box = self.open_about(window)
            x, y, _, _ = self.x.geometry(box)
            button = (x + OK[0], y + OK[1], OK[2], OK[3])
            # Compared once the box has drawn its button and its text.
            shot = self.x.wait_screen(lambda s: s.count(button, BLACK) > 20
                                      and s.count((x + 10, y + 272, 452, 19), BLACK) > 50, "the about box drawn")
            # No bar: the strip left of the button is plain window.
            self.assertEqual(shot.pixel(x + 30, y + 245), shot.pixel(x + 5, y + 5))
            self.program.assert_active(box, "when it opens")
            self.x.key("Escape")
            if showing == 0:
                # Space held down after Escape sinks the button once Escape
                # has been handled: the box still stands and ОК has the focus.
                self.x.run("xdotool", "keydown", "space")
                try:
                    self.x.wait_screen(lambda s: s.region(button) != shot.region(button),
                                       "ОК pressed by Space after Escape")
                finally:
                    self.x.run("xdotool", "keyup", "space")
            else:
                # Enter presses the button that has the focus.
                self.x.key("Return")
            self.assertTrue(self.x.wait_gone(Program.SPLASH), "ОК closes the about box")
            self.program.assert_active(window, "after the about box")

if __name__ == "__main__":
    unittest.main()
