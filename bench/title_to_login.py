#!/usr/bin/python3
"""The time from Enter on the title to the login window, in the real program
on a pseudo-terminal of 80x25 (ptyharness.py times every byte).

    bench/title_to_login.py [--runs 7] [PROGRAM [DATA]]

Each run starts the program in a scratch copy of DATA (default build/data),
waits for the title and 0.3 s of quiet, writes Enter and prints the time to
the first byte of the answer and to the end of the login window's burst
(target: under 1 ms of waiting).
"""
import argparse
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ptyharness as h  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def one_run(program, data):
    scratch = tempfile.mkdtemp(prefix="tiklari-bench-")
    try:
        shutil.copytree(data, scratch, dirs_exist_ok=True)
        os.chdir(scratch)
        with h.Session([program]) as s:
            s.wait_text("Paina Enter jatkaaksesi", 20)
            s.wait_quiet(0.3, 5)
            offset, sent = len(s.raw), h.now()
            s.send_key("\r")
            s.wait_text("KIRJAUTUMINEN", 5)
            s.wait_quiet(0.1, 5)
            first = next(t for t, end in s.chunks if end > offset)
            return (first - sent) * 1000, (s.last_t - sent) * 1000
    finally:
        os.chdir(ROOT)
        shutil.rmtree(scratch, ignore_errors=True)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("program", nargs="?", default=os.path.join(ROOT, "build", "tiklari"))
    p.add_argument("data", nargs="?", default=os.path.join(ROOT, "build", "data"))
    p.add_argument("--runs", type=int, default=7)
    args = p.parse_args()
    h.install_guards(args.runs * 30 + 30)
    runs = [one_run(os.path.abspath(args.program), os.path.abspath(args.data)) for _ in range(args.runs)]
    print("first byte after Enter:", h.fmt(h.summary([r[0] for r in runs]), " ms", digits=2))
    print("login window drawn:    ", h.fmt(h.summary([r[1] for r in runs]), " ms", digits=2))


if __name__ == "__main__":
    sys.exit(h.main_wrapper(main))
