#!/usr/bin/env python3
"""Checks the foreign-word rule on whole word lists, one word at a time from an empty
field, its keys then a Space, through zumira-compose --type:

  - English words (Debian's wamerican, a-z, 2 to 12 letters) kept as typed;
  - players' words (tests/data/gamer-words.txt) kept as typed;
  - common syllables (tests/data/common-syllables.tsv) still composed, Telex and VNI;
  - every word of Debian's Vietnamese dictionary (hunspell-vi), typed in Telex and in VNI,
    in lower case, capitalised and in capitals, still composed.

Prints the figures and fails below the goals.

    word_lists_check.py path/to/zumira-compose path/to/tests/data
"""
import subprocess
import sys
import unicodedata
from pathlib import Path

ENGLISH = Path("/usr/share/dict/american-english")
VIETNAMESE = Path("/usr/share/hunspell/vi_VN.dic")
ENGLISH_GOAL = 98.6
GAMER_GOAL = 52

TONE_KEYS = {"\u0301": ("s", "1"), "\u0300": ("f", "2"), "\u0309": ("r", "3"),
             "\u0303": ("x", "4"), "\u0323": ("j", "5")}
MARK_KEYS = {"\u0302": (None, "6"), "\u0306": ("w", "8"), "\u031b": ("w", "7")}


def keys_for(word, vni):
    """The keys that type word, each mark after its letter and the tone key last."""
    out = []
    tone = ""
    for ch in word:
        if ch in "đĐ":
            d = "d" if ch == "đ" else "D"
            out.append(d + ("9" if vni else d))
            continue
        parts = unicodedata.normalize("NFD", ch)
        key = parts[0]
        for mark in parts[1:]:
            if mark in TONE_KEYS:
                tone = TONE_KEYS[mark][vni]
            elif mark in MARK_KEYS:
                telex, digit = MARK_KEYS[mark]
                key += digit if vni else (telex or parts[0])
        out.append(key)
    keys = "".join(out) + tone
    return keys.upper() if word.isupper() else keys  # capitals are typed with CapsLock


def typed(compose, lines, *flags):
    """Each line typed into an empty field and ended by a Space."""
    text = "".join(line + " \n" for line in lines)
    result = subprocess.run([compose, "--type", *flags], input=text.encode("utf-8"),
                            stdout=subprocess.PIPE, check=True)
    out = result.stdout.decode("utf-8").split("\n")[:-1]
    assert len(out) == len(lines), "zumira-compose gave %d lines for %d" % (len(out), len(lines))
    return [line[:-1] if line.endswith(" ") else line for line in out]


def kept(compose, words):
    return [w for w, t in zip(words, typed(compose, words)) if t == w]


def main():
    compose, data = sys.argv[1], Path(sys.argv[2])
    failures = []

    english = [w for w in ENGLISH.read_text(encoding="utf-8").split()
               if 2 <= len(w) <= 12 and w.isascii() and w.isalpha() and w.islower()]
    english_kept = kept(compose, english)
    english_share = 100.0 * len(english_kept) / len(english)
    print("English words kept as typed: %d of %d (%.2f%%; goal %.1f%%)"
          % (len(english_kept), len(english), english_share, ENGLISH_GOAL))
    if english_share < ENGLISH_GOAL:
        failures.append("English")

    gamer = [line.strip() for line in (data / "gamer-words.txt").read_text(encoding="utf-8").splitlines()
             if line.strip() and not line.startswith("#")]
    gamer_kept = set(kept(compose, gamer))
    print("players' words kept as typed: %d of %d (goal %d); composed: %s"
          % (len(gamer_kept), len(gamer), GAMER_GOAL, " ".join(w for w in gamer if w not in gamer_kept)))
    if len(gamer_kept) < GAMER_GOAL:
        failures.append("players' words")

    rows = [line.split("\t") for line in (data / "common-syllables.tsv").read_text(encoding="utf-8").splitlines()[1:]]
    for column, name, flags in ((0, "Telex", ()), (1, "VNI", ("--vni",))):
        out = typed(compose, [row[column] for row in rows], *flags)
        wrong = [(row[column], t) for row, t in zip(rows, out) if t != row[2]]
        print("common syllables composed under %s: %d of %d%s"
              % (name, len(rows) - len(wrong), len(rows), "; wrong: %s" % wrong[:10] if wrong else ""))
        if wrong:
            failures.append("common syllables (%s)" % name)

    entries = [line.split("/")[0].strip() for line in VIETNAMESE.read_text(encoding="utf-8").splitlines()[1:]]
    words = sorted({form for entry in entries for form in (entry.lower(), entry.capitalize(), entry.upper())})
    for name, vni in (("Telex", False), ("VNI", True)):
        flags = ("--vni",) if vni else ()
        keys = [keys_for(w, vni) for w in words]
        restored = typed(compose, keys, *flags)
        composed = typed(compose, keys, "--no-restore", *flags)
        # Giving back the keys of an entry that is no Vietnamese word (ASCII, Telex) is
        # right; changing what a Vietnamese word composes to is not.
        lost = [(w, k, r) for w, k, r, c in zip(words, keys, restored, composed) if r != c and r != w]
        print("dictionary words still composed under %s: %d of %d%s"
              % (name, len(words) - len(lost), len(words), "; restored: %s" % lost[:10] if lost else ""))
        if lost:
            failures.append("dictionary (%s)" % name)

    if failures:
        print("below the goals: " + ", ".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
