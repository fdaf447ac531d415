#!/usr/bin/python3
"""The pacing of the bubbles in the real program: every bubble rises at its
own interval, so there is no one step to hold the game's output against.
The magenta bubbles (kind 3) rise at exactly 0.4 x T(L) seconds a row; this
replays the program's output after the fact and holds the time of each of
their rises against the one before it.

    bench/bubbles_pacing.py [--level N]... [--seconds 30] [PROGRAM [DATA]]

Prints, per level, the rises seen and how far each gap is from 0.4 T(L)
(target: within one clock tick, 55 ms). Nothing is typed, so that every
bubble rises all the way."""
import argparse
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ptyharness as h  # noqa: E402
from game_load import play  # noqa: E402
from players import bubbles as player  # noqa: E402
from typing_load import to_main_menu  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RISE = [0.55 + (0.13 - 0.55) * (level - 1) / 8 for level in range(1, 9)] + [0.15]


class Watcher:
    RATE = 1.0

    @staticmethod
    def next_key(session):
        return None


def rises(s, since):
    """Times of the magenta bubbles' rises: (slot, time) whenever a slot's
    magenta character shows one row higher than before."""
    scr = s._Screen(s.cols, s.rows)
    scr.write_process_input = lambda data: None
    stream, start, last, out = s._Stream(scr), 0, {}, []
    for t, end in s.chunks:
        stream.feed(bytes(s.raw[start:end]))
        start = end
        magenta = scr.buffer[1][1].bg          # the panel's " K"
        for slot in range(player.SLOTS):
            col = player.FIRST_FACE_COL + 6 * slot
            rows = [r for r in range(scr.lines) if scr.buffer[r][col].bg == magenta
                    and scr.buffer[r][col].data.strip() and not (r in player.BOX_ROWS and col in player.BOX_COLS)]
            row = rows[0] if rows else None
            if t >= since and row is not None and last.get(slot) is not None and row == last[slot] - 1:
                out.append((slot, t))
            last[slot] = row
    return out


def run(program, data, level, seconds):
    scratch = tempfile.mkdtemp(prefix="tiklari-bench-")
    try:
        shutil.copytree(data, scratch, dirs_exist_ok=True)
        os.chdir(scratch)
        with h.Session([program]) as s:
            to_main_menu(s)
            s.send_key("2")
            s.wait_text("PELIT", 10)
            player.start(s, level)
            began = h.now()
            play(s, Watcher, seconds)
            step = 0.4 * RISE[level - 1]
            by_slot, errors = {}, []
            for slot, t in rises(s, began):
                before = by_slot.get(slot)
                if before is not None and t - before < 2 * step + 0.1:   # the same bubble
                    errors.append(abs(t - before - step))
                by_slot[slot] = t
            return {"level": level, "rise_seconds": round(step, 3), "rises": len(errors),
                    "rise_error_ms": h.fmt(h.summary(errors), " ms", scale=1000, digits=1)}
    finally:
        os.chdir(ROOT)
        shutil.rmtree(scratch, ignore_errors=True)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("program", nargs="?", default=os.path.join(ROOT, "build", "tiklari"))
    p.add_argument("data", nargs="?", default=os.path.join(ROOT, "build", "data"))
    p.add_argument("--level", type=int, action="append", help="level to play (repeatable; default 1 and 9)")
    p.add_argument("--seconds", type=float, default=30.0)
    args = p.parse_args()
    levels = args.level or [1, 9]
    h.install_guards(len(levels) * (args.seconds + 120))
    for level in levels:
        print(f"== bubbles, level {level}")
        h.emit(argparse.Namespace(show_screen=False, json=None), "bubbles_pacing",
               run(os.path.abspath(args.program), os.path.abspath(args.data), level, args.seconds))


if __name__ == "__main__":
    sys.exit(h.main_wrapper(main))
