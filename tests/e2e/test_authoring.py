"""A teacher's loop in the course player on a real X server: a saved edit of
the course file reloads the open course on the same document; Разметка
tells what lies under the pointer in the status line; a click recorded with
Запись показа, written into the file and reloaded, is played by Показ and
presses the same button; a saved Markdown file that a document names as its
body shows in the document. Where widgets lie comes from the player's --trace,
what changed from screenshots."""

import os
import re
import unittest

from harness import Program, XServer, course_player, test_folder, wait_until, write_text
from test_course_body import ink_bands
from test_player import control_rect, dark_pixels, highlighted_rows, region

TITLE = "Проба автора — Пальцеход"

COURSE = """object Stage1: TStage
  Caption = 'Проба автора'
  ClientWidth = 320
  ClientHeight = 130
  object Docs1: TDocs
    List = <
      item
        Title = 'Первый'
        MacroBack = <>
        MacroDemo = <>
        MacroNext = <>
        MacroPrev = <>
      end
      item
        Title = 'Второй'
        MacroBack = <>
        MacroDemo = <>
        MacroNext = <>
        MacroPrev = <>
      end>
    Selected = 0
  end
  object Button1: TButton
    Left = 16
    Top = 16
    Width = 120
    Height = 34
    Caption = 'Нажми'
    OnClick = CopyEditToLabel
  end
  object Edit1: TEdit
    Left = 16
    Top = 60
    Width = 280
    Height = 28
    Text = 'ФЫВА ОЛДЖ ФЫВА ОЛДЖ'
  end
  object Label1: TLabel
    Left = 16
    Top = 96
    Width = 280
    Height = 24
    Caption = 'М'
  end
end
"""


