#!/usr/bin/env bash
# Strangers at a waiting gridbrawl-sim host, over loopback: a greeting of another version and of another
# protocol get the whole refusal; a connection that says nothing is let go within about 2 s; a flood of
# connections from one address (127.0.0.2) is cut to a few; meanwhile the real joiner plays the match, and
# both traces equal the local run's. Then a partner that repeats one packet for ever is given up as lost.
source "$(dirname "$0")/lib.sh"
trap net_cleanup EXIT
: "${GB_SIM:?GB_SIM must name the built simulator}"
: "${GB_HOSTILE:?GB_HOSTILE must name the built hostile client}"

# hostile NAME MODE PORT [FROM]: runs the hostile client, bounded; fails unless it found the host sound.
hostile() {
  local name=$1 mode=$2 port=$3 from=${4:-}
  # shellcheck disable=SC2086
  timeout -k 2 45 "$GB_HOSTILE" "$mode" "127.0.0.1:$port" $from >"$NET_TMP/$name.out" 2>&1 ||
    fail "$name: $(cat "$NET_TMP/$name.out")"
  echo "$name: $(cat "$NET_TMP/$name.out")"
}

port=$(free_port)
run_pair strangers 800 "" "" 127.0.0.1 "$port" >"$NET_TMP/pair.out" 2>&1 &
pair=$!
NET_PIDS+=("$pair")
# run_pair starts the host, then the joiner 0.5 s later: the strangers come as soon as the host listens.
waited=0
until ss -Huln "sport = :$port" | grep -q . || [ $waited -ge 200 ]; do sleep 0.05; waited=$((waited + 1)); done
hostile silent silent "$port" &
silent=$!
hostile flood flood "$port" 127.0.0.2 &
flood=$!
hostile version version "$port" 127.0.0.3
grep -q "refused: the host has Gridbrawl .* and the joiner Gridbrawl .*-other (replay format [0-9]*): both need the same to play online$" \
  "$NET_TMP/version.out" || fail "the refusal was not whole: $(cat "$NET_TMP/version.out")"
hostile protocol protocol "$port" 127.0.0.4
grep -q "refused: the other game speaks online protocol [0-9]* and this one protocol [0-9]*$" "$NET_TMP/protocol.out" ||
  fail "the protocol's refusal was not whole: $(cat "$NET_TMP/protocol.out")"
wait "$silent" || fail "the silent stranger was kept"
wait "$flood" || fail "the flood from one address was let in"
wait "$pair" || { cat "$NET_TMP/pair.out"; fail "the match beside the strangers failed"; }
cat "$NET_TMP/pair.out"
grep -q "turned a player away: the host has" "$NET_TMP/strangers.host.err" ||
  fail "the host did not say it turned the stranger away: $(cat "$NET_TMP/strangers.host.err")"

# With no joiner to take the place: the silent stranger is let go after 2 s, and of the flood only the
# few the limit lets through wait that long. Then a partner whose packets never move the match on is
# given up after 30 s, as one gone silent.
port=$(free_port)
timeout -k 2 90 "$GB_SIM" --host "$port" --ticks 4000 >"$NET_TMP/repeat.host" 2>&1 &
host=$!
NET_PIDS+=("$host")
sleep 0.3
hostile flood-alone flood "$port" 127.0.0.2 &
flood=$!
hostile silent-alone silent "$port"
took=$(sed -n 's/^let go after \([0-9]*\) ms$/\1/p' "$NET_TMP/silent-alone.out")
[ -n "$took" ] && [ "$took" -ge 1900 ] && [ "$took" -le 3000 ] || fail "the silent stranger was let go after ${took:-?} ms"
wait "$flood" || fail "the flood from one address was let in"
grep -q "^[1-4] of 12 connections stayed" "$NET_TMP/flood-alone.out" || fail "the flood: $(cat "$NET_TMP/flood-alone.out")"
hostile repeat repeat "$port"
status=0
wait "$host" || status=$?
[ "$status" = 1 ] || fail "the host ended with status $status: $(cat "$NET_TMP/repeat.host")"
grep -q "The connection to the other player was lost" "$NET_TMP/repeat.host" ||
  fail "the host did not give the partner up as lost: $(cat "$NET_TMP/repeat.host")"
echo "repeating partner: $(tail -n 1 "$NET_TMP/repeat.host")"
echo "PASS: hostile clients"
