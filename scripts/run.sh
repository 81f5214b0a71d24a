#!/usr/bin/env bash
# Builds ZUMIRA.exe (mingw-w64) and starts it under Wine, beside a small window to
# type in. The program runs from build/run, where its config.ini and games.txt go,
# in a Wine prefix of its own (build/run/wineprefix, prepared at the first run).
#   With DISPLAY set: on that display; quit from the tray icon's menu ("Thoát").
#   Without DISPLAY: on a private headless display, where it types a demo sentence,
#   prints what appeared in the window and saves a screenshot of the desktop with the
#   tray icon to build/run/screenshot.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/win
run=$root/build/run
demo_keys='Tieengs Vieetj cos nguwowif nhes!'
demo_text='Tiếng Việt có người nhé!'

say() { echo "run: $*"; }

say "checking the packages it needs (scripts/setup.sh; it installs what is missing)"
"$root/scripts/setup.sh"
if [ -f "$build/CMakeCache.txt" ]; then
  say "building ZUMIRA.exe with mingw-w64 in $build (only what changed)"
else
  say "building ZUMIRA.exe with mingw-w64 in $build (the first time takes about half a minute)"
fi
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
# The build's own progress, one line a step ([ 42%] Building ...), without its chatter.
set +e
cmake --build "$build" -j "$(nproc)" --target ZUMIRA zumira-target zumira-helper 2>&1 |
  grep --line-buffered -E '^\[ *[0-9]+%\] (Building|Linking)|error'
built=${PIPESTATUS[0]}
set -e
[ "$built" -eq 0 ] || { say "the build failed (the errors are above)"; exit 1; }
say "built $build/ZUMIRA.exe ($(stat -c %s "$build/ZUMIRA.exe") bytes)"
mkdir -p "$run"
cp "$build/ZUMIRA.exe" "$run/ZUMIRA.exe"
target_exe=$build/tests/e2e/zumira-target.exe
helper_exe=$build/tests/e2e/zumira-helper.exe
text_file=$run/typed.txt
rm -f "$text_file"

# shellcheck source=scripts/wine_env.sh
. "$root/scripts/wine_env.sh"

# Reads the target window's text (UTF-16LE) as UTF-8.
typed_text() { iconv -f UTF-16LE -t UTF-8 "$text_file" 2>/dev/null || true; }

if [ -n "${DISPLAY:-}" ]; then
  export WINEPREFIX=$run/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
  if [ ! -f "$WINEPREFIX/.zumira-prepared" ]; then
    say "making the Wine prefix in $WINEPREFIX (once, about 10 s)"
    bash "$root/scripts/wine_env.sh" run "$run" true
  fi
  say "starting ZUMIRA and the window \"ZUMIRA target\" under Wine"
  wine "$target_exe" "$(winepath -w "$text_file")" </dev/null >/dev/null 2>&1 &
  target_pid=$!
  trap 'kill "$target_pid" 2>/dev/null || true' EXIT
  echo "run: ZUMIRA is running on $DISPLAY; type Telex in the window \"ZUMIRA target\"."
  echo "run: Ctrl+Shift switches Vietnamese off and on; quit from the tray icon's menu (Thoát)."
  wine "$run/ZUMIRA.exe" </dev/null >/dev/null 2>&1 || true
  exit 0
fi

trap wine_env_stop EXIT
if [ -f "$run/wineprefix/.zumira-prepared" ]; then
  say "starting a private headless display and the Wine prefix in $run/wineprefix"
else
  say "starting a private headless display and making the Wine prefix in $run/wineprefix (once, about 10 s)"
fi
wine_env_start "$run"
say "starting ZUMIRA and the window \"ZUMIRA target\" under Wine"
wine "$run/ZUMIRA.exe" </dev/null >/dev/null 2>&1 &
wine "$target_exe" "$(winepath -w "$text_file")" </dev/null >/dev/null 2>&1 &
wine "$helper_exe" find ZUMIRAWnd ZUMIRA 10000 >/dev/null
for _ in $(seq 100); do [ -f "$text_file" ] && break; sleep 0.1; done
wine "$helper_exe" foreground ZUMIRATarget "ZUMIRA target" 5000 >/dev/null
xdotool windowfocus "$(timeout 10 xdotool search --sync --name '^ZUMIRA target$' | head -n 1)"
sleep 0.3
echo "run: typing \"$demo_keys\" (Telex) into the window"
xdotool type --delay 40 "$demo_keys"
for _ in $(seq 50); do [ "$(typed_text)" = "$demo_text" ] && break; sleep 0.1; done
echo "run: the window shows: $(typed_text)"
import -window root -crop 1024x768+0+0 +repage "$run/screenshot.png"
echo "run: screenshot of the desktop (tray icon at the bottom right): $run/screenshot.png"
wine "$helper_exe" post ZUMIRAWnd ZUMIRA 0x0111 1007 0 >/dev/null || true
