#!/usr/bin/env bash
# Fails on every piece of mutable state at namespace scope or in a function static in the layers a
# match is made of: the writable data, bss and thread-local objects of their static libraries, and
# the guard variables function statics bring. Two matches in one process must not share any of it.
#   usage: mutable_state_test.sh LIBRARY...
set -uo pipefail

# Still there today, each to go with the work that removes it; empty this list as that work lands.
# A symbol that is no longer found fails the test too, so the list never outlives its reason.
expected=(
)

# Found: "LIBRARY SYMBOL" for each object symbol in a writable section. Read-only data after
# relocation (.data.rel.ro) is constant; the exception-handling personality pointer, the address
# sanitizer's one-definition markers and <iostream>'s stream initialiser are the tool chain's.
found() {
  local library
  for library in "$@"; do
    timeout 60 objdump -t -C "$library" | awk -v lib="$(basename "$library")" '
      $0 ~ / O \.(data|bss|tdata|tbss)/ && $0 !~ / O \.data\.rel\.ro/ && $0 !~ /DW\.ref\.__gxx_personality_v0|__odr_asan\.|std::__ioinit/ {
        name = $0
        sub(/^.*\t[0-9a-f]+ /, "", name)
        sub(/^\.hidden /, "", name)
        print lib " " name
      }'
  done | sort -u
}

[[ $# -gt 0 ]] || { echo "usage: mutable_state_test.sh LIBRARY..." >&2; exit 2; }
for library in "$@"; do
  [[ -f $library ]] || { echo "no library $library" >&2; exit 2; }
done

# Whether the first argument is one of the others.
one_of() {
  local wanted=$1 item
  shift
  for item in "$@"; do [[ $item == "$wanted" ]] && return 0; done
  return 1
}

status=0
mapfile -t symbols < <(found "$@")
names=()
for library in "$@"; do names+=("$(basename "$library")"); done
for symbol in "${symbols[@]}"; do
  if ! one_of "$symbol" "${expected[@]}"; then
    echo "mutable state that every match in the process would share: $symbol" >&2
    status=1
  fi
done
for allowed in "${expected[@]}"; do
  one_of "${allowed%% *}" "${names[@]}" || continue
  if ! one_of "$allowed" "${symbols[@]}"; then
    echo "gone, so take it off the expected list: $allowed" >&2
    status=1
  fi
done
[[ $status -eq 0 ]] && echo "no unexpected mutable state in $# libraries"
exit $status
