#!/bin/sh
# Runs fuzz targets for SECONDS each, all at once, from their seed corpora
# (tests/fuzz/corpus/<target>/, read only). Each target keeps what it finds
# in WORKDIR/<target>/: the inputs that reached new code in corpus/ (kept
# from run to run) and any crashing input as crash-*.
#
#   run.sh WORKDIR SECONDS TARGET...
#
# One target runs in the foreground; with several, each writes
# WORKDIR/<target>.log and the last line of each (executions, coverage) is
# printed when all have ended. Fails when any target fails.
set -u
[ $# -ge 3 ] || { echo "usage: $0 WORKDIR SECONDS TARGET..." >&2; exit 2; }
seeds=$(cd "$(dirname "$0")" && pwd)/corpus
mkdir -p "$1" && work=$(cd "$1" && pwd)
seconds=$2
shift 2

# The targets enter a scratch directory of their own, so every path given
# to libFuzzer is absolute.
run() {
  name=$(basename "$1")
  mkdir -p "$work/$name/corpus"
  "$1" -max_total_time="$seconds" -rss_limit_mb=2048 -artifact_prefix="$work/$name/" \
    "$work/$name/corpus" "$seeds/$name"
}

if [ $# -eq 1 ]; then
  run "$1"
  exit
fi

pids=""
for target in "$@"; do
  run "$target" >"$work/$(basename "$target").log" 2>&1 &
  pids="$pids $!"
done
status=0
for pid in $pids; do
  wait "$pid" || status=1
done
for target in "$@"; do
  name=$(basename "$target")
  printf '%-22s %s\n' "$name" "$(grep -E '^#[0-9]+|ERROR|SUMMARY' "$work/$name.log" | tail -n 1)"
done
exit $status
