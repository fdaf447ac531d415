#!/usr/bin/python3
"""The pacing of the bubbles in the real program: every bubble rises at its
own interval, so there is no one step to hold the game's output against.
This replays the program's output after the fact and measures, for each
kind of bubble, the gaps between one bubble's rises beside the figures:
kind 1 (cyan) T(L) to 1.1 T(L) a row, kind 2 (green) 0.65 T(L) to 0.715
T(L), kind 3 (magenta) exactly 0.4 T(L).

    bench/bubbles_pacing.py [--level N]... [--seconds 30] [PROGRAM [DATA]]

Prints, per level and kind, the figure, the rises seen and their gaps
(median, min, p95, max, mean), and for kind 3 how far each gap is from its
figure (target: within one clock tick, 55 ms). Nothing is typed, so that
every bubble rises all the way."""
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


# The kinds by the colour of their face as the terminal shows it, and each one's rise interval as a
# share of T(L): (least, most).
KINDS = {"00afaf": (1, 1.0, 1.1), "00af00": (2, 0.65, 0.715), "af00af": (3, 0.4, 0.4)}
NAMES = {1: "cyan", 2: "green", 3: "magenta"}
KIND_MOST = {kind: most for kind, _, most in KINDS.values()}


def rises(s, since):
    """(slot, kind, time) whenever a slot's bubble face shows one row higher
    than before."""
    scr = s._Screen(s.cols, s.rows)
    scr.write_process_input = lambda data: None
    stream, start, last, out = s._Stream(scr), 0, {}, []
    for t, end in s.chunks:
        stream.feed(bytes(s.raw[start:end]))
        start = end
        for slot in range(player.SLOTS):
            col = player.FIRST_FACE_COL + 6 * slot
            faces = [(r, scr.buffer[r][col].bg) for r in range(scr.lines) if scr.buffer[r][col].bg in KINDS
                     and scr.buffer[r][col].data.strip() and not (r in player.BOX_ROWS and col in player.BOX_COLS)]
            row, colour = faces[0] if faces else (None, None)
            if t >= since and row is not None and last.get(slot) is not None and row == last[slot] - 1:
                out.append((slot, KINDS[colour][0], t))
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
            t = RISE[level - 1]
            gaps = {1: [], 2: [], 3: []}
            by_slot = {}
            for slot, kind, when in rises(s, began):
                before = by_slot.get(slot)
                if before is not None and before[0] == kind and when - before[1] < 1.5 * KIND_MOST[kind] * t:  # the same bubble
                    gaps[kind].append(when - before[1])
                by_slot[slot] = (kind, when)
            out = {"level": level, "T": round(t, 3)}
            for colour, (kind, least, most) in KINDS.items():
                figure = f"{least * t:.3f} s" if least == most else f"{least * t:.3f}-{most * t:.3f} s"
                g = h.summary(gaps[kind])
                mean = f"  mean {g['mean'] * 1000:.1f} ms" if g.get("n") else ""
                out[f"kind_{kind}_{NAMES[kind]}"] = f"figure {figure}; gaps {h.fmt(g, ' ms', scale=1000, digits=1)}{mean}"
            out["kind_3_error_ms"] = h.fmt(h.summary([abs(x - 0.4 * t) for x in gaps[3]]), " ms", scale=1000, digits=1)
            return out
    finally:
        os.chdir(ROOT)
        shutil.rmtree(scratch, ignore_errors=True)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("program", nargs="?", default=os.path.join(ROOT, "build", "tiklari"))
    p.add_argument("data", nargs="?", default=os.path.join(ROOT, "build", "data"))
    p.add_argument("--level", type=int, action="append", help="level to play (repeatable; default 1, 5 and 9)")
    p.add_argument("--seconds", type=float, default=30.0)
    args = p.parse_args()
    levels = args.level or [1, 5, 9]
    h.install_guards(len(levels) * (args.seconds + 120))
    for level in levels:
        print(f"== bubbles, level {level}")
        h.emit(argparse.Namespace(show_screen=False, json=None), "bubbles_pacing",
               run(os.path.abspath(args.program), os.path.abspath(args.data), level, args.seconds))


if __name__ == "__main__":
    sys.exit(h.main_wrapper(main))
