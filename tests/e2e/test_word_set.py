"""The trainer started with a teacher's word set: a clean set is played from
its own words, a refused one is told after the splash and the built-in words
are played."""

import os
import unittest

from harness import PROGRAM, Program, XServer, test_folder, write_text

PURPLE = (128, 0, 128)
YELLOW = (255, 255, 0)
FUCHSIA = (255, 0, 255)
FIELD = (12, 34)
KEYBOARD = (12, 319)

# Exercise 1 of the set; level 1 builds its lines from the first two words.
SET = """# урок
лад дар вал пар два
ДОМ САД ЛЕС КОТ СОН
ДОМ САД ЛЕС КОТ СОН
ДОМ САД ЛЕС КОТ СОН
ДОМ САД ЛЕС КОТ СОН
"""
LINES = ["ЛАД " * 6, "ДАР " * 6, "ЛАД ДАР " * 3]


class WordSetTest(unittest.TestCase):
    layout = "us"

    def start(self, text, name):
        self.x = XServer()
        self.addCleanup(self.x.stop)
        self.x.set_layout(self.layout)
        path = write_text(os.path.join(test_folder(self, "paltsekhod-words-"), name), text)
        self.program = Program(self.x, [PROGRAM, path])
        self.addCleanup(self.program.stop)

    def rect(self, window, place, x, y, w, h):
        origin = self.program.client_origin(window)
        return (origin[0] + place[0] + x, origin[1] + place[1] + y, w, h)

    def test_a_set_is_played_from_its_own_first_line(self):
        self.start(SET, "урок.words")
        window = self.x.wait_window("Пальцеход — урок")
        self.program.wait_splash()
        self.program.assert_active(window, "after the splash")

        self.x.key(10)  # level 1
        # Л, the set's first letter, is marked; its key (378, 56) carries the
        # middle finger's disc, not Г of the built-in words (318, 6).
        self.x.wait_screen(lambda shot: shot.count(self.rect(window, FIELD, 2, 88, 24, 6), PURPLE) == 24 * 6
                           and shot.count(self.rect(window, KEYBOARD, 378, 56, 37, 39), YELLOW) > 200
                           and shot.count(self.rect(window, KEYBOARD, 318, 6, 37, 39), FUCHSIA) == 0,
                           "the set's first letter marked and its key lit")

        # The first line typed: the marker is at the start of line 2.
        self.x.type_text(LINES[0], delay=5)
        self.x.wait_screen(lambda shot: shot.count(self.rect(window, FIELD, 2, 138, 24, 6), PURPLE) == 24 * 6,
                           "the marker on line 2 after the set's first line")
        for line in LINES[1:]:
            self.x.type_text(line, delay=5)
        self.program.answer("Конец упражнения")
        # Exercise 2 of the set begins with Д (key at 426, 56).
        self.x.wait_screen(lambda shot: shot.count(self.rect(window, KEYBOARD, 426, 56, 37, 39), (0, 255, 0)) > 200,
                           "exercise 2 of the set marks Д")

    def test_a_refused_set_is_told_after_the_splash_then_the_built_in_words_are_played(self):
        self.start("ЁЖ CAT ДА ДА ДА\n", "плохой.words")
        window = self.x.wait_window(Program.TITLE)
        self.program.wait_splash()
        # Five lines at least: the heading's two and three faults.
        box = self.x.wait_window("Набор слов не открыт")
        self.assertGreater(self.x.geometry(box)[3], 5 * 14)
        self.program.answer("Набор слов не открыт")
        self.program.assert_active(window, "after the faults")
        output = self.program.output()
        for fault in ("строка 1, слово 1 «ЁЖ»: буквы «Ё» на клавиатуре тренажёра нет, вместо неё пишут «Е»",
                      "строка 1, слово 2 «CAT»: латинская буква «C»",
                      "в файле 1 упражнение, а в наборе их ровно 5"):
            self.assertIn(fault, output)

        self.x.key(10)
        self.x.wait_screen(lambda shot: shot.count(self.rect(window, KEYBOARD, 318, 6, 37, 39), FUCHSIA) > 200,
                           "the built-in first letter Г lit")


class WordSetTestRussianLayout(WordSetTest):
    layout = "ru"


if __name__ == "__main__":
    unittest.main()
