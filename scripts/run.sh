#!/usr/bin/env bash
# Builds and starts the program. For now: the engine in the terminal, typing Telex.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/host" >/dev/null
cmake --build "$root/build/host" -j "$(nproc)" --target zumira-compose
echo "Type Telex words (Ctrl+D ends):"
exec "$root/build/host/tools/zumira-compose" --type
