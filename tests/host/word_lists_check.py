#!/usr/bin/env python3
"""Checks the foreign-word rule on whole word lists, one word at a time from an empty
field, its keys then a Space, through zumira-compose --type:

  - English words (Debian's wamerican, a-z, 2 to 12 letters) kept as typed;
  - players' words (tests/data/gamer-words.txt, and cspell's gaming dictionary in
    tests/data/gaming-terms.txt, as it writes them and in lower case) kept as typed;
  - common syllables (tests/data/common-syllables.tsv) still composed, Telex and VNI;
  - every Vietnamese word of Debian's dictionary (hunspell-vi, which no shipped table is
    made from), of the tesseract-ocr-vie word list and of the ranked subtitle list
    (tests/data/vietnamese-*.txt), typed in Telex and in VNI, in lower case, capitalised
    and in capitals, with the tone key last, still composed; the only exceptions are the
    English words that must be kept (how: hơ) and, in Telex, the English words that
    engine/generated/english_first.cpp names as landing on a syllable that no text of the
    tables' sources attests (boom: bôm); their count and the words are printed. Which
    words are Vietnamese comes from the lists; a word counts as composed only when the
    field shows the word itself, the other tone style and anything else being counted
    apart (the lists hold old tone styles, names and typos), and only a word that the
    spelling rules accept fails the check when it is given back;
  - the same words with the tone key right after its vowel (quest for quét): given back
    only where the keys are an English word that engine/generated/english_first.cpp
    names (the frequency data found it likelier); the count and the words are printed.

Prints the figures and fails below the goals.

    word_lists_check.py path/to/zumira-compose path/to/tests/data
"""
import re
import subprocess
import sys
import unicodedata
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
sys.path.insert(0, str(ROOT / "scripts"))
from gen_syllables_in_use import Rules, split_tone  # noqa: E402

ENGLISH = Path("/usr/share/dict/american-english")
VIETNAMESE = Path("/usr/share/hunspell/vi_VN.dic")
ENGLISH_GOAL = 99.19
GAMER_GOAL = 56
ENGLISH_KEPT = ["here", "there", "how", "now", "room", "hero", "quest"]
REPORTED = ["mẩu", "điềm", "tuýp", "lưa", "ngoặp", "bíp"]

TONE_KEYS = {"\u0301": ("s", "1"), "\u0300": ("f", "2"), "\u0309": ("r", "3"),
             "\u0303": ("x", "4"), "\u0323": ("j", "5")}
MARK_KEYS = {"\u0302": (None, "6"), "\u0306": ("w", "8"), "\u031b": ("w", "7")}


