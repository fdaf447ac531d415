"""The introduction lesson typed through to its end in the real program: a
new student logs in and meets the introduction at once, answers every
message of lesson0 and types every line on the keyboard picture, the
Finnish letters sent as UTF-8. The drill names the finger of each key, and
the lesson ends by leaving the keyboard picture."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import Session, TestFailure, end_at_the_quit_screen, run_test  # noqa: E402

LESSON = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "lessons", "lesson0.txt")


def lesson_steps():
    """("message", title) for each message shown, ("line", text) for each line typed, in order."""
    steps, title = [], None
    with open(LESSON, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if line.startswith("!C") and title is None:
                title = line[2:]
            elif line.startswith("!P"):
                steps.append(("message", title or ""))
                title = None
            elif line and line[0] not in "!'":
                steps.append(("line", line.strip()))
    return steps


def log_in(s):
    s.wait_for("Paina Enter jatkaaksesi")
    s.send_keys("Enter")
    s.wait_for("KIRJAUTUMINEN")
    s.send_literal("Testi Oppilas")
    s.send_keys("Enter")
    s.wait_for("oletko uusi käyttäjä?")
    s.send_keys("Enter")
    s.wait_gone("oletko uusi käyttäjä?")


def open_introduction(s, first_title):
    """A new student gets the introduction right after the login; from the
    main menu it is the study menu's guided study that opens it."""
    for _ in range(50):
        screen = s.capture()
        if first_title in screen:
            return
        if "PÄÄVALIKKO" in screen or "OPISKELU" in screen:
            s.send_literal("1")
            time.sleep(0.3)
        time.sleep(0.1)
    s.wait_for(first_title)


def main(binary, data):
    steps = lesson_steps()
    if sum(1 for kind, _ in steps if kind == "line") < 3:
        raise TestFailure("lesson0 has hardly any lines to type")
    with Session(binary, data) as s:
        log_in(s)
        open_introduction(s, steps[0][1])
        for kind, text in steps:
            if kind == "message":
                s.wait_for(text)
                s.wait_for("► Paina Enter jatkaaksesi")
                s.send_keys("Enter")
                s.wait_gone(text)
                continue
            s.wait_for(text)
            hint = "Paina '%s'" % text[0]
            if hint not in s.capture().split("\n")[24]:
                raise TestFailure("the prompt bar does not ask for %r" % text[0])
            s.send_literal(text)
        last = next(text for kind, text in reversed(steps) if kind == "line")
        s.wait_gone(last)
        screen = s.capture()
        if "Esc - Harjoitusvalikko" in screen:
            raise TestFailure("the drill is still waiting after the last line")
        if "PÄÄVALIKKO" in screen:
            end_at_the_quit_screen(s, "4")


if __name__ == "__main__":
    run_test(main)
