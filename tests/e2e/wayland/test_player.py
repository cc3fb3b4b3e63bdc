"""The course player on a headless Wayland compositor: the example course's
Показ presses the stage's button, where a client cannot move the system
pointer, and the button's method changes the label. Where the label lies
comes from the player's --trace, what changed from screenshots."""

import os
import re
import unittest

from compositor import Compositor, Program, region, require_compositor

require_compositor()

from harness import course_player, wait_until  # noqa: E402

EXAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "examples", "home-row.course")
TITLE = "Домашний ряд — Пальцеход"


def control_rect(course, name):
    block = re.search(r"^  object %s: \w+\n(.*?)^  end$" % name, course, re.S | re.M).group(1)
    values = dict(re.findall(r"^    (Left|Top|Width|Height) = (-?\d+)$", block, re.M))
    return tuple(int(values[key]) for key in ("Left", "Top", "Width", "Height"))


class PlayerTest(unittest.TestCase):
    def setUp(self):
        self.c = Compositor()
        self.addCleanup(self.c.stop)

    def wait_output(self, text, timeout=30):
        if not wait_until(lambda: text in self.program.output(), timeout):
            self.fail("no %r from the player:\n%s" % (text, self.program.output()))

    # The platform cannot move the system pointer here: the player glides a
    # pointer of its own and presses the button where that one stands.
    def test_demo_presses_the_stage_button_and_the_label_changes(self):
        with open(EXAMPLE, encoding="utf-8") as f:
            course = f.read()
        self.program = Program(self.c, course_player("--trace", EXAMPLE))
        self.addCleanup(self.program.stop)
        window = self.c.wait_window(TITLE)
        self.program.assert_active(window, "when it opens")
        self.wait_output("layout stop ")
        layout = {name: tuple(map(int, values)) for name, *values in
                  re.findall(r"layout (\w+) (-?\d+) (-?\d+) (\d+) (\d+)", self.program.output())}
        ox, oy, _, _ = self.c.geometry(window)
        sx, sy = ox + layout["stage"][0], oy + layout["stage"][1]
        left, top, width, height = control_rect(course, "Label1")
        label = (sx + left, sy + top, width, height)
        before = region(self.c.wait_screen(lambda shot: True, "a screenshot"), label)

        # The real pointer rests over the outline, away from the button: the
        # press must still reach the button.
        outline = layout["outline"]
        self.c.move(ox + outline[0] + outline[2] // 2, oy + outline[1] + outline[3] - 30)
        self.c.key("F5")
        self.wait_output("play demo started")
        self.wait_output("play demo ended", timeout=60)
        self.c.wait_screen(lambda shot: region(shot, label) != before, "the label changed by the button")
        self.assertNotIn("Setting cursor position is not possible", self.program.output(),
                         "the player does not ask Wayland to move the pointer")
        self.assertIsNone(self.program.process.poll())


if __name__ == "__main__":
    unittest.main()
