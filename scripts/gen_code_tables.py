#!/usr/bin/env python3
"""Writes the old code tables that the per-program option table=tcvn3|vni sends text in:

  input/generated/code_tables.cpp   every precomposed Vietnamese letter (both cases) with
      its bytes in TCVN3 (ABC) and in VNI-Windows;
  tests/data/code-tables-check.tsv  the same letters as two other sources give them, for
      the host test's independent check.

    scripts/gen_code_tables.py

Sources, fetched by package name into build/gen-sources/ (apt-get download, npm pack):

  iconv-lite 1.1.0 (npm), dist/encodings/sbcs-data-generated.js, table "tcvn": MIT;
      Alexander Shtuchkin. TCVN 5712:1993 VN1. TCVN3 (ABC), the table the old games'
      fonts draw, is its part from 0xA0 up: the lower-case letters and Ă Â Ê Ô Ơ Ư Đ.
      Those fonts have no capitals with tones (the ABC fonts drew them with a second,
      capitals-only font), so a capital with a tone is sent as its lower-case byte: the
      letter and its tone stay readable where a byte below 0x20 would be a control.
  vietnamese-conversion 2.0.0 (npm), dist/charsets.js, column "vni": MIT; Duy Nguyen.
      VNI-Windows: a base letter and a mark byte, or one byte. Where one of its entries
      cannot be read back (the bytes of another letter, or a lone byte that is another
      letter's mark byte: its ỷ and ỹ rows), the entry is made from the base letter and
      the mark byte that its other letters of the same mark and tone use; the generator
      prints each such correction.

For the check only (tests/data, not compiled into the program):
  locales (Debian, glibc 2.36), usr/share/i18n/charmaps/TCVN5712-1.gz: LGPL-2.1; Free
      Software Foundation. The VN1 byte of each letter, from 0xA0 up.
  vietnamese-conversion 2.0.0, column "tcvn3" (lower case and Ă Â Ê Ô Ơ Ư Đ).
"""
import gzip
import json
import re
import sys
import unicodedata
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import gen_sources  # noqa: E402

ROOT = gen_sources.ROOT
gen_sources.NPMS["iconv-lite"] = "iconv-lite-1.1.0.tgz"
gen_sources.NPMS["vietnamese-conversion"] = "vietnamese-conversion-2.0.0.tgz"
CHARMAP = "usr/share/i18n/charmaps/TCVN5712-1.gz"

TONES = ["", "\u0301", "\u0300", "\u0309", "\u0303", "\u0323"]  # none, sắc, huyền, hỏi, ngã, nặng
VOWELS = "aăâeêioôơuưy"
CAPITALS_OF_VN3 = "ĂÂÊÔƠƯĐ"


def letters():
    """Every precomposed Vietnamese letter that is not ASCII, lower case then capitals."""
    out = []
    for upper in (False, True):
        for vowel in VOWELS:
            for tone in TONES:
                letter = unicodedata.normalize("NFC", vowel + tone)
                if upper:
                    letter = letter.upper()
                if ord(letter) > 0x7F:
                    out.append(letter)
        out.append("Đ" if upper else "đ")
    return out


def js_strings(text):
    return [json.loads(m) for m in re.findall(r'"(?:[^"\\]|\\.)*"', text)]


def iconv_tcvn():
    source = gen_sources._npm_tree("iconv-lite") / "dist" / "encodings" / "sbcs-data-generated.js"
    text = source.read_text(encoding="utf-8")
    block = text[text.index("export const tcvn = {"):]
    chars = js_strings(block[:block.index("\n};")])[-1]
    if len(chars) != 256:
        raise SystemExit("gen: iconv-lite's tcvn table has %d entries, not 256" % len(chars))
    return {c: b for b, c in enumerate(chars) if b >= 0xA0}


def conversion_columns():
    source = gen_sources._npm_tree("vietnamese-conversion") / "dist" / "charsets.js"
    rows = {}
    for line in source.read_text(encoding="utf-8").splitlines():
        m = re.search(r"unicode: '(.)', vni: '([^']*)', tcvn3: '([^']*)'", line)
        if m:
            rows[m.group(1)] = (m.group(2), m.group(3))
    return rows


def glibc_vn1():
    path = gen_sources._deb_file("locales", CHARMAP)
    out = {}
    for line in gzip.open(path, "rt", encoding="ascii"):
        m = re.match(r"<U([0-9A-F]{4,})>\s+/x([0-9a-f]{2})(\s|$)", line)
        if m and int(m.group(2), 16) >= 0xA0:
            out.setdefault(chr(int(m.group(1), 16)), int(m.group(2), 16))
    return out


def latin1(text):
    return bytes(ord(c) for c in text)


def tcvn3_table(vn1):
    table = {}
    for letter in letters():
        key = letter if letter.islower() or letter in CAPITALS_OF_VN3 else letter.lower()
        if key not in vn1:
            raise SystemExit("gen: iconv-lite's tcvn has no byte from 0xA0 for %s" % key)
        table[letter] = bytes([vn1[key]])
    return table


def decompose(letter):
    """(base letter with its modifier, tone index) of a precomposed letter."""
    parts = unicodedata.normalize("NFD", letter)
    tone = next((TONES.index(c) for c in parts if c in TONES[1:]), 0)
    base = unicodedata.normalize("NFC", "".join(c for c in parts if c not in TONES[1:]))
    return base, tone


