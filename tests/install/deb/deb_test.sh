#!/usr/bin/env bash
# The Debian package: built by CPack from this build tree, it holds the
# player's programs and data under /usr and not the art tools, depends on
# the libraries its programs link and the fonts the art names, resolves
# against this system's packages, and its runner plays from the unpacked tree.
# Usage: deb_test.sh CPACK BUILD_DIR BINDIR
set -euo pipefail
cpack=$1
build=$2
bindir=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
debs=("$work"/glimmerlot_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single package: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

[ "$(dpkg-deb -f "$deb" Package)" = glimmerlot ] || fail "not named glimmerlot"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "not in section games"
depends=$(dpkg-deb -f "$deb" Depends)
for p in libsdl2-2.0-0 librsvg2-2 libcairo2 libpango-1.0-0 libsqlite3-0 libcurl4 libc6 fonts-comfortaa; do
  grep -qE "(^|, )$p( |,|$)" <<<"$depends" || fail "Depends lacks $p: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in "./usr/$bindir/glimmerlot" "./usr/$bindir/glimmerlot-script" \
         ./usr/share/doc/glimmerlot/copyright ./usr/share/doc/glimmerlot/changelog.gz \
         ./usr/share/icons/hicolor/16x16/apps/org.glimmerlot.glimmerlot.png \
         ./usr/share/icons/hicolor/256x256/apps/org.glimmerlot.glimmerlot.png \
         ./usr/share/applications/org.glimmerlot.glimmerlot.desktop \
         ./usr/share/icons/hicolor/scalable/apps/org.glimmerlot.glimmerlot.svg \
         ./usr/share/metainfo/org.glimmerlot.glimmerlot.metainfo.xml \
         ./usr/share/man/man6/glimmerlot.6.gz \
         ./usr/share/glimmerlot/symbols/introScreen.svg \
         ./usr/share/glimmerlot/levels/backgroundimg5.svg \
         ./usr/share/glimmerlot/sounds/RightTouch.wav; do
  grep -qxF "$f" <<<"$contents" || fail "the package lacks $f"
done
! grep -qE 'glimmerlot-(render|levelcheck)|levelgen|CMakeFiles' <<<"$contents" ||
  fail "the package holds build or tool files: $(grep -E 'render|levelcheck|levelgen|CMakeFiles' <<<"$contents")"

# Debian's own checks find no error or warning (the dev build is not
# optimised, so its missing fortify and bindnow flags are only information).
if command -v lintian >/dev/null; then
  # lintian leaves a file of its own in the temporary directory: it gets ours.
  TMPDIR="$work" lintian --pedantic --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(cat "$work/lintian.log")"
fi

# apt would install it here: every dependency is known to this system.
sim=$(apt-get install -s "$deb" 2>&1) || fail "apt-get refuses it: $sim"
grep -q '^Inst glimmerlot ' <<<"$sim" || fail "apt-get would not install it: $sim"

# Unpacked anywhere, the stripped runner finds its data beside it and plays.
dpkg-deb -x "$deb" "$work/root"
out=$(printf 'wait 5000\ntap start_btn\nwait 2000\ndump\n' |
  env -u GLIMMERLOT_ART_PATH "$work/root/usr/$bindir/glimmerlot-script" -) ||
  fail "the packaged runner failed: $out"
grep -q '"state":"CHAPTERSELECT_SCREEN"' <<<"$out" || fail "the packaged runner did not play: $out"
# The changelog's newest entry is this version.
changelog=$(zcat "$work/root/usr/share/doc/glimmerlot/changelog.gz" | head -n1)
version=$(dpkg-deb -f "$deb" Version)
[ "$changelog" = "glimmerlot ($version) unstable; urgency=medium" ] ||
  fail "the changelog begins '$changelog', the package is $version"
echo "package passed: Depends: $depends"
