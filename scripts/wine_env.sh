# Sourced by the test and run scripts: a private X display and a private Wine
# prefix under the build folder. Stops only what it started.
#   wine_env_start BUILD_DIR   exports DISPLAY, WINEPREFIX, WINEDEBUG, WINEDLLOVERRIDES
#   wine_env_stop

wine_env_xvfb_pid=""

wine_env_start() {
  local build=$1
  mkdir -p "$build"
  export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEARCH=win64

  # Xvfb picks a free display number itself and writes it to the descriptor.
  local fifo="$build/.xvfb-display"
  rm -f "$fifo"
  Xvfb -displayfd 7 -screen 0 1280x1024x24 -nolisten tcp 7>"$fifo" 2>"$build/xvfb.log" &
  wine_env_xvfb_pid=$!
  local n
  for _ in $(seq 100); do
    n=$(head -n 1 "$fifo" 2>/dev/null || true)
    [ -n "$n" ] && break
    sleep 0.05
  done
  if [ -z "$n" ]; then
    echo "wine_env: Xvfb did not start (see $build/xvfb.log)" >&2
    return 1
  fi
  export DISPLAY=":$n"

  if [ ! -f "$WINEPREFIX/.zumira-prepared" ]; then
    wineboot -i >/dev/null 2>&1
    # One virtual desktop for every program, with a taskbar and a notification area.
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d zumira /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v zumira /d 1024x768 /f >/dev/null 2>&1
    # Fonts that hold the Vietnamese letters.
    local face
    for face in "Segoe UI" "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2"; do
      wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
        /v "$face" /d "DejaVu Sans" /f >/dev/null 2>&1
    done
    wineserver -w
    touch "$WINEPREFIX/.zumira-prepared"
  fi
  # A persistent wineserver makes each later start quick. Wine's own services and
  # the desktop start with the first program and outlive it: start them here with
  # no inherited output, or a test runner waits on their pipes forever.
  wineserver -p >/dev/null 2>&1 || true
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

wine_env_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
  fi
  if [ -n "$wine_env_xvfb_pid" ]; then
    kill "$wine_env_xvfb_pid" 2>/dev/null || true
    wait "$wine_env_xvfb_pid" 2>/dev/null || true
    wine_env_xvfb_pid=""
  fi
}
