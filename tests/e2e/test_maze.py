"""Mr Ravera in the real program: started from the games menu by a run
without a student (so no character menu), level 1, a few moves typed by
reading the character shown beside the figure, Esc, the game-over message
with the score, the high-score list, and back in the games menu."""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import Session, TestFailure, end_at_the_quit_screen, reach_main_menu, run_test  # noqa: E402

FACE = "\u263b"


def figure(s):
    """The figure's row and column (0-based) and the screen's lines."""
    lines = s.lines()
    for row, line in enumerate(lines):
        col = line.find(FACE)
        if col >= 0:
            return (row, col), lines
    raise TestFailure("no figure on the screen")


def move(s):
    """Types a character shown beside the standing figure and waits until it
    has walked to its next stop; the score then."""
    (row, col), lines = figure(s)
    keys = [lines[r][c] for r, c in ((row, col - 1), (row, col + 1), (row - 1, col), (row + 1, col))
            if 0 <= c < len(lines[r]) and lines[r][c].isalpha()]
    if len(keys) != len(set(keys)) or not keys:
        raise TestFailure("the keys beside the figure are %r" % keys)
    s.send_literal(keys[0])
    deadline = time.monotonic() + 5
    last, still_since = (row, col), None
    while time.monotonic() < deadline:
        time.sleep(0.05)
        here, lines = figure(s)
        if here != last:
            last, still_since = here, time.monotonic()
        elif still_since and time.monotonic() - still_since > 0.4:
            return int(re.search(r"Pisteet (\d+)", "\n".join(lines)).group(1))
    raise TestFailure("the figure did not walk and stop")


def maze_from_the_games_menu(binary, data):
    with Session(binary, data) as s:
        reach_main_menu(s)
        s.send_literal("2")
        s.wait_for("PELIT")
        s.send_literal("4")
        s.wait_for("Valitse vaikeustaso Mr Ravera-pelille")
        s.send_literal("1")
        screen = s.wait_for("R a v e r a")
        if "Taso 1" not in screen or "Aika 150" not in screen:
            raise TestFailure("the side panel does not show level 1 and its time")
        score = 0
        for _ in range(3):
            score = move(s)
        if score == 0:
            raise TestFailure("three moves ate no bubble")
        s.send_keys("Escape")
        screen = s.wait_for("Peli on päättynyt,")
        if "sait %d pistettä." % score not in screen:
            raise TestFailure("the game-over message does not give the score %d" % score)
        s.send_keys("Enter")
        screen = s.wait_for("MR RAVERA - 10 parasta pelaajaa")
        if "Computer" not in screen or "► Paina Enter jatkaaksesi" not in screen:
            raise TestFailure("the default list without a name field should show")
        s.send_keys("Enter")
        s.wait_for("PELIT")
        s.send_keys("Escape")
        s.wait_gone("PELIT")
        end_at_the_quit_screen(s)


if __name__ == "__main__":
    run_test(maze_from_the_games_menu)
