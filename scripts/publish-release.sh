#!/usr/bin/env bash
# Prepares a signed release for the update host: copies a built ZUMIRA.exe into a
# folder and writes version.json beside it with the version, the executable's SHA-256
# digest and an ECDSA P-256 signature over both, made with the release's private key.
# Upload the folder's two files to the root of any static HTTPS host named by
# ZUMIRA_UPDATE_HOST; it then serves /version.json and /ZUMIRA.exe.
#   scripts/publish-release.sh [--key PRIVATE_KEY.pem] BUILT_ZUMIRA_EXE VERSION [OUT_DIR]
# Without --key, the environment variable ZUMIRA_RELEASE_KEY names the key's file.
# OUT_DIR defaults to release. The executable must have been built with
# -DZUMIRA_VERSION=VERSION, or every copy that updates to it would keep finding the same
# "newer" version, and with the public half of the key as ZUMIRA_UPDATE_KEY, or no copy
# accepts it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
usage() {
  echo "usage: $0 [--key PRIVATE_KEY.pem] BUILT_ZUMIRA_EXE VERSION [OUT_DIR]" >&2
  echo "       (or ZUMIRA_RELEASE_KEY=PRIVATE_KEY.pem in the environment)" >&2
  exit 2
}
fail() {
  echo "publish-release: $*" >&2
  exit 1
}

key=${ZUMIRA_RELEASE_KEY:-}
if [ "${1:-}" = "--key" ]; then
  [ $# -ge 2 ] || usage
  key=$2
  shift 2
fi
if [ $# -lt 2 ] || [ $# -gt 3 ]; then usage; fi
exe=$1 version=$2 out=${3:-release}

[ -n "$key" ] || fail "no private key: pass --key FILE or set ZUMIRA_RELEASE_KEY to its path"
[ -f "$key" ] || fail "no key file $key"
[ -f "$exe" ] || fail "no file $exe"
# Up to four numbers separated by single dots, no leading letter: what the program compares.
if ! [[ $version =~ ^[0-9]+(\.[0-9]+){0,3}$ ]]; then
  fail "version must look like 0.6 or 1.0.2 (got '$version')"
fi
size=$(stat -c %s "$exe")
if [ "$size" -le 100000 ]; then
  fail "$exe holds $size bytes; the program refuses downloads of 100000 bytes or fewer"
fi
if [ "$size" -gt 67108864 ]; then
  fail "$exe holds $size bytes; the program refuses downloads above 64 MB"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The public half as the program carries it: X and Y, 64 bytes, as 128 hex digits.
openssl pkey -in "$key" -pubout -outform DER -out "$work/public.der" 2>/dev/null ||
  fail "cannot read the private key $key"
public_hex=$(tail -c 64 "$work/public.der" | od -An -v -tx1 | tr -d ' \n')
spki_head=$(head -c 27 "$work/public.der" | od -An -v -tx1 | tr -d ' \n')
[ "$spki_head" = 3059301306072a8648ce3d020106082a8648ce3d03010703420004 ] ||
  fail "$key is not an ECDSA P-256 (prime256v1) key"

mkdir -p "$out"
if [ "$(realpath "$exe")" != "$(realpath -m "$out/ZUMIRA.exe")" ]; then
  cp "$exe" "$out/ZUMIRA.exe.tmp"
  mv "$out/ZUMIRA.exe.tmp" "$out/ZUMIRA.exe"
fi
digest=$(sha256sum "$out/ZUMIRA.exe" | cut -d ' ' -f 1)

# The signed bytes, exactly as the program rebuilds them from the manifest.
printf 'ZUMIRA update\n%s\n%s\n' "$version" "$digest" > "$work/message"
openssl dgst -sha256 -sign "$key" -out "$work/sig.der" "$work/message"

# DER (SEQUENCE of the INTEGERs r and s) to r||s, each as 64 hex digits.
integer_hex() {  # the INTEGER's value in hex digits, lower case, 64 digits
  local value=${1,,}
  value=$(sed -E 's/^0+//' <<<"$value")
  [ ${#value} -le 64 ] || fail "odd signature from openssl"
  printf '%064s' "$value" | tr ' ' 0
}
mapfile -t integers < <(openssl asn1parse -inform DER -in "$work/sig.der" | sed -nE 's/.*INTEGER +:([0-9A-Fa-f]+)$/\1/p')
[ ${#integers[@]} -eq 2 ] || fail "odd signature from openssl"
sig=$(integer_hex "${integers[0]}")$(integer_hex "${integers[1]}")

# Its own check: r||s turned back into DER verifies against the key's public half,
# so what goes into the manifest is what a copy of the program will accept.
hex_to_file() { printf '%s' "$1" | sed -E 's/(..)/\\x\1/g' | xargs -0 printf '%b' > "$2"; }
der_integer() {  # 32 bytes as hex -> DER INTEGER as hex
  local value=$1
  while [ ${#value} -gt 2 ] && [ "${value:0:2}" = 00 ]; do value=${value:2}; done
  if [ $((16#${value:0:1})) -ge 8 ]; then value=00$value; fi
  printf '02%02x%s' $((${#value} / 2)) "$value"
}
body=$(der_integer "${sig:0:64}")$(der_integer "${sig:64:64}")
hex_to_file "30$(printf '%02x' $((${#body} / 2)))$body" "$work/check.der"
openssl pkey -in "$key" -pubout -out "$work/public.pem" 2>/dev/null
openssl dgst -sha256 -verify "$work/public.pem" -signature "$work/check.der" "$work/message" >/dev/null ||
  fail "the signature does not verify; nothing written"

printf '{"version": "%s", "sha256": "%s", "sig": "%s"}\n' "$version" "$digest" "$sig" > "$out/version.json.tmp"
mv "$out/version.json.tmp" "$out/version.json"
echo "$out/version.json: version $version, sha256 $digest, signed"
default_key=$(tr -d ' \n\r' < "$root/update/release-key.pub.hex")
if [ "$public_hex" != "$default_key" ]; then
  echo "note: this key is not the default; only builds with -DZUMIRA_UPDATE_KEY=$public_hex accept the release"
fi
echo "upload $out/ZUMIRA.exe first, then $out/version.json"
