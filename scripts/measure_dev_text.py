#!/usr/bin/env python3
"""Measures the word-end rule on running text: each sentence of the development text
(scripts/gen_dev_text.py) typed into an empty field through zumira-compose --type, the
Vietnamese syllables with the keys of Telex or VNI (each mark after its letter, the tone
key last, or right after the vowel that carries it), everything else as it is written.

A token is a run of letters. It is Vietnamese when the Vietnamese word lists hold it
(Debian's hunspell-vi, tests/data/vietnamese-*.txt), English when it is ASCII and they do not. A
token counts as composed (or kept) only when the field shows exactly it. A sentence is
mixed when it holds an English token.

    scripts/measure_dev_text.py [--compose build/host/tools/zumira-compose]
        [--text build/dev-text/sentences.txt]
"""
import argparse
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "scripts"))
sys.path.insert(0, str(ROOT / "tests" / "host"))
from word_lists_check import VIETNAMESE, keys_for  # noqa: E402
from gen_syllables_in_use import split_tone  # noqa: E402

TOKEN = re.compile(r"[^\W\d_]+")


def vietnamese_words():
    """The Vietnamese words of the lists: non-ASCII words of any list, ASCII ones only
    from the edited dictionary (the lists of running text also hold English: max, low)."""
    dictionary = {line.split("/")[0].strip().lower()
                  for line in VIETNAMESE.read_text(encoding="utf-8").splitlines()[1:]}
    words = set()
    for name in ("vietnamese-tesseract.txt", "vietnamese-ranked.txt"):
        for line in (ROOT / "tests" / "data" / name).read_text(encoding="utf-8").splitlines():
            if line and not line.startswith("#"):
                words.update(part.lower() for part in line.split())
    return dictionary | {w for w in words if not w.isascii()}


def same_but_style(word, result):
    """result is word with its tone on the other vowel (xoá for xóa)."""
    return result is not None and result != word and split_tone(result) == split_tone(word)


def typed(compose, lines, flags):
    text = "".join(line + "\n" for line in lines)
    out = subprocess.run([compose, "--type", *flags], input=text.encode("utf-8"), stdout=subprocess.PIPE,
                         check=True).stdout.decode("utf-8").split("\n")[:-1]
    assert len(out) == len(lines)
    return out


def keys_of(sentence, vietnamese, vni, tone_last):
    out, at = [], 0
    for match in TOKEN.finditer(sentence):
        out.append(sentence[at:match.start()])
        word = match.group()
        if word.lower() in vietnamese and not word.isascii():
            keys = keys_for(word, vni, tone_last)
            if len(word) == 1 and word.isupper():
                keys = keys[0] + keys[1:].lower()  # Ả is typed Ar: Shift for the letter only
            word = keys
        out.append(word)
        at = match.end()
    out.append(sentence[at:])
    return "".join(out)


def measure(compose, sentences, vietnamese, vni, tone_last, extra=()):
    flags = (["--vni"] if vni else []) + list(extra)
    # Only what the tool can type as keys: Vietnamese syllables, ASCII and punctuation.
    keys = [keys_of(s, vietnamese, vni, tone_last) for s in sentences]
    out = typed(compose, keys, flags)
    f = {"vi": [0, 0], "style": [0, 0], "en": [0, 0], "vi_sent": [0, 0], "mixed_sent": [0, 0],
         "vi_sent_style": [0, 0], "mixed_sent_style": [0, 0], "vi_inside": [0, 0]}
    changed = {}
    for sentence, shown in zip(sentences, out):
        words, got = TOKEN.findall(sentence), TOKEN.findall(shown)
        english_in = False
        styled = True
        if len(words) != len(got):
            got = [None] * len(words)
        for at, (word, result) in enumerate(zip(words, got)):
            if word.lower() in vietnamese:
                kind = "vi"
                if at > 0:
                    # Inside the sentence: the exact word, or it in the other tone style.
                    f["vi_inside"][1] += 1
                    f["vi_inside"][0] += result == word or same_but_style(word, result)
            elif word.isascii():
                kind = "en"
                english_in = True
            else:
                continue
            f[kind][1] += 1
            if result == word:
                f[kind][0] += 1
            elif kind == "vi" and same_but_style(word, result):
                f["style"][0] += 1
            else:
                styled = False
                changed[(kind, word, result)] = changed.get((kind, word, result), 0) + 1
        s = f["mixed_sent" if english_in else "vi_sent"]
        s[1] += 1
        s[0] += shown == sentence
        s = f["mixed_sent_style" if english_in else "vi_sent_style"]
        s[1] += 1
        s[0] += styled and len(shown) == len(sentence)
    return f, changed


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--compose", default=str(ROOT / "build" / "host" / "tools" / "zumira-compose"))
    parser.add_argument("--text", default=str(ROOT / "build" / "dev-text" / "sentences.txt"))
    parser.add_argument("--show", type=int, default=25, help="how many of the commonest changes to print")
    args = parser.parse_args()
    sentences = Path(args.text).read_text(encoding="utf-8").splitlines()
    vietnamese = vietnamese_words()
    pct = lambda p: 100.0 * p[0] / max(p[1], 1)
    for vni in (False, True):
        name = "VNI" if vni else "Telex"
        f, changed = measure(args.compose, sentences, vietnamese, vni, True)
        print("%s, tone key last:" % name)
        print("  Vietnamese syllable tokens composed: %.3f%% (%d of %d)" % (pct(f["vi"]), *f["vi"]))
        print("  composed in the other tone style (xoá for xóa): %d; the word or its other style: %.3f%%"
              % (f["style"][0], 100.0 * (f["vi"][0] + f["style"][0]) / max(f["vi"][1], 1)))
        print("  Vietnamese sentences exact: %.2f%% (%d of %d); but for tone style %.2f%%"
              % (pct(f["vi_sent"]), *f["vi_sent"], pct(f["vi_sent_style"])))
        print("  mixed sentences exact: %.2f%% (%d of %d); but for tone style %.2f%%"
              % (pct(f["mixed_sent"]), *f["mixed_sent"], pct(f["mixed_sent_style"])))
        print("  English tokens kept as typed: %.2f%% (%d of %d)" % (pct(f["en"]), *f["en"]))
        top = sorted(changed.items(), key=lambda e: -e[1])[:args.show]
        print("  commonest changes: " + ", ".join("%s %s→%s ×%d" % (k, w, r, n) for (k, w, r), n in top))
        f, changed = measure(args.compose, sentences, vietnamese, vni, False)
        print("  tone key right after its vowel: Vietnamese syllable tokens composed %.3f%% (%d of %d);"
              " inside a sentence, the word or its other tone style: %.3f%% (%d of %d)"
              % (pct(f["vi"]), *f["vi"], pct(f["vi_inside"]), *f["vi_inside"]))
        top = sorted(((k, n) for k, n in changed.items() if k[0] == "vi"), key=lambda e: -e[1])[:args.show]
        print("    commonest: " + ", ".join("%s→%s ×%d" % (w, r, n) for (k, w, r), n in top))


if __name__ == "__main__":
    main()
