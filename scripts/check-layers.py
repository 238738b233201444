#!/usr/bin/env python3
"""The folders of game/ are layers: a file includes only its own folder and
the folders beneath it, so no two folders include each other, directly or
round a circle. Prints every include that runs the wrong way and exits 1 if
there is one."""
import pathlib
import re
import sys

# Bottom to top; folders on one row are beside each other and include neither.
LAYERS = [
    ["rules"],
    ["config"],
    ["state"],
    ["assets", "services"],
    ["screens"],
    ["play"],
    ["flow"],
    ["app"],
]
LEVEL = {folder: i for i, row in enumerate(LAYERS) for folder in row}
INCLUDE = re.compile(r'^\s*#\s*include\s+"game/([a-z]+)/[^"]+"', re.M)


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".") / "game"
    wrong = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.relative_to(root).parts[0]
        if folder not in LEVEL:
            wrong.append(f"{path}: folder '{folder}' is in no layer")
            continue
        for included in INCLUDE.findall(path.read_text()):
            if included == folder:
                continue
            if included not in LEVEL:
                wrong.append(f"{path}: includes game/{included}, which is in no layer")
            elif LEVEL[included] >= LEVEL[folder]:
                wrong.append(f"{path}: {folder} includes {included}, which is not beneath it")
    for line in wrong:
        print(line)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
