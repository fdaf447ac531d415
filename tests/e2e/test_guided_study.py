"""The guided study in the real program on the shipped course: a new student
meets the introduction after the login, types exercise 1 to its end, breaks
exercise 2 off at its third text line and ends the program; the next start
continues exercise 2 at that line, skips it and learns its keys; a freely
chosen exercise shows "Läpäisit" and leaves the guided position alone. The
register record is read after each step. The introduction taken from the
study menu (after a typing test at once took the place of the one after the
login) stores the first exercise as "1"."""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import MAIN_MENU, Session, TestFailure, run_test  # noqa: E402
from student import (back_to_main_menu, expect_record, lesson_steps, log_in, quit_program, take,  # noqa: E402
                     through_the_introduction, wait_model_line)

NAME = "Testi Opiskelija"


def third_text_line(number):
    """The steps before exercise `number`'s third text line, that line, and
    its position among the file's lines (the stored resume line is one less)."""
    steps = lesson_steps(number)
    lines = [i for i, (kind, _) in enumerate(steps) if kind == "line"]
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "course",
                           "course%02d.txt" % number), encoding="utf-8") as f:
        source = [line.rstrip("\r\n") for line in f]
    text = steps[lines[2]][1]
    texts = [i for i, line in enumerate(source, 1) if line and line[0] not in "!'"]
    return steps[:lines[2]], text, texts[2]


def first_run(s):
    log_in(s, NAME, new=True)
    s.wait_for("Tervetuloa Tiklariin!")
    through_the_introduction(s)
    expect_record(s, NAME, 4, " 1")

    s.send_literal("1")
    s.wait_for("1  Ohjattu opiskelu (harjoitus 01A)")
    s.send_literal("1")
    for step in lesson_steps(1):
        take(s, step)
    s.wait_for("Harjoitus suoritettu")
    s.wait_for("1  Jatka harjoituksesta 01B")
    for line, value in ((3, "kdjf"), (4, " 2"), (5, " 0")):
        expect_record(s, NAME, line, value)

    before, third, position = third_text_line(2)
    s.send_literal("1")
    for step in before:
        take(s, step)
    wait_model_line(s, third)
    s.send_keys("Escape")
    s.wait_for("Harjoitus keskeytetty")
    expect_record(s, NAME, 5, " %d" % (position - 1))
    s.send_literal("3")
    back_to_main_menu(s)
    quit_program(s)
    return third


def second_run(s, third):
    log_in(s, NAME, new=False)
    s.wait_for(MAIN_MENU)
    s.send_literal("1")
    s.wait_for("1  Ohjattu opiskelu (harjoitus 01B)")
    s.send_literal("1")
    s.wait_for("HARJOITUS 01B")
    wait_model_line(s, third)

    s.send_keys("Escape")
    s.wait_for("Harjoitus keskeytetty")
    s.send_literal("2")
    s.wait_for("Harjoitus ohitettu")
    s.wait_for("1  Jatka harjoituksesta 01C")
    for line, value in ((3, "öalskdjf"), (4, " 3"), (5, " 0")):
        expect_record(s, NAME, line, value)
    s.send_literal("2")

    s.wait_for("OPISKELU")
    s.send_literal("2")
    s.wait_for("Kurssi  1")
    s.send_keys("Enter")
    s.wait_for("1  Harjoitus 01A")
    s.send_literal("1")
    for step in lesson_steps(1, guided=False):
        take(s, step)
    s.wait_for("Läpäisit")
    s.send_keys("Enter")
    s.wait_for("1  Harjoitus 01A")
    s.send_keys("Escape")
    s.wait_for("Valitse opiskeltava kurssi")
    s.send_keys("Escape")
    s.wait_for("1  Ohjattu opiskelu (harjoitus 01C)")
    expect_record(s, NAME, 4, " 3")
    expect_record(s, NAME, 5, " 0")
    back_to_main_menu(s)
    quit_program(s)
    s.check_terminal_restored()


def introduction_from_the_study_menu(s):
    log_in(s, NAME, new=True)
    s.wait_for("Valitse kirjoitettava teksti")
    s.send_keys("Escape")
    s.wait_for(MAIN_MENU)
    s.send_literal("1")
    s.wait_for("1  Ohjattu opiskelu (alkaa)")
    s.send_literal("1")
    through_the_introduction(s, until="1  Ohjattu opiskelu (harjoitus 01A)")
    expect_record(s, NAME, 4, "1")
    back_to_main_menu(s)
    quit_program(s)


def main(binary, data):
    scratch = tempfile.mkdtemp(prefix="tiklari-e2e-study-")
    keep = os.path.join(scratch, "data")
    try:
        with Session(binary, data) as s:
            third = first_run(s)
            shutil.copytree(s.data, keep)
        with Session(binary, keep) as s:
            second_run(s, third)
        with Session(binary, data, ["/TIME:02"]) as s:
            introduction_from_the_study_menu(s)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if not third:
        raise TestFailure("no third line")


if __name__ == "__main__":
    run_test(main)
