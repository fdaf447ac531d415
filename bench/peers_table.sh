#!/bin/bash
# Tiklari beside gtypist and typespeed in one session: rounds that take
# turns (Tiklari, gtypist, typespeed, then a raw-mode cat for the pty's
# floor), measured by the team's shared kit, then the text, folder and lock
# figures of our own bench programs; prints one markdown table.
#
#   bench/peers_table.sh [-r ROUNDS] [-o OUTDIR]
#
# Needs a build (`make`: build/tiklari, build/data, build/bench/*), Debian's
# gtypist and typespeed, and the kit (BENCH_KIT, default /work/shared/bench).
# The raw figures stay in OUTDIR (default: a new folder under /tmp), as
# results.jsonl (the kit's JSON lines), log.txt and table.md.
set -u -o pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
KIT=${BENCH_KIT:-/work/shared/bench}
GTYPIST=${GTYPIST:-/usr/bin/gtypist}
TYPESPEED=${TYPESPEED:-/usr/games/typespeed}
ROUNDS=3
OUT=
while getopts r:o: opt; do
    case $opt in
        r) ROUNDS=$OPTARG ;;
        o) OUT=$OPTARG ;;
        *) sed -n '2,12p' "$0"; exit 2 ;;
    esac
done
[ -x "$ROOT/build/tiklari" ] || { echo "build first: make" >&2; exit 2; }
for f in "$GTYPIST" "$TYPESPEED" "$KIT/ptyharness.py"; do
    [ -e "$f" ] || { echo "missing: $f" >&2; exit 2; }
done
OUT=${OUT:-$(mktemp -d /tmp/peers-table.XXXXXX)}
mkdir -p "$OUT"
J=$OUT/results.jsonl
LOG=$OUT/log.txt
: > "$J"
: > "$LOG"

# Each figure from one fresh process; the rounds give the spread.
IDLE_S=5 ACTIVE_S=8 COST_KEYS=64 LATENCY_KEYS=50 RSS_S=4

# Tiklari runs in a fresh copy of its data each time (the kit's profile);
# start-up is timed from one prepared copy, so that it leaves out the copy.
export TIKLARI=$ROOT
TK=("$KIT/profiles/tiklari-run.sh")
STARTUP_DATA=$OUT/startup-data
rm -rf "$STARTUP_DATA"
cp -r "$ROOT/build/data" "$STARTUP_DATA"
TK_BARE=(env -C "$STARTUP_DATA" "$ROOT/build/tiklari")
MENU=(-s 'wait:Paina Enter jatkaaksesi' -s 'keys:<Enter>' -s 'wait:KIRJAUTUMINEN' -s 'keys:<Esc>'
      -s 'wait:Et kirjoittanut' -s 'keys:<Enter>' -s 'wait:PÄÄVALIKKO')
TEST=("${MENU[@]}" -s 'keys:3' -s 'wait:AIKA' -s 'keys:1' -s 'wait:Valitse kirjoitettava teksti'
      -s 'keys:1' -s 'wait:Esc - Pois' -s 'quiet:200')
DRILL=("${MENU[@]}" -s 'keys:1' -s 'wait:OPISKELU' -s 'keys:1' -s 'wait:Paina Enter jatkaaksesi'
       -s 'keys:<Enter>' -s 'wait:Harjoitusvalikko' -s 'quiet:200')
