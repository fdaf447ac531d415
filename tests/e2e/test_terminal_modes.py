"""What the program sends a terminal beyond the screen, read from a pty of our
own (tmux shows neither the cursor's shape nor the paste mode): under
xterm-256color bracketed paste goes on at the start, the name field's cursor
is an underline, and the terminal's own cursor and paste mode are back after
every way out (the end on a signal, the forced end from the signal handler);
under screen, whose entry lacks the strings, none of it is sent. A paste
into the name field goes in as one edit: its line end types no Enter.

Texts are looked for on the screen the output draws (pyte, a model of a VT
terminal), not in the bytes: the display sends only the cells that changed,
so a word on the screen may be sent in pieces, or not at all when it was
there already."""

import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ptylib import Pty  # noqa: E402
from tmuxlib import LOGIN, TITLE_PROMPT, TestFailure, run_test  # noqa: E402

PASTE_ON, PASTE_OFF = b"\x1b[?2004h", b"\x1b[?2004l"
UNDERLINE, OWN_SHAPE = b"\x1b[3 q", b"\x1b[2 q"
CONFIRM = "kirjoitin nimeni virheellisesti"  # the window that follows an Enter in the name field


def at_the_name_field(binary, data, term):
    p = Pty(binary, data, term)
    p.wait_for(TITLE_PROMPT)
    # The title image shows its prompt before start-up has read its files;
    # keys typed until the title waits are thrown away.
    p.read(0.5)
    p.send(b"\r")
    p.wait_for(LOGIN)
    p.read(0.5)
    return p


def check_way_out(binary, data, signals):
    p = at_the_name_field(binary, data, "xterm-256color")
    try:
        if PASTE_ON not in p.output:
            raise TestFailure("bracketed paste was not turned on")
        if UNDERLINE not in p.output:
            raise TestFailure("the name field's cursor is not an underline")
        p.end(*signals)
        after = p.output[p.output.rindex(UNDERLINE):]
        if OWN_SHAPE not in after or PASTE_OFF not in after:
            raise TestFailure("after %s the terminal's cursor shape or paste mode was not put back: %r"
                              % (", ".join(s.name for s in signals), after[-200:]))
    finally:
        p.close()


def check_without_the_strings(binary, data):
    p = at_the_name_field(binary, data, "screen")
    try:
        p.end(signal.SIGTERM)
        for text in (PASTE_ON, PASTE_OFF, UNDERLINE, OWN_SHAPE):
            if text in p.output:
                raise TestFailure("under screen the program sent %r" % text)
    finally:
        p.close()


def check_paste(binary, data):
    p = at_the_name_field(binary, data, "xterm-256color")
    try:
        p.send(b"\x1b[200~Maija\rMeik\xc3\xa4l\xc3\xa4inen\x1b[201~")
        p.wait_for("Maija Meikäläinen")
        p.read(0.5)
        if p.shows(CONFIRM):
            raise TestFailure("the line end in the paste was taken as Enter")
        p.end(signal.SIGTERM)
    finally:
        p.close()


def main(binary, data):
    check_way_out(binary, data, [signal.SIGTERM])
    check_way_out(binary, data, [signal.SIGHUP])
    # Held while stopped, the second signal ends the program from the handler.
    check_way_out(binary, data, [signal.SIGSTOP, signal.SIGHUP, signal.SIGTERM, signal.SIGCONT])
    check_without_the_strings(binary, data)
    check_paste(binary, data)


if __name__ == "__main__":
    run_test(main)
