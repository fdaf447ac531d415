"""The start-up on a real terminal: the title image with its prompt and then
the main menu; the option help and the version screen; the message for a
configuration file that is not there; the error window for a missing key layout file,
its report in kverror.txt, continuing with C and ending with Esc, each end
leaving the terminal as it was."""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import MAIN_MENU, TITLE_PROMPT, Session, TestFailure, end_at_the_quit_screen, reach_main_menu, run_test  # noqa: E402

ERROR_TITLE = "OHJELMAVIRHE"


class DataWithout:
    """A copy of the data directory without some files, removed with the object."""

    def __init__(self, data, *names):
        self.root = tempfile.mkdtemp(prefix="tiklari-e2e-data-")
        self.path = os.path.join(self.root, "data")
        shutil.copytree(data, self.path)
        for name in names:
            os.remove(os.path.join(self.path, name))

    def __enter__(self):
        return self.path

    def __exit__(self, *exc):
        shutil.rmtree(self.root, ignore_errors=True)
        return False


def normal_start(binary, data):
    with Session(binary, data) as s:
        screen = s.wait_for(TITLE_PROMPT)
        rows = screen.split("\n")
        if "Kymmensormijärjestelmän harjoitusohjelma" not in screen or "versio 3.2" not in screen:
            raise TestFailure("the title image is not on the screen")
        if not rows[24].startswith(" " + TITLE_PROMPT):
            raise TestFailure("row 25 is not the title prompt: %r" % rows[24])
        if rows[0].strip():
            raise TestFailure("row 1 of the title stage is not an empty bar: %r" % rows[0])
        if MAIN_MENU in screen:
            raise TestFailure("the menu came before the Enter")
        reach_main_menu(s)
        end_at_the_quit_screen(s)


def printed_and_ended(binary, data, args, expected, env=None):
    with Session(binary, data, args, env=env) as s:
        screen = s.wait_for(expected[-1])
        for line in expected:
            if line not in screen:
                raise TestFailure("%s: %r is missing" % (" ".join(args) or "start", line))
        s.send_keys("Enter")
        status = s.wait_exit()
        s.check_terminal_restored()
        return status, s.capture()


def option_screens(binary, data):
    status, _ = printed_and_ended(binary, data, ["/?"], [
        "* Parametrit *",
        "[/NAME:XX_XX] [/CFG:FILE.CFG] [/EXM:FILE.EXM] [/TIME:TT] [/NoNet]",
        "[PAINA ENTER]"])
    if status != 0:
        raise TestFailure("/? ended with status %d" % status)
    status, _ = printed_and_ended(binary, data, ["/v"], [
        "Program name: kirvo 3", "Version id  : 3.2", "Revision id : fin1", "[Press any key for DOS]"])
    if status != 0:
        raise TestFailure("/v ended with status %d" % status)


def missing_configuration(binary, data):
    """A configuration named by /CFG: that is not there; and kirvo.CFG found
    nowhere by a user without a home, where no personal working directory
    can stand in (with one, the first start makes it)."""
    with DataWithout(data, "kirvo.CFG") as copy:
        status, _ = printed_and_ended(binary, copy, ["/CFG:eiole.cfg"], [
            "TIEDOSTO PUUTTUU:", "Tiedosto 'EIOLE.CFG' ei löydy oletushakemistosta.",
            "NOTE! The file must always end with .CFG", "[Press ENTER]"])
        if status != 1:
            raise TestFailure("a missing /CFG: file ended with status %d" % status)
        status, _ = printed_and_ended(binary, copy, [], [
            "TIEDOSTO PUUTTUU:", "Tiedosto 'kirvo.CFG' ei löydy oletushakemistosta.",
            "Suorita asennusohjelma", "[Press ENTER]"], env={"HOME": "", "XDG_DATA_HOME": ""})
        if status != 1:
            raise TestFailure("a missing kirvo.CFG ended with status %d" % status)


def read_log(s):
    with open(os.path.join(s.data, "kverror.txt"), "rb") as f:
        text = f.read().decode("cp437")
    if not text.endswith("\r\n"):
        raise TestFailure("kverror.txt does not end with CR LF: %r" % text[-20:])
    return text[:-2].split("\r\n")


def naming_a_key_file_not_shipped(folder):
    """A key layout file missing from the data directory is read from the
    shipped data: one the program does not ship is missing for good."""
    path = os.path.join(folder, "kirvo.CFG")
    with open(path, "rb") as f:
        lines = f.read().split(b"\r\n")
    with open(path, "wb") as f:
        f.write(b"\r\n".join(b"KEYFILE=oma.Key" if line.startswith(b"KEYFILE=") else line for line in lines))


def missing_key_file(binary, data):
    with DataWithout(data) as copy:
        naming_a_key_file_not_shipped(copy)
        with Session(binary, copy) as s:
            screen = s.wait_for(ERROR_TITLE)
            for text in ("Code:    202 (defined)", "         File not found", "► Paina 'C' jatkaaksesi",
                         "► Paina Esc lopettaaksesi"):
                if text not in screen:
                    raise TestFailure("the error window lacks %r" % text)
            s.send_keys("c")
            s.wait_gone(ERROR_TITLE)
            reach_main_menu(s)
            log = read_log(s)
            if len(log) != 9 or log[3] != "Location: OMA.KEY not found at  19" or log[5] != "Code:    202 (defined)":
                raise TestFailure("kverror.txt after C:\n" + "\n".join(log))
            end_at_the_quit_screen(s)

        with Session(binary, copy) as s:
            s.wait_for(ERROR_TITLE)
            s.send_keys("Escape")
            status = s.wait_exit()
            if status != 0:
                raise TestFailure("Esc at the error window gave exit status %d" % status)
            if "Exiting.." not in s.capture():
                raise TestFailure("Esc did not leave 'Exiting..' on the terminal")
            s.check_terminal_restored()
            if len(read_log(s)) != 9:
                raise TestFailure("the run ended with Esc wrote no single report")


def main(binary, data):
    normal_start(binary, data)
    option_screens(binary, data)
    missing_configuration(binary, data)
    missing_key_file(binary, data)


if __name__ == "__main__":
    run_test(main)
