#!/usr/bin/env bash
# The computer's levels against each other in the simulator: every level as player 1 against every
# level as player 2, over seeded runs in which the match restarts after each win. Prints a Markdown
# table of the matches won and the goals scored, player 1's first.
#   tools/computer-levels.sh [SIM] [TICKS_PER_RUN] [RUNS] [JOBS]
# JOBS runs play at once (default 1); the table is the same whatever their number.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sim=${1:-$root/build/gridbrawl-sim}
ticks=${2:-400000}
runs=${3:-5}
jobs=${4:-1}
levels=(easy normal hard)
[ -x "$sim" ] || { echo "no simulator at $sim (build it with tools/build.sh)" >&2; exit 2; }

# Sums the wins and goals of RUNS seeded runs: "wins1 wins2 goals1 goals2".
pairing() {
  seq 1 "$runs" |
    xargs -P "$jobs" -I SEED "$sim" --seed SEED --ticks "$ticks" --p1 "computer:$1" --p2 "computer:$2" --summary |
    tr -d '{}[]",:' | awk '{ w1 += $7; w2 += $8; g1 += $4; g2 += $5 } END { print w1, w2, g1, g2 }'
}

echo "| player 1 \\ player 2 | $(printf "%s | " "${levels[@]}" | sed "s/ $//")"
echo "|---|---|---|---|"
for p1 in "${levels[@]}"; do
  row="| $p1 |"
  for p2 in "${levels[@]}"; do
    read -r w1 w2 g1 g2 <<<"$(pairing "$p1" "$p2")"
    share=$(awk -v a="$w1" -v b="$w2" 'BEGIN { printf "%.0f", (a + b > 0) ? 100 * a / (a + b) : 0 }')
    row="$row wins $w1 : $w2 ($share %), goals $g1 : $g2 |"
  done
  echo "$row"
done
