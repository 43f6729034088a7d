#!/usr/bin/env bash
# tools/sound-fail-table.sh against the boxes a whole match may show: without an output one box in all,
# a sample that fails its load, its play's two reports and nothing more.
# Usage: sound_fail_table_test.sh SIMULATOR (run from the assets folder).
set -u -o pipefail
sim=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
expected='| --sound-fail | boxes | at ticks | matches won in the run |
|---|---|---|---|
| none | 0 | - | 3 |
| init | 1 | 0 | 3 |
| good | 3 | 0, 89 | 3 |
| bad | 3 | 0, 33 | 3 |
| bomb | 3 | 0, 2285 | 3 |
| back | 3 | 0 | 3 |'
table=$(timeout 600 bash "$root/tools/sound-fail-table.sh" "$sim")
status=$?
[ "$status" = 0 ] || { echo "FAIL: the table script ended with status $status" >&2; exit 1; }
if [ "$table" != "$expected" ]; then
  echo "FAIL: the table differs from the boxes a match may show" >&2
  diff <(echo "$expected") <(echo "$table") >&2
  exit 1
fi
echo "$table"
