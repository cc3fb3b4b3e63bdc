"""The screen check on a Wayland output: a screen too small in the logical
pixels the window is laid out in is refused with the resolution message,
whether the output is small or scaled."""

import unittest

from compositor import Compositor, Program, require_compositor

require_compositor()

CAPTION = "Неприемлемый режим экрана"
REASON = "Эта программа использует разрешение экрана 800х600."


class ScreenCheckTest(unittest.TestCase):
    def refuse(self, width, height, scale):
        c = Compositor(width, height, scale)
        self.addCleanup(c.stop)
        program = Program(c)
        self.addCleanup(program.stop)
        program.answer(CAPTION, timeout=20)
        self.assertEqual(program.wait_exit(), 0, program.output())
        self.assertFalse(c.windows(Program.TITLE))
        self.assertIn(REASON, program.output())

    def test_a_small_output_is_refused(self):
        self.refuse(799, 600, 1)

    # 1280 × 1024 at scale 2 is 640 × 512 logical pixels: the window would
    # lie partly off the screen, so it is refused.
    def test_a_scaled_output_too_small_in_logical_pixels_is_refused(self):
        self.refuse(1280, 1024, 2)


if __name__ == "__main__":
    unittest.main()
