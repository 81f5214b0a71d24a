#!/usr/bin/env python3
"""The include rules of the program's folders, as the README's "Layout" section states
them. The table of folders there, with its "may include" column, is the one place
where each folder's allowed direction is written; this check reads it.

  1. A folder includes only the folders its row names (engine/ and base/: none).
  2. Plain code (any file not named *_win32.*) never includes a *_win32.h.
  3. A module's glue includes other modules' glue only from base/; shell/ alone
     includes any module's glue.
  4. The folder graph (which folder includes which) has no cycle.

Prints each offending file, line and include, then "includes: N passed, M failed"
counted by rule; exits non-zero when a rule is broken.
    scripts/check_includes.py                check this tree
    scripts/check_includes.py --graph        also print which folder includes which
    scripts/check_includes.py --root DIR     check another tree (the check's own test)
"""
import re
import sys
from collections import defaultdict
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# A row of the README's folder table: | `name/` | what it holds | may include |
ROW = re.compile(r"^\|\s*`?([a-z]+)/`?\s*\|[^|]*\|([^|]*)\|\s*$")
GROUND = "base"
TOP = "shell"
RULES = 4


def is_glue(path):
    return Path(path).stem.endswith("_win32")


def layer_table(root):
    """{folder: set of folders it may include} from the README's Layout table."""
    table = {}
    in_layout = False
    for line in (root / "README.md").read_text(encoding="utf-8").splitlines():
        if line.startswith("## "):
            in_layout = line.strip() == "## Layout"
            continue
        match = ROW.match(line) if in_layout else None
        if match:
            allowed = match.group(2).strip()
            names = set() if allowed in ("nothing", "—", "-") else {
                name.strip().strip("`").rstrip("/") for name in allowed.split(",")}
            table[match.group(1)] = names
    return table


def sources(root, folders):
    for name in sorted(folders):
        folder = root / name
        if not folder.is_dir():
            continue
        for path in sorted(folder.rglob("*")):
            if path.suffix in (".cpp", ".h"):
                yield path


def includes(path):
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        match = INCLUDE.match(line)
        if match:
            yield number, match.group(1)


def offence(table, file, include):
    """The rule that file (a path from the root) breaks by including include, or None."""
    folder = file.split("/")[0]
    target = include.split("/")[0] if "/" in include else ""
    if target in table and target != folder and target not in table[folder]:
        if not table[folder]:
            return 1, f"{folder}/ includes nothing of the project outside {folder}/"
        allowed = ", ".join(f"{name}/" for name in sorted(table[folder]))
        return 1, f"{folder}/ includes only {allowed}"
    if not is_glue(include):
        return None
    if not is_glue(file):
        return 2, "plain code never includes glue"
    if folder != TOP and target not in (folder, GROUND):
        return 3, f"only {TOP}/ includes another module's glue"
    return None


def find_cycle(graph):
    """One cycle of the folder graph as a list of folders [a, b, ..., a], or None."""
    state = {}

    def visit(node, path):
        state[node] = "open"
        path.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return path[path.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt, path)
                if found:
                    return found
        path.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node, [])
            if found:
                return found
    return None


def main(argv):
    root = Path(__file__).resolve().parent.parent
    if "--root" in argv:
        root = Path(argv[argv.index("--root") + 1]).resolve()
    table = layer_table(root)
    if GROUND not in table or "engine" not in table or TOP not in table:
        print(f"includes: no folder table with base/, engine/ and shell/ in {root}/README.md (## Layout)")
        print("includes: 0 passed, 1 failed")
        return 1
    broken = set()
    # folder -> target -> the first (file, line, include) that makes the link
    graph = defaultdict(dict)
    counts = defaultdict(lambda: defaultdict(int))
    for path in sources(root, table):
        file = path.relative_to(root).as_posix()
        folder = file.split("/")[0]
        for number, include in includes(path):
            target = include.split("/")[0] if "/" in include else ""
            if target in table and target != folder:
                graph[folder].setdefault(target, (file, number, include))
                counts[folder][target] += 1
            found = offence(table, file, include)
            if found:
                rule, reason = found
                broken.add(rule)
                print(f'{file}:{number}: #include "{include}": {reason}')
    cycle = find_cycle(graph)
    if cycle:
        broken.add(4)
        # The table lists the floors from the ground up: the link of the cycle that runs
        # from a lower row to a higher one is the include that goes the wrong way.
        order = list(table)
        edges = list(zip(cycle, cycle[1:]))
        upward = [(a, b) for a, b in edges if order.index(a) < order.index(b)] or edges[-1:]
        file, number, include = graph[upward[0][0]][upward[0][1]]
        print(f'{file}:{number}: #include "{include}": closes the folder cycle {" -> ".join(cycle)}')
    if "--graph" in argv:
        for folder in sorted(table):
            links = ", ".join(f"{t} ({n})" for t, n in sorted(counts[folder].items()))
            print(f"{folder} -> {links or 'nothing'}")
        print(f"folder cycles: {1 if cycle else 0}")
    print(f"includes: {RULES - len(broken)} passed, {len(broken)} failed")
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
