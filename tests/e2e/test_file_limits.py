"""Files the real program must not read whole or wait for: a device as the
configuration, a FIFO and a typing text of 100 MB chosen from the command
line, a register of 100 MB at the login. Each is refused at once with its
error window, and SIGTERM then ends the program with the terminal restored.
The large files are sparse, made in the session's own copy of the data."""

import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import LOGIN, NO_NAME_NOTICE, TITLE_PROMPT, Session, TestFailure, run_test  # noqa: E402

ERROR_TITLE = "OHJELMAVIRHE"
HUNDRED_MB = 100 << 20


def sparse(name, size=HUNDRED_MB):
    def make(folder):
        with open(os.path.join(folder, name), "wb") as f:
            f.truncate(size)
    return make


def fifo(name):
    return lambda folder: os.mkfifo(os.path.join(folder, name))


def nothing(folder):
    pass


def without_a_name(s):
    s.wait_for(TITLE_PROMPT)
    s.send_keys("Enter")
    s.wait_for(LOGIN)
    s.send_keys("Escape")
    s.wait_for(NO_NAME_NOTICE)
    s.send_keys("Enter")


def as_a_student(s):
    s.wait_for(TITLE_PROMPT)
    s.send_keys("Enter")
    s.wait_for(LOGIN)
    s.send_literal("Matti Virtanen")
    s.send_keys("Enter")


CASES = [
    ("a device as the configuration", ["/CFG:/DEV/ZERO"], nothing, None, "Code:    75 (system error)"),
    ("a FIFO as the text", ["/EXM:PUTKI", "/TIME:1"], fifo("PUTKI.EXM"), without_a_name, "Code:    75 (system error)"),
    ("a text of 100 MB", ["/EXM:SUURI", "/TIME:1"], sparse("SUURI.EXM"), without_a_name, "Code:    203 (defined)"),
    ("a register of 100 MB", [], sparse("users.ORV"), as_a_student, "Code:    203 (defined)"),
]


def main(binary, data):
    for what, args, make, steps, code in CASES:
        with Session(binary, data, args) as s:
            make(s.data)
            if steps:
                steps(s)
            screen = s.wait_for(ERROR_TITLE, timeout=5)
            if code not in screen:
                raise TestFailure("%s: the error window does not show %r:\n%s" % (what, code, screen))
            s.signal(signal.SIGTERM)
            status = s.wait_exit(timeout=5)
            if status != 128 + signal.SIGTERM:
                raise TestFailure("%s: after SIGTERM the exit status was %d" % (what, status))
            s.check_terminal_restored()


if __name__ == "__main__":
    run_test(main)