def keys_for(word, vni, tone_last=True):
    """The keys that type word, each mark after its letter and the tone key last, or
    right after the keys of the vowel that carries it."""
    out = []
    tone = ""
    tone_at = None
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
                tone_at = len(out)
            elif mark in MARK_KEYS:
                telex, digit = MARK_KEYS[mark]
                key += digit if vni else (telex or parts[0])
        out.append(key)
    if tone and not tone_last:
        out[tone_at] += tone
        tone = ""
    keys = "".join(out) + tone
    return keys.upper() if word.isupper() else keys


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
    print("English words kept as typed: %d of %d (%.2f%%; goal %.2f%%)"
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
    terms = [line.strip() for line in (data / "gaming-terms.txt").read_text(encoding="utf-8").splitlines()
             if line.strip() and not line.startswith("#")]
    terms += [t.lower() for t in terms if t.lower() != t]
    terms_kept = set(kept(compose, terms))
    print("gaming dictionary's words kept as typed: %d of %d; changed: %s"
          % (len(terms_kept), len(terms), " ".join(t for t in terms if t not in terms_kept) or "none"))
    if len(terms_kept) < len(terms):
        failures.append("gaming dictionary's words")

    # Each entry's comment: keys -> text (kind; order; ranks). Given back alone: the first
    # two kinds.
    english_first, unattested = set(), set()
    for keys, kind, order in re.findall(r"^//   ([a-z]+) -> \S+ \(([^;]+); ([^;]+);",
                                        (ROOT / "engine" / "generated" / "english_first.cpp")
                                        .read_text(encoding="utf-8"), re.M):
        if kind in ("given back", "given back unless after Vietnamese"):
            english_first.add(keys)
        if order == "syllable in no text":
            unattested.add(keys)

    rows = [line.split("\t") for line in (data / "common-syllables.tsv").read_text(encoding="utf-8").splitlines()[1:]]
    for column, name, flags in ((0, "Telex", ()), (1, "VNI", ("--vni",))):
        out = typed(compose, [row[column] for row in rows], *flags)
        lost = [(row[column], t) for row, t in zip(rows, out) if t != row[2]]
        wrong = [(k, t) for k, t in lost if k.lower() not in unattested]
        given = sorted(k for k, t in lost if k.lower() in unattested)
        print("common syllables composed under %s: %d of %d; given back as English (in no text): %d %s%s"
              % (name, len(rows) - len(lost), len(rows), len(given), " ".join(given),
                 "; wrong: %s" % wrong[:10] if wrong else ""))
        if wrong:
            failures.append("common syllables (%s)" % name)

    # The Vietnamese words of the three lists, as the lists give them: single words of
    # Vietnamese letters. Only those that the spelling rules accept may not be given back:
    # the lists also hold names and typos (André, biêt) that rightly are.
    rules = Rules()
    spelled = set()
    sources = [line.split("/")[0].strip() for line in VIETNAMESE.read_text(encoding="utf-8").splitlines()[1:]]
    for name in ("vietnamese-tesseract.txt", "vietnamese-ranked.txt"):
        sources += [line.strip() for line in (data / name).read_text(encoding="utf-8").splitlines()
                    if line.strip() and not line.startswith("#")]
    letters = re.compile("^[a-eg-ik-vxyđăâêôơư]+$")
    vietnamese = set()
    for entry in sources + REPORTED:
        toneless, tone = split_tone(entry.lower())
        word = unicodedata.normalize("NFC", entry.lower())
        if re.match(r"^[^\W\d_]+$", word) and any(c in "aăâeêioôơuưy" for c in toneless):
            vietnamese.add(word)
            if letters.match(toneless) and rules.spelled(toneless, tone):
                spelled.add(word)
    words = sorted({form for word in vietnamese for form in (word, word.capitalize(), word.upper())})
    # Capitals with Shift for each, and with CapsLock.
    for name, vni, flags in (("Telex", False, ()), ("VNI", True, ("--vni",)),
                             ("Telex with CapsLock", False, ("--caps",)), ("VNI with CapsLock", True, ("--vni", "--caps"))):
        for tone_last in (True, False):
            keys = [keys_for(w, vni, tone_last) for w in words]
            restored = typed(compose, keys, *flags)
            composed = typed(compose, keys, "--no-restore", *flags)
            lost = [(w, k) for w, k, r, c in zip(words, keys, restored, composed) if r != c and r != w
                    and w.lower() in spelled]
            exact = sum(1 for w, r in zip(words, restored) if r == w)
            style = sum(1 for w, r in zip(words, restored) if r != w and split_tone(r) == split_tone(w))
            other = [(w, r) for w, r, c in zip(words, restored, composed) if r == c and r != w
                     and split_tone(r) != split_tone(w)]
            order = "tone key last" if tone_last else "tone key after its vowel"
            if tone_last:
                # Only the English words that must be kept, and those landing on a syllable
                # in no text, may take a syllable's keys.
                wrong = [(w, k) for w, k in lost if k.lower() not in ENGLISH_KEPT and k.lower() not in unattested]
                allowed = sorted({k.lower() for w, k in lost} - {k.lower() for w, k in wrong})
            else:
                wrong = [(w, k) for w, k in lost if k.lower() not in english_first]
                allowed = sorted({k.lower() for w, k in lost})
            print("Vietnamese words composed exactly under %s, %s: %d of %d; in the other tone style: %d;"
                  " other than the word: %d %s; given back as English: %d %s%s"
                  % (name, order, exact, len(words), style, len(other), other[:5], len(allowed), " ".join(allowed),
                     "; wrongly given back: %s" % wrong[:10] if wrong else ""))
            if wrong:
                failures.append("Vietnamese (%s, %s)" % (name, order))
    for vni, flags in ((False, ()), (True, ("--vni",))):
        keys = [keys_for(w, vni, last) for w in REPORTED for last in (True, False)]
        wrong = [(k, t) for k, t, w in zip(keys, typed(compose, keys, *flags), [w for w in REPORTED for _ in "lt"])
                 if t != w]
        print("reported words composed under %s, both tone orders: %d of %d%s"
              % ("VNI" if vni else "Telex", len(keys) - len(wrong), len(keys), "; wrong: %s" % wrong if wrong else ""))
        if wrong:
            failures.append("reported words")

    # The vowels alone are the names of their letters (chữ â), whatever English has (aa, aw).
    letters = {"aa": "â", "aw": "ă", "ee": "ê", "oo": "ô", "ow": "ơ", "uw": "ư"}
    wrong = [(k, t) for k, t in zip(letters, typed(compose, list(letters))) if t != letters[k]]
    print("names of the letters composed: %d of %d%s" % (len(letters) - len(wrong), len(letters),
                                                        "; wrong: %s" % wrong if wrong else ""))
    if wrong:
        failures.append("names of the letters")

    english_out = typed(compose, ENGLISH_KEPT)
    changed = [(w, t) for w, t in zip(ENGLISH_KEPT, english_out) if t != w]
    print("English words that must stay: %d of %d%s" % (len(ENGLISH_KEPT) - len(changed), len(ENGLISH_KEPT),
                                                      "; changed: %s" % changed if changed else ""))
    if changed:
        failures.append("English words that must stay")

    if failures:
        print("below the goals: " + ", ".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
