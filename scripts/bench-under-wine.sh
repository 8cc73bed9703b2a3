#!/usr/bin/env bash
# Builds one benchmark and the stand-in, then runs the benchmark against the stand-in
# in the project's Wine prefix, under Xvfb when there is no display.
# Usage: bench-under-wine.sh <target> [arguments for the benchmark]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 ${WORKBENCH_SCREEN}x24" bash "${BASH_SOURCE[0]}" "$@"
fi
target="$1"
shift
if [ ! -f "$WORKBENCH_BUILD/x64/CMakeCache.txt" ]; then
  bash "$WORKBENCH_ROOT/scripts/build.sh"
fi
cmake --build "$WORKBENCH_BUILD/x64" -j4 --target "$target" wps >/dev/null
source "$WORKBENCH_ROOT/scripts/wine-prefix.sh"
prefix_start
"$WINE" "$BIN64/$target.exe" "$@"
