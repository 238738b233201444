#!/usr/bin/env bash
# The README's install lines, run as written on this machine: scripts/run.sh
# builds build/release (the game is started with --version, so no display is
# needed), then every line of the README's "Installing" block runs in order.
# The copies they installed must play from anywhere, the package must purge
# leaving none of its files, and the files of `cmake --install` are removed
# again afterwards. It changes the machine (/usr/local, the package
# database): meant for CI, as root, or a throwaway machine.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "FAIL: $*" >&2; exit 1; }

# The README's lines, from its "Installing" section's first sh block.
mapfile -t lines < <(awk '/^## Installing/ {s = 1} s && /^```sh/ {b = 1; next} b && /^```/ {exit} b' README.md)
[ ${#lines[@]} -ge 3 ] || fail "no install lines found in README.md"
grep -q '^scripts/run.sh ' README.md || fail "the README no longer starts with scripts/run.sh"

scratch=$(mktemp -d)
cleanup() {
  # What `cmake --install` put in place goes again, and so does the package.
  if [ -f build/release/install_manifest.txt ]; then
    while read -r f; do ${as_root[@]+"${as_root[@]}"} rm -f "$f"; done <build/release/install_manifest.txt
  fi
  if dpkg-query -W glimmerlot >/dev/null 2>&1; then
    ${as_root[@]+"${as_root[@]}"} apt-get purge -y -qq glimmerlot >/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
# The lines say sudo; as root without sudo, the command runs as it is.
if [ "$(id -u)" -eq 0 ] && ! command -v sudo >/dev/null; then
  mkdir -p "$scratch/bin"
  printf '#!/bin/sh\nexec "$@"\n' >"$scratch/bin/sudo"
  chmod +x "$scratch/bin/sudo"
  PATH="$scratch/bin:$PATH"
fi
# apt asks before it installs dependencies; CI has no one to answer.
printf 'APT::Get::Assume-Yes "true";\n' >"$scratch/apt.conf"
export APT_CONFIG="$scratch/apt.conf" DEBIAN_FRONTEND=noninteractive

./scripts/deps.sh test  # lintian, for the README's check
# lintian leaves a file of its own in the temporary directory: it gets ours.
mkdir "$scratch/tmp"
export TMPDIR="$scratch/tmp"
version=$(scripts/run.sh --version | tail -n1)
echo "built: $version"
for line in "${lines[@]}"; do
  command=${line%%#*}
  [ -n "${command// /}" ] || continue
  echo "+ $command"
  bash -euo pipefail -c "$command" || fail "the README's line failed: $command"
done

# A short play: the intro's start button leads to the chapter screen.
play() {
  (cd / && printf 'wait 5000\ntap start_btn\nwait 2000\ndump\n' | env -u GLIMMERLOT_ART_PATH "$@" -) |
    grep -q '"state":"CHAPTERSELECT_SCREEN"'
}
play /usr/local/games/glimmerlot-script || fail "the copy in /usr/local does not play"
[ "$(/usr/games/glimmerlot --version)" = "$version" ] || fail "the packaged game is not $version"
play /usr/games/glimmerlot-script || fail "the packaged runner does not play"
man -w glimmerlot-script >/dev/null || fail "man does not find glimmerlot-script(6)"

# Purged, the package leaves none of its files behind.
files=$(dpkg-query -L glimmerlot | while read -r f; do [ -f "$f" ] && echo "$f"; done)
${as_root[@]+"${as_root[@]}"} apt-get purge -y -qq glimmerlot >/dev/null
! dpkg-query -W glimmerlot >/dev/null 2>&1 || [ "$(dpkg-query -W -f='${Status}' glimmerlot)" = "unknown ok not-installed" ] ||
  fail "glimmerlot is still known to dpkg: $(dpkg-query -W -f='${Status}' glimmerlot)"
for f in $files; do [ ! -e "$f" ] || fail "the purge left $f"; done
echo "install lines passed: $(wc -w <<<"$files") packaged files installed and purged"
