#!/usr/bin/env bash
# Installs the Debian packages Gridbrawl needs to build, run and test, but only those missing.
# Quick and silent when everything is already there.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev fonts-dejavu-core fonts-dejavu-extra libx11-dev
  libpng-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick xfonts-base jwm
  clang libclang-rt-14-dev
  desktop-file-utils appstream
  libenet-dev iproute2 iputils-ping nftables vde2
  coturn libnice-dev
  libsodium-dev libssl-dev
  libhiredis-dev redis-server
  python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "error: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

# Debian starts coturn as a service on install; the tests start their own inside network namespaces,
# and a relay open to the world is for its operator to choose (see "Running a lobby").
if [[ " ${missing[*]} " == *" coturn "* ]] && [ -d /run/systemd/system ]; then
  "${as_root[@]}" systemctl disable --now coturn >/dev/null 2>&1 || true
fi
# Likewise redis-server: the tests start their own on a free loopback port.
if [[ " ${missing[*]} " == *" redis-server "* ]] && [ -d /run/systemd/system ]; then
  "${as_root[@]}" systemctl disable --now redis-server >/dev/null 2>&1 || true
fi
