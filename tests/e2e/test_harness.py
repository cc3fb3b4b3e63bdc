"""The harness itself: what its helpers send reaches the window it is sent
to, every time, so a test that sends a request can rely on it arriving."""

import unittest

from harness import Program, XServer, helper, wait_until

TARGET = "Цель запросов"


class HarnessTest(unittest.TestCase):
    def setUp(self):
        self.x = XServer()
        self.addCleanup(self.x.stop)

    def test_every_close_request_reaches_the_window(self):
        target = Program(self.x, [helper("e2e_close_target"), TARGET])
        self.addCleanup(target.stop)
        window = self.x.wait_window(TARGET)
        for n in range(1, 11):
            self.x.send_close(window)
            # The helper has returned: the request is in the window's queue,
            # and the window prints it as soon as it reads it.
            line = "close %d" % n
            self.assertTrue(wait_until(lambda: line in target.output().split("\n"), 5),
                            "request %d did not arrive: %r" % (n, target.output()))
        self.assertIsNone(target.process.poll(), "the window stays open")

    def test_a_close_request_for_a_window_that_is_gone_fails(self):
        target = Program(self.x, [helper("e2e_close_target"), TARGET])
        self.addCleanup(target.stop)
        window = self.x.wait_window(TARGET)
        target.stop()
        self.assertTrue(self.x.wait_gone(TARGET))
        with self.assertRaisesRegex(AssertionError, "not delivered"):
            self.x.send_close(window)


if __name__ == "__main__":
    unittest.main()
