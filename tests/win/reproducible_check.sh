#!/usr/bin/env bash
# Builds ZUMIRA.exe twice from copies of this source tree in two unrelated folders (other
# names, other depths), one after the other, and fails unless the two are the same bytes:
# no time stamp, no build folder and no date but the commit's may reach the program.
#   tests/win/reproducible_check.sh [WORK_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=${1:-$(mktemp -d)}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
rm -rf "$work"
mkdir -p "$work"

# The tree as it stands (committed or not), without build output.
copy_tree() {
  mkdir -p "$1"
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files -co --exclude-standard -z | tar -C "$root" --null -T - -cf - | tar -xf - -C "$1"
  else
    tar -C "$root" --exclude=./build -cf - . | tar -xf - -C "$1"
  fi
}

# The copies hold no .git: the commit's time comes in as SOURCE_DATE_EPOCH, as
# scripts/release.sh passes it.
SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)
export SOURCE_DATE_EPOCH

build_in() {
  local src=$1 out=$2
  copy_tree "$src"
  cmake -S "$src" -B "$out" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DZUMIRA_BUILD_TESTS=OFF >/dev/null
  cmake --build "$out" -j "$jobs" --target ZUMIRA >/dev/null
}

build_in "$work/a/src" "$work/a/build"
sleep 1  # a second apart at least, so that any clock that reaches the program shows
build_in "$work/second/copy/of/zumira" "$work/elsewhere/b"
first=$(sha256sum "$work/a/build/ZUMIRA.exe" | cut -d ' ' -f 1)
second=$(sha256sum "$work/elsewhere/b/ZUMIRA.exe" | cut -d ' ' -f 1)
echo "first build:  $first"
echo "second build: $second"
if [ "$first" != "$second" ]; then
  echo "reproducible: the two builds differ at these bytes (offset, first, second):" >&2
  cmp -l "$work/a/build/ZUMIRA.exe" "$work/elsewhere/b/ZUMIRA.exe" | head -n 20 >&2 || true
  exit 1
fi
rm -rf "$work"
echo "reproducible: the same ZUMIRA.exe from both folders"
