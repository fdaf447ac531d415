"""The first screens of a normal run at 80x25: the base screen with the main
menu, the quit screen and its "1", the quick exit "!", each leaving the
shell usable; at 80x24 the enlarge notice, and the menu once the pane has
grown to 80x25."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import MAIN_MENU, Session, TestFailure, end_at_the_quit_screen, reach_main_menu, run_test  # noqa: E402

NOTICE_EN = "Please enlarge the window to 80×25."
MENU_ITEMS = ["1  Opiskele kymmensormijärjestelmää", "2  Pelaa opettavia pelejä",
              "3  Harjoittele tekstinkirjoitusta", "4    Lopeta ohjelma"]


# The base screen's grey: its full blocks go out as blanks on this background.
BASE_GREY = 240


def check_base_screen_and_menu(screen, backgrounds):
    rows = screen.split("\n")
    if not rows[0].startswith("  Tiklari 3.2"):
        raise TestFailure("row 1 is not the title bar: %r" % rows[0])
    if rows[1].strip() or rows[23].strip():
        raise TestFailure("rows 2 and 24 are not the base screen's solid grey")
    menu_row = next(i for i, row in enumerate(rows) if MENU_ITEMS[0] in row)
    left = backgrounds[menu_row][:rows[menu_row].index(MENU_ITEMS[0]) - 4]
    if not left or any(bg != BASE_GREY for bg in left):
        raise TestFailure("the base screen left of the menu is not blanks on grey: %r" % left)
    for item in MENU_ITEMS:
        if item not in screen:
            raise TestFailure("the main menu lacks %r" % item)
    if not rows[24].startswith(" Aloita opiskelu;"):
        raise TestFailure("row 25 does not show the help of item 1: %r" % rows[24])


def quit_through_the_quit_screen(binary, data):
    with Session(binary, data) as s:
        check_base_screen_and_menu(reach_main_menu(s), s.backgrounds())
        s.send_keys("Down", "Down", "Down")
        s.wait_for(" ···")  # row 25: item 4 has no help line
        s.send_keys("Enter")
        screen = s.wait_for("LOPETUS")
        for text in ("Haluatko varmasti lopettaa?", "1  KYLLÄ, nähdään taas!", "2  EI, palaan takaisin päävalikkoon"):
            if text not in screen:
                raise TestFailure("the quit screen lacks %r" % text)
        if MAIN_MENU in screen:
            raise TestFailure("the main menu window stayed behind the quit screen")
        s.send_keys("1")
        status = s.wait_exit()
        if status != 0:
            raise TestFailure("the quit screen's 1 gave exit status %d" % status)
        s.check_terminal_restored()


def quick_exit(binary, data):
    with Session(binary, data) as s:
        reach_main_menu(s)
        s.send_literal("!")
        status = s.wait_exit()
        screen = s.capture()
        if "Quick Exit to DOS" not in screen:
            raise TestFailure("'!' did not leave 'Quick Exit to DOS' on the terminal")
        if status != 0:
            raise TestFailure("'!' gave exit status %d" % status)
        s.check_terminal_restored()


def too_small_then_resized(binary, data):
    with Session(binary, data, rows=24) as s:
        s.wait_for(NOTICE_EN)
        s.resize(80, 25)
        check_base_screen_and_menu(reach_main_menu(s), s.backgrounds())
        if NOTICE_EN in s.capture():
            raise TestFailure("the notice stayed after the resize")
        end_at_the_quit_screen(s)


def main(binary, data):
    quit_through_the_quit_screen(binary, data)
    quick_exit(binary, data)
    too_small_then_resized(binary, data)


if __name__ == "__main__":
    run_test(main)
