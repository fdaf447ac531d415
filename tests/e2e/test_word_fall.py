"""Ruvurozo, the word-fall game, in the real program: from the games menu
to level 1 and the shipped "Koulu" vocabulary, three falling words typed as
they appear, Esc, the end of the game and the name typed into the
high-score list, which is then written to trishigh.ORV. (Three words at
level 1 earn some 50 points, below every default entry, so the list starts
from a file of scores of 0.)"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import MAIN_MENU, Session, TestFailure, run_test  # noqa: E402
from student import log_in, quit_program, through_the_introduction  # noqa: E402

NAME = "Testi Pelaaja"
PREVIEW_ROW = 7              # the word above the shaft (the window at column 20, row 4)
SHAFT = slice(38, 58)        # the shaft's 20 columns
WORDS = 10                   # to type at level 1


def falling_word(s):
    return s.lines()[PREVIEW_ROW - 1][SHAFT].strip()


def next_word(s, previous):
    """The word above the shaft once it is not the one typed before (a typed
    word stays there a moment)."""
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        word = falling_word(s)
        if word and word != previous:
            return word
        time.sleep(0.02)
    raise TestFailure("no new word above the shaft after %r" % previous)


def type_three_words(s):
    s.wait_for("──")
    word = None
    for typed in range(1, 4):
        word = next_word(s, word)
        s.send_literal(word)
        s.wait_for("Sanat %d " % (WORDS - typed))


def play(s):
    s.send_literal("2")
    s.wait_for("PELIT")
    s.send_literal("5")
    s.wait_for("Valitse vaikeustaso Ruvurozo-pelille")
    s.send_literal("1")
    screen = s.wait_for("SANASTO")
    if "3  Koulu" not in screen:
        raise TestFailure("the shipped vocabularies are not offered")
    s.send_literal("3")
    s.wait_for("Tasolle  1")
    type_three_words(s)
    s.send_keys("Escape")
    s.wait_for("Peli päättyi!")
    s.send_keys("Enter")
    s.wait_for("RUVUROZO - 10 parasta pelaajaa")
    s.wait_for("Kirjoita nimesi listalle")
    s.send_keys("Enter")  # the suggested first name
    s.wait_for("PELIT")
    s.send_literal("6")
    quit_program(s)


def low_list(s):
    entry = ["Tietokone   ", "      0", "  1", " 12-24-2026"]
    with open(os.path.join(s.data, "trishigh.ORV"), "wb") as f:
        f.write(("\r\n".join(entry * 10) + "\r\n").encode("cp437"))


def check_list(s):
    with open(os.path.join(s.data, "trishigh.ORV"), "rb") as f:
        lines = f.read().decode("cp437").split("\r\n")
    if len(lines) < 40 or lines[0].rstrip() != "Testi" or int(lines[1]) < 3 * 13:
        raise TestFailure("trishigh.ORV does not begin with the player: %r" % lines[:4])
    if lines[4] != "Tietokone   ":
        raise TestFailure("the old entries are not below the player: %r" % lines[4:8])


def main(binary, data):
    with Session(binary, data) as s:
        low_list(s)
        log_in(s, NAME, new=True)
        through_the_introduction(s)
        s.wait_for(MAIN_MENU)
        play(s)
        check_list(s)


if __name__ == "__main__":
    run_test(main)
