#!/usr/bin/python3
"""The typing test's wake-ups while its speed bar decays, against the frames
it sends meanwhile, in the real program on a pseudo-terminal of 80x25.

    bench/speed_bar_decay.py [--runs 3] [--keys 20] [--seconds 6] [PROGRAM [DATA]]

Each run starts a 2-minute typing test (ARKI1.EXM, main-menu item 3, the
first text) in a scratch copy of DATA, types the first KEYS characters of
the text at 6 keys a second and then nothing for SECONDS, and prints, for
that quiet window: the program's wake-ups (voluntary context switches), the
bursts of output it sent (each a frame: a drop of the bar, the clock's
second, a cell of the time bar, the refresh of the figures) and the bar's
drops seen on the screen. Target: no more wake-ups than frames.
"""
import argparse
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ptyharness as h  # noqa: E402
import typing_load as load  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BAR_ROW, BAR_COLUMNS = 16, range(29, 42)  # 0-based; 13 cells
FRAME_GAP = 0.005  # output closer together than this is one frame


def bar_colours(s):
    row = s.screen.buffer[BAR_ROW]
    return [row[col].fg for col in BAR_COLUMNS]


def lit_cells(s, empty):
    return sum(1 for colour in bar_colours(s) if colour != empty)


def one_run(program, data, keys, seconds):
    scratch = tempfile.mkdtemp(prefix="tiklari-bench-")
    try:
        shutil.copytree(data, scratch, dirs_exist_ok=True)
        os.chdir(scratch)
        with h.Session([program]) as s:
            load.to_main_menu(s)
            load.start_typing_test(s)
            empty = bar_colours(s)[0]
            text = " ".join(load.words(os.path.join(ROOT, "data", "texts", "ARKI1.txt")))
            for key in text[:keys]:
                s.send_key(key)
                s.pump_for(1 / 6)
            lit_before, chunks_before = lit_cells(s, empty), len(s.chunks)
            before = s.usage()
            s.pump_for(seconds)
            after = s.usage()
            times = [t for t, _ in s.chunks[chunks_before:]]
            frames = sum(1 for i, t in enumerate(times) if i == 0 or t - times[i - 1] > FRAME_GAP)
            return after["vcs"] - before["vcs"], frames, lit_before - lit_cells(s, empty)
    finally:
        os.chdir(ROOT)
        shutil.rmtree(scratch, ignore_errors=True)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("program", nargs="?", default=os.path.join(ROOT, "build", "tiklari"))
    p.add_argument("data", nargs="?", default=os.path.join(ROOT, "build", "data"))
    p.add_argument("--runs", type=int, default=3)
    p.add_argument("--keys", type=int, default=20)
    p.add_argument("--seconds", type=float, default=6.0)
    args = p.parse_args()
    h.install_guards(args.runs * (args.seconds + 60) + 30)
    for _ in range(args.runs):
        wakeups, frames, drops = one_run(os.path.abspath(args.program), os.path.abspath(args.data),
                                         args.keys, args.seconds)
        print("%.0f s after %d keys: %d wake-ups, %d frames, %d cells of the bar dropped"
              % (args.seconds, args.keys, wakeups, frames, drops))


if __name__ == "__main__":
    sys.exit(h.main_wrapper(main))
