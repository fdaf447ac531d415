"""The number fall and the bubbles in the real program: each started from
the games menu at level 1, played a little (a gate turned by its letter, a
bubble burst by its character), left with Esc, and back in the games menu
through the screens that follow a game."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import Session, TestFailure, reach_main_menu, run_test, wait_for_any  # noqa: E402

GAMES_MENU = "Palaa takaisin päävalikkoon"
LEVEL1_GATE_ROW, LEVEL1_GATE_COL = 9, 46   # 0-based: row 10, column 47


def back_to_games_menu(s):
    """Esc ends the game; Enter goes through the message and the list."""
    s.send_keys("Escape")
    for _ in range(4):
        shown, _ = wait_for_any(s, (GAMES_MENU, "Peli on päättynyt", "10 parasta pelaajaa"))
        if shown == GAMES_MENU:
            return
        s.send_keys("Enter")
        s.wait_gone(shown)
    raise TestFailure("the games menu did not come back")


def number_fall(s):
    s.send_literal("3")
    s.wait_for("VAIKEUSTASO")
    s.send_literal("1")
    s.wait_for("Numerot 7", timeout=5)  # past the pause, the first number on its way
    row = s.lines()[LEVEL1_GATE_ROW]
    arrows, key = row[LEVEL1_GATE_COL - 1:LEVEL1_GATE_COL + 2:2], row[LEVEL1_GATE_COL]
    s.send_literal(key)
    deadline = time.monotonic() + 5
    while s.lines()[LEVEL1_GATE_ROW][LEVEL1_GATE_COL - 1:LEVEL1_GATE_COL + 2:2] == arrows:
        if time.monotonic() > deadline:
            raise TestFailure("typing the gate's letter %r did not turn it" % key)
        time.sleep(0.05)
    back_to_games_menu(s)


def bubble_character(s):
    """The character of a bubble that shows, or None: a letter in a slot's
    middle column on a background other than the screen's blue."""
    lines, backgrounds = s.lines(), s.backgrounds()
    blue = backgrounds[4][1]
    for row in range(len(lines)):
        for col in range(21, 80, 6):
            if col < len(lines[row]) and col < len(backgrounds[row]):
                c = lines[row][col]
                if c.isalpha() and backgrounds[row][col] not in (None, blue):
                    return c
    return None


def bubbles(s):
    s.send_literal("2")
    s.wait_for("Taso")
    s.send_literal("1")
    s.wait_for("Kuplat")
    deadline = time.monotonic() + 15
    while s.lines()[13][39:53] == "·" * 14:  # the level box
        if time.monotonic() > deadline:
            raise TestFailure("the level box stays")
        time.sleep(0.1)
    while "Pisteet 0 " in s.capture():
        if time.monotonic() > deadline:
            raise TestFailure("no bubble burst")
        c = bubble_character(s)
        if c:
            s.send_literal(c)
        time.sleep(0.1)
    back_to_games_menu(s)


def games(binary, data):
    with Session(binary, data) as s:
        reach_main_menu(s)
        s.send_literal("2")
        s.wait_for(GAMES_MENU)
        number_fall(s)
        bubbles(s)


if __name__ == "__main__":
    run_test(games)
