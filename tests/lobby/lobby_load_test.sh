#!/usr/bin/env bash
# bench/lobby_load.sh in a few seconds: every room of a small run opened, held and joined, with the
# lobby's memory read from /proc, and played and watched by 3 spectators a room; and a lobby bounded below the rooms asked for, whose refusals the
# driver reports and fails on. Expects GB_BUILD (the folder of gridbrawl-lobby and gridbrawl-lobby-load).
set -u -o pipefail
: "${GB_BUILD:?}"
bench=$(dirname "$0")/../../bench/lobby_load.sh
out=$(mktemp -d "${TMPDIR:-/tmp}/gridbrawl-lobby-load-test.XXXXXX")
trap 'rm -rf "$out"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

status=0
TMPDIR=$out timeout -k 5 90 bash "$bench" --build "$GB_BUILD" --rooms 40 --spectators "0 3" --rate 400 --hold 1 \
  >"$out/run" 2>"$out/err" || status=$?
cat "$out/run" "$out/err"
[ "$status" = 0 ] || fail "a small run ended with status $status"
# rooms, spectators a room, lobby, held, following, lag, messages, the four times (the probe's too), ...
# the memory a number.
grep -Eq '^\| 40 \| 0 \| 1 \| 40 \| 0 \| - \| [0-9]+ \| [0-9.]+ \| [0-9.]+ \| [0-9.]+ \| [0-9.]+ \|.*\| [0-9]+\.[0-9] \| [0-9]+\.[0-9] \|$' \
  "$out/run" || fail "no row of 40 rooms held, the probe opened and joined, the lobby measured"
# Played and watched: every room's stream held and all 120 spectators following it.
grep -Eq '^\| 40 \| 3 \| 1 \| 40 \| 120 \| [0-9]+ \| [0-9]+ \| [0-9.]+ \| [0-9.]+ \| [0-9.]+ \| [0-9.]+ \|' "$out/run" ||
  fail "no row of 40 played rooms with their 120 spectators following"

status=0
TMPDIR=$out timeout -k 5 60 bash "$bench" --build "$GB_BUILD" --rooms 30 --rate 400 --hold 0 --max-rooms 20 >"$out/run" \
  2>"$out/err" || status=$?
cat "$out/run" "$out/err"
[ "$status" = 1 ] || fail "a lobby of 20 rooms asked for 30: status $status"
grep -q '^| 30 | 0 | 1 | 20 |' "$out/run" || fail "not 20 of the 30 rooms held"
grep -q "11 failed, the first a host: The lobby is full" "$out/err" || fail "the refusals were not reported"
echo "40 rooms opened, held and joined, and watched by 120 spectators; a lobby of 20 refused 10 of 30 and the probe"
