#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it from the folder that holds its pictures and sounds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps.sh"
bash "$root/tools/build.sh" release
if [ ! -x "$root/build/gridbrawl" ]; then
  echo "gridbrawl: the build did not produce build/gridbrawl; see the build output above." >&2
  exit 1
fi
cd "$root/assets"
exec "$root/build/gridbrawl" "$@"
