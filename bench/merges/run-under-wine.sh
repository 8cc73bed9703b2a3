#!/usr/bin/env bash
# Runs the merge benchmark in the project's Wine prefix under Xvfb, with the stand-in
# registered there, building it first. 30 and 100 rows; an argument of 300 adds 300
# rows.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/env.sh"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "${BASH_SOURCE[0]}" "$@"
fi
if [ ! -f "$WORKBENCH_BUILD/x64/CMakeCache.txt" ]; then
  bash "$WORKBENCH_ROOT/scripts/build.sh"
fi
cmake --build "$WORKBENCH_BUILD/x64" -j4 --target merge_benchmark wps >/dev/null
source "$WORKBENCH_ROOT/scripts/wine-prefix.sh"
prefix_start
"$WINE" "$BIN64/merge_benchmark.exe" "$@"
