"""The program's windows as a window manager frames them: the buttons each
asks for on its title bar, the about box that refuses to be closed, and the
message dialog's 800-pixel outer width from its first showing on."""

import unittest

from harness import KEYCODES, Program, XServer, helper, wait_until

REFERENCE = "Справочная информация"
MESSAGES = ("Сообщение 1", "Сообщение 2")  # the two showings of the test program
HELP_OK = (125 + 75, 325 + 20)   # the help dialog's "ОК", inside its client area
ABOUT_BUTTON = (167, 229, 139, 33)  # the about box's "ОК": left, top, width, height
ABOUT_OK = (167 + 69, 229 + 16)     # its middle

# The Motif hints: functions and decorations.
FUNC_MOVE, FUNC_MINIMIZE, FUNC_MAXIMIZE, FUNC_CLOSE = 4, 8, 16, 32
DECOR_BORDER, DECOR_MINIMIZE, DECOR_MAXIMIZE = 2, 32, 64
MAXIMIZE_ACTIONS = {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}


class WindowsTest(unittest.TestCase):
    def setUp(self):
        self.x = XServer()
        self.addCleanup(self.x.stop)
        self.x.set_layout("us")

    def start(self, argv=None):
        program = Program(self.x, argv)
        self.addCleanup(program.stop)
        return program

    def assert_buttons(self, window, minimise, close):
        """The window asks for exactly these title-bar buttons, never for
        maximise; a window manager that is up lets it be closed, but neither
        maximised nor resized."""
        flags, functions, decorations = self.x.motif_hints(window)
        self.assertEqual(flags & 1, 1, "the functions are given")
        self.assertEqual(bool(functions & FUNC_MINIMIZE), minimise)
        self.assertEqual(bool(functions & FUNC_CLOSE), close)
        self.assertFalse(functions & FUNC_MAXIMIZE)
        self.assertFalse(decorations & DECOR_MAXIMIZE)
        self.assertEqual(bool(decorations & DECOR_MINIMIZE), minimise)
        if self.x.wm:
            actions = self.x.allowed_actions(window)
            self.assertIn("_NET_WM_ACTION_CLOSE", actions)
            self.assertFalse(actions & MAXIMIZE_ACTIONS, actions)
            self.assertNotIn("_NET_WM_ACTION_RESIZE", actions)

    def assert_no_title_bar(self, window):
        """A plain border at most: as wide at the top as at the sides."""
        x, y, w, h = self.x.geometry(window)
        fx, fy, fw, fh = self.x.frame(window)
        side = x - fx
        self.assertEqual((y - fy, fw - w, fh - h), (side, 2 * side, 2 * side), "no title bar")

    def test_main_window_help_and_about_box_frames(self):
        program = self.start()
        window = self.x.wait_window(Program.TITLE)
        self.assert_buttons(window, minimise=True, close=True)
        if self.x.wm:
            _, y, _, _ = self.x.geometry(window)
            self.assertGreater(y - self.x.frame(window)[1], 10, "the main window has a title bar")

        # The splash: a border without a title bar or any command on it.
        splash = self.x.wait_window(Program.SPLASH, 5)
        self.assertEqual(self.x.motif_hints(splash), (3, FUNC_MOVE, DECOR_BORDER))
        self.assert_no_title_bar(splash)

        window = program.main_window()
        self.x.key("F1")
        dialog = self.x.wait_window(REFERENCE)
        program.assert_active(dialog, "when it opens")
        self.assert_buttons(dialog, minimise=False, close=True)
        x, y, _, _ = self.x.geometry(dialog)
        self.x.click(x + HELP_OK[0], y + HELP_OK[1])
        self.assertTrue(self.x.wait_gone(REFERENCE))
        program.assert_active(window, "after the help dialog")

    def bar_fill(self, box):
        """How many pixels of the splash's bar are filled."""
        x, y, _, _ = self.x.geometry(box)
        shot = self.x.screenshot()
        background = shot.pixel(x + 5, y + 5)
        return sum(1 for i in range(4, 429) if shot.pixel(x + 19 + i, y + 245) != background)

    def button_pixels(self, box):
        x, y, _, _ = self.x.geometry(box)
        shot = self.x.screenshot()
        left, top, width, height = ABOUT_BUTTON
        return [shot.pixel(x + left + i, y + top + j) for j in range(height) for i in range(width)]

    def refuse_close(self, box):
        """Alt+F4 (a window manager's key for closing), a close request sent
        to the box itself, as a task bar sends it, and Escape."""
        self.x.key("alt+F4")
        self.x.send_close(box)
        self.x.key("Escape")

    def assert_refused_one_by_one(self, box):
        """Each way of asking the about box to close, one at a time: the box
        shows that it has handled the request, then that it is still there.
        The pointer moved onto ОК or off it after a request changes the
        button's look, and the box handles its events in the order they came:
        once the new look shows, the request before it has been handled."""
        x, y, _, _ = self.x.geometry(box)
        places = {True: (x + ABOUT_OK[0], y + ABOUT_OK[1]), False: (x + 20, y + 20)}
        px, py = self.x.pointer()
        left, top, width, height = ABOUT_BUTTON
        self.assertFalse(x + left <= px < x + left + width and y + top <= py < y + top + height,
                         "the pointer starts off the button")
        looks = {False: self.button_pixels(box)}
        self.x.run("xdotool", "mousemove", *places[True])
        self.assertTrue(wait_until(lambda: self.button_pixels(box) != looks[False], 5), "the button lights up")
        looks[True] = self.button_pixels(box)
        lit = True
        requests = [("a close request", lambda: self.x.send_close(box)), ("Escape", lambda: self.x.key("Escape"))]
        if self.x.wm:
            requests.insert(0, ("Alt+F4", lambda: self.x.key("alt+F4")))
        for what, send in requests:
            send()
            lit = not lit
            self.x.run("xdotool", "mousemove", *places[lit])
            handled = wait_until(lambda: not self.x.windows(Program.SPLASH) or self.button_pixels(box) == looks[lit], 5)
            self.assertTrue(self.x.windows(Program.SPLASH), "%s closed the about box" % what)
            self.assertTrue(handled, "the button's look did not follow the pointer after %s" % what)

    def test_about_box_refuses_every_close_request(self):
        program = self.start()
        box = self.x.wait_window(Program.SPLASH, 5)
        self.assertTrue(wait_until(lambda: self.bar_fill(box) > 0, 3), "the bar starts to fill")
        program.assert_active(box, "as the splash")
        self.refuse_close(box)
        # The splash's clock goes on: two more tenths of the bar while it stays up.
        for _ in range(2):
            filled = self.bar_fill(box)
            self.assertTrue(wait_until(lambda: self.bar_fill(box) > filled, 3), "the bar goes on filling")
        self.assertTrue(self.x.windows(Program.SPLASH), "the splash stays up")
        window = program.main_window()

        # The about box from the menu: Alt, Right to "Справка", Down three times.
        program.menu(window, "alt", "Right", "Down", "Down", "Down", "Return")
        box = self.x.wait_window(Program.SPLASH)
        program.assert_active(box, "as the about box")
        self.assertEqual(self.x.motif_hints(box), (3, FUNC_MOVE, DECOR_BORDER))
        self.assert_no_title_bar(box)
        dark = lambda pixels: sum(1 for p in pixels if max(p) < 80)
        self.assertTrue(wait_until(lambda: dark(self.button_pixels(box)) > 20, 5), "ОК is drawn")
        self.assert_refused_one_by_one(box)
        x, y, _, _ = self.x.geometry(box)
        self.x.click(x + ABOUT_OK[0], y + ABOUT_OK[1])
        self.assertTrue(self.x.wait_gone(Program.SPLASH), "ОК closes it")
        program.assert_active(window, "after the about box")

    def test_one_close_request_ends_the_trainer_right_after_a_key(self):
        for what, keys in (("a level key", [10]), ("a wrong key", [10, KEYCODES["Ш"]])):
            with self.subTest(what):
                program = self.start()
                try:
                    window = program.main_window()
                    self.x.key(*keys, delay=0)
                    self.x.send_close(window)
                    self.assertTrue(self.x.wait_gone(Program.TITLE), "one close request after %s" % what)
                    self.assertEqual(program.wait_exit(), 0, program.output())
                finally:
                    program.stop()

    def test_message_dialog_is_800_pixels_wide_outside_from_its_first_showing(self):
        program = self.start([helper("e2e_show_message")])
        for title in MESSAGES:
            dialog = self.x.wait_window(title)
            self.assert_buttons(dialog, minimise=False, close=True)
            _, _, width, _ = self.x.frame(dialog)
            self.assertEqual(width, 800, "outer width of %r" % title)
            program.answer(title)
        self.assertEqual(program.wait_exit(), 0, program.output())

    def test_message_dialog_without_an_owner_settles_at_800_pixels(self):
        # Nothing tells its frame before it is first shown: it is corrected then.
        program = self.start([helper("e2e_show_message"), "--alone"])
        for title in MESSAGES:
            dialog = self.x.wait_window(title)
            self.assertTrue(wait_until(lambda: self.x.frame(dialog)[2] == 800, 5), self.x.frame(dialog))
            program.answer(title)
        self.assertEqual(program.wait_exit(), 0, program.output())


if __name__ == "__main__":
    unittest.main()
