#!/usr/bin/env bash
# The AppStream metainfo passes the validator, names the installed menu entry
# and lists the project's version as its newest release.
# Usage: metainfo_test.sh METAINFO DESKTOP_FILE VERSION
set -euo pipefail
metainfo=$1
desktop=$2
version=$3
appstreamcli validate --no-net --pedantic "$metainfo"
python3 - "$metainfo" "$(basename "$desktop")" "$version" <<'PY'
import sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
launchable = root.findtext("launchable")
assert launchable == sys.argv[2], f"launchable {launchable!r}, menu entry {sys.argv[2]!r}"
releases = [r.get("version") for r in root.iter("release")]
assert releases and releases[0] == sys.argv[3], f"newest release {releases[:1]}, version {sys.argv[3]}"
PY
