#!/usr/bin/env bash
# gridbrawl-sim against a full disk and a FIFO: a trace or summary written to /dev/full fails with the
# reason and status 1, and a FIFO named as a picture neither stops the drawing nor the run.
# Usage: hostile_output_and_files_test.sh SIMULATOR (run from the assets folder).
set -u -o pipefail
sim=$1
assets=$PWD
work=$(mktemp -d "${TMPDIR:-/tmp}/gridbrawl-sim-hostile.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/err" ] && { echo "its standard error:" >&2; cat "$work/err" >&2; }
  failures=$((failures + 1))
}

# expect_full_disk WHAT ARGS...: the run writes to /dev/full and must say so.
expect_full_disk() {
  local what=$1 status
  shift
  timeout 60 "$sim" "$@" >/dev/full 2>"$work/err"
  status=$?
  [ "$status" = 1 ] || { fail "$what to /dev/full: status $status, expected 1"; return; }
  grep -qx "gridbrawl-sim: cannot write the $what to standard output: No space left on device" "$work/err" ||
    fail "$what to /dev/full: no message naming the failed write"
}

expect_full_disk trace --ticks 400 --seed 1 --trace
expect_full_disk summary --ticks 10 --seed 1

# The pictures as links into the assets, one of them replaced by a FIFO that nobody writes.
mkdir -p "$work/data/Textures" "$work/out"
for picture in "$assets"/Textures/*.png; do ln -s "$picture" "$work/data/Textures/"; done
rm "$work/data/Textures/gbRadar.png"
mkfifo "$work/data/Textures/gbRadar.png"
(cd "$work/data" && timeout 60 "$sim" --ticks 2 --seed 1 --render 1 --out "$work/out" >/dev/null 2>"$work/err")
status=$?
if [ "$status" = 124 ]; then
  fail "a FIFO named as a picture: the run was still waiting after 60 s"
elif [ "$status" != 0 ]; then
  fail "a FIFO named as a picture: status $status, expected 0"
else
  for view in field player1 player2; do
    [ -s "$work/out/tick-1-$view.png" ] || fail "a FIFO named as a picture: no $view view drawn"
  done
fi

[ "$failures" = 0 ] && echo "PASS"
exit "$((failures > 0))"
