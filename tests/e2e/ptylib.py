"""The real program on a pty of its own, for the end-to-end tests that need
the bytes themselves: what it sends (drawn on a pyte screen) and what it is
sent, split in time as a terminal or a slow link splits it."""

import fcntl
import os
import pty
import select
import shutil
import signal
import struct
import sys
import tempfile
import termios
import time

from tmuxlib import TestFailure

try:
    import pyte
except ImportError:  # Debian's python3-pyte under another python3
    sys.path.append("/usr/lib/python3/dist-packages")
    import pyte


class Screen(pyte.Screen):
    """pyte's screen with REP (CSI n b, repeat the last character), which
    ncurses sends where the terminal has it."""

    last = " "

    def draw(self, data):
        if data:
            self.last = data[-1]
        super().draw(data)

    def repeat_last(self, count=None, *args, **kwargs):
        super().draw(self.last * (count or 1))


class Stream(pyte.ByteStream):
    csi = dict(pyte.ByteStream.csi, b="repeat_last")


class Pty:
    """The program on a pty of 80x25, its output kept whole and drawn on a
    screen of the same size."""

    def __init__(self, binary, data, term, args=(), env=None, rows=25):
        self.workdir = tempfile.mkdtemp(prefix="tiklari-pty-")
        shutil.copytree(data, os.path.join(self.workdir, "data"))
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, 80, 0, 0))
            os.chdir(os.path.join(self.workdir, "data"))
            os.environ["TERM"] = term
            os.environ.update(env or {})
            os.execv(binary, [binary, *args])
        self.output = b""
        self.screen = Screen(80, 25)
        self.stream = Stream(self.screen)
        self.status = None

    def read(self, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.fd], [], [], 0.05)
            if ready:
                try:
                    data = os.read(self.fd, 65536)
                except OSError:
                    return
                self.output += data
                self.stream.feed(data)

    def shows(self, text):
        return any(text in row for row in self.screen.display)

    def wait_for(self, text, timeout=10.0):
        deadline = time.monotonic() + timeout
        while not self.shows(text):
            if time.monotonic() > deadline:
                raise TestFailure("%r did not show within %.1f s" % (text, timeout))
            self.read(0.05)

    def send(self, data):
        os.write(self.fd, data)

    def end(self, *signals):
        for sig in signals:
            os.kill(self.pid, sig)
        deadline = time.monotonic() + 10
        while self.status is None and time.monotonic() < deadline:
            self.read(0.1)
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = os.waitstatus_to_exitcode(status)
        self.read(0.2)
        if self.status is None:
            os.kill(self.pid, signal.SIGKILL)
            raise TestFailure("the program did not end after %s" % ", ".join(s.name for s in signals))

    def close(self):
        os.close(self.fd)
        shutil.rmtree(self.workdir, ignore_errors=True)
