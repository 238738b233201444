#!/usr/bin/env bash
# Installs the Debian packages that are missing, with apt-get as root, sudo
# otherwise. Safe to run again.
# Usage: scripts/deps.sh          what building and playing the game needs
#        scripts/deps.sh test     that, and the tools the tests and CI use
set -euo pipefail

# To build, install, package and play.
packages=(
  build-essential
  cmake
  pkg-config
  libsdl2-dev
  libx11-dev
  librsvg2-dev
  librsvg2-bin
  libcairo2-dev
  libpango1.0-dev
  libpugixml-dev
  zlib1g-dev
  libsqlite3-dev
  libcurl4-openssl-dev
  nlohmann-json3-dev
  fonts-dejavu-core
  fonts-comfortaa
  dpkg-dev
  file
)
# To test: unit tests and benchmarks, a virtual X server and what drives and
# photographs it, the files' validators, the fuzzers' compiler, lintian.
if [ "${1:-}" = test ]; then
  packages+=(
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    xvfb
    xdotool
    x11-apps
    x11-utils
    imagemagick
    sox
    python3
    desktop-file-utils
    appstream
    groff-base
    clang
    clang-format
    libclang-rt-14-dev
    lintian
  )
fi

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
