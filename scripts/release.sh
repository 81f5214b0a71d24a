#!/usr/bin/env bash
# Makes a release that anyone can install, check and rebuild, in dist/:
#   ZUMIRA-VERSION-win64.zip   ZUMIRA.exe, LICENSE, THIRD-PARTY-NOTICES.txt and the players'
#                              guide (Huong-dan-ZUMIRA.html: a double click opens it)
#   ZUMIRA.exe, version.json   the update host's two files, signed (scripts/publish-release.sh)
#   winget/manifests/...       the winget manifests of the zip, checked against winget's
#                              published schemas (packaging/winget-schema)
#   SHA256SUMS                 the digest of every file above (sha256sum -c SHA256SUMS)
#
#   scripts/release.sh [--key PRIVATE_KEY.pem] [--out DIR] [--build DIR] VERSION
# Without --key, ZUMIRA_RELEASE_KEY names the key's file (as for publish-release.sh). The
# build carries the key's public half, and these build settings when they are set:
#   ZUMIRA_UPDATE_HOST    the update host (default update.zumira.vn)
#   ZUMIRA_HELP_URL       where players ask for help: the project's issue page, written
#                         into the guide and the winget manifest (default https://zumira.vn/hoi-dap)
#   ZUMIRA_DOWNLOAD_URL   where the zip will be downloadable (default https://<update host>)
# ZUMIRA.exe is the same bytes from the same commit wherever it is built: its only date
# is the commit's (SOURCE_DATE_EPOCH). Two releases of one commit agree to the byte.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
python=/usr/bin/python3
usage() {
  echo "usage: $0 [--key PRIVATE_KEY.pem] [--out DIR] [--build DIR] VERSION" >&2
  echo "       (or ZUMIRA_RELEASE_KEY=PRIVATE_KEY.pem in the environment)" >&2
  exit 2
}
fail() {
  echo "release: $*" >&2
  exit 1
}

key=${ZUMIRA_RELEASE_KEY:-}
out=$root/dist
build=
while [ $# -gt 1 ]; do
  case $1 in
    --key) [ $# -ge 3 ] || usage; key=$2; shift 2 ;;
    --out) [ $# -ge 3 ] || usage; out=$2; shift 2 ;;
    --build) [ $# -ge 3 ] || usage; build=$2; shift 2 ;;
    *) usage ;;
  esac
done
[ $# -eq 1 ] || usage
version=$1
if ! [[ $version =~ ^[0-9]+(\.[0-9]+){0,3}$ ]]; then
  fail "version must look like 0.6 or 1.0.2 (got '$version')"
fi
[ -n "$key" ] || fail "no private key: pass --key FILE or set ZUMIRA_RELEASE_KEY to its path"
[ -f "$key" ] || fail "no key file $key"
key=$(realpath "$key")
public_hex=$(openssl pkey -in "$key" -pubout -outform DER 2>/dev/null | tail -c 64 | od -An -v -tx1 | tr -d ' \n')
[ ${#public_hex} -eq 128 ] || fail "cannot read the private key $key"

"$root/scripts/setup.sh"

# The commit's time is the build's only date.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) ||
    fail "not a git checkout: set SOURCE_DATE_EPOCH to the commit's time"
fi
export SOURCE_DATE_EPOCH
commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no 2>/dev/null)" ]; then
  echo "release: note: the tree has changes not committed; this release is not commit $commit's"
fi

settings=(-DZUMIRA_VERSION="$version" -DZUMIRA_UPDATE_KEY="$public_hex")
[ -n "${ZUMIRA_UPDATE_HOST:-}" ] && settings+=(-DZUMIRA_UPDATE_HOST="$ZUMIRA_UPDATE_HOST")
[ -n "${ZUMIRA_HELP_URL:-}" ] && settings+=(-DZUMIRA_HELP_URL="$ZUMIRA_HELP_URL")
build=${build:-$root/build/release-$version}
echo "release: building ZUMIRA.exe $version from commit $commit (mingw-w64, in $build)"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DZUMIRA_BUILD_TESTS=OFF "${settings[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target ZUMIRA
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
host=$(cached ZUMIRA_UPDATE_HOST)
help_url=$(cached ZUMIRA_HELP_URL)
download_url=${ZUMIRA_DOWNLOAD_URL:-https://$host}

# A fresh dist/: nothing of an older release is left beside this one.
rm -rf "$out"
mkdir -p "$out"
"$root/scripts/publish-release.sh" --key "$key" "$build/ZUMIRA.exe" "$version" "$out" |
  sed 's/^upload /update host: upload /'
"$python" "$root/scripts/release_files.py" "$out" "$version" --date "$SOURCE_DATE_EPOCH" \
  --download-url "$download_url" --help-url "$help_url"
(cd "$out" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files"
echo "release: $out holds ZUMIRA $version:"
(cd "$out" && find . -type f | sort | sed 's|^\./|  |')
echo "release: ZUMIRA.exe sha256 $(sha256sum "$out/ZUMIRA.exe" | cut -d ' ' -f 1)"
