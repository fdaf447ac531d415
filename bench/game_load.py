#!/usr/bin/python3
"""Processor use and step pacing of a game played by a scripted player, in
the real program on a pseudo-terminal of 80x25 (ptyharness.py owns the master
side and times every byte).

    bench/game_load.py GAME [--level N] [--seconds 30] [PROGRAM [DATA]]

GAME names a player module, bench/players/GAME.py, which provides

    start(session, level)     keys from the games menu into the running game
    next_key(session)         the key to press now, read off the screen, or None
    RATE                      keys a second the player presses at most
    tracks(screen)            what the game's steps move, read off a screen:
                              {track: position}
    step_seconds(level, track)  the game's figure for a step of that track
    over(session)             (optional) true once the game has ended

The run logs in without a user name, opens the games menu (main-menu item
2), lets the player start and play the game for --seconds (or until it is
over), and prints

- the processor time the program used while the game ran, as a share of one
  core (target: under 1 %), and its wake-ups (voluntary context switches) a
  second; the keys the player pressed a second;
- the bytes sent to the terminal a second;
- the step pacing, read afterwards from the rows the program drew: the
  output is replayed burst by burst into a screen, and a step of a track is
  a burst after which its position differs. Each gap between two steps of a
  track is held against the track's figure; a gap longer than one and a half
  figures (the track stood still, or a step was not seen) is counted apart.
  Per figure: the mean step beside the figure, and each step's error
  (target: within one clock tick, 55 ms).
"""
import argparse
import importlib
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ptyharness as h  # noqa: E402
from typing_load import to_main_menu  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BURST_GAP = 0.003   # output chunks closer than this are one burst
LONG_GAP = 1.5      # a gap of more figures than this is no single step
KEY_ANSWER = 0.03   # a step this soon after a key is the key's answer


def bursts(chunks):
    """(start time, end offset in the output) of each burst of output."""
    out, last = [], None
    for t, end in chunks:
        if out and t - last <= BURST_GAP:
            out[-1][1] = end
        else:
            out.append([t, end])
        last = t
    return out


def drawn(s, since, tracks):
    """(time, {track: position}) after each burst from `since`: the program's
    output replayed into a screen of its own."""
    scr = s._Screen(s.cols, s.rows)
    scr.write_process_input = lambda data: None
    stream, fed = s._Stream(scr), 0
    for t, end in bursts(s.chunks):
        stream.feed(bytes(s.raw[fed:end]))
        fed = end
        if t >= since:
            yield t, tracks(scr)


def step_gaps(observations, key_times):
    """{track: [seconds between two of its steps]}. A track's first sighting
    is a step; a track that is gone from a screen starts again when it
    shows. A move that answers a key (the figure set walking) is no step,
    nor is the gap after it: the game may count that one from the moment
    the step was due before the key, or from the key."""
    position, last_step, gaps = {}, {}, {}
    keys = iter(key_times)
    last_key, next_key = -1e9, next(keys, 1e9)
    for t, seen in observations:
        while next_key <= t:
            last_key, next_key = next_key, next(keys, 1e9)
        answer = t - last_key < KEY_ANSWER
        for track in [k for k in position if k not in seen]:
            del position[track]
        for track, where in seen.items():
            if track not in position:
                last_step[track] = t
            elif where != position[track]:
                if answer:
                    last_step.pop(track, None)
                elif track in last_step:
                    gaps.setdefault(track, []).append(t - last_step[track])
                    last_step[track] = t
                else:
                    last_step[track] = t
            position[track] = where
    return gaps


def pacing(gaps, figure_of):
    """Per figure: the mean step against the figure and each step's error,
    over the gaps of one step; the longer ones counted apart (the median of
    all the gaps shows a game that is slower than one and a half steps)."""
    by_figure = {}
    for track, seconds in gaps.items():
        figure = figure_of(track)
        if figure:
            by_figure.setdefault(figure, []).extend(seconds)
    out = []
    for figure, seconds in sorted(by_figure.items()):
        single = [g for g in seconds if g <= LONG_GAP * figure]
        row = {"figure_seconds": round(figure, 4), "steps": len(single), "longer_gaps": len(seconds) - len(single),
               "median_gap_seconds": round(statistics.median(seconds), 4)}
        if single:
            mean = sum(single) / len(single)
            row["mean_step_seconds"] = round(mean, 4)
            row["mean_over_figure"] = round(mean / figure, 3)
            row["step_error_ms"] = h.fmt(h.summary([abs(g - figure) for g in single]), " ms", scale=1000, digits=1)
        out.append(row)
    return out


def play(s, player, seconds):
    """Lets the player play until `seconds` have passed or the game is
    over; -> (usage before, usage after, key times)."""
    interval = 1.0 / player.RATE
    over = getattr(player, "over", lambda session: False)
    before, keys = s.usage(), []
    end = h.now() + seconds
    next_press = h.now()
    while h.now() < end:
        s.pump(max(0.0, min(end, next_press) - h.now()))
        s.check_alive("playing")
        if h.now() < next_press:
            continue
        if over(s):
            break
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
                "keys_per_second": round(len(keys) / elapsed, 2),
                "cpu_percent_of_one_core": round((after["ns"] - before["ns"]) / 1e9 / elapsed * 100, 3),
                "wakeups_per_second": round((after["vcs"] - before["vcs"]) / elapsed, 1),
                "bytes_per_second": round(bytes_since(s.chunks, began) / elapsed, 1),
            }
            tracks = getattr(player, "tracks", None)
            if tracks:
                gaps = step_gaps(drawn(s, began, tracks), keys)
                result["pacing"] = pacing(gaps, lambda track: player.step_seconds(level, track))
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
        result = run(os.path.abspath(args.program), os.path.abspath(args.data), player, level, args.seconds)
        h.emit(argparse.Namespace(show_screen=False, json=None), "game_load", result)
        for row in result.get("pacing", []):
            print("pacing: " + ", ".join(f"{k} {v}" for k, v in row.items()))


if __name__ == "__main__":
    sys.exit(h.main_wrapper(main))
