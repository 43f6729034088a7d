#!/usr/bin/env bash
# A bot as a process of its own on the simulator's standard input and output, tick by tick: the keys
# it echoes play as the same keys in a script, a bot that ends ends the run cleanly, garbage stops
# it with status 2; and every bot in tools/bots/ plays a short gauntlet. Usage: bot_process_test.sh SIM
set -uo pipefail
sim=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

keys=("UP" "UP LEFT" "" "RCTRL" "DOWN RIGHT" "UP" "UP" "LEFT")

# Plays the keys one a tick, reading each tick's line before it sends the next. Given $1, it ends
# after $1 lines read and one more sent, closing both pipes as a bot that dies mid-tick does.
echo_bot() {
  local stop=${1:-${#keys[@]}} i
  coproc SIM { exec timeout 30 "$sim" --seed 5 --p1 computer:normal --p2 stdin --trace 2>"$tmp/sim.err"; }
  for ((i = 0; i < stop; i++)); do
    echo "${keys[$i]}" >&"${SIM[1]}"
    IFS= read -r -t 20 line <&"${SIM[0]}" || fail "no trace line for tick $i: $(cat "$tmp/sim.err")"
    echo "$line"
  done
  [ "$stop" -lt ${#keys[@]} ] && echo "${keys[$stop]}" >&"${SIM[1]}"
  exec {SIM[1]}>&- {SIM[0]}<&-
  wait "$SIM_PID"
}

step_script=$(for i in "${!keys[@]}"; do [ -n "${keys[$i]}" ] && echo "$i ${keys[$i]}"; done)
timeout 30 "$sim" --seed 5 --p1 computer:normal --p2 stdin --trace \
  < <(printf '%s\n' "${keys[@]}") >"$tmp/piped.jsonl" || fail "the piped run failed"
timeout 30 "$sim" --seed 5 --p1 computer:normal --ticks ${#keys[@]} --script - --trace \
  <<<"$step_script" >"$tmp/script.jsonl" || fail "the scripted run failed"

echo_bot >"$tmp/bot.jsonl"
status=$?
[ $status = 0 ] || fail "the run with the echoing bot ended with status $status: $(cat "$tmp/sim.err")"
cmp -s "$tmp/bot.jsonl" "$tmp/script.jsonl" || fail "the bot's keys played otherwise than the script's"
cmp -s "$tmp/piped.jsonl" "$tmp/script.jsonl" || fail "the piped keys played otherwise than the script's"

echo_bot 3 >"$tmp/ended.jsonl"
status=$?
[ $status = 0 ] || fail "a bot that ended left status $status: $(cat "$tmp/sim.err")"
[ "$(wc -l <"$tmp/ended.jsonl")" = 3 ] || fail "the bot read $(wc -l <"$tmp/ended.jsonl") lines, not 3"

printf 'UP\nUP\nUP SIDEWAYS\nUP\n' | timeout 30 "$sim" --seed 5 --p2 stdin --trace >"$tmp/garbage.jsonl" 2>"$tmp/garbage.err"
status=$?
[ $status = 2 ] || fail "garbage from the bot left status $status"
grep -qF "standard input line 3: 'SIDEWAYS' is not a key of player 2" "$tmp/garbage.err" ||
  fail "the garbage was not named by its line: $(cat "$tmp/garbage.err")"
[ "$(wc -l <"$tmp/garbage.jsonl")" = 2 ] || fail "ticks ran past the garbage"

timeout 120 python3 "$root/tools/bots/gauntlet.py" --sim "$sim" --seeds 1 --ticks 300 --jobs 2 >"$tmp/gauntlet.md" ||
  fail "the gauntlet failed"
for opponent in "nothing held" spinning "restart rush" "random keys" "kick held" striker keeper rusher; do
  [ "$(grep -c "^| $opponent | " "$tmp/gauntlet.md")" = 3 ] || fail "the gauntlet has no rows for $opponent"
done
echo "PASS"
