#!/usr/bin/env bash
# Every computer level against every outside opponent in tools/bots/, as player 1 and as player 2,
# over fixed seeds; prints Markdown tables of goals, wins, stalls and own goals.
#   tools/computer-gauntlet.sh [--sim SIM] [--seeds N] [--ticks N] [--jobs N]
# The defaults (8 seeds x 100,000 ticks, 4 runs at once) take some twenty minutes here; --seeds 2
# --ticks 20000 gives a quick look; --levels hard,normal and --opponents rusher,striker pick a few.
set -euo pipefail
exec python3 "$(cd "$(dirname "$0")" && pwd)/bots/gauntlet.py" "$@"
