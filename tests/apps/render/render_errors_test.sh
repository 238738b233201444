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

"$render" --dir "$dir" Good "$dir/good.png" || { echo "FAIL: a good file did not render"; exit 1; }
for bad in Refused HugeText Malformed Deep Missing; do
  status=0
  "$render" --dir "$dir" "$bad" "$dir/$bad.png" 2>"$dir/err" || status=$?
  [ "$status" -eq 1 ] || { echo "FAIL: $bad ended with $status"; cat "$dir/err"; exit 1; }
  grep -q "$bad" "$dir/err" || { echo "FAIL: the message for $bad does not name it: $(cat "$dir/err")"; exit 1; }
  [ ! -e "$dir/$bad.png" ] || { echo "FAIL: $bad left a picture"; exit 1; }
done
echo "every bad file ended with status 1 and named"
