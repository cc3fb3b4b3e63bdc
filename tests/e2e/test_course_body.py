"""A course body set from a Markdown file by paltsekhod-forms body, shown by
the course player on a real X server: the heading as a taller line of text
above three list items, each led by its bullet at one place. Where the
document view lies comes from the player's --trace, what it shows from a
screenshot."""

import os
import re
import subprocess
import unittest

from harness import Program, XServer, course_player, test_folder, wait_until, write_text

FORMS = os.environ.get("PALTSEKHOD_FORMS_BIN", "")
TITLE = "Тело из Markdown — Пальцеход"

COURSE = """object Stage1: TStage
  Caption = 'Тело из Markdown'
  ClientWidth = 300
  ClientHeight = 60
  object Docs1: TDocs
    List = <
      item
        Title = 'Урок'
        MacroBack = <>
        MacroDemo = <>
        MacroNext = <>
        MacroPrev = <>
        RTF = ''
      end>
    Selected = 0
  end
  object Label1: TLabel
    Left = 8
    Top = 8
    Width = 200
    Height = 20
    Caption = 'Метка'
  end
end
"""

MARKDOWN = """# Домашний ряд

- ФЫВА
- ОЛДЖ
- АОАО
"""


def ink_bands(shot, rect):
    """The runs of screen rows of rect that hold dark text, each as
    (top, height, leftmost dark column)."""
    x0, y0, w, h = rect
    bands = []
    top = None
    left = None
    for y in range(y0 + 2, y0 + h - 2):
        xs = [x for x in range(x0 + 2, x0 + w - 16) if max(shot.pixel(x, y)) < 110]
        if xs:
            if top is None:
                top, left = y, xs[0]
            left = min(left, xs[0])
        elif top is not None:
            bands.append((top, y - top, left))
            top = None
    return bands


class CourseBodyTest(unittest.TestCase):
    def setUp(self):
        if not FORMS or not os.access(FORMS, os.X_OK):
            self.fail("PALTSEKHOD_FORMS_BIN does not name the built paltsekhod-forms")
        self.x = XServer()
        self.addCleanup(self.x.stop)
        self.folder = test_folder(self, "paltsekhod-body-")

    def path(self, name, text):
        return write_text(os.path.join(self.folder, name), text)

    def test_a_markdown_body_shows_its_heading_and_its_list(self):
        course = self.path("lesson.course", COURSE)
        markdown = self.path("lesson.md", MARKDOWN)
        subprocess.run([FORMS, "body", course, "1", markdown], check=True, timeout=60)
        check = subprocess.run([FORMS, "check", course], capture_output=True, timeout=60)
        self.assertEqual(check.returncode, 0, check.stderr.decode())

        self.program = Program(self.x, course_player("--trace", course))
        self.addCleanup(self.program.stop)
        window = self.x.wait_window(TITLE)
        self.assertTrue(wait_until(lambda: "layout stop " in self.program.output(), 10), self.program.output())
        layout = {}
        for name, x, y, w, h in re.findall(r"layout (\w+) (-?\d+) (-?\d+) (\d+) (\d+)", self.program.output()):
            layout[name] = (int(x), int(y), int(w), int(h))
        ox, oy = self.x.geometry(window)[:2]
        x, y, w, h = layout["document"]
        document = (ox + x, oy + y, w, h)

        def four_lines():
            bands = ink_bands(self.x.screenshot(), document)
            return bands if len(bands) == 4 else None

        bands = wait_until(four_lines, 10)
        shot = self.x.screenshot(save_as=os.environ.get("PALTSEKHOD_BODY_SCREENSHOT"))
        self.assertTrue(bands, "a heading and three items: %s" % (ink_bands(shot, document),))
        heading, items = bands[0], bands[1:]
        for item in items:
            self.assertGreaterEqual(heading[1], item[1] * 1.3, "the heading is the taller text: %s" % bands)
            self.assertGreater(item[0], heading[0] + heading[1])
        # Each item begins with its bullet, at one place; the heading begins
        # further left, with its first letter.
        self.assertLessEqual(max(i[2] for i in items) - min(i[2] for i in items), 1, bands)
        self.assertLess(heading[2], items[0][2], bands)
        self.assertTrue(all(abs(items[i + 1][0] - items[i][0] - (items[1][0] - items[0][0])) <= 1
                            for i in range(len(items) - 1)), "the items are spaced evenly: %s" % bands)


if __name__ == "__main__":
    unittest.main()
