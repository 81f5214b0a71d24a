#!/usr/bin/env bash
# ZUMIRA's memory (USS and RSS) and idle wake-ups beside a minimal tray program built
# the same way, under Wine in the project's private environment (scripts/wine_env.sh).
#   scripts/measure-tray.sh                    build build/win if needed, measure its ZUMIRA.exe
#   scripts/measure-tray.sh --exe OTHER.exe    measure another ZUMIRA.exe (built for
#                                              localhost with this build's test key)
#   scripts/measure-tray.sh --runs 1           one start instead of the median of three
# It prints kB at 2 s, 15 s (after the first update check), after typing and after a
# download, and context switches over 60 s idle; see scripts/measure_tray.py. It holds
# /tmp/zumira-port443.lock while its update host runs, as the update tests do.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZUMIRA_BUILD_ROOT:-$root/build}

"$root/scripts/setup.sh"
# The Windows build as the win tier makes it: update host localhost, the tests' key.
test_key=$build/test-release-key.pem
if [ ! -f "$test_key" ]; then
  mkdir -p "$build"
  openssl ecparam -name prime256v1 -genkey -noout -out "$test_key.tmp" 2>/dev/null
  mv "$test_key.tmp" "$test_key"
fi
key_hex=$(openssl pkey -in "$test_key" -pubout -outform DER 2>/dev/null | tail -c 64 | od -An -v -tx1 | tr -d ' \n')
cmake -S "$root" -B "$build/win" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DZUMIRA_UPDATE_HOST=localhost -DZUMIRA_UPDATE_KEY="$key_hex" -DZUMIRA_TEST_RELEASE_KEY="$test_key" >/dev/null
cmake --build "$build/win" -j "$(nproc)" --target ZUMIRA zumira_minimal_tray zumira_import_ca \
  zumira-target zumira-helper zumira-field >/dev/null

exec bash "$root/scripts/wine_env.sh" run "$build/win" \
  /usr/bin/python3 "$root/scripts/measure_tray.py" --build "$build/win" "$@"
