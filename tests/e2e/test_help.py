"""The help dialog in the real program: F1 and the menu command
"Методические указания", with real key and mouse events."""

import os
import unittest

from harness import Program, XServer

# Under X the application's name may follow a dialog's own title.
REFERENCE = "Справочная информация"
METHODICAL = "Методические указания"

# Inside the dialog's client area: the rich-text view and the "ОК" button.
VIEW = (10, 10, 371, 301)
OK_CENTRE = (125 + 75, 325 + 20)


class HelpTest(unittest.TestCase):
    def setUp(self):
        self.x = XServer()
        self.addCleanup(self.x.stop)
        self.x.set_layout("us")
        self.program = Program(self.x)
        self.addCleanup(self.program.stop)
        # The harness waits for the start-up splash to close by itself.
        self.window = self.program.main_window()

    def view_pixels(self, dialog):
        """The pixels of the dialog's view, as bytes, for comparing two showings."""
        x, y, _, _ = self.x.geometry(dialog)
        left, top, width, height = VIEW
        view = (x + left, y + top, width, height)
        # Read once the view shows its text.
        shot = self.x.wait_screen(lambda s: s.count(view, (0, 0, 0), tolerance=80) > 500, "the help's text")
        return shot.region(view)

    def open_by_f1(self):
        self.program.assert_active(self.window, "before F1")
        self.x.key("F1")
        dialog = self.x.wait_window(REFERENCE)
        self.program.assert_active(dialog, "when it opens")
        return dialog

    def open_methodical(self):
        # The menu through the keyboard: Alt selects the menu bar, Right moves
        # to "Справка", Down opens it on its first item.
        self.program.menu(self.window, "alt", "Right", "Down", "Return")
        dialog = self.x.wait_window(METHODICAL)
        self.program.assert_active(dialog, "when it opens")
        return dialog

    def close_with_ok(self, dialog, title):
        x, y, _, _ = self.x.geometry(dialog)
        self.x.click(x + OK_CENTRE[0], y + OK_CENTRE[1])
        self.assertTrue(self.x.wait_gone(title), "ОК did not close the dialog")

    def test_f1_shows_the_reference_and_keys_do_not_close_it(self):
        dialog = self.open_by_f1()
        shown = self.view_pixels(dialog)

        self.x.key("Escape")
        self.x.key("Return")
        self.x.key("38", "39")
        self.assertTrue(self.x.windows(REFERENCE), "Escape and Enter leave the dialog open")
        self.assertEqual(self.view_pixels(dialog), shown, "typing changes nothing")

        save = os.environ.get("PALTSEKHOD_HELP_SCREENSHOT")
        if save:
            self.x.screenshot(save_as=save)
        self.close_with_ok(dialog, REFERENCE)

    def test_methodical_then_f1_shows_the_reference_from_its_start(self):
        dialog = self.open_by_f1()
        reference = self.view_pixels(dialog)
        self.close_with_ok(dialog, REFERENCE)

        dialog = self.open_methodical()
        self.assertNotEqual(self.view_pixels(dialog), reference, "the note is another document")
        self.close_with_ok(dialog, METHODICAL)

        dialog = self.open_by_f1()
        self.assertEqual(self.view_pixels(dialog), reference)
        self.close_with_ok(dialog, REFERENCE)


if __name__ == "__main__":
    unittest.main()
