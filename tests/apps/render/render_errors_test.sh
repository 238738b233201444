#!/usr/bin/env bash
# Usage: render_errors_test.sh GLIMMERLOT-RENDER
set -euo pipefail
render="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
svg() { printf '<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 -50 100 100">%s</svg>' "$2" >"$dir/$1.svg"; }
svg Good '<rect width="20" height="20" fill="red"/>'
svg Refused '<g><a:rect width="5" height="5"/></g>'
svg HugeText '<text font-size="1e7">Hi</text>'
svg Malformed '<rect width="5"'
deep=""; for _ in $(seq 10000); do deep="$deep<g>"; done; for _ in $(seq 10000); do deep="$deep</g>"; done
svg Deep "$deep"
# What librsvg cannot take: font sizes in the millions however the name is
# spelled, a long chain of placed symbols, gigabytes of text or elements.
svg EscapedSize '<text style="font\-size: 1e7px">Hi</text>'
svg HexEscapedSize '<text style="font\2d size: 1e7px">Hi</text>'
svg UpperSize '<text style="FONT-SIZE: 1e7px">Hi</text>'
svg CommentedSize '<text style="font/**/-size: 1e7px">Hi</text>'
svg SheetSize '<style>text { Font-Size: 1e7px }</style><text>Hi</text>'
for i in $(seq 0 3999); do svg "Chain$i" "<g id=\"next\" data-symbol=\"Chain$((i + 1))\"/>"; done
svg Chain4000 '<rect width="5" height="5"/>'
svg LongText "<text font-size=\"10\">$(head -c 1000000 /dev/zero | tr '\0' x)</text>"
svg ManyElements "$(head -c 100001 /dev/zero | sed 's/\x0/<rect\/>/g')"
svg HugeGeometry '<rect x="-1e30" y="-1e30" width="1e31" height="1e31" fill="red"/>'

"$render" --dir "$dir" Good "$dir/good.png" || { echo "FAIL: a good file did not render"; exit 1; }
for bad in Refused HugeText Malformed Deep Missing EscapedSize HexEscapedSize UpperSize \
  CommentedSize SheetSize Chain0 LongText ManyElements; do
  status=0
  timeout 60 "$render" --dir "$dir" "$bad" "$dir/$bad.png" 2>"$dir/err" || status=$?
  [ "$status" -eq 1 ] || { echo "FAIL: $bad ended with $status"; cat "$dir/err"; exit 1; }
  grep -q "$bad" "$dir/err" || { echo "FAIL: the message for $bad does not name it: $(cat "$dir/err")"; exit 1; }
  [ ! -e "$dir/$bad.png" ] || { echo "FAIL: $bad left a picture"; exit 1; }
done
# Geometry far beyond any screen is held in range: a picture or an error, never a crash.
status=0
timeout 60 "$render" --dir "$dir" HugeGeometry "$dir/huge.png" 2>"$dir/err" || status=$?
[ "$status" -le 1 ] || { echo "FAIL: HugeGeometry ended with $status: $(cat "$dir/err")"; exit 1; }
echo "every bad file ended with status 1 and named"
