#!/bin/sh
# Lays out the directory that `make run` starts the program in, and keeps
# it from one run to the next: the shipped files are copied in when they
# are missing there or have changed in the build, and nothing else is
# touched. What the program writes there (the register, the key index, the
# high scores, the error log, reports) is never shipped, so it stays; a
# shipped file that was changed in the run directory after it was laid out
# (a kirvo.CFG the teacher edited) stays as well.
#
# usage: lay-out-run.sh DATA RUN RECORD
#   DATA    the shipped files as the build writes them
#   RUN     the directory the program runs in
#   RECORD  each file as it was last laid out into RUN, which tells a file
#           edited there from one shipped and left as it was
set -eu

data=$1
run=$2
record=$3

[ -d "$data" ] || { echo "$0: no shipped data in $data" >&2; exit 1; }
mkdir -p "$run" "$record"

same() {
  cmp -s "$1" "$2"
}

# Through a new file and a rename, so that a program running there meanwhile
# reads the old file or the new one, never half of one.
copy() {
  new="${2%/*}/.${2##*/}.new"
  cp "$1" "$new"
  mv -f "$new" "$2"
}

lay_out() {
  shipped="$data/$1"
  here="$run/$1"
  last="$record/$1"
  if same "$shipped" "$here"; then
    :
  elif [ ! -e "$here" ] || same "$here" "$last"; then
    copy "$shipped" "$here"
  elif ! same "$shipped" "$last"; then
    echo "Kept $here: it was changed there;" \
      "the new shipped one is $shipped (make reset-run starts afresh)." >&2
  fi
  copy "$shipped" "$last"
}

for path in "$data"/*; do
  name=${path##*/}
  case $name in
    # What CMake itself writes into the folder is not shipped.
    cmake_install.cmake | CTestTestfile.cmake | Makefile) continue ;;
  esac
  if [ -f "$path" ]; then
    lay_out "$name"
  fi
done
