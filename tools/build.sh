#!/usr/bin/env bash
# Configures and builds one flavour of Gridbrawl: tools/build.sh [release|asan|fuzz]
# Our own flavours treat warnings as errors; GB_JOBS=N limits the parallel compiles.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
jobs=${GB_JOBS:-$(nproc 2>/dev/null || echo 2)}
case "$flavour" in
  release) dir="$root/build"; args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DGB_WERROR=ON) ;;
  asan) dir="$root/build-asan"; args=(-DCMAKE_BUILD_TYPE=Debug -DGB_SANITIZE=ON -DGB_BUILD_BENCH=OFF -DGB_WERROR=ON) ;;
  fuzz) dir="$root/build-fuzz"
        args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DGB_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
              "-DGB_FUZZ_SECONDS=${GB_FUZZ_SECONDS:-}") ;;
  *) echo "usage: tools/build.sh [release|asan|fuzz]" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$dir" "${args[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
