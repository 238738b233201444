#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, when any
# is missing: apt-get as root, sudo otherwise. Safe to run again.
set -euo pipefail

packages=(
  build-essential
  cmake
  pkg-config
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  libsdl2-dev
  libsdl2-image-dev
  librsvg2-dev
  libcairo2-dev
  libpango1.0-dev
  libpugixml-dev
  libsqlite3-dev
  libcurl4-openssl-dev
  nlohmann-json3-dev
  fonts-dejavu-core
  fonts-comfortaa
  xvfb
  xdotool
  x11-apps
  imagemagick
  sox
  python3
  desktop-file-utils
  appstream
  groff-base
  dpkg-dev
  file
  clang
  libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
