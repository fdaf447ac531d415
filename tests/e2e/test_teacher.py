"""The teacher's view: a new student finishes the first guided exercise,
and in a second run a 1-minute typing test (/TIME:1), in tmux; afterwards `tiklari --luokka` (and --csv)
shows the student with the exercise reached and the test's figures, and
`--edistyminen` draws the test. Both runs are in tulokset.csv."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import Session, TestFailure, run_test  # noqa: E402
from student import back_to_main_menu, lesson_steps, log_in, quit_program, take, through_the_introduction  # noqa: E402
from test_typing_test import DATA, words_of  # noqa: E402

NAME = "Opettajan Oppilas"


def exercise(s):
    log_in(s, NAME, new=True)
    through_the_introduction(s)
    s.send_literal("1")
    s.wait_for("1  Ohjattu opiskelu (harjoitus 01A)")
    s.send_literal("1")
    for step in lesson_steps(1):
        take(s, step)
    s.wait_for("1  Jatka harjoituksesta 01B")
    s.send_literal("2")
    back_to_main_menu(s)
    quit_program(s)


def one_minute_test(s):
    log_in(s, NAME, new=False)
    s.wait_for("Valitse kirjoitettava teksti")
    s.send_literal("1")
    s.wait_for("01:00")
    start = time.monotonic()
    for word in words_of(os.path.join(DATA, "texts", "ARKI1.txt")):
        s.send_literal(word + " ")
        time.sleep(0.5)
        if "Olet suorittanut" in s.capture() or time.monotonic() - start > 75:
            break
    s.wait_for("1  Palaa takaisin päävalikkoon", timeout=20)
    s.send_literal("1")
    quit_program(s)


def tool(binary, folder, *args):
    result = subprocess.run([binary, *args], cwd=folder, capture_output=True, text=True, timeout=10)
    if result.returncode != 0:
        raise TestFailure("tiklari %s: status %d, %s" % (" ".join(args), result.returncode, result.stderr))
    return result.stdout


def main(binary, data):
    keep = os.path.join(tempfile.mkdtemp(prefix="tiklari-teacher-"), "data")
    with Session(binary, data) as s:
        exercise(s)
        shutil.copytree(s.data, keep)
    with Session(binary, keep, ["/TIME:1"]) as s:
        one_minute_test(s)
        with open(os.path.join(s.data, "tulokset.csv"), encoding="utf-8") as f:
            history = f.read().splitlines()
        kinds = [line.split(";")[2] for line in history[1:]]
        if kinds != ["harjoitus", "koe"]:
            raise TestFailure("tulokset.csv: %r" % history)
        lesson = history[1].split(";")
        if not (lesson[5].isdigit() and int(lesson[5]) > 0 and lesson[6].isdigit() and lesson[8].isdigit()):
            raise TestFailure("the lesson's line has no keystrokes, speed or misses: %r" % history[1])

        table = tool(binary, s.data, "--luokka")
        row = next((line for line in table.splitlines() if line.startswith(NAME)), None)
        if row is None or " 01B " not in row or not re.search(r" \d+/\d+ ", row):
            raise TestFailure("--luokka does not show the exercise and the test:\n" + table)
        csv = tool(binary, s.data, "--luokka", "--csv").splitlines()
        fields = csv[1].split(";")
        if fields[0] != NAME or fields[1] != "01B" or not fields[5].isdigit() or fields[5] != fields[7]:
            raise TestFailure("--luokka --csv: %r" % csv)
        chart = tool(binary, s.data, "--edistyminen", NAME.lower())
        if "1 koe\n" not in chart or "█" not in chart:
            raise TestFailure("--edistyminen:\n" + chart)


    shutil.rmtree(os.path.dirname(keep), ignore_errors=True)


if __name__ == "__main__":
    run_test(main)
