#!/usr/bin/env bash
# Installs what the build and every test tier need (Debian 12, as root).
# Quiet and quick when everything is already there.
set -euo pipefail

packages=(cmake make g++ googletest libbenchmark-dev clang libclang-rt-14-dev
          g++-mingw-w64-x86-64 wine wine64 xvfb xdotool x11-utils imagemagick
          fonts-dejavu-core openssl python3 python3-pytest python3-pytest-timeout
          wamerican hunspell-vi python3-jsonschema python3-yaml python3-markdown)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "setup: missing packages: ${missing[*]}; run as root or install them with apt-get" >&2
  exit 1
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q >/dev/null
apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
