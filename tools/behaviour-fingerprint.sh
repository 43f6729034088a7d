#!/usr/bin/env bash
# Prints one checksum per run of the simulator: traces of long computer matches, a scripted match,
# the pictures of the three views (drawn with the textures in assets/), a recorded replay and that replay played again. Run it with the
# simulator before and after a change that must not change behaviour, and diff the two outputs.
#   usage: tools/behaviour-fingerprint.sh SIM OUTDIR [TICKS]
set -euo pipefail
sim=$(realpath "${1:?usage: behaviour-fingerprint.sh SIM OUTDIR [TICKS]}")
out=$(realpath -m "${2:?usage: behaviour-fingerprint.sh SIM OUTDIR [TICKS]}")
ticks=${3:-60000}
mkdir -p "$out"
here=$(cd "$(dirname "$0")/.." && pwd)

run() {  # name, simulator arguments...
  local name=$1; shift
  # The summary line's wall time and speed differ between any two runs: they are cut off.
  timeout 600 "$sim" "$@" 2>"$out/$name.err" | sed -E 's/, wall time .*$//' >"$out/$name.out"
}

levels=(hard normal easy)
for seed in 1 2 3; do
  run "trace-seed$seed" --seed "$seed" --ticks "$ticks" --trace \
    --p1 "computer:${levels[$((seed - 1))]}" --p2 "computer:${levels[$((seed % 3))]}" &
done
printf '0-400 W D\n300-900 UP LEFT RCTRL\n950 PAUSE\n990 PAUSE\n1200 RESTART\n1300-2000 S A LCTRL\n' \
  >"$out/keys.script"
run scripted --seed 9 --ticks 3000 --trace --script "$out/keys.script" &
(cd "$here/assets" && run render --seed 5 --ticks 700 --p1 computer:hard --p2 computer:easy --render 1,350,699 \
  --out "$out/pictures") &
run record --seed 7 --ticks 5000 --p1 computer:normal --p2 computer:hard --record "$out/match.gbr" &
wait
run replay --replay "$out/match.gbr" --trace
for golden in "$here"/tests/replay/golden/*.gbr; do
  run "golden-$(basename "$golden" .gbr)" --replay "$golden" --trace
done
cd "$out" && sha256sum ./*.out match.gbr pictures/*.png | sort -k2
