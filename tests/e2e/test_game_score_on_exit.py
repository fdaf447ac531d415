"""Esc on the size notice in the middle of a game ends the program, and the
game's score is saved on the way out: the word fall's high-score list holds
the entry, under the name the name field offers to a player without a name."""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import Session, TestFailure, reach_main_menu, run_test  # noqa: E402

NOTICE = "Please enlarge the window to 80×25."
ZERO_LIST = "Tietokone   \r\n      0\r\n  1\r\n 12-24-2026\r\n" * 10


def falling_word(s):
    """The word over the shaft, as the game shows it before it falls."""
    row = s.lines()[6]
    word = row[37:60].strip()
    if not re.fullmatch(r"[a-zåäö]+", word):
        raise TestFailure("no word over the shaft: %r" % row)
    return word


def shown_score(s):
    match = re.search(r"Pisteet\s+(\d+)", re.sub(r"\n\s*", " ", s.capture()))
    return int(match.group(1)) if match else 0


def game_score_on_exit(binary, data):
    with Session(binary, data) as s:
        with open(os.path.join(s.data, "trishigh.ORV"), "w", newline="") as f:
            f.write(ZERO_LIST)  # any score enters first
        reach_main_menu(s)
        s.send_literal("2")
        s.wait_for("PELIT")
        s.send_literal("5")
        s.wait_for("Valitse vaikeustaso Ruvurozo-pelille")
        s.send_literal("1")
        s.wait_for("SANASTO")
        s.send_literal("2")
        s.wait_for("──")
        s.send_literal(falling_word(s))
        s.wait_for("Sanat 9")
        score = shown_score(s)
        if score <= 0:
            raise TestFailure("the typed word scored nothing")
        s.resize(80, 23)
        s.wait_for(NOTICE)
        s.send_keys("Escape")
        status = s.wait_exit()
        if status != 1:
            raise TestFailure("Esc at the notice gave exit status %d, not 1" % status)
        s.check_terminal_restored()
        with open(os.path.join(s.data, "trishigh.ORV"), newline="") as f:
            lines = f.read().split("\r\n")
        if lines[0] != "Anonyymi" or int(lines[1]) != score:
            raise TestFailure("the list does not begin with the score %d: %r" % (score, lines[:4]))


if __name__ == "__main__":
    run_test(game_score_on_exit)
