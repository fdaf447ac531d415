"""A terminal smaller than 80x25 gets the notice asking for a larger window;
once it is large enough the screen appears in full, centred when larger.
Esc at the notice ends the program."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import Session, TestFailure, run_test  # noqa: E402

NOTICE_FI = "Ikkuna on liian pieni: tarvitaan 80×25 merkkiä."
NOTICE_EN = "Please enlarge the window to 80×25."


def main(binary, data):
    with Session(binary, data, ["--keys"], cols=80, rows=24) as s:
        s.wait_for(NOTICE_EN)
        screen = s.wait_for("(nyt / now 80×24)")  # the notice is drawn line by line
        if NOTICE_FI not in screen:
            raise TestFailure("the notice lacks the Finnish text or the present size")
        s.send_keys("Up")  # ignored while too small
        s.resize(80, 25)
        screen = s.wait_for("Esc twice ends")
        if NOTICE_EN in screen:
            raise TestFailure("the notice stayed after the resize")
        s.send_keys("Up")
        s.wait_for("0,72     Up")
        if screen.count("0,72") > 1:
            raise TestFailure("a key pressed at the notice reached the program")
        # Smaller again, then larger than needed: centred.
        s.resize(60, 20)
        s.wait_for("60×20")
        s.resize(100, 31)
        screen = s.wait_for("Esc twice ends")
        rows = screen.split("\n")
        title = next(i for i, line in enumerate(rows) if "key monitor" in line)
        if title != 3 or not rows[title].startswith(" " * 10 + " Tiklari"):
            raise TestFailure("the 80x25 screen is not centred in 100x31 (title on row %d)" % title)
        if "0,72     Up" not in screen:
            raise TestFailure("the screen was not redrawn in full after the resize")
        s.send_keys("Escape", "Escape")
        if s.wait_exit() != 0:
            raise TestFailure("Esc Esc did not end the monitor normally")
        s.check_terminal_restored()

    with Session(binary, data, ["--keys"], cols=70, rows=25) as s:
        s.wait_for(NOTICE_EN)
        s.send_keys("Escape")
        status = s.wait_exit()
        if status != 1:
            raise TestFailure("Esc at the notice gave exit status %d, not 1" % status)
        s.check_terminal_restored()


if __name__ == "__main__":
    run_test(main)
