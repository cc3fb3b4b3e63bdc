"""A private PulseAudio server with one null sink, and a recording of what
reaches the sink, for end-to-end tests that listen to the program."""

import os
import shutil
import signal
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

    def __init__(self, socket=None):
        """With `socket`, the server listens there (a path a program may have
        been told of before the server started)."""
        self.folder = tempfile.TemporaryDirectory(prefix="paltsekhod-sound-")
        root = self.folder.name
        self.socket = socket or os.path.join(root, "native")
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

    def wait_sound(self, since, timeout=15):
        """Whether something is heard in the recording after its first
        `since` samples within `timeout` seconds."""
        return wait_until(lambda: any(abs(v - SILENT) > THRESHOLD for v in self.samples()[since:]),
                          timeout, step=0.01)

    def sounding_at_end(self, seconds=0.02):
        """Whether the recording, once it has stopped growing (the server
        stalled), ends in the middle of a sound."""
        sizes = [len(self.samples())]
        wait_until(lambda: sizes.append(len(self.samples())) or sizes[-1] == sizes[-2], 5, step=0.2)
        tail = self.samples()[-int(seconds * RATE):]
        return any(abs(v - SILENT) > THRESHOLD for v in tail)

    def freeze(self):
        self.process.send_signal(signal.SIGSTOP)

    def thaw(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGCONT)

    def suspend(self, on):
        """Suspends the sink (as an idle or a switched-off device is) or
        resumes it."""
        subprocess.run(["pactl", "suspend-sink", self.SINK, "1" if on else "0"], env=dict(self.env, **self.client_env()),
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=15)

    def stop(self):
        self.thaw()
        for process in (self.recorder, self.process):
            end_process(process)
        self.log.close()
        self.folder.cleanup()


def available():
    return shutil.which("pulseaudio") is not None and shutil.which("parec") is not None
