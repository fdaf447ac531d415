"""What the study and typing-test tmux tests share: logging a student in,
reading the register record, walking a lesson's source as the student meets
it, and leaving the program through the menus."""

import os
import time

from tmuxlib import LOGIN, MAIN_MENU, TITLE_PROMPT, TestFailure, end_at_the_quit_screen, wait_for_any

COURSE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "course")
DRILL_PROMPT = "Esc - Harjoitusvalikko"


def log_in(s, name, new):
    """Title, name, and for a new student the answer "1" to the question."""
    s.wait_for(TITLE_PROMPT)
    s.send_keys("Enter")
    s.wait_for(LOGIN)
    s.send_literal(name)
    s.send_keys("Enter")
    if new:
        s.wait_for("oletko uusi käyttäjä?")
        s.send_literal("1")
        s.wait_gone("oletko uusi käyttäjä?")


def record(s, name):
    """The student's 8 register lines, decoded."""
    with open(os.path.join(s.data, "users.ORV"), "rb") as f:
        lines = f.read().decode("cp437").split("\r\n")
    for i in range(0, len(lines) - 7, 8):
        if lines[i] == name:
            return lines[i:i + 8]
    raise TestFailure("no record for %r in users.ORV: %r" % (name, lines))


def expect_record(s, name, line, value):
    got = record(s, name)[line - 1]
    if got != value:
        raise TestFailure("users.ORV line %d of %s is %r, not %r" % (line, name, got, value))


def lesson_steps(number, guided=True):
    """The exercise file's source as met in a run: ("message", title) for each
    message window, ("line", text) for each line to type; "!L" blocks repeated,
    "!G" messages only in the guided study."""
    with open(os.path.join(COURSE, "course%02d.txt" % number), encoding="utf-8") as f:
        source = [line.rstrip("\r\n") for line in f]
    steps, title, block, repeat = [], None, None, 1
    for line in source:
        if line.startswith("!C"):
            title = title if title is not None else line[2:]
        elif line.startswith("!P") or (line.startswith("!G") and guided):
            (block if block is not None else steps).append(("message", title or ""))
            title = None
        elif line.startswith("!G"):
            title = None
        elif line.startswith("!L"):
            block, repeat = [], int(line[2:3]) if line[2:3].isdigit() and line[2:3] != "0" else 1
        elif line.startswith("!E") and block is not None:
            steps.extend(block * repeat)
            block = None
        elif line and line[0] not in "!'":
            (block if block is not None else steps).append(("line", line.strip()))
    return steps


def take(s, step):
    """Answers one message or types one line."""
    kind, text = step
    if kind == "message":
        s.wait_for(text)
        s.wait_for("► Paina Enter jatkaaksesi")
        s.send_keys("Enter")
        s.wait_gone(text)
    else:
        s.send_literal(text)


def model_line(s):
    """The line the drill shows to be typed (row 4)."""
    return s.lines()[3].strip(" │")


def wait_model_line(s, text, timeout=10.0):
    deadline = time.monotonic() + timeout
    while model_line(s).strip() != text:
        if time.monotonic() > deadline:
            raise TestFailure("the drill never showed %r (shows %r)" % (text, model_line(s)))
        time.sleep(0.03)


def back_to_main_menu(s):
    """From the study menu."""
    s.wait_for("OPISKELU")
    s.send_literal("5")
    s.wait_for(MAIN_MENU)


def quit_program(s):
    s.wait_for(MAIN_MENU)
    end_at_the_quit_screen(s, "4")


def through_the_introduction(s, until=MAIN_MENU):
    """The introduction (after a new student's login, or from the study
    menu): Enter closes its messages, Esc at its first line leaves it."""
    while True:
        shown, _ = wait_for_any(s, (until, DRILL_PROMPT, "Paina Enter jatkaaksesi"))
        if shown == until:
            return
        s.send_keys("Escape" if shown == DRILL_PROMPT else "Enter")
        time.sleep(0.2)
