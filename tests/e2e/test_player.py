"""The course player on a real X server: the example course's Показ glides
the real pointer to the stage's button, clicks it and goes on to the next
document; the file dialog, opened and closed, leaves the home folder as it
was; Escape stops a long wait; a course that cannot be read is shown
with its line and leaves the player running, and so is a FIFO or a folder
given in its place; a course with a likely slip plays and tells it in the
status line. Where a widget lies in the
window comes from the player's --trace, where the pointer is from the X
server, and what changed from screenshots."""

import os
import re
import unittest

from harness import Program, XServer, course_player, files_with_bytes, test_folder, wait_until, write_text

EXAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples", "home-row.course")
TITLE = "Домашний ряд — Пальцеход"
EMPTY_TITLE = "Пальцеход — просмотр курсов"
MESSAGE_TITLE = "Пальцеход"

# A course whose line 7 gives a button a property it does not have: the text
# form parses, and the reader refuses it.
BROKEN = """object Stage1: TStage
  Caption = 'Сломанный курс'
  ClientWidth = 200
  ClientHeight = 100
  object Button1: TButton
    Left = 10
    Colour = 20
  end
end
"""




def read_example():
    with open(EXAMPLE, encoding="utf-8") as f:
        return f.read()


def control_rect(course, name):
    """Left, Top, Width and Height of a stage control, as the course gives them."""
    block = re.search(r"^  object %s: \w+\n(.*?)^  end$" % name, course, re.S | re.M).group(1)
    values = dict(re.findall(r"^    (Left|Top|Width|Height) = (-?\d+)$", block, re.M))
    return tuple(int(values[key]) for key in ("Left", "Top", "Width", "Height"))


def with_first_demo(course, steps):
    """The course with the first document's MacroDemo replaced by steps."""
    start = course.index("MacroDemo = <")
    end = course.index("end>", start) + len("end>")
    items = "".join("\n          item\n%s\n          end" % "\n".join("            " + line for line in step)
                    for step in steps)
    return course[:start] + "MacroDemo = <" + items + ">" + course[end:]


def region(shot, rect):
    x0, y0, w, h = rect
    return b"".join(bytes(shot.pixel(x, y)) for y in range(y0, y0 + h) for x in range(x0, x0 + w))


def dark_pixels(shot, rect):
    """Pixels of near-black text: a disabled button's caption has none."""
    x0, y0, w, h = rect
    return sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w) if max(shot.pixel(x, y)) < 60)


def coloured_pixels(shot, rect, near):
    x0, y0, w, h = rect
    return sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w) if near(*shot.pixel(x, y)[:3]))


def brown_pixels(shot, rect):
    """Pixels of the status line's brown (#8a5000) or its blend with the
    background: red above green above blue, each step clear."""
    return coloured_pixels(shot, rect, lambda r, g, b: r - g > 15 and g - b > 25)


def red_pixels(shot, rect):
    """Pixels of a fault's red (#b00000) or its blend: green as low as blue."""
    return coloured_pixels(shot, rect, lambda r, g, b: r - g > 40 and abs(g - b) < 10)


def highlighted_rows(shot, rect):
    """The screen rows of a list view that are not its background, read near
    its right edge, where no title reaches: the selected row's highlight."""
    x0, y0, w, h = rect
    x = x0 + w - 6
    background = shot.pixel(x, y0 + h - 6)
    return [y for y in range(y0 + 2, y0 + h - 2) if shot.pixel(x, y) != background]


