"""The pupil hears the trainer: the real program plays on a private sound
server whose output is recorded, and the lengths of what it plays are
measured in the recording."""

import os
import tempfile
import time
import unittest
from unittest import mock

from harness import KEYCODES, LEVEL1, Program, XServer
import sound

VERDICT = "Конец упражнения"
# The three sounds in seconds (2244, 7732 and 28770 samples at 22 050 Hz).
SOUND1, SOUND2, SOUND3 = 2244 / 22050, 7732 / 22050, 28770 / 22050
# Faded edges come out a little shorter; the device and the resampling may
# add a few milliseconds.
TOLERANCE = 0.04


@unittest.skipUnless(sound.available(), "PulseAudio and parec are not installed")
class SoundTest(unittest.TestCase):
    def setUp(self):
        self.x = XServer()
        self.addCleanup(self.x.stop)
        self.x.set_layout("us")

    def start(self, extra_env):
        # The program takes its environment from the test's.
        with mock.patch.dict(os.environ, extra_env):
            program = Program(self.x)
        self.addCleanup(program.stop)
        return program, program.main_window()

    def assertLength(self, segment, expected, what):
        self.assertAlmostEqual(segment[1], expected, delta=TOLERANCE,
                               msg="%s lasted %.3f s, not %.3f s" % (what, segment[1], expected))

    def test_keys_and_the_end_of_an_exercise_are_heard_until_sound_is_off(self):
        server = sound.SoundServer()
        self.addCleanup(server.stop)
        program, window = self.start(server.client_env())
        server.record()
        self.assertEqual(sound.segments(server.samples()), [], "silence before the first key")

        self.x.key(10)  # level 1
        line = LEVEL1[0][0]
        self.x.key(KEYCODES[line[0]])
        heard = server.wait_segments(1)
        self.assertEqual(len(heard), 1, "a correct key is heard")
        self.assertLength(heard[0], SOUND1, "the sound of a correct key")

        self.x.key(KEYCODES["Ш"])
        heard = server.wait_segments(2)
        self.assertEqual(len(heard), 2, "a wrong key is heard")
        self.assertLength(heard[1], SOUND2, "the sound of a wrong key")

        # The rest of the exercise but its last key, each key cutting off the
        # sound before it; then, once that has ended, the last key, whose
        # sound the end of the exercise cuts off at once: the last stretch is
        # that sound alone.
        text = line[1:] + "".join(LEVEL1[0][1:])
        self.x.type_text(text[:-1], delay=5)
        before = len(server.wait_silence())
        self.assertGreater(before, 2, "the keys typed are heard")
        self.x.type_text(text[-1])
        self.x.wait_window(VERDICT)
        heard = server.wait_segments(before + 1)
        self.assertEqual(len(heard), before + 1)
        self.assertLength(heard[-1], SOUND3, "the end of an exercise after its last key")
        program.answer(VERDICT)

        # "Звук включен" is the second command of the first menu. Alt is a key
        # like any other during a game: a wrong one, heard. Switching the
        # sound off does not cut a sound already playing, so silence is proved
        # only from the end of that one on.
        heard = len(server.wait_silence())
        program.menu(window, "alt", "Down", "Down", "Return")
        self.assertEqual(len(server.wait_segments(heard + 1)), heard + 1, "Alt, a wrong key, is heard")
        server.wait_silence()
        before = len(server.samples())
        self.x.key(KEYCODES[LEVEL1[1][0][0]], KEYCODES["Ш"])
        # Silence has to last to be proved: longer than the longest sound
        # that the two keys could have started.
        grown = lambda: len(server.samples()) - before > int((SOUND2 + 0.5) * sound.RATE)
        self.assertTrue(sound.wait_until(grown, 15), "the recording goes on")
        self.assertEqual(sound.segments(server.samples()[before:] + bytes([128]) * sound.GAP * 2), [],
                         "nothing is heard with the sound off")

    def test_without_a_sound_server_it_warns_once_and_plays_on(self):
        folder = tempfile.TemporaryDirectory(prefix="paltsekhod-no-sound-")
        self.addCleanup(folder.cleanup)
        program, window = self.start({"PULSE_SERVER": "unix:" + os.path.join(folder.name, "none")})
        self.x.key(10)
        line = LEVEL1[0][0]
        self.x.type_text(line[:3], delay=20)
        # The first key's sound tries the device, and that fails.
        self.assertTrue(sound.wait_until(lambda: "sound" in program.output(), 15), program.output())
        self.x.key(KEYCODES["Ш"], KEYCODES["Ш"])
        self.x.type_text(line[3:6], delay=20)
        self.assertIsNone(program.process.poll(), "the program plays on")
        warnings = [l for l in program.output().splitlines() if "sound" in l.lower() or "alsa" in l.lower()]
        self.assertLessEqual(len(warnings), 1, "\n".join(warnings))

    def end_while_stalled(self, stall, resume):
        """Stalls the server while a key's sound plays, then closes the main
        window: the program ends at once all the same."""
        server = sound.SoundServer()
        self.addCleanup(server.stop)
        program, window = self.start(server.client_env())
        server.record()
        self.x.key(10)  # level 1
        # A wrong key's sound is the longest a key starts; the server stalls
        # as soon as it is heard. Whether the stall lands before the sound has
        # ended is up to the server's scheduling, not the program's: where the
        # recording shows the sound over first, the server is resumed and the
        # stall tried again on a new sound.
        for _ in range(5):
            before = len(server.samples())
            self.x.key(KEYCODES["Ш"])
            self.assertTrue(server.wait_sound(before), "the key is heard")
            stall(server)
            if server.sounding_at_end():
                break
            resume(server)
        else:
            self.fail("the server never stalled while a sound played")
        self.addCleanup(resume, server)

        # One close request, right after the keys: the window closes and the
        # program ends. The bound is the behaviour under test: the end waits
        # 0.3 s at most for the sound thread, which may hang in the stalled
        # server for ever, so 2 s leaves a wide margin for a loaded machine.
        started = time.monotonic()
        self.x.send_close(window)
        self.assertTrue(self.x.wait_gone(Program.TITLE), "one close request closes the main window")
        code = program.wait_exit(10)
        took = time.monotonic() - started
        self.assertEqual(code, 0, "the program did not end: " + program.output())
        self.assertLess(took, 2, "the program took %.1f s to end after the close request" % took)

    def test_a_frozen_server_does_not_hold_the_end(self):
        self.end_while_stalled(sound.SoundServer.freeze, sound.SoundServer.thaw)

    def test_a_suspended_sink_does_not_hold_the_end(self):
        self.end_while_stalled(lambda server: server.suspend(True), lambda server: server.suspend(False))

    def test_a_server_started_after_the_program_is_used(self):
        folder = tempfile.TemporaryDirectory(prefix="paltsekhod-late-sound-")
        self.addCleanup(folder.cleanup)
        socket = os.path.join(folder.name, "native")
        program, window = self.start({"PULSE_SERVER": "unix:" + socket, "PULSE_SINK": sound.SoundServer.SINK})
        # The first sound, a wrong key's, tries the device, which is not there
        # yet. More wrong keys at that letter would sound no more.
        self.x.key(10)
        self.x.key(KEYCODES["Ш"])
        self.assertTrue(sound.wait_until(lambda: "sound" in program.output(), 15), program.output())
        tried = time.monotonic()

        server = sound.SoundServer(socket=socket)
        self.addCleanup(server.stop)
        server.record()
        # The device is tried again by a sound once 2 s have passed since the
        # last try: the next right key, which sounds, is heard.
        time.sleep(max(0.0, tried + 2.2 - time.monotonic()))
        self.x.key(KEYCODES[LEVEL1[0][0][0]])
        heard = server.wait_sound(0, timeout=5)
        self.assertTrue(heard, "no key was heard after the server started: " + program.output())
        self.assertIsNone(program.process.poll(), "the program plays on")
        warnings = [l for l in program.output().splitlines() if "sound" in l.lower() or "alsa" in l.lower()]
        self.assertEqual(len(warnings), 1, "\n".join(warnings))


if __name__ == "__main__":
    unittest.main()
