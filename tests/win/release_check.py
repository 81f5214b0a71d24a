#!/usr/bin/env python3
"""Makes a release with scripts/release.sh (the tests' release key) and checks what it
wrote: the zip holds exactly ZUMIRA.exe, LICENSE, THIRD-PARTY-NOTICES.txt and the guide,
and comes out the same bytes when made again later; SHA256SUMS lists every other file
with its digest; the winget manifests pass winget's published schemas and name the zip's
digest, and the schema check refuses broken ones; version.json names the executable.

    release_check.py WORK_DIR PRIVATE_KEY.pem
"""
import hashlib
import json
import shutil
import subprocess
import sys
import time
import zipfile
from pathlib import Path

import yaml

ROOT = Path(__file__).resolve().parent.parent.parent
sys.path.insert(0, str(ROOT / "scripts"))
import check_winget  # noqa: E402
import release_files  # noqa: E402

VERSION = "9.8.7"
HELP_URL = "https://help.example.org/zumira/issues"


def digest(data):
    return hashlib.sha256(data).hexdigest()


def main():
    work, key = Path(sys.argv[1]), sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    dist = work / "dist"
    env = dict(__import__("os").environ, ZUMIRA_HELP_URL=HELP_URL, ZUMIRA_UPDATE_HOST="updates.example.org")
    subprocess.run([str(ROOT / "scripts" / "release.sh"), "--key", key, "--out", str(dist),
                    "--build", str(work / "build"), VERSION], check=True, env=env)
    failures = []

    def expect(condition, what):
        print(("ok    " if condition else "FAIL  ") + what)
        if not condition:
            failures.append(what)

    exe = (dist / "ZUMIRA.exe").read_bytes()
    zip_path = dist / ("ZUMIRA-%s-win64.zip" % VERSION)
    with zipfile.ZipFile(zip_path) as archive:
        names = archive.namelist()
        expect(names == ["ZUMIRA.exe", "LICENSE", "THIRD-PARTY-NOTICES.txt", release_files.GUIDE],
               "the zip holds ZUMIRA.exe, LICENSE, THIRD-PARTY-NOTICES.txt, the guide: %s" % names)
        expect(archive.read("ZUMIRA.exe") == exe, "the zip's ZUMIRA.exe is the signed one")
        for name in ("LICENSE", "THIRD-PARTY-NOTICES.txt"):
            expect(archive.read(name) == (ROOT / name).read_bytes(), "the zip's %s is the repository's" % name)
        guide = archive.read(release_files.GUIDE).decode("utf-8")
        expect(guide.startswith("<!DOCTYPE html>") and "<table>" in guide and HELP_URL in guide
               and release_files.DEFAULT_HELP_URL not in guide,
               "the guide is one HTML page with its tables and the release's help address")

    # The zip again, a few seconds later from the same files: the same bytes.
    again = work / "again"
    again.mkdir()
    shutil.copy(dist / "ZUMIRA.exe", again / "ZUMIRA.exe")
    time.sleep(2.1)
    epoch = int(subprocess.run(["git", "-C", str(ROOT), "log", "-1", "--format=%ct"], capture_output=True,
                               text=True).stdout.strip() or 0)
    remade = release_files.write_zip(again, VERSION, epoch, release_files.guide_html(HELP_URL))
    expect(remade.read_bytes() == zip_path.read_bytes(), "the zip made again later is the same bytes")

    sums = {}
    for line in (dist / "SHA256SUMS").read_text(encoding="utf-8").splitlines():
        value, name = line.split("  ", 1)
        sums[name] = value
    files = {p.relative_to(dist).as_posix() for p in dist.rglob("*") if p.is_file()} - {"SHA256SUMS"}
    expect(set(sums) == files, "SHA256SUMS lists every other file: %s" % sorted(files ^ set(sums)))
    wrong = [n for n in sums if n in files and digest((dist / n).read_bytes()) != sums[n]]
    expect(not wrong, "SHA256SUMS gives each file's digest%s" % (": wrong for %s" % wrong if wrong else ""))

    manifest = json.loads((dist / "version.json").read_text(encoding="utf-8"))
    expect(manifest["version"] == VERSION and manifest["sha256"] == digest(exe) and len(manifest["sig"]) == 128,
           "version.json names this version, the executable's digest and a signature")

    folder = dist / "winget" / "manifests" / "z" / "ZUMIRA" / "ZUMIRA" / VERSION
    errors = check_winget.check_folder(folder)
    expect(not errors, "the winget manifests pass the published schemas%s" % ("".join("\n  " + e for e in errors)))
    installer = yaml.safe_load((folder / "ZUMIRA.ZUMIRA.installer.yaml").read_text(encoding="utf-8"))
    expect(installer["Installers"][0]["InstallerSha256"].lower() == digest(zip_path.read_bytes())
           and installer["Installers"][0]["InstallerUrl"].endswith("/" + zip_path.name)
           and installer["NestedInstallerType"] == "portable"
           and installer["NestedInstallerFiles"][0]["RelativeFilePath"] == "ZUMIRA.exe",
           "the installer manifest names the zip, its digest and ZUMIRA.exe as a portable nested installer")
    locale = yaml.safe_load((folder / "ZUMIRA.ZUMIRA.locale.vi-VN.yaml").read_text(encoding="utf-8"))
    expect(locale["PackageLocale"] == "vi-VN" and "tiếng Việt" in locale["Description"]
           and locale["PublisherSupportUrl"] == HELP_URL,
           "the default locale is Vietnamese and names the help address")

    # Broken manifests: the check names the field.
    broken = work / "broken"
    shutil.copytree(folder, broken)
    bad_locale = dict(locale)
    del bad_locale["Publisher"]
    (broken / "ZUMIRA.ZUMIRA.locale.vi-VN.yaml").write_text(yaml.safe_dump(bad_locale, allow_unicode=True),
                                                            encoding="utf-8")
    bad_installer = dict(installer, Installers=[dict(installer["Installers"][0], InstallerSha256="12AB",
                                                     Architecture="x65")])
    (broken / "ZUMIRA.ZUMIRA.installer.yaml").write_text(yaml.safe_dump(bad_installer), encoding="utf-8")
    errors = "\n".join(check_winget.check_folder(broken))
    expect("'Publisher' is a required property" in errors and "InstallerSha256" in errors
           and "Architecture" in errors, "the schema check refuses a manifest without Publisher, a short "
           "digest and an unknown architecture")

    print("release check: %d failed" % len(failures))
    shutil.rmtree(work, ignore_errors=True) if not failures else None
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
