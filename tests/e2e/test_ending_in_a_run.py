"""A run ended by SIGTERM or a hang-up (SIGHUP) in the middle of a typing
test keeps the key statistics of its presses, as Esc would have, and then
gives the terminal back."""

import os
import signal
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import Session, TestFailure, run_test  # noqa: E402
from student import log_in  # noqa: E402

NAME = "Testi Kirjoittaja"
TYPED = "Lauantaiaamu On "  # the first words of the first text, ARKI1: each key counts at its word's end


def presses(data):
    """The n figures of the first student's key-index block, summed."""
    path = os.path.join(data, "KeyIndex.ORV")
    if not os.path.exists(path):
        return 0
    with open(path, "rb") as f:
        block = f.read()[:279 * 2]
    records = struct.unpack("<%dh" % (len(block) // 2), block)
    return sum(records[i] for i in range(0, len(records) - 2, 3) if records[i] > 0)


def main(binary, data):
    for sig in (signal.SIGTERM, signal.SIGHUP):
        with Session(binary, data, ["/TIME:2"]) as s:
            log_in(s, NAME, new=True)
            s.wait_for("Valitse kirjoitettava teksti")
            s.send_literal("1")
            s.wait_for("02:00")
            before = presses(s.data)
            s.send_literal(TYPED)
            time.sleep(1.5)  # the model line shows the words already: no text to wait for
            s.signal(sig)
            status = s.wait_exit(timeout=10)
            if status != 128 + sig:
                raise TestFailure("%s: the exit status was %d" % (sig.name, status))
            s.check_terminal_restored()
            after = presses(s.data)
            if after - before < len(TYPED.replace(" ", "")):
                raise TestFailure("%s: the key index holds %d presses after the run, %d before" % (sig.name, after, before))


if __name__ == "__main__":
    run_test(main)
