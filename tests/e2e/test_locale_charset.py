"""The program in a locale that is not UTF-8, on a pty: the title screen and
tiklari --keys say in one line that the screen is drawn in UTF-8 all the
same, and under ISO-8859-1 and -15 the one byte a terminal sends for ä ö å
Ä Ö Å is read as that letter. In a UTF-8 locale nothing is said."""

import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ptylib import Pty  # noqa: E402
from tmuxlib import TITLE_PROMPT, TestFailure, fail, run_test  # noqa: E402

NOTICE = "Kieliasetus ei ole UTF-8"
LETTERS = b"\xe4\xf6\xe5\xc4\xd6\xc5"  # ä ö å Ä Ö Å in both Latin sets
SHOWN = ["'ä'", "'ö'", "'å'", "'Ä'", "'Ö'", "'Å'"]

# (LANG, the notice shown, the Latin letters read)
LOCALES = [
    ("fi_FI@euro", True, True),  # ISO-8859-15
    ("fi_FI", True, True),       # ISO-8859-1
    ("C", True, False),
    ("C.UTF-8", False, False),
]


def environment(lang):
    return {"LANG": lang, "LC_ALL": "", "LC_CTYPE": ""}


def key_monitor(binary, data, lang, notice, latin):
    p = Pty(binary, data, "xterm", args=["--keys"], env=environment(lang))
    try:
        p.wait_for("Esc twice ends")
        p.read(0.2)
        if p.shows(NOTICE) != notice:
            raise TestFailure("LANG=%s: the key monitor %s the notice" % (lang, "lacks" if notice else "shows"))
        p.send(LETTERS)
        p.read(0.5)
        keys = [row[10:29].strip() for row in p.screen.display[4:] if row.strip()]
        if (keys == SHOWN) != latin:
            raise TestFailure("LANG=%s: the Latin bytes gave %r" % (lang, keys))
        p.send(b"\x1b")
        time.sleep(0.1)
        p.send(b"\x1b")
        p.end()
    finally:
        p.close()


def title_screen(binary, data, lang, notice):
    p = Pty(binary, data, "xterm", env=environment(lang))
    try:
        p.wait_for(NOTICE if notice else TITLE_PROMPT)
        p.end(signal.SIGTERM)
    finally:
        p.close()


def require_locales():
    names = {name.lower() for name in subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()}
    missing = [lang for lang, _, latin in LOCALES if latin and lang.lower() not in names]
    if missing:
        fail("the locales %s are not generated here (tools/install-deps.sh generates them as root)" % ", ".join(missing))


def main(binary, data):
    require_locales()
    for lang, notice, latin in LOCALES:
        key_monitor(binary, data, lang, notice, latin)
    title_screen(binary, data, "fi_FI@euro", True)
    title_screen(binary, data, "C.UTF-8", False)


if __name__ == "__main__":
    run_test(main)
