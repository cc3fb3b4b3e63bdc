"""A screen too poor for the program: its message stays up for as long as
the pupil reads it while the program's clocks tick, and ОК ends the program
cleanly."""

import time
import unittest

from harness import Program, XServer

CAPTION = "Неприемлемый режим экрана"


class ScreenCheckTest(unittest.TestCase):
    def refuse(self, width, height, depth, reason):
        x = XServer(width, height, depth)
        self.addCleanup(x.stop)
        program = Program(x)
        self.addCleanup(program.stop)
        x.wait_window(CAPTION)
        time.sleep(3)  # the pupil reads the message; the total-time clock ticks
        self.assertIsNone(program.process.poll(), program.output())
        program.answer(CAPTION)
        self.assertEqual(program.wait_exit(), 0, program.output())
        self.assertFalse(x.windows(Program.TITLE))
        self.assertIn(reason, program.output())

    def test_a_small_screen_is_refused_with_the_resolution_message(self):
        self.refuse(799, 600, 24, "Эта программа использует разрешение экрана 800х600.")

    def test_eight_bit_colour_is_refused_with_the_colour_message(self):
        # Qt cannot paint at 8 bits per pixel, so the box may stand empty on
        # such a screen: the reason is also written to stderr.
        self.refuse(1024, 768, 8, "Эта программа использует 16-разрядный цвет (High color).")


if __name__ == "__main__":
    unittest.main()
