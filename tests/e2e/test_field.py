"""The exercise field as the pupil sees it on the screen: after every verdict
the next exercise stands untyped with its marker and disc, a new game starts
clean, and closing a dialog over the field leaves the field as it was."""

import unittest

from harness import LEVEL1, MainWindowTest, wait_until

PURPLE = (128, 0, 128)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
FUCHSIA = (255, 0, 255)
YELLOW = (255, 255, 0)

FIELD_SIZE = (601, 251)  # the exercise field's size

# The key highlight of the first letter of each level-1 exercise: its place on
# the keyboard picture and its finger colour.
FIRST_KEYS = [((318, 6), FUCHSIA),   # Г
              ((366, 6), YELLOW),    # Ш
              ((150, 6), FUCHSIA),   # К
              ((162, 56), FUCHSIA),  # А
              ((210, 56), FUCHSIA)]  # П

# Level 1: line 1 starts at y 50; the first character's cell is x 2..25 and
# its marker lies at y 88..93.
FIRST_CELL = (2, 50, 24, 38)
FIRST_MARKER = (2, 88, 24, 6)

VERDICT = "Конец упражнения"
VICTORY = "Победа!"
REFERENCE = "Справочная информация"
ABOUT = "О программе"


class FieldTest(MainWindowTest):
    def field_problems(self, shot, exercise):
        """What is wrong with a field that should show `exercise` (0-based)
        untyped, marked at its first character; an empty list when nothing."""
        problems = []
        black = shot.count(self.field_rect(0, 0, *FIELD_SIZE), BLACK, tolerance=40)
        if black:
            problems.append("%d black pixels of typed characters" % black)
        if shot.count(self.field_rect(*FIRST_CELL), WHITE) == FIRST_CELL[2] * FIRST_CELL[3]:
            problems.append("no pending first character")
        if shot.count(self.field_rect(*FIRST_MARKER), PURPLE) != FIRST_MARKER[2] * FIRST_MARKER[3]:
            problems.append("no marker under the first character")
        (kx, ky), colour = FIRST_KEYS[exercise]
        if shot.count(self.keyboard_rect(kx, ky, 37, 39), colour) < 200:
            problems.append("no disc on the first character's key")
        return problems

    def assert_field_shows(self, exercise, when):
        shots = []

        def settled():
            shots.append(self.x.screenshot())
            return not self.field_problems(shots[-1], exercise)

        if not wait_until(settled, 5, step=0.2):
            self.fail("%s, exercise %d: %s" % (when, exercise + 1, ", ".join(self.field_problems(shots[-1], exercise))))

    def field_pixels(self):
        shot = self.x.screenshot()
        x, y, w, h = self.field_rect(0, 0, *FIELD_SIZE)
        return b"".join(bytes(shot.pixel(x + i, y + j)) for j in range(h) for i in range(w))

    def test_every_exercise_and_a_new_game_start_untyped_on_the_screen(self):
        self.x.key(10)  # the digit 1 starts a level-1 game
        self.assert_field_shows(0, "after the level was chosen")
        for number, exercise in enumerate(LEVEL1):
            for line in exercise:
                self.x.type_text(line, delay=5)
            if number < 4:
                self.program.answer(VERDICT)
                self.assert_field_shows(number + 1, "after the verdict")
        self.program.answer(VERDICT)
        self.program.answer(VICTORY)
        # "Да" and level 1 again: the new game's first exercise, clean.
        self.x.key("Return")
        self.x.key(10)
        self.assert_field_shows(0, "in a new game")

    def test_closing_the_help_and_the_about_box_leaves_the_field_as_it_was(self):
        self.x.key(10)
        self.x.type_text(LEVEL1[0][0][:7], delay=20)
        before = self.field_pixels()

        self.x.key("F1")
        dialog = self.x.wait_window(REFERENCE)
        x, y, _, _ = self.x.geometry(dialog)
        self.x.click(x + 200, y + 345)
        self.assertTrue(self.x.wait_gone(REFERENCE), "ОК closes the help")
        self.assertTrue(wait_until(lambda: self.field_pixels() == before, 5, step=0.2),
                        "the field after the help dialog")

        # "О программе" through the menu: Alt, then "Справка", its last item.
        self.program.menu(self.window, "alt", "Right", "Down", "Down", "Down", "Return")
        dialog = self.x.wait_window(ABOUT)
        x, y, _, _ = self.x.geometry(dialog)
        self.x.click(x + 167 + 69, y + 229 + 16)
        self.assertTrue(self.x.wait_gone(ABOUT), "ОК closes the about box")
        self.assertTrue(wait_until(lambda: self.field_pixels() == before, 5, step=0.2),
                        "the field after the about box")


if __name__ == "__main__":
    unittest.main()
