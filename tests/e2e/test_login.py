"""The login on a real terminal: a new student types a name with Finnish
letters and answers "1", which creates the register and the key index; the
next start finds the student under the name typed in capitals; Esc in the
name field gives the no-user notice and creates nothing; /NAME: logs in
without the entry window."""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import LOGIN, MAIN_MENU, NO_NAME_NOTICE, TITLE_PROMPT, Session, TestFailure, end_at_the_quit_screen, run_test  # noqa: E402
from student import through_the_introduction  # noqa: E402

QUESTION = ", oletko uusi käyttäjä?"
BLOCK = 279 * 2  # bytes of one student's key index block


def record(name, *lines):
    """A register record as the program writes it: code page 437, CR LF."""
    fields = list(lines) or ["EI TIETOA"] * 4 + ["1-"] + ["EI TIETOA"] * 2
    return b"".join(line.encode("cp437") + b"\r\n" for line in [name] + fields)


def read(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


def register_files(folder):
    return sorted(n for n in os.listdir(folder) if n.lower() in ("users.orv", "keyindex.orv"))


def to_the_name_field(s):
    s.wait_for(TITLE_PROMPT)
    s.send_keys("Enter")
    s.wait_for(LOGIN)


def new_then_returning_student(binary, data, keep):
    with Session(binary, data) as s:
        if register_files(s.data):
            raise TestFailure("the shipped data already holds a register: %s" % register_files(s.data))
        to_the_name_field(s)
        s.send_literal("mäki-pekka öhman")
        s.send_keys("Enter")
        s.wait_for("Mäki-Pekka Öhman" + QUESTION)
        s.send_keys("1")
        through_the_introduction(s)
        users, index = read(s.data, "users.ORV"), read(s.data, "KeyIndex.ORV")
        # The introduction puts the new student at the first exercise.
        if users != record("Mäki-Pekka Öhman", "EI TIETOA", "EI TIETOA", " 1", "EI TIETOA", "1-", "EI TIETOA", "EI TIETOA"):
            raise TestFailure("users.ORV after the new student: %r" % users)
        if index != bytes(BLOCK):
            raise TestFailure("KeyIndex.ORV after the new student: %d bytes, %d not zero"
                              % (len(index), sum(1 for b in index if b)))
        end_at_the_quit_screen(s)
        shutil.copytree(s.data, keep)

    with Session(binary, keep) as s:
        to_the_name_field(s)
        s.send_literal("MÄKI-PEKKA ÖHMAN")
        s.send_keys("Enter")
        screen = s.wait_for(MAIN_MENU)
        if QUESTION in screen:
            raise TestFailure("the returning student was asked again")
        users = read(s.data, "users.ORV")
        if not users.startswith(record("Mäki-Pekka Öhman")[:18]) or users.count(b"\r\n") != 8:
            raise TestFailure("the returning student changed the register's records: %r" % users)
        end_at_the_quit_screen(s)


def no_name(binary, data):
    with Session(binary, data) as s:
        to_the_name_field(s)
        s.send_keys("Escape")
        screen = s.wait_for(NO_NAME_NOTICE)
        for line in ("opiskelutietosi eivät tule tallettumaan.", "Kirjoittaaksesi nimesi käynnistä ohjelma uudelleen."):
            if line not in screen:
                raise TestFailure("the no-user notice lacks %r" % line)
        s.send_keys("Enter")
        s.wait_for(MAIN_MENU)
        if register_files(s.data):
            raise TestFailure("a run without a name made %s" % register_files(s.data))
        end_at_the_quit_screen(s)


def name_on_the_command_line(binary, data, prepared):
    shutil.copytree(data, prepared)
    users = record("Matti Virtanen", " 0", "asdf", " 3", " 2", "1-", "EI TIETOA", "EI TIETOA")
    with open(os.path.join(prepared, "users.ORV"), "wb") as f:
        f.write(users)
    with open(os.path.join(prepared, "KeyIndex.ORV"), "wb") as f:
        f.write(bytes(BLOCK))
    with Session(binary, prepared, ["/NAME:matti_virtanen"]) as s:
        s.wait_for(TITLE_PROMPT)
        s.send_keys("Enter")
        # The entry window would wait for a name: the menu shows only without it.
        screen = s.wait_for(MAIN_MENU)
        if LOGIN in screen or QUESTION in screen:
            raise TestFailure("/NAME: still showed the login")
        if read(s.data, "users.ORV") != users:
            raise TestFailure("logging in changed the register")
        end_at_the_quit_screen(s)


def main(binary, data):
    scratch = tempfile.mkdtemp(prefix="tiklari-e2e-login-")
    try:
        new_then_returning_student(binary, data, os.path.join(scratch, "after-first-run"))
        no_name(binary, data)
        name_on_the_command_line(binary, data, os.path.join(scratch, "with-register"))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    run_test(main)
