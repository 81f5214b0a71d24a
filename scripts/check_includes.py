#!/usr/bin/env python3
"""The include rule of the program's folders (README, "Layout"):

  1. engine/ includes nothing of the project outside engine/.
  2. Plain code (any file not named *_win32.*) never includes a *_win32.h.
  3. A module's glue includes its own folder's headers, plain headers and the shared
     glue headers shell/ids.h, shell/app_win32.h, shell/scoped_win32.h; only shell/
     includes other modules' *_win32.h.

Prints each offending file, line and include, then "includes: N passed, M failed"
counted by rule; exits non-zero when a rule is broken.
    scripts/check_includes.py           check
    scripts/check_includes.py --graph   also print which folder includes which
"""
import re
import sys
from collections import defaultdict
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
# Every top-level folder with sources is checked, except the tests, which reach into
# any layer they test, and the build output.
NOT_CHECKED = {"tests", "build", "cmake", "scripts"}
SHARED_GLUE = {"shell/ids.h", "shell/app_win32.h", "shell/scoped_win32.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def is_glue(path):
    return Path(path).stem.endswith("_win32")


def sources():
    for folder in sorted(p for p in ROOT.iterdir() if p.is_dir()):
        if folder.name in NOT_CHECKED or folder.name.startswith("."):
            continue
        for path in sorted(folder.rglob("*")):
            if path.suffix in (".cpp", ".h"):
                yield path


def includes(path):
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        match = INCLUDE.match(line)
        if match:
            yield number, match.group(1)


def offence(file, include):
    """The rule that file (a path from the root) breaks by including include, or None."""
    folder = file.split("/")[0]
    target = include.split("/")[0] if "/" in include else ""
    if folder == "engine" and target != "engine":
        return 1, "engine/ includes nothing outside engine/"
    if not is_glue(include):
        return None
    if not is_glue(file):
        return 2, "plain code never includes glue"
    if folder != "shell" and target != folder and include not in SHARED_GLUE:
        return 3, "only shell/ includes another module's glue"
    return None


def main():
    broken = set()
    graph = defaultdict(lambda: defaultdict(int))
    files = list(sources())
    if not any(path.parent.name == "engine" for path in files):
        print(f"includes: no sources of engine/ under {ROOT}")
        print("includes: 0 passed, 1 failed")
        return 1
    for path in files:
        file = path.relative_to(ROOT).as_posix()
        for number, include in includes(path):
            target = include.split("/")[0] if "/" in include else ""
            if target and target != file.split("/")[0]:
                graph[file.split("/")[0]][target] += 1
            found = offence(file, include)
            if found:
                rule, reason = found
                broken.add(rule)
                print(f'{file}:{number}: #include "{include}": {reason}')
    if "--graph" in sys.argv[1:]:
        for folder in sorted(graph):
            links = ", ".join(f"{t} ({n})" for t, n in sorted(graph[folder].items()))
            print(f"{folder} -> {links}")
    rules = 3
    print(f"includes: {rules - len(broken)} passed, {len(broken)} failed")
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
