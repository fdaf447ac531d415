"""A failure that no error window takes (an exception other than the
program's own errors) ends the program cleanly: the terminal is put back,
one line on stderr names the failure and where it happened, the error log
kverror.txt holds the report, and the exit status is 1.

The program under test is failing_program (its path in the environment as
TIKLARI_FAILING_PROGRAM): the real terminal start and top-level catch
around a body that fails after a key."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import Session, TestFailure, run_test  # noqa: E402


def uncaught_failure(binary, data):
    failing = os.environ.get("TIKLARI_FAILING_PROGRAM")
    if not failing:
        raise TestFailure("TIKLARI_FAILING_PROGRAM is not set (ctest sets it)")
    with Session(failing, data) as s:
        s.wait_for("Press a key to fail")
        s.send_keys("Enter")
        if s.wait_exit() != 1:
            raise TestFailure("the uncaught failure did not end the program with status 1")
        s.check_terminal_restored()
        screen = s.capture().replace("\n", "")  # the line wraps at 80 columns
        line = "tiklari: unexpected failure (bad optional access) at Failing step; reported in kverror.txt"
        if line not in screen:
            raise TestFailure("the stderr line is missing; wanted %r" % line)
        with open(os.path.join(s.data, "kverror.txt"), encoding="cp437") as f:
            log = f.read()
        for wanted in ("Location: Failing step at  0\n", "Code:    5 (system error)\n", "         Illegal funct call\n"):
            if wanted not in log:
                raise TestFailure("kverror.txt lacks %r:\n%s" % (wanted, log))


run_test(uncaught_failure)
