#!/usr/bin/env bash
# The installed tree: the desktop entry, the AppStream metadata and the icons pass the desktop's own
# validators and name each other, and the launcher in bin starts the installed game.
# Usage: install_test.sh CMAKE BUILD_DIR
set -u -o pipefail
cmake=$1 build=$2
id=io.github.gridbrawl.Gridbrawl

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in desktop-file-validate appstreamcli identify timeout; do
  type -P "$tool" >/dev/null || fail "$tool is not installed (tools/install-deps.sh installs it)"
done
root=$(mktemp -d "${TMPDIR:-/tmp}/gridbrawl-install.XXXXXX")
trap 'rm -rf "$root"' EXIT
prefix=$root/usr
share=$prefix/share
timeout 60 "$cmake" --install "$build" --prefix "$prefix" >"$root/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$root/install.log")"

entry=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml
[ -f "$entry" ] || fail "no desktop entry at $entry"
[ -f "$metainfo" ] || fail "no AppStream metadata at $metainfo"

# desktop-file-validate prints hints and warnings but fails only on errors; the entry has neither.
report=$(timeout 30 desktop-file-validate "$entry" 2>&1)
status=$?
[ "$status" = 0 ] && [ -z "$report" ] || fail "desktop-file-validate (status $status): $report"
report=$(timeout 30 appstreamcli validate --no-net --explain "$metainfo" 2>&1) ||
  fail "appstreamcli validate: $report"
report=$(timeout 30 appstreamcli validate-tree --no-net "$root" 2>&1) ||
  fail "appstreamcli validate-tree: $report"

# The pieces find each other by name.
grep -qx "Icon=$id" "$entry" || fail "the entry does not name the icon $id"
grep -qx "Exec=gridbrawl" "$entry" || fail "the entry does not start gridbrawl"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not launch $id.desktop"

# The theme requires 48 x 48; every size folder holds a picture of its size, with alpha.
icons=$share/icons/hicolor
[ -f "$icons/48x48/apps/$id.png" ] || fail "no 48x48 icon"
[ -f "$icons/scalable/apps/$id.svg" ] || fail "no scalable icon"
for icon in "$icons"/*x*/apps/$id.png; do
  folder=$(basename "$(dirname "$(dirname "$icon")")")
  found=$(timeout 30 identify -format '%wx%h %A' "$icon" 2>&1) || fail "identify $icon: $found"
  [ "$found" = "$folder True" ] || [ "$found" = "$folder Blend" ] ||
    fail "the icon in $folder is $found, expected $folder with alpha"
done
echo "icons: $(cd "$icons" && echo */apps/$id.*)" >&2

# The launcher reaches the installed game, which says plainly that there is no display here.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
  timeout 30 "$prefix/bin/gridbrawl" >"$root/game.out" 2>"$root/game.err" || status=$?
[ "$status" = 1 ] && grep -q "no display" "$root/game.err" ||
  fail "the installed launcher: status $status, standard error: $(cat "$root/game.err")"
echo "PASS: install" >&2
