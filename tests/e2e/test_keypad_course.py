"""The keypad lessons of course 7 (07A-07E) typed through to their ends on
the numeric keypad alone, as tmux sends its keypad keys to a program that
has switched the keypad to application mode: every digit, sign and Enter
of the lines is a KP key, each exercise is chosen from its menu with a KP
digit, and each ends with "Läpäisit". Together the lessons ask for KP0-KP9,
the four signs, the point and KPEnter."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import Session, TestFailure, run_test  # noqa: E402
from student import back_to_main_menu, lesson_steps, log_in, quit_program, through_the_introduction  # noqa: E402

NAME = "Testi Numero"
CONTINUE = "► Paina Enter jatkaaksesi"
EXERCISES = [32, 33, 34, 35, 36]  # 07A-07E, the first five of course 7
KEYPAD = {"_": "KPEnter", ".": "KP.", "+": "KP+", "-": "KP-", "*": "KP*", "/": "KP/"}
KEYPAD.update({d: "KP" + d for d in "0123456789"})


def keypad_keys(line):
    """The tmux keys that type a lesson line; the drill passes over blanks."""
    try:
        return [KEYPAD[c] for c in line if c != " "]
    except KeyError as exc:
        raise TestFailure("a keypad lesson asks for %r, which is not on the keypad" % exc.args[0])


def wait_for_change(s, screen, timeout=10.0):
    deadline = time.monotonic() + timeout
    while s.capture() == screen:
        if time.monotonic() > deadline:
            raise TestFailure("the screen did not change within %.1f s" % timeout)
        time.sleep(0.03)


def main(binary, data):
    lessons = [lesson_steps(number, guided=False) for number in EXERCISES]
    asked = set("".join(text for steps in lessons for kind, text in steps if kind == "line"))
    missing = set(KEYPAD) - asked
    if missing:
        raise TestFailure("the keypad lessons no longer ask for %r" % sorted(missing))
    with Session(binary, data, term="tmux-256color") as s:
        log_in(s, NAME, new=True)
        through_the_introduction(s)
        s.send_literal("1")
        s.wait_for("OPISKELU")
        s.send_literal("2")
        s.wait_for("Kurssi  7")
        s.send_keys(*["Down"] * 6, "Enter")
        for item, steps in enumerate(lessons, 1):
            s.wait_for("1  Harjoitus 07A")
            s.send_keys("KP%d" % item)
            for kind, text in steps:
                if kind == "message":
                    # Its title may stay on the screen as the exercise's name,
                    # and the next window may ask for Enter too: any change will do.
                    s.wait_for(text)
                    shown = s.wait_for(CONTINUE)
                    s.send_keys("KPEnter")
                    wait_for_change(s, shown)
                else:
                    s.send_keys(*keypad_keys(text))
            s.wait_for("Läpäisit")
            s.send_keys("Enter")
            s.wait_gone("Läpäisit")
        s.wait_for("1  Harjoitus 07A")
        s.send_keys("Escape")
        s.wait_for("Valitse opiskeltava kurssi")
        s.send_keys("Escape")
        back_to_main_menu(s)
        quit_program(s)


if __name__ == "__main__":
    run_test(main)
