#!/usr/bin/env bash
# The menu icon as pictures: one at each size a desktop asks for, exactly
# that size, with clear corners, the purple tile, and the red ring of the
# difference still there at 16 pixels (it must not melt into the tile).
# Usage: icons_test.sh ICON_DIR APP_ID
set -euo pipefail
dir=$1
id=$2
status=0
for size in 16 24 32 48 64 128 256; do
  png="$dir/${size}x${size}/$id.png"
  [ -s "$png" ] || { echo "FAIL: no $png"; status=1; continue; }
  got=$(identify -format '%wx%h' "$png")
  [ "$got" = "${size}x${size}" ] || { echo "FAIL: $png is $got"; status=1; continue; }
  # Pixel counts by kind, from ImageMagick's text dump ("x,y: (r,g,b,a) ...").
  read -r clear purple red < <(convert "$png" -depth 8 txt:- | python3 -c '
import re, sys
clear = purple = red = 0
for line in sys.stdin:
    m = re.search(r"\((\d+),(\d+),(\d+),(\d+)\)", line)
    if not m:
        continue
    r, g, b, a = map(int, m.groups())
    if a < 16:
        clear += 1
    elif a > 200 and b > g + 40 and r < 160:
        purple += 1
    elif a > 200 and r > 200 and g < 110 and b < 110:
        red += 1
print(clear, purple, red)')
  corner=$(convert "$png" -depth 8 -format '%[fx:int(255*p{0,0}.a)]' info:)
  [ "$corner" -lt 16 ] || { echo "FAIL: $png has an opaque corner"; status=1; }
  [ "$purple" -ge $((size * size / 4)) ] || { echo "FAIL: $png shows little of the tile ($purple)"; status=1; }
  # The ring is a few pixels of red at any size; at 16 px that means at least 6.
  [ "$red" -ge $(( size < 32 ? 6 : size / 4 )) ] ||
    { echo "FAIL: $png: the ringed difference is lost ($red red pixels)"; status=1; }
  echo "$size px: $clear clear, $purple tile, $red ring"
done
exit $status
