#!/usr/bin/env bash
# A simulator killed (SIGKILL) while it records leaves a replay that plays, up to its last complete
# block of 40 ticks, exactly as the run went, and says where it was cut.
# Usage: killed_recording_test.sh SIMULATOR
set -u -o pipefail
sim=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/gridbrawl-killed-recording.XXXXXX")
recorder=""
reader=""
cleanup() {
  [ -z "$recorder" ] || kill -KILL "$recorder" 2>/dev/null
  [ -z "$reader" ] || kill -KILL "$reader" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.err; do
    [ -s "$log" ] && { echo "$(basename "$log"):" >&2; tail -n 20 "$log" >&2; }
  done
  exit 1
}

# poll SECONDS WHAT COMMAND...: until the command succeeds, or fails the test.
poll() {
  local limit=$1 what=$2 tries
  shift 2
  for ((tries = limit * 10; tries > 0; tries--)); do
    "$@" && return 0
    sleep 0.1
  done
  fail "timed out after ${limit}s waiting for $what"
}

run=(--seed 5 --p1 computer:hard --p2 computer:easy)
# The trace goes into a pipe that is read for its first megabyte (over a thousand ticks) and then held
# open unread: the run stops there, blocked, in the middle of its match, and is killed there.
mkfifo "$work/trace"
"$sim" "${run[@]}" --ticks 1000000 --trace --record "$work/killed.gbr" >"$work/trace" 2>"$work/recorder.err" &
recorder=$!
exec 3<"$work/trace"
head -c 1000000 <&3 >/dev/null
# The kernel names the wait pipe_write or anon_pipe_write.
blocked() { [[ "$(cat "/proc/$recorder/wchan" 2>/dev/null)" == *pipe_write ]]; }
poll 60 "the recording run to fill the pipe" blocked
kill -KILL "$recorder"
wait "$recorder" 2>/dev/null
recorder=""
exec 3<&-

timeout 120 "$sim" --replay "$work/killed.gbr" --trace >"$work/replayed.jsonl" 2>"$work/replay.err" ||
  fail "the killed run's replay did not play"
ticks=$(wc -l <"$work/replayed.jsonl")
[ "$ticks" -ge 400 ] && [ $((ticks % 40)) = 0 ] || fail "the replay played $ticks ticks, not its complete blocks"
grep -q "killed.gbr' was cut short after tick $((ticks - 1)) " "$work/replay.err" ||
  fail "the replay did not say where it was cut"
timeout 120 "$sim" "${run[@]}" --ticks "$ticks" --trace 2>"$work/straight.err" | cmp - "$work/replayed.jsonl" ||
  fail "the replay of $ticks ticks is not the run that was recorded"
echo "the killed run's replay plays its first $ticks ticks as recorded"
