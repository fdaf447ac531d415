"""tiklari --keys under several terminal types: every key arrives decoded as
a PC keyboard gives it, Esc Esc ends, and the terminal is put back; the
ending signals end it cleanly too, and without a terminal it refuses to run."""

import os
import signal
import subprocess
import sys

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
]
LETTERS = [("ä", "132      'ä'"), ("ö", "148      'ö'"), ("å", "134      'å'"), ("€", None)]


def check_term(binary, data, term):
    with Session(binary, data, ["--keys"], term=term) as s:
        s.wait_for("Esc twice ends")
        for keys, line in KEYS:
            s.send_keys(*keys)
            try:
                s.wait_for(line, timeout=3)
            except TestFailure:
                raise TestFailure("TERM=%s: %s did not show %r" % (term, " ".join(keys), line))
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