class AuthoringTest(unittest.TestCase):
    def setUp(self):
        self.x = XServer()
        self.addCleanup(self.x.stop)
        self.x.set_layout("us")
        self.path = os.path.join(test_folder(self, "paltsekhod-authoring-"), "lesson.course")
        self.save_in_place(COURSE)

    def save_in_place(self, text):
        write_text(self.path, text)

    def save_by_rename(self, text):
        """As many editors save: a new file, renamed over the old one."""
        os.replace(write_text(self.path + ".new", text), self.path)

    def read(self):
        with open(self.path, encoding="utf-8") as f:
            return f.read()

    def start(self):
        self.program = Program(self.x, course_player("--trace", self.path))
        self.addCleanup(self.program.stop)
        self.window = self.x.wait_window(TITLE)
        self.program.assert_active(self.window, "when it opens")
        self.wait_output("layout status ")
        self.layout = {}
        for name, x, y, w, h in re.findall(r"layout (\w+) (-?\d+) (-?\d+) (\d+) (\d+)", self.program.output()):
            self.layout[name] = (int(x), int(y), int(w), int(h))
        self.origin = self.x.geometry(self.window)[:2]

    def rect(self, name):
        x, y, w, h = self.layout[name]
        return self.origin[0] + x, self.origin[1] + y, w, h

    def stage_rect(self, control):
        sx, sy, _, _ = self.rect("stage")
        left, top, width, height = control_rect(COURSE, control)
        return sx + left, sy + top, width, height

    def centre(self, name):
        x, y, w, h = self.rect(name)
        return x + w // 2, y + h // 2

    def wait_output(self, text, count=1, timeout=20):
        if not wait_until(lambda: self.program.output().count(text) >= count, timeout):
            self.fail("no %r (%d times) from the player:\n%s" % (text, count, self.program.output()))

    def wait_region(self, rect, predicate, what, timeout=10):
        if not wait_until(lambda: predicate(region(self.x.screenshot(), rect)), timeout):
            self.fail(what)

    def test_a_saved_edit_reloads_the_open_course_on_the_same_document(self):
        self.start()
        outline = self.rect("outline")
        first = highlighted_rows(self.x.screenshot(), outline)
        self.assertTrue(first, "the first document is selected")
        self.x.click(*self.centre("next"))

        def second_selected():
            rows = highlighted_rows(self.x.screenshot(), outline)
            return rows and rows[0] >= first[-1]

        self.assertTrue(wait_until(second_selected, 10), "Далее selects the second document")
        before = self.x.screenshot()
        rows = highlighted_rows(before, outline)
        label = self.stage_rect("Label1")

        # A longer caption and a new title, saved by rename.
        self.save_by_rename(COURSE.replace("Caption = 'М'", "Caption = 'Метка после правки'")
                            .replace("'Проба автора'", "'Проба правки'"))
        self.x.wait_window("Проба правки — Пальцеход")
        self.wait_output("course " + self.path, count=2)
        self.wait_region(label, lambda r: r != region(before, label), "the label shows its new caption")
        after = self.x.screenshot()
        self.assertEqual(highlighted_rows(after, outline), rows, "the same document is current")
        self.assertEqual(dark_pixels(after, self.rect("status")), 0, "no fault in the status line")

        # Saved in place, back as it was.
        self.save_in_place(COURSE)
        self.x.wait_window(TITLE)
        self.wait_region(label, lambda r: r == region(before, label), "the label is back as it was")
        self.assertEqual(highlighted_rows(self.x.screenshot(), outline), rows)

        # A course that no longer reads stays on screen with its fault in the status line.
        self.save_in_place(COURSE.replace("OnClick = CopyEditToLabel", "OnClick = CopyEditToLable"))
        self.wait_output("строка 29: Button1, OnClick")
        self.assertTrue(wait_until(lambda: self._red_pixels(self.rect("status")) > 20, 10),
                        "the fault is shown in red in the status line")
        self.assertEqual(self.x.windows(TITLE), [self.window], "no message box, the window stays")
        self.program.assert_active(self.window, "after the fault")

    def test_a_saved_markdown_file_shows_in_the_document_without_a_terminal(self):
        markdown = os.path.join(os.path.dirname(self.path), "intro.md")
        write_text(markdown, "Одна строка.\n")
        self.save_in_place(COURSE.replace("Title = 'Первый'", "Title = 'Первый' // текст: intro.md"))
        self.start()
        document = self.rect("document")
        self.assertEqual(ink_bands(self.x.screenshot(), document), [], "no body before the file is saved")

        write_text(markdown, "# Введение\n\nПальцы на домашнем ряду.\n\n3. третий\n4. четвёртый\n")
        self.assertTrue(wait_until(lambda: len(ink_bands(self.x.screenshot(), document)) == 4, 10),
                        "the heading, the paragraph and the two list items: %r"
                        % ink_bands(self.x.screenshot(), document))
        text = self.read()
        self.assertIn("Title = 'Первый' // текст: intro.md\n", text)
        self.assertIn("RTF =", text)
        self.assertEqual(dark_pixels(self.x.screenshot(), self.rect("status")), 0, "no fault in the status line")
        self.program.assert_active(self.window, "after the body was set")

    def _red_pixels(self, rect):
        shot = self.x.screenshot()
        x0, y0, w, h = rect
        return sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w)
                   if shot.pixel(x, y)[0] > 120 and max(shot.pixel(x, y)[1:]) < 80)

    def test_the_ruler_tells_the_control_under_the_pointer(self):
        self.start()
        status = self.rect("status")
        self.assertEqual(dark_pixels(self.x.screenshot(), status), 0)
        self.x.key("F6")
        bx, by, bw, bh = self.stage_rect("Button1")
        self.x.run("xdotool", "mousemove", bx + 5, by + 5)
        self.assertTrue(wait_until(lambda: dark_pixels(self.x.screenshot(), status) > 50, 10),
                        "Разметка writes in the status line")
        label = self.stage_rect("Label1")
        before = region(self.x.screenshot(), label)
        self.x.click(bx + bw // 2, by + bh // 2)
        self.x.run("xdotool", "mousemove", bx + bw // 2 + 3, by + bh // 2)
        self.assertTrue(wait_until(lambda: dark_pixels(self.x.screenshot(), status) > 50, 10))
        self.assertEqual(region(self.x.screenshot(), label), before, "the click did not press the button")

    def test_a_recorded_click_written_and_reloaded_is_played_by_the_demo(self):
        self.start()
        label = self.stage_rect("Label1")
        bx, by, bw, bh = self.stage_rect("Button1")
        target = (bx + bw // 2, by + bh // 2)
        before = self.x.screenshot()

        self.x.key("F7")
        self.x.click(*target)
        self.wait_region(label, lambda r: r != region(before, label), "the recorded click presses the button")
        # The edit, with the keyboard now, leaves the recorder's key alone.
        ex, ey, ew, eh = self.stage_rect("Edit1")
        self.x.click(ex + ew // 2, ey + eh // 2)
        self.program.assert_active(self.window, "after the clicks")
        self.x.key("F7")
        dialog = self.x.wait_window("Запись показа")
        self.program.assert_active(dialog, "when the recorded steps are shown")
        self.x.key("Return")
        self.assertTrue(self.x.wait_gone("Запись показа"))
        self.wait_output("course " + self.path, count=2)
        text = self.read()
        self.assertIn("        MacroDemo = <\n          item\n            Cmd = mcMouseToControl\n"
                      "            Control = 'Button1'\n          end\n", text)
        self.assertIn("            Control = 'Edit1'\n          end>\n", text)
        self.assertEqual(text.count("Cmd = mcMouseToControl"), 2, text)
        self.assertEqual(text.count("Cmd = mcMouseDown"), 2, text)
        self.assertEqual(text.count("Cmd = mcMouseUp"), 2, text)
        # The reloaded stage is as the file has it: the label unchanged.
        self.wait_region(label, lambda r: r == region(before, label), "the reload shows the label as it was")

        self.program.assert_active(self.window, "after the reload")
        self.x.run("xdotool", "mousemove", *self.centre("outline"))
        self.x.key("F5")
        self.wait_output("play demo ended")
        edit = (ex + ew // 2, ey + eh // 2)
        self.assertTrue(wait_until(lambda: self.x.pointer() == edit, 5), "the pointer went on to the edit")
        self.wait_region(label, lambda r: r != region(before, label), "Показ pressed the same button")

    def test_a_read_only_course_keeps_the_recording_and_its_mode(self):
        os.chmod(self.path, 0o444)
        self.start()
        bx, by, bw, bh = self.stage_rect("Button1")
        self.x.key("F7")
        self.x.click(bx + bw // 2, by + bh // 2)
        self.x.key("F7")
        dialog = self.x.wait_window("Запись показа")
        self.program.assert_active(dialog, "when the recorded steps are shown")
        before = self.x.screenshot()
        self.x.key("Return")
        # Root too: the mode says no. The dialog and its steps stay, and say why.
        self.assertTrue(wait_until(lambda: self.x.screenshot() != before, 10), "the dialog tells the fault")
        self.assertEqual(self.x.windows("Запись показа"), [dialog], "the recording is gone")
        self.assertEqual(self.read(), COURSE)
        self.assertEqual(os.stat(self.path).st_mode & 0o7777, 0o444)


if __name__ == "__main__":
    unittest.main()
