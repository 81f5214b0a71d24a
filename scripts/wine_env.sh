# A private X display and a private Wine prefix under the build folder. Stops only
# what it started. Sourced by the test and run scripts:
#   wine_env_start BUILD_DIR   exports DISPLAY, WINEPREFIX, WINEDEBUG, WINEDLLOVERRIDES
#   wine_env_stop
# Run as a command (a developer, or the end-to-end bench started by hand):
#   bash scripts/wine_env.sh run BUILD_DIR COMMAND...   COMMAND inside the environment
#   bash scripts/wine_env.sh serve BUILD_DIR            prints DISPLAY=, WINEPREFIX= and
#                                                       "ready", stops at end of input

wine_env_xvfb_pid=""
wine_env_prefix=""

wine_env_start() {
  local build
  build=$(mkdir -p "$1" && cd "$1" && pwd) || return 1
  export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEARCH=win64
  wine_env_prefix=$WINEPREFIX

  # Xvfb picks a free display number itself and writes it to the descriptor.
  local fifo="$build/.xvfb-display"
  rm -f "$fifo"
  Xvfb -displayfd 7 -screen 0 1280x1024x24 -nolisten tcp 7>"$fifo" >"$build/xvfb.log" 2>&1 </dev/null &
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
  if [ -n "$wine_env_prefix" ]; then
    WINEPREFIX=$wine_env_prefix wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX=$wine_env_prefix wineserver -w >/dev/null 2>&1 || true
    wine_env_prefix=""
  fi
  if [ -n "$wine_env_xvfb_pid" ]; then
    kill "$wine_env_xvfb_pid" 2>/dev/null || true
    wait "$wine_env_xvfb_pid" 2>/dev/null || true
    wine_env_xvfb_pid=""
  fi
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  case ${1:-} in
    run)
      [ $# -ge 3 ] || { echo "usage: wine_env.sh run BUILD_DIR COMMAND..." >&2; exit 2; }
      build=$2; shift 2
      trap wine_env_stop EXIT
      trap 'exit 130' INT TERM
      wine_env_start "$build" || exit 1
      "$@"
      ;;
    serve)
      [ $# -eq 2 ] || { echo "usage: wine_env.sh serve BUILD_DIR" >&2; exit 2; }
      trap wine_env_stop EXIT
      trap 'exit 130' INT TERM HUP PIPE
      wine_env_start "$2" || exit 1
      printf 'DISPLAY=%s\nWINEPREFIX=%s\nready\n' "$DISPLAY" "$WINEPREFIX"
      cat >/dev/null
      ;;
    *) echo "usage: wine_env.sh run BUILD_DIR COMMAND... | serve BUILD_DIR" >&2; exit 2 ;;
  esac
fi
