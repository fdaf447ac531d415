#!/bin/sh
# Copies killed at random while they share the register, the key index, the
# results history and the high-score lists: RUNS runs (default 5) of
# kill_bench, each in a fresh scratch folder.
#
#   bench/kills.sh [-r RUNS] [kill_bench options: -c COPIES -n UPDATES -k KILL_MS]
#
#   KILL_BENCH=path picks the program (default build/bench/kill_bench).
# Each run uses its own seed (1, 2, ...). The exit status is 1 when any run
# lost an update, tore a file, saw a record without its block or an empty
# high-score list.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
program=${KILL_BENCH:-$root/build/bench/kill_bench}
runs=5
if [ "${1:-}" = "-r" ]; then runs=$2; shift 2; fi
status=0
run=1
while [ "$run" -le "$runs" ]; do
  folder=$(mktemp -d)
  echo "== run $run"
  (cd "$folder" && "$program" -s "$run" "$@") || status=1
  rm -rf "$folder"
  run=$((run + 1))
done
exit $status
