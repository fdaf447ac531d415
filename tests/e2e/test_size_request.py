"""A terminal of 80x24, the default of xterm, VTE and PuTTY, on a pty: the
program asks it to become 80x25. A terminal that grows (the pty answering
the request with the new size) shows the screen without the size notice,
and is given its 80x24 back at the end, by Esc or by a signal; one that does not grow gets the
notice after a moment, with the line on making the window a row taller."""

import fcntl
import os
import signal
import struct
import sys
import termios
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ptylib import Pty  # noqa: E402
from tmuxlib import TestFailure, run_test  # noqa: E402

REQUEST = b"\x1b[8;25;80t"
GIVE_BACK = b"\x1b[8;24;80t"
NOTICE = "Please enlarge the window to 80×25."
TALLER = "Vedä ikkunan alareunaa rivin verran alemmas."


def wait_for_bytes(p, wanted, timeout=5.0):
    deadline = time.monotonic() + timeout
    while wanted not in p.output:
        if time.monotonic() > deadline:
            raise TestFailure("%r was not sent within %.1f s" % (wanted, timeout))
        p.read(0.05)


def grows(binary, data, end_by_signal):
    p = Pty(binary, data, "xterm", args=["--keys"], env={"LANG": "C.UTF-8"}, rows=24)
    try:
        wait_for_bytes(p, REQUEST)
        fcntl.ioctl(p.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))  # SIGWINCH follows
        p.wait_for("Esc twice ends")
        if NOTICE.encode() in p.output:
            raise TestFailure("the size notice showed though the terminal grew")
        if end_by_signal:
            p.end(signal.SIGTERM)
        else:
            p.send(b"\x1b")
            time.sleep(0.1)
            p.send(b"\x1b")
            p.end()
        if GIVE_BACK not in p.output.split(REQUEST, 1)[1]:
            raise TestFailure("the 80x24 was not given back (%s)" % ("SIGTERM" if end_by_signal else "Esc Esc"))
    finally:
        p.close()


def does_not_grow(binary, data):
    p = Pty(binary, data, "xterm", args=["--keys"], env={"LANG": "C.UTF-8"}, rows=24)
    try:
        wait_for_bytes(p, REQUEST)
        p.wait_for(NOTICE)
        p.wait_for(TALLER)
        p.end(signal.SIGTERM)
    finally:
        p.close()


def main(binary, data):
    grows(binary, data, end_by_signal=False)
    grows(binary, data, end_by_signal=True)
    does_not_grow(binary, data)


if __name__ == "__main__":
    run_test(main)
