"""The trainer played through the real program with real key events, under
the US and under the Russian keyboard layout."""

import unittest

from harness import LEVEL1, MainWindowTest, Program, XServer

PURPLE = (128, 0, 128)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
FUCHSIA = (255, 0, 255)


class GameTest(MainWindowTest):
    def test_first_keys_mark_type_and_highlight(self):
        self.x.key(10)  # the digit 1 starts a level-1 game
        shot = self.x.screenshot()
        # Line 1 of level 1 starts at y 50; the marker of its first character
        # lies under the cell at x 2..25, y 88..93.
        self.assertEqual(shot.count(self.field_rect(2, 88, 24, 6), PURPLE), 24 * 6)
        # The key of Г (disc at 318, 6 on the keyboard picture) is covered.
        self.assertGreater(shot.count(self.keyboard_rect(318, 6, 37, 39), FUCHSIA), 200)

        self.x.type_text("Г")
        shot = self.x.screenshot()
        self.assertEqual(shot.count(self.field_rect(2, 88, 24, 6), WHITE), 24 * 6)
        self.assertEqual(shot.count(self.field_rect(26, 88, 24, 6), PURPLE), 24 * 6)
        self.assertGreater(shot.count(self.field_rect(2, 50, 24, 38), BLACK, tolerance=40), 40)
        self.assertEqual(shot.count(self.keyboard_rect(318, 6, 37, 39), FUCHSIA), 0)
        # Н is next: its key (270, 6) carries the disc now.
        self.assertGreater(shot.count(self.keyboard_rect(270, 6, 37, 39), FUCHSIA), 200)

        # A wrong key moves nothing.
        self.x.key(11)
        shot = self.x.screenshot()
        self.assertEqual(shot.count(self.field_rect(26, 88, 24, 6), PURPLE), 24 * 6)

    def test_whole_game_ends_with_victory_and_escape_quits(self):
        self.x.key(10)
        for exercise in LEVEL1:
            for line in exercise:
                self.x.type_text(line, delay=5)
            self.program.answer("Конец упражнения")
        self.program.answer("Победа!")
        self.x.key("Escape")
        self.assertEqual(self.program.wait_exit(), 0, self.program.output())


class GameTestRussianLayout(GameTest):
    layout = "ru"


class ScreenCheckTest(unittest.TestCase):
    def test_small_screen_shows_the_resolution_message_and_ends(self):
        x = XServer(799, 600, 24)
        self.addCleanup(x.stop)
        program = Program(x)
        self.addCleanup(program.stop)
        program.answer("Неприемлемый режим экрана")
        self.assertEqual(program.wait_exit(), 0, program.output())
        self.assertFalse(x.windows(Program.TITLE))


if __name__ == "__main__":
    unittest.main()
