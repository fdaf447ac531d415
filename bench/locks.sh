#!/bin/sh
# Lock figures of the shared register: the time of one LokiUpdate on a
# register of 50 students, and the time to obtain the lock under COPIES
# contending copies in network mode (a refused copy waits for its turn and
# the lock in the kernel, as on a terminal).
#
#   bench/locks.sh [-d FOLDER] [lock_bench options: -c COPIES -n PASSES -u UPDATES]
#
#   -d FOLDER  where the register is made (default: a scratch folder under
#              $TMPDIR; put it on the disk or the network drive to measure)
#   LOCK_BENCH=path picks the program (default build/bench/lock_bench).
#
# Three runs of 16 copies: starting at the same instant with their passes
# back to back; starting spread over one lock wait (as students' copies do)
# with their passes back to back; spread, with 20 ms between passes.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
program=${LOCK_BENCH:-$root/build/bench/lock_bench}
case "$program" in
  */*) program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program") ;;
esac
folder=""
if [ "${1:-}" = "-d" ]; then folder=$2; shift 2; fi
if [ -z "$folder" ]; then
  folder=$(mktemp -d)
  trap 'rm -rf "$folder"' EXIT
fi
cd "$folder"
echo "== $(df -T . | awk 'NR == 2 { print $2 }') in $folder"
"$program" -c 16 -n 50 -s 0 -t 0 "$@"
for run in "-s 1 -t 0" "-s 1 -t 20"; do
  # shellcheck disable=SC2086
  "$program" -c 16 -n 50 $run -u 0
done
