"""A desktop scaled to 200 % (Xft.dpi 192): the program keeps its device-pixel
layout and its fonts as at 100 %."""

import subprocess
import unittest

from harness import CLIENT_HEIGHT, CLIENT_WIDTH, Program, XServer

REFERENCE = "Справочная информация"
VIEW = (10, 10, 371, 301)  # the help dialog's rich-text view


class ScalingTest(unittest.TestCase):
    def run_program(self, dpi):
        """Starts the program on a 1920 × 1080 screen with the given Xft.dpi;
        returns the main window's size and the help dialog's view pixels."""
        x = XServer(1920, 1080, 24)
        self.addCleanup(x.stop)
        if dpi:
            subprocess.run(["xrdb", "-merge"], input="Xft.dpi: %d\n" % dpi, text=True, env=x.env(), check=True)
            self.assertIn(str(dpi), x.run("xrdb", "-query").stdout, "the server keeps Xft.dpi")
        x.set_layout("us")
        program = Program(x)
        self.addCleanup(program.stop)
        window = program.main_window()
        _, _, width, height = x.geometry(window)
        x.key("F1")
        dialog = x.wait_window(REFERENCE)
        dx, dy, _, _ = x.geometry(dialog)
        shot = x.screenshot()
        left, top, w, h = VIEW
        view = b"".join(bytes(shot.pixel(dx + left + i, dy + top + j)) for j in range(h) for i in range(w))
        program.stop()
        x.stop()
        return (width, height), view

    def test_200_percent_lays_out_as_100_percent(self):
        size_100, view_100 = self.run_program(None)
        size_200, view_200 = self.run_program(192)
        self.assertEqual(size_100[0], CLIENT_WIDTH)
        self.assertGreater(size_100[1], CLIENT_HEIGHT, "a menu bar above the client area")
        self.assertEqual(size_200, size_100, "client area and menu bar at 200 %")
        self.assertEqual(view_200, view_100, "the help text at 200 % looks as at 100 %")


if __name__ == "__main__":
    unittest.main()
