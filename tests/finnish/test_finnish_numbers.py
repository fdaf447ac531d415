"""The real program under LANG=fi_FI.UTF-8, where the C library writes a
decimal comma: a new student studies with misses, sees the difficult-key
screen and types a text exercise to its results. Every decimal number on
those screens and in tulokset.csv is written with a point, and the
teacher's report (in the same locale) reads every line back."""

import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from tmuxlib import Session, TestFailure, fail, run_test  # noqa: E402
from student import quit_program  # noqa: E402
from test_difficult_keys import FIGURES, NAME, study_with_misses  # noqa: E402
from test_typing_test import exercise_01e  # noqa: E402

LOCALE = "fi_FI.UTF-8"
ENV = {"LANG": LOCALE, "LC_ALL": "", "LC_NUMERIC": "", "LC_CTYPE": ""}
# A comma between digits or beside the point is a number in the locale's form.
LOCALE_NUMBER = re.compile(r"\d,\d|,\.|\.,")


def require_locale():
    names = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if not {"fi_FI.utf8", "fi_FI.UTF-8"} & set(names):
        fail("the locale %s is not generated here (tools/install-deps.sh generates it as root)" % LOCALE)


def check_numbers(where, text):
    found = LOCALE_NUMBER.search(text)
    if found:
        raise TestFailure("%s writes a number as %r" % (where, text[max(0, found.start() - 20):found.end() + 20]))


def difficult_keys(s):
    s.send_literal("3")
    s.wait_for(FIGURES)
    screen = s.wait_for("Indeksin keskiarvo:")
    check_numbers("the difficult-key screen", screen)
    if not re.search(r"Indeksin keskiarvo: *\d+\.\d", screen) or not re.search(r"\bk +\d+\.\d", screen):
        raise TestFailure("the difficult-key screen has no decimal figures:\n" + screen)
    s.send_literal("2")
    s.wait_for("OPISKELU")


def text_exercise(s):
    exercise_01e(s, lambda screen: check_numbers("the exercise's results", screen))


def history_read_back(binary, data):
    with open(os.path.join(data, "tulokset.csv"), encoding="utf-8") as f:
        history = f.read()
    check_numbers("tulokset.csv", history)
    hard = [line.split(";")[-1] for line in history.splitlines()[1:]]
    if not any(re.fullmatch(r"(\S\d+\.\d)( \S\d+\.\d)*", keys) for keys in hard):
        raise TestFailure("tulokset.csv holds no difficult keys with their figures:\n" + history)
    env = dict(os.environ, **ENV)
    report = subprocess.run([binary, "--luokka"], cwd=data, capture_output=True, text=True, timeout=30, env=env)
    if report.returncode != 0 or report.stderr or NAME not in report.stdout:
        raise TestFailure("--luokka: status %d\n%s%s" % (report.returncode, report.stderr, report.stdout))
    check_numbers("--luokka", report.stdout)
    # The 80-column table rounds the figures; the spreadsheet's keep their decimal.
    sheet = subprocess.run([binary, "--luokka", "--csv"], cwd=data, capture_output=True, text=True, timeout=30,
                           env=env)
    check_numbers("--luokka --csv", sheet.stdout)
    if not re.search(r"\bk \d+\.\d", sheet.stdout):
        raise TestFailure("--luokka --csv shows no difficult key with its figure:\n" + sheet.stdout)
    progress = subprocess.run([binary, "--edistyminen", NAME], cwd=data, capture_output=True, text=True, timeout=30,
                              env=env)
    check_numbers("--edistyminen", progress.stdout)
    if not re.search(r"\bk ?\d+\.\d", progress.stdout.split("näppäimistöllä:")[-1]):
        raise TestFailure("--edistyminen's heat map has no figure for k:\n" + progress.stdout)


def main(binary, data):
    require_locale()
    with Session(binary, data, env=ENV) as s:
        study_with_misses(s)
        difficult_keys(s)
        text_exercise(s)
        quit_program(s)
        history_read_back(binary, s.data)


if __name__ == "__main__":
    run_test(main)
