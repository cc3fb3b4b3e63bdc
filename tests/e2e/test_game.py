"""The trainer played through the real program with real key events, under
the US and under the Russian keyboard layout."""

import unittest

from harness import LEVEL1, MainWindowTest, Program, XServer

PURPLE = (128, 0, 128)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
FUCHSIA = (255, 0, 255)
ERRORS = (670, 484, 80, 21)  # the error count on the side panel, in the client area


class GameTest(MainWindowTest):
    def test_first_keys_mark_type_and_highlight(self):
        self.x.key(10)  # the digit 1 starts a level-1 game
        # Line 1 of level 1 starts at y 50; the marker of its first character
        # lies under the cell at x 2..25, y 88..93. The key of Г (disc at
        # 318, 6 on the keyboard picture) is covered.
        first_marker = self.field_rect(2, 88, 24, 6)
        self.x.wait_screen(lambda shot: shot.count(first_marker, PURPLE) == 24 * 6
                           and shot.count(self.keyboard_rect(318, 6, 37, 39), FUCHSIA) > 200,
                           "the first character marked and its key lit")

        self.x.type_text("Г")
        second_marker = self.field_rect(26, 88, 24, 6)
        shot = self.x.wait_screen(lambda shot: shot.count(second_marker, PURPLE) == 24 * 6,
                                  "the marker moved on after a right key")
        self.assertEqual(shot.count(first_marker, WHITE), 24 * 6)
        self.assertGreater(shot.count(self.field_rect(2, 50, 24, 38), BLACK, tolerance=40), 40)
        self.assertEqual(shot.count(self.keyboard_rect(318, 6, 37, 39), FUCHSIA), 0)
        # Н is next: its key (270, 6) carries the disc now.
        self.assertGreater(shot.count(self.keyboard_rect(270, 6, 37, 39), FUCHSIA), 200)

        # A wrong key moves nothing. The clock, running since the first key,
        # shows the error counted within a second: the key has been judged
        # when the field is looked at.
        errors = (self.origin[0] + ERRORS[0], self.origin[1] + ERRORS[1], ERRORS[2], ERRORS[3])
        before = self.x.screenshot().region(errors)
        self.x.key(11)
        shot = self.x.wait_screen(lambda shot: shot.region(errors) != before, "the error counted")
        self.assertEqual(shot.count(second_marker, PURPLE), 24 * 6)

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
