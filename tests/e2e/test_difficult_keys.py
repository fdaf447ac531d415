"""The difficult-key screen in the real program: a new student types the
first lines of exercise 1 missing every "k" and every other "d" and breaks
the exercise off; the difficult-key screen then ranks "k" first and "d"
next, above the keys typed without a miss, and its drill runs the group
lines of those keys on the keyboard picture, after which the figures come
back and the key index on disk has changed."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import Session, TestFailure, run_test  # noqa: E402
from student import (back_to_main_menu, lesson_steps, log_in, model_line, quit_program, take,  # noqa: E402
                     through_the_introduction, wait_model_line)

NAME = "Testi Kertaaja"
LINES_WITH_MISSES = 4
WRONG_KEY = "x"
FIGURES = "VAIKEAT NÄPPÄIMET"
REVISION_PROMPT = "Esc - Lopeta kertaus"


def type_with_misses(s, text):
    """Every "k" and every other "d" after a wrong key; a wrong key makes the
    drill throw away the keys behind it, so the right one follows later."""
    d_seen = 0
    for ch in text:
        missed = ch == "k" or (ch == "d" and d_seen % 2 == 0)
        d_seen += ch == "d"
        if missed:
            s.send_literal(WRONG_KEY)
            time.sleep(0.3)
        s.send_literal(ch)
        if missed:
            time.sleep(0.1)


def study_with_misses(s):
    log_in(s, NAME, new=True)
    s.wait_for("Tervetuloa Tiklariin!")
    through_the_introduction(s)
    s.send_literal("1")
    s.wait_for("1  Ohjattu opiskelu (harjoitus 01A)")
    s.send_literal("1")
    typed = 0
    for kind, text in lesson_steps(1):
        if kind == "message":
            take(s, (kind, text))
            continue
        wait_model_line(s, text)
        if typed == LINES_WITH_MISSES:
            s.send_keys("Escape")
            break
        type_with_misses(s, text)
        typed += 1
    s.wait_for("Harjoitus keskeytetty")
    s.send_literal("3")
    s.wait_for("OPISKELU")


def key_rows(s):
    """The keys of the figure rows, top down."""
    keys = []
    for line in s.lines():
        row = line.strip("█ ")
        if len(row) > 4 and row[1:4] == "   " and ("(" in row or "''" in row or "tietoa" in row):
            keys.append(row[0])
    return keys


def see_and_drill(s):
    index = os.path.join(s.data, "KeyIndex.ORV")
    with open(index, "rb") as f:
        before = f.read()
    s.send_literal("3")
    s.wait_for(FIGURES)
    s.wait_for("Indeksin keskiarvo:")
    keys = key_rows(s)
    if keys[:2] != ["k", "d"] or not {"f", "j"} <= set(keys):
        raise TestFailure("the ranking is %r, not k and d above f and j:\n%s" % (keys, s.capture()))
    if "(Ongelmia..)" not in next(line for line in s.lines() if " k    " in line):
        raise TestFailure("k is not graded a problem:\n" + s.capture())

    s.send_literal("1")
    s.wait_for("Korostetut näppäimet tullaan")
    s.send_keys("Enter")
    s.wait_for(REVISION_PROMPT)
    drilled = []
    while FIGURES not in s.capture():
        text = model_line(s).strip()
        if not text or (drilled and text == drilled[-1]):
            time.sleep(0.05)
            continue
        if set(text) - set("fjdk "):
            raise TestFailure("a drill line with other keys: %r" % text)
        s.send_literal(text)
        drilled.append(text)
        deadline = time.monotonic() + 10
        while model_line(s).strip() == text and FIGURES not in s.capture():
            if time.monotonic() > deadline:
                raise TestFailure("the drill stays on %r:\n%s" % (text, s.capture()))
            time.sleep(0.05)
    if len(drilled) < 4:
        raise TestFailure("only %d drill lines: %r" % (len(drilled), drilled))
    with open(index, "rb") as f:
        if f.read() == before:
            raise TestFailure("the drill's presses were not saved")
    s.send_literal("2")
    s.wait_for("OPISKELU")


def main(binary, data):
    with Session(binary, data) as s:
        study_with_misses(s)
        see_and_drill(s)
        back_to_main_menu(s)
        quit_program(s)
        s.check_terminal_restored()


if __name__ == "__main__":
    run_test(main)
