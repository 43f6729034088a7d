#!/usr/bin/env bash
# How many message boxes a match shows when its sound fails: one simulator run for each way --sound-fail
# breaks the sound (and one where nothing fails), the computer driving both robots. Prints a Markdown
# table of the boxes and the ticks they appear at (tick 0 holds those of the start-up too).
#   tools/sound-fail-table.sh [SIM] [SEED] [TICKS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sim=${1:-$root/build/gridbrawl-sim}
seed=${2:-3}
ticks=${3:-20000}
[ -x "$sim" ] || { echo "no simulator at $sim (build it with tools/build.sh)" >&2; exit 2; }

# One run's row: "CASE | BOXES | TICKS | WINS".
row() {
  local fail=()
  [ "$1" = none ] || fail=(--sound-fail "$1")
  "$sim" --seed "$seed" --ticks "$ticks" --p1 computer:hard --p2 computer:easy "${fail[@]}" --trace --summary |
    awk -v name="$1" '
      /^\{"tick":/ && /"messages":\[\{/ {
        boxes += gsub(/\{"caption"/, "&")
        match($0, /"tick":[0-9]+/)
        at = at sep substr($0, RSTART + 7, RLENGTH - 7)
        sep = ", "
      }
      /^\{"ticks":/ { match($0, /"wins": \[[0-9]+, [0-9]+\]/); split(substr($0, RSTART + 9, RLENGTH - 10), w, ", "); wins = w[1] + w[2] }
      END { printf "| %s | %d | %s | %d |\n", name, boxes, (at == "" ? "-" : at), wins }'
}

echo "| --sound-fail | boxes | at ticks | matches won in the run |"
echo "|---|---|---|---|"
for what in none init good bad bomb back; do row "$what"; done
