"""The games menu in the real program: a logged-in student plays number fall
at level 1 with every letter, sees the game-over message and the list,
types a name into it and the list file holds it; Esc in the level menu
comes back to the games menu, and its item 6 to the main menu."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import MAIN_MENU, Session, TestFailure, run_test, wait_for_any  # noqa: E402
from student import log_in, quit_program, through_the_introduction  # noqa: E402

NAME = "Testi Pelaaja"
GAMES_MENU = "Valitse käyttämällä"
GAME_OVER = "Peli on päättynyt,"


def losing_list():
    """A number-fall list that any score of 0 or more beats at place 1."""
    lines = []
    for place in range(1, 11):
        lines += ["Vanha %-6d" % place, "%7d" % -place, "  1", " 01-02-2025"]
    return "".join(line + "\r\n" for line in lines).encode("cp437")


def number_fall_to_the_list(s):
    s.send_literal("2")
    s.wait_for("PELIT")
    s.send_literal("3")
    s.wait_for("VAIKEUSTASO")
    s.send_literal("1")
    s.wait_for("OHJAUSTAPA")
    s.send_literal("1")
    shown, _ = wait_for_any(s, (GAME_OVER, "Esc - Pois"))
    if shown != GAME_OVER:
        s.send_keys("Escape")  # a game that runs ends on Esc
        s.wait_for(GAME_OVER)
    s.send_keys("Enter")
    screen = s.wait_for("Numeroputous - 10 parasta pelaajaa")
    if "Kirjoita nimesi listalle," not in screen:
        raise TestFailure("the score did not enter the list")
    if "Testi" not in s.lines()[7]:
        raise TestFailure("the field does not offer the first name at place 1")


def name_into_the_list(s, path):
    s.send_literal("Voittaja")
    s.send_keys("Enter")
    s.wait_for(GAMES_MENU)
    with open(path, "rb") as f:
        lines = f.read().decode("cp437").split("\r\n")
    if len(lines) != 41 or lines[0] != "Voittaja" or lines[4] != "Vanha 1     " or lines[36] != "Vanha 9     ":
        raise TestFailure("numbfall.ORV is not the new list: %r" % lines)


def esc_and_item_6(s):
    s.send_literal("3")
    s.wait_for("VAIKEUSTASO")
    s.send_keys("Escape")
    s.wait_gone("VAIKEUSTASO")
    s.wait_for(GAMES_MENU)
    s.send_literal("6")
    s.wait_for(MAIN_MENU)


def main(binary, data):
    with Session(binary, data) as s:
        path = os.path.join(s.data, "numbfall.ORV")
        with open(path, "wb") as f:
            f.write(losing_list())
        log_in(s, NAME, new=True)
        through_the_introduction(s)
        number_fall_to_the_list(s)
        name_into_the_list(s, path)
        esc_and_item_6(s)
        quit_program(s)


if __name__ == "__main__":
    run_test(main)
