#!/usr/bin/env bash
# Runs every test: the include rule of the folders, host tests (plain and with
# sanitizers), the fuzz targets, the Windows tests under Wine, and the end-to-end
# bench (ZUMIRA.exe under Wine in Xvfb, driven by xdotool).
#   scripts/test.sh              every tier
#   scripts/test.sh host win     only the named tiers (includes host asan fuzz win e2e)
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZUMIRA_BUILD_ROOT:-$root/build}
jobs=$(nproc)
tiers=("$@")
[ ${#tiers[@]} -eq 0 ] && tiers=(includes host asan fuzz win e2e)

"$root/scripts/setup.sh" || exit 1
# An interrupted run still stops its Xvfb and wineserver (the EXIT trap below).
trap 'exit 130' INT TERM HUP

passed=0
failed=0
report=()

# Adds the counts of one tier from its log; a tier whose runner printed no count
# (it did not build, or ran nothing) counts as one failure.
count_tier() {
  local name=$1 log=$2 rc=$3 seconds=$4 p=0 f=0 line
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [ -n "$line" ]; then
    local total
    total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
    f=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$line")
    p=$((total - f))
  else
    line=$(grep -E '[0-9]+ (passed|failed|errors?)( |,|$)' "$log" | tail -n 1)
    [[ $line =~ ([0-9]+)\ passed ]] && p=${BASH_REMATCH[1]}
    [[ $line =~ ([0-9]+)\ failed ]] && f=${BASH_REMATCH[1]}
    [[ $line =~ ([0-9]+)\ error ]] && f=$((f + BASH_REMATCH[1]))
  fi
  if [ "$rc" -ne 0 ] && [ "$f" -eq 0 ]; then f=1; fi
  if [ $((p + f)) -eq 0 ]; then f=1; fi
  passed=$((passed + p))
  failed=$((failed + f))
  report+=("$(printf '%-8s %4d passed %3d failed  %4ds' "$name" "$p" "$f" "$seconds")")
}

run_tier() {
  local name=$1; shift
  local log="$build/$name.log" start rc
  mkdir -p "$build"
  echo "=== $name"
  start=$(date +%s)
  "$@" 2>&1 | tee "$log"
  rc=${PIPESTATUS[0]}
  count_tier "$name" "$log" "$rc" $(( $(date +%s) - start ))
}

# The order of the shuffled pass of the host tests (tests/host/CMakeLists.txt): random
# unless ZUMIRA_TEST_SEED names it, and printed so that a failing order can be re-run.
shuffle_seed=${ZUMIRA_TEST_SEED:-$((RANDOM % 99999 + 1))}

host_tier() {
  local dir=$1; shift
  echo "host tests shuffled with seed $shuffle_seed (ZUMIRA_TEST_SEED=$shuffle_seed repeats the order)"
  cmake -S "$root" -B "$dir" "$@" >/dev/null &&
  cmake --build "$dir" -j "$jobs" &&
  GTEST_RANDOM_SEED=$shuffle_seed ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

wine_started=0
start_wine() {
  [ $wine_started -eq 1 ] && return 0
  # shellcheck source=scripts/wine_env.sh
  . "$root/scripts/wine_env.sh"
  wine_env_start "$build/win" || return 1
  wine_started=1
  # A tier runs in a pipeline's subshell, which has its own traps.
  trap 'wine_env_stop' EXIT
  trap 'exit 130' INT TERM HUP
}

# The tests' own release key pair, made once: the Windows build carries its public
# half, and the tests sign their releases with its private half.
test_key=$build/test-release-key.pem
make_test_key() {
  mkdir -p "$build"
  [ -f "$test_key" ] && return 0
  openssl ecparam -name prime256v1 -genkey -noout -out "$test_key.tmp" 2>/dev/null &&
  mv "$test_key.tmp" "$test_key"
}

build_win() {
  make_test_key || return 1
  local key_hex
  key_hex=$(openssl pkey -in "$test_key" -pubout -outform DER 2>/dev/null | tail -c 64 | od -An -v -tx1 | tr -d ' \n')
  cmake -S "$root" -B "$build/win" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DZUMIRA_UPDATE_HOST=localhost -DZUMIRA_UPDATE_KEY="$key_hex" -DZUMIRA_TEST_RELEASE_KEY="$test_key" >/dev/null &&
  cmake --build "$build/win" -j "$jobs"
}

win_tier() {
  start_wine && build_win &&
  ctest --test-dir "$build/win" --output-on-failure -j "$jobs"
}

e2e_tier() {
  start_wine && build_win &&
  # Each test's folder (program copies, logs, screenshots) stays in build/e2e for a look.
  ZUMIRA_BUILD="$build/win" /usr/bin/python3 -m pytest -q -p no:cacheprovider \
    --basetemp="$build/e2e" "$root/tests/e2e"
}

for tier in "${tiers[@]}"; do
  case $tier in
    includes) run_tier includes /usr/bin/python3 "$root/scripts/check_includes.py" ;;
    host) run_tier host host_tier "$build/host" ;;
    asan) run_tier asan host_tier "$build/asan" -DZUMIRA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug ;;
    fuzz) run_tier fuzz host_tier "$build/fuzz" -DZUMIRA_FUZZ=ON -DZUMIRA_BUILD_TESTS=OFF \
            -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ ;;
    win)  run_tier win win_tier ;;
    e2e)  run_tier e2e e2e_tier ;;
    *) echo "test: unknown tier $tier (includes host asan fuzz win e2e)" >&2; exit 2 ;;
  esac
done

echo "=== summary"
printf '%s\n' "${report[@]}"
echo "zumira: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
