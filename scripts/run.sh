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

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build" -j "$(nproc)" --target ZUMIRA zumira-target zumira-helper >/dev/null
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
    echo "run: preparing the Wine prefix (once)"
    bash "$root/scripts/wine_env.sh" run "$run" true
  fi
  wine "$target_exe" "$(winepath -w "$text_file")" </dev/null >/dev/null 2>&1 &
  target_pid=$!
  trap 'kill "$target_pid" 2>/dev/null || true' EXIT
  echo "run: ZUMIRA is running on $DISPLAY; type Telex in the window \"ZUMIRA target\"."
  echo "run: Ctrl+Shift switches Vietnamese off and on; quit from the tray icon's menu (Thoát)."
  wine "$run/ZUMIRA.exe" </dev/null >/dev/null 2>&1 || true
  exit 0
fi

trap wine_env_stop EXIT
wine_env_start "$run"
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
