#!/usr/bin/env python3
"""Builds the development text of the word-end rule: running Vietnamese from software
translations that keep English names, commands and acronyms, one sentence a line, into
build/dev-text/sentences.txt. The held-out measure (Debian's translation catalogues) is
kept out: the text comes only from the Vietnamese locale files that these npm packages
ship, fetched with npm pack into build/gen-sources/ (each package's licence named):

  @medusajs/dashboard 2.21.2, src/i18n/translations/vi.json: MIT (the translations are
      outside its Enterprise Edition folders); Medusa.
  @strapi/admin 5.54.0, dist/admin/admin/src/translations/vi.json.mjs: MIT (outside
      its ee/ folders); Strapi Solutions SAS.
  ckeditor5 49.2.0, dist/translations/vi.js: GPL-2.0-or-later; CKSource.
  @payloadcms/translations 3.94.0, dist/languages/vi.js: MIT; Payload CMS.
  @excalidraw/excalidraw 0.18.1, dist/dev/locales/vi-VN-*.js: MIT; Excalidraw.
  @uppy/locales 5.2.0, src/vi_VN.ts: MIT; Transloadit.
  survey-core 3.1.1, i18n/vietnamese.js: MIT; Devsoft Baltic OÜ.
  @docusaurus/theme-translations 3.10.2, locales/vi/*.json: MIT; Meta Platforms.
  element-plus 2.14.9, dist/locale/vi.mjs: MIT; Element Plus.
  primelocale 2.8.0, vi.json: MIT; PrimeTek.
  grapesjs 0.23.9, locale/vi.js: BSD-3-Clause; Artur Arseniev.
  summernote 0.9.1, src/lang/summernote-vi-VN.js: MIT; Summernote Team.
  vuetify 4.4.0, lib/locale/vi.js: MIT; Vuetify, LLC.
  quasar 2.27.0, lang/vi.js: MIT; Razvan Stoenescu.
  vditor 4.0.0, dist/js/i18n/vi_VN.js: MIT; B3log.

The text is for measuring only (scripts/measure_dev_text.py); nothing of it is compiled.

    scripts/gen_dev_text.py [--out build/dev-text/sentences.txt]
"""
import argparse
import glob
import json
import re
import subprocess
import sys
import unicodedata
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CACHE = ROOT / "build" / "gen-sources" / "dev-text"

SOURCES = [
    ("@medusajs/dashboard", "2.21.2", "src/i18n/translations/vi.json"),
    ("@strapi/admin", "5.54.0", "dist/admin/admin/src/translations/vi.json.mjs"),
    ("ckeditor5", "49.2.0", "dist/translations/vi.js"),
    ("@payloadcms/translations", "3.94.0", "dist/languages/vi.js"),
    ("@excalidraw/excalidraw", "0.18.1", "dist/dev/locales/vi-VN-*.js"),
    ("@uppy/locales", "5.2.0", "src/vi_VN.ts"),
    ("survey-core", "3.1.1", "i18n/vietnamese.js"),
    ("@docusaurus/theme-translations", "3.10.2", "locales/vi/*.json"),
    ("element-plus", "2.14.9", "dist/locale/vi.mjs"),
    ("primelocale", "2.8.0", "vi.json"),
    ("grapesjs", "0.23.9", "locale/vi.js"),
    ("summernote", "0.9.1", "src/lang/summernote-vi-VN.js"),
    ("vuetify", "4.4.0", "lib/locale/vi.js"),
    ("quasar", "2.27.0", "lang/vi.js"),
    ("vditor", "4.0.0", "dist/js/i18n/vi_VN.js"),
]

VIETNAMESE_ONLY = re.compile("[ăâđêôơưĂÂĐÊÔƠƯ\u0300-\u0323\u1ea0-\u1ef9àáảãạèéẻẽẹìíỉĩịòóỏõọùúủũụỳýỷỹỵ]", re.I)
STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"|\'((?:[^\'\\\n]|\\.)*)\'|`((?:[^`\\]|\\.)*)`')


def package_tree(name, version):
    tree = CACHE / (name.replace("/", "__") + "-" + version)
    if not (tree / "package" / "package.json").exists():
        tree.mkdir(parents=True, exist_ok=True)
        done = subprocess.run(["npm", "pack", "--silent", "%s@%s" % (name, version)], cwd=tree,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if done.returncode != 0:
            sys.stderr.write(done.stderr.decode("utf-8", "replace"))
            raise SystemExit("gen_dev_text: npm pack %s@%s failed" % (name, version))
        tarball = tree / done.stdout.decode().strip().splitlines()[-1]
        subprocess.run(["tar", "xzf", str(tarball), "-C", str(tree)], check=True)
    return tree / "package"


def strings_of(text):
    for match in STRING.finditer(text):
        raw = next(g for g in match.groups() if g is not None)
        try:
            value = json.loads('"' + raw.replace('"', '\\"').replace("\\'", "'").replace("\\`", "`") + '"')
        except ValueError:
            value = raw
        if VIETNAMESE_ONLY.search(value):
            yield value


def sentences_of(value):
    value = re.sub(r"<[^>]*>", " ", value)  # markup is no part of the typing
    for line in re.split(r"[\n\r]+", value):
        for sentence in re.split(r"(?<=[.!?])\s+", line):
            sentence = " ".join(sentence.split())
            if sentence and VIETNAMESE_ONLY.search(sentence):
                yield unicodedata.normalize("NFC", sentence)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=str(ROOT / "build" / "dev-text" / "sentences.txt"))
    args = parser.parse_args()
    seen, out = set(), []
    for name, version, pattern in SOURCES:
        tree = package_tree(name, version)
        files = sorted(glob.glob(str(tree / pattern)))
        assert files, "%s: no %s" % (name, pattern)
        count = 0
        for path in files:
            for value in strings_of(Path(path).read_text(encoding="utf-8")):
                for sentence in sentences_of(value):
                    if sentence not in seen:
                        seen.add(sentence)
                        out.append(sentence)
                        count += 1
        print("%s %s: %d sentences" % (name, version, count))
    Path(args.out).parent.mkdir(parents=True, exist_ok=True)
    Path(args.out).write_text("".join(s + "\n" for s in out), encoding="utf-8")
    print("%d sentences in %s" % (len(out), args.out))


if __name__ == "__main__":
    main()
