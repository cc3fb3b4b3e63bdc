"""A large course opened in the player on a real X server: while it is read
the window answers the desktop (a _NET_WM_PING the program's own event loop
must send back, answered before the course is shown) and the trace tells the
progress; then the course is shown whole. Closing the window during the
reading ends the program, and Ctrl+O during it ends the reading and opens the
file dialog. The course is made as bench/course-size makes its courses of
controls."""

import importlib.machinery
import importlib.util
import os
import re
import unittest

from harness import Program, XServer, course_player, helper, test_folder, wait_until

BENCH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench", "course-size")
CONTROLS = 100000
EMPTY_TITLE = "Пальцеход — просмотр курсов"
TITLE = "Размер: элементы — Пальцеход"


def course_size():
    loader = importlib.machinery.SourceFileLoader("course_size", BENCH)
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader("course_size", loader))
    loader.exec_module(module)
    return module


class CourseStepsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.course_text = course_size().controls_course(CONTROLS)

    def setUp(self):
        self.x = XServer()
        self.addCleanup(self.x.stop)
        self.x.set_layout("us")
        self.folder = test_folder(self, "paltsekhod-steps-")
        self.course = os.path.join(self.folder, "controls.course")
        with open(self.course, "w", encoding="utf-8") as f:
            f.write(self.course_text)

    def start_reading(self):
        """Starts the player on the large course and returns its window once
        the trace tells the reading's first step."""
        self.program = Program(self.x, course_player("--trace", self.course))
        self.addCleanup(self.program.stop)
        self.assertTrue(wait_until(lambda: "reading " in self.program.output(), 60), self.program.output())
        window = self.x.wait_window(EMPTY_TITLE)
        self.program.assert_active(window, "while the course is read")
        return window

    def shown(self):
        return "course " + self.course in self.program.output()

    def test_the_window_answers_while_a_large_course_is_read_and_then_shows_it_whole(self):
        window = self.start_reading()
        ping = self.x.run(helper("e2e_ping_window"), window, 60, check=False)
        self.assertEqual(ping.returncode, 0, ping.stderr)
        # The answer came back through the program's event loop before the
        # course was shown: the reading was not over yet.
        self.assertFalse(self.shown(), "the ping was answered only after the reading:\n" + self.program.output())
        self.assertTrue(wait_until(self.shown, 120), self.program.output())
        output = self.program.output()
        steps = [(int(n), int(p)) for n, p in re.findall(r"reading (\d+) objects (\d+) %", output)]
        self.assertGreater(len(steps), 1, output)
        self.assertEqual(steps, sorted(steps), "the progress went back:\n" + output)
        self.assertNotIn("reading ended", output)
        # The text form's parsing before the reading steps too.
        parsed = [int(p) for p in re.findall(r"parsing \d+ objects (\d+) %", output)]
        self.assertTrue(parsed, output)
        self.assertEqual(parsed, sorted(parsed), "the parsing's progress went back:\n" + output)
        self.assertLess(output.rindex("parsing "), output.index("reading "), output)
        # The check that follows the reading answers the desktop between its
        # parts too, after the last of the reading's steps.
        self.assertRegex(output, r"reading 100\d\d\d objects 100 %\n(.*\n)*.*checking 100\d\d\d objects\n")
        # Shown whole: its caption and its stage at its size.
        shown = self.x.wait_window(TITLE, 60)
        self.assertRegex(output, r"layout stage -?\d+ -?\d+ 800 600")
        # Once shown, the window answers again soon, and not after a long
        # stall or a crash in the handling of what its controls posted. The
        # bound is one of a freeze, not a time to meet.
        ping = self.x.run(helper("e2e_ping_window"), shown, 60, check=False)
        self.assertEqual(ping.returncode, 0, ping.stderr + self.program.output())
        self.x.send_close(shown)
        self.assertEqual(self.program.wait_exit(60), 0, self.program.output())

    def test_closing_the_window_during_the_reading_ends_the_program(self):
        window = self.start_reading()
        self.x.send_close(window)
        self.assertEqual(self.program.wait_exit(60), 0, self.program.output())
        self.assertIn("reading ended", self.program.output())
        self.assertFalse(self.shown(), self.program.output())

    def test_ctrl_o_during_the_reading_ends_it_and_opens_the_file_dialog(self):
        self.start_reading()
        self.x.key("ctrl+o")
        dialog = self.x.wait_window("Открыть курс", 60)
        self.assertIn("reading ended", self.program.output())
        self.assertFalse(self.shown(), self.program.output())
        self.x.key("Escape")
        self.x.wait_gone("Открыть курс")
        # The reading was not started again: the window is as before it.
        self.assertFalse(self.shown(), self.program.output())
        self.assertTrue(self.x.windows(EMPTY_TITLE), dialog)


if __name__ == "__main__":
    unittest.main()
