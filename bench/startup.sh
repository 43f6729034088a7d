#!/usr/bin/env bash
# Start-up to the first drawn frame under Xvfb: starts the game RUNS times (default 5) in its
# tick-timing mode and prints each time and the median. Usage: bench/startup.sh [BUILD_DIR] [RUNS]
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
export E2E_GAME=$build/gridbrawl
runs=${2:-5}
cd "$root/assets"
source "$root/tests/e2e/lib.sh"
e2e_begin startup
start_xvfb
times=()
for ((i = 0; i < runs; i++)); do
  line=$(GRIDBRAWL_TICK_TIMING=2 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout 30 "$E2E_GAME" 2>/dev/null |
    grep '^tick timing:') || fail "run $i printed no timing line"
  ms=$(sed -n 's/.*first frame \([0-9]*\) ms.*/\1/p' <<<"$line")
  times+=("$ms")
  echo "run $i: first frame $ms ms after start"
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
echo "start-up to first frame: median $median ms over $runs runs (limit 500 ms)"
e2e_pass
