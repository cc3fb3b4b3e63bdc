"""The trainer's dialogs appear where they stay: centred over the main
window from their first showing on, the same at every showing, and still
there half a second after they were mapped."""

import unittest

from harness import LEVEL1, MapWatch, Program, XServer

VERDICT = "Конец упражнения"
REFERENCE = "Справочная информация"
HELP_OK = (125 + 75, 325 + 20)  # the help dialog's "ОК", inside its client area
SETTLING = 0.5  # how long a dialog is watched after its mapping


class PlacementTest(unittest.TestCase):
    def setUp(self):
        self.x = XServer()
        self.addCleanup(self.x.stop)
        self.x.set_layout("us")

    def watch(self, title):
        watch = MapWatch(self.x, title)
        self.addCleanup(watch.stop)
        return watch

    def assert_stays(self, watch, title, mapped):
        """Nothing moves for a while after the mapping, and the window's outer
        place then is the one it was mapped at."""
        self.assertEqual(watch.moves(SETTLING), [], "%s moved after it was mapped" % title)
        window = self.x.wait_window(title)
        self.assertEqual(self.x.frame(window), mapped, "%s stands where it was mapped" % title)
        return window

    def assert_centred_over(self, main, outer, title):
        mx, my, mw, mh = self.x.frame(main)
        x, y, w, h = outer
        self.assertEqual((x, y), (mx + (mw - w) // 2, my + (mh - h) // 2),
                         "%s %s is centred over the main window %s" % (title, outer, (mx, my, mw, mh)))

    def test_about_box_from_the_menu_stands_where_the_splash_stood(self):
        watch = self.watch(Program.SPLASH)
        program = Program(self.x)
        self.addCleanup(program.stop)
        splash = watch.mapped()
        self.assert_stays(watch, Program.SPLASH, splash)
        watch.unmapped()
        main = program.main_window(splash=False)
        program.assert_active(main, "after the splash")
        self.assert_centred_over(main, splash, "the splash")
        for showing in ("first", "second"):
            program.menu(main, "alt", "Right", "Down", "Down", "Down", "Return")
            about = watch.mapped()
            self.assertEqual(about, splash, "the about box's %s showing stands where the splash stood" % showing)
            box = self.assert_stays(watch, Program.SPLASH, about)
            program.assert_active(box, "when it opens")
            self.x.key("Return")
            watch.unmapped()
            program.assert_active(main, "after the about box")

    def test_verdicts_stand_centred_at_the_same_place_every_time(self):
        watch = self.watch(VERDICT)
        program = Program(self.x)
        self.addCleanup(program.stop)
        main = program.main_window()
        self.x.key(10)
        places = []
        for exercise in LEVEL1[:2]:
            for line in exercise:
                self.x.type_text(line, delay=5)
            verdict = watch.mapped()
            dialog = self.assert_stays(watch, VERDICT, verdict)
            self.assert_centred_over(main, verdict, "the verdict")
            x, y, w, h = self.x.geometry(dialog)
            places.append((verdict[0] + verdict[2] // 2, verdict[1], x + w // 2, y))
            program.assert_active(dialog, "when it opens")
            self.x.key("Return")
            watch.unmapped()
            program.assert_active(main, "after a verdict")
        # The width follows the text, which may differ: the top of frame and
        # client area stays, and the middle as far as a width is halved.
        (frame_middle, frame_top, middle, top), second = places
        self.assertEqual((second[1], second[3]), (frame_top, top), "the second verdict's top is the first's")
        self.assertLessEqual(abs(second[0] - frame_middle), 1, "the second verdict's middle is the first's")
        self.assertLessEqual(abs(second[2] - middle), 1, "the second verdict's middle is the first's")

    def test_help_dialog_stands_at_its_designed_place_every_time(self):
        watch = self.watch(REFERENCE)
        program = Program(self.x)
        self.addCleanup(program.stop)
        main = program.main_window()
        for showing in ("first", "second"):
            self.x.key("F1")
            mapped = watch.mapped()
            self.assertEqual(mapped[:2], (192, 108), "the help dialog's %s showing: its frame's designed place" % showing)
            dialog = self.assert_stays(watch, REFERENCE, mapped)
            x, y, _, _ = self.x.geometry(dialog)
            self.x.click(x + HELP_OK[0], y + HELP_OK[1])
            watch.unmapped()
            program.assert_active(main, "after the help dialog")


if __name__ == "__main__":
    unittest.main()
