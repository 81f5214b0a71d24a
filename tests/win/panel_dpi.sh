#!/usr/bin/env bash
# Runs the panel's DPI test (tests/win/panel_dpi.cpp) once at each DPI: Wine reads
# LogPixels from the registry as a process starts. ctest runs this alone (RUN_SERIAL),
# since every process of the prefix sees the DPI, and the value goes again at the end.
#   panel_dpi.sh TEST_EXE
set -u
exe=$1
key='HKCU\Control Panel\Desktop'
trap 'wine reg delete "$key" /v LogPixels /f >/dev/null 2>&1' EXIT
status=0
for dpi in 96 120 144 192; do
  wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 || { echo "no LogPixels $dpi"; exit 1; }
  echo "=== $dpi dpi"
  ZUMIRA_TEST_DPI=$dpi wine "$exe" || status=1
done
exit $status
