"""A private PulseAudio server with one null sink, and a recording of what
reaches the sink, for end-to-end tests that listen to the program."""

import os
import shutil
import subprocess
import tempfile

from harness import end_process, wait_until

RATE = 22050
SILENT = 128        # 8-bit unsigned PCM
THRESHOLD = 3       # a sample further from silence than this is sound
GAP = RATE // 20    # 50 ms of silence ends a sound


def segments(samples, rate=RATE):
    """The stretches of sound in 8-bit unsigned samples, as (start, length)
    in seconds; a stretch still sounding at the end is left out."""
    result = []
    start = last = None
    for i, value in enumerate(samples):
        if abs(value - SILENT) > THRESHOLD:
            if start is None:
                start = i
            last = i
        elif start is not None and i - last > GAP:
            result.append((start / rate, (last + 1 - start) / rate))
            start = None
    return result


class SoundServer:
    """PulseAudio on a socket of its own, with its own HOME and runtime
    folder, so that tests run side by side."""

    SINK = "trainer"

    def __init__(self):
        self.folder = tempfile.TemporaryDirectory(prefix="paltsekhod-sound-")
        root = self.folder.name
        self.socket = os.path.join(root, "native")
        env = dict(os.environ)
        for name in ("runtime", "home", "state"):
            os.makedirs(os.path.join(root, name), mode=0o700)
        env.update(HOME=os.path.join(root, "home"), XDG_RUNTIME_DIR=os.path.join(root, "runtime"),
                   XDG_CONFIG_HOME=os.path.join(root, "home", ".config"),
                   XDG_STATE_HOME=os.path.join(root, "state"), PULSE_STATE_PATH=os.path.join(root, "state"))
        env.pop("PULSE_SERVER", None)
        self.env = env
        self.log = open(os.path.join(root, "server.log"), "wb")
        self.process = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--use-pid-file=no", "--exit-idle-time=-1",
             "--system=false", "--disallow-module-loading", "--log-target=stderr",
             "-L", "module-native-protocol-unix socket=%s auth-anonymous=1" % self.socket,
             "-L", "module-null-sink sink_name=%s rate=%d" % (self.SINK, RATE),
             "-L", "module-always-sink"],
            env=env, stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT)
        self.recorder = None
        if not wait_until(self._ready, 15):
            self.stop()
            raise RuntimeError("the sound server did not start: %s" % self.server_log())

    def client_env(self):
        """What a program needs to play on this server."""
        return {"PULSE_SERVER": "unix:" + self.socket, "PULSE_SINK": self.SINK}

    def _ready(self):
        if self.process.poll() is not None:
            raise RuntimeError("the sound server ended: %s" % self.server_log())
        env = dict(self.env, **self.client_env())
        return subprocess.run(["pactl", "list", "short", "sinks"], env=env, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL).stdout.decode().find(self.SINK) >= 0

    def server_log(self):
        with open(self.log.name, "rb") as log:
            return log.read().decode("utf-8", "replace")[-2000:]

    def record(self):
        """Starts recording the sink's monitor as 8-bit mono samples."""
        self.recording = os.path.join(self.folder.name, "recording.raw")
        self.recorder = subprocess.Popen(
            ["parec", "-d", self.SINK + ".monitor", "--raw", "--format=u8", "--rate=%d" % RATE,
             "--channels=1", "--latency-msec=10", self.recording],
            env=dict(self.env, **self.client_env()), stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not wait_until(lambda: os.path.exists(self.recording) and os.path.getsize(self.recording) > 0, 10):
            raise RuntimeError("nothing is recorded")

    def samples(self):
        with open(self.recording, "rb") as recording:
            return recording.read()

    def wait_segments(self, count, timeout=15):
        """The sounds recorded once `count` of them have ended."""
        found = []

        def enough():
            found[:] = segments(self.samples())
            return len(found) >= count
        wait_until(enough, timeout, step=0.1)
        return found

    def wait_silence(self, seconds=0.3, timeout=15):
        """The sounds recorded once the last `seconds` of the recording are silent."""
        tail = int(seconds * RATE)

        def silent():
            samples = self.samples()
            return len(samples) > tail and all(abs(v - SILENT) <= THRESHOLD for v in samples[-tail:])
        wait_until(silent, timeout, step=0.1)
        return segments(self.samples())

    def stop(self):
        for process in (self.recorder, self.process):
            end_process(process)
        self.log.close()
        self.folder.cleanup()


def available():
    return shutil.which("pulseaudio") is not None and shutil.which("parec") is not None
