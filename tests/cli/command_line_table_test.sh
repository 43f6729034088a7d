#!/usr/bin/env bash
# Both programs' command lines as a player or a script meets them: each option that conflicts with
# another or needs a value, and an unknown one, ends the program with status 2 and this one line on
# standard error, before any window or run. Usage: command_line_table_test.sh GAME SIM
set -uo pipefail
game=$1
sim=$2
failures=0

# program | arguments | the line on standard error
table=$(cat <<'ROWS'
game|--record a.gbr --replay b.gbr|gridbrawl: --record and --replay cannot go together
game|--computer --join h|gridbrawl: --computer is for a match on this machine: drop --host or --join
game|--computer hard --host|gridbrawl: --computer is for a match on this machine: drop --host or --join
game|--host --join h|gridbrawl: --host and --join cannot go together
game|--record|gridbrawl: option --record needs a file
game|--replay=|gridbrawl: option --replay needs a file
game|--join|gridbrawl: option --join needs HOST or HOST:PORT
game|--host --input-delay|gridbrawl: option --input-delay needs a value
game|--host --input-delay 5|gridbrawl: malformed --input-delay '5' (want ticks from 0 to 4, or auto)
game|--host=0|gridbrawl: malformed --host port '0' (want a port from 1 to 65535)
game|--frobnicate=3|gridbrawl: unknown option '--frobnicate' (see --help)
game|--rec a.gbr|gridbrawl: unknown option '--rec' (see --help)
game|-- --help|gridbrawl: unknown option '--' (see --help)
game|--version=2|gridbrawl: option '--version' takes no value
game|--public Ana|gridbrawl: --public lists a hosted room at a lobby: give --host too
sim|--host --join h:1|gridbrawl-sim: --host and --join cannot go together
sim|--rooms|gridbrawl-sim: --rooms lists a lobby's public rooms: give --lobby, and no --host, --join or --watch
sim|--host --public Ana|gridbrawl-sim: --public lists a room at a lobby: give --host and --lobby too
sim|--p2 computer:easy --join h|gridbrawl-sim: --p1 and --p2 are for a match on this machine: drop --host or --join
sim|--replay r.gbr --seed 3|gridbrawl-sim: --replay takes the seed, the settings, the keys and the length from the replay: drop --seed, --set, --script, --ticks, --p1 and --p2
sim|--host --replay r.gbr|gridbrawl-sim: an online run takes no --replay and no --render
sim|--ticks|gridbrawl-sim: option --ticks needs a value
sim|--record|gridbrawl-sim: option --record needs a file
sim|--join|gridbrawl-sim: option --join needs HOST or HOST:PORT
sim|--host 4000 --input-delay 9|gridbrawl-sim: malformed --input-delay '9' (want ticks from 0 to 4, or auto)
sim|--host 4000 --net-lag 5001|gridbrawl-sim: malformed --net-lag '5001' (want milliseconds from 0 to 5000)
sim|--sync-test 11|gridbrawl-sim: malformed --sync-test '11' (want ticks from 1 to 10)
sim|--bogus 3|gridbrawl-sim: unknown option '--bogus' (see --help)
sim|--tick 3|gridbrawl-sim: unknown option '--tick' (see --help)
sim|--trace=yes|gridbrawl-sim: option '--trace' takes no value
ROWS
)

while IFS='|' read -r program args expected; do
  binary=$game
  [ "$program" = sim ] && binary=$sim
  # shellcheck disable=SC2086 # the arguments are words
  said=$(timeout 10 "$binary" $args 2>&1 >/dev/null </dev/null)
  status=$?
  if [ "$status" != 2 ] || [ "$said" != "$expected" ]; then
    echo "FAIL: $program $args: status $status, said '$said'; expected status 2 and '$expected'" >&2
    failures=$((failures + 1))
  fi
done <<<"$table"

[ "$failures" = 0 ] || exit 1
echo "ok"
