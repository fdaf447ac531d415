"""The games stop while the window is too small: the maze's clock and the
bubbles' rise stand still under the size notice and go on where they were
once the window is large enough again."""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import Session, TestFailure, reach_main_menu, run_test  # noqa: E402

NOTICE = "Please enlarge the window to 80×25."
HIDDEN = 3.0  # seconds under the notice


def figure(s, pattern):
    match = re.search(pattern, s.capture())
    if not match:
        raise TestFailure("%r is not on the screen" % pattern)
    return int(match.group(1))


def hide_for_a_while(s):
    s.resize(80, 24)
    s.wait_for(NOTICE)
    time.sleep(HIDDEN)
    s.resize(80, 25)
    s.wait_gone(NOTICE)


def maze(s):
    s.send_literal("4")
    s.wait_for("Valitse vaikeustaso Mr Ravera-pelille")
    s.send_literal("1")
    s.wait_for("Aika 149")  # the clock counts
    before = figure(s, r"Aika (\d+)")
    hide_for_a_while(s)
    after = figure(s, r"Aika (\d+)")
    if before - after > 1:
        raise TestFailure("the maze's clock went on under the notice: %d, then %d" % (before, after))
    s.wait_for("Aika %d" % (after - 1), timeout=3)  # and goes on
    s.send_keys("Escape")
    s.wait_for("Peli on päättynyt,")
    s.send_keys("Enter")
    s.wait_for("10 parasta pelaajaa")
    s.send_keys("Enter")
    s.wait_for("PELIT")


def bubbles(s):
    s.send_literal("2")
    s.wait_for("Taso")
    s.send_literal("1")
    s.wait_for("Kuplat")
    deadline = time.monotonic() + 15
    while figure(s, r"Kuplat\s+(\d+)") > 33:  # some bubbles on their way
        if time.monotonic() > deadline:
            raise TestFailure("no bubbles started")
        time.sleep(0.05)
    before = figure(s, r"Kuplat\s+(\d+)")
    hide_for_a_while(s)
    after = figure(s, r"Kuplat\s+(\d+)")
    if before - after > 1:
        raise TestFailure("bubbles went on starting under the notice: %d left, then %d" % (before, after))
    s.send_keys("Escape")
    s.wait_for("10 parasta pelaajaa")
    s.send_keys("Enter")
    s.wait_for("PELIT")


def games_behind_the_notice(binary, data):
    with Session(binary, data) as s:
        reach_main_menu(s)
        s.send_literal("2")
        s.wait_for("PELIT")
        maze(s)
        bubbles(s)


if __name__ == "__main__":
    run_test(games_behind_the_notice)
