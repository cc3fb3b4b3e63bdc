"""The trainer's Wayland checks (test_trainer.py) with the toolkit's X11
platform, through the compositor's own Xwayland."""

import unittest

import test_trainer


class TrainerOnXwaylandTest(test_trainer.TrainerTest):
    platform = "xcb"


if __name__ == "__main__":
    unittest.main()