class PlayerTest(unittest.TestCase):
    def setUp(self):
        self.x = XServer()
        self.addCleanup(self.x.stop)
        self.x.set_layout("us")
        self.folder = test_folder(self, "paltsekhod-course-")

    def write(self, name, text):
        return write_text(os.path.join(self.folder, name), text)

    def start(self, course, title):
        """Starts the player on a course and waits for its window, which
        must have the keyboard, and for the trace of its layout."""
        self.program = Program(self.x, course_player("--trace", course))
        self.addCleanup(self.program.stop)
        window = self.x.wait_window(title)
        self.program.assert_active(window, "when it opens")
        self.assertTrue(wait_until(lambda: "layout stop " in self.program.output(), 10), self.program.output())
        self.layout = {}
        for name, x, y, w, h in re.findall(r"layout (\w+) (-?\d+) (-?\d+) (\d+) (\d+)", self.program.output()):
            self.layout[name] = (int(x), int(y), int(w), int(h))
        self.origin = self.x.geometry(window)[:2]
        return window

    def rect(self, name):
        """A widget's rectangle on the screen."""
        x, y, w, h = self.layout[name]
        return self.origin[0] + x, self.origin[1] + y, w, h

    def stage_rect(self, course, control):
        sx, sy, _, _ = self.rect("stage")
        left, top, width, height = control_rect(course, control)
        return sx + left, sy + top, width, height

    def wait_output(self, text, timeout=20):
        if not wait_until(lambda: text in self.program.output(), timeout):
            self.fail("no %r from the player:\n%s" % (text, self.program.output()))

    def wait_pointer(self, target, timeout=20):
        """Waits for the pointer to stand on target within a pixel; returns
        every position seen on the way."""
        seen = []

        def arrived():
            seen.append(self.x.pointer())
            return all(abs(a - b) <= 1 for a, b in zip(seen[-1], target))

        if not wait_until(arrived, timeout):
            self.fail("the pointer stopped at %s, not at %s" % (seen[-1], target))
        return seen

    def test_demo_glides_to_the_button_clicks_it_and_selects_the_next_document(self):
        course = read_example()
        self.start(EXAMPLE, TITLE)
        bx, by, bw, bh = self.stage_rect(course, "Button1")
        target = (bx + bw // 2, by + bh // 2)
        label = self.stage_rect(course, "Label1")
        before = self.x.screenshot()
        rows_before = highlighted_rows(before, self.rect("outline"))
        self.assertTrue(rows_before, "the first document is selected in the outline")

        ox, oy, ow, oh = self.rect("outline")
        start = (ox + ow // 2, oy + oh - 30)
        self.assertNotEqual(start[0], target[0])
        self.assertNotEqual(start[1], target[1])
        self.x.run("xdotool", "mousemove", *start)
        self.assertTrue(wait_until(lambda: self.x.pointer() == start, 5))
        self.x.key("F5")

        seen = self.wait_pointer(target)
        between = [p for p in seen if min(start[0], target[0]) < p[0] < max(start[0], target[0])
                   and min(start[1], target[1]) < p[1] < max(start[1], target[1])]
        self.assertTrue(between, "the pointer glides: it was seen on its way, %s" % seen)
        self.wait_output("play demo ended")
        self.assertEqual(self.x.pointer(), target, "the glide ends on the centre itself")

        after = self.x.screenshot(save_as=os.environ.get("PALTSEKHOD_PLAYER_SCREENSHOT"))
        self.assertNotEqual(region(after, label), region(before, label), "the click changed the label")
        self.assertNotEqual(region(after, self.rect("document")), region(before, self.rect("document")),
                            "the next document is shown")
        rows_after = highlighted_rows(after, self.rect("outline"))
        self.assertTrue(rows_after)
        self.assertGreaterEqual(rows_after[0], rows_before[-1], "the highlight moved down a row")
        self.assertLessEqual(abs(len(rows_after) - len(rows_before)), 1)
        self.assertGreater(dark_pixels(after, self.rect("demo")), 20, "Показ is enabled again")

    def test_the_file_dialog_opened_and_closed_leaves_the_home_folder_as_it_was(self):
        # A fresh home with a settings folder of its own in it, as a pupil's
        # has: the toolkit's dialogs keep their history there unless told.
        home = os.path.join(self.folder, "home")
        os.makedirs(os.path.join(home, ".config"))
        self.write("home/.profile", "# a pupil's own file\n")
        before = files_with_bytes(home)
        variables = {"HOME": home}
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
            variables[name] = ""
        self.program = Program(self.x, course_player("--trace", EXAMPLE), env=variables)
        self.addCleanup(self.program.stop)
        window = self.x.wait_window(TITLE)
        self.program.assert_active(window, "when it opens")
        self.x.key("ctrl+o")
        dialog = self.x.wait_window("Открыть курс")
        self.program.assert_active(dialog, "when the file dialog opens")
        self.x.key("Escape")
        self.assertTrue(self.x.wait_gone("Открыть курс"), "Escape closed the file dialog")
        self.program.assert_active(window, "after the file dialog")
        self.x.send_close(window)
        self.assertEqual(self.program.wait_exit(), 0, self.program.output())
        self.assertEqual(files_with_bytes(home), before, "the home folder after the file dialog")

    def test_escape_stops_a_long_wait(self):
        course = with_first_demo(read_example(), [
            ["Cmd = mcMouseToControl", "Control = 'Button1'"],
            ["Cmd = mcSleep", "mSeconds = 60000"],
            ["Cmd = mcExecute", "Method = 'CopyEditToLabel'"],
        ])
        window = self.start(self.write("long.course", course), TITLE)
        bx, by, bw, bh = self.stage_rect(course, "Button1")
        label = self.stage_rect(course, "Label1")
        before = self.x.screenshot()
        demo = self.rect("demo")
        self.assertGreater(dark_pixels(before, demo), 20, "Показ is enabled")

        self.x.click(demo[0] + demo[2] // 2, demo[1] + demo[3] // 2)
        self.wait_output("play demo started")
        # The glide is over: the play waits.
        self.wait_pointer((bx + bw // 2, by + bh // 2))
        self.assertTrue(wait_until(lambda: dark_pixels(self.x.screenshot(), demo) == 0, 10),
                        "Показ is disabled while the play runs")
        self.program.assert_active(window, "while the play waits")
        self.x.key("Escape")
        self.wait_output("play demo stopped")
        self.assertTrue(wait_until(lambda: dark_pixels(self.x.screenshot(), demo) > 20, 10),
                        "Показ is enabled again")
        self.assertEqual(region(self.x.screenshot(), label), region(before, label),
                         "the step after the wait did not run")
        self.assertIsNone(self.program.process.poll())

    def test_a_course_with_a_likely_slip_plays_and_tells_it_in_brown_in_the_status_line(self):
        # mSeconds = -5000 is read back as 4294962296, a pause of about fifty days.
        course = read_example().replace("mSeconds = ", "mSeconds = -5000 // ", 1)
        path = self.write("slip.course", course)
        line = course[:course.index("mSeconds = -5000")].count("\n") + 1
        self.start(path, TITLE)
        self.wait_output("warning строка %d: " % line)
        self.assertIn("пауза 4294962296 мс длиннее часа (около 50 сут.)", self.program.output())
        self.assertEqual(self.x.windows(MESSAGE_TITLE), [], "a warning opens no box")
        status = self.rect("status")
        shot = self.x.screenshot(save_as=os.environ.get("PALTSEKHOD_WARNING_SCREENSHOT"))
        self.assertGreater(brown_pixels(shot, status), 20, "the warning is shown in the status line")
        self.assertEqual(red_pixels(shot, status), 0, "in brown, not in a fault's red")
        self.assertGreater(dark_pixels(shot, self.rect("demo")), 20, "Показ is enabled: the course plays")

    def test_a_course_that_cannot_be_read_is_shown_with_its_line_and_the_player_goes_on(self):
        path = self.write("broken.course", BROKEN)
        self.program = Program(self.x, course_player(path))
        self.addCleanup(self.program.stop)
        box = self.x.wait_window(MESSAGE_TITLE)
        self.program.assert_active(box, "when the message opens")
        # The box shows the text the player writes to stderr with it.
        output = self.program.output()
        self.assertIn("Не удалось открыть курс «broken.course»:", output)
        self.assertIn("строка 7: Button1: у TButton нет свойства «Colour»", output)
        x, y, w, h = self.x.geometry(box)
        self.assertGreater(dark_pixels(self.x.screenshot(), (x, y, w, h)), 200, "the box shows its text")

        self.x.key("Return")
        self.assertTrue(self.x.wait_gone(MESSAGE_TITLE), "Enter answers the message")
        window = self.x.wait_window(EMPTY_TITLE)
        self.program.assert_active(window, "after the message")
        self.assertIsNone(self.program.process.poll(), "the player runs on, without a course")
        # Файл → Выход by its shortcut.
        self.x.key("ctrl+q")
        self.assertEqual(self.program.wait_exit(), 0)

    def test_a_fifo_or_a_folder_named_as_the_course_is_refused_and_the_window_answers(self):
        fifo = os.path.join(self.folder, "fifo.course")
        os.mkfifo(fifo)
        folder = os.path.join(self.folder, "folder.course")
        os.mkdir(folder)
        for path, said in ((fifo, "это канал (FIFO)"), (folder, "это папка")):
            with self.subTest(path=path):
                program = Program(self.x, course_player(path))
                self.addCleanup(program.stop)
                # A player held in the open of the FIFO would paint nothing.
                box = self.x.wait_window(MESSAGE_TITLE)
                program.assert_active(box, "when the message opens")
                self.assertIn("файл не прочитан: " + said, program.output())
                self.x.key("Return")
                self.assertTrue(self.x.wait_gone(MESSAGE_TITLE), "Enter answers the message")
                window = self.x.wait_window(EMPTY_TITLE)
                program.assert_active(window, "after the message")
                self.x.key("ctrl+q")
                self.assertEqual(program.wait_exit(), 0, "the window answers its shortcut")


if __name__ == "__main__":
    unittest.main()
