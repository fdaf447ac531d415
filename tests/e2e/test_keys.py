"""tiklari --keys under several terminal types: every key arrives decoded as
a PC keyboard gives it, Esc Esc ends, and the terminal is put back; the
ending signals end it cleanly too, and without a terminal it refuses to run."""

import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import Session, TestFailure, run_test  # noqa: E402

TERMS = ["xterm-256color", "tmux-256color", "screen", "linux"]

# (tmux keys, the line the monitor shows for them)
KEYS = [
    (["Up"], "0,72     Up                 shift: -"),
    (["C-Left"], "0,115    Ctrl+Left          shift: Ctrl"),
    (["S-Left"], "0,75     Left               shift: Shift"),
    (["F1"], "0,59     F1                 shift: -"),
    (["Home"], "0,71     Home               shift: -"),
    (["NPage"], "0,81     PgDn               shift: -"),
    (["IC"], "0,82     Ins                shift: -"),
    (["DC"], "0,83     Del                shift: -"),
    (["BTab"], "0,15     Shift+Tab          shift: Shift"),
    (["C-Home"], "0,119    Ctrl+Home          shift: Ctrl"),
    (["S-F2"], "0,85     Shift+F2           shift: Shift"),
    (["C-F10"], "0,103    Ctrl+F10           shift: Ctrl"),
    (["BSpace"], "8        Backspace          shift: -"),
    (["Enter"], "13       Enter              shift: -"),
    # The numeric keypad with NumLock on types its characters, whatever mode
    # the terminal keeps it in.
    (["KP0"], "48       '0'                shift: -"),
    (["KP1"], "49       '1'                shift: -"),
    (["KP2"], "50       '2'                shift: -"),
    (["KP3"], "51       '3'                shift: -"),
    (["KP4"], "52       '4'                shift: -"),
    (["KP5"], "53       '5'                shift: -"),
    (["KP6"], "54       '6'                shift: -"),
    (["KP7"], "55       '7'                shift: -"),
    (["KPEnter"], "13       Enter              shift: -"),
    (["KP8"], "56       '8'                shift: -"),
    (["KP9"], "57       '9'                shift: -"),
    (["KP."], "46       '.'                shift: -"),
    (["KP+"], "43       '+'                shift: -"),
    (["KP-"], "45       '-'                shift: -"),
    (["KP*"], "42       '*'                shift: -"),
    (["KP/"], "47       '/'                shift: -"),
    (["Left"], "0,75     Left               shift: -"),
]
LETTERS = [("ä", "132      'ä'"), ("ö", "148      'ö'"), ("å", "134      'å'"), ("€", None)]


def log(s):
    """The monitor's lines, oldest first."""
    return [line.strip() for line in s.lines()[4:] if line.strip()]


def wait_for_new_line(s, before, timeout=3.0):
    """Waits until the log has changed from `before`; returns its newest line."""
    deadline = time.monotonic() + timeout
    while True:
        now = log(s)
        if now != before:
            return now[-1]
        if time.monotonic() > deadline:
            return None
        time.sleep(0.03)


def check_term(binary, data, term):
    with Session(binary, data, ["--keys"], term=term) as s:
        s.wait_for("Esc twice ends")
        for keys, line in KEYS:
            before = log(s)
            s.send_keys(*keys)
            shown = wait_for_new_line(s, before)
            if shown != line.strip():
                raise TestFailure("TERM=%s: %s showed %r, not %r" % (term, " ".join(keys), shown, line))
        s.send_literal("".join(text for text, _ in LETTERS) + "x")
        s.wait_for("120      'x'")
        screen = s.capture()
        for text, line in LETTERS:
            if line and line not in screen:
                raise TestFailure("TERM=%s: typed %s did not show %r" % (term, text, line))
        if "€" in screen or "?" in screen.split("key monitor")[1]:
            raise TestFailure("TERM=%s: a character outside code page 437 was not dropped" % term)
        # One Esc is a key of its own; the second in a row ends.
        s.send_keys("Escape")
        s.wait_for("27       Esc")
        s.send_keys("Escape")
        status = s.wait_exit()
        if status != 0:
            raise TestFailure("TERM=%s: exit status %d after Esc Esc" % (term, status))
        s.check_terminal_restored()


def check_signals(binary, data):
    for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT, signal.SIGQUIT):
        with Session(binary, data, ["--keys"]) as s:
            s.wait_for("Esc twice ends")
            s.signal(sig)
            status = s.wait_exit()
            if status != 128 + sig:
                raise TestFailure("after %s the exit status was %d" % (sig.name, status))
            s.check_terminal_restored()


def check_forced_end(binary, data):
    """Two ending signals at once (held while the program is stopped): the
    second ends it from the signal handler, and the terminal is restored all
    the same."""
    with Session(binary, data, ["--keys"]) as s:
        s.wait_for("Esc twice ends")
        for sig in (signal.SIGSTOP, signal.SIGHUP, signal.SIGTERM, signal.SIGCONT):
            s.signal(sig)
        status = s.wait_exit()
        if status not in (128 + signal.SIGHUP, 128 + signal.SIGTERM):
            raise TestFailure("after two signals the exit status was %d" % status)
        s.check_terminal_restored()


def check_not_a_terminal(binary):
    result = subprocess.run([binary, "--keys"], stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=10)
    if result.returncode != 1 or len(result.stderr.strip().split("\n")) != 1 or "terminal" not in result.stderr:
        raise TestFailure("without a terminal: status %d, stderr %r" % (result.returncode, result.stderr))


def main(binary, data):
    check_not_a_terminal(binary)
    for term in TERMS:
        check_term(binary, data, term)
    check_signals(binary, data)
    check_forced_end(binary, data)


if __name__ == "__main__":
    run_test(main)
