#!/usr/bin/env python3
"""What each typing option does to English: the words of Debian's wamerican (a-z, 2 to
12 letters) and of tests/data/gamer-words.txt, each typed into an empty field and ended
by a Space through zumira-compose --type, with and without the option.

For each option it prints how many words the option makes compose (what the field shows
before the word-end rule differs from the same keys without the option, and from the
keys), how many of those the word-end rule gives back, and the words that stay composed.

    scripts/measure_options.py build/host/tools/zumira-compose [--list N]
"""
import argparse
import subprocess
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ENGLISH = Path("/usr/share/dict/american-english")
OPTIONS = [("free_marks", ["--free-marks"]), ("quick_consonants", ["--quick-consonants"]),
           ("free_marks and quick_consonants", ["--free-marks", "--quick-consonants"])]


def typed(compose, words, *flags):
    text = "".join(word + " \n" for word in words)
    out = subprocess.run([compose, "--type", *flags], input=text.encode("utf-8"), stdout=subprocess.PIPE,
                         check=True).stdout.decode("utf-8").split("\n")[:-1]
    assert len(out) == len(words), "zumira-compose gave %d lines for %d" % (len(out), len(words))
    return [line[:-1] if line.endswith(" ") else line for line in out]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("compose")
    parser.add_argument("--list", type=int, default=400, help="at most this many words listed per line")
    args = parser.parse_args()
    english = sorted({w for w in ENGLISH.read_text(encoding="utf-8").split()
                      if 2 <= len(w) <= 12 and w.isascii() and w.isalpha() and w.islower()})
    gamer = [line.strip() for line in (ROOT / "tests" / "data" / "gamer-words.txt").read_text(encoding="utf-8")
             .splitlines() if line.strip() and not line.startswith("#")]
    for list_name, words in (("wamerican", english), ("players' words", gamer)):
        shown_before = typed(args.compose, words, "--no-restore")
        for name, flags in OPTIONS:
            shown = typed(args.compose, words, "--no-restore", *flags)
            ended = typed(args.compose, words, *flags)
            composed = [(w, s, e) for w, b, s, e in zip(words, shown_before, shown, ended) if s != b and s != w]
            stay = [(w, e) for w, s, e in composed if e != w]
            print("%s, %s: %d of %d words compose; the word-end rule gives back %d, %d stay composed"
                  % (list_name, name, len(composed), len(words), len(composed) - len(stay), len(stay)))
            if stay:
                print("  stay: " + " ".join("%s→%s" % pair for pair in stay[:args.list]))
            back = ["%s(%s)" % (w, s) for w, s, e in composed if e == w]
            if back:
                print("  given back, e.g.: " + " ".join(back[:12]))

if __name__ == "__main__":
    main()
