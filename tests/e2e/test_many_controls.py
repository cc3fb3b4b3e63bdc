"""A course of 100 000 controls stacked on one another, shown in the player
on a real X server: the toolkit paints a stage's controls by going one level
deeper for each control over the painted area, which runs through the
default 8 MB stack from about 29 000 of them in view. The player makes
room for as many as a course may hold, so the window is painted, answers
the desktop (a _NET_WM_PING its own event loop must send back) and closes
with 0. The course is made as bench/course-size makes its courses of
controls."""

import importlib.machinery
import importlib.util
import os
import unittest

from harness import Program, XServer, course_player, helper, test_folder, wait_until

BENCH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench", "course-size")
# Past the depth the default stack holds with the stage in view on the
# test's 1024 × 768 screen (40 000 are not).
CONTROLS = 100000
TITLE = "Размер: элементы — Пальцеход"


def controls_course(count):
    loader = importlib.machinery.SourceFileLoader("course_size", BENCH)
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader("course_size", loader))
    loader.exec_module(module)
    return module.controls_course(count)


class ManyControlsTest(unittest.TestCase):
    def setUp(self):
        self.x = XServer()
        self.addCleanup(self.x.stop)
        self.folder = test_folder(self, "paltsekhod-many-")
        self.course = os.path.join(self.folder, "controls.course")
        with open(self.course, "w", encoding="utf-8") as f:
            f.write(controls_course(CONTROLS))

    def test_a_stage_of_controls_stacked_past_the_default_stack_is_painted_and_the_window_answers(self):
        program = Program(self.x, course_player("--trace", self.course))
        self.addCleanup(program.stop)
        self.assertTrue(wait_until(lambda: "course " + self.course in program.output(), 120), program.output())
        window = self.x.wait_window(TITLE, 60)
        # Answered through the event loop once the stage has been painted;
        # the bound is one of a freeze or a crash, not a time to meet.
        ping = self.x.run(helper("e2e_ping_window"), window, 60, check=False)
        self.assertEqual(ping.returncode, 0, ping.stderr + program.output())
        self.x.send_close(window)
        self.assertEqual(program.wait_exit(60), 0, program.output())


if __name__ == "__main__":
    unittest.main()
