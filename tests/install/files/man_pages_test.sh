#!/usr/bin/env bash
# Each manual page formats without a warning and names every option its
# program's --help lists, and every command of an indented "a | b ARG" list;
# an example it shows, as a reader would copy it from the rendered page, runs.
# Usage: man_pages_test.sh MAN_DIR PROGRAM...
set -euo pipefail
man_dir=$1
shift
status=0
for program in "$@"; do
  page="$man_dir/$(basename "$program").6"
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || { echo "FAIL: $page: $warnings"; status=1; }
  text=$(groff -man -Tascii -P-cbou "$page" 2>/dev/null)
  options=$("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
  commands=$("$program" --help | grep '^  [a-z]' | tr '|' '\n' | awk '{print $1}' |
    grep -E '^[a-z]+$' | sort -u) || true  # the game lists no commands
  [ -n "$options" ] || { echo "FAIL: $program --help lists no options"; status=1; }
  for o in $options; do
    grep -q -- "$o" <<<"$text" || { echo "FAIL: $page does not name $o"; status=1; }
  done
  for c in $commands; do
    grep -qw -- "$c" <<<"$text" || { echo "FAIL: $page does not name the command $c"; status=1; }
  done
  example=$(awk '/^EXAMPLE/ {on = 1; next} /^[A-Z]/ {on = 0} on && NF' <<<"$text" | sed 's/^ *//')
  if [ -n "$example" ]; then
    out=$(PATH="$(dirname "$program"):$PATH" bash -c "$example" 2>&1) ||
      { echo "FAIL: $page: its example failed: $example: $out"; status=1; }
    grep -q '"state":' <<<"$out" || { echo "FAIL: $page: its example printed no dump: $out"; status=1; }
  fi
done
exit $status
