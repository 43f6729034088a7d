#!/usr/bin/env bash
# Online matches of gridbrawl-sim over loopback: clean, and at 60 ms lag with 5 % loss on both sides,
# each side's trace equal to the local run's, and each side's replay playing the match back, the lossy
# match's session log (GRIDBRAWL_LOG) read back; joining where nobody listens, a third player, and
# different match lengths refused with a message. GB_NET_TICKS sets the length of each match (default
# 1600); GB_NET_TABLE=FILE appends the README's rows.
source "$(dirname "$0")/lib.sh"
trap net_cleanup EXIT
: "${GB_SIM:?GB_SIM must name the built simulator}"
TICKS=${GB_NET_TICKS:-1600}

clean_port=$(free_port)
lossy_port=$(free_port)
run_pair clean "$TICKS" "" "" 127.0.0.1 "$clean_port" --record "$NET_TMP/clean.host.gbreplay" -- \
  --record "$NET_TMP/clean.join.gbreplay" >"$NET_TMP/clean.out" 2>&1 &
clean=$!
NET_PIDS+=("$clean")
# Both sides of the lossy match log their session's decisions into one file.
GRIDBRAWL_LOG="$NET_TMP/lossy.log" run_pair lag60-loss5 "$TICKS" "" "" 127.0.0.1 "$lossy_port" --net-lag 60 --net-loss 5 -- \
  --net-lag 60 --net-loss 5 >"$NET_TMP/lossy.out" 2>&1 &
lossy=$!
NET_PIDS+=("$lossy")

# While the clean match runs, a third player is turned away at once.
sleep 3
third=0
timeout -k 2 12 "$GB_SIM" --join "127.0.0.1:$clean_port" --ticks "$TICKS" >"$NET_TMP/third.out" 2>&1 || third=$?
[ "$third" = 1 ] || fail "a third player should be refused with status 1, not $third: $(cat "$NET_TMP/third.out")"
grep -q "a match is already being played there" "$NET_TMP/third.out" || fail "the third player was not told why: $(cat "$NET_TMP/third.out")"
echo "third player: $(cat "$NET_TMP/third.out")"

# Nobody listens on this port: the joiner gives up within 10 s, saying so.
nobody=$(free_port)
start=$(date +%s%N)
status=0
timeout -k 2 20 "$GB_SIM" --join "127.0.0.1:$nobody" --ticks 100 >"$NET_TMP/nobody.out" 2>&1 || status=$?
took=$((($(date +%s%N) - start) / 1000000))
[ "$status" = 1 ] || fail "joining nobody should end with status 1, not $status"
grep -q "Nobody answered at 127.0.0.1:$nobody within 9 s" "$NET_TMP/nobody.out" || fail "no message: $(cat "$NET_TMP/nobody.out")"
[ "$took" -lt 10000 ] || fail "joining nobody took $took ms"
echo "joining nobody: $(cat "$NET_TMP/nobody.out") (after $took ms)"

# Different lengths are refused on both sides, in the same words; the host waits for another player.
port=$(free_port)
"$GB_SIM" --host "$port" --ticks 300 >"$NET_TMP/len.host" 2>&1 &
lenHost=$!
NET_PIDS+=("$lenHost")
sleep 0.5
timeout -k 2 20 "$GB_SIM" --join "127.0.0.1:$port" --ticks 200 >"$NET_TMP/len.join" 2>&1 && fail "a joiner of another length was let in"
sleep 0.5
kill -0 "$lenHost" 2>/dev/null || fail "a host whose joiner has another length stopped: $(cat "$NET_TMP/len.host")"
kill "$lenHost"
words="the host plays 300 ticks and the joiner 200: give both the same --ticks"
grep -q "did not start: $words" "$NET_TMP/len.join" || fail "the joiner was not told: $(cat "$NET_TMP/len.join")"
grep -q "turned a player away: $words; waiting for another" "$NET_TMP/len.host" ||
  fail "the host did not say so: $(cat "$NET_TMP/len.host")"
echo "different lengths: $(cat "$NET_TMP/len.join") / $(cat "$NET_TMP/len.host")"

wait "$clean" || { cat "$NET_TMP/clean.out"; fail "the clean match failed"; }
wait "$lossy" || { cat "$NET_TMP/lossy.out"; fail "the match at 60 ms lag and 5 % loss failed"; }
cat "$NET_TMP/clean.out" "$NET_TMP/lossy.out"
# Whole lines from both sides, every hash the same, and rollbacks at this lag.
log="$NET_TMP/lossy.log"
bad=$(grep -Evc '^[0-9]+ms (host|joiner) (rollback tick=[0-9]+ depth=[0-9]+|wait tick=[0-9]+ for=(input remote_ticks=[0-9]+|clock)|timeout tick=[0-9]+ what=[a-z-]+ after_ms=[0-9]+|hash tick=[0-9]+ own=[0-9a-f]{16} theirs=[0-9a-f]{16} (same|differ))$' "$log")
[ "$bad" = 0 ] || fail "the session log has $bad lines of another shape: $(head -n 3 "$log")"
for side in host joiner; do
  hashes=$(grep -c "^[0-9]*ms $side hash .* same$" "$log")
  [ "$hashes" -ge $((TICKS - 20)) ] || fail "the $side logged $hashes hashes compared for $TICKS ticks"
  grep -q "^[0-9]*ms $side rollback " "$log" || fail "the $side logged no rollback at 60 ms lag"
done
! grep -q " differ$" "$log" || fail "the session log shows hashes that differ"
echo "session log: $(wc -l <"$log") lines, $(grep -c ' rollback ' "$log") rollbacks"
# Each side kept a replay of what it played, and it plays back as the match went.
for side in host join; do
  "$GB_SIM" --replay "$NET_TMP/clean.$side.gbreplay" --trace >"$NET_TMP/clean.$side.replayed.jsonl" ||
    fail "the $side's replay does not play back"
  cmp -s "$NET_TMP/clean.local.jsonl" "$NET_TMP/clean.$side.replayed.jsonl" || fail "the $side's replay plays another match"
done
echo "both sides' replays play the match back"
if [ -n "${GB_NET_TABLE:-}" ]; then
  for name in clean lag60-loss5; do
    summary_row "loopback $name, host" "$NET_TMP/$name.host.err" >>"$GB_NET_TABLE"
    summary_row "loopback $name, joiner" "$NET_TMP/$name.join.err" >>"$GB_NET_TABLE"
  done
fi
echo "PASS: loopback"
