"""The reaction game in the real program: started from the games menu (main
menu item 2, games menu item 1), played a little, left with Esc, back in the
games menu; and a student's whole 15-second play, whose record reaches the
register."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import MAIN_MENU, Session, TestFailure, reach_main_menu, run_test  # noqa: E402
from student import expect_record, log_in, quit_program, through_the_introduction  # noqa: E402

NAME = "Testi Reagoija"
GAMES_MENU = "6  Palaa takaisin päävalikkoon"
PLAYING = "Paina näytetyt näppäimet"
# The game window is centred at column 28, row 8: the character shows at
# row 12, column 35 (and at row 11, column 38).
CHAR_ROW, CHAR_COL, UPPER_ROW, UPPER_COL = 12, 35, 11, 38


def shown_character(s):
    lines = s.lines()
    c = lines[CHAR_ROW - 1][CHAR_COL - 1:CHAR_COL]
    if PLAYING not in lines[24] or c in ("", " ") or lines[UPPER_ROW - 1][UPPER_COL - 1:UPPER_COL] != c:
        return None
    return c


def type_shown(s, count, timeout=10):
    """Types the next `count` characters as they show; -> the characters."""
    typed, last, deadline = [], None, time.monotonic() + timeout
    while len(typed) < count:
        if time.monotonic() > deadline:
            raise TestFailure("only %d characters showed: %r" % (len(typed), typed))
        c = shown_character(s)
        # A new character is one that differs from the last: with more than
        # two characters in the set, the same never comes twice in a row.
        if c is not None and c != last:
            s.send_literal(c)
            typed.append(c)
            last = c
        time.sleep(0.05)
    return typed


def to_the_game(s):
    s.send_literal("2")
    s.wait_for(GAMES_MENU)
    s.send_literal("1")


def played_a_little_and_left_with_esc(binary, data):
    with Session(binary, data) as s:
        reach_main_menu(s)
        to_the_game(s)
        s.wait_for("Valitse pelin kesto reaktiopelille")
        s.send_literal("4")
        s.wait_for(PLAYING)
        type_shown(s, 5)
        s.send_keys("Escape")
        screen = s.wait_for("TIETOA")
        if "Tämä kierros :  - " not in screen or "Paras kierros:  -" not in screen:
            raise TestFailure("a broken-off play does not read ' - '")
        s.send_keys("Escape")
        s.wait_for("reaktioanalyysi")
        s.send_keys("Enter")
        s.wait_for(GAMES_MENU)
        s.send_literal("6")
        quit_program(s)


def a_students_record(binary, data):
    with Session(binary, data) as s:
        log_in(s, NAME, new=True)
        through_the_introduction(s)
        to_the_game(s)
        s.wait_for("OHJAUSTAPA")
        s.send_literal("1")
        s.wait_for("AIKA")
        s.send_literal("1")
        s.wait_for(PLAYING)
        type_shown(s, 10)
        # 10 hits in 15 s: 1.5 s a character, the student's first record.
        screen = s.wait_for("TIETOA", timeout=20)
        if "Tämä kierros : 1.5" not in screen or "Ennätys : 1.5 Uusi!" not in screen:
            raise TestFailure("10 hits in 15 s are not a new record of 1.5")
        s.send_literal("2")
        s.wait_for("reaktioanalyysi")
        s.send_keys("Enter")
        s.wait_for(GAMES_MENU)
        expect_record(s, NAME, 7, " 1.5")
        s.send_literal("6")
        quit_program(s)


def main(binary, data):
    played_a_little_and_left_with_esc(binary, data)
    a_students_record(binary, data)


if __name__ == "__main__":
    run_test(main)
