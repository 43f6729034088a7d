#!/usr/bin/env bash
# Installs what is missing, builds the plain, sanitizer and fuzz flavours and runs every test in each.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${GB_JOBS:-$(nproc 2>/dev/null || echo 2)}

bash "$root/tools/install-deps.sh"
bash "$root/tools/build.sh" release
bash "$root/tools/build.sh" asan
bash "$root/tools/build.sh" fuzz

status=0
echo "== tests (release build)"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs" || status=1
echo "== tests (AddressSanitizer + UndefinedBehaviorSanitizer build)"
# tools/lsan.supp holds the system libraries' own leaks (libdbus's); every other leak fails a test.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$root/tools/lsan.supp" ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" || status=1
echo "== fuzz targets (libFuzzer: a fixed short run from a fixed seed; GB_FUZZ_SECONDS=N for timed runs)"
ctest --test-dir "$root/build-fuzz" --output-on-failure -j "$jobs" || status=1
exit $status
