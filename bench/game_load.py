#!/usr/bin/python3
"""Processor use and step pacing of a game played by a scripted player, in
the real program on a pseudo-terminal of 80x25 (ptyharness.py owns the master
side and times every byte).

    bench/game_load.py GAME [--level N] [--seconds 30] [PROGRAM [DATA]]

GAME names a player module, bench/players/GAME.py, which provides

    start(session, level)   keys from the games menu into the running game
    next_key(session)       the key to press now, read off the screen, or None
    step_seconds(level)     the game's step interval at the level, or None
    RATE                    the most keys a second the player presses

The run logs in without a user name, opens the games menu (main-menu item
2), lets the player start and play the game for --seconds, and prints

- the processor time the program used while the game ran, as a share of one
  core (target: under 1 %), and its wake-ups (voluntary context switches) a
  second;
- the bytes sent to the terminal a second;
- the step pacing: the program's output comes in bursts; a burst that is not
  the answer to a key is a step of the game. Each gap between two steps is
  compared with the nearest whole number of step intervals; the figure is
  how far off it is (target: every step within one clock tick, 55 ms).
"""
import argparse
import importlib
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ptyharness as h  # noqa: E402
from typing_load import to_main_menu  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BURST_GAP = 0.003   # output chunks closer than this are one burst
KEY_ANSWER = 0.03   # a burst this soon after a key is the key's answer


def bursts(chunks, since):
    """Start times of the output bursts after `since`."""
    starts, last = [], None
    for t, _ in chunks:
        if t < since:
            continue
        if last is None or t - last > BURST_GAP:
            starts.append(t)
        last = t
    return starts


def pacing(burst_times, key_times, step):
    """How far (seconds) each gap between steps is from whole steps."""
    steps = [t for t in burst_times
             if not any(0 <= t - k < KEY_ANSWER for k in key_times)]
    errors = []
    for a, b in zip(steps, steps[1:]):
        gap = b - a
        whole = max(1, round(gap / step))
        errors.append(abs(gap - whole * step))
    return errors


def play(s, player, seconds):
    """Lets the player play; -> (usage before, usage after, key times)."""
    interval = 1.0 / player.RATE
    before, keys = s.usage(), []
    end = h.now() + seconds
    next_press = h.now()
    while h.now() < end:
        s.pump(max(0.0, min(end, next_press) - h.now()))
        s.check_alive("playing")
        if h.now() < next_press:
            continue
        key = player.next_key(s)
        if key is not None:
            keys.append(h.now())
            s.send_key(key)
        next_press = h.now() + interval
    return before, s.usage(), keys


def run(program, data, player, level, seconds):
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
            before, after, keys = play(s, player, seconds)
            elapsed = after["t"] - before["t"]
            result = {
                "level": level,
                "seconds": round(elapsed, 1),
                "keys": len(keys),
                "cpu_percent_of_one_core": round((after["ns"] - before["ns"]) / 1e9 / elapsed * 100, 3),
                "wakeups_per_second": round((after["vcs"] - before["vcs"]) / elapsed, 1),
                "bytes_per_second": round(bytes_since(s.chunks, began) / elapsed, 1),
            }
            step = player.step_seconds(level)
            if step:
                errors = pacing(bursts(s.chunks, began), keys, step)
                result["step_seconds"] = step
                result["step_error_ms"] = h.fmt(h.summary(errors), " ms", scale=1000, digits=1)
            return result
    finally:
        os.chdir(ROOT)
        shutil.rmtree(scratch, ignore_errors=True)


def bytes_since(chunks, since):
    total, previous_end = 0, 0
    for t, end in chunks:
        if t >= since:
            total += end - previous_end
        previous_end = end
    return total


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("game", help="a player module of bench/players/")
    p.add_argument("program", nargs="?", default=os.path.join(ROOT, "build", "tiklari"))
    p.add_argument("data", nargs="?", default=os.path.join(ROOT, "build", "data"))
    p.add_argument("--level", type=int, action="append", help="level to play (repeatable; default 1 and 9)")
    p.add_argument("--seconds", type=float, default=30.0, help="playing time of each run")
    args = p.parse_args()
    player = importlib.import_module("players." + args.game)
    levels = args.level or [1, 9]
    h.install_guards(len(levels) * (args.seconds + 120))
    for level in levels:
        print(f"== {args.game}, level {level}")
        h.emit(argparse.Namespace(show_screen=False, json=None), "game_load",
               run(os.path.abspath(args.program), os.path.abspath(args.data), player, level, args.seconds))


if __name__ == "__main__":
    sys.exit(h.main_wrapper(main))
