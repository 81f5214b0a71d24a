#!/usr/bin/env python3
"""The files of a release beside a built and signed ZUMIRA.exe (scripts/release.sh runs
this after publish-release.sh has written DIST/ZUMIRA.exe and DIST/version.json):

  DIST/Huong-dan-ZUMIRA.html     the players' guide (docs/huong-dan.md), one page that a
                                 double click opens in the browser, its help address set
  DIST/ZUMIRA-VERSION-win64.zip  ZUMIRA.exe, LICENSE, THIRD-PARTY-NOTICES.txt and the guide,
                                 every entry dated by the commit, so that the zip too is the
                                 same bytes from the same commit
  DIST/winget/...                the winget manifests (version, installer: the zip with
                                 ZUMIRA.exe as its portable nested installer, defaultLocale
                                 in Vietnamese), checked against packaging/winget-schema
  DIST/SHA256SUMS                the digest of every other file, as sha256sum -c reads it

    release_files.py DIST VERSION --date EPOCH --download-url URL --help-url URL
"""
import argparse
import hashlib
import html
import sys
import time
import zipfile
from pathlib import Path

import markdown
import yaml

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_winget  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
GUIDE = "Huong-dan-ZUMIRA.html"
# The address the guide in the repository names; a release sets its own.
DEFAULT_HELP_URL = "https://zumira.vn/hoi-dap"
PACKAGE_ID = "ZUMIRA.ZUMIRA"
MANIFEST_VERSION = "1.10.0"
SCHEMA_LINE = "# yaml-language-server: $schema=https://aka.ms/winget-manifest.%s.%s.schema.json\n"


def sha256(path):
    return hashlib.sha256(Path(path).read_bytes()).hexdigest()


def guide_html(help_url):
    text = (ROOT / "docs" / "huong-dan.md").read_text(encoding="utf-8").replace(DEFAULT_HELP_URL, help_url)
    body = markdown.markdown(text, extensions=["tables", "fenced_code"], output_format="html")
    title = text.splitlines()[0].lstrip("# ").strip()
    return ("<!DOCTYPE html>\n<html lang=\"vi\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<title>%s</title>\n<style>\n"
            "body{font-family:'Segoe UI',Tahoma,sans-serif;max-width:46em;margin:2em auto;padding:0 1em;"
            "line-height:1.5;color:#222}\n"
            "table{border-collapse:collapse}td,th{border:1px solid #bbb;padding:.3em .6em;text-align:left}\n"
            "code,pre{background:#f3f3f3;font-family:Consolas,monospace}pre{padding:.6em}\n"
            "</style>\n</head>\n<body>\n%s\n</body>\n</html>\n" % (html.escape(title), body))


