#!/bin/sh
# Idle processor use and key-to-screen latency of tiklari in a pseudo-terminal
# of 80x25 (ptyharness.py owns the master side and times every byte).
#
#   bench/idle_and_latency.sh [-d DATA] [-S STEP]... [-w TEXT] [-k KEYS] [-n COUNT] [-s SECONDS] [-- COMMAND...]
#
#   -d DATA   data directory copied for the run (default: build/data)
#   -S STEP   a setup step before the wait for TEXT (ptyharness notation:
#             wait:TEXT, keys:KEYS, quiet:MS, sleep:S), in the order given
#   -w TEXT   screen text that marks the state to measure (default: the key monitor's)
#   -k KEYS   keys typed for the latency (ptyharness notation: letters, <Up>, <Enter> ...)
#   -n COUNT  keys timed (default 100);  -s SECONDS  idle window (default 10)
#   COMMAND   default: build/tiklari --keys (TIKLARI=path overrides the binary)
#
# Targets: idle < 0.05 % of one core; latency median 0.5 ms, p95 1 ms.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
wait_text="Esc twice ends"
keys="abcdefghijklmnopqrstuvwxyz<Up><Down><Left><Right>"
count=100
seconds=10
data=$root/build/data
setup=""  # newline-separated, last first
while [ $# -gt 0 ]; do
  case "$1" in
    -d) data=$2; shift 2 ;;
    -S) setup="$2${setup:+
$setup}"; shift 2 ;;
    -w) wait_text=$2; shift 2 ;;
    -k) keys=$2; shift 2 ;;
    -n) count=$2; shift 2 ;;
    -s) seconds=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
if [ $# -eq 0 ]; then
  set -- "${TIKLARI:-$root/build/tiklari}" --keys
fi
# The command runs in the scratch folder: make a relative program path absolute.
case "$1" in
  */*) program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1"); shift; set -- "$program" "$@" ;;
esac
# The program runs in a scratch copy of the data, as a student's copy would.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
[ -d "$data" ] && cp -r "$data/." "$scratch/"
cd "$scratch"
# The typist stops at the end of its text: repeat the keys well past COUNT.
text=""
i=0
while [ $i -lt "$count" ]; do text="$text$keys"; i=$((i + 5)); done

shown="$*"
# The steps go in front of the command as -s options, the setup first.
set -- -s "wait:$wait_text" -- "$@"
old_ifs=$IFS
IFS='
'
set -f
for step in $setup; do set -- -s "$step" "$@"; done
set +f
IFS=$old_ifs

echo "== idle: $shown (after '$wait_text', ${seconds}s, 3 runs)"
python3 "$here/idle_cpu.py" --seconds "$seconds" --repeat 3 "$@"
echo "== key-to-screen latency: $count keys"
python3 "$here/latency.py" --keys "$count" --rate 20 --text "$text" "$@"
echo "targets: idle < 0.05 % of one core; latency (first byte) median <= 0.5 ms, p95 <= 1 ms"
