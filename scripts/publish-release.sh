#!/usr/bin/env bash
# Prepares a release for the update host: copies a built ZUMIRA.exe into a folder and
# writes version.json beside it with the version and the executable's SHA-256 digest.
# Upload the folder's two files to the root of any static HTTPS host named by
# ZUMIRA_UPDATE_HOST; it then serves /version.json and /ZUMIRA.exe.
#   scripts/publish-release.sh BUILT_ZUMIRA_EXE VERSION [OUT_DIR]   (default: release)
# The executable must have been built with -DZUMIRA_VERSION=VERSION, or every copy
# that updates to it would keep finding the same "newer" version.
set -euo pipefail

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 BUILT_ZUMIRA_EXE VERSION [OUT_DIR]" >&2
  exit 2
fi
exe=$1 version=$2 out=${3:-release}

if [ ! -f "$exe" ]; then
  echo "publish-release: no file $exe" >&2
  exit 1
fi
# Up to four numbers separated by single dots, no leading letter: what the program compares.
if ! [[ $version =~ ^[0-9]+(\.[0-9]+){0,3}$ ]]; then
  echo "publish-release: version must look like 0.6 or 1.0.2 (got '$version')" >&2
  exit 1
fi
size=$(stat -c %s "$exe")
if [ "$size" -le 100000 ]; then
  echo "publish-release: $exe holds $size bytes; the program refuses downloads of 100000 bytes or fewer" >&2
  exit 1
fi

mkdir -p "$out"
if [ "$(realpath "$exe")" != "$(realpath -m "$out/ZUMIRA.exe")" ]; then
  cp "$exe" "$out/ZUMIRA.exe.tmp"
  mv "$out/ZUMIRA.exe.tmp" "$out/ZUMIRA.exe"
fi
digest=$(sha256sum "$out/ZUMIRA.exe" | cut -d ' ' -f 1)
printf '{"version": "%s", "sha256": "%s"}\n' "$version" "$digest" > "$out/version.json.tmp"
mv "$out/version.json.tmp" "$out/version.json"
echo "$out/version.json: version $version, sha256 $digest"
echo "upload $out/ZUMIRA.exe first, then $out/version.json"
