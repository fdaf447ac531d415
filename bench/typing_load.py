#!/usr/bin/python3
"""Processor use, key-to-screen latency and terminal bytes per key while a
student types 8 keys a second, in the real program on a pseudo-terminal of
80x25 (ptyharness.py owns the master side and times every byte).

    bench/typing_load.py [--rate 8] [--seconds 20] [PROGRAM [DATA]]

Two runs, each in a scratch copy of DATA (default build/data) and without a
user name: a 2-minute typing test on the first text (main-menu item 3), and
the first lesson drill of the guided study (study menu, item 1). In each the
script types the model text at the rate given and prints

- the processor time the program used over the typing window, as a share of
  one core (target: under 1 %);
- the time from writing a key to the terminal until the program's answer:
  the typed character seen on the screen in the typing test (blanks, drawn
  as cursor moves, are not timed), the first byte of the redraw in the drill
  (target: median under 0.5 ms);
- the bytes sent to the terminal per typed key (everything, the clock's
  redraws included, divided by the keys), and the median answer to one key.
"""
import argparse
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ptyharness as h  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ANSWER_WAIT = 0.1  # seconds a key's answer is waited for (shorter than the key interval)


def words(path):
    with open(path, encoding="utf-8") as f:
        return [w for line in f if not line.startswith("!") for w in line.split()]


def drill_lines(path):
    """The text lines of a lesson up to its first guided message, "!L" blocks repeated."""
    lines, block, repeat = [], None, 1
    with open(path, encoding="utf-8") as f:
        for line in (raw.rstrip("\n") for raw in f):
            if line.startswith("!G"):
                break
            if line.startswith("!L"):
                block, repeat = [], int(line[2:3]) if line[2:3].isdigit() and line[2:3] != "0" else 1
            elif line.startswith("!E") and block is not None:
                lines.extend(block * repeat)
                block = None
            elif line and line[0] not in "!'":
                (block if block is not None else lines).append(line.strip())
    return lines


def to_main_menu(s):
    s.wait_text("Paina Enter jatkaaksesi", 20)
    s.send_key("\r")
    s.wait_text("KIRJAUTUMINEN", 10)
    s.send_key("<esc>")
    s.wait_text("Et kirjoittanut", 10)
    s.send_key("\r")
    s.wait_text("PÄÄVALIKKO", 10)


def start_typing_test(s):
    for key, text in (("3", "AIKA"), ("1", "Valitse kirjoitettava teksti"), ("1", "Esc - Pois")):
        s.send_key(key)
        s.wait_text(text, 10)
    s.wait_quiet(0.2, 5)


def start_drill(s):
    for key, text in (("1", "OPISKELU"), ("1", "Paina Enter jatkaaksesi")):
        s.send_key(key)
        s.wait_text(text, 10)
    s.send_key("\r")
    s.wait_text("Harjoitusvalikko", 10)
    s.wait_quiet(0.2, 5)


def type_at_rate(s, keys, rate, echo):
    """Types the keys on an absolute schedule; -> figures."""
    interval = 1.0 / rate
    before, start, bytes_before = s.usage(), h.now(), s.total
    latencies, answers = [], []
    for i, key in enumerate(keys):
        due = start + i * interval
        while h.now() < due:
            s.pump(due - h.now())
        s.check_alive("typing")
        offset, sent = len(s.raw), h.now()
        s.send_key(key)
        seen = None
        deadline = sent + ANSWER_WAIT
        while h.now() < deadline and seen is None:
            if s.pump(deadline - h.now()):
                new = bytes(s.raw[offset:])
                if not echo or key.encode() in h.strip_escapes(new):
                    seen = s.last_t - sent
        # A blank typed shows as a move of the cursor, not as a character.
        if seen is not None and not (echo and key.isspace()):
            latencies.append(seen * 1000)
        answers.append(len(s.raw) - offset)
    end = start + len(keys) * interval
    while h.now() < end:
        s.pump(end - h.now())
    after = s.usage()
    elapsed = after["t"] - before["t"]
    return {
        "keys": len(keys),
        "seconds": round(elapsed, 1),
        "cpu_percent_of_one_core": round((after["ns"] - before["ns"]) / 1e9 / elapsed * 100, 3),
        "latency_ms": h.fmt(h.summary(latencies), " ms", digits=3),
        "keys_timed": len(latencies),
        "bytes_per_key_all": round((s.total - bytes_before) / len(keys), 1),
        "bytes_answering_one_key": h.fmt(h.summary(answers), " B", digits=0),
    }


def run(program, data, start, keys, rate, echo):
    scratch = tempfile.mkdtemp(prefix="tiklari-bench-")
    try:
        shutil.copytree(data, scratch, dirs_exist_ok=True)
        os.chdir(scratch)
        with h.Session([program]) as s:
            to_main_menu(s)
            start(s)
            return type_at_rate(s, keys, rate, echo)
    finally:
        os.chdir(ROOT)
        shutil.rmtree(scratch, ignore_errors=True)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("program", nargs="?", default=os.path.join(ROOT, "build", "tiklari"))
    p.add_argument("data", nargs="?", default=os.path.join(ROOT, "build", "data"))
    p.add_argument("--rate", type=float, default=8.0, help="keys per second")
    p.add_argument("--seconds", type=float, default=20.0, help="typing time of each run")
    args = p.parse_args()
    program, data = os.path.abspath(args.program), os.path.abspath(args.data)
    count = int(args.rate * args.seconds)
    h.install_guards(args.seconds * 2 + 120)

    text = " ".join(words(os.path.join(ROOT, "data", "texts", "ARKI1.txt"))) + " "
    print("== typing test (2 minutes, ARKI1.EXM), the typed character seen")
    h.emit(argparse.Namespace(show_screen=False, json=None), "typing_load",
           run(program, data, start_typing_test, list(text[:count]), args.rate, echo=True))

    drill = "".join(drill_lines(os.path.join(ROOT, "data", "course", "course01.txt")))
    print("== lesson drill (course1.dat, 01A), the first byte of the redraw")
    h.emit(argparse.Namespace(show_screen=False, json=None), "typing_load",
           run(program, data, start_drill, list(drill[:count]), args.rate, echo=False))


if __name__ == "__main__":
    sys.exit(h.main_wrapper(main))