# What is typed: the test's words and drill 01A's own lines.
(cd "$ROOT/bench" && /usr/bin/python3 -c 'import typing_load as t
print(" ".join(t.words("../data/texts/ARKI1.txt"))[:400], end="")') > "$OUT/test.txt"
(cd "$ROOT/bench" && /usr/bin/python3 -c 'import typing_load as t
print("".join(t.drill_lines("../data/course/course01.txt")), end="")') > "$OUT/drill.txt"
TEST_TEXT=(--text-file "$OUT/test.txt")
DRILL_TEXT=(--text-file "$OUT/drill.txt")

GT_DRILL=(-s 'wait:Drill')
GT_CMD=("$GTYPIST" "$KIT/lessons/bench.typ")
GT_TEXT=(--text-file "$KIT/texts/bench_drill.txt")
TS_GAME=(-s 'wait:Choose:' -s 'keys:1' -s 'wait:Choose a word list' -s 'keys:<Down><Down><Down><Enter>')
TS_TEXT=(--screen-words 0-21 --filler 'zzzz<Enter>')
CAT=(sh -c 'stty raw -echo; exec cat')

# kit SCRIPT LABEL ARGS... : one measurement, its JSON line labelled.
kit() {
    local script=$1 label=$2
    shift 2
    printf '\n### %s %s\n' "$script" "$label" >> "$LOG"
    if ! /usr/bin/python3 "$KIT/$script.py" --label "$label" --json "$J" "$@" >> "$LOG" 2>&1; then
        echo "failed: $script $label (see $LOG)" >&2
    fi
}

tiklari_round() {
    kit startup tiklari --runs 3 --warmup 1 --until 'Paina Enter jatkaaksesi' -- "${TK_BARE[@]}"
    kit idle_cpu tiklari/menu --seconds $IDLE_S --repeat 1 "${MENU[@]}" -- "${TK[@]}"
    kit idle_cpu tiklari/test --seconds $IDLE_S --repeat 1 "${TEST[@]}" -- "${TK[@]}"
    kit idle_cpu tiklari/drill --seconds $IDLE_S --repeat 1 "${DRILL[@]}" -- "${TK[@]}"
    kit active_cpu tiklari/test --seconds $ACTIVE_S --repeat 1 "${TEST[@]}" "${TEST_TEXT[@]}" -- "${TK[@]}"
    kit active_cpu tiklari/drill --seconds $ACTIVE_S --repeat 1 "${DRILL[@]}" "${DRILL_TEXT[@]}" -- "${TK[@]}"
    kit output_cost tiklari/test --keys $COST_KEYS --repeat 1 "${TEST[@]}" "${TEST_TEXT[@]}" -- "${TK[@]}"
    kit output_cost tiklari/drill --keys $COST_KEYS --repeat 1 "${DRILL[@]}" "${DRILL_TEXT[@]}" -- "${TK[@]}"
    kit latency tiklari/test --keys $LATENCY_KEYS "${TEST[@]}" "${TEST_TEXT[@]}" -- "${TK[@]}"
    kit latency tiklari/drill --keys $LATENCY_KEYS "${DRILL[@]}" "${DRILL_TEXT[@]}" -- "${TK[@]}"
    kit peak_rss tiklari/drill --seconds $RSS_S --repeat 1 "${DRILL[@]}" "${DRILL_TEXT[@]}" -- "${TK[@]}"
}

gtypist_round() {
    kit startup gtypist --runs 3 --warmup 1 --until 'Series selection menu' -- "$GTYPIST"
    kit idle_cpu gtypist/menu --seconds $IDLE_S --repeat 1 -s 'wait:Series selection menu' -- "$GTYPIST"
    kit idle_cpu gtypist/drill --seconds $IDLE_S --repeat 1 "${GT_DRILL[@]}" -- "${GT_CMD[@]}"
    kit active_cpu gtypist/drill --seconds $ACTIVE_S --repeat 1 "${GT_DRILL[@]}" "${GT_TEXT[@]}" -- "${GT_CMD[@]}"
    kit output_cost gtypist/drill --keys $COST_KEYS --repeat 1 "${GT_DRILL[@]}" "${GT_TEXT[@]}" -- "${GT_CMD[@]}"
    kit latency gtypist/drill --keys $LATENCY_KEYS "${GT_DRILL[@]}" "${GT_TEXT[@]}" -- "${GT_CMD[@]}"
    kit peak_rss gtypist/drill --seconds $RSS_S --repeat 1 "${GT_DRILL[@]}" "${GT_TEXT[@]}" -- "${GT_CMD[@]}"
}

typespeed_round() {
    kit startup typespeed --runs 2 --warmup 1 --until 'Choose:' -- "$TYPESPEED"
    kit idle_cpu typespeed/menu --seconds $IDLE_S --repeat 1 -s 'wait:Choose:' -- "$TYPESPEED"
    kit idle_cpu typespeed/game --seconds $IDLE_S --repeat 1 "${TS_GAME[@]}" -- "$TYPESPEED"
    kit active_cpu typespeed/game --seconds $ACTIVE_S --repeat 1 "${TS_GAME[@]}" "${TS_TEXT[@]}" -- "$TYPESPEED"
    kit latency typespeed/game --keys $LATENCY_KEYS "${TS_GAME[@]}" "${TS_TEXT[@]}" -- "$TYPESPEED"
    kit peak_rss typespeed/game --seconds $RSS_S --repeat 1 "${TS_GAME[@]}" "${TS_TEXT[@]}" -- "$TYPESPEED"
}

floor_round() {
    kit latency cat --keys $LATENCY_KEYS --text "$(printf 'abcdefghij%.0s' {1..10})" -- "${CAT[@]}"
}

# own LABEL COMMAND... : one of our bench programs, its output kept for the table.
own() {
    local label=$1
    shift
    printf '\n### %s\n' "$label" >> "$LOG"
    "$@" > "$OUT/$label.txt" 2>&1 || echo "failed: $label" >&2
    cat "$OUT/$label.txt" >> "$LOG"
}

lock_run() {
    local dir
    dir=$(mktemp -d /tmp/peers-lock.XXXXXX)
    (cd "$dir" && "$ROOT/build/bench/lock_bench" -c "$1" -n 50 -s 0 -t 0 -u 0)
    rm -rf "$dir"
}

folder_run() {
    local dir
    dir=$(mktemp -d /tmp/peers-folder.XXXXXX)
    (cd "$dir" && "$ROOT/build/bench/folder_scan" 10000)
    rm -rf "$dir"
}

began=$(date +%s)
{
    echo "commit $(git -C "$ROOT" rev-parse --short HEAD), $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores"
    echo "load at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
} > "$OUT/session.txt"
for round in $(seq 1 "$ROUNDS"); do
    echo "round $round of $ROUNDS ($(( $(date +%s) - began )) s)" >&2
    tiklari_round
    gtypist_round
    typespeed_round
    floor_round
done
echo "our own bench programs ($(( $(date +%s) - began )) s)" >&2
own text_memory "$ROOT/build/bench/text_memory" 1 4
own folder_scan folder_run
own lock_32 lock_run 32
own lock_64 lock_run 64
{
    echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
    echo "$(( $(date +%s) - began )) s in all, $ROUNDS rounds"
} >> "$OUT/session.txt"
rm -rf "$STARTUP_DATA"

/usr/bin/python3 - "$OUT" > "$OUT/table.md" <<'EOF'
import json, os, re, statistics, sys

out = sys.argv[1]
runs = {}
for line in open(os.path.join(out, "results.jsonl")):
    rec = json.loads(line)
    runs.setdefault((rec["script"], rec["label"]), []).append(rec)


def values(script, label, key, stat="median"):
    got = []
    for rec in runs.get((script, label), []):
        v = rec.get(key)
        if isinstance(v, dict):
            v = v.get(stat)
        if isinstance(v, (int, float)):
            got.append(v)
    return got


def spread(xs, digits, unit=""):
    if not xs:
        return "–"
    m = statistics.median(xs)
    text = f"{m:.{digits}f}{unit}"
    if len(xs) > 1:
        text += f" ({min(xs):.{digits}f}–{max(xs):.{digits}f})"
    return text


def cell(script, label, key, digits, unit="", stat="median"):
    return spread(values(script, label, key, stat), digits, unit)


def beside(script, label, key, digits, peer):
    """A Tiklari figure with its ratio to the peer's."""
    ours, theirs = values(script, label, key), values(script, peer, key)
    text = spread(ours, digits)
    if ours and theirs and statistics.median(theirs):
        text += f", {statistics.median(ours) / statistics.median(theirs):.2f}× gtypist"
    return text


def idle(label):
    pct = values("idle_cpu", label, "idle_cpu_pct")
    if not pct:
        return "–"
    wake = statistics.median(values("idle_cpu", label, "idle_wakeups_per_s") or [0])
    out_b = statistics.median(values("idle_cpu", label, "idle_bytes_per_s") or [0])
    return f"{spread(pct, 3, ' %')}, {wake:.1f} wake-ups/s, {out_b:.0f} B/s"


def active(label):
    pct = values("active_cpu", label, "active_cpu_pct")
    if not pct:
        return "–"
    rate = statistics.median(values("active_cpu", label, "keys_per_s") or [0])
    text = f"{spread(pct, 3, ' %')} at {rate:.1f} keys/s"
    peer = values("active_cpu", "gtypist/drill", "active_cpu_pct")
    if label.startswith("tiklari") and peer and statistics.median(peer):
        text += f", {statistics.median(pct) / statistics.median(peer):.2f}× gtypist"
    return text


floor = statistics.median(values("latency", "cat", "first_byte_ms") or [float("nan")])


def latency(label, key):
    xs = values("latency", label, key)
    if not xs:
        return "–"
    m = statistics.median(xs)
    return f"{spread(xs, 3, ' ms')}, {m / floor:.2f}× the floor"


def own(name):
    try:
        return open(os.path.join(out, name + ".txt")).read()
    except OSError:
        return ""


def text_memory():
    rows = re.findall(r"(\d+) bytes\s+peak \+\s*(\d+) kB\s+([\d.]+) bytes a byte\s+load\s+([\d.]+) ms", own("text_memory"))
    return "; ".join(f"{int(b) / 1048576:.0f} MB: +{int(kb) / 1024:.1f} MB, {per} bytes a byte, load {ms} ms"
                     for b, kb, per, ms in rows) or "–"


def folder_scan():
    rows = re.findall(r"^(\S.*?)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)$", own("folder_scan"), re.M)
    return "; ".join(f"{name.strip()} {alone} → {many} ms ({ratio}×)" for name, alone, many, ratio in rows) or "–"


def lock(copies):
    m = re.search(r"median ([\d.]+) ms, p95 ([\d.]+) ms, max ([\d.]+) ms; (\d+) of (\d+) passes gave up.*?([\d.]+) s in all",
                  own(f"lock_{copies}"))
    if not m:
        return "–"
    med, p95, mx, gave, passes, whole = m.groups()
    return f"longest wait {float(mx) / 1000:.2f} s (median {med} ms, p95 {p95} ms), {gave} of {passes} gave up, {whole} s in all"


rows = [
    ("start-up to the first screen (ms)", cell("startup", "tiklari", "startup_ms", 1),
     cell("startup", "gtypist", "startup_ms", 1), cell("startup", "typespeed", "startup_ms", 1)),
    ("drill, all bytes / keys", beside("output_cost", "tiklari/drill", "bytes_per_key_raw", 1, "gtypist/drill"),
     cell("output_cost", "gtypist/drill", "bytes_per_key_raw", 1), "–"),
    ("drill, median bytes between keys",
     beside("output_cost", "tiklari/drill", "bytes_per_key_median_interval", 0, "gtypist/drill"),
     cell("output_cost", "gtypist/drill", "bytes_per_key_median_interval", 0), "–"),
    ("typing test, all bytes / keys", cell("output_cost", "tiklari/test", "bytes_per_key_raw", 1), "–", "–"),
    ("typing test, median bytes between keys", cell("output_cost", "tiklari/test", "bytes_per_key_median_interval", 0),
     "–", "–"),
    ("idle: menu", idle("tiklari/menu"), idle("gtypist/menu"), idle("typespeed/menu")),
    ("idle: typing test / drill / game before a key", f"test {idle('tiklari/test')}; drill {idle('tiklari/drill')}",
     idle("gtypist/drill"), idle("typespeed/game")),
    ("processor at 8 keys/s: typing test / drill / game", f"test {active('tiklari/test')}; drill {active('tiklari/drill')}",
     active("gtypist/drill"), active("typespeed/game")),
    ("key → typed character seen, median", f"test {latency('tiklari/test', 'echo_ms')}",
     latency("gtypist/drill", "echo_ms"), latency("typespeed/game", "echo_ms")),
    ("key → first byte, median", f"test {latency('tiklari/test', 'first_byte_ms')}; drill {latency('tiklari/drill', 'first_byte_ms')}",
     latency("gtypist/drill", "first_byte_ms"), latency("typespeed/game", "first_byte_ms")),
    ("peak RSS after typing (kB)", cell("peak_rss", "tiklari/drill", "hwm_kb", 0),
     cell("peak_rss", "gtypist/drill", "hwm_kb", 0), cell("peak_rss", "typespeed/game", "hwm_kb", 0)),
]
print(open(os.path.join(out, "session.txt")).read().strip().replace("\n", "; "))
print()
print("| figure | Tiklari | gtypist | typespeed |")
print("|---|---|---|---|")
for r in rows:
    print("| " + " | ".join(r) + " |")
print(f"| pty floor: raw-mode `cat`, key → first byte, median | {spread(values('latency', 'cat', 'first_byte_ms'), 3, ' ms')} | | |")
print(f"| a loaded text's peak memory (`text_memory 1 4`) | {text_memory()} | | |")
print(f"| folder of 10,000 other files (`folder_scan 10000`) | {folder_scan()} | | |")
print(f"| lock, 32 copies × 50 (`lock_bench -c 32 -n 50 -s 0 -t 0 -u 0`) | {lock(32)} | | |")
print(f"| lock, 64 copies × 50 (`lock_bench -c 64 -n 50 -s 0 -t 0 -u 0`) | {lock(64)} | | |")
print()
print("Each figure: the median of the rounds, their range in brackets; the latency's median is each run's median key.")
EOF
cat "$OUT/table.md"
echo "raw figures: $OUT" >&2
