"""A course with a flood of faults on a real 1024×768 X server, bare and
under a window manager: the player's box lists what fits, its ОК lies on the
screen and closes it, and the window answers afterwards."""

import os
import re
import unittest

from harness import Program, XServer, course_player, test_folder, wait_until, write_text

MESSAGE_TITLE = "Пальцеход"
EMPTY_TITLE = "Пальцеход — просмотр курсов"
FAULTS = 100_000


def flooded_course(count):
    """A stage whose button gives `count` properties it does not have, one a line."""
    lines = ["object Stage1: TStage", "  Caption = 'Потоп'", "  ClientWidth = 200", "  ClientHeight = 100",
             "  object Button1: TButton"]
    lines += ["    Colour = 20"] * count
    return "\n".join(lines + ["  end", "end", ""])


class FaultBoxTest(unittest.TestCase):
    def test_the_box_of_a_flood_of_faults_fits_the_screen_and_its_ok_closes_it(self):
        x = XServer()
        self.addCleanup(x.stop)
        folder = test_folder(self, "paltsekhod-fault-box-")
        path = write_text(os.path.join(folder, "flood.course"), flooded_course(FAULTS))
        program = Program(x, course_player("--trace", path))
        self.addCleanup(program.stop)
        box = x.wait_window(MESSAGE_TITLE, timeout=60)
        self.assertTrue(wait_until(lambda: "message ok " in program.output(), 30), program.output())
        self.assertIn("строка %d: Button1: у TButton нет свойства «Colour»" % (FAULTS + 5), program.output(),
                      "stderr has every fault")
        left, top, width, height = x.geometry(box)
        self.assertLessEqual(top + height, 768, "the box ends on the screen")
        ok = [int(v) for v in re.search(r"message ok (\d+) (\d+) (\d+) (\d+)", program.output()).groups()]
        ok_x, ok_y = left + ok[0] + ok[2] // 2, top + ok[1] + ok[3] // 2
        self.assertTrue(0 <= ok_x < 1024 and 0 <= ok_y < 768, "ОК at %d,%d is on the screen" % (ok_x, ok_y))

        x.click(ok_x, ok_y)
        self.assertTrue(x.wait_gone(MESSAGE_TITLE), "ОК closes the box")
        window = x.wait_window(EMPTY_TITLE)
        program.assert_active(window, "after the box")
        # The round trip: Файл → Выход by its shortcut ends a player that
        # still answers. The bound only tells a frozen window from a slow
        # machine; it is no measure of speed.
        x.key("ctrl+q")
        self.assertEqual(program.wait_exit(timeout=60), 0)


if __name__ == "__main__":
    unittest.main()
