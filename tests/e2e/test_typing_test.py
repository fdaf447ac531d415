"""The typing test in the real program on the shipped texts: a 2-minute test
from main-menu item 3 broken off with Esc and offered again the next time;
a "!X" text exercise of the course typed to its end with its results
window; a 1-minute test started from the command line (/TIME:1), completed,
printed to PRINTOUT.TXT and read back."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import MAIN_MENU, Session, TestFailure, run_test  # noqa: E402
from student import back_to_main_menu, expect_record, log_in, quit_program, through_the_introduction  # noqa: E402

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
NAME = "Testi Kirjoittaja"


def words_of(path):
    """The words of a text (one that tmux would take for an option left out)."""
    with open(path, encoding="utf-8") as f:
        return [w for line in f if not line.startswith("!") for w in line.split() if not w.startswith("-")]


def broken_off_and_offered_again(s):
    s.send_literal("3")
    s.wait_for("AIKA")
    s.send_literal("1")
    s.wait_for("Valitse kirjoitettava teksti")
    s.send_literal("1")  # the first text of the catalogue: ARKI1.EXM
    s.wait_for("Esc - Pois")
    s.send_literal(" ".join(words_of(os.path.join(DATA, "texts", "ARKI1.txt"))[:4]) + " ")
    s.send_keys("Escape")
    s.wait_for("Kirjoitus keskeytetty")
    s.send_keys("Enter")
    s.wait_for(MAIN_MENU)
    expect_record(s, NAME, 8, "ARKI1.EXM  3")  # its title and a blank line come first

    s.send_literal("3")
    s.wait_for("AIKA")
    s.send_literal("1")
    screen = s.wait_for("Viime kerralla et päässyt loppuun")
    if "asti tekstissä nimeltä" not in screen:
        raise TestFailure("the offer does not name the text")
    s.send_literal("1")
    s.wait_for("Esc - Pois")
    s.send_keys("Escape")
    s.wait_for("Kirjoitus keskeytetty")
    s.send_keys("Enter")
    s.wait_for(MAIN_MENU)


def exercise_01e(s, check_results):
    """From the study menu: text exercise 01E typed whole, its results
    screen handed to check_results, then back to the main menu."""
    s.send_literal("2")
    s.wait_for("Kurssi  1")
    s.send_keys("Enter")
    s.wait_for("5  Harjoitus 01E")
    s.send_literal("5")
    s.wait_for("HARJOITUS 01E")
    for word in words_of(os.path.join(DATA, "course", "course05.txt")):
        s.send_literal(word + " ")
    check_results(s.wait_for("► Paina Enter jatkaaksesi"))
    s.send_keys("Enter")
    s.wait_for("5  Harjoitus 01E")
    s.send_keys("Escape")
    s.wait_for("Valitse opiskeltava kurssi")
    s.send_keys("Escape")
    back_to_main_menu(s)


def text_exercise(s):
    def has_results(screen):
        if "Tehokkuutesi" not in screen:
            raise TestFailure("the exercise ended without its results")

    s.send_literal("1")
    s.wait_for("OPISKELU")
    exercise_01e(s, has_results)


def first_runs(binary, data):
    with Session(binary, data) as s:
        log_in(s, NAME, new=True)
        through_the_introduction(s)
        broken_off_and_offered_again(s)
        text_exercise(s)
        quit_program(s)


def printed_short_test(binary, data):
    with Session(binary, data, ["/TIME:1"]) as s:
        log_in(s, NAME, new=True)
        s.wait_for("Valitse kirjoitettava teksti")
        s.send_literal("1")
        s.wait_for("01:00")
        words = words_of(os.path.join(DATA, "texts", "ARKI1.txt"))
        start = time.monotonic()
        for word in words:
            s.send_literal(word + " ")
            time.sleep(0.5)
            if "Olet suorittanut" in s.capture() or time.monotonic() - start > 75:
                break
        s.wait_for("2  Tulosta kirjoitusraportti", timeout=20)
        s.send_literal("2")
        s.wait_for("TULOSTA TIEDOSTOON")
        s.send_keys("Enter")
        s.wait_for("1  Palaa takaisin päävalikkoon")
        s.send_literal("1")
        quit_program(s)
        with open(os.path.join(s.data, "PRINTOUT.TXT"), encoding="utf-8") as f:
            report = f.read()
        for text in ("K I R J O I T U S  R A P O R T T I", NAME.upper(), "suorittanut 1 minuutin kirjoitustestin",
                     "Kirjoitusnopeus"):
            if text not in report:
                raise TestFailure("PRINTOUT.TXT lacks %r:\n%s" % (text, report))


def main(binary, data):
    first_runs(binary, data)
    printed_short_test(binary, data)


if __name__ == "__main__":
    run_test(main)
