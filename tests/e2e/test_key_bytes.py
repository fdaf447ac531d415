"""tiklari --keys on a pty, fed bytes as terminals send them and split in
time as a slow link splits them, under TERM=xterm, putty and linux: each
row of the table is a fresh program, its bytes written piece by piece with
the pauses given, and the keys the monitor then shows, in order.

The rows: F1-F4 as PuTTY's default sends them; PuTTY's application keypad
(NumLock, / * - +), which elsewhere is xterm's F1-F4 and ','; keypad 5 with
NumLock off; a letter's UTF-8 bytes in two reads; sequences no key sends,
whole or in pieces, never typed; a CSI key in two reads; Esc right before a
paste; Esc Esc, which ends the monitor."""

import os
import sys
import time
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ptylib import Pty  # noqa: E402
from tmuxlib import TestFailure, run_test  # noqa: E402

TERMS = ["xterm", "putty", "linux"]
SPLIT = 0.01  # between two reads of one key: well under the wait for the rest
QUIET = 0.3   # no more output for this long: the keys are all shown
ENDS = "the monitor ends"

# (what, [(bytes, pause after them)], the keys shown, or {TERM: keys} where
# the terminal types decide, or ENDS)
F1_TO_F4 = ["F1", "F2", "F3", "F4"]
ROWS = [
    ("F1-F4 as ESC [ 11~ .. 14~", [(b"\x1b[11~\x1b[12~\x1b[13~\x1b[14~", 0)], F1_TO_F4),
    ("the application keypad's NumLock / * - +", [(b"\x1bOP\x1bOQ\x1bOR\x1bOS\x1bOl", 0)],
     {"putty": ["'/'", "'*'", "'-'", "'+'"], "xterm": F1_TO_F4 + ["','"], "linux": F1_TO_F4 + ["','"]}),
    ("keypad 5 with NumLock off", [(b"\x1b[E\x1b[G\x1bOE\x1bOG", SPLIT), (b"x", 0)], ["'x'"]),
    ("ä in two reads", [(b"\xc3", SPLIT), (b"\xa4", 0)], ["'ä'"]),
    ("ö and a letter in two reads", [(b"\xc3", 0.001), (b"\xb6k", 0)], ["'ö'", "'k'"]),
    ("a letter cut off by another", [(b"\xc3", SPLIT), (b"k\xe5", 0)], ["'k'"]),
    ("an unknown CSI sequence", [(b"\x1b[99~", SPLIT), (b"x", 0)], ["'x'"]),
    ("an unknown CSI sequence in two reads", [(b"\x1b[9", SPLIT), (b"9~x", 0)], ["'x'"]),
    ("a terminal's answer with its marks", [(b"\x1b[?64;1;2c", SPLIT), (b"x", 0)], ["'x'"]),
    ("an unknown SS3 sequence", [(b"\x1bOz", SPLIT), (b"x", 0)], ["'x'"]),
    ("Ctrl+Up in two reads", [(b"\x1b[1;5", SPLIT), (b"A", 0)], ["Ctrl+Up"]),
    ("Down in two reads", [(b"\x1b[", SPLIT), (b"B", 0)], ["Down"]),
    ("Alt+k, and Esc alone before k", [(b"\x1bk", 0.2), (b"\x1b", 0.2), (b"k", 0)], ["Alt+K", "Esc", "'k'"]),
    ("Esc, then a paste", [(b"\x1b", SPLIT), (b"\x1b[200~ab\x1b[201~", 0)],
     {"xterm": ["Esc", "'ab'"], "putty": ["Esc", "'ab'"], "linux": ["Esc", "'a'", "'b'"]}),  # linux marks no paste
    ("Esc Esc in one read", [(b"\x1b\x1b", 0)], ENDS),
    ("Esc Esc in two reads", [(b"\x1b", SPLIT), (b"\x1b", 0)], ENDS),
]


def shown_keys(p):
    """The key names of the monitor's log, oldest first."""
    return [row[10:29].strip() for row in p.screen.display[4:] if row.strip()]


def settle(p):
    before = len(p.output)
    while True:
        p.read(QUIET)
        if len(p.output) == before:
            return
        before = len(p.output)


def run_row(binary, data, term, chunks, expected):
    p = Pty(binary, data, term, args=["--keys"], env={"LANG": "C.UTF-8", "LC_ALL": ""})
    try:
        p.wait_for("Esc twice ends")
        settle(p)
        for data_bytes, pause in chunks:
            p.send(data_bytes)
            if pause:
                time.sleep(pause)
        settle(p)
        if expected == ENDS:
            p.end()
            if p.status != 0:
                raise TestFailure("status %r" % p.status)
            return None
        keys = shown_keys(p)
        p.send(b"\x1b")
        time.sleep(0.1)
        p.send(b"\x1b")
        p.end()
        return keys if keys != expected else None
    finally:
        p.close()


def wrong_rows(binary, data, term):
    wrong = []
    for what, chunks, expected in ROWS:
        want = expected[term] if isinstance(expected, dict) else expected
        got = run_row(binary, data, term, chunks, want)
        if got is not None:
            wrong.append("TERM=%s, %s: %r, not %r" % (term, what, got, want))
    return wrong


def main(binary, data):
    # One terminal type a thread: each row is a program of its own anyway.
    with ThreadPoolExecutor(len(TERMS)) as pool:
        wrong = [line for lines in pool.map(lambda t: wrong_rows(binary, data, t), TERMS) for line in lines]
    if wrong:
        raise TestFailure("\n".join(wrong))


if __name__ == "__main__":
    run_test(main)