def write_zip(dist, version, epoch, guide):
    """The zip, its entries in a fixed order with the commit's date and fixed modes."""
    members = [("ZUMIRA.exe", (dist / "ZUMIRA.exe").read_bytes()),
               ("LICENSE", (ROOT / "LICENSE").read_bytes()),
               ("THIRD-PARTY-NOTICES.txt", (ROOT / "THIRD-PARTY-NOTICES.txt").read_bytes()),
               (GUIDE, guide.encode("utf-8"))]
    # A zip's dates are local times from 1980 on, two seconds apart: the commit's, in UTC.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    out = dist / ("ZUMIRA-%s-win64.zip" % version)
    with zipfile.ZipFile(out, "w") as archive:
        for name, data in members:
            info = zipfile.ZipInfo(name, date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0
            info.external_attr = 0
            archive.writestr(info, data, compresslevel=9)
    return out


def dump(data):
    return yaml.safe_dump(data, allow_unicode=True, sort_keys=False, width=1000)


def write_winget(dist, version, epoch, zip_path, download_url, help_url):
    folder = dist / "winget" / "manifests" / PACKAGE_ID[0].lower() / PACKAGE_ID.replace(".", "/") / version
    folder.mkdir(parents=True, exist_ok=True)
    common = {"PackageIdentifier": PACKAGE_ID, "PackageVersion": version}
    manifests = {
        "version": dict(common, DefaultLocale="vi-VN", ManifestType="version", ManifestVersion=MANIFEST_VERSION),
        "installer": dict(
            common,
            InstallerType="zip",
            NestedInstallerType="portable",
            NestedInstallerFiles=[{"RelativeFilePath": "ZUMIRA.exe", "PortableCommandAlias": "zumira"}],
            Scope="user",
            MinimumOSVersion="10.0.0.0",
            ReleaseDate=time.strftime("%Y-%m-%d", time.gmtime(epoch)),
            Installers=[{"Architecture": "x64", "InstallerUrl": download_url.rstrip("/") + "/" + zip_path.name,
                         "InstallerSha256": sha256(zip_path).upper()}],
            ManifestType="installer", ManifestVersion=MANIFEST_VERSION),
        "defaultLocale": dict(
            common,
            PackageLocale="vi-VN",
            Publisher="ZUMIRA",
            PublisherSupportUrl=help_url,
            PackageName="ZUMIRA",
            License="MIT",
            ShortDescription="Bộ gõ tiếng Việt cho game thủ: gõ Telex hoặc VNI ở mọi nơi, vào game thì phím đi "
                             "thẳng vào game.",
            Description="ZUMIRA là bộ gõ tiếng Việt cho Windows 64-bit, dành cho game thủ. Nó nằm ở khay hệ "
                        "thống, gõ Telex hoặc VNI ở mọi nơi, trả lại đúng phím đã gõ cho từ tiếng Anh, và khi "
                        "một game trong danh sách đang ở trước thì để phím đi thẳng vào game (WASD không bao "
                        "giờ thành chữ có dấu). Có chat tiếng Việt trong game, gõ tắt và tự cập nhật có chữ ký.",
            Moniker="zumira",
            Tags=["bo-go", "go-tieng-viet", "telex", "vni", "vietnamese", "game"],
            InstallationNotes="Mở ZUMIRA bằng lệnh zumira hoặc từ thư mục cài của winget. Hướng dẫn: "
                              "Huong-dan-ZUMIRA.html trong gói zip.",
            ManifestType="defaultLocale", ManifestVersion=MANIFEST_VERSION),
    }
    names = {"version": PACKAGE_ID, "installer": PACKAGE_ID + ".installer",
             "defaultLocale": PACKAGE_ID + ".locale.vi-VN"}
    paths = []
    for kind, data in manifests.items():
        path = folder / (names[kind] + ".yaml")
        path.write_text(SCHEMA_LINE % (kind.lower(), MANIFEST_VERSION) + dump(data), encoding="utf-8", newline="\n")
        paths.append(path)
    return folder, paths


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("dist", type=Path)
    parser.add_argument("version")
    parser.add_argument("--date", type=int, required=True, help="the commit's time, seconds since 1970")
    parser.add_argument("--download-url", required=True, help="where the zip will be downloadable")
    parser.add_argument("--help-url", required=True)
    args = parser.parse_args()
    dist = args.dist
    guide = guide_html(args.help_url)
    (dist / GUIDE).write_text(guide, encoding="utf-8", newline="\n")
    zip_path = write_zip(dist, args.version, args.date, guide)
    folder, manifests = write_winget(dist, args.version, args.date, zip_path, args.download_url, args.help_url)
    errors = check_winget.check_folder(folder)
    if errors:
        for error in errors:
            print("release: " + error, file=sys.stderr)
        return 1
    files = sorted(p for p in dist.rglob("*") if p.is_file() and p.name != "SHA256SUMS")
    lines = ["%s  %s\n" % (sha256(p), p.relative_to(dist).as_posix()) for p in files]
    (dist / "SHA256SUMS").write_text("".join(lines), encoding="utf-8", newline="\n")
    print("release: %s (%d bytes), %s, winget manifests in %s (valid), SHA256SUMS of %d files"
          % (zip_path.name, zip_path.stat().st_size, GUIDE, folder.relative_to(dist), len(files)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
