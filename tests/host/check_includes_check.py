#!/usr/bin/env python3
"""The include check fails, naming the file and include, on each kind of break; and
passes the tree as it is. Each case plants one include in a copy of the tree."""
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CHECK = ROOT / "scripts" / "check_includes.py"

# (what is planted, file, include, what the check must print)
CASES = [
    ("engine reaches out", "engine/planted.cpp", "base/ids.h", "engine/ includes nothing of the project outside engine/"),
    ("a floor below includes one above", "context/planted.cpp", "input/word_buffer.h",
     "context/ includes only base/"),
    ("plain code includes glue", "panel/planted.cpp", "update/update_win32.h",
     "plain code never includes glue"),
    ("glue includes another module's glue", "panel/planted_win32.cpp", "update/update_win32.h",
     "only shell/ includes another module's glue"),
]


def copy_tree(into):
    shutil.copy(ROOT / "README.md", into / "README.md")
    for folder in ROOT.iterdir():
        if folder.is_dir() and folder.name not in ("build", "tests", ".git"):
            shutil.copytree(folder, into / folder.name, ignore=shutil.ignore_patterns("*.exe", "*.ico"))


def run(root):
    done = subprocess.run([sys.executable, str(CHECK), "--root", str(root)], capture_output=True, text=True)
    return done.returncode, done.stdout


def main():
    failures = 0
    code, out = run(ROOT)
    if code != 0:
        print("the tree itself fails:\n" + out)
        failures += 1
    cases = list(CASES)
    with tempfile.TemporaryDirectory() as temp:
        for name, file, include, expected in cases:
            root = Path(temp) / name.replace(" ", "_")
            root.mkdir()
            copy_tree(root)
            (root / file).write_text(f'#include "{include}"\n', encoding="utf-8")
            code, out = run(root)
            line = f'{file}:1: #include "{include}": {expected}'
            if code == 0 or line not in out:
                print(f"{name}: expected a failure with\n  {line}\ngot (exit {code}):\n{out}")
                failures += 1
        # A cycle that the table itself allows: only the cycle rule can see it.
        root = Path(temp) / "cycle"
        root.mkdir()
        copy_tree(root)
        readme = root / "README.md"
        text = readme.read_text(encoding="utf-8")
        text = text.replace("| base, context |\n", "| base, context, panel |\n", 1)
        readme.write_text(text, encoding="utf-8")
        (root / "settings/planted.cpp").write_text('#include "panel/panel.h"\n', encoding="utf-8")
        (root / "panel/planted.cpp").write_text('#include "settings/settings.h"\n', encoding="utf-8")
        code, out = run(root)
        line = '#include "panel/panel.h": closes the folder cycle'
        if code == 0 or "settings/planted.cpp:1: " + line not in out or "includes: 3 passed, 1 failed" not in out:
            print(f"cycle: expected settings/planted.cpp to close a cycle, got (exit {code}):\n{out}")
            failures += 1
    total = 2 + len(cases)
    print(f"check_includes: {total - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