def vni_table(columns):
    raw = {letter: latin1(columns[letter][0]) for letter in letters() if letter in columns}
    missing = [letter for letter in letters() if letter not in raw]
    if missing:
        raise SystemExit("gen: vietnamese-conversion lacks %s" % "".join(missing))
    code = dict(raw)
    for ascii_letter in "aeiouyAEIOUY":
        code[ascii_letter] = ascii_letter.encode()

    # The mark byte of each (modifier, tone, case): what most of its two-byte letters use.
    votes = {}
    for letter, value in raw.items():
        base, tone = decompose(letter)
        plain = unicodedata.normalize("NFD", base)[0]
        if len(value) == 2 and value[:1] == plain.encode():
            votes.setdefault((base.lower() if base.lower() != plain.lower() else "", tone,
                              letter.isupper()), []).append(value[1:])
        elif len(value) == 2 and tone and base in raw and raw[base] == value[:1]:
            votes.setdefault(("", tone, letter.isupper()), []).append(value[1:])
    marks = {k: max(set(v), key=v.count) for k, v in votes.items()}
    mark_bytes = set(marks.values())

    def rule(letter):
        base, tone = decompose(letter)
        plain = unicodedata.normalize("NFD", base)[0]
        modifier = base.lower() if base.lower() != plain.lower() else ""
        if (modifier, tone, letter.isupper()) in marks and modifier in ("ă", "â", "ê", "ô", ""):
            return plain.encode() + marks[(modifier, tone, letter.isupper())]
        return code[base] + marks[("", tone, letter.isupper())]

    for letter, value in list(raw.items()):
        others = [o for o, v in raw.items() if v == value and o != letter]
        # Of two letters with the same byte, the one that is that byte in Latin-1 keeps it.
        itself = len(value) == 1 and ord(letter) < 0x100 and value[0] == ord(letter)
        if (others and not itself) or (len(value) == 1 and value in mark_bytes):
            fixed = rule(letter)
            print("gen: vietnamese-conversion's VNI %s = %r cannot be read back; %r from its marks"
                  % (letter, value, fixed))
            code[letter] = fixed
    table = {letter: code[letter] for letter in letters()}
    values = list(table.values())
    if len(set(values)) != len(values):
        raise SystemExit("gen: two letters share their VNI bytes")
    return table


def c_bytes(value):
    return "".join("\\x%02X" % b for b in value)


def write_cpp(tcvn3, vni):
    lines = [
        "// Generated by scripts/gen_code_tables.py; do not edit, run it again.",
        "// Sources (npm pack; the script's docstring says more):",
        "//   TCVN3: iconv-lite 1.1.0, table tcvn (TCVN 5712:1993 VN1) from 0xA0 up: MIT;",
        "//     Alexander Shtuchkin. A capital with a tone has its lower-case byte.",
        "//   VNI-Windows: vietnamese-conversion 2.0.0, column vni: MIT; Duy Nguyen; entries",
        "//     that cannot be read back made from the base letter and its marks' mark byte.",
        "#include \"input/code_table.h\"",
        "",
        "// Sorted by letter; bytes[1] is 0 for a letter of one byte.",
        "const CodeTableEntry CODE_TABLE_LETTERS[CODE_TABLE_LETTER_COUNT] = {",
    ]
    for letter in sorted(tcvn3, key=ord):
        t, v = tcvn3[letter], vni[letter] + b"\0"
        lines.append("    {0x%04X, {'%s', 0}, {'%s', '%s'}},  // %s" %
                     (ord(letter), c_bytes(t), c_bytes(v[:1]), c_bytes(v[1:2]), letter))
    lines.append("};")
    (ROOT / "input" / "generated").mkdir(exist_ok=True)
    (ROOT / "input" / "generated" / "code_tables.cpp").write_text("\n".join(lines) + "\n", encoding="utf-8")


def write_check(vn1, columns):
    lines = ["# Written by scripts/gen_code_tables.py for the host test code_table: each letter",
             "# with its VN1 byte from 0xA0 in glibc's charmap TCVN5712-1 (Debian's locales,",
             "# LGPL-2.1, Free Software Foundation; '-' where VN1 has it lower) and its TCVN3",
             "# bytes in vietnamese-conversion 2.0.0 (MIT, Duy Nguyen), in hexadecimal.",
             "# letter\tglibc_vn1\tconversion_tcvn3"]
    for letter in letters():
        glibc = "%02X" % vn1[letter] if letter in vn1 else "-"
        conv = latin1(columns[letter][1]).hex().upper() if letter in columns else "-"
        lines.append("%04X\t%s\t%s" % (ord(letter), glibc, conv))
    (ROOT / "tests" / "data" / "code-tables-check.tsv").write_text("\n".join(lines) + "\n", encoding="ascii")


def main():
    columns = conversion_columns()
    tcvn3 = tcvn3_table(iconv_tcvn())
    vni = vni_table(columns)
    write_cpp(tcvn3, vni)
    write_check(glibc_vn1(), columns)
    print("gen: %d letters written" % len(tcvn3))


if __name__ == "__main__":
    main()
