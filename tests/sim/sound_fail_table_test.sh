#!/usr/bin/env bash
# tools/sound-fail-table.sh against the boxes a whole match may show: without an output one box in all,
# a sample that fails its load, its play's two reports and nothing more.
# Usage: sound_fail_table_test.sh SIMULATOR (run from the assets folder).
set -u -o pipefail
sim=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
# The boxes of each case, and where the start-up's come; the ticks of the later ones follow the
# computer's play, which is free to change.
expected='none 0 -
init 1 0
good 3 0,
bad 3 0,
bomb 3 0,
back 3 0'
table=$(timeout 600 bash "$root/tools/sound-fail-table.sh" "$sim")
status=$?
[ "$status" = 0 ] || { echo "FAIL: the table script ended with status $status" >&2; exit 1; }
# "| good | 3 | 0, 89 | 3 |" -> "good 3 0,": the case, its boxes and the first tick they come at.
found=$(tail -n +3 <<<"$table" | awk -F' *[|] *' '{ split($4, at, " "); print $2, $3, at[1] }')
if [ "$found" != "$expected" ]; then
  echo "FAIL: the table differs from the boxes a match may show" >&2
  diff <(echo "$expected") <(echo "$found") >&2
  echo "$table" >&2
  exit 1
fi
wins=$(tail -n +3 <<<"$table" | awk -F' *[|] *' '$5 < 1 { print $2 }')
[ -z "$wins" ] || { echo "FAIL: no match was won in the run of: $wins" >&2; echo "$table" >&2; exit 1; }
echo "$table"
