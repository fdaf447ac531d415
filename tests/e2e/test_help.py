"""F1 on three screens of a real run: the login window, the main menu (two
pages, Enter to the next) and a typing test (Esc back at once). Each time the
screen comes back as it was and goes on working."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import LOGIN, MAIN_MENU, TITLE_PROMPT, Session, TestFailure, end_at_the_quit_screen, run_test  # noqa: E402


def expect_same(before, after, where):
    if before != after:
        raise TestFailure("the screen of %s did not come back after the help:\n%s" % (where, after))


def main(binary, data):
    with Session(binary, data) as s:
        s.wait_for(TITLE_PROMPT)
        s.send_keys("Enter")
        login = s.wait_for(LOGIN)
        s.send_keys("F1")
        s.wait_for("Kirjoita tähän oma nimesi")
        s.wait_for("► Enter - Takaisin")
        s.send_keys("Enter")
        s.wait_gone("Kirjoita tähän oma nimesi")
        expect_same(login, s.capture(), "the login")
        s.send_keys("Escape")  # no name
        s.wait_gone(LOGIN)
        s.send_keys("Enter")
        menu = s.wait_for(MAIN_MENU)

        s.send_keys("F1")
        s.wait_for("Päävalikosta valitset")
        s.wait_for("► Enter - Seuraava sivu")
        s.send_keys("Enter")
        s.wait_for("Valikoissa toimivat nämä näppäimet")
        s.wait_for("► Enter - Takaisin")
        s.send_keys("Enter")
        s.wait_gone("Valikoissa toimivat")
        expect_same(menu, s.capture(), "the main menu")

        s.send_literal("3")
        s.wait_for("AIKA")
        s.send_literal("1")
        s.wait_for("TEKSTI")
        s.send_literal("1")
        test = s.wait_for("Ajanotto alkaa")
        s.send_keys("F1")
        s.wait_for("Ylhäällä on malliteksti")
        s.send_keys("Escape")
        s.wait_gone("Ylhäällä on malliteksti")
        expect_same(test, s.capture(), "the typing test")
        s.send_keys("Escape")
        s.wait_for("Kirjoitus keskeytetty")
        s.send_keys("Enter")
        s.wait_for(MAIN_MENU)
        end_at_the_quit_screen(s)


if __name__ == "__main__":
    run_test(main)
