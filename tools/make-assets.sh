#!/usr/bin/env bash
# Regenerates every picture and sound under assets/ from the sources in assets/src.
#
# The outputs are committed, so building and playing the game never runs this. It needs librsvg's
# rsvg-convert, ImageMagick, lame, g++ and the DejaVu fonts, and installs the missing ones with apt-get.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
src="$root/assets/src"
textures="$root/assets/Textures"
sounds="$root/assets/sound"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# ImageMagick's own binary, not whatever wrapper may shadow it on PATH.
magick=/usr/bin/convert

install_missing_tools() {
  local wanted=()
  command -v rsvg-convert >/dev/null || wanted+=(librsvg2-bin)
  [ -x "$magick" ] || wanted+=(imagemagick)
  command -v lame >/dev/null || wanted+=(lame)
  command -v g++ >/dev/null || wanted+=(g++)
  [ -f /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf ] || wanted+=(fonts-dejavu-core)
  if [ ${#wanted[@]} -gt 0 ]; then
    echo "make-assets: installing ${wanted[*]}"
    apt-get install -y --no-install-recommends "${wanted[@]}" ||
      { apt-get update && apt-get install -y --no-install-recommends "${wanted[@]}"; }
  fi
}

# Every texture is stored as 8-bit RGBA without time stamps, so a rerun changes no byte.
store_rgba() {
  "$magick" "$1" -strip -define png:exclude-chunks=date,time -define png:color-type=6 "PNG32:$2"
}

render() {
  local svg="$1" out="$2"
  shift 2
  rsvg-convert "$@" "$svg" -o "$work/render.png"
  store_rgba "$work/render.png" "$out"
}

make_robot() {
  local dir="$src/textures/robot"
  render "$dir/gbRobot.svg" "$textures/gb.png"
  render "$dir/gbRobot.svg" "$textures/gbLeft.png" --stylesheet "$dir/left.css"
  render "$dir/gbRobot.svg" "$textures/gbRight.png" --stylesheet "$dir/right.css"
  render "$dir/gbRobot.svg" "$textures/gbTrashed.png" --stylesheet "$dir/trashed.css"
  # Player 2's robot in its own paint: the same three looks over player2.css, at 48 px a unit (the
  # closest camera shows 40), so the running game keeps 0.7 MB less of them than at 64.
  local size=(-w 272 -h 290) look
  render "$dir/gbRobot.svg" "$textures/gb2.png" --stylesheet "$dir/player2.css" "${size[@]}"
  for look in left right; do
    cat "$dir/$look.css" "$dir/player2.css" > "$work/$look-2.css"
  done
  render "$dir/gbRobot.svg" "$textures/gbLeft2.png" --stylesheet "$work/left-2.css" "${size[@]}"
  render "$dir/gbRobot.svg" "$textures/gbRight2.png" --stylesheet "$work/right-2.css" "${size[@]}"
  render "$dir/gbBumper.svg" "$textures/gbBumper.png"
  render "$dir/gbRadar.svg" "$textures/gbRadar.png"
  render "$src/textures/lights/gbLightB.svg" "$textures/gbLightB.png"
  render "$src/textures/lights/gbLightR.svg" "$textures/gbLightR.png"
}

# The shadow is the plane's own silhouette, black at half strength and slightly soft.
make_bomber() {
  render "$src/textures/bomber/gbBomber.svg" "$textures/gbBomber.png"
  "$magick" "$textures/gbBomber.png" -channel RGB -evaluate set 0 +channel \
    -channel A -evaluate multiply 0.5 -blur 0x2 +channel "$work/shadow.png"
  store_rgba "$work/shadow.png" "$textures/gbBomberShadow.png"
}

# Each banner is the shared template with its own lines of text: line 1 of the .txt says what it is.
make_banners() {
  local dir="$src/textures/banners" name what lines
  for name in gbGoal gbPlayer1 gbPlayer2; do
    what="$(head -n 1 "$dir/$name.txt")"
    lines="$(tail -n +2 "$dir/$name.txt")"
    WHAT="$what" LINES="$lines" awk '{ gsub(/@WHAT@/, ENVIRON["WHAT"]); gsub(/@LINES@/, ENVIRON["LINES"]); print }' \
      "$dir/banner.svg.in" > "$work/$name.svg"
    render "$work/$name.svg" "$textures/$name.png"
  done
}

make_field_and_effects() {
  render "$src/textures/gbField.svg" "$textures/gbField.png"
  render "$src/textures/effects/gbSplat.svg" "$textures/gbSplat.png"
  render "$src/textures/effects/gbFlash.svg" "$textures/gbFlash.png"
  render "$src/textures/effects/transparent.svg" "$textures/transparent.png"
}

# The logo is shown as a 24-bit bitmap; the icons keep their alpha.
make_logo_and_icons() {
  rsvg-convert "$src/ui/logo.svg" -o "$work/logo.png"
  "$magick" "$work/logo.png" -background '#07112a' -flatten -alpha off -strip \
    -define png:exclude-chunks=date,time -define png:color-type=2 "PNG24:$root/assets/logo.png"
  local size
  for size in 16 22 24 32 48 64 128 256; do
    render "$src/ui/icon.svg" "$root/assets/icon-$size.png" -w "$size" -h "$size"
  done
}

make_sounds() {
  g++ -std=c++20 -O2 -Wall -Wextra -Werror -o "$work/synth" "$src/sound/synth.cpp"
  "$work/synth" "$work"
  cp "$work/good.wav" "$work/bad.wav" "$work/bomb.wav" "$sounds/"
  # lame's gapless header lets the decoder drop its padding, so the loop keeps its exact length.
  lame --quiet --cbr -b 160 -q 2 --noreplaygain "$work/back.wav" "$sounds/back.mp3"
}

install_missing_tools
mkdir -p "$textures" "$sounds"
make_field_and_effects
make_robot
make_bomber
make_banners
make_logo_and_icons
make_sounds
echo "make-assets: done"
